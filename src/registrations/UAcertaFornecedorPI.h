#pragma once
// The suppliers as sent to the court (SAGRES_FORNECEDOR) with their export
// reference REF ("MM.YYYY"): filtered by name and CPF/CNPJ, edited in the
// grid or all at once, saved in one transaction. "Alterar Todas" takes a
// month of the exercise from its list; a reference typed in a cell is read
// as a month of the exercise ("MM.AAAA", "MM/AAAA" or "MMAAAA") and stored
// as "MM.AAAA". Anything else is refused with a message and the old value
// stays.

#include <QDialog>
#include <memory>

#include "registrations/ListaReferencia.h"

namespace platform::ui {
class ListaDigitavel;
}
namespace Ui {
class TfrmAcertaFornecedorPI;
}

class TfrmAcertaFornecedorPI : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAcertaFornecedorPI(QWidget* parent = nullptr);
    TfrmAcertaFornecedorPI(platform::Connection& conexao, const QString& ano, QWidget* parent);
    ~TfrmAcertaFornecedorPI() override;

    ListaReferencia lista;
    platform::ClientDataSet& cdsFornecedor;
    Ui::TfrmAcertaFornecedorPI* form() const { return ui.get(); }

    void FormShow();
    // "Filtrar": suppliers with a reference whose CPF/CNPJ and name contain
    // the typed texts (bound, never spliced).
    void btnFiltrarClick();
    // "Alterar Todas": every listed supplier gets the combo's reference.
    void BitAlterarClick();
    // "&Salvar": true when every change was saved.
    bool btnOKClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmAcertaFornecedorPI> ui;
    platform::ui::ListaDigitavel* m_referencia = nullptr;
    QString m_ano;
};
