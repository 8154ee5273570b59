#include "payments.h"

#include <algorithm>
#include <cmath>

#include "pension.h"

namespace demo {

void insertPaymentOrder(Demo& d, const Payment& p, const QString& fornecedor, const QString& historico,
                        const PaymentOrder& o)
{
    d.insert("ORDPAG", {{"ORDPG", o.ordpg}, {"ORDPGSEQ", o.ordpg}, {"EMPRESA", p.empresa}, {"COMP", "S"},
                        {"DTPAG", o.data}, {"CODIF", p.codif}, {"PRODU", historico}});
    d.insert("RATEIO_PAGAMENTO", {{"ID", 0}, {"ORDPG", o.ordpg}, {"ITEM", 1}, {"PKEMP", p.pkemp}, {"NEMPG", p.nempg},
                                  {"NUMSUB", p.numsub}, {"DTLAN", o.data}, {"VALOR", o.valor}, {"DESCO", o.desconto},
                                  {"ANULA", 0.0}, {"CONTA", p.conta}, {"CONTAD", 1},
                                  {"CHEQN", o.cheque.isEmpty() ? QStringLiteral("OB%1").arg(o.ordpg) : o.cheque},
                                  {"TIPODOCFINAN", o.tipo}, {"DESFOR_PIX", o.pix}, {"EMPRESA", p.empresa}});
    const double movimento = std::round((std::abs(o.valor) - std::abs(o.desconto)) * 100) / 100;
    d.insert("ORDCAI", {{"REG", 0}, {"CONTA", p.conta}, {"DTLAN", o.data}, {"CREDI", o.valor < 0 ? movimento : 0.0},
                        {"DEBIT", o.valor < 0 ? 0.0 : movimento}, {"CONTAD", 1}, {"CHEQORD", o.ordpg},
                        {"NOME", o.valor < 0 ? QStringLiteral("Estorno de pagamento OP %1").arg(o.ordpg)
                                             : QStringLiteral("Pagamento OP %1 - %2").arg(o.ordpg).arg(fornecedor.left(60))}});
}

QDate payInstalment(Demo& d, const Payment& p, const Supplier& f, const QString& natureza, const QString& historico,
                    InssRetido& inss)
{
    const int ordpg = d.next("ORDPG");
    const int kind = d.between(1, 4);
    const QString tipo = QStringLiteral("%1").arg(kind, 2, 10, QChar('0'));
    const QString cheque = kind == 1 ? QStringLiteral("%1").arg(d.between(1000, 999999), 6, 10, QChar('0'))
                         : kind == 4 ? QStringLiteral("PIX") : QStringLiteral("OB%1").arg(ordpg);
    const QVariant pix = kind == 4 ? QVariant(f.digitos) : QVariant();
    // Now and then a payment made, reversed and made again, each on an
    // order of its own (an order pays an instalment once), all three on the
    // payment date (never before the liquidation): the day's cash is the
    // payment that stands, as are its withholdings.
    const bool refeito = p.data.day() >= 4 && d.chance(4);
    const QDate pago = p.data;

    // Withholdings: taken by the payment that stands and dated as it is.
    double retido = 0;
    std::map<QString, double> retidoPorPapel;
    auto withholdAmount = [&](const QString& papel, double valor) {
        const RevenueSheet* r = d.revenueRole(p.empresa, papel);
        if (!r || valor <= 0)
            return;
        retido += valor;
        retidoPorPapel[papel] += valor;
        d.insert("DESCSUB", {{"ID", 0}, {"PKEMP", p.pkemp}, {"NUMSUB", QString::number(p.numsub)}, {"FICHA", r->ficha},
                             {"VALOR", valor}, {"COMP", "S"}});
        d.insert("RECEIT", {{"NLANC", 0}, {"FICHA", r->ficha}, {"PKEMP", p.pkemp}, {"NUMSUB", QString::number(p.numsub)},
                            {"DTLAN", pago}, {"DTREC", pago}, {"VAREC", valor},
                            {"HISTO", QStringLiteral("Retenção %1 do empenho %2").arg(papel).arg(p.nempg)}, {"CONTA", p.conta}});
        if (papel == "INSS")
            inss[p.empresa][p.conta][pago.month()] += valor;
    };
    auto withhold = [&](const QString& papel, double taxa) {
        withholdAmount(papel, std::round(p.valor * taxa * 100) / 100);
    };

    // One order: its date, its apportionment row and the bank movement. Each
    // payment of the instalment withholds what the first did (its movement
    // net of it), and a reversal gives back what its payment moved: the net,
    // its withholdings reversed with it (a negative discount; 0.0 - x keeps
    // a zero from printing as -0).
    auto ordem = [&](int numero, const QDate& data, double valor, const QString& documento) {
        insertPaymentOrder(d, p, f.nome, historico,
                           {numero, data, valor, valor < 0 ? 0.0 - retido : retido, tipo,
                            kind == 2 || kind == 3 ? QString() : documento, pix});
    };
    if (f.folha) {
        withhold("IRRF", kIrrfDaFolha);
        if (!p.retencoesDaFolha.empty())
            for (const auto& [papel, valor] : p.retencoesDaFolha)
                withholdAmount(papel, valor);
        else
            for (const auto& [papel, taxa] : payrollWithholdings(d.entity(p.empresa).tipo))
                withhold(papel, taxa);
    } else if (natureza.startsWith("3.3.90.39") && !f.pessoaFisica) {
        withhold("ISS", 0.05);
        withhold("IRRF", 0.015);
    } else if (natureza.startsWith("3.3.90.36")) {
        withhold("INSS", 0.11);
    }
    if (refeito) {
        // The reversal names the document it reverses; the payment again is
        // a document of its own (the next cheque, a PIX of its own order).
        ordem(ordpg, pago, p.valor, cheque);
        ordem(d.next("ORDPG"), pago, -p.valor, cheque);
        const int denovo = d.next("ORDPG");
        ordem(denovo, pago, p.valor,
              kind == 1 ? QStringLiteral("%1").arg(cheque.toInt() % 999999 + 1, 6, 10, QChar('0'))
                        : QStringLiteral("PIX%1").arg(denovo));
    } else {
        ordem(ordpg, pago, p.valor, cheque);
    }
    // The income tax withheld belongs to the entity's own resources: from an
    // account kept for a source's money (the FUNDEB's, the SUS's) it goes to
    // the main account the day it is withheld.
    const auto irrf = retidoPorPapel.find(QStringLiteral("IRRF"));
    if (irrf != retidoPorPapel.end() && irrf->second > 0 && !d.sourceOfAccount(p.conta).startsWith(QLatin1String("001"))) {
        const QString principal = d.mainAccount(p.empresa).conta;
        d.insert("ORDCAI", {{"REG", 0}, {"CONTA", p.conta}, {"DTLAN", pago}, {"CREDI", 0.0}, {"DEBIT", irrf->second},
                            {"CONTAD", 1}, {"NOME", QStringLiteral("Transferência do IRRF retido para a conta %1").arg(principal)}});
        d.insert("ORDCAI", {{"REG", 0}, {"CONTA", principal}, {"DTLAN", pago}, {"CREDI", irrf->second}, {"DEBIT", 0.0},
                            {"CONTAD", 1}, {"NOME", QStringLiteral("Transferência do IRRF retido da conta %1").arg(p.conta)}});
    }
    return pago;
}

}  // namespace demo
