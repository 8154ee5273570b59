#include "court_exports/LiconInstalacao.h"

#include <QFileInfo>
#include <QStringList>
#include <QSysInfo>
#include <QUuid>

#include "core/uFuncoes.h"
#include "platform/db.h"

namespace licon {

namespace {

const QString kModulo = QStringLiteral("LICON");
const QString kParametro = QStringLiteral("INSTALACAO");

// The least identifier kept, so that two first runs at once that each made
// one both take the same from then on.
QString IdentificadorGuardado(platform::Connection& conexao)
{
    platform::Query q(conexao);
    q.setSql(QStringLiteral("select VALOR from CONFIG_ZUNK where MODULO = :MODULO and PARAMETRO = :PARAMETRO "
                            "and VALOR is not null order by VALOR"));
    q.setParam(QStringLiteral("MODULO"), kModulo);
    q.setParam(QStringLiteral("PARAMETRO"), kParametro);
    QString id;
    for (q.open(); !q.eof() && id.isEmpty(); q.next())
        id = q.asString(QStringLiteral("VALOR")).trimmed();
    q.close();
    return id;
}

// The identifier kept, or `novo` kept now when there is none.
QString Identificador(platform::Connection& conexao, const std::function<QString()>& novo)
{
    if (QString id = IdentificadorGuardado(conexao); !id.isEmpty())
        return id;
    conexao.execute(QStringLiteral("insert into CONFIG_ZUNK (MODULO, PARAMETRO, VALOR) values (:MODULO, :PARAMETRO, :VALOR)"),
                    {{QStringLiteral("MODULO"), kModulo}, {QStringLiteral("PARAMETRO"), kParametro}, {QStringLiteral("VALOR"), novo()}});
    return IdentificadorGuardado(conexao);
}

// A local file as the machine's name and its full path.
QString ArquivoLocal(const QString& banco)
{
    const QString canonico = QFileInfo(banco).canonicalFilePath();
    return QSysInfo::machineHostName() + QLatin1Char(':')
           + (canonico.isEmpty() ? QFileInfo(banco).absoluteFilePath() : canonico);
}

// The database as the version before named it, rule and all (it took
// "localhost/3050:/path" and "srv:C:\path" for local files), so that its
// entries are matched as then.
QString BancoComoAntes(const QString& banco)
{
    const int doisPontos = banco.indexOf(QLatin1Char(':'));
    if (doisPontos > 0 && doisPontos < banco.indexOf(QLatin1Char('/')))
        return banco;
    return ArquivoLocal(banco);
}

} // namespace

InstalacaoLicon EstaInstalacao(platform::Connection& conexao, const std::function<QString(const InstalacaoLicon&)>& anotado)
{
    QStringList cnpjs;
    platform::Query q(conexao);
    q.setSql(QStringLiteral("select CGC from CADCLI"));
    for (q.open(); !q.eof(); q.next()) {
        const QString cnpj = SomenteDigitos(q.asString(QStringLiteral("CGC")));
        if (!cnpj.isEmpty() && !cnpjs.contains(cnpj))
            cnpjs << cnpj;
    }
    q.close();
    cnpjs.sort();
    const QString banco = conexao.database();
    InstalacaoLicon esta{{}, cnpjs.join(QLatin1Char(',')), DescricaoDoBanco(banco), BancoComoAntes(banco),
                         LugarDe(conexao)};
    esta.id = Identificador(conexao, [&] {
        const QString id = anotado ? anotado(esta) : QString();
        return id.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : id;
    });
    return esta;
}

bool MesmaInstalacao(const InstalacaoLicon& anotada, const InstalacaoLicon& esta)
{
    if (anotada.cnpj != esta.cnpj)
        return false;
    if (!anotada.id.isEmpty())
        return anotada.id == esta.id;
    return !anotada.banco.isEmpty() && anotada.banco == esta.bancoAnterior;
}

bool MesmoBanco(const InstalacaoLicon& anotada, const InstalacaoLicon& esta)
{
    if (anotada.lugar.conhecido() && esta.lugar.conhecido())
        return MesmoLugar(anotada.lugar, esta.lugar);
    return !anotada.banco.isEmpty() && anotada.banco == esta.banco;
}

QString DescricaoDoBanco(const QString& banco)
{
    return platform::isLocalDatabase(banco) ? ArquivoLocal(banco) : banco;
}

QString DescricaoInstalacao(const InstalacaoLicon& instalacao)
{
    return QStringLiteral("CNPJ %1, banco %2")
        .arg(instalacao.cnpj.isEmpty() ? QStringLiteral("não informado") : instalacao.cnpj, instalacao.banco);
}

} // namespace licon
