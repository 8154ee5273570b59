// Workbooks: the bytes as an .xlsx or .xls file, every cell read. An .xlsx
// goes to its reader in this process, so that the fuzzer sees its code;
// anything else through the reader program, as the program reads it.

#include "fuzztarget.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

#include "platform/errors.h"
#include "platform/workbook.h"
#include "platform/workbook_reader/readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath("planilha");
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(bytes);
    }
    try {
        const platform::Workbook book = bytes.startsWith("PK")
            ? platform::Workbook(platform::workbookreader::readXlsx(path, {}))
            : platform::Workbook::open(path);
        long reads = 0;   // a sheet of the format's full size has 17 billion cells
        for (int row = 1; row <= book.rowCount() && reads < 100000; ++row)
            for (int column = 1; column <= book.columnCount() && reads < 100000; ++column, ++reads)
                (void)book.text(row, column);
    } catch (const platform::Error&) {
    } catch (const platform::workbookreader::ReadFailure&) {
    }
    return 0;
}
