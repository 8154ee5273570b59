#pragma once
// Reading an .xls workbook through the reader program (morva-xls): FreeXL
// runs in that process, so a damaged file that brings it down ends the
// reader, and this program says the file could not be read.

#include <QString>

#include "platform/workbook.h"

namespace platform {

// Reads the named sheet (or the first) of an .xls workbook. False, with the
// reason in Portuguese, when the file could not be read.
bool readXlsSheet(const QString& path, const QString& sheetName, Workbook::Sheet& sheet, QString& reason);

} // namespace platform
