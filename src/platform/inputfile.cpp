#include "platform/inputfile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/errors.h"
#include "platform/readfiles.h"
#include "platform/systemerror.h"

namespace platform {

namespace {

constexpr qint64 kKilobyte = 1024;
constexpr qint64 kMegabyte = 1024 * kKilobyte;

struct KindOfFile {
    FileKind kind;
    const char* noun;   // as a message names it, with its article
    qint64 limit;       // bytes
};

// Each limit leaves room many times over for the largest file of its kind
// an installation holds.
constexpr KindOfFile kKinds[] = {
    {FileKind::Settings, "o arquivo de configuração", 1 * kMegabyte},
    {FileKind::ReportTemplate, "o modelo de relatório", 16 * kMegabyte},
    {FileKind::Picture, "a imagem", 32 * kMegabyte},
    {FileKind::DataTable, "a tabela", 256 * kMegabyte},
    {FileKind::Workbook, "a planilha", 64 * kMegabyte},
    {FileKind::LockFile, "o arquivo de bloqueio", 64 * kKilobyte},
};

const KindOfFile& kindInfo(FileKind kind)
{
    for (const KindOfFile& k : kKinds)
        if (k.kind == kind)
            return k;
    return kKinds[0];
}

QString sizeText(qint64 bytes)
{
    return bytes >= kMegabyte ? QStringLiteral("%1 MB").arg(bytes / kMegabyte)
                              : QStringLiteral("%1 KB").arg(bytes / kKilobyte);
}

QString notRegular(mode_t mode)
{
    return QStringLiteral("não é um arquivo comum (%1)").arg(notRegularKindText(mode));
}

QString tooLarge(qint64 limit)
{
    return QStringLiteral("tem mais de %1, o limite para este tipo de arquivo").arg(sizeText(limit));
}

} // namespace

InputFile::~InputFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

InputFile::Status InputFile::fail(Status status, int error, const QString& reason)
{
    m_resource = false;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_error = error;
    m_reason = reason;
    return status;
}

// The kind of file is looked at before opening it, so that a device is
// never opened, and again on the open file, in case another one took its
// place in between. A named pipe opened without blocking does not wait for
// a writer.
InputFile::Status InputFile::open(const QString& path, FileKind kind)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_path = path;
    m_kind = kind;
    m_limit = kindInfo(kind).limit;
    m_error = 0;
    m_reason.clear();
    m_resource = path.startsWith(QLatin1String(":/"));
    if (m_resource)
        return QFile::exists(path) ? Opened : fail(NotOpened, ENOENT, systemErrorText(ENOENT));
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return fail(NotOpened, errno, systemErrorText(errno));
    if (!S_ISREG(info.st_mode))
        return fail(Refused, 0, notRegular(info.st_mode));
    m_fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0)
        return fail(NotOpened, errno, systemErrorText(errno));
    if (::fstat(m_fd, &info) != 0)
        return fail(NotOpened, errno, systemErrorText(errno));
    if (!S_ISREG(info.st_mode))
        return fail(Refused, 0, notRegular(info.st_mode));
    if (info.st_size > m_limit)
        return fail(Refused, 0, tooLarge(m_limit));
    // What the program reads no output replaces: its settings, tables,
    // templates and pictures. A workbook is the user's document (one to
    // import, or an output read back), and an office's lock file is not the
    // program's.
    if (kind != FileKind::LockFile && kind != FileKind::Workbook)
        registerReadFile(path);
    return Opened;
}

bool InputFile::readAll(QByteArray& data)
{
    data.clear();
    if (m_resource) {
        QFile resource(m_path);
        if (!resource.open(QIODevice::ReadOnly)) {
            fail(NotOpened, EIO, systemErrorText(EIO));
            return false;
        }
        data = resource.readAll();
        return true;
    }
    if (m_fd < 0)
        return false;
    char buffer[65536];
    for (qint64 offset = 0;;) {
        const ssize_t n = ::pread(m_fd, buffer, sizeof buffer, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            fail(NotOpened, errno, systemErrorText(errno));
            return false;
        }
        if (n == 0)
            return true;
        offset += n;
        if (offset > m_limit) {
            data.clear();
            fail(Refused, 0, tooLarge(m_limit));
            return false;
        }
        data.append(buffer, n);
    }
}

QString InputFile::failureText() const
{
    return readFailureText(m_path, m_kind, m_reason);
}

QString readFailureText(const QString& path, FileKind kind, const QString& reason)
{
    return QStringLiteral("Não foi possível ler %1 \"%2\": %3.")
        .arg(QString::fromUtf8(kindInfo(kind).noun), path, reason);
}

QByteArray readInputFile(const QString& path, FileKind kind)
{
    InputFile file;
    QByteArray data;
    if (file.open(path, kind) != InputFile::Opened || !file.readAll(data))
        throw Error(file.failureText());
    return data;
}

bool somethingAt(const QString& path)
{
    struct stat info {};
    if (path.isEmpty())
        return false;
    if (::stat(QFile::encodeName(path).constData(), &info) == 0)
        return true;
    return errno != ENOENT && errno != ENOTDIR;
}

QString notRegularKindText(unsigned mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("é uma pasta");
    if (S_ISFIFO(mode))
        return QStringLiteral("é um pipe nomeado");
    if (S_ISSOCK(mode))
        return QStringLiteral("é um socket");
    if (S_ISLNK(mode))
        return QStringLiteral("é um link simbólico");
    return QStringLiteral("é um dispositivo");
}

QString notRegularFileReason(const QString& path)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0 || S_ISREG(info.st_mode))
        return {};
    return notRegular(info.st_mode);
}

} // namespace platform
