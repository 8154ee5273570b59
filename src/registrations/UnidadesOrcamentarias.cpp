/*
 * Builds the SQL that selects the budget units, and its :DATA_APAGAR parameter.
 */
#include "registrations/UnidadesOrcamentarias.h"

#include <QDate>

#include "registrations/ConsultasCadastro.h"

QString SelecaoUnidades(const QString& condicao, bool semCadastroTambem)
{
    // A condition "T.CODLO = 5" becomes " AND (T.CODLO = 5)"; an empty one adds nothing.
    const QString e = condicao.isEmpty() ? QString() : QStringLiteral(" AND (") + condicao + QStringLiteral(")");
    return TextoSqlCadastro(QStringLiteral("UnidadesOrcamentarias"), QStringLiteral("unidades"))
        .arg(e, semCadastroTambem ? QStringLiteral("LEFT") : QStringLiteral("INNER"));
}

QVariantMap ParametrosUnidades(const QString& mexer)
{
    // The exercise is trimmed and read as a year; non-numeric text gives year 0, which QDate
    // treats as invalid.
    return {{QStringLiteral("DATA_APAGAR"), QDate(mexer.trimmed().toInt(), 1, 1)}};
}
