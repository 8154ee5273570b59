// Reversals made on purpose in March (January when March has no candidate),
// so that the reversal files always have rows, on the town hall's
// commitments of the year and on its carried-over ones:
// - a payment reversed and paid again the day it was made, each on a
//   payment order of its own (the month's apportioned total still equals
//   what was paid, and no order is split over two rows): the reversal gives
//   the bank back what the payment took (net of its withholdings, given
//   back with it) and the payment made again withholds as the first did, so
//   the instalment's payment date and its withholdings' stay those of the
//   payment that stands;
// - a liquidation reversed on the 12th (the next working day when the 12th
//   is not one) and liquidated again the same day as
//   a new instalment (the commitment's liquidated total stays), on an
//   instalment not paid by then: a paid liquidation is never reversed. When
//   it is paid later, its payment pays both instalments, each up to its net
//   liquidation (the order's rows split, the withholding kept on the first).
// Once every payment is made (`estornos_parcelas`), each instalment whose
// payment was reversed (here or in payments.cpp) names itself as the one the
// reversal undoes (DESSUB.NUMSUBA), as the suite records a payment
// reversal: the reversal's own instalment names the instalment whose
// payment it reverses, whose first payment the court's file of carried-over
// reversals reports ("PagamentoRestoEstorno.txt"). A liquidation reversal
// is a row of its own, negative, naming the instalment it reverses.

#include <QSet>
#include <QSqlQuery>

#include <cmath>

#include "calendar.h"
#include "demo.h"
#include "steps.h"

