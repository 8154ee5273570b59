/*
 * Lists the issued cheques whose payment stands, with what each is worth in the cash book. It
 * first reads the net debit of every order from ORDCAI. It then walks the payment rows of kind
 * '01' by order and ID, sets the negative rows aside as reversals and groups the rest by order. An
 * order yields a cheque only when none of its documents was reversed and its net debit is
 * positive.
 */
#include "cheques.h"

#include <QSqlQuery>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "demo.h"

namespace demo {

QList<IssuedCheque> chequesThatStand(Demo& d)
{
    // Net debit per order, e.g. an order with 500 debited and 200 credited in the cash book gets
    // 300. An order with no cash-book rows reads 0 through operator[] below.
    std::map<int, double> debitos;
    for (QSqlQuery q = d.select(QStringLiteral("SELECT CHEQORD, SUM(COALESCE(DEBIT, 0) - COALESCE(CREDI, 0)) FROM ORDCAI "
                                               "WHERE CHEQORD IS NOT NULL GROUP BY CHEQORD"));
         q.next();)
        debitos[q.value(0).toInt()] = q.value(1).toDouble();
    // The instalment and cheque of each row: a reversal's row (negative)
    // names the cheque of the payment it reverses.
    using Documento = std::tuple<int, int, QString>;
    std::set<Documento> estornados;
    std::map<int, std::pair<IssuedCheque, QList<Documento>>> porOrdem;
    for (QSqlQuery q = d.select(QStringLiteral("SELECT ORDPG, PKEMP, NUMSUB, CHEQN, CONTA, DTLAN, VALOR "
                                               "FROM RATEIO_PAGAMENTO WHERE TIPODOCFINAN = '01' AND ORDPG IS NOT NULL "
                                               "ORDER BY ORDPG, ID"));
         q.next();) {
        const int ordpg = q.value(0).toInt();
        const Documento documento{q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString()};
        // A negative amount is a reversal: only its document is kept, so that the order holding
        // the same document is dropped later.
        if (q.value(6).toDouble() < 0) {
            estornados.insert(documento);
            continue;
        }
        auto& [cheque, documentos] = porOrdem[ordpg];
        // The order's first row (lowest ID, by the ORDER BY) gives the cheque's account, number
        // and date.
        if (documentos.isEmpty())
            cheque = {ordpg, q.value(4).toString(), q.value(3).toString(), q.value(5).toDate(), debitos[ordpg]};
        documentos.append(documento);
    }
    QList<IssuedCheque> cheques;
    for (const auto& [ordpg, ordem] : porOrdem) {
        const auto& [cheque, documentos] = ordem;
        const bool estornado = std::any_of(documentos.cbegin(), documentos.cend(),
                                           [&](const Documento& doc) { return estornados.count(doc) > 0; });
        // An order is left out if any of its documents was reversed, or if its net debit is zero
        // or less.
        if (!estornado && cheque.valor > 0)
            cheques.append(cheque);
    }
    return cheques;
}

}  // namespace demo
