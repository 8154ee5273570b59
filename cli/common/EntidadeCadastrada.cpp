/*
 * Looks up an entity's name in TABEMPRESA, either by its code or by its audit unit. Both lookups
 * share one helper that binds the value as :V and returns the first row's name, trimmed.
 * ExigeEntidade turns a failed lookup into the command's end with kRecusado.
 */
#include "EntidadeCadastrada.h"

#include "platform/db.h"
#include "saida.h"

namespace cli {

namespace {

// The NOME of the first entity that `sql` selects with `valor` as :V.
std::optional<QString> nomeDaPrimeira(platform::Connection& conexao, const QString& sql, qint64 valor)
{
    platform::Query q(conexao);
    q.setSql(sql);
    q.setParam(QStringLiteral("V"), valor);
    q.open();
    // Only an empty result gives nothing. A row whose NOME is blank still counts as a found
    // entity.
    if (q.eof())
        return std::nullopt;
    return q.value(0).toString().trimmed();
}

} // namespace

std::optional<QString> NomeDaEntidade(platform::Connection& conexao, qint64 empresa)
{
    return nomeDaPrimeira(conexao, QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = :V"), empresa);
}

std::optional<QString> NomeDaUnidadeAuditoria(platform::Connection& conexao, qint64 codigo)
{
    // Several entities can share one CODAUDESP, so FIRST 1 with ORDER BY EMPRESA takes the lowest
    // entity code among them.
    return nomeDaPrimeira(
        conexao, QStringLiteral("SELECT FIRST 1 NOME FROM TABEMPRESA WHERE CODAUDESP = :V ORDER BY EMPRESA"), codigo);
}

QString TextoEntidadeNaoCadastrada(const QString& codigo)
{
    return QString::fromUtf8("Entidade Contábil %1 não cadastrada!").arg(codigo);
}

void ExigeEntidade(platform::Connection& conexao, qint64 empresa)
{
    if (!NomeDaEntidade(conexao, empresa))
        throw FimDoComando{falha(TextoEntidadeNaoCadastrada(QString::number(empresa)), kRecusado)};
}

}  // namespace cli
