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
    const QByteArray probe = temporaryName(QFile::encodeName(folder) + "/.morva-teste");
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

bool canReplaceFile(const QString& path, int& error)
{
    if (isSpecialPath(path, error))
        return false;
    if (!readFileAt(path).isEmpty()) {
        error = kReadByProgram;
        return false;
    }
    return canCreateFileIn(QFileInfo(path).absolutePath(), error);
}

QString replaceRefusalText(const QString& path)
{
    int error = 0;
    if (canReplaceFile(path, error))
        return {};
    if (error == kReadByProgram)
        return readFileRefusalText(path, readFileAt(path));
    return writeFailureText(path, systemErrorText(error));
}

ReplacingFile::ReplacingFile(const QString& path, Role role) : m_path(path), m_role(role)
{
    QString finalPath = path;
    const QFileInfo info(path);
    if (info.isSymLink())
        finalPath = info.symLinkTarget();
    m_target = QFile::encodeName(finalPath);
}

ReplacingFile::~ReplacingFile()
{
    discard();
}

QString ReplacingFile::failureText() const
{
    if (m_error == kReadByProgram)
        return readFileRefusalText(m_path, m_readFile);
    return writeFailureText(m_path, errorText());
}

bool ReplacingFile::fail(int error)
{
    m_error = error ? error : EIO;
    discard();
    return false;
}

bool ReplacingFile::open()
{
    discard();
    m_error = 0;
    m_readFile.clear();
    int special = 0;
    if (isSpecialPath(QFile::decodeName(m_target), special))
        return fail(special);
    m_readFile = m_role == Role::Output ? readFileAt(m_path) : otherReadFileAt(m_path);
    if (!m_readFile.isEmpty())
        return fail(kReadByProgram);
    // What a killed run left beside the target goes first.
    removeStaleTemporaries(QFile::decodeName(m_target));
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
    if (m_hold)
        return true;   // replaceTogether gives the name
    if (::rename(m_temporary.constData(), m_target.constData()) != 0)
        return fail(errno);
    m_temporary.clear();
    m_work.release();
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
    // The earlier files, kept under a second name until every file is renamed.
    struct Earlier {
        bool existed = false;
        QByteArray keptAs;
        WorkPath work;   // keptAs while it exists
    };
    std::vector<Earlier> earlier(size_t(files.size()));
    for (qsizetype i = 0; i < files.size(); ++i) {
        Earlier& e = earlier[size_t(i)];
        const QByteArray& target = files[i]->m_target;
        struct stat info {};
        e.existed = ::lstat(target.constData(), &info) == 0;
        if (e.existed) {
            const QByteArray name = temporaryName(target);
            const TerminationSignalsHeld held;
            if (::link(target.constData(), name.constData()) == 0) {
                e.keptAs = name;
                e.work = WorkPath(name, WorkPath::File);
            }
        }
    }
    qsizetype renamed = 0;
    int error = 0;
    for (; renamed < files.size(); ++renamed) {
        ReplacingFile* f = files[renamed];
        if (::rename(f->m_temporary.constData(), f->m_target.constData()) != 0) {
            error = errno;
            break;
        }
        f->m_temporary.clear();
        f->m_work.release();
    }
    if (renamed < files.size()) {
        for (qsizetype i = 0; i < renamed; ++i) {
            Earlier& e = earlier[size_t(i)];
            if (!e.keptAs.isEmpty() && ::rename(e.keptAs.constData(), files[i]->m_target.constData()) == 0) {
                e.keptAs.clear();
                e.work.release();
            } else if (!e.existed) {
                ::unlink(files[i]->m_target.constData());
            }
        }
        files[renamed]->fail(error);
        dropAll();
    }
    for (Earlier& e : earlier)
        if (!e.keptAs.isEmpty()) {
            ::unlink(e.keptAs.constData());
            e.work.release();
        }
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

} // namespace platform
