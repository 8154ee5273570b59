/*
 * Builds the temporary names of the safe replacement, "<stem>.tmp<pid>.<n>", and reads them back
 * to decide which ones a later run may delete. temporaryName and removeStaleTemporaries both
 * derive the stem through temporaryStem with the same folder's name limit, so the cleanup
 * recognizes exactly the prefix the writer used. temporaryOwner recovers the process id from a
 * name, and abandonedTemporary weighs its age and that process against who holds the folder's
 * lock.
 */
#include "platform/leftovers.h"

#include <QAtomicInteger>
#include <QCryptographicHash>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <ctime>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Room a temporary name takes after its stem: ".tmp", a process id (at most
// 7 digits on Linux), ".", a counter (at most 10 digits), with a margin.
constexpr long kTemporarySuffixRoom = 24;
// "~" and eight hexadecimal digits after a shortened stem.
constexpr int kDigestRoom = 9;

// The folder and the name of a path, as bytes.
QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    // "a/b" gives "a", "/b" gives "/", and "b" gives ".".
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray& path)
{
    // Without a slash, lastIndexOf gives -1, so the whole path is the name.
    return path.mid(path.lastIndexOf('/') + 1);
}

// The longest name the folder's file system takes.
long nameMaxOf(const QByteArray& folder)
{
    const long max = ::pathconf(folder.constData(), _PC_NAME_MAX);
    return max > 0 ? max : NAME_MAX;
}

bool allDigits(const QByteArray& text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

QByteArray temporaryStem(const QByteArray& name, long nameMax)
{
    const long room = nameMax - kTemporarySuffixRoom;
    // Example: with nameMax 255, room is 231; a 240-byte name keeps 222 bytes plus "~" and 8
    // digits, making 231, and the suffix of at most 24 bytes still fits.
    if (name.size() <= room)
        return name;
    // Clamped at 0 for a tiny nameMax, where the stem is then only "~" and the digest.
    qsizetype keep = std::max<qsizetype>(0, room - kDigestRoom);
    // Whole characters only (UTF-8 continuation bytes are 10xxxxxx).
    while (keep > 0 && (uchar(name.at(keep)) & 0xC0) == 0x80)
        --keep;
    const QByteArray digest = QCryptographicHash::hash(name, QCryptographicHash::Md5).toHex().left(8);
    return name.left(keep) + '~' + digest;
}

QByteArray temporaryName(const QByteArray& target)
{
    static QAtomicInteger<quint32> counter;
    const QByteArray folder = folderOf(target);
    const QByteArray stem = temporaryStem(nameOf(target), nameMaxOf(folder));
    // With no slash, left(0) is empty and the temporary name carries no folder.
    const qsizetype slash = target.lastIndexOf('/');
    return target.left(slash + 1) + stem + ".tmp" + QByteArray::number(::getpid()) + '.'
        + QByteArray::number(counter.fetchAndAddRelaxed(1));
}

bool processRunning(qint64 pid)
{
    // kill with 0 or a negative id would signal process groups, not one process.
    if (pid <= 0)
        return false;
    // EPERM: it runs, under another user.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

qint64 temporaryOwner(const QByteArray& fileName, const QByteArray& stem)
{
    const QByteArray prefix = stem + ".tmp";
    if (stem.isEmpty() || !fileName.startsWith(prefix))
        return 0;
    const QList<QByteArray> parts = fileName.mid(prefix.size()).split('.');
    // Example: "a.ini.tmp1234.7" gives 1234, and "a.ini.tmp1234" gives 0; the 10-digit cap keeps
    // toLongLong within range.
    if (parts.size() != 2 || !allDigits(parts.at(0)) || !allDigits(parts.at(1)) || parts.at(0).size() > 10)
        return 0;
    return parts.at(0).toLongLong();
}

bool abandonedTemporary(qint64 owner, qint64 modified, qint64 now, FolderLockHolder holder)
{
    if (holder == FolderLockHolder::AnotherRun)
        return false;
    if (now - modified >= kAbandonedSeconds)
        return true;
    // A live process here keeps its young temporary.
    return holder == FolderLockHolder::ThisProcess && !processRunning(owner);
}

void removeStaleTemporaries(const QString& target)
{
    const QByteArray path = QFile::encodeName(target);
    removeStaleTemporaries(target, folderLockHolder(QFile::decodeName(folderOf(path))));
}

void removeStaleTemporaries(const QString& target, FolderLockHolder holder)
{
    const QByteArray path = QFile::encodeName(target);
    const QByteArray name = nameOf(path);
    // A path ending in "/" has no name and no temporaries.
    if (name.isEmpty() || holder == FolderLockHolder::AnotherRun)
        return;
    const QByteArray folder = folderOf(path);
    const QByteArray stem = temporaryStem(name, nameMaxOf(folder));
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray candidate(entry->d_name);
        const qint64 owner = temporaryOwner(candidate, stem);
        if (owner <= 0)
            continue;
        const QByteArray debris = folder + '/' + candidate;
        struct stat info {};
        // lstat does not follow a link, so only a regular file itself is unlinked.
        if (::lstat(debris.constData(), &info) == 0 && S_ISREG(info.st_mode)
            && abandonedTemporary(owner, qint64(info.st_mtime), qint64(::time(nullptr)), holder))
            ::unlink(debris.constData());
    }
    ::closedir(dir);
}

} // namespace platform
