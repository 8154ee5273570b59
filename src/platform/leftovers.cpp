#include "platform/leftovers.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>

#include <unistd.h>

namespace platform {

QByteArray temporaryName(const QByteArray& target)
{
    static QAtomicInt counter;
    return target + ".tmp" + QByteArray::number(::getpid()) + '.'
        + QByteArray::number(counter.fetchAndAddRelaxed(1));
}

bool processRunning(qint64 pid)
{
    if (pid <= 0)
        return false;
    // EPERM: it runs, under another user.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

qint64 temporaryOwner(const QString& fileName, const QString& targetName)
{
    const QString prefix = targetName + QStringLiteral(".tmp");
    if (!fileName.startsWith(prefix))
        return 0;
    const QStringList parts = fileName.mid(prefix.size()).split(QLatin1Char('.'));
    if (parts.size() != 2)
        return 0;
    bool pidOk = false;
    bool counterOk = false;
    const qint64 pid = parts.at(0).toLongLong(&pidOk);
    parts.at(1).toLongLong(&counterOk);
    return pidOk && counterOk && pid > 0 ? pid : 0;
}

void removeStaleTemporaries(const QString& target)
{
    const QFileInfo info(target);
    const QString name = info.fileName();
    if (name.isEmpty())
        return;
    const QDir folder = info.absoluteDir();
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& candidate : entries) {
        const qint64 owner = temporaryOwner(candidate, name);
        if (owner > 0 && !processRunning(owner))
            QFile::remove(folder.filePath(candidate));
    }
}

} // namespace platform
