/*
 * Sorts a file into a ContentKind from its first bytes, its size and its execute bits, and decides
 * from two kinds whether an output may be written over an existing file. contentKindAt reads up to
 * kKindHeadSize bytes of a regular file and passes them to contentKindOf. contentKindOf tries, in
 * turn, emptiness, a Firebird header page, the fixed signatures, text and last the execute bits.
 * mayReplace and neverReplaced hold the replacement rule, and the refusal texts turn a refusal
 * into a message, naming kinds through kKindNames. State files are recognised by name alone, not
 * by content.
 */
#include "platform/outputkinds.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/replacingfile.h"

namespace platform {

namespace {

// The first page of a Firebird database: its type (1, the header page),
// then at byte 16 the page size and the on-disk structure's version, whose
// high bit marks a Firebird database (little-endian).
bool isFirebirdHeader(const QByteArray& head)
{
    // word(18) reads bytes 18 and 19, so fewer than 20 bytes cannot hold the fields checked here.
    if (head.size() < 20 || head.at(0) != 1)
        return false;
    // Two bytes, low byte first: bytes 00 10 at offset 16 give 0x1000 = 4096.
    const auto word = [&head](int at) { return uint(uchar(head.at(at))) | uint(uchar(head.at(at + 1))) << 8; };
    const uint pageSize = word(16);
    const uint ods = word(18);
    // Clearing the lowest set bit leaves zero only for a power of two, so 4096 passes and 3000
    // (3000 & 2999 != 0) does not.
    const bool validSize = pageSize >= 1024 && pageSize <= 32768 && (pageSize & (pageSize - 1)) == 0;
    return validSize && (ods & 0x8000) != 0;
}

struct Signature {
    const char* bytes;
    int size;
    ContentKind kind;
};

// Tried in order as prefixes of the head; the first match decides, and a head shorter than a
// signature never matches it.
const Signature kSignatures[] = {
    {"%PDF", 4, ContentKind::Pdf},
    {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8, ContentKind::Workbook},   // OLE2: xls
    {"PK\x03\x04", 4, ContentKind::Workbook},                         // zip: xlsx
    {"\x7F" "ELF", 4, ContentKind::Program},
    {"MZ", 2, ContentKind::Program},
    {"#!", 2, ContentKind::Program},
};

struct KindName {
    ContentKind kind;
    const char* name;
};

const KindName kKindNames[] = {
    {ContentKind::Empty, "um arquivo vazio"},
    {ContentKind::Database, "uma base de dados Firebird"},
    {ContentKind::Program, "um programa ou biblioteca"},
    {ContentKind::Pdf, "um PDF"},
    {ContentKind::Workbook, "uma planilha"},
    {ContentKind::Text, "um arquivo de texto"},
    {ContentKind::Other, "um arquivo binário de outro tipo"},
};

// LICON's list and its lock, and the lock of every output folder
// (outputfolderlock.h).
const char* const kStateFiles[] = {".morva-licon-planilhas.json", ".morva-licon-planilhas.trava", ".morva-pasta.trava"};

// The byte-order marks of UTF-16 (little- and big-endian): a text saved as
// "Unicode" by Windows Notepad, whose every other byte is zero.
const char* const kUtf16Marks[] = {"\xFF\xFE", "\xFE\xFF"};

// Needed because such text has zero bytes and would otherwise fail the zero-byte test and end as
// Other or Program.
bool isUtf16Text(const QByteArray& head)
{
    for (const char* mark : kUtf16Marks)
        if (head.startsWith(QByteArray::fromRawData(mark, 2)))
            return true;
    return false;
}

} // namespace

ContentKind contentKindOf(const QByteArray& head, qint64 size, bool executable)
{
    // Decided on the whole file's size, before any byte is looked at: a zero-length file is Empty
    // whatever its execute bits.
    if (size <= 0)
        return ContentKind::Empty;
    if (isFirebirdHeader(head))
        return ContentKind::Database;
    for (const Signature& s : kSignatures)
        if (head.startsWith(QByteArray::fromRawData(s.bytes, s.size)))
            return s.kind;
    // Only the head is searched, so a zero byte after the first kKindHeadSize bytes still leaves a
    // file Text.
    if (!head.contains('\0') || isUtf16Text(head))
        return ContentKind::Text;
    // The execute bits count only for binary content that matched nothing above: such a file with
    // a bit set is Program, without one Other.
    return executable ? ContentKind::Program : ContentKind::Other;
}

ContentKind contentKindAt(const QString& path)
{
    // O_NONBLOCK keeps open from waiting on a FIFO with no writer; links are followed since
    // O_NOFOLLOW is not given.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return ContentKind::Empty;
    // Zero-initialised so that, if fstat fails, st_mode is 0 and the S_ISREG test below reports
    // Empty.
    struct stat info {};
    QByteArray head(kKindHeadSize, Qt::Uninitialized);
    qsizetype got = 0;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        // read may return fewer bytes than asked, so it loops until the buffer is full or read
        // returns 0 (end of file) or an error.
        while (got < head.size()) {
            const ssize_t n = ::read(fd, head.data() + got, size_t(head.size() - got));
            if (n <= 0)
                break;
            got += n;
        }
    }
    ::close(fd);
    if (!S_ISREG(info.st_mode))
        return ContentKind::Empty;
    head.truncate(got);
    return contentKindOf(head, info.st_size, (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0);
}

QString contentKindName(ContentKind kind)
{
    for (const KindName& k : kKindNames)
        if (k.kind == kind)
            return QString::fromUtf8(k.name);
    return {};
}

bool neverReplaced(ContentKind kind)
{
    return kind == ContentKind::Database || kind == ContentKind::Program;
}

bool mayReplace(ContentKind output, ContentKind existing)
{
    // Tested before neverReplaced so that a missing or empty file may be written over by an output
    // of any kind.
    if (existing == ContentKind::Empty)
        return true;
    if (neverReplaced(existing))
        return false;
    // Examples: Pdf over Pdf is allowed, Pdf over Text refused, an Empty (undeclared) output over
    // a Workbook allowed.
    return output == ContentKind::Empty || output == existing;
}

QString kindRefusalText(const QString& path, ContentKind existing, ContentKind output)
{
    if (mayReplace(output, existing))
        return {};
    if (neverReplaced(existing))
        return writeFailureText(path, QString::fromUtf8("ele é %1, que nenhuma saída substitui")
                                          .arg(contentKindName(existing)));
    return writeFailureText(path, QString::fromUtf8("ele é %1, e esta saída é %2; uma saída só substitui um "
                                                    "arquivo vazio ou do seu tipo")
                                      .arg(contentKindName(existing), contentKindName(output)));
}

QString kindRefusalRemedy(const QString& path)
{
    return QString::fromUtf8("Mova ou renomeie o arquivo %1 (esta saída não o substitui), ou escolha outra pasta de "
                             "saída, e gere novamente.")
        .arg(path);
}

QStringList programStateFileNames()
{
    QStringList names;
    for (const char* name : kStateFiles)
        names << QLatin1String(name);
    return names;
}

bool isProgramStateFile(const QString& fileName)
{
    // Exact names first: this covers the folder lock, which does not share the list's prefix. The
    // comparison is case-sensitive.
    for (const char* name : kStateFiles)
        if (fileName == QLatin1String(name))
            return true;
    // LICON's list is kept in generations (".morva-licon-planilhas.<n>.json")
    // written under temporary names of the same start.
    return fileName.startsWith(QLatin1String(".morva-licon-planilhas."));
}

QString stateFileRefusalText(const QString& path, const QString& stateName)
{
    return writeFailureText(path, QString::fromUtf8("ele é um arquivo de controle do programa (%1), que nenhuma "
                                                    "saída substitui")
                                      .arg(stateName));
}

} // namespace platform
