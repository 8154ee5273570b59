#pragma once
// Spreadsheets written through LibreOffice Calc. Calc is reached through a
// module loaded at first use, so the program starts and runs everything else
// on a machine without LibreOffice; there, starting fails with a message
// that names LibreOffice Calc.
//
//   auto calc = platform::SpreadsheetApp::start();   // a private Calc
//   auto book = calc->newWorkbook();
//   platform::Worksheet sheet = book->sheet(1);
//   sheet.writeRows(1, 1, rows);                     // one block of rows
//   sheet.setBold(QStringLiteral("A1:AF1"));
//   book->saveAs(path);                              // "MS Excel 97" (.xls)
//   book->close();
//   // the Calc ends with the last reference to `calc`
//
// Rows and columns are counted from 1, as in the sheet. Every failure is a
// SpreadsheetError with a Portuguese text: what failed, then why (Calc's own
// English texts never reach it; a Calc that ended during the run says so). Each Calc runs on a profile of the
// program's own (calcprofile.h); a workbook is opened or written over only
// when no other program holds it (calclock.h).

#include <QString>

#include <memory>

#include "platform/errors.h"
#include "platform/replacingfile.h"
#include "platform/spreadsheet_values.h"

namespace platform {

namespace calcmodule {
class Document;
class Office;
}
class CalcProfile;

class SpreadsheetError : public Error {
public:
    using Error::Error;
    QString className() const override { return "ESpreadsheetError"; }
};

// The text of the failure when LibreOffice Calc is missing or cannot start.
QString calcMissingMessage();

class Worksheet {
public:
    QString name() const;
    void rename(const QString& name);
    // The rows as one block from (row, column); rows may differ in length.
    // Every cell written (writeRows, writeCell) is a cell the court may read:
    // each control character of a text (text.h, isControlChar) becomes a
    // blank.
    void writeRows(int row, int column, const QList<CellRow>& rows);
    void writeCell(int row, int column, const CellValue& value);
    void writeCell(const QString& address, const CellValue& value);   // "AF1"
    void setBold(const QString& range);                               // "A7", "A1:AF1"
    void setBold(int row, int column);
    // Width of the column in characters of the standard font, as Excel
    // counts them (digits of Arial 10, the default font of new workbooks).
    void setColumnWidth(int column, int characters);
    void setColumnWidth(const QString& address, int characters);      // the cell's column

    // Read back from Calc (for checks).
    bool isBold(const QString& address) const;
    int columnWidth(int column) const;   // characters
    bool isEmpty(const QString& address) const;

private:
    friend class SpreadsheetDocument;
    // where: the workbook as a message names it ("no modelo \"...\"").
    Worksheet(std::shared_ptr<calcmodule::Document> document, int index, QString where);
    void select() const;

    std::shared_ptr<calcmodule::Document> m_document;
    int m_index;
    QString m_where;
};

class SpreadsheetApp;

class SpreadsheetDocument {
public:
    ~SpreadsheetDocument();   // closes the document unless it was shown
    SpreadsheetDocument(const SpreadsheetDocument&) = delete;
    SpreadsheetDocument& operator=(const SpreadsheetDocument&) = delete;

    int sheetCount() const;
    // A sheet that is not there is a SpreadsheetError naming the workbook
    // (the template or file it was opened from), so a damaged template is
    // found: "Planilha "Identificação" não encontrada no modelo "<path>".".
    Worksheet sheet(int index) const;             // 1-based
    Worksheet sheet(const QString& name) const;   // without regard to case
    // A new empty sheet after the last one.
    Worksheet appendSheet(const QString& name);

    // Saves as real Excel 97 (BIFF8) .xls: Calc writes it in its profile, and
    // it is copied beside the path and renamed over it only when complete
    // (ReplacingFile), so a failure never leaves a half file where a good one
    // was; the failure names the file and the system's reason. An output
    // (the default) passes the rule of every output (replacingfile.h); the
    // program's own file (a template in the folder it reads them from) is
    // written there as one (ReplacingFile::Role::OwnFile).
    void saveAs(const QString& path, ReplacingFile::Role role = ReplacingFile::Role::Output);
    // Saves to the path and binds the document to it (the user's "Save"
    // writes there again as .xls); used before handing a document over.
    void saveAsBound(const QString& path);
    // Hands the document to the user: its window shows, unsaved, and its
    // first "Save" proposes .xls. Needs SpreadsheetApp::canShowDocuments().
    void show();
    void close();

private:
    friend class SpreadsheetApp;
    SpreadsheetDocument(std::shared_ptr<SpreadsheetApp> app, calcmodule::Document* document, QString where);

    std::shared_ptr<SpreadsheetApp> m_app;   // the Calc lives as long as its documents
    std::shared_ptr<calcmodule::Document> m_document;
    QString m_where;   // "na pasta de trabalho", "no modelo \"<path>\"" ...
    bool m_shown = false;
    bool m_closed = false;
};

class SpreadsheetApp : public std::enable_shared_from_this<SpreadsheetApp> {
public:
    enum class Mode { Hidden, CanShow };

    // Starts a private Calc (its own profile and connection, ended with the
    // last reference). CanShow starts one whose documents can be shown when
    // there is a display and a LibreOffice with a user interface; elsewhere
    // it is the same as Hidden. Throws SpreadsheetError.
    static std::shared_ptr<SpreadsheetApp> start(Mode mode = Mode::Hidden);
    ~SpreadsheetApp();
    SpreadsheetApp(const SpreadsheetApp&) = delete;
    SpreadsheetApp& operator=(const SpreadsheetApp&) = delete;

    // A new workbook whose sheets are named "Plan1"... and whose default font
    // is Arial 10, as Excel's own.
    std::unique_ptr<SpreadsheetDocument> newWorkbook();
    std::unique_ptr<SpreadsheetDocument> openWorkbook(const QString& path);
    // Opens an unnamed copy of the workbook at the path.
    std::unique_ptr<SpreadsheetDocument> openTemplate(const QString& path);
    bool canShowDocuments() const;

private:
    friend class SpreadsheetDocument;
    SpreadsheetApp(calcmodule::Office* office, std::unique_ptr<CalcProfile> profile);
    // what: the failure when there is no document; where: the workbook as a
    // message names it.
    std::unique_ptr<SpreadsheetDocument> adopt(calcmodule::Document* document, const QString& what,
                                               const QString& where);
    // Before a workbook at `path` is opened or written over.
    void releaseLock(const QString& path) const;

    calcmodule::Office* m_office;
    std::unique_ptr<CalcProfile> m_profile;
};

// Before a workbook or a template is handed to Calc, which reads it itself:
// only a regular file no larger than a workbook may be goes (a named pipe
// would hold Calc, and the run, for ever; a device would be read without
// end), and only one that begins as a workbook does (.xls, .xlsx, .ods):
// Calc would import any other as text. Throws SpreadsheetError naming the
// file and what stands there, or "o arquivo não é uma planilha".
void checkSpreadsheetInput(const QString& path);

// Rows to hand to Calc at a time when `total` rows are written, so that a
// progress bar moves with them: about a tenth of the total, from 100 to 1000
// rows (each block costs a few calls to Calc).
int rowsPerBlock(int total);

// "A1" -> (1, 1), "AF12" -> (12, 32); false for anything else.
bool parseCellAddress(const QString& address, int* row, int* column);
// Column number (1-based) to its letters: 1 -> "A", 32 -> "AF".
QString columnLetters(int column);

} // namespace platform
