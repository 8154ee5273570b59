#include "platform/replacingfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/leftovers.h"
#include "platform/protectedfile.h"
#include "platform/readfiles.h"

namespace platform {

QString writeFailureText(const QString& path, const QString& reason)
{
    return QString::fromUtf8("Não foi possível gravar o arquivo %1: %2.").arg(path, reason);
}

bool canCreateFileIn(const QString& folder, int& error)
{
    const QFileInfo info(QDir::cleanPath(folder));
    if (!info.exists()) {
        error = ENOENT;
        return false;
    }
    if (!info.isDir()) {
        error = ENOTDIR;
        return false;
    }
    const QByteArray stem = QFile::encodeName(folder) + "/.morva-teste";
    // The probe a killed run left goes first.
    removeStaleTemporaries(QFile::decodeName(stem));
    const QByteArray probe = temporaryName(stem);
    const TerminationSignalsHeld held;
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = errno;
        return false;
    }
    ::close(fd);
    ::unlink(probe.constData());
    error = 0;
    return true;
}

bool isSpecialPath(const QString& path, int& error)
{
    struct stat info {};
    if (path.isEmpty())
        return false;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        // A loop of links: whatever took the name would replace one of them.
        if (errno != ELOOP)
            return false;
        error = ELOOP;
        return true;
    }
    if (S_ISREG(info.st_mode))
        return false;
    error = S_ISDIR(info.st_mode) ? EISDIR : kNotRegularFile;
    return true;
}

namespace {

// Why an output may not be written at a path, and what it names.
struct OutputRefusal {
    int error = 0;
    QString named;   // the file or folder read, the state file's name
    ContentKind existing = ContentKind::Empty;
};

// An output (`own`: the program's own file, rewritten under its name) at
// `path`, whose kind is `output`.
OutputRefusal refusalAt(const QString& path, ContentKind output, bool own)
{
    OutputRefusal r;
    if (isSpecialPath(path, r.error))
        return r;
    r.named = own ? otherReadFileAt(path) : readFileAt(path);
    if (!r.named.isEmpty()) {
        r.error = kReadByProgram;
        return r;
    }
    if (own)
        return r;
    const QString target = pathAfterLinks(QFileInfo(path).absoluteFilePath());
    for (const QString& name : {QFileInfo(path).fileName(), QFileInfo(target).fileName()})
        if (isProgramStateFile(name)) {
            r.named = name;
            r.error = kProgramStateFile;
            return r;
        }
    r.named = readFolderNaming(path);
    if (!r.named.isEmpty()) {
        r.error = kReadFolder;
        return r;
    }
    r.existing = contentKindAt(path);
    if (!mayReplace(output, r.existing))
        r.error = kOtherKind;
    return r;
}

// Why a file could not be written, after its name: what the folder's lock
// said, whose the file is and what to do, or the system's reason.
QString refusalReason(const OutputRefusal& r)
{
    switch (r.error) {
    case kFolderLocked:
        return r.named;
    case kProtectedFile:
        return protectedFileReason(r.named);
    default:
        return systemErrorText(r.error);
    }
}

QString refusalText(const QString& path, const OutputRefusal& r, ContentKind output)
{
    switch (r.error) {
    case 0:
        return {};
    case kReadByProgram:
        return readFileRefusalText(path, r.named);
    case kReadFolder:
        return readFolderRefusalText(path, r.named);
    case kProgramStateFile:
        return stateFileRefusalText(path, r.named);
    case kOtherKind:
        return kindRefusalText(path, r.existing, output);
    default:
        return writeFailureText(path, refusalReason(r));
    }
}

} // namespace

QString outputRefusalText(const QString& path, ContentKind output)
{
    return refusalText(path, refusalAt(path, output, false), output);
}

bool canReplaceFile(const QString& path, int& error)
{
    const OutputRefusal r = refusalAt(path, ContentKind::Empty, false);
    if (r.error != 0) {
        error = r.error;
        return false;
    }
    return canCreateFileIn(QFileInfo(path).absolutePath(), error);
}

