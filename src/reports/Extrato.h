#pragma once
// The bank statement screen: the period, one account or the accounts of one
// bank, the ordering and three options; "&Imprimir" prints through the
// statement module and the screen stays open for further runs. The account
// and the bank are code fields (platform/ui/campocodigo.h): F1 or the button
// opens the picker; an unknown account opens the account picker, an unknown
// bank asks whether to choose one, on leaving the edit or on "&Imprimir"
// (which then prints nothing); a picker left without a choice empties the
// edit. "Fechar" closes whatever the edits hold.

#include <QDialog>
#include <memory>

#include "reports/uDm_Extrato.h"

namespace Ui {
class TFrmextrato;
}

namespace platform {
class Connection;
namespace ui {
class CampoCodigo;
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
    // choose a bank is asked, and the answer is false.
    bool editcontaExit();
    bool editbancoExit();
    platform::ui::CampoCodigo* conta() const { return m_conta; }
    platform::ui::CampoCodigo* banco() const { return m_banco; }
    void btnconsultaClick();
    void btnconsultabancosClick();
    void BitImprimirClick();
    // The request of the choices on screen: the account and the bank as
    // their fields last settled them.
    PedidoExtrato pedido() const;

    std::unique_ptr<Ui::TFrmextrato> ui;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    Tdm_Extrato& dm_Extrato;
    platform::Connection& m_conexao;
    platform::ui::CampoCodigo* m_conta;
    platform::ui::CampoCodigo* m_banco;
    platform::ui::PeriodFields* m_periodo;
};

} // namespace reports
