/*
 * Reads a file of named SQL sections once per path and keeps them for the program's life in a
 * cache guarded by a mutex. A line like "-- [Nome]" opens a section, and each following line that
 * is not a "--" comment is appended with its newline. Lines before the first header are dropped.
 */
#include "platform/sqlsections.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

#include "platform/errors.h"

namespace platform {

namespace {

QHash<QString, QString> leSecoesSql(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Arquivo de consultas não encontrado: ") + caminho);
    static const QRegularExpression cabecalho(QStringLiteral("^--\\s*\\[([^\\]]+)\\]\\s*$"));
    QHash<QString, QString> secoes;
    QString atual;
    for (const QString& linha : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const auto m = cabecalho.match(linha.trimmed());
        if (m.hasMatch()) {
            atual = m.captured(1).trimmed();
            // A repeated header empties its section, so only the text after its last occurrence is
            // kept.
            secoes.insert(atual, {});
        } else if (!atual.isEmpty() && !linha.trimmed().startsWith(QLatin1String("--"))) {
            secoes[atual] += linha + QLatin1Char('\n');
        }
    }
    return secoes;
}

} // namespace

QString SqlSection(const QString& path, const QString& section, const QString& name)
{
    static QMutex guarda;
    static QHash<QString, QHash<QString, QString>> lidos;
    QMutexLocker trava(&guarda);
    auto it = lidos.find(path);
    if (it == lidos.end())
        it = lidos.insert(path, leSecoesSql(path));
    const auto s = it->constFind(section);
    if (s == it->cend())
        throw Error(QStringLiteral("Consulta \"%1\" ausente em %2").arg(section, name.isEmpty() ? path : name));
    return s->trimmed();
}

} // namespace platform
