#pragma once
// The bank statement screen: the period, one account or the accounts of one
// bank, the ordering and three options; "&Imprimir" prints through the
// statement module and the screen stays open for further runs. F1 in the
// account or bank edit opens its picker; an unknown account opens the
// account picker, an unknown bank asks whether to register it, on leaving
// the edit or on "&Imprimir" (which then prints nothing). "Fechar" closes
// whatever the edits hold.

#include <QDialog>
#include <memory>

#include "reports/uDm_Extrato.h"

namespace Ui {
class TFrmextrato;
}

namespace platform {
class Connection;
namespace ui {
class PeriodFields;
}
}

namespace reports {

extern const QString kMsgBancoNaoCadastrado;   // "Banco não cadastrado! Deseja cadastrar?"

class TFrmextrato : public QDialog {
    Q_OBJECT
public:
    TFrmextrato(Tdm_Extrato& modulo, QWidget* parent = nullptr, platform::Connection* conexao = nullptr);
    ~TFrmextrato() override;

    void defineDatas(const QDate& inicial, const QDate& final_);
    void checkcontaClick();
    void checkbancoClick();
    // Leaving the account or bank edit: true when it holds nothing or a
    // registered code; else the account picker opens, or the question to
    // register the bank is asked, and the answer is false.
    bool editcontaExit();
    bool editbancoExit();
    void btnconsultaClick();
    void btnconsultabancosClick();
    void BitImprimirClick();
    PedidoExtrato pedido() const;

    std::unique_ptr<Ui::TFrmextrato> ui;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool existe(const QString& sql, const QString& valor);

    Tdm_Extrato& dm_Extrato;
    platform::Connection& m_conexao;
    platform::ui::PeriodFields* m_periodo;
};

} // namespace reports
