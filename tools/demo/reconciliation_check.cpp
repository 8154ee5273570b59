// The bank reconciliation is of the books (reconciliation.cpp): each item
// of CONCILIACAO is something the bank and the cash book show apart at the
// end of the month it arose in, settled in a later month:
// - a cheque issued and not cleared (group 1): a cheque of the books whose
//   payment stands (cheques.h), of the item's account and number, issued
//   on the item's day for the item's amount, which the bank cleared (the
//   item's settlement) after that month's end;
// - a bank fee not booked (group 3): the cash book pays the item's amount
//   out of its account after that month's end and by the day the item was
//   settled, each payment standing for one fee;
// - nothing else: an item of another group, or one never settled, is none
//   of the books'.
// That items arise and are settled on bank days is bank_days_check.cpp's.

#include <QSqlQuery>

#include <map>
#include <set>
#include <tuple>

#include "cheques.h"
#include "demo.h"
#include "law_books.h"
#include "law_checks.h"

namespace demo {

namespace {

qint64 centsOf(double valor)
{
    return qRound64(valor * 100);
}

QDate monthEnd(const QDate& dia)
{
    return QDate(dia.year(), dia.month(), dia.daysInMonth());
}

// A payment out of an account in the cash book: its day and amount.
using BookedPayment = std::pair<QDate, qint64>;

class ReconciliationItems {
public:
    explicit ReconciliationItems(Demo& d)
    {
        for (const IssuedCheque& c : chequesThatStand(d))
            m_cheques.insert({c.conta, c.numero, c.emissao, centsOf(c.valor)});
        for (QSqlQuery q = d.select(QStringLiteral("SELECT CONTA, DTLAN, DEBIT FROM ORDCAI WHERE CHEQORD IS NOT NULL "
                                                   "AND DEBIT > 0 ORDER BY DTLAN, REG"));
             q.next();)
            m_pagamentos[q.value(0).toString()].append({q.value(1).toDate(), centsOf(q.value(2).toDouble())});
    }

    // Why the item is none of the books'; empty when it is.
    QString unmatched(int grupo, const QString& conta, const QString& cheque, const QDate& dia, const QDate& baixa,
                      qint64 valor)
    {
        if (!baixa.isValid())
            return QStringLiteral("nunca foi baixado");
        if (baixa <= monthEnd(dia))
            return QStringLiteral("foi baixado em %1, no mês em que surgiu").arg(dayText(baixa));
        if (grupo == 1)
            return m_cheques.count({conta, cheque, dia, valor})
                       ? QString()
                       : QStringLiteral("não é cheque de um pagamento que se mantém nos livros");
        if (grupo == 3)
            return bookFee(conta, dia, baixa, valor)
                       ? QString()
                       : QStringLiteral("não foi lançado no livro caixa até a baixa");
        return QStringLiteral("é do grupo %1, que os livros não explicam").arg(grupo);
    }

private:
    // Takes the first payment of the account that books a fee: of its
    // amount, after the month it arose in, by its settlement.
    bool bookFee(const QString& conta, const QDate& dia, const QDate& baixa, qint64 valor)
    {
        QList<BookedPayment>& pagamentos = m_pagamentos[conta];
        for (auto it = pagamentos.begin(); it != pagamentos.end(); ++it)
            if (it->second == valor && it->first > monthEnd(dia) && it->first <= baixa) {
                pagamentos.erase(it);
                return true;
            }
        return false;
    }

    std::set<std::tuple<QString, QString, QDate, qint64>> m_cheques;
    std::map<QString, QList<BookedPayment>> m_pagamentos;
};

}  // namespace

QString checkReconciliation(Demo& d)
{
    ReconciliationItems livros(d);
    QString primeiro;
    int fora = 0;
    for (QSqlQuery q = d.select(QStringLiteral("SELECT ID, GRUPO, CONTA, CHEQN, DTLAN, DTBAIXA, "
                                               "COALESCE(CREDI, 0) + COALESCE(DEBIT, 0) FROM CONCILIACAO ORDER BY ID"));
         q.next();) {
        const QString motivo = livros.unmatched(q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(),
                                                q.value(4).toDate(), q.value(5).toDate(), centsOf(q.value(6).toDouble()));
        if (motivo.isEmpty() || ++fora > 1)
            continue;
        primeiro = QStringLiteral("o item de conciliação %1 (conta %2, %3, %4) %5")
                       .arg(q.value(0).toString(), q.value(2).toString(), dayText(q.value(4).toDate()),
                            inReais(q.value(6).toDouble()), motivo);
    }
    if (!fora)
        return {};
    return QStringLiteral("%1 (%2 itens fora dos livros)").arg(primeiro).arg(fora);
}

}  // namespace demo
