#include "payments.h"

#include <algorithm>
#include <cmath>

namespace demo {

QDate payInstalment(Demo& d, const Payment& p, const Supplier& f, const QString& natureza, const QString& historico,
                    InssRetido& inss)
{
    const int ordpg = d.next("ORDPG");
    d.insert("ORDPAG", {{"ORDPG", ordpg}, {"ORDPGSEQ", ordpg}, {"EMPRESA", p.empresa}, {"COMP", "S"}, {"DTPAG", p.data},
                        {"CODIF", p.codif}, {"PRODU", historico}});

    // Withholdings.
    double retido = 0;
    auto withhold = [&](const QString& papel, double taxa) {
        const RevenueSheet* r = d.revenueRole(p.empresa, papel);
        if (!r)
            return;
        const double valor = std::round(p.valor * taxa * 100) / 100;
        retido += valor;
        d.insert("DESCSUB", {{"ID", 0}, {"PKEMP", p.pkemp}, {"NUMSUB", QString::number(p.numsub)}, {"FICHA", r->ficha},
                             {"VALOR", valor}, {"COMP", "S"}});
        d.insert("RECEIT", {{"NLANC", 0}, {"FICHA", r->ficha}, {"PKEMP", p.pkemp}, {"NUMSUB", QString::number(p.numsub)},
                            {"DTLAN", p.data}, {"DTREC", p.data}, {"VAREC", valor},
                            {"HISTO", QStringLiteral("Retenção %1 do empenho %2").arg(papel).arg(p.nempg)}, {"CONTA", p.conta}});
        if (papel == "INSS")
            inss[p.empresa][p.data.month()] += valor;
    };
    if (f.folha) {
        withhold("IRRF", 0.075);
        withhold("INSS", 0.09);
    } else if (natureza.startsWith("3.3.90.39") && !f.pessoaFisica) {
        withhold("ISS", 0.05);
        withhold("IRRF", 0.015);
    } else if (natureza.startsWith("3.3.90.36")) {
        withhold("INSS", 0.11);
    }

    const int kind = d.between(1, 4);
    const QString tipo = QStringLiteral("%1").arg(kind, 2, 10, QChar('0'));
    const QString cheque = kind == 1 ? QStringLiteral("%1").arg(d.between(1000, 999999), 6, 10, QChar('0'))
                         : kind == 4 ? QStringLiteral("PIX") : QStringLiteral("OB%1").arg(ordpg);
    const QVariant pix = kind == 4 ? QVariant(f.digitos) : QVariant();
    // What was withheld is withheld once, with the first payment of the
    // instalment: a payment reversed and made again withholds nothing more.
    bool descontado = false;
    auto rateio = [&](const QDate& data, double valor) {
        const double desconto = descontado ? 0.0 : retido;
        descontado = true;
        d.insert("RATEIO_PAGAMENTO", {{"ID", 0}, {"ORDPG", ordpg}, {"ITEM", 1}, {"PKEMP", p.pkemp}, {"NEMPG", p.nempg},
                                      {"NUMSUB", p.numsub}, {"DTLAN", data}, {"VALOR", valor}, {"DESCO", desconto},
                                      {"ANULA", 0.0}, {"CONTA", p.conta}, {"CONTAD", 1}, {"CHEQN", cheque},
                                      {"TIPODOCFINAN", tipo}, {"DESFOR_PIX", pix}, {"EMPRESA", p.empresa}});
    };
    // Now and then a payment made, reversed the next day and made again the
    // day after, in the same month: made two days before the payment date,
    // or on the liquidation's date when that is later (an extra-budgetary
    // commitment is liquidated and paid the day it is made), so that no
    // payment precedes its liquidation; the payment that stands is the last.
    // When it would stand in the next month there is no reversal.
    QDate pago = p.data;
    const QDate primeiro = std::max(p.data.addDays(-2), p.liquidacao);
    if (p.data.day() >= 4 && d.chance(4) && primeiro.addDays(2).month() == p.data.month()) {
        rateio(primeiro, p.valor);
        rateio(primeiro.addDays(1), -p.valor);
        pago = primeiro.addDays(2);
    }
    rateio(pago, p.valor);
    d.insert("ORDCAI", {{"REG", 0}, {"CONTA", p.conta}, {"DTLAN", pago}, {"CREDI", 0.0},
                        {"DEBIT", std::round((p.valor - retido) * 100) / 100}, {"CONTAD", 1}, {"CHEQORD", ordpg},
                        {"NOME", QStringLiteral("Pagamento OP %1 - %2").arg(ordpg).arg(f.nome.left(60))}});
    return pago;
}

}  // namespace demo