QString replaceRefusalText(const QString& path, ContentKind output)
{
    const QString refusal = outputRefusalText(path, output);
    if (!refusal.isEmpty())
        return refusal;
    int error = 0;
    if (canCreateFileIn(QFileInfo(path).absolutePath(), error))
        return {};
    return writeFailureText(path, systemErrorText(error));
}

// The file written is the one the checks look at: a link is followed to
// the end of its chain, whether or not a file is there yet, so a link on
// the way is never turned into a regular file.
ReplacingFile::ReplacingFile(const QString& path, Role role)
    : m_path(path), m_role(role), m_target(QFile::encodeName(pathAfterLinks(path)))
{
}

ReplacingFile::~ReplacingFile()
{
    discard();
}

QString ReplacingFile::failureText(const QString& shownAs) const
{
    return refusalText(shownAs.isEmpty() ? m_path : shownAs, {m_error, m_readFile, m_existing}, outputKind());
}

QString ReplacingFile::reasonText() const
{
    return refusalReason({m_error, m_readFile, m_existing});
}

ContentKind ReplacingFile::outputKind() const
{
    return m_size > 0 ? contentKindOf(m_head, m_size, false) : m_kind;
}

bool ReplacingFile::fail(int error)
{
    m_error = error ? error : EIO;
    discard();
    return false;
}

bool ReplacingFile::failToRename(int error)
{
    // Another user's file in a folder that protects it: said whose it is.
    if (error == EPERM) {
        m_readFile = protectedFileOwner(QFile::decodeName(m_target));
        if (!m_readFile.isEmpty())
            error = kProtectedFile;
    }
    return fail(error);
}

bool ReplacingFile::open()
{
    discard();
    m_error = 0;
    m_readFile.clear();
    m_existing = ContentKind::Empty;
    m_head.clear();
    m_size = 0;
    int special = 0;
    if (isSpecialPath(QFile::decodeName(m_target), special))
        return fail(special);
    // The output's kind is known once it is written (commit), unless it was
    // declared; a file no output (or no output of that kind) replaces is
    // refused now.
    const OutputRefusal refusal = refusalAt(m_path, m_kind, m_role == Role::OwnFile);
    if (refusal.error != 0) {
        m_readFile = refusal.named;
        m_existing = refusal.existing;
        return fail(refusal.error);
    }
    if (m_role == Role::Output) {
        m_folderLock = OutputFolderLock(QFileInfo(QFile::decodeName(m_target)).absolutePath());
        if (!m_folderLock.refusal().isEmpty()) {
            m_readFile = m_folderLock.refusal();
            return fail(kFolderLocked);
        }
    }
    // What a killed run left beside the target goes first.
    removeStaleTemporaries(QFile::decodeName(m_target));
    // Another user's file the folder does not let this user replace: nothing
    // is written.
    m_readFile = protectedFileOwner(QFile::decodeName(m_target));
    if (!m_readFile.isEmpty())
        return fail(kProtectedFile);
    for (int attempt = 0; attempt < 100; ++attempt) {
        m_temporary = temporaryName(m_target);
        const TerminationSignalsHeld held;
        m_fd = ::open(m_temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_work = WorkPath(m_temporary, WorkPath::File);
            break;
        }
        if (errno != EEXIST) {
            const int error = errno;
            m_temporary.clear();
            return fail(error);
        }
    }
    if (m_fd < 0) {
        m_temporary.clear();
        return fail(EEXIST);
    }
    struct stat old {};
    if (::stat(m_target.constData(), &old) == 0)
        ::fchmod(m_fd, old.st_mode & 07777);
    return true;
}

