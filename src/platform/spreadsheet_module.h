#pragma once
// What the Calc module (calc_uno/, built as libmorva_calc.so and loaded at
// first use by spreadsheet.cpp) offers the program. Nothing crosses this
// line as an exception: every call answers false (or null) and leaves its
// reason in lastError(). Rows and columns are counted from 0 here.

#include <QList>
#include <QString>

#include "platform/spreadsheet_values.h"

namespace platform::calcmodule {

// Raised whenever a function below changes its meaning.
inline constexpr int kInterfaceVersion = 4;
inline constexpr char kStartSymbol[] = "morva_calc_start";
// The name of the pipe the module talks to its office through begins with
// this and the program's process id: "morva_calc_<pid>_<n>_<random>".
inline constexpr char kPipePrefix[] = "morva_calc_";

struct StartOptions {
    QString sofficeBinary;     // empty: the LibreOffice the module was built against
    bool visibleDocuments = false;  // start with a user interface, so documents can be shown
    QString profile;           // the LibreOffice profile folder (made by the program)
    int profileLock = -1;      // descriptor the office inherits while it runs
};

class Document {
public:
    virtual ~Document() = default;
    virtual QString lastError() const = 0;

    virtual int sheetCount() = 0;                       // -1 on failure
    virtual bool selectSheet(int index) = 0;
    virtual QString sheetName() = 0;
    // Names the selected sheet.
    virtual bool renameSheet(const QString& name) = 0;
    // A new empty sheet with that name after the last one.
    virtual bool appendSheet(const QString& name) = 0;
    // The font of the document's default cell style (every cell without a
    // font of its own, and the unit of column widths in an .xls).
    virtual bool setDefaultFont(const QString& name, double points) = 0;

    // Writes the rows as one block whose top-left cell is (row, column).
    virtual bool writeBlock(int row, int column, const QList<CellRow>& rows) = 0;
    virtual bool setBold(int firstRow, int firstColumn, int lastRow, int lastColumn) = 0;
    virtual bool setColumnWidth(int column, int hundredthsOfMm) = 0;
    virtual bool isBold(int row, int column, bool* bold) = 0;
    virtual bool columnWidth(int column, int* hundredthsOfMm) = 0;
    virtual bool isEmptyCell(int row, int column, bool* empty) = 0;

    // Writes the document to the path with the named export filter; the
    // document stays unbound to that file.
    virtual bool storeTo(const QString& path, const QString& filter) = 0;
    // Writes the document to the path and binds it to that file, so that
    // the user's "Save" writes there in the same format.
    virtual bool storeAs(const QString& path, const QString& filter) = 0;
    // Proposes the filter for the user's first "Save" of a new document.
    virtual bool setSaveFilter(const QString& filter) = 0;
    // Shows the document's window to the user; the office then stays open.
    virtual bool show() = 0;
    virtual bool close() = 0;
};

class Office {
public:
    // Ends the office, unless a document was shown to the user.
    virtual ~Office() = default;
    virtual QString lastError() const = 0;
    // A new, hidden workbook; null on failure.
    virtual Document* newDocument() = 0;
    // The workbook at the path, hidden; as a template it is an unnamed copy.
    virtual Document* loadDocument(const QString& path, bool asTemplate) = 0;
    // Whether documents can be shown: a display and a LibreOffice with a
    // user interface, started as StartOptions::visibleDocuments asked.
    virtual bool canShowDocuments() const = 0;
};

// extern "C" Office* morva_calc_start(int version, const StartOptions* options, QString* error)
// Starts a private LibreOffice (the given profile, own pipe) and answers once
// it takes calls; null with the reason in *error otherwise.
using StartFunction = Office* (*)(int version, const StartOptions* options, QString* error);

} // namespace platform::calcmodule
