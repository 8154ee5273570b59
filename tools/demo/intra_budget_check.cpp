// The town hall's employer contribution to the fund is an expense of one
// entity of the municipality's budget paid to another (modality 91,
// 3.1.91.13): the fund collects it on an intra-budget revenue (category 7,
// or a revenue the RCL annex deducts as intra-budget, type 'TI'), so that
// the consolidated revenue and the current net revenue count it once: the
// RCL's revenue lines count of it what its intra-budget deduction line
// takes away.

#include <QSqlQuery>

#include <cmath>

#include "demo.h"
#include "law_books.h"
#include "law_checks.h"
#include "pension.h"

namespace demo {

QString checkIntraBudget(Demo& d)
{
    const Entity* fundo = fundEntity(d);
    if (!fundo)
        return {};
    QStringList fichas;
    for (const RevenueSheet& r : d.revenueSheets)
        if (r.empresa == fundo->empresa && r.papel == QLatin1String("PATRONAL"))
            fichas << QString::number(r.ficha);
    if (fichas.isEmpty())
        return {};
    const QString contribuicao = QStringLiteral("F.FICHA IN (%1)").arg(fichas.join(", "));
    QSqlQuery q = d.select(QStringLiteral("SELECT FIRST 1 E.NLANC, F.FICHA, F.CODRE FROM RECEIT E "
                                          "INNER JOIN RECDIS F ON F.FICHA = E.FICHA WHERE %1 "
                                          "AND NOT (F.CODRE STARTING WITH '7' OR F.TIPO = 'TI') ORDER BY E.NLANC")
                               .arg(contribuicao));
    if (q.next())
        return QStringLiteral("o fundo arrecada a contribuição patronal do município (lançamento %1) na receita %2 "
                              "(ficha %3), que não é intraorçamentária")
            .arg(q.value(0).toString(), q.value(2).toString().trimmed(), q.value(1).toString());
    const double naRcl = sumOf(d, QStringLiteral("SELECT SUM(E.VAREC) FROM RECEIT E INNER JOIN RECDIS F ON F.FICHA = E.FICHA "
                                                 "WHERE %1 AND F.CODRE LIKE '1%' AND %2")
                                      .arg(contribuicao, inTheYear(d, "E.DTLAN")));
    const double deduzida = netRevenueIntraDeduction(d);
    if (std::abs(naRcl - deduzida) > 0.005)
        return QStringLiteral("a RCL conta %1 de contribuições patronais ao fundo nas suas receitas e deduz %2 "
                              "como receita intraorçamentária")
            .arg(inReais(naRcl), inReais(deduzida));
    return {};
}

}  // namespace demo
