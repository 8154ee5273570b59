#include "registrations/ConsultasCadastro.h"

#include "platform/sqlsections.h"

QString TextoSqlCadastro(const QString& tela, const QString& secao)
{
    return platform::SqlSection(QStringLiteral(":/forms/cadastros/") + tela + QStringLiteral(".sql"), secao,
                                tela + QStringLiteral(".sql"));
}
