#pragma once
// The readers of each workbook format inside the reader program: each reads
// one sheet of the file at `path` and throws ReadFailure, with the reason in
// Portuguese, when it cannot.

#include <QString>

#include "platform/workbook.h"

namespace platform::workbookreader {

struct ReadFailure {
    QString reason;
};

// Office Open XML (.xlsx), through QuaZip and Qt's XML stream.
Workbook::Sheet readXlsx(const QString& path, const QString& sheetName);
// BIFF (.xls), through FreeXL.
Workbook::Sheet readXls(const QString& path, const QString& sheetName);

} // namespace platform::workbookreader
