// The interest on deposits at a bank's rate, in the money that earned it:
// - what an account is credited of interest in a month (the revenue on
//   1321..., "Remuneração de Depósitos Bancários", naming the account) is at
//   most the year's basic rate (law_limits.h, kSelic) on the balance it held
//   at the end of each day of the month;
// - that revenue is the account's entity's and source's (the revenue
//   sheet's EMPRESA and VINGRUPO are the account's), so the money kept
//   apart (the FUNDEB's, the SUS's, the fund's) earns for its own source.

#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <map>

#include "account_balances.h"
#include "demo.h"
#include "law_books.h"
#include "law_checks.h"
#include "law_limits.h"

namespace demo {

namespace {

const QString kInterestRevenue = QStringLiteral("1321");

QString interestOfAnotherSource(Demo& d)
{
    QSqlQuery q = d.select(QStringLiteral(
        "SELECT FIRST 1 E.NLANC, E.CONTA, F.FICHA, F.EMPRESA, F.VINGRUPO, C.EMPRESA, C.VINGRUPO FROM RECEIT E "
        "INNER JOIN RECDIS F ON F.FICHA = E.FICHA LEFT JOIN DESCON C ON C.CONTA = E.CONTA "
        "WHERE F.CODRE STARTING WITH '%1' AND (C.CONTA IS NULL OR C.EMPRESA <> F.EMPRESA "
        "OR C.VINGRUPO IS DISTINCT FROM F.VINGRUPO) ORDER BY E.NLANC")
                               .arg(kInterestRevenue));
    if (!q.next())
        return {};
    return QStringLiteral("o rendimento %1 da conta %2 é receita da ficha %3, da entidade %4 e da fonte %5, mas a "
                          "conta é da entidade %6 e da fonte %7")
        .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
             q.value(4).toString().trimmed(), q.value(5).toString(), q.value(6).toString().trimmed());
}

// What `saldos` earn in month `mes` at the daily share of `taxa`, in cents.
double mostInterest(const Demo& d, const std::map<QDate, qint64>& saldos, int mes, double taxa)
{
    const double diaria = std::pow(1 + taxa, 1.0 / d.firstDay().daysInYear()) - 1;
    double juros = 0;
    for (const auto& [dia, saldo] : saldos)
        if (dia.month() == mes)
            juros += std::max<qint64>(0, saldo) * diaria;
    return juros;
}

}  // namespace

QString checkInterest(Demo& d)
{
    if (QString falha = interestOfAnotherSource(d); !falha.isEmpty())
        return falha;
    const double selic = selicOf(d.year);
    if (selic < 0)
        return QStringLiteral("não há taxa básica de %1 para conferir os rendimentos").arg(d.year);
    std::map<QString, std::map<QDate, qint64>> saldos;
    for (QSqlQuery q = d.select(QStringLiteral("SELECT E.CONTA, EXTRACT(MONTH FROM E.DTLAN), SUM(E.VAREC) FROM RECEIT E "
                                               "INNER JOIN RECDIS F ON F.FICHA = E.FICHA WHERE F.CODRE STARTING WITH "
                                               "'%1' AND %2 GROUP BY 1, 2 ORDER BY 1, 2")
                                    .arg(kInterestRevenue, inTheYear(d, "E.DTLAN")));
         q.next();) {
        const QString conta = q.value(0).toString();
        const int mes = q.value(1).toInt();
        if (!saldos.count(conta))
            saldos[conta] = endOfDayBalances(d, conta);
        const double maximo = mostInterest(d, saldos[conta], mes, selic);
        if (qRound64(q.value(2).toDouble() * 100) > std::floor(maximo) + 1)
            return QStringLiteral("a conta %1 rende %2 no mês %3/%4, mais que a taxa básica do ano (%5 %) sobre os "
                                  "saldos do mês, que daria %6")
                .arg(conta, inReais(q.value(2).toDouble()))
                .arg(mes)
                .arg(d.year)
                .arg(QString::number(selic * 100, 'f', 2).replace('.', ','), inReais(maximo / 100));
    }
    return {};
}

}  // namespace demo
