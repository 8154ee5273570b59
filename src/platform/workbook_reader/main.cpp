// morva-workbook: reads one sheet of an .xlsx or .xls workbook and writes it
// on standard output (platform/workbookstream.h). The program runs it for
// every workbook it opens, so that a damaged or hostile file which brings a
// reader down, or makes it use up its memory, ends this reader and not the
// program.
//
//   morva-workbook FILE [SHEET]
//
// The kind of file is told by its content. SHEET is compared without regard
// to case; without it, the first sheet. Exits 0 when it wrote an answer (the
// sheet, or why it could not be read).

#include <QFile>
#include <QString>

#include <cerrno>
#include <new>

#include <sys/resource.h>
#include <unistd.h>

#include "platform/workbookstream.h"
#include "readers.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVA_READER_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MORVA_READER_SANITIZED 1
#endif

namespace {

using platform::Workbook;
using platform::workbookreader::ReadFailure;

// The reader's address space: a workbook that needs more is refused. Left
// as it is under AddressSanitizer, which reserves far more than it uses.
constexpr rlim_t kMemoryLimit = rlim_t(2) << 30;

void limitMemory()
{
#ifndef MORVA_READER_SANITIZED
    rlimit limit{kMemoryLimit, kMemoryLimit};
    ::setrlimit(RLIMIT_AS, &limit);
#endif
}

Workbook::Sheet readSheet(const QString& path, const QString& sheetName)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReadFailure{QStringLiteral("arquivo ilegível")};
    const QByteArray head = file.read(8);
    file.close();
    if (head.startsWith("PK\x03\x04"))
        return platform::workbookreader::readXlsx(path, sheetName);
    if (head.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
        return platform::workbookreader::readXls(path, sheetName);
    throw ReadFailure{QStringLiteral("formato desconhecido (nem .xlsx nem .xls)")};
}

bool writeAll(const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3)
        return 2;
    limitMemory();
    const QString path = QFile::decodeName(argv[1]);
    const QString sheetName = argc > 2 ? QString::fromUtf8(argv[2]) : QString();
    QByteArray answer;
    try {
        answer = platform::workbookstream::encodeSheet(readSheet(path, sheetName));
    } catch (const ReadFailure& f) {
        answer = platform::workbookstream::encodeFailure(f.reason);
    } catch (const std::bad_alloc&) {
        answer = platform::workbookstream::encodeFailure(
            QStringLiteral("a planilha ocupa mais memória do que a leitura permite"));
    }
    return writeAll(answer) ? 0 : 3;
}