namespace demo {

namespace {

// Allocation conditions (alias D) of the two kinds of commitment.
const char* const kDoExercicio = "D.EXTRA = 'N' AND (D.BALCO IS NULL OR D.BALCO NOT LIKE '3211%')";
const char* const kRestos = "D.BALCO LIKE '3211%'";

// Months tried in order: March, then January.
const int kMeses[] = {3, 1};

// The document of a payment made again after its reversal (the reversal
// names the document it reverses): the next cheque, or one of its own order.
QString documentAgain(const QString& documento, int ordpg)
{
    bool cheque = false;
    const int numero = documento.toInt(&cheque);
    if (cheque)
        return QStringLiteral("%1").arg(numero % 999999 + 1, 6, 10, QChar('0'));
    return (documento.startsWith(QLatin1String("PIX")) ? QStringLiteral("PIX%1") : QStringLiteral("OB%1")).arg(ordpg);
}

void reversePayment(Demo& d, const char* kind)
{
    for (const int month : kMeses) {
        QSqlQuery q = d.select(QStringLiteral(
            "SELECT FIRST 1 R.PKEMP, R.NEMPG, R.NUMSUB, R.DTLAN, R.VALOR, R.CONTA, R.CHEQN, R.TIPODOCFINAN, "
            "R.EMPRESA, P.CODIF, P.PRODU, COALESCE(R.DESCO, 0) FROM RATEIO_PAGAMENTO R "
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
        // What the payment took from the bank: its amount less what it
        // withheld; the reversal gives that back, its withholdings with it,
        // and the payment made again withholds as the first did.
        const double desconto = q.value(11).toDouble();
        const double movimento = std::round((valor - desconto) * 100) / 100;
        for (const bool estorno : {true, false}) {
            const int ordpg = d.next("ORDPG");
            d.insert("ORDPAG", {{"ORDPG", ordpg}, {"ORDPGSEQ", ordpg}, {"EMPRESA", empresa}, {"COMP", "S"},
                                {"DTPAG", pago}, {"CODIF", q.value(9)}, {"PRODU", q.value(10)}});
            d.insert("RATEIO_PAGAMENTO", {{"ID", 0}, {"ORDPG", ordpg}, {"ITEM", 1}, {"PKEMP", q.value(0)},
                                          {"NEMPG", q.value(1)}, {"NUMSUB", q.value(2)}, {"DTLAN", pago},
                                          {"VALOR", estorno ? -valor : valor},
                                          {"DESCO", estorno ? 0.0 - desconto : desconto}, {"ANULA", 0.0},
                                          {"CONTA", conta}, {"CONTAD", 1},
                                          {"CHEQN", estorno ? q.value(6) : QVariant(documentAgain(q.value(6).toString(), ordpg))},
                                          {"TIPODOCFINAN", q.value(7)}, {"EMPRESA", empresa}});
            d.insert("ORDCAI", {{"REG", 0}, {"CONTA", conta}, {"DTLAN", pago}, {"CREDI", estorno ? movimento : 0.0},
                                {"DEBIT", estorno ? 0.0 : movimento}, {"CONTAD", 1}, {"CHEQORD", ordpg},
                                {"NOME", estorno ? QStringLiteral("Estorno de pagamento OP %1").arg(ordpg)
                                                 : QStringLiteral("Pagamento OP %1").arg(ordpg)}});
        }
        return;
    }
}

// The part `parte` of instalment `numsub` of commitment `pkemp` that is now
// instalment `nova`: each payment row of the instalment (a payment, its
// reversal, the payment again) gives that part, with its sign, to a row of
// the same order for the new instalment.
void splitPayments(Demo& d, int pkemp, int numsub, int nova, double parte)
{
    QSqlQuery q = d.select(QStringLiteral(
        "SELECT ID, ORDPG, ITEM, NEMPG, DTLAN, VALOR, CONTA, CONTAD, CHEQN, TIPODOCFINAN, DESFOR_PIX, EMPRESA "
        "FROM RATEIO_PAGAMENTO WHERE PKEMP = %1 AND NUMSUB = %2 ORDER BY ID").arg(pkemp).arg(numsub));
    while (q.next()) {
        const double valor = q.value(5).toDouble();
        const double part = valor < 0 ? -parte : parte;
        d.exec(QStringLiteral("UPDATE RATEIO_PAGAMENTO SET VALOR = %1 WHERE ID = %2")
                   .arg(std::round((valor - part) * 100) / 100, 0, 'f', 2)
                   .arg(q.value(0).toInt()));
        d.insert("RATEIO_PAGAMENTO", {{"ID", 0}, {"ORDPG", q.value(1)}, {"ITEM", q.value(2).toInt() + 1},
                                      {"PKEMP", pkemp}, {"NEMPG", q.value(3)}, {"NUMSUB", nova}, {"DTLAN", q.value(4)},
                                      {"VALOR", part}, {"DESCO", 0.0}, {"ANULA", 0.0}, {"CONTA", q.value(6)},
                                      {"CONTAD", q.value(7)}, {"CHEQN", q.value(8)}, {"TIPODOCFINAN", q.value(9)},
                                      {"DESFOR_PIX", q.value(10)}, {"EMPRESA", q.value(11)}});
    }
}

// The instalments (key and number) that `sql` lists, each as
// "<key>/<number>".
QSet<QString> instalments(Demo& d, const QString& sql)
{
    QSet<QString> lista;
    for (QSqlQuery q = d.select(sql); q.next();)
        lista.insert(q.value(0).toString() + '/' + q.value(1).toString());
    return lista;
}

void reverseLiquidation(Demo& d, const char* kind)
{
    for (const int month : kMeses) {
        // The latest instalment liquidated before the 12th (for carried-over
        // commitments possibly in the previous exercise), not reversed yet
        // and not paid by the 12th (paid in full later, or not at all),
        // reversed that day. The reversed and the paid ones are read once
        // and looked up here: the schema's indexes are off while the rows go
        // in, so a lookup in SQL would read the whole table per instalment.
        const QDate data = bankDayFrom(d.day(month, 12));
        const QString dia = data.toString(QStringLiteral("yyyy-MM-dd"));
        const QSet<QString> estornadas =
            instalments(d, QStringLiteral("SELECT PKEMP, NUMSUBA FROM DESSUB WHERE NUMSUBA IS NOT NULL"));
        const QSet<QString> pagas = instalments(
            d, QStringLiteral("SELECT PKEMP, NUMSUB FROM RATEIO_PAGAMENTO WHERE DTLAN <= '%1'").arg(dia));
        QSqlQuery q = d.select(QStringLiteral(
            "SELECT S.PKEMP, S.NUMSUB, S.VADEM, "
            "(SELECT MAX(X.NUMSUB) FROM DESSUB X WHERE X.PKEMP = S.PKEMP), S.VAPAG, S.DTPAG FROM DESSUB S "
            "JOIN DESPES P ON P.PKEMP = S.PKEMP JOIN DESDIS D ON D.FICHA = P.FICHA "
            "WHERE S.VADEM > 0 AND S.NUMSUBA IS NULL AND D.EMPRESA = 1 AND %1 AND S.DATAE < '%2' "
            "AND (S.VAPAG IS NULL OR S.VAPAG = S.VADEM) "
            "ORDER BY S.DATAE DESC, S.PKEMP, S.NUMSUB")
                                   .arg(QLatin1String(kind), dia));
        bool achou = false;
        while (!achou && q.next()) {
            const QString chave = q.value(0).toString() + '/' + q.value(1).toString();
            achou = !estornadas.contains(chave) && !pagas.contains(chave);
        }
        if (!achou)
            continue;
        const int pkemp = q.value(0).toInt();
        const int instalment = q.value(1).toInt();
        const double valor = std::round(q.value(2).toDouble() * 20) / 100;   // a fifth
        const int ultimo = q.value(3).toInt();
        const bool paga = !q.value(4).isNull();
        d.insert("DESSUB", {{"PKEMP", pkemp}, {"NUMSUB", ultimo + 1}, {"NUMSUBA", instalment},
                            {"DOC", QStringLiteral("EST %1").arg(pkemp)}, {"VADEM", -valor}, {"DATAE", data}});
        d.insert("DESSUB", {{"PKEMP", pkemp}, {"NUMSUB", ultimo + 2}, {"DOC", QStringLiteral("NF %1").arg(pkemp)},
                            {"VADEM", valor}, {"DATAE", data}, {"VAPAG", paga ? QVariant(valor) : QVariant()},
                            {"DTPAG", paga ? q.value(5) : QVariant()}});
        if (paga) {
            d.exec(QStringLiteral("UPDATE DESSUB SET VAPAG = %1 WHERE PKEMP = %2 AND NUMSUB = %3")
                       .arg(std::round((q.value(4).toDouble() - valor) * 100) / 100, 0, 'f', 2)
                       .arg(pkemp)
                       .arg(instalment));
            splitPayments(d, pkemp, instalment, ultimo + 2, valor);
        }
        return;
    }
}

}  // namespace

void buildReversedInstalments(Demo& d)
{
    QList<std::pair<int, int>> estornadas;
    for (QSqlQuery q = d.select(QStringLiteral("SELECT DISTINCT PKEMP, NUMSUB FROM RATEIO_PAGAMENTO "
                                               "WHERE VALOR < 0 AND ORDPG IS NOT NULL ORDER BY PKEMP, NUMSUB"));
         q.next();)
        estornadas.append({q.value(0).toInt(), q.value(1).toInt()});
    for (const auto& [pkemp, numsub] : estornadas)
        d.run(QStringLiteral("UPDATE DESSUB SET NUMSUBA = NUMSUB WHERE PKEMP = ? AND NUMSUB = ? AND NUMSUBA IS NULL"),
              {pkemp, numsub});
}

void buildReversals(Demo& d)
{
    reversePayment(d, kDoExercicio);        // "PagamentoEstorno.txt"
    reversePayment(d, kRestos);             // "PagamentoRestoEstorno.txt"
    reverseLiquidation(d, kDoExercicio);    // "LiquidacaoEstorno.txt"
    reverseLiquidation(d, kRestos);         // "LiquidacaoRestosEstorno.txt"
}

}  // namespace demo
