#pragma once
// What a file is, known by its first bytes, and which files an output may
// take the place of. An output replaces only an empty file or one of its own
// kind: a PDF a PDF, a workbook a workbook (xls or xlsx), a text file (a
// court file, a listing) a text file. A Firebird database (whatever its name
// or folder) and a program or library are never replaced, nor the
// program's own state files (the LICON list and its lock, the lock of an
// output folder), which are known by their names. ReplacingFile applies the
// rule to every output; a command checks its outputs with it before its run
// (cli/common/SaidaNaoLida.h). An output that ends empty (a court file with
// no record this month) is of the kind its writer declares
// (ReplacingFile::setOutputKind), so it replaces no file that its bytes,
// had there been any, would not replace.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

enum class ContentKind {
    Empty,      // no byte: anything may take its place
    Database,   // a Firebird database (its header page)
    Program,    // an executable or a library (ELF, "MZ", "#!", or executable and binary)
    Pdf,        // "%PDF"
    Workbook,   // an xls (OLE2) or xlsx (zip) workbook
    Text,       // no zero byte in its first block (a court file, a listing, XML, a settings
                // file), or UTF-16 with its byte-order mark (the same saved as "Unicode")
    Other,      // any other binary file
};

// How many first bytes tell a file's kind.
inline constexpr int kKindHeadSize = 4096;

// The kind of a file that begins with `head` (up to kKindHeadSize bytes;
// `size`: the whole file's) and whose permissions give someone the right to
// run it (`executable`). The bits alone do not make a program of a PDF, a
// workbook or text: folders shared from Windows show every file executable.
ContentKind contentKindOf(const QByteArray& head, qint64 size, bool executable);
// The kind of the regular file at `path` (links followed); Empty when there
// is none or it cannot be read.
ContentKind contentKindAt(const QString& path);

// What a file of that kind is, to name it: "uma base de dados Firebird".
QString contentKindName(ContentKind kind);

// Whether no output ever replaces a file of that kind.
bool neverReplaced(ContentKind kind);
// Whether an output of kind `output` may take the place of a file of kind
// `existing`. An output of unknown kind (Empty) may replace any file but a
// database or a program.
bool mayReplace(ContentKind output, ContentKind existing);
// Why an output of kind `output` may not replace `path` of kind `existing`,
// as the whole message ("Não foi possível gravar o arquivo <path>: ele é um
// PDF, e esta saída é uma planilha; ..."). Empty when it may.
QString kindRefusalText(const QString& path, ContentKind existing, ContentKind output);

// What the user can do about `path`, which an output may not replace: move
// or rename it, or write the output elsewhere (the hint of a SAGRES file's
// error row).
QString kindRefusalRemedy(const QString& path);

// The names of the program's own state files in an output folder (LICON's
// list of workbooks and its lock, the folder's lock: outputfolderlock.h).
QStringList programStateFileNames();
// Whether `fileName` (no folder) is one of the program's own state files in
// an output folder: the LICON list of workbooks and its lock, the folder's
// lock.
bool isProgramStateFile(const QString& fileName);
// The message of an output refused because `path` is (or leads to) the
// state file `stateName`.
QString stateFileRefusalText(const QString& path, const QString& stateName);

} // namespace platform
