#pragma once
// What an .xls (BIFF8) keeps about its look, read straight from the file:
// the fonts (the first is the workbook's default, the unit of column
// widths), the sheet names and the column widths, as a reader such as Excel
// finds them. The cell values are read by platform::Workbook.

#include <QMap>
#include <QString>
#include <QStringList>

namespace testsupport {

struct BiffLook {
    QStringList fonts;           // font names, in the file's order
    QStringList sheets;
    // Width of each column (0-based) with a width of its own, in characters
    // of the default font as the file counts them (margin included).
    QMap<int, double> columnWidths;
};

// Reads the .xls at `path`; empty when it is not a BIFF8 workbook.
BiffLook readBiffLook(const QString& path);

} // namespace testsupport
