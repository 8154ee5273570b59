#pragma once
// Relationship of each entity of the database to its SAGRES code
// (TABEMPRESA.CODAUDESP). Each posted row is saved at once; the entity's lock
// dates are cleared for the save and restored in the same transaction, so a
// failed save leaves them exactly as they were.

#include <QDialog>
#include <memory>

#include "core/uGravacao.h"
#include "platform/dataset/clientdataset.h"
#include "platform/dataset/provider.h"

class QPushButton;
namespace platform {
class Connection;
}
namespace platform::ui {
class GradeDados;
class ModeloDataSet;
}
namespace Ui {
class TFSagreEntidade;
}

// "Relacionamento Salvo Com Sucesso!", followed by the entities saved.
extern const QString kRelacionamentoSalvo;

class TFSagreEntidade : public QDialog {
    Q_OBJECT
public:
    explicit TFSagreEntidade(QWidget* parent = nullptr);
    TFSagreEntidade(platform::Connection& conexao, QWidget* parent);
    ~TFSagreEntidade() override;

    platform::ui::GradeDados* DBGrid1;
    QPushButton* btnOK;
    QPushButton* btncancelar;
    platform::Provider dspEntidade;
    platform::ClientDataSet cdsEntidade;

    // Reopens the list on its first row.
    void FormShow();
    // "&OK" (and a row posted, as PedidoSalvar::Tela): saves the pending
    // changes with the current entity's locks cleared and restored inside
    // one transaction, and names each entity saved with its code. Returns
    // true on success.
    bool btnOKClick(PedidoSalvar pedido = PedidoSalvar::Usuario);

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void atualizaGrade();

    std::unique_ptr<Ui::TFSagreEntidade> ui;
    platform::Connection& m_conexao;
    platform::ui::ModeloDataSet* m_modelo;
    bool m_salvando = false;
};
