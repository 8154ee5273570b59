/*
 * Records one contribution paid in one go, all on the contribution's date and for its value. It
 * writes the commitment (DESPES) and its liquidation and payment (DESSUB), then the payment order
 * through insertPaymentOrder. When a revenue sheet is given, it also writes the fund's revenue row
 * and the bank movement into the fund's main account.
 */
#include "contribution_payment.h"

#include "demo.h"
#include "payments.h"

namespace demo {

namespace {

// The commitment's row: a budget one with its nature's parts, an
// extra-budgetary one of kind "EX".
void commit(Demo& d, const Contribution& c, int pkemp, int nempg, const QString& vingrupo)
{
    // An empty nature gives an extra-budgetary commitment: kind EX and no category parts.
    if (c.natureza.isEmpty()) {
        d.insert("DESPES", {{"PKEMP", pkemp}, {"NEMPG", nempg}, {"FICHA", c.ficha}, {"CODIF", c.codif},
                            {"DATAE", c.data}, {"VADEM", c.valor}, {"TPEM", "EX"}, {"PRODU", c.historico},
                            {"VINGRUPO", vingrupo}, {"VINCODIGO", "000"}, {"SUBEM", 1}});
        return;
    }
    const QStringList partes = c.natureza.split('.');
    d.insert("DESPES", {{"PKEMP", pkemp}, {"NEMPG", nempg}, {"FICHA", c.ficha}, {"CODIF", c.codif},
                        {"DATAE", c.data}, {"VADEM", c.valor}, {"TPEM", "OR"}, {"CATEGORIA", partes.value(0)},
                        {"GRUPO", partes.value(1)}, {"MODALIDADE", partes.value(2)}, {"ELEMENTO", partes.value(3)},
                        {"DESDOBRO", "00"}, {"PRODU", c.historico}, {"VINGRUPO", vingrupo}, {"VINCODIGO", "000"},
                        {"CATEC", c.natureza + QStringLiteral(".00")}, {"SUBEM", 1}});
}

}  // namespace

void payContribution(Demo& d, const Contribution& c)
{
    // The account is settled first, because its source fills VINGRUPO of the commitment.
    const QString conta = c.conta.isEmpty() ? d.mainAccount(c.empresa).conta : c.conta;
    // Three fresh numbers, shared by the commitment, the liquidation and the order.
    const int pkemp = d.next("PKEMP"), nempg = d.next("NEMPG"), ordpg = d.next("ORDPG");
    commit(d, c, pkemp, nempg, d.sourceOfAccount(conta));
    d.insert("DESSUB", {{"PKEMP", pkemp}, {"NUMSUB", 1}, {"DOC", c.documento}, {"VADEM", c.valor},
                        {"DATAE", c.data}, {"VAPAG", c.valor}, {"DTPAG", c.data}});
    PaymentOrder ordem;
    ordem.ordpg = ordpg;
    ordem.data = c.data;
    ordem.valor = c.valor;
    insertPaymentOrder(d, {pkemp, nempg, 1, c.empresa, c.codif, c.data, c.valor, conta, c.data}, c.credor,
                       c.historico, ordem);
    // Without a revenue sheet nobody collects the amount, so the payment ends here.
    if (!c.receita)
        return;
    const QString contaFundo = d.mainAccount(c.receita->empresa).conta;
    d.insert("RECEIT", {{"NLANC", 0}, {"FICHA", c.receita->ficha}, {"DTLAN", c.data}, {"DTREC", c.data},
                        {"VAREC", c.valor}, {"HISTO", c.historicoReceita}, {"CONTA", contaFundo}});
    d.revenueBankMovement(contaFundo, c.data, c.valor, QStringLiteral("Receita arrecadada"));
}

}  // namespace demo
