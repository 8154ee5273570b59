#pragma once
// The court-code picker: lists one court code table, filtered by a code
// prefix and a part of the description; the caller reads the chosen row's
// CODIGO from `cdsDados` when the dialog returns OK.

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

#include "core/uTabelasTCE.h"
#include "platform/dataset/clientdataset.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace platform::ui {
class ModeloDataSet;
}

namespace platform::ui {
class GradeDados;
struct CorLinha;
}

namespace Ui {
class TFLista;
}

// Kinds of list: "15" budget-revenue codes for deductions, "11" budget-revenue
// codes, "08" extra-budgetary revenue, "03" extra-budgetary expense, "01"
// resource sources.
// The table each kind lists.
TabelaTCE TabelaDaLista(const QString& lista);
// Rows a list may already hold when a record is inserted (-1: no limit).
int LimiteLinhasLista(const QString& lista);
// The list filter for the typed code and description: a code prefix alone
// when the trimmed description is empty; else the description (untrimmed,
// compared in upper case) with the code prefix when there is one; no filter
// (empty function) when both are empty.
std::function<bool(platform::ClientDataSet&)> FiltroLista(const QString& codigo, const QString& descricao);
// Colours of a cell of the list of kind `lista`; `tipo` is the row's TIPO.
platform::ui::CorLinha CorCelulaLista(const QString& lista, int recNo, const QString& tipo, bool selecionada);

class TFLista : public QDialog {
    Q_OBJECT
public:
    // `pastaTabelas` empty: the table-definition folder.
    explicit TFLista(QWidget* parent = nullptr, const QString& pastaTabelas = {});
    ~TFLista() override;

    QString LISTA;
    QLabel* pNome;
    QLabel* lblStatus;
    QLineEdit* edCodigo;
    QLineEdit* edPesquisa;
    QPushButton* BitPesquisar;
    QPushButton* btnOK;
    QPushButton* btncancelar;
    QPushButton* spHelp;
    platform::ui::GradeDados* DBGrid1;
    platform::ClientDataSet cdsDados;

    // Loads the kind's table again and filters it ("Pesquisa").
    void BitPesquisarClick();
    void spHelpClick();

    void done(int resultado) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool carregaTabela();
    void atualizaGrade();
    QString tipoAtual() const;

    std::unique_ptr<Ui::TFLista> ui;
    platform::ui::ModeloDataSet* m_modelo;
    QString m_pasta;
};
