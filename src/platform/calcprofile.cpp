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
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "platform/files.h"
#include "platform/leftovers.h"
#include "platform/replacingfile.h"
#include "platform/runtimedir.h"
#include "platform/spreadsheet_module.h"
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

// The process id in the name of one of this user's office pipes
// ("OSL_PIPE_<uid>_morva_calc_<pid>_..."), or 0 when the name is not one.
qint64 officePipeOwner(const QString& fileName)
{
    const QString prefix = QStringLiteral("OSL_PIPE_%1_").arg(::getuid()) + QString::fromLatin1(calcmodule::kPipePrefix);
    if (!fileName.startsWith(prefix))
        return 0;
    bool ok = false;
    const qint64 pid = fileName.mid(prefix.size()).section(QLatin1Char('_'), 0, 0).toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

// Whether an office still listens on the socket (one that was started to
// stay with the user outlives the program that named its pipe).
bool someoneListens(const QByteArray& socketPath)
{
    sockaddr_un address {};
    if (size_t(socketPath.size()) >= sizeof address.sun_path)
        return true;   // cannot be asked: left alone
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return true;
    const bool answered = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    const int error = errno;
    ::close(fd);
    return answered || error != ECONNREFUSED;
}

bool isTemporaryProfile(const QFileInfo& folder)
{
    return folder.fileName().startsWith(QLatin1String(kTemporaryPrefix))
           && clean(folder.absolutePath()) == clean(temporaryFolder());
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
    const QDir temporary(temporaryFolder());
    const QFileInfoList entries = temporary.entryInfoList({QString::fromLatin1(kTemporaryPrefix) + QLatin1Char('*')},
                                                          QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || entry.ownerId() != ::getuid() || calcProfileInUse(entry.filePath()))
            continue;
        QDir(entry.filePath()).removeRecursively();
    }
}

QStringList officePipeFolders()
{
    return {QStringLiteral("/tmp"), QStringLiteral("/var/tmp")};
}

void removeStaleOfficePipes(const QStringList& folders)
{
    for (const QString& folder : folders) {
        const QDir dir(folder);
        const QStringList entries = dir.entryList({QStringLiteral("OSL_PIPE_*")}, QDir::System | QDir::Hidden);
        for (const QString& entry : entries) {
            const qint64 owner = officePipeOwner(entry);
            if (owner == 0 || processRunning(owner))
                continue;
            const QByteArray path = QFile::encodeName(dir.filePath(entry));
            struct stat info {};
            if (::lstat(path.constData(), &info) != 0 || !S_ISSOCK(info.st_mode) || info.st_uid != ::getuid()
                || someoneListens(path))
                continue;
            ::unlink(path.constData());
        }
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
    QTemporaryDir folder(QDir(temporaryFolder()).filePath(QString::fromLatin1(kTemporaryPrefix) + QStringLiteral("XXXXXX")));
    if (!folder.isValid()) {
        // Qt's own reason is the C library's English text: the folder is
        // tried again for the system's error number.
        int reason = EIO;
        canCreateFileIn(temporaryFolder(), reason);
        *error = QStringLiteral("Não foi possível criar a pasta de trabalho do LibreOffice em \"%1\": %2")
                     .arg(temporaryFolder(), systemErrorText(reason));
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
