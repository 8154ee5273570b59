#include "sagres/HistoricoPrimeiroEmpenho.h"

namespace sagres {

QString JuncaoPrimeiroEmpenho(const QString& despesa, const QString& grupo)
{
    return QStringLiteral("INNER JOIN (SELECT P.PKEMP, FIRST_VALUE(P.PKEMP) OVER (PARTITION BY P.NEMPG, P.%1 "
                          "ORDER BY P.PKEMP) AS PRIMEIRO FROM DESPES P) W ON W.PKEMP = %2.PKEMP ")
        .arg(grupo, despesa);
}

QString HistoricoPrimeiroEmpenho(const QString& despesa, const QString& grupo)
{
    // The equalities keep a commitment without number (or group) without a
    // description, as a comparison with null finds nothing.
    return QStringLiteral("(SELECT P.PRODU FROM DESPES P WHERE P.PKEMP = W.PRIMEIRO AND P.NEMPG = %1.NEMPG "
                          "AND P.%2 = %1.%2)")
        .arg(despesa, grupo);
}

} // namespace sagres
