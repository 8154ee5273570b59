#pragma once
// Reading a workbook through the reader program (morva-workbook): the
// format readers run in that process, so that a damaged or hostile file
// which brings one down, or makes it use up its memory, ends the reader,
// and this program says the file could not be read.

#include <QString>

#include "platform/workbook.h"

namespace platform {

// Reads the named sheet (or the first) of the workbook open as `fd` (handed
// to the reader as its standard input). False, with the reason in
// Portuguese, when it could not be read.
bool readSheetInReader(int fd, const QString& sheetName, Workbook::Sheet& sheet, QString& reason);

} // namespace platform
