#include <QMap>

#include "calendar.h"
#include "demo.h"
#include "steps.h"

namespace demo {

namespace {

// The suite's own plan as the diary uses it: synthetic levels and the
// analytic accounts of every entity. The carried-over liabilities (321101)
// get no entry here: they move only by what the tables record of the
// commitments carried over (reports_diary.cpp), which the extra-budgetary
// annexes print; their draws are still made, so that the later steps draw
// what they drew.
struct DiaryAccount { const char* balco; const char* titco; bool lancada; };
const DiaryAccount kDiaryAccounts[] = {
    {"300000", "Ativo", true},           {"310000", "Ativo Financeiro", true},  {"311000", "Disponível", true},
    {"311100", "Caixa Geral", true},     {"311101", "Caixa", true},             {"311201", "Bancos - Movimento", true},
    {"321101", "Restos a Pagar Processados", false},
};

const char* const kMonthNames[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho",
                                   "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};

// Monthly goals on one top-level row per category ("1000.00.00.00", the
// deductions "9000.00.00.00"), so the goals add up to the categories: a
// twelfth of the forecast, December taking the rest. The forecast is that
// of every budget revenue sheet the database holds (also those of the
// annexes' own sources), as the revenue trial balance reads it.
void buildForecasts(Demo& d)
{
    QMap<QString, double> previsoes;
    QSqlQuery q = d.select(QStringLiteral("SELECT CODRE, TOTOR FROM RECDIS WHERE COALESCE(EXTRA, 'N') = 'N' "
                                          "AND TOTOR <> 0 ORDER BY FICHA"));
    while (q.next())
        previsoes[q.value(0).toString().left(1) + QStringLiteral("000.00.00.00")] += q.value(1).toDouble();
    for (auto it = previsoes.cbegin(); it != previsoes.cend(); ++it) {
        const double previsao = it.value();
        const double mes = qRound64(previsao / 12 * 100) / 100.0;
        const double dezembro = qRound64((previsao - 11 * mes) * 100) / 100.0;
        d.insert("PREREC", {{"CODRE", it.key()}, {"TOTAL", previsao}, {"VJANEIRO", mes}, {"VFEVEREIRO", mes},
                            {"VMARCO", mes}, {"VABRIL", mes}, {"VMAIO", mes}, {"VJUNHO", mes}, {"VJULHO", mes},
                            {"VAGOSTO", mes}, {"VSETEMBRO", mes}, {"VOUTUBRO", mes}, {"VNOVEMBRO", mes},
                            {"VDEZEMBRO", dezembro}});
    }
}

// Synthetic accounts of the chart and, per entity, one account inserted in
// each month.
void buildAccounts(Demo& d)
{
    for (const DiaryAccount& a : kDiaryAccounts)
        if (QByteArray(a.balco).endsWith("00"))
            d.insert("CONPLA", {{"BALCO", a.balco}, {"TITCO", QString::fromUtf8(a.titco)}, {"D_C", "D"}});
    for (const Entity& e : d.entities)
        for (int m = 1; m <= 12; ++m)
            d.insert("CONPLA_ZUNK", {{"EMPRESA", e.empresa},
                                     {"BALCO", QStringLiteral("3113%1").arg(m, 2, 10, QLatin1Char('0'))},
                                     {"TITCO", QStringLiteral("Aplicação Financeira - %1").arg(QString::fromUtf8(kMonthNames[m - 1]))},
                                     {"D_C", "D"}, {"DT_INSERIR", d.day(m, 10)}});
}

// The suite's diary: entries on every account for every entity and month.
// Each is a debit and a credit of the same amount on its account (an entry
// made and undone), so that it moves no balance the other reports read; on
// a bank day of the month (the one drawn, or the next open one), as no cash
// or bank account moves on a day the banks close.
void buildCopDiary(Demo& d)
{
    for (const Entity& e : d.entities)
        for (int m = 1; m <= 12; ++m)
            for (const DiaryAccount& a : kDiaryAccounts)
                for (int i = 0; i < d.scale; ++i) {
                    const QDate data = bankDayIn(d.randomDay(m));
                    const double valor = d.amount(100, 50000);
                    d.amount(100, 40000);   // drawn as before: the later steps draw what they drew
                    if (!a.lancada)
                        continue;
                    d.insert("CONDIA", {{"NLANC", 0}, {"EMPRESA", e.empresa}, {"BALCO", a.balco},
                                        {"TITCO", QString::fromUtf8(a.titco)}, {"DATAE", data},
                                        {"DEBIT", valor}, {"CREDI", valor}, {"IE", "4"}});
                }
}

} // namespace

void buildCop(Demo& d)
{
    buildForecasts(d);
    buildAccounts(d);
    buildCopDiary(d);
}

}  // namespace demo
