#include "platform/calcprofile.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/systemerror.h"

namespace platform {

namespace {

const char kLockFile[] = ".morva-em-uso";
const char kTemporaryPrefix[] = "morva-calc-";
const char kStagingFolder[] = "saidas";
// A temporary profile younger than this may still be getting its lock.
constexpr int kMakingSeconds = 120;

QString lockFileOf(const QString& profile)
{
    return QDir(profile).filePath(QString::fromLatin1(kLockFile));
}

// Opens the profile's lock file and locks it; -1 (errno set) when another
// live run holds it or it cannot be made.
int takeLock(const QString& profile)
{
    const int fd = ::open(QFile::encodeName(lockFileOf(profile)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

QString clean(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return QDir::cleanPath(canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical);
}

// Whether a live LibreOffice runs on the profile (its command line names it).
bool officeRunsOn(const QString& profile)
{
    const QByteArray option = "UserInstallation=" + QUrl::fromLocalFile(clean(profile)).toEncoded();
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs);
    for (const QString& pid : processes) {
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (commandLine.open(QIODevice::ReadOnly) && commandLine.readAll().contains(option))
            return true;
    }
    return false;
}

bool isTemporaryProfile(const QFileInfo& folder)
{
    return folder.fileName().startsWith(QLatin1String(kTemporaryPrefix))
           && clean(folder.absolutePath()) == clean(QDir::tempPath());
}

} // namespace

QString perUserCalcProfile()
{
    const QString user = userDir();
    return user.isEmpty() ? QString() : QDir::cleanPath(user + QStringLiteral("LibreOffice"));
}

bool isSameCalcProfile(const QString& a, const QString& b)
{
    return !a.isEmpty() && !b.isEmpty() && clean(a) == clean(b);
}

bool isProgramCalcProfile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString perUser = perUserCalcProfile();
    return isSameCalcProfile(path, perUser) || isTemporaryProfile(QFileInfo(path));
}

bool calcProfileInUse(const QString& path)
{
    const QFileInfo folder(path);
    if (!folder.isDir())
        return false;
    const int fd = ::open(QFile::encodeName(lockFileOf(path)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Without its lock file a profile is being made, or an office of an
        // earlier version of the program runs on it, or it was left behind.
        return folder.lastModified().secsTo(QDateTime::currentDateTime()) < kMakingSeconds || officeRunsOn(path);
    }
    const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);   // also drops the lock taken to look
    return taken;
}

void removeStaleCalcProfiles()
{
    const QDir temporary(QDir::tempPath());
    const QFileInfoList entries = temporary.entryInfoList({QString::fromLatin1(kTemporaryPrefix) + QLatin1Char('*')},
                                                          QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || entry.ownerId() != ::getuid() || calcProfileInUse(entry.filePath()))
            continue;
        QDir(entry.filePath()).removeRecursively();
    }
}

std::unique_ptr<CalcProfile> CalcProfile::acquire(QString* error)
{
    const QString perUser = perUserCalcProfile();
    if (!perUser.isEmpty() && QDir().mkpath(perUser)) {
        const int lock = takeLock(perUser);
        if (lock >= 0) {
            // Workbooks a killed run left on their way to their folders.
            QDir(QDir(perUser).filePath(QString::fromLatin1(kStagingFolder))).removeRecursively();
            return std::unique_ptr<CalcProfile>(new CalcProfile(perUser, lock, false));
        }
    }
    QTemporaryDir folder(QDir(QDir::tempPath()).filePath(QString::fromLatin1(kTemporaryPrefix) + QStringLiteral("XXXXXX")));
    if (!folder.isValid()) {
        *error = QStringLiteral("Não foi possível criar a pasta de trabalho do LibreOffice em \"%1\": %2")
                     .arg(QDir::tempPath(), folder.errorString());
        return nullptr;
    }
    const int lock = takeLock(folder.path());
    if (lock < 0) {
        *error = QStringLiteral("Não foi possível preparar a pasta de trabalho do LibreOffice \"%1\": %2")
                     .arg(folder.path(), systemErrorText(errno));
        return nullptr;
    }
    folder.setAutoRemove(false);
    return std::unique_ptr<CalcProfile>(new CalcProfile(folder.path(), lock, true));
}

CalcProfile::CalcProfile(QString path, int lock, bool temporary)
    : m_path(std::move(path)), m_lock(lock), m_temporary(temporary)
{
}

CalcProfile::~CalcProfile()
{
    QDir(QDir(m_path).filePath(QString::fromLatin1(kStagingFolder))).removeRecursively();
    ::close(m_lock);
    if (m_temporary && !m_kept)
        QDir(m_path).removeRecursively();
}

QString CalcProfile::stagingFile()
{
    static QAtomicInt counter;
    const QDir profile(m_path);
    profile.mkpath(QString::fromLatin1(kStagingFolder));
    return profile.filePath(QStringLiteral("%1/%2-%3.xls")
                                .arg(QString::fromLatin1(kStagingFolder))
                                .arg(::getpid())
                                .arg(counter.fetchAndAddRelaxed(1)));
}

} // namespace platform
