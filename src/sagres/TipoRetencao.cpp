/*
 * Classifies withholding revenue codes by prefix, both in C++ and as SQL text built from the same
 * kTiposRetencao table, so that queries and code follow one table.
 */
#include "sagres/TipoRetencao.h"

#include <QStringList>

namespace sagres {

QString TipoRetencao(const QString& codre)
{
    for (const CodigoTipoRetencao& t : kTiposRetencao)
        if (codre.startsWith(QLatin1String(t.prefixo)))
            return QLatin1String(t.tipo);
    return QLatin1String(kOutraRetencao);
}

QString SqlTipoRetencao(const QString& coluna)
{
    QString sql = QStringLiteral("CASE");
    // For prefix "1113.05" giving "1" on column c, this adds WHEN SUBSTRING(c FROM 1 FOR 7) =
    // '1113.05' THEN '1'; branches keep table order and the first match wins.
    for (const CodigoTipoRetencao& t : kTiposRetencao)
        sql += QStringLiteral(" WHEN SUBSTRING(%1 FROM 1 FOR %2) = '%3' THEN '%4'")
                   .arg(coluna, QString::number(qstrlen(t.prefixo)), QLatin1String(t.prefixo),
                        QLatin1String(t.tipo));
    return sql + QStringLiteral(" ELSE '%1' END").arg(QLatin1String(kOutraRetencao));
}

QString SqlCodigoDeRetencao(const QString& coluna)
{
    QStringList condicoes;
    for (const CodigoTipoRetencao& t : kTiposRetencao)
        condicoes << QStringLiteral("%1 like '%2%'").arg(coluna, QLatin1String(t.prefixo));
    return QStringLiteral("(%1)").arg(condicoes.join(QStringLiteral(" or ")));
}

} // namespace sagres
