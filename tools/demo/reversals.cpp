// Reversals made on purpose in March (January when March has no candidate),
// so that the reversal files always have rows, on the town hall's
// commitments of the year and on its carried-over ones:
// - a payment reversed the day after it was made and paid again the day
//   after, each on a payment order of its own (the month's apportioned total
//   still equals what was paid, and no order is split over two rows); the
//   instalment's payment date becomes that of the payment that stands;
// - a liquidation reversed on the 12th and liquidated again the same day as
//   a new instalment (the commitment's liquidated total stays).

#include <QSqlQuery>

#include <cmath>

#include "demo.h"
#include "steps.h"

namespace demo {

namespace {

// Allocation conditions (alias D) of the two kinds of commitment.
const char* const kDoExercicio = "D.EXTRA = 'N' AND (D.BALCO IS NULL OR D.BALCO NOT LIKE '3211%')";
const char* const kRestos = "D.BALCO LIKE '3211%'";

// Months tried in order: March, then January.
const int kMeses[] = {3, 1};

void reversePayment(Demo& d, const char* kind)
{
    for (const int month : kMeses) {
        QSqlQuery q = d.select(QStringLiteral(
            "SELECT FIRST 1 R.PKEMP, R.NEMPG, R.NUMSUB, R.DTLAN, R.VALOR, R.CONTA, R.CHEQN, R.TIPODOCFINAN, "
            "R.EMPRESA, P.CODIF, P.PRODU FROM RATEIO_PAGAMENTO R "
            "JOIN DESPES P ON P.PKEMP = R.PKEMP JOIN DESDIS D ON D.FICHA = P.FICHA "
            "WHERE R.VALOR > 0 AND R.CHEQN <> 'DESCONTO' AND R.EMPRESA = 1 AND %1 "
            "AND EXTRACT(YEAR FROM R.DTLAN) = %2 AND EXTRACT(MONTH FROM R.DTLAN) = %3 "
            "AND EXTRACT(DAY FROM R.DTLAN) <= 26 ORDER BY R.DTLAN, R.ID")
                                   .arg(QLatin1String(kind)).arg(d.year).arg(month));
        if (!q.next())
            continue;
        const QDate pago = q.value(3).toDate();
        const double valor = q.value(4).toDouble();
        const QString conta = q.value(5).toString();
        const int empresa = q.value(8).toInt();
        for (const int dias : {1, 2}) {
            const bool estorno = dias == 1;
            const QDate data = pago.addDays(dias);
            const int ordpg = d.next("ORDPG");
            d.insert("ORDPAG", {{"ORDPG", ordpg}, {"ORDPGSEQ", ordpg}, {"EMPRESA", empresa}, {"COMP", "S"},
                                {"DTPAG", data}, {"CODIF", q.value(9)}, {"PRODU", q.value(10)}});
            d.insert("RATEIO_PAGAMENTO", {{"ID", 0}, {"ORDPG", ordpg}, {"ITEM", 1}, {"PKEMP", q.value(0)},
                                          {"NEMPG", q.value(1)}, {"NUMSUB", q.value(2)}, {"DTLAN", data},
                                          {"VALOR", estorno ? -valor : valor}, {"DESCO", 0.0}, {"ANULA", 0.0},
                                          {"CONTA", conta}, {"CONTAD", 1}, {"CHEQN", q.value(6)},
                                          {"TIPODOCFINAN", q.value(7)}, {"EMPRESA", empresa}});
            d.insert("ORDCAI", {{"REG", 0}, {"CONTA", conta}, {"DTLAN", data}, {"CREDI", estorno ? valor : 0.0},
                                {"DEBIT", estorno ? 0.0 : valor}, {"CONTAD", 1}, {"CHEQORD", ordpg},
                                {"NOME", estorno ? QStringLiteral("Estorno de pagamento OP %1").arg(ordpg)
                                                 : QStringLiteral("Pagamento OP %1").arg(ordpg)}});
        }
        // The instalment is paid on the day of the payment that stands.
        d.exec(QStringLiteral("UPDATE DESSUB SET DTPAG = '%1' WHERE PKEMP = %2 AND NUMSUB = %3 AND DTPAG < '%1'")
                   .arg(pago.addDays(2).toString(Qt::ISODate), q.value(0).toString(), q.value(2).toString()));
        return;
    }
}

void reverseLiquidation(Demo& d, const char* kind)
{
    for (const int month : kMeses) {
        // The latest instalment liquidated before the 12th (for carried-over
        // commitments possibly in the previous exercise), reversed that day.
        const QDate data = d.day(month, 12);
        QSqlQuery q = d.select(QStringLiteral(
            "SELECT FIRST 1 S.PKEMP, S.NUMSUB, S.VADEM, "
            "(SELECT MAX(X.NUMSUB) FROM DESSUB X WHERE X.PKEMP = S.PKEMP) FROM DESSUB S "
            "JOIN DESPES P ON P.PKEMP = S.PKEMP JOIN DESDIS D ON D.FICHA = P.FICHA "
            "WHERE S.VADEM > 0 AND S.NUMSUBA IS NULL AND D.EMPRESA = 1 AND %1 AND S.DATAE < '%2' "
            "ORDER BY S.DATAE DESC, S.PKEMP, S.NUMSUB")
                                   .arg(QLatin1String(kind), data.toString(QStringLiteral("yyyy-MM-dd"))));
        if (!q.next())
            continue;
        const int pkemp = q.value(0).toInt();
        const int instalment = q.value(1).toInt();
        const double valor = std::round(q.value(2).toDouble() * 20) / 100;   // a fifth
        const int ultimo = q.value(3).toInt();
        d.insert("DESSUB", {{"PKEMP", pkemp}, {"NUMSUB", ultimo + 1}, {"NUMSUBA", instalment},
                            {"DOC", QStringLiteral("EST %1").arg(pkemp)}, {"VADEM", -valor}, {"DATAE", data}});
        d.insert("DESSUB", {{"PKEMP", pkemp}, {"NUMSUB", ultimo + 2}, {"DOC", QStringLiteral("NF %1").arg(pkemp)},
                            {"VADEM", valor}, {"DATAE", data}});
        return;
    }
}

}  // namespace

void buildReversals(Demo& d)
{
    reversePayment(d, kDoExercicio);        // "PagamentoEstorno.txt"
    reversePayment(d, kRestos);             // "PagamentoRestoEstorno.txt"
    reverseLiquidation(d, kDoExercicio);    // "LiquidacaoEstorno.txt"
    reverseLiquidation(d, kRestos);         // "LiquidacaoRestosEstorno.txt"
}

}  // namespace demo
