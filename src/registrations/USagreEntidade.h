#pragma once
// Relationship of each entity of the database to its SAGRES code
// (TABEMPRESA.CODAUDESP). Each posted row is saved at once; the entity's lock
// dates are cleared for the save and restored in the same transaction, so a
// failed save leaves them exactly as they were.

#include <QDialog>
#include <memory>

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
    // "&OK": saves the pending changes with the current entity's locks
    // cleared and restored inside one transaction. Returns true on success.
    bool btnOKClick();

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
