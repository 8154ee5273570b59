#include "sagres/TipoDocFinanceiro.h"

namespace sagres {

QString SqlTipoDocFinanceiro(const QString& tipo, const QString& detalhe)
{
    const QString descr = QStringLiteral("UPPER(%1.DESCR)").arg(tipo);
    return QStringLiteral("CASE WHEN %1 LIKE '%CHEQUE%' THEN '2' "
                          "WHEN %1 LIKE '%DEBIT%' THEN '3' "
                          "WHEN %2.BALCO_TCE LIKE '1111101%' THEN '4' "
                          "WHEN %1 LIKE '%PIX%' THEN '5' "
                          "ELSE '1' END")
        .arg(descr, detalhe);
}

} // namespace sagres
