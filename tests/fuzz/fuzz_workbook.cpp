// Workbooks: the bytes as an .xlsx or .xls file (the reader tells them by
// content), every cell read.

#include "fuzztarget.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

#include "platform/errors.h"
#include "platform/workbook.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath("planilha");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    try {
        const platform::Workbook book = platform::Workbook::open(path);
        long reads = 0;   // a sheet of the format's full size has 17 billion cells
        for (int row = 1; row <= book.rowCount() && reads < 100000; ++row)
            for (int column = 1; column <= book.columnCount() && reads < 100000; ++column, ++reads)
                (void)book.text(row, column);
    } catch (const platform::Error&) {
    }
    return 0;
}
