#include <QMap>

#include "demo.h"
#include "steps.h"

namespace demo {

namespace {

// The suite's own plan as the diary uses it: synthetic levels and the
// analytic accounts of every entity.
struct DiaryAccount { const char* balco; const char* titco; };
const DiaryAccount kDiaryAccounts[] = {
    {"300000", "Ativo"},           {"310000", "Ativo Financeiro"},  {"311000", "Disponível"},
    {"311100", "Caixa Geral"},     {"311101", "Caixa"},             {"311201", "Bancos - Movimento"},
    {"321101", "Restos a Pagar Processados"},
};

const char* const kMonthNames[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho",
                                   "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};

// Monthly goals on one top-level row per category ("1000.00.00.00", the
// deductions "9000.00.00.00"), so the goals add up to the categories: a
// twelfth of the forecast, December taking the rest.
void buildForecasts(Demo& d)
{
    QMap<QString, double> previsoes;
    for (const RevenueSheet& r : d.revenueSheets)
        if (!r.extra)
            previsoes[r.codre.left(1) + QStringLiteral("000.00.00.00")] += r.previsao;
    for (auto it = previsoes.cbegin(); it != previsoes.cend(); ++it) {
        const double previsao = it.value();
        const double mes = qRound(previsao / 12 * 100) / 100.0;
        const double dezembro = qRound((previsao - 11 * mes) * 100) / 100.0;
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
// made and undone), so that it moves no balance the other reports read.
void buildCopDiary(Demo& d)
{
    for (const Entity& e : d.entities)
        for (int m = 1; m <= 12; ++m)
            for (const DiaryAccount& a : kDiaryAccounts)
                for (int i = 0; i < d.scale; ++i) {
                    const QDate data = d.randomDay(m);
                    const double valor = d.amount(100, 50000);
                    d.amount(100, 40000);   // drawn as before: the later steps draw what they drew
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
