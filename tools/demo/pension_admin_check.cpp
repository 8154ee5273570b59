// The pension fund's administration within its fee (law_limits.h,
// kPensionAdministration):
// - what the fund commits in the year on its budget sheets other than its
//   benefits (pension.h), reinforcements and annulments with them, is at
//   most the fee's share of the own regime's contribution base of the year:
//   the payroll of the entities whose staff belong to the regime, each
//   month's split between the regimes as the declarations split it;
// - no decree takes credit from the fund's benefits to another expense: in
//   every decree what the benefits' sheets are annulled is no more than
//   what they are supplemented.
// What the fund does not spend on its administration stays in its accounts
// (pension_money_check.cpp: no transfer takes its money away).

#include <QSqlQuery>

#include "demo.h"
#include "law_books.h"
#include "law_checks.h"
#include "law_limits.h"
#include "pension.h"

namespace demo {

namespace {

// The own regime's contribution base of the year.
double ownRegimeBase(Demo& d)
{
    double base = 0;
    for (const auto& [empresa, meses] : readPensionBooks(d))
        for (const auto& [mes, m] : meses)
            base += splitPayroll(d.entity(empresa).tipo, m.folha).of(kRegimeProprio);
    return base;
}

QString administrationWithinTheFee(Demo& d, const Entity& fundo)
{
    const double administracao = sumOf(
        d, QStringLiteral("SELECT SUM(P.VADEM) FROM DESPES P INNER JOIN DESDIS S ON S.FICHA = P.FICHA "
                          "WHERE S.EMPRESA = %1 AND S.EXTRA = 'N' AND NOT %2 AND %3")
               .arg(fundo.empresa)
               .arg(benefitCondition("S.CATEC"), inTheYear(d, "P.DATAE")));
    const QString falha =
        breaks(kPensionAdministration, QStringLiteral("o RPPS em %1").arg(d.year), administracao, ownRegimeBase(d));
    return falha.isEmpty() ? falha : falha + QStringLiteral(" (da base de contribuição do regime próprio)");
}

QString benefitCreditKept(Demo& d, const Entity& fundo)
{
    QSqlQuery q = d.select(QStringLiteral("SELECT FIRST 1 A.DECRETO, SUM(A.VALOR) FROM DESALD A "
                                          "INNER JOIN DESDIS S ON S.FICHA = A.FICHA WHERE S.EMPRESA = %1 AND %2 "
                                          "GROUP BY A.DECRETO HAVING SUM(A.VALOR) < -0.005 ORDER BY A.DECRETO")
                               .arg(fundo.empresa)
                               .arg(benefitCondition("S.CATEC")));
    if (!q.next())
        return {};
    return QStringLiteral("o decreto %1 tira %2 do crédito dos benefícios do RPPS para outras despesas")
        .arg(q.value(0).toString().trimmed(), inReais(-q.value(1).toDouble()));
}

}  // namespace

QString checkPensionAdministration(Demo& d)
{
    const Entity* fundo = fundEntity(d);
    if (!fundo)
        return {};
    if (QString falha = administrationWithinTheFee(d, *fundo); !falha.isEmpty())
        return falha;
    return benefitCreditKept(d, *fundo);
}

}  // namespace demo
