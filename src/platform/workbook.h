#pragma once
// Cell values of a worksheet of an .xlsx (Office Open XML) or .xls (BIFF)
// workbook. The reader program (workbookreader.h) reads the file, so that a
// damaged or hostile workbook cannot take this program down; the cells
// holding a value are kept, and nothing for the empty ones, so memory
// follows what the sheet holds whatever its size.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace platform {

class Workbook {
public:
    // Reads the named sheet (compared without regard to case), or the first
    // sheet when sheetName is empty. The kind of file is told by its content.
    // Throws platform::Error when the file is missing, unreadable, corrupt,
    // not a regular file or larger than a workbook may be, or has no such
    // sheet.
    static Workbook open(const QString& path, const QString& sheetName = {});

    QStringList sheetNames() const { return m_sheetNames; }
    QString sheetName() const { return m_sheetName; }
    // Number of the last row holding a value (1-based); 0 for an empty sheet.
    int rowCount() const { return m_rowCount; }
    // Number of the last column holding a value in any row.
    int columnCount() const { return m_columnCount; }
    // Value of a cell, rows and columns counted from 1 as in the sheet.
    // Texts are QString, numbers double, date cells QDate (QDateTime when
    // they hold a time of day, QTime for a time alone), booleans bool; an
    // empty or out-of-range cell gives a null QVariant.
    QVariant cell(int row, int column) const;
    // The value as text: whole numbers without decimals ("11120000"), other
    // numbers in their shortest form with ".", dates "dd/MM/yyyy".
    QString text(int row, int column) const;

    // One cell as a reader found it.
    struct Cell {
        int row = 0;      // from 1
        int column = 0;   // from 1
        QVariant value;
    };
    // Filled by the readers of each format: the cells in any order; a cell
    // given twice keeps its last value.
    struct Sheet {
        QStringList names;
        QString name;
        QList<Cell> cells;
    };
    explicit Workbook(Sheet sheet);

private:
    QStringList m_sheetNames;
    QString m_sheetName;
    QList<Cell> m_cells;   // holding a value, by row and then column
    int m_rowCount = 0;
    int m_columnCount = 0;
};

} // namespace platform

Q_DECLARE_TYPEINFO(platform::Workbook::Cell, Q_RELOCATABLE_TYPE);
