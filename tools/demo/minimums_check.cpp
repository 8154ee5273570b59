// The constitutional minimums of the revenue of taxes and transfers of
// taxes (law_books.h), committed in the exercise from the municipality's
// own resources (source group 001): at least 15 % on health (function 10)
// and at least 25 % on education (function 12, with what was deducted from
// the transfers to form the FUNDEB).

#include "demo.h"
#include "law_books.h"
#include "law_checks.h"
#include "law_limits.h"

namespace demo {

namespace {

// The source group of the revenue of taxes not tied to a purpose (budget.cpp).
const QString kOwnSource = QStringLiteral("001");

double ownSourceCommitted(Demo& d, const char* funcao)
{
    return sumOf(d, QStringLiteral("SELECT SUM(P.VADEM) FROM DESPES P INNER JOIN DESDIS S ON S.FICHA = P.FICHA "
                                   "WHERE S.EXTRA = 'N' AND S.FUNCAO = '%1' AND S.VINGRUPO = '%2' AND %3")
                        .arg(QLatin1String(funcao), kOwnSource, inTheYear(d, "P.DATAE")));
}

}  // namespace

QString checkMinimums(Demo& d)
{
    const double base = taxRevenue(d, "111");
    const double saude = ownSourceCommitted(d, "10");
    if (QString falha = breaks(kHealthMinimum, QStringLiteral("o município em %1").arg(d.year), saude, base);
        !falha.isEmpty())
        return falha;
    const double deducaoFundeb = -sumOf(d, QStringLiteral("SELECT SUM(E.VAREC) FROM RECEIT E INNER JOIN RECDIS F "
                                                          "ON F.FICHA = E.FICHA WHERE F.CODRE STARTING WITH '95' AND %1")
                                               .arg(inTheYear(d, "E.DTLAN")));
    return breaks(kEducationMinimum, QStringLiteral("o município em %1").arg(d.year),
                  ownSourceCommitted(d, "12") + deducaoFundeb, base);
}

}  // namespace demo
