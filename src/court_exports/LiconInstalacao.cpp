#include "court_exports/LiconInstalacao.h"

#include <QFileInfo>
#include <QStringList>
#include <QSysInfo>

#include "core/uFuncoes.h"
#include "platform/db.h"

namespace licon {

namespace {

// A server's "host:/path" as given; a local file with the machine's name
// before its path, so that one path on two machines names two databases.
QString IdentidadeDoBanco(const QString& banco)
{
    const int doisPontos = banco.indexOf(QLatin1Char(':'));
    if (doisPontos > 0 && doisPontos < banco.indexOf(QLatin1Char('/')))
        return banco;
    const QString canonico = QFileInfo(banco).canonicalFilePath();
    return QSysInfo::machineHostName() + QLatin1Char(':') + (canonico.isEmpty() ? QFileInfo(banco).absoluteFilePath() : canonico);
}

} // namespace

InstalacaoLicon EstaInstalacao(platform::Connection& conexao)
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
    return {cnpjs.join(QLatin1Char(',')), IdentidadeDoBanco(conexao.database())};
}

QString DescricaoInstalacao(const InstalacaoLicon& instalacao)
{
    return QStringLiteral("CNPJ %1, banco %2")
        .arg(instalacao.cnpj.isEmpty() ? QStringLiteral("não informado") : instalacao.cnpj, instalacao.banco);
}

} // namespace licon
