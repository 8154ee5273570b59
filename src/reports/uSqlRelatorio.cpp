#include "reports/uSqlRelatorio.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include "platform/errors.h"

namespace reports {

namespace {

QHash<QString, QString> leSecoes(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw platform::Error(QStringLiteral("Arquivo de consultas não encontrado: ") + caminho);
    static const QRegularExpression cabecalho(QStringLiteral("^--\\s*\\[([^\\]]+)\\]\\s*$"));
    QHash<QString, QString> secoes;
    QString atual;
    for (const QString& linha : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const auto m = cabecalho.match(linha.trimmed());
        if (m.hasMatch()) {
            atual = m.captured(1).trimmed();
            secoes.insert(atual, {});
        } else if (!atual.isEmpty() && !linha.trimmed().startsWith(QLatin1String("--"))) {
            secoes[atual] += linha + QLatin1Char('\n');
        }
    }
    return secoes;
}

} // namespace

QString TextoSql(const QString& formulario, const QString& secao)
{
    static QHash<QString, QHash<QString, QString>> cache;
    auto it = cache.find(formulario);
    if (it == cache.end())
        it = cache.insert(formulario, leSecoes(QStringLiteral(":/forms/relatorios/") + formulario + QStringLiteral(".sql")));
    const auto s = it->constFind(secao);
    if (s == it->cend())
        throw platform::Error(QStringLiteral("Consulta \"%1\" ausente em %2.sql").arg(secao, formulario));
    return s->trimmed();
}

} // namespace reports
