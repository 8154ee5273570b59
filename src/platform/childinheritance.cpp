/*
 * Sets FD_CLOEXEC on each descriptor of this process that refers to the given regular file. A
 * descriptor is matched by its device and inode, taken from the entries of /proc/self/fd.
 */
#include "platform/childinheritance.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

void keepFileFromChildren(const QString& path)
{
    struct stat arquivo {};
    if (::stat(QFile::encodeName(path).constData(), &arquivo) != 0 || !S_ISREG(arquivo.st_mode))
        return;
    const QStringList descritores = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System);
    for (const QString& nome : descritores) {
        bool numero = false;
        const int fd = nome.toInt(&numero);
        struct stat aberto {};
        if (!numero || ::fstat(fd, &aberto) != 0)
            continue;
        if (aberto.st_dev != arquivo.st_dev || aberto.st_ino != arquivo.st_ino)
            continue;
        // A descriptor that is already marked, or whose flags cannot be read, is left as it is.
        const int flags = ::fcntl(fd, F_GETFD);
        if (flags >= 0 && !(flags & FD_CLOEXEC))
            ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
}

} // namespace platform
