#include "core/CamposCodigo.h"

#include <QLineEdit>

#include "core/LocalizaEmpGrupo.h"
#include "core/LocalizaEmpresa.h"
#include "platform/db.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/modal.h"

namespace {

using platform::ui::CodigoRegistrado;

QString textoDe(const platform::Query& q, const char* coluna)
{
    return q.value(QLatin1String(coluna)).toString().trimmed();
}

std::optional<CodigoRegistrado> grupoDeCodigo(platform::Connection& conexao, const QString& codigo)
{
    platform::Query q(conexao);
    q.setSql(QStringLiteral("SELECT GRUPO, DESCRICAO FROM TABEMPGRUPO WHERE GRUPO = CAST(:GRUPO AS VARCHAR(100))"));
    q.setParam(QStringLiteral("GRUPO"), codigo);
    q.open();
    return platform::ui::RegistroDaConsulta(q);
}

// The current row of a picker's list after "OK", or nothing.
std::optional<QString> escolhido(QDialog& picker, platform::ClientDataSet& lista, const char* coluna)
{
    if (!platform::ui::EscolheuNaLista(platform::ui::MostraModal(&picker), lista))
        return std::nullopt;
    return lista.FieldByName(QLatin1String(coluna)).AsString().trimmed();
}

} // namespace

std::optional<CodigoRegistrado> BuscaEntidade(platform::Connection& conexao, const QString& texto)
{
    bool numero = false;
    const int empresa = texto.trimmed().toInt(&numero);
    if (!numero)
        return std::nullopt;
    platform::Query q(conexao);
    q.setSql(QStringLiteral("SELECT EMPRESA, NOME, CODAUDESP, TIPO FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.open();
    if (q.eof())
        return std::nullopt;
    return CodigoRegistrado{textoDe(q, "EMPRESA"),
                            textoDe(q, "NOME"),
                            {{QStringLiteral("CODAUDESP"), textoDe(q, "CODAUDESP")},
                             {QStringLiteral("TIPO"), textoDe(q, "TIPO")}}};
}

std::optional<CodigoRegistrado> BuscaGrupoEntidades(platform::Connection& conexao, const QString& texto)
{
    const QString codigo = texto.trimmed();
    if (std::optional<CodigoRegistrado> grupo = grupoDeCodigo(conexao, codigo))
        return grupo;
    bool numero = false;
    const qint64 valor = codigo.toLongLong(&numero);
    if (numero && QString::number(valor) != codigo)
        return grupoDeCodigo(conexao, QString::number(valor));
    return std::nullopt;
}

platform::ui::CampoCodigo* CampoEntidade(QLineEdit* campo, QLabel* rotulo, QAbstractButton* botao,
                                         platform::Connection& conexao)
{
    auto busca = [&conexao](const QString& texto) { return BuscaEntidade(conexao, texto); };
    auto escolha = [&conexao, campo]() -> std::optional<CodigoRegistrado> {
        TFrmPesquisaEmpresa picker(campo->window(), &conexao);
        const std::optional<QString> codigo = escolhido(picker, picker.cdsLocEmpresa, "EMPRESA");
        return codigo ? BuscaEntidade(conexao, *codigo) : std::nullopt;
    };
    return new platform::ui::CampoCodigo(campo, rotulo, botao, busca, escolha);
}

platform::ui::CampoCodigo* CampoGrupoEntidades(QLineEdit* campo, QLabel* rotulo, QAbstractButton* botao,
                                               platform::Connection& conexao)
{
    auto busca = [&conexao](const QString& texto) { return BuscaGrupoEntidades(conexao, texto); };
    auto escolha = [&conexao, campo]() -> std::optional<CodigoRegistrado> {
        TFLocalizaEmpGrupo picker(campo->window(), &conexao);
        const std::optional<QString> codigo = escolhido(picker, picker.cdsLocGrupo, "GRUPO");
        return codigo ? grupoDeCodigo(conexao, *codigo) : std::nullopt;
    };
    return new platform::ui::CampoCodigo(campo, rotulo, botao, busca, escolha);
}
