#pragma once
// Cell values of a worksheet of an .xlsx (Office Open XML) or .xls (BIFF)
// workbook, read whole into memory.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace platform {

class Workbook {
public:
    // Reads the named sheet (compared without regard to case), or the first
    // sheet when sheetName is empty. The kind of file is told by its content.
    // Throws platform::Error when the file is missing, unreadable or corrupt,
    // or has no such sheet.
    static Workbook open(const QString& path, const QString& sheetName = {});

    QStringList sheetNames() const { return m_sheetNames; }
    QString sheetName() const { return m_sheetName; }
    // Number of the last row holding a value (1-based); 0 for an empty sheet.
    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return m_columnCount; }
    // Value of a cell, rows and columns counted from 1 as in the sheet.
    // Texts are QString, numbers double, date cells QDate (QDateTime when
    // they hold a time of day, QTime for a time alone), booleans bool; an
    // empty or out-of-range cell gives a null QVariant.
    QVariant cell(int row, int column) const;
    // The value as text: whole numbers without decimals ("11120000"), other
    // numbers in their shortest form with ".", dates "dd/MM/yyyy".
    QString text(int row, int column) const;

    // Filled by the readers of each format.
    struct Sheet {
        QStringList names;
        QString name;
        QList<QVariantList> rows;
    };
    explicit Workbook(Sheet sheet);

private:
    QStringList m_sheetNames;
    QString m_sheetName;
    QList<QVariantList> m_rows;
    int m_columnCount = 0;
};

} // namespace platform
