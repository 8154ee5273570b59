#pragma once
// The accounting-plan accounts (CONPLA_ZUNK) with their export reference
// DT_INSERIR: filtered by account prefix and date, edited in the grid or all
// at once, saved in one transaction; "Corrigir Datas" moves the accounts
// dated up to the end of January to 1 January.

#include <QDialog>
#include <memory>

#include "registrations/ListaReferencia.h"

namespace Ui {
class TfrmContaContabilPI;
}

class TfrmContaContabilPI : public QDialog {
    Q_OBJECT
public:
    explicit TfrmContaContabilPI(QWidget* parent = nullptr);
    TfrmContaContabilPI(platform::Connection& conexao, QWidget* parent);
    ~TfrmContaContabilPI() override;

    ListaReferencia lista;
    Ui::TfrmContaContabilPI* form() const { return ui.get(); }

    void FormShow();
    // "Filtrar": accounts whose CONTA begins with the typed account and,
    // when a date is given, dated after it (compared as dates).
    void btnFiltrarClick();
    void BitAlterarClick();
    bool btnOKClick();
    void btnCorrigirClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmContaContabilPI> ui;
    platform::Connection& m_conexao;
};
