// Pay and benefits are owed in their month: every commitment of the
// exercise on a payroll (3.1.90.11) or a benefit of the fund (3.1.90.01,
// 3.1.90.03, 3.1.90.05) is liquidated in full and paid in full (the
// payments that stand: a reversal takes its payment back) in the month it
// is committed for; its reinforcements and annulments count when made in
// that month.

#include <QDate>
#include <QSqlQuery>

#include <cmath>
#include <map>

#include "demo.h"
#include "law_books.h"
#include "law_checks.h"
#include "pension.h"

namespace demo {

namespace {

// The budget sheets (alias S) of the payrolls and the fund's benefits.
QString payAndBenefits()
{
    return QStringLiteral("S.EXTRA = 'N' AND (S.CATEC STARTING WITH '%1' OR %2)")
        .arg(kNaturezaFolha, benefitCondition("S.CATEC"));
}

struct PayInMonth {
    int empresa = 0, mes = 0;
    QString natureza;
    double empenhado = 0, liquidado = 0, pago = 0;
};

}  // namespace

QString checkPayrollInItsMonth(Demo& d)
{
    std::map<int, PayInMonth> empenhos;
    // The commitments of the exercise.
    for (QSqlQuery q = d.select(QStringLiteral(
             "SELECT P.PKEMP, S.EMPRESA, EXTRACT(MONTH FROM P.DATAE), S.CATEC, P.VADEM FROM DESPES P "
             "INNER JOIN DESDIS S ON S.FICHA = P.FICHA WHERE P.PKEMPA IS NULL AND %1 AND %2")
                                    .arg(payAndBenefits(), inTheYear(d, "P.DATAE")));
         q.next();)
        empenhos[q.value(0).toInt()] = {q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString(),
                                        q.value(4).toDouble()};
    const auto noMes = [&](const char* sql, double PayInMonth::*campo) {
        for (QSqlQuery q = d.select(QString::fromLatin1(sql).arg(payAndBenefits())); q.next();) {
            const auto e = empenhos.find(q.value(0).toInt());
            if (e != empenhos.end() && q.value(1).toInt() == e->second.mes && q.value(2).toInt() == d.year)
                e->second.*campo += q.value(3).toDouble();
        }
    };
    // What was added to or annulled of each, what was liquidated and paid,
    // by month: the month's own count.
    noMes("SELECT A.PKEMPA, EXTRACT(MONTH FROM A.DATAE), EXTRACT(YEAR FROM A.DATAE), SUM(A.VADEM) FROM DESPES A "
          "INNER JOIN DESDIS S ON S.FICHA = A.FICHA WHERE A.PKEMPA IS NOT NULL AND %1 GROUP BY 1, 2, 3",
          &PayInMonth::empenhado);
    noMes("SELECT L.PKEMP, EXTRACT(MONTH FROM L.DATAE), EXTRACT(YEAR FROM L.DATAE), SUM(L.VADEM) FROM DESSUB L "
          "INNER JOIN DESPES P ON P.PKEMP = L.PKEMP INNER JOIN DESDIS S ON S.FICHA = P.FICHA WHERE %1 GROUP BY 1, 2, 3",
          &PayInMonth::liquidado);
    noMes("SELECT R.PKEMP, EXTRACT(MONTH FROM R.DTLAN), EXTRACT(YEAR FROM R.DTLAN), SUM(R.VALOR) "
          "FROM RATEIO_PAGAMENTO R INNER JOIN DESPES P ON P.PKEMP = R.PKEMP INNER JOIN DESDIS S ON S.FICHA = P.FICHA "
          "WHERE R.ORDPG IS NOT NULL AND %1 GROUP BY 1, 2, 3",
          &PayInMonth::pago);
    int foraDoMes = 0;
    QString primeiro;
    for (const auto& [pkemp, e] : empenhos) {
        if (std::abs(e.liquidado - e.empenhado) < 0.005 && std::abs(e.pago - e.empenhado) < 0.005)
            continue;
        if (++foraDoMes == 1)
            primeiro = QStringLiteral("o empenho %1 (entidade %2, %3, mês %4) empenha %5 e, no mês, liquida %6 e paga %7")
                           .arg(pkemp)
                           .arg(e.empresa)
                           .arg(e.natureza)
                           .arg(e.mes)
                           .arg(inReais(e.empenhado), inReais(e.liquidado), inReais(e.pago));
    }
    if (!foraDoMes)
        return {};
    return QStringLiteral("%1 (%2 de %3 empenhos de folha e benefícios não liquidados e pagos no seu mês)")
        .arg(primeiro)
        .arg(foraDoMes)
        .arg(empenhos.size());
}

}  // namespace demo
