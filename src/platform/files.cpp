#include "platform/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/errors.h"
#include "platform/systemerror.h"
#include "platform/text.h"

namespace platform {

QString joinPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    QString head = folder;
    while (head.size() > 1 && head.endsWith('/'))
        head.chop(1);
    QString tail = name;
    while (tail.startsWith('/'))
        tail.remove(0, 1);
    if (head == QStringLiteral("/"))
        return head + tail;
    return head + '/' + tail;
}

QString includeTrailingSeparator(const QString& folder, QChar sep)
{
    if (folder.endsWith(sep))
        return folder;
    return folder + sep;
}

QString findFileNoCase(const QString& folder, const QString& name)
{
    const QString exact = joinPath(folder, name);
    if (QFileInfo::exists(exact))
        return exact;
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                              QDir::Name);
    for (const QString& entry : entries) {
        if (sameText(entry, name) || entry.compare(name, Qt::CaseInsensitive) == 0)
            return joinPath(folder, entry);
    }
    return exact;
}

bool fileExistsNoCase(const QString& folder, const QString& name)
{
    return QFileInfo::exists(findFileNoCase(folder, name));
}

namespace {

// Writes every byte or reports the system's reason.
bool writeAllBytes(int fd, const QByteArray& data, int& error)
{
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// Creates a new file beside `target` (same folder, so the rename cannot
// cross file systems); the umask applies to its permissions.
int createTemporaryBeside(const QByteArray& target, QByteArray& name)
{
    static QAtomicInt counter;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + ".tmp" + QByteArray::number(::getpid()) + '.'
               + QByteArray::number(counter.fetchAndAddRelaxed(1));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

[[noreturn]] void throwWriteError(const QString& path, int error)
{
    throw Error(QString::fromUtf8("Não foi possível gravar o arquivo \"%1\": %2.").arg(path, systemErrorText(error)));
}

} // namespace

// Every write is checked on its own (a buffered writer may report success
// for a file that was cut short), flushed to disk and only then renamed over
// the old file.
void writeFileSafely(const QString& path, const QByteArray& data)
{
    QString finalPath = path;
    const QFileInfo info(path);
    if (info.isSymLink())
        finalPath = info.symLinkTarget();
    const QByteArray target = QFile::encodeName(finalPath);

    QByteArray temporary;
    const int fd = createTemporaryBeside(target, temporary);
    if (fd < 0)
        throwWriteError(path, errno);
    struct stat old {};
    if (::stat(target.constData(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);

    int error = 0;
    bool ok = writeAllBytes(fd, data, error);
    if (ok && ::fsync(fd) != 0) {
        error = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (ok && ::rename(temporary.constData(), target.constData()) != 0) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.constData());
        throwWriteError(path, error);
    }
}

QString programDir()
{
    const QString fromEnv = qEnvironmentVariable("ZUNK_PROGRAM_DIR");
    QString dir;
    if (!fromEnv.isEmpty()) {
        dir = fromEnv;
    } else if (QCoreApplication::instance()) {
        dir = QCoreApplication::applicationDirPath();
    } else {
        dir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    }
    while (dir.size() > 1 && dir.endsWith('/'))
        dir.chop(1);
    return dir;
}

} // namespace platform
