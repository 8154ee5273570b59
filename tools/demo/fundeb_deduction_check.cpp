// The FUNDEB's deduction follows the revenue it is taken from (law_limits.h,
// kFundebDeduction): in each month, what was deducted from a revenue sheet
// (the entries naming it in FICHADEDUZ, a deduction negative, its reversal
// positive) is the share of what the sheet collected that month net of its
// annulments, to the cent. The sheets are those the budget deducts for the
// FUNDEB (RECORC_DEDUCOES of a reference 9510...) and any other an entry
// deducts from.

#include <QSqlQuery>

#include <cmath>
#include <map>
#include <utility>

#include "demo.h"
#include "law_books.h"
#include "law_checks.h"
#include "law_limits.h"

namespace demo {

namespace {

// Per revenue sheet and month: its revenue and what was deducted from it.
struct DeductedMonth {
    double receita = 0, deduzido = 0;
};
using BySheetMonth = std::map<std::pair<int, int>, DeductedMonth>;

BySheetMonth readDeductions(Demo& d)
{
    BySheetMonth meses;
    QStringList fichas;
    for (QSqlQuery q = d.select(QStringLiteral("SELECT FICHA FROM RECORC_DEDUCOES WHERE CODRE_REF STARTING WITH '9510'"));
         q.next();)
        fichas << q.value(0).toString();
    for (QSqlQuery q = d.select(QStringLiteral("SELECT FICHADEDUZ, EXTRACT(MONTH FROM DTLAN), SUM(VAREC) FROM RECEIT "
                                               "WHERE FICHADEDUZ IS NOT NULL AND %1 GROUP BY 1, 2")
                                    .arg(inTheYear(d, "DTLAN")));
         q.next();) {
        meses[{q.value(0).toInt(), q.value(1).toInt()}].deduzido = -q.value(2).toDouble();
        fichas << q.value(0).toString();
    }
    if (fichas.isEmpty())
        return meses;
    // The sheets listed once read (the schema's indexes are off while the
    // rows go in: a subquery would read the table once per entry).
    fichas.removeDuplicates();
    for (QSqlQuery q = d.select(QStringLiteral("SELECT FICHA, EXTRACT(MONTH FROM DTLAN), SUM(VAREC) FROM RECEIT "
                                               "WHERE FICHA IN (%1) AND %2 GROUP BY 1, 2")
                                    .arg(fichas.join(QStringLiteral(", ")), inTheYear(d, "DTLAN")));
         q.next();)
        meses[{q.value(0).toInt(), q.value(1).toInt()}].receita = q.value(2).toDouble();
    return meses;
}

}  // namespace

QString checkFundebDeduction(Demo& d)
{
    for (const auto& [chave, m] : readDeductions(d)) {
        const double devido = std::round(m.receita * kFundebDeduction * 100) / 100;
        if (std::abs(m.deduzido - devido) > 0.005)
            return QStringLiteral("a dedução para o FUNDEB da receita da ficha %1 no mês %2 é %3, onde %4 % do que o "
                                  "mês arrecadou dela, líquido das anulações (%5), é %6")
                .arg(chave.first)
                .arg(chave.second)
                .arg(inReais(m.deduzido))
                .arg(kFundebDeduction * 100, 0, 'f', 0)
                .arg(inReais(m.receita), inReais(devido));
    }
    return {};
}

}  // namespace demo
