#include "EntidadeCadastrada.h"

#include "platform/db.h"
#include "saida.h"

namespace cli {

std::optional<QString> NomeDaEntidade(platform::Connection& conexao, qint64 empresa)
{
    platform::Query q(conexao);
    q.setSql(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = :E"));
    q.setParam(QStringLiteral("E"), empresa);
    q.open();
    if (q.eof())
        return std::nullopt;
    return q.value(0).toString().trimmed();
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