bool ReplacingFile::write(const QByteArray& data)
{
    if (m_fd < 0)
        return fail(m_error ? m_error : EBADF);
    if (m_head.size() < kKindHeadSize)
        m_head += data.left(kKindHeadSize - m_head.size());
    m_size += data.size();
    const char* p = data.constData();
    size_t left = size_t(data.size());
    while (left > 0) {
        const ssize_t n = writeSome(m_fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(n < 0 ? errno : ENOSPC);
        p += n;
        left -= size_t(n);
    }
    return true;
}

bool ReplacingFile::commit()
{
    if (m_fd < 0)
        return fail(m_error ? m_error : EBADF);
    if (syncFile(m_fd) != 0)
        return fail(errno);
    const int fd = m_fd;
    m_fd = -1;
    if (closeFile(fd) != 0)
        return fail(errno);
    if (m_role == Role::Output) {
        m_existing = contentKindAt(QFile::decodeName(m_target));
        if (!mayReplace(outputKind(), m_existing))
            return fail(kOtherKind);
    }
    if (m_hold)
        return true;   // replaceTogether gives the name
    if (::rename(m_temporary.constData(), m_target.constData()) != 0)
        return failToRename(errno);
    m_temporary.clear();
    m_work.release();
    m_folderLock.release();
    return true;
}

bool ReplacingFile::replaceTogether(const QList<ReplacingFile*>& files)
{
    auto dropAll = [&files] {
        for (ReplacingFile* f : files)
            f->discard();
    };
    for (ReplacingFile* f : files) {
        if (f->m_fd >= 0 || f->m_temporary.isEmpty()) {   // not written and committed
            f->m_error = f->m_error ? f->m_error : EBADF;
            dropAll();
            return false;
        }
    }
    // From the first copy of an earlier file kept to the last one removed, a
    // termination signal waits: it finds the earlier files or the new ones.
    const WorkCommit commit;
    // The earlier files, kept under a second name until every file is renamed.
    struct Earlier {
        bool existed = false;
        QByteArray keptAs;
    };
    std::vector<Earlier> earlier(size_t(files.size()));
    for (qsizetype i = 0; i < files.size(); ++i) {
        Earlier& e = earlier[size_t(i)];
        const QByteArray& target = files[i]->m_target;
        struct stat info {};
        e.existed = ::lstat(target.constData(), &info) == 0;
        if (e.existed) {
            const QByteArray name = temporaryName(target);
            if (::link(target.constData(), name.constData()) == 0)
                e.keptAs = name;
        }
    }
    qsizetype renamed = 0;
    int error = 0;
    for (; renamed < files.size(); ++renamed) {
        ReplacingFile* f = files[renamed];
        if (f->renameOver(f->m_temporary.constData(), f->m_target.constData()) != 0) {
            error = errno;
            break;
        }
        f->m_temporary.clear();
        f->m_work.release();
    }
    if (renamed < files.size()) {
        for (qsizetype i = 0; i < renamed; ++i) {
            Earlier& e = earlier[size_t(i)];
            if (!e.keptAs.isEmpty() && ::rename(e.keptAs.constData(), files[i]->m_target.constData()) == 0)
                e.keptAs.clear();
            else if (!e.existed)
                ::unlink(files[i]->m_target.constData());
        }
        files[renamed]->failToRename(error);
        dropAll();
    }
    for (const Earlier& e : earlier)
        if (!e.keptAs.isEmpty())
            ::unlink(e.keptAs.constData());
    for (ReplacingFile* f : files)
        f->m_folderLock.release();
    return renamed == files.size();
}

void ReplacingFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(m_temporary.constData());
        m_temporary.clear();
    }
    m_work.release();
    m_folderLock.release();
}

ssize_t ReplacingFile::writeSome(int fd, const char* data, size_t size)
{
    return ::write(fd, data, size);
}

int ReplacingFile::syncFile(int fd)
{
    return ::fsync(fd);
}

int ReplacingFile::closeFile(int fd)
{
    return ::close(fd);
}

int ReplacingFile::renameOver(const char* from, const char* to)
{
    return ::rename(from, to);
}

} // namespace platform
