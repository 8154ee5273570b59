#include "platform/outputfolderlock.h"

#include <QFile>
#include <QMutex>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <map>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/systemerror.h"
#include "platform/workfiles.h"

namespace platform {

namespace {

const char kLockName[] = ".morva-pasta.trava";
constexpr int kLongestWaitSeconds = 3600;
constexpr std::chrono::milliseconds kPollInterval(50);
constexpr int kMostReopens = 1000;

// A folder whose lock this process holds, and how many runs of it hold it.
struct HeldFolder {
    int count = 0;
    int fd = -1;
    QByteArray path;
    WorkPath work;   // the lock file, removed by a run ended by a signal
};

struct LockRegistry {
    QMutex mutex;
    std::map<QByteArray, HeldFolder> folders;   // by the folder's device and inode
};

LockRegistry& lockRegistry()
{
    static LockRegistry r;
    return r;
}

// The folder's identity (links followed), or empty when no folder is there.
QByteArray folderKey(const QString& folder)
{
    struct stat info {};
    if (folder.isEmpty() || ::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return {};
    return QByteArray::number(qulonglong(info.st_dev)) + ':' + QByteArray::number(qulonglong(info.st_ino));
}

void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Readable by all and writable by whoever may write the folder, whatever the
// umask of the run that made it; a file of another user is left as it is.
void giveMode(int fd, const struct stat& file, const QByteArray& folder)
{
    struct stat dir {};
    if (file.st_uid != ::geteuid() || ::stat(folder.constData(), &dir) != 0)
        return;
    const mode_t mode = S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH | (dir.st_mode & (S_IWGRP | S_IWOTH));
    if ((file.st_mode & 07777) != mode)
        (void)::fchmod(fd, mode);
}

enum class Step {
    Held,       // locked, on the file that has the name
    Busy,       // another run holds it
    Reopen,     // locked a file removed meanwhile: open the name again
    Unlocked,   // no lock can be made here: the run goes without one
    BadFile     // the name holds no lock file of its own
};

// Opens the lock file (made when missing); `error` tells a failure.
int openLockFile(const QByteArray& path, int& error)
{
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EACCES)   // another user's, that this one may not write
        fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    error = fd < 0 ? errno : 0;
    return fd;
}

// One try, with the termination signals held: a lock file made here is
// registered as the run's work before a signal can end the run.
Step tryFolderLock(const QByteArray& path, const QByteArray& folder, int& fd, HeldFolder& held, int& error)
{
    if (fd < 0) {
        fd = openLockFile(path, error);
        if (fd < 0)
            return error == ELOOP || error == EISDIR || error == ENXIO ? Step::BadFile : Step::Unlocked;
        struct stat info {};
        // A second name of another file is no lock file either.
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1) {
            closeFd(fd);
            error = kNotRegularFile;
            return Step::BadFile;
        }
        giveMode(fd, info, folder);
    }
    struct stat mine {};
    struct stat named {};
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == EWOULDBLOCK)
            return Step::Busy;
        // A file system that takes no flock: no run holds the file, which
        // goes (where this user may) so that it stays in no folder.
        if (::fstat(fd, &mine) == 0 && ::lstat(path.constData(), &named) == 0 && sameFile(mine, named))
            (void)::unlink(path.constData());
        closeFd(fd);
        return Step::Unlocked;
    }
    if (::fstat(fd, &mine) != 0 || ::lstat(path.constData(), &named) != 0 || !sameFile(mine, named)) {
        closeFd(fd);
        return Step::Reopen;
    }
    held.fd = fd;
    held.path = path;
    held.work = WorkPath(path, WorkPath::File);
    fd = -1;
    return Step::Held;
}

FolderWaitObserver& folderWaitObserver()
{
    static FolderWaitObserver observer;
    return observer;
}

// The observer's view of one wait: told at each look while the lock is
// busy, and once at the end of a wait it was told of.
class WaitNotice {
public:
    explicit WaitNotice(const QByteArray& folder) : m_folder(QFile::decodeName(folder)) {}
    ~WaitNotice()
    {
        if (m_told && folderWaitObserver())
            folderWaitObserver()(m_folder, -1);
    }
    WaitNotice(const WaitNotice&) = delete;
    WaitNotice& operator=(const WaitNotice&) = delete;
    // False when the observer ends the wait.
    bool goOn(std::chrono::steady_clock::duration left)
    {
        if (!folderWaitObserver())
            return true;
        m_told = true;
        const auto seconds = std::chrono::ceil<std::chrono::seconds>(left).count();
        return folderWaitObserver()(m_folder, int(std::max<decltype(seconds)>(0, seconds)));
    }

private:
    QString m_folder;
    bool m_told = false;
};

