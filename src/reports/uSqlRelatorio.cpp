/*
 * Maps a report form and a section name to its statement in ":/forms/relatorios/<form>.sql".
 */
#include "reports/uSqlRelatorio.h"

#include "platform/sqlsections.h"

namespace reports {

QString TextoSql(const QString& formulario, const QString& secao)
{
    return platform::SqlSection(QStringLiteral(":/forms/relatorios/") + formulario + QStringLiteral(".sql"), secao,
                                formulario + QStringLiteral(".sql"));
}

} // namespace reports
