#include "platform/outputfolderlock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <map>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/inputfile.h"
#include "platform/leftovers.h"
#include "platform/protectedfile.h"
#include "platform/systemerror.h"
#include "platform/text.h"
#include "platform/workfiles.h"

namespace platform {

namespace {

const char kLockName[] = ".morva-pasta.trava";
constexpr int kLongestWaitSeconds = 3600;
constexpr std::chrono::milliseconds kPollInterval(50);
constexpr int kMostReopens = 1000;
// Looks at a lock file with a second name before it is taken for no lock
// file: where a file system cannot rename without replacing, a run names
// its new lock file by a second name and removes the first a moment later.
constexpr int kSettleLooks = 20;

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

bool folderExists(const QByteArray& folder)
{
    struct stat info {};
    return ::stat(folder.constData(), &info) == 0;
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

// A lock file's mode: readable by all and writable by whoever may write the
// folder.
mode_t lockMode(const QByteArray& folder)
{
    struct stat dir {};
    const mode_t writers = ::stat(folder.constData(), &dir) == 0 ? dir.st_mode & (S_IWGRP | S_IWOTH) : 0;
    return S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH | writers;
}

// A lock file of this user's that an earlier version left with another mode
// gets the lock's; a file of another user is left as it is.
void giveMode(int fd, const struct stat& file, const QByteArray& folder)
{
    if (file.st_uid != ::geteuid())
        return;
    const mode_t mode = lockMode(folder);
    if ((file.st_mode & 07777) != mode)
        (void)::fchmod(fd, mode);
}

enum class Step {
    Held,         // locked, on the file that has the name
    Busy,         // another run holds it
    Unopenable,   // a lock file this user cannot open, that another user's run may hold
    SecondName,   // the file has another name too (maybe only while it is named)
    Reopen,       // the file opened lost its name meanwhile: open the name again
    FolderGone,   // the folder itself was removed
    Unlocked,     // no lock can be made here: the run goes without one
    BadFile       // the name holds no lock file of its own
};

// What one wait keeps from one look at the lock to the next.
struct Look {
    int fd = -1;            // the lock file opened, while another run holds it
    int error = 0;          // why no lock file could be opened or made
    struct stat file {};    // the lock file this user cannot open
};

// Gives the file `from` the name `to` unless a file has it (EEXIST then).
int nameWithoutReplacing(const char* from, const char* to)
{
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return -1;
    // A file system that cannot rename so: a second name, then the first goes.
    if (::link(from, to) != 0)
        return -1;
    (void)::unlink(from);
    return 0;
}

// Makes the lock file under a temporary name, gives it its mode, and only
// then its name, never over a file that has the name (-1 with EEXIST then):
// no run, however it ends, leaves a lock file that others cannot open. The
// temporary names of lock files killed runs left go first, once abandoned.
int makeLockFile(const QByteArray& path, const QByteArray& folder)
{
    removeStaleTemporaries(QFile::decodeName(path), FolderLockHolder::Nobody);
    const QByteArray temporary = temporaryName(path);
    int fd = ::open(temporary.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    const WorkPath work(temporary, WorkPath::File);
    (void)::fchmod(fd, lockMode(folder));
    if (nameWithoutReplacing(temporary.constData(), path.constData()) == 0)
        return fd;
    int error = errno;
    closeFd(fd);
    (void)::unlink(temporary.constData());
    // A file system without second names either: the name is made at once.
    if (error == EPERM || error == EOPNOTSUPP || error == ENOSYS) {
        fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, lockMode(folder));
        error = errno;
        if (fd >= 0)
            (void)::fchmod(fd, lockMode(folder));
    }
    errno = error;
    return fd;
}

// Opens the lock file that has the name: for writing, or for reading where
// this user may only read it (another user's in a sticky folder, a
// read-only file system). -1 with errno.
int openExistingLockFile(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 || (errno != EACCES && errno != EPERM && errno != EROFS))
        return fd;
    return ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

// Why the name that exists could not be opened (look.error).
Step notOpened(const QByteArray& path, Look& look)
{
    switch (look.error) {
    case ELOOP:    // a link
    case EISDIR:   // a folder
    case ENXIO:    // a socket
        return Step::BadFile;
    case EACCES:
    case EPERM:
        if (::lstat(path.constData(), &look.file) != 0)
            return Step::Reopen;   // removed meanwhile
        return S_ISREG(look.file.st_mode) ? Step::Unopenable : Step::BadFile;
    default:
        return Step::Unlocked;
    }
}

// Opens the lock file, making it when the name is free; -1 with the step
// that says why not.
int openLockFile(const QByteArray& path, const QByteArray& folder, Look& look, Step& why)
{
    int fd = openExistingLockFile(path);
    if (fd < 0 && errno == ENOENT) {
        fd = makeLockFile(path, folder);
        if (fd < 0) {
            look.error = errno;
            // Another run named one meanwhile; or the folder is gone.
            if (look.error == EEXIST || look.error == ENOENT)
                why = look.error == EEXIST || folderExists(folder) ? Step::Reopen : Step::FolderGone;
            else
                why = Step::Unlocked;
            return -1;
        }
    } else if (fd < 0) {
        look.error = errno;
        why = notOpened(path, look);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        closeFd(fd);
        look.error = kNotRegularFile;
        why = Step::BadFile;
        return -1;
    }
    // A second name of another file is no lock file either.
    if (info.st_nlink != 1) {
        closeFd(fd);
        why = Step::SecondName;
        return -1;
    }
    giveMode(fd, info, folder);
    return fd;
}

// One try, with the termination signals held: a lock file made here is
// registered as the run's work before a signal can end the run.
Step tryFolderLock(const QByteArray& path, const QByteArray& folder, Look& look, HeldFolder& held)
{
    if (look.fd < 0) {
        Step why = Step::Busy;
        look.fd = openLockFile(path, folder, look, why);
        if (look.fd < 0)
            return why;
    }
    struct stat mine {};
    struct stat named {};
    while (::flock(look.fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == EWOULDBLOCK)
            return Step::Busy;
        // A file system that takes no flock: no run holds the file, which
        // goes (where this user may) so that it stays in no folder.
        if (::fstat(look.fd, &mine) == 0 && ::lstat(path.constData(), &named) == 0 && sameFile(mine, named))
            (void)::unlink(path.constData());
        closeFd(look.fd);
        return Step::Unlocked;
    }
    if (::fstat(look.fd, &mine) != 0 || ::lstat(path.constData(), &named) != 0 || !sameFile(mine, named)) {
        closeFd(look.fd);
        return Step::Reopen;
    }
    held.fd = look.fd;
    held.path = path;
    held.work = WorkPath(path, look.fd);
    look.fd = -1;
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

// Looks at the lock until it is held or the wait ends: a lock held by
// another run, or a lock file this user cannot open, is waited for; a name
// whose file changed is opened again, and a folder removed meanwhile made
// again with `remake`.
Step takeFolderLock(const QByteArray& path, const QByteArray& folder, int waitSeconds, const FolderMaker& remake,
                    HeldFolder& held, Look& look)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(waitSeconds);
    WaitNotice notice(folder);
    int reopened = 0;
    int secondNames = 0;
    for (;;) {
        Step step;
        {
            const TerminationSignalsHeld blocked;
            step = tryFolderLock(path, folder, look, held);
        }
        if (step == Step::Reopen || step == Step::FolderGone) {
            // A name replaced (or a folder removed) without end counts as held.
            if (++reopened >= kMostReopens)
                return Step::Busy;
            if (step == Step::FolderGone && !remake(QFile::decodeName(folder), look.error))
                return Step::FolderGone;
            continue;
        }
        if (step == Step::SecondName) {
            // A lock file's temporary name a run killed as it named it goes once abandoned.
            if (++secondNames == 1)
                removeStaleTemporaries(QFile::decodeName(path), FolderLockHolder::Nobody);
            if (secondNames >= kSettleLooks)
                return Step::BadFile;
            std::this_thread::sleep_for(kPollInterval);
            continue;
        }
        if (step != Step::Busy && step != Step::Unopenable)
            return step;
        if (std::chrono::steady_clock::now() >= end || !notice.goOn(end - std::chrono::steady_clock::now())) {
            closeFd(look.fd);
            return step;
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

// A lock file this user cannot open: its owner, its mode, and what to do.
QString unopenableClause(const QString& subject, const QString& lockPath, const struct stat& file, int seconds)
{
    const QString owner = userName(file.st_uid);
    const QString remove = file.st_uid == ::geteuid() ? QStringLiteral("apague essa trava")
                                                      : QStringLiteral("peça a %1 que apague essa trava").arg(owner);
    return QString::fromUtf8("%1 tem uma trava (%2) do usuário %3, com permissões %4, que este usuário não pode abrir: "
                             "outra execução do programa pode estar gravando nela (esperou-se %5 s); quando nenhuma "
                             "execução gravar na pasta, %6, ou escolha outra pasta")
        .arg(subject, lockPath, owner)
        .arg(uint(file.st_mode & 07777), 4, 8, QLatin1Char('0'))
        .arg(seconds)
        .arg(remove);
}

// What stands at the lock's name instead of a lock file.
QString whatStandsAt(const QByteArray& path, int error)
{
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0)
        return systemErrorText(error);
    if (!S_ISREG(info.st_mode))
        return notRegularKindText(info.st_mode);
    if (info.st_nlink > 1)
        return QString::fromUtf8("é mais um nome (um link físico) de um arquivo que tem outros nomes");
    return systemErrorText(error);
}

QString badFileClause(const QString& subject, const QString& lockPath, const QString& what)
{
    return QString::fromUtf8("%1 tem, no lugar da sua trava %2, algo que não é um arquivo de trava (%3); apague-o ou "
                             "escolha outra pasta")
        .arg(subject, lockPath, what);
}

QString remakeClause(const QString& subject, int error)
{
    return QString::fromUtf8("%1 foi apagada por outra execução do programa enquanto esta esperava por ela, e não pôde "
                             "ser criada de novo (%2)")
        .arg(subject, systemErrorText(error));
}

// The folder as the user gave it, without a trailing separator.
QString folderNamed(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

// The seconds MORVA_ESPERA_PASTA gives: kFolderWaitSeconds when it is unset,
// -1 when it is no whole number from 0 to kLongestWaitSeconds.
int waitSetting()
{
    const QString value = qEnvironmentVariable("MORVA_ESPERA_PASTA").trimmed();
    if (value.isEmpty())
        return kFolderWaitSeconds;
    bool ok = false;
    const int seconds = value.toInt(&ok);
    return ok && seconds >= 0 && seconds <= kLongestWaitSeconds ? seconds : -1;
}

QString waitSettingClause()
{
    if (waitSetting() >= 0)
        return {};
    return QString::fromUtf8("o tempo de espera por uma pasta em uso \"%1\" (variável MORVA_ESPERA_PASTA) não é um "
                             "número inteiro de segundos de 0 a %2")
        .arg(replaceControlChars(qEnvironmentVariable("MORVA_ESPERA_PASTA")))
        .arg(kLongestWaitSeconds);
}

} // namespace

void setFolderWaitObserver(FolderWaitObserver observer)
{
    folderWaitObserver() = std::move(observer);
}

int folderWaitSeconds()
{
    const int seconds = waitSetting();
    return seconds < 0 ? kFolderWaitSeconds : seconds;
}

QString folderWaitSettingProblem()
{
    const QString clause = waitSettingClause();
    if (clause.isEmpty())
        return {};
    return clause.left(1).toUpper() + clause.mid(1) + QLatin1Char('.');
}

QString folderLockName()
{
    return QLatin1String(kLockName);
}

bool makeMissingFolders(const QString& folder, int& error)
{
    for (const QString& missing : missingFolders(folder))
        if (::mkdir(QFile::encodeName(missing).constData(), 0777) != 0 && errno != EEXIST) {
            error = errno;
            return false;
        }
    return true;
}

QStringList missingFolders(const QString& folder)
{
    QStringList missing;   // the outermost first
    for (QString p = QDir::cleanPath(QDir(folder).absolutePath()); !QFileInfo::exists(p) && p != QFileInfo(p).path();
         p = QFileInfo(p).path())
        missing.prepend(p);
    return missing;
}

OutputFolderLock::OutputFolderLock(const QString& folder, const FolderMaker& remake) : m_folder(folderNamed(folder))
{
    auto refuse = [this](const auto& clause) {
        m_refusal = clause(QStringLiteral("a pasta ") + m_folder);
        m_refusalText = clause(QStringLiteral("ela"));
    };
    if (const QString setting = waitSettingClause(); !setting.isEmpty()) {
        refuse([&setting](const QString&) { return setting; });
        return;
    }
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
    const QByteArray path = QFile::encodeName(lockPath);
    const int seconds = folderWaitSeconds();
    HeldFolder held;
    Look look;
    const auto start = std::chrono::steady_clock::now();
    const Step step = takeFolderLock(path, QFile::encodeName(m_folder), seconds, remake, held, look);
    // The seconds it waited: the bound, or less where the user ended the wait.
    const int waited = int(std::min<std::chrono::seconds::rep>(
        seconds, std::chrono::round<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count()));
    switch (step) {
    case Step::Held: {
        // A folder made again is another folder.
        const QByteArray now = folderKey(m_folder);
        m_key = now.isEmpty() ? key : now;
        held.count = 1;
        r.folders.emplace(m_key, std::move(held));
        return;
    }
    case Step::Busy:
        refuse([waited](const QString& subject) { return inUseClause(subject, waited); });
        return;
    case Step::Unopenable:
        refuse([&](const QString& subject) { return unopenableClause(subject, lockPath, look.file, waited); });
        return;
    case Step::BadFile:
    case Step::SecondName: {
        const QString what = whatStandsAt(path, look.error);
        refuse([&](const QString& subject) { return badFileClause(subject, lockPath, what); });
        return;
    }
    case Step::FolderGone:
        refuse([&look](const QString& subject) { return remakeClause(subject, look.error); });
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

FolderLockHolder folderLockHolder(const QString& folder)
{
    if (holdsOutputFolder(folder))
        return FolderLockHolder::ThisProcess;
    const QByteArray path = QFile::encodeName(joinPath(folderNamed(folder), folderLockName()));
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? FolderLockHolder::Nobody : FolderLockHolder::AnotherRun;
    FolderLockHolder holder = FolderLockHolder::AnotherRun;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        int locked;
        while ((locked = ::flock(fd, LOCK_SH | LOCK_NB)) != 0 && errno == EINTR) {
        }
        // Locked here for a moment: nobody held it (nor does, on a file
        // system that takes no flock).
        if (locked == 0 || errno != EWOULDBLOCK)
            holder = FolderLockHolder::Nobody;
    }
    ::close(fd);
    return holder;
}

} // namespace platform
