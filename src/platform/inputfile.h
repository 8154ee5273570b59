#pragma once
// Files the program reads but does not make: settings files, report
// templates and their pictures, data tables, workbooks. Only a regular file
// (or a link to one) no larger than its kind allows is read: a device, a
// named pipe or a folder in its place would hold the program or fill its
// memory, so it is refused without being read, with the reason in
// Portuguese. The program's own resources (":/..." paths: built-in layouts,
// tables) are read as they are.

#include <QByteArray>
#include <QString>

namespace platform {

// What a file holds, which sets how large it may be and how a message
// names it.
enum class FileKind {
    Settings,         // ZUNK.INI, MORVAPARAM.INI, grid layouts
    ReportTemplate,   // MORVA_*.RTM
    Picture,          // pictures a template names
    DataTable,        // data packets: court tables, LC 101 lines, sent tenders
    Workbook,         // .xlsx and .xls
    LockFile,         // the lock file an office program leaves beside a document
};

// One file opened for reading after its checks.
class InputFile {
public:
    enum Status {
        Opened,
        NotOpened,   // missing or not readable: error() holds the system's number
        Refused,     // not a regular file, or larger than its kind allows
    };

    InputFile() = default;
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    Status open(const QString& path, FileKind kind);
    // The whole content; false when reading failed or the file grew past
    // its kind's size while it was read (reason() tells which).
    bool readAll(QByteArray& data);

    // The open file's descriptor (-1 when not open, and for a resource); it
    // stays owned here.
    int handle() const { return m_fd; }
    int error() const { return m_error; }
    // Why the file was not opened or read, without its name.
    QString reason() const { return m_reason; }
    // "Não foi possível ler o modelo de relatório "<path>": <reason>."
    QString failureText() const;

private:
    Status fail(Status status, int error, const QString& reason);

    QString m_path;
    FileKind m_kind = FileKind::Settings;
    qint64 m_limit = 0;
    int m_fd = -1;
    bool m_resource = false;
    int m_error = 0;
    QString m_reason;
};

// "Não foi possível ler a tabela "<path>": <reason>.": how a file that was
// opened but whose content cannot be taken (a damaged table, a template
// that is no layout) is told, in the words of a file that cannot be opened.
QString readFailureText(const QString& path, FileKind kind, const QString& reason);

// The whole content of the file. Throws platform::Error with the failure
// text when it cannot be opened, is refused or cannot be read.
QByteArray readInputFile(const QString& path, FileKind kind);

// Whether anything stands at `path` (a link is followed): a file of any
// kind, or something that cannot be looked at (no permission). Only a path
// where nothing is (or a link that leads nowhere) gives false: that is a
// missing file, anything else is there and is refused or read.
bool somethingAt(const QString& path);

// What stands at a path whose mode (st_mode) is not a regular file's: "é uma
// pasta", "é um pipe nomeado", "é um socket", "é um link simbólico" (a link
// looked at itself), "é um dispositivo".
QString notRegularKindText(unsigned mode);

// Why what stands at `path` cannot be read as a file when it is not a
// regular one: "não é um arquivo comum (é um dispositivo)", "(é uma
// pasta)" ...; empty when it is a regular file or nothing is there.
QString notRegularFileReason(const QString& path);

} // namespace platform
