// The limits of the personnel expense on the current net revenue (LRF art.
// 20, III: the council 6 %, the executive, the town hall with the fund,
// 54 %), each worked out as its annex works it out (law_books.h); and, in
// the last year of the mayor's and the councillors' mandate (2024, 2028 ...),
// LRF art. 42: each entity closes the year with the cash to pay what it
// owes (its commitments not paid, the carried-over ones too, and the
// withholdings it holds).

#include <QSqlQuery>

#include "demo.h"
#include "law_books.h"
#include "law_checks.h"
#include "law_limits.h"

namespace demo {

namespace {

// The municipal mandates run four years; the last one ended with 2020.
bool mandateEnds(int ano)
{
    return ano % 4 == 0;
}

}  // namespace

QString checkCouncilPersonnel(Demo& d)
{
    const Entity* camara = entityOfKind(d, 2);
    if (!camara)
        return {};
    const QString falha = breaks(kCouncilPersonnel, QStringLiteral("a Câmara em %1").arg(d.year),
                                 personnelExpense(d, QString::number(camara->empresa)), currentNetRevenue(d));
    return falha.isEmpty() ? falha : falha + QStringLiteral(" (da RCL)");
}

QString checkExecutivePersonnel(Demo& d)
{
    QStringList executivo;
    for (const Entity& e : d.entities)
        if (e.tipo != 2)
            executivo << QString::number(e.empresa);
    const QString falha = breaks(kExecutivePersonnel, QStringLiteral("o Executivo em %1").arg(d.year),
                                 personnelExpense(d, executivo.join(", ")), currentNetRevenue(d));
    return falha.isEmpty() ? falha : falha + QStringLiteral(" (da RCL)");
}

QString checkMandateEnd(Demo& d)
{
    if (!mandateEnds(d.year))
        return {};
    for (const Entity& e : d.entities) {
        const double caixa = cashAtYearEnd(d, e.empresa);
        const double devido = owedAtYearEnd(d, e.empresa);
        if (caixa + 0.005 < devido)
            return QStringLiteral("no fim do mandato, a entidade %1 tem em caixa %2 e deve %3 (LRF, art. 42)")
                .arg(e.empresa)
                .arg(inReais(caixa), inReais(devido));
    }
    return {};
}

}  // namespace demo
