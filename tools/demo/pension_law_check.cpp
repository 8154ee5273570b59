// The pension contributions as the law asks them (pension.h states the
// regimes and their rates):
// - a month's declaration is one payroll's: what its payments withheld for
//   each regime is the insured person's rate on the regime's share of the
//   payroll committed for the month (the rounding of each payment aside);
// - the employer share is paid after the payroll it is owed on, in its month;
// - what the declarations call paid of the INSS withheld was paid over: up
//   to each month, no more than the payments of the INSS withheld made by
//   the end of the next month (December's by the end of the exercise; in
//   the previous exercise, what it commits on its last working day and the
//   next exercise pays in January).

#include <QDate>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <map>

#include "calendar.h"
#include "demo.h"
#include "law_books.h"
#include "law_checks.h"
#include "pension.h"

namespace demo {

namespace {

// What the rounding of each payment's withholding may leave between the
// month's withholdings and the rate on the month's payroll.
double roundingAllowance(double base)
{
    return std::max(0.05, base * 0.001);
}

// Per entity and month (1 to 12; 13 the exercise's end), a sum.
using ByEntityMonth = std::map<int, std::map<int, double>>;

ByEntityMonth byEntityMonth(Demo& d, const QString& sql)
{
    ByEntityMonth r;
    for (QSqlQuery q = d.select(sql); q.next();)
        r[q.value(0).toInt()][q.value(1).toInt()] += q.value(2).toDouble();
    return r;
}

}  // namespace

QString checkPensionRates(Demo& d)
{
    const PensionBooks livros = readPensionBooks(d);
    for (const Entity& e : d.entities) {
        const auto meses = livros.find(e.empresa);
        if (!staffOf(e.tipo) || meses == livros.end())
            continue;
        for (const auto& [mes, m] : meses->second)
            for (const Regime& regime : kRegimes) {
                const double base = splitPayroll(e.tipo, m.folha).of(regime.codigo);
                const auto it = m.retido.find(regime.codigo);
                const double retido = it == m.retido.end() ? 0.0 : it->second;
                const double devido = base * regime.segurado;
                if (std::abs(retido - devido) > roundingAllowance(base))
                    return QStringLiteral("a entidade %1 declara no mês %2, regime %3, a base %4 e retido %5 (%6 %), "
                                          "onde a alíquota de %7 % daria %8")
                        .arg(e.empresa)
                        .arg(mes)
                        .arg(QLatin1String(regime.sigla), inReais(base), inReais(retido),
                             QString::number(base > 0 ? retido / base * 100 : 0, 'f', 2),
                             QString::number(regime.segurado * 100, 'g', 4), inReais(devido));
            }
    }
    return {};
}

QString checkEmployerAfterPayroll(Demo& d)
{
    // The last payment of each entity's payroll in each month, and the
    // first of its employer contributions.
    std::map<std::pair<int, int>, QDate> folha, patronal;
    for (QSqlQuery q = d.select(QStringLiteral(
             "SELECT S.EMPRESA, EXTRACT(MONTH FROM R.DTLAN), MAX(R.DTLAN) FROM RATEIO_PAGAMENTO R "
             "INNER JOIN DESPES P ON P.PKEMP = R.PKEMP INNER JOIN DESDIS S ON S.FICHA = P.FICHA "
             "WHERE R.ORDPG IS NOT NULL AND R.VALOR > 0 AND S.EXTRA = 'N' AND S.CATEC STARTING WITH '3.1.90.11' "
             "AND %1 GROUP BY 1, 2")
                                    .arg(inTheYear(d, "R.DTLAN")));
         q.next();)
        folha[{q.value(0).toInt(), q.value(1).toInt()}] = q.value(2).toDate();
    for (QSqlQuery q = d.select(QStringLiteral(
             "SELECT S.EMPRESA, EXTRACT(MONTH FROM R.DTLAN), R.ORDPG, R.DTLAN FROM RATEIO_PAGAMENTO R "
             "INNER JOIN DESPES P ON P.PKEMP = R.PKEMP INNER JOIN DESDIS S ON S.FICHA = P.FICHA "
             "WHERE R.ORDPG IS NOT NULL AND R.VALOR > 0 AND S.EXTRA = 'N' "
             "AND (S.CATEC STARTING WITH '3.1.90.13' OR S.CATEC STARTING WITH '3.1.91.13') AND %1 ORDER BY R.DTLAN, R.ID")
                                    .arg(inTheYear(d, "R.DTLAN")));
         q.next();) {
        const std::pair<int, int> chave{q.value(0).toInt(), q.value(1).toInt()};
        const auto f = folha.find(chave);
        if (f == folha.end() || q.value(3).toDate() < f->second)
            return QStringLiteral("a contribuição patronal OP %1 da entidade %2 é paga em %3, antes de a folha do mês "
                                  "ser paga (%4)")
                .arg(q.value(2).toString())
                .arg(chave.first)
                .arg(dayText(q.value(3).toDate()),
                     f == folha.end() ? QStringLiteral("nenhum pagamento") : QStringLiteral("último pagamento em %1")
                                                                                  .arg(dayText(f->second)));
    }
    return {};
}

QString checkDeclaredPaid(Demo& d)
{
    const ByEntityMonth declarado = byEntityMonth(
        d, QStringLiteral("SELECT EMPRESA, CAST(MES AS INTEGER), COALESCE(VLRECOPRIN, 0) FROM MORVA_CPS "
                          "WHERE TPREGIME = %1")
               .arg(kRegimeGeral));
    // The same GPS pays over the INSS withheld from other payments (services
    // of people): they count as owed with the payroll's.
    const ByEntityMonth outras = byEntityMonth(
        d, QStringLiteral("SELECT F.EMPRESA, EXTRACT(MONTH FROM E.DTLAN), E.VAREC FROM RECEIT E "
                          "INNER JOIN RECDIS F ON F.FICHA = E.FICHA INNER JOIN DESPES P ON P.PKEMP = E.PKEMP "
                          "INNER JOIN DESDIS S ON S.FICHA = P.FICHA WHERE F.EXTRA = 'S' AND F.BALCO = '321801' "
                          "AND S.CATEC NOT STARTING WITH '3.1.90.11' AND %1")
               .arg(inTheYear(d, "E.DTLAN")));
    // The payments of the INSS withheld (the sheets of its liability) of
    // commitments of the exercise, by month; in the previous exercise, what
    // it commits on its last working day for the next to pay.
    ByEntityMonth pago = byEntityMonth(
        d, QStringLiteral("SELECT S.EMPRESA, EXTRACT(MONTH FROM R.DTLAN), R.VALOR FROM RATEIO_PAGAMENTO R "
                          "INNER JOIN DESPES P ON P.PKEMP = R.PKEMP INNER JOIN DESDIS S ON S.FICHA = P.FICHA "
                          "WHERE R.ORDPG IS NOT NULL AND S.EXTRA = 'S' AND S.BALCO = '321801' AND %1 AND %2")
               .arg(inTheYear(d, "R.DTLAN"), inTheYear(d, "P.DATAE")));
    if (d.previousExercise)
        for (QSqlQuery q = d.select(QStringLiteral(
                 "SELECT S.EMPRESA, SUM(P.VADEM) FROM DESPES P INNER JOIN DESDIS S ON S.FICHA = P.FICHA "
                 "WHERE S.EXTRA = 'S' AND S.BALCO = '321801' AND P.DATAE = '%1' GROUP BY 1")
                                        .arg(lastWorkingDay(d.year).toString(Qt::ISODate)));
             q.next();)
            pago[q.value(0).toInt()][13] += q.value(1).toDouble();
    for (const auto& [empresa, meses] : declarado) {
        double declarados = 0;
        for (int mes = 1; mes <= 12; ++mes) {
            declarados += meses.count(mes) ? meses.at(mes) : 0.0;
            if (const auto o = outras.find(empresa); o != outras.end() && o->second.count(mes))
                declarados += o->second.at(mes);
            double pagos = 0;
            const auto p = pago.find(empresa);
            for (int ate = 1; p != pago.end() && ate <= std::min(mes + 1, 13); ++ate)
                pagos += p->second.count(ate) ? p->second.at(ate) : 0.0;
            if (declarados > pagos + 0.005)
                return QStringLiteral("a entidade %1 declara recolhidos até o mês %2 %3 de INSS retido (com o "
                                      "retido de outros pagamentos), e só %4 foi pago até %5")
                    .arg(empresa)
                    .arg(mes)
                    .arg(inReais(declarados), inReais(pagos),
                         mes < 12 ? QStringLiteral("o mês seguinte") : QStringLiteral("o fim do exercício"));
        }
    }
    return {};
}

}  // namespace demo