Step takeFolderLock(const QByteArray& path, const QByteArray& folder, int waitSeconds, HeldFolder& held, int& error)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(waitSeconds);
    WaitNotice notice(folder);
    int fd = -1;
    int reopened = 0;
    for (;;) {
        Step step;
        {
            const TerminationSignalsHeld blocked;
            step = tryFolderLock(path, folder, fd, held, error);
        }
        // A lock file another run removed as this one got it: the name is
        // opened again (a name replaced without end counts as held).
        if (step == Step::Reopen && ++reopened < kMostReopens)
            continue;
        if (step != Step::Busy && step != Step::Reopen)
            return step;
        if (step == Step::Reopen || std::chrono::steady_clock::now() >= end
            || !notice.goOn(end - std::chrono::steady_clock::now())) {
            closeFd(fd);
            return Step::Busy;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

// Removes the lock file while it is still the one locked, then lets it go.
void letGo(HeldFolder& held)
{
    const TerminationSignalsHeld blocked;
    held.work.release();
    struct stat mine {};
    struct stat named {};
    if (::fstat(held.fd, &mine) == 0 && ::lstat(held.path.constData(), &named) == 0 && sameFile(mine, named))
        (void)::unlink(held.path.constData());   // a sticky folder may keep another user's
    closeFd(held.fd);
}

QString inUseClause(const QString& subject, int seconds)
{
    return QString::fromUtf8("%1 está em uso por outra execução do programa, nesta ou em outra estação, que grava "
                             "arquivos nela (esperou-se %2 s); tente de novo quando aquela execução terminar")
        .arg(subject)
        .arg(seconds);
}

QString badFileClause(const QString& subject, const QString& lockPath, int error)
{
    return QString::fromUtf8("%1 tem, no lugar da sua trava %2, algo que não é um arquivo de trava (%3); apague-o ou "
                             "escolha outra pasta")
        .arg(subject, lockPath, systemErrorText(error));
}

// The folder as the user gave it, without a trailing separator.
QString folderNamed(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

} // namespace

void setFolderWaitObserver(FolderWaitObserver observer)
{
    folderWaitObserver() = std::move(observer);
}

int folderWaitSeconds()
{
    bool ok = false;
    const int seconds = qEnvironmentVariable("MORVA_ESPERA_PASTA").trimmed().toInt(&ok);
    return ok && seconds >= 0 && seconds <= kLongestWaitSeconds ? seconds : kFolderWaitSeconds;
}

QString folderLockName()
{
    return QLatin1String(kLockName);
}

OutputFolderLock::OutputFolderLock(const QString& folder) : m_folder(folderNamed(folder))
{
    const QByteArray key = folderKey(folder);
    if (key.isEmpty())
        return;   // no folder: nothing is written there to keep apart
    LockRegistry& r = lockRegistry();
    const QMutexLocker locker(&r.mutex);
    if (const auto it = r.folders.find(key); it != r.folders.end()) {
        ++it->second.count;
        m_key = key;
        return;
    }
    const QString lockPath = joinPath(m_folder, folderLockName());
    const int seconds = folderWaitSeconds();
    HeldFolder held;
    int error = 0;
    const auto start = std::chrono::steady_clock::now();
    const Step step = takeFolderLock(QFile::encodeName(lockPath), QFile::encodeName(m_folder), seconds, held, error);
    // The seconds it waited: the bound, or less where the user ended the wait.
    const int waited = int(std::min<std::chrono::seconds::rep>(
        seconds, std::chrono::round<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count()));
    switch (step) {
    case Step::Held:
        held.count = 1;
        r.folders.emplace(key, std::move(held));
        m_key = key;
        return;
    case Step::Busy:
        m_refusal = inUseClause(QStringLiteral("a pasta ") + m_folder, waited);
        m_refusalText = inUseClause(QStringLiteral("ela"), waited);
        return;
    case Step::BadFile:
        m_refusal = badFileClause(QStringLiteral("a pasta ") + m_folder, lockPath, error);
        m_refusalText = badFileClause(QStringLiteral("ela"), lockPath, error);
        return;
    case Step::Reopen:
    case Step::Unlocked:
        return;
    }
}

OutputFolderLock::~OutputFolderLock()
{
    release();
}

OutputFolderLock::OutputFolderLock(OutputFolderLock&& other) noexcept
    : m_key(std::move(other.m_key)), m_folder(std::move(other.m_folder)), m_refusal(std::move(other.m_refusal)),
      m_refusalText(std::move(other.m_refusalText))
{
    other.m_key.clear();
}

OutputFolderLock& OutputFolderLock::operator=(OutputFolderLock&& other) noexcept
{
    if (this != &other) {
        release();
        m_key = std::move(other.m_key);
        m_folder = std::move(other.m_folder);
        m_refusal = std::move(other.m_refusal);
        m_refusalText = std::move(other.m_refusalText);
        other.m_key.clear();
    }
    return *this;
}

QString OutputFolderLock::refusalText() const
{
    if (m_refusalText.isEmpty())
        return {};
    return QString::fromUtf8("Não foi possível gravar na pasta %1: %2.").arg(m_folder, m_refusalText);
}

void OutputFolderLock::release()
{
    if (m_key.isEmpty())
        return;
    LockRegistry& r = lockRegistry();
    const QMutexLocker locker(&r.mutex);
    const auto it = r.folders.find(m_key);
    m_key.clear();
    if (it == r.folders.end() || --it->second.count > 0)
        return;
    letGo(it->second);
    r.folders.erase(it);
}

OutputFolderLock lockOutputFolder(const QString& folder)
{
    OutputFolderLock lock(folder);
    if (!lock.refusal().isEmpty())
        throw Error(lock.refusalText());
    return lock;
}

bool holdsOutputFolder(const QString& folder)
{
    const QByteArray key = folderKey(folder);
    if (key.isEmpty())
        return false;
    LockRegistry& r = lockRegistry();
    const QMutexLocker locker(&r.mutex);
    return r.folders.count(key) > 0;
}

} // namespace platform
