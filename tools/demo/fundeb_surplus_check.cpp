// What a year leaves of the FUNDEB, as its law asks (Lei 14.113/2020, art.
// 25, § 3º; law_limits.h):
// - each year closes its FUNDEB accounts (DESCON.VINGRUPO 101) holding at
//   most what they owe (the FUNDEB's commitments unpaid, those carried
//   over too, and the withholdings they received and did not pay over)
//   plus 10 % of the year's FUNDEB revenue (its budget revenue but the
//   deductions, 9...: the transfers and the interest its money earns);
// - what the previous year left (the balances its accounts carried in less
//   the FUNDEB's commitments carried over) is committed by 30 April through
//   a credit of the financial surplus (IE 3) on the FUNDEB's allocations:
//   what those allocations committed by then beyond the credit they had
//   without it covers the leftover.
// The source of a commitment is its own (DESPES.VINGRUPO): a carried-over
// one stands on an extra-budgetary sheet of the ordinary resources.

#include <QSqlQuery>

#include <algorithm>
#include <map>

#include "demo.h"
#include "law_books.h"
#include "law_checks.h"
#include "law_limits.h"

namespace demo {

namespace {

const char* const kFundebGroup = "101";
const char* const kFundebAccounts = "SELECT CONTA FROM DESCON WHERE VINGRUPO = '101'";

qint64 centsOfSum(Demo& d, const QString& sql)
{
    return qRound64(sumOf(d, sql) * 100);
}

QString reaisOf(qint64 centavos)
{
    return inReais(centavos / 100.0);
}

// The day the leftover of the previous year is committed by.
QDate leftoverDeadline(const Demo& d)
{
    return QDate(d.year, kFundebLeftoverMonth, 1).addMonths(1).addDays(-1);
}

// What the previous year left of the FUNDEB, in cents.
qint64 previousLeftover(Demo& d)
{
    const QString inicio = d.firstDay().toString(Qt::ISODate);
    return centsOfSum(d, QStringLiteral("SELECT SUM(SALDOINICIAL) FROM DESCON WHERE VINGRUPO = '%1'").arg(QLatin1String(kFundebGroup)))
           - centsOfSum(d, QStringLiteral("SELECT SUM(VADEM) FROM DESPES WHERE VINGRUPO = '%1' AND DATAE < '%2'")
                               .arg(QLatin1String(kFundebGroup), inicio));
}

// Per FUNDEB allocation given credit of the surplus by the deadline: what
// it committed by then beyond the credit it had without that credit, up to
// that credit. Returns the credits and what was committed of them.
std::pair<qint64, qint64> surplusCommittedBy(Demo& d, const QDate& prazo)
{
    struct Ficha {
        qint64 inicial = 0, outros = 0, superavit = 0, empenhado = 0;
    };
    std::map<int, Ficha> fichas;
    const QString ate = prazo.toString(Qt::ISODate);
    for (QSqlQuery q = d.select(QStringLiteral("SELECT A.FICHA, A.IE, SUM(A.VALOR) FROM DESALD A INNER JOIN DESDIS S "
                                               "ON S.FICHA = A.FICHA WHERE S.EXTRA = 'N' AND S.VINGRUPO = '%1' "
                                               "AND A.DTLAN <= '%2' GROUP BY 1, 2")
                                    .arg(QLatin1String(kFundebGroup), ate));
         q.next();) {
        Ficha& f = fichas[q.value(0).toInt()];
        (q.value(1).toString().trimmed() == QLatin1String("3") ? f.superavit : f.outros) +=
            qRound64(q.value(2).toDouble() * 100);
    }
    qint64 credito = 0, empenhado = 0;
    for (auto& [ficha, f] : fichas) {
        if (f.superavit <= 0)
            continue;
        f.inicial = centsOfSum(d, QStringLiteral("SELECT DOTAC FROM DESDIS WHERE FICHA = %1").arg(ficha));
        f.empenhado = centsOfSum(d, QStringLiteral("SELECT SUM(VADEM) FROM DESPES WHERE FICHA = %1 AND %2 AND DATAE <= '%3'")
                                        .arg(ficha)
                                        .arg(inTheYear(d, "DATAE"), ate));
        credito += f.superavit;
        empenhado += std::clamp<qint64>(f.empenhado - f.inicial - f.outros, 0, f.superavit);
    }
    return {credito, empenhado};
}

}  // namespace

QString checkFundebLeftoverSpent(Demo& d)
{
    const qint64 sobra = previousLeftover(d);
    if (sobra <= 0)
        return {};
    const QDate prazo = leftoverDeadline(d);
    const auto [credito, empenhado] = surplusCommittedBy(d, prazo);
    if (credito >= sobra && empenhado >= sobra)
        return {};
    return QStringLiteral("o exercício anterior deixou %1 do FUNDEB, mas até %2 os créditos do seu superávit financeiro "
                          "abertos nas fichas do FUNDEB somam %3 e empenharam %4")
        .arg(reaisOf(sobra), dayText(prazo), reaisOf(credito), reaisOf(empenhado));
}

QString checkFundebYearEnd(Demo& d)
{
    const QString grupo = QLatin1String(kFundebGroup);
    const QString contas = QString::fromLatin1(kFundebAccounts);
    const QString inicio = d.firstDay().toString(Qt::ISODate);
    const qint64 saldo = centsOfSum(
        d, QStringLiteral("SELECT SUM(COALESCE(CREDI, 0) - COALESCE(DEBIT, 0)) FROM ORDCAI WHERE CONTA IN (%1)").arg(contas));
    // Its commitments (the year's on its budget sheets, the carried-over
    // ones) less what was paid of them.
    const QString seus = QStringLiteral("INNER JOIN DESDIS S ON S.FICHA = P.FICHA WHERE P.VINGRUPO = '%1' "
                                        "AND (P.DATAE < '%2' OR (S.EXTRA = 'N' AND %3))")
                             .arg(grupo, inicio, inTheYear(d, "P.DATAE"));
    const qint64 aPagar =
        centsOfSum(d, QStringLiteral("SELECT SUM(P.VADEM) FROM DESPES P %1").arg(seus))
        - centsOfSum(d, QStringLiteral("SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R INNER JOIN DESPES P ON P.PKEMP = R.PKEMP "
                                       "%1 AND R.ORDPG IS NOT NULL")
                            .arg(seus));
    // The withholdings its accounts received and did not pay over.
    const qint64 retido =
        centsOfSum(d, QStringLiteral("SELECT SUM(E.VAREC) FROM RECEIT E INNER JOIN RECDIS F ON F.FICHA = E.FICHA "
                                     "WHERE F.EXTRA = 'S' AND E.CONTA IN (%1) AND %2")
                          .arg(contas, inTheYear(d, "E.DTLAN")))
        - centsOfSum(d, QStringLiteral("SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R INNER JOIN DESPES P ON P.PKEMP = R.PKEMP "
                                       "INNER JOIN DESDIS S ON S.FICHA = P.FICHA WHERE S.EXTRA = 'S' AND R.ORDPG IS NOT NULL "
                                       "AND R.CONTA IN (%1) AND %2")
                            .arg(contas, inTheYear(d, "P.DATAE")));
    const qint64 receita = centsOfSum(d, QStringLiteral("SELECT SUM(E.VAREC) FROM RECEIT E INNER JOIN RECDIS F ON F.FICHA = E.FICHA "
                                                        "WHERE F.EXTRA = 'N' AND F.VINGRUPO = '%1' "
                                                        "AND F.CODRE NOT STARTING WITH '9' AND %2")
                                               .arg(grupo, inTheYear(d, "E.DTLAN")));
    return breaks(kFundebLeftover,
                  QStringLiteral("o FUNDEB de %1 (saldo %2, a pagar %3, retido %4)")
                      .arg(d.year)
                      .arg(reaisOf(saldo), reaisOf(aPagar), reaisOf(retido)),
                  (saldo - aPagar - retido) / 100.0, receita / 100.0);
}

}  // namespace demo
