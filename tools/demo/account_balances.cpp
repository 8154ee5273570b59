/*
 * Sums one account's cash-book credits less debits per day in cents, then carries a running total
 * across every exercise day, so a day with no movement repeats the previous balance.
 */
#include "account_balances.h"

#include <QSqlQuery>

#include "demo.h"

namespace demo {

std::map<QDate, qint64> dailyMovements(Demo& d, const QString& conta)
{
    std::map<QDate, qint64> dias;
    for (QSqlQuery q = d.select(QStringLiteral("SELECT DTLAN, SUM(COALESCE(CREDI, 0) - COALESCE(DEBIT, 0)) FROM ORDCAI "
                                               "WHERE CONTA = '%1' GROUP BY DTLAN")
                                    .arg(conta));
         q.next();)
        dias[q.value(0).toDate()] += qRound64(q.value(1).toDouble() * 100);
    return dias;
}

std::map<QDate, qint64> endOfDayBalances(Demo& d, const QString& conta)
{
    const std::map<QDate, qint64> movimentos = dailyMovements(d, conta);
    std::map<QDate, qint64> saldos;
    qint64 saldo = 0;
    auto it = movimentos.begin();
    for (QDate dia = d.firstDay(); dia <= d.lastDay(); dia = dia.addDays(1)) {
        // The iterator keeps its place from day to day, so each movement is added exactly once, on
        // the first day not before its date.
        for (; it != movimentos.end() && it->first <= dia; ++it)
            saldo += it->second;
        saldos[dia] = saldo;
    }
    return saldos;
}

}  // namespace demo
