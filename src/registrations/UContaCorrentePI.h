#pragma once
// The bank accounts (DESCON) with their export reference DT_INSERIR, listed
// for one entity or all, edited in the grid or all at once, saved in one
// transaction.

#include <QDialog>
#include <memory>

#include "registrations/ListaReferencia.h"

namespace Ui {
class TfrmContaCorrentePI;
}

class TfrmContaCorrentePI : public QDialog {
    Q_OBJECT
public:
    explicit TfrmContaCorrentePI(QWidget* parent = nullptr);
    TfrmContaCorrentePI(platform::Connection& conexao, QWidget* parent);
    ~TfrmContaCorrentePI() override;

    ListaReferencia lista;
    Ui::TfrmContaCorrentePI* form() const { return ui.get(); }

    // Fills the entity combo ("00 - CONSOLIDADO" first) and lists all accounts.
    void FormShow();
    // "Aplicar": the accounts of the chosen entity (all for 00).
    void btnAplicarClick();
    void BitAlterarClick();
    bool btnOKClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmContaCorrentePI> ui;
    platform::Connection& m_conexao;
};
