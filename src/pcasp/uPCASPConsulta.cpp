/*
 * Reads single values from the first row of a query result and turns them into text, and prepares
 * texts for SQL by quoting them or by putting the column BALCO where a filter has its account
 * marker.
 */
#include "pcasp/uPCASPConsulta.h"

namespace pcasp {

QVariant campo(const platform::DataPacket& p, int coluna)
{
    if (p.rows.isEmpty() || coluna < 0 || coluna >= p.rows.first().values.size())
        return {};
    return p.rows.first().values.at(coluna);
}

QVariant campo(const platform::DataPacket& p, const QString& nome)
{
    return campo(p, p.indexOf(nome));
}

QString texto(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

QString literalSql(const QString& texto)
{
    QString t = texto;
    // replace works in place, so it runs on the copy t. Example: O'Brien becomes 'O''Brien'.
    return QLatin1Char('\'') + t.replace(QLatin1String("'"), QLatin1String("''")) + QLatin1Char('\'');
}

QString trocaMarcadorConta(const QString& filtro)
{
    QString t = filtro;
    return t.replace(QLatin1String("/*CONTA*/"), QLatin1String("BALCO"));
}

} // namespace pcasp
