// The .xls reader: FreeXL reads the BIFF records of the compound document.

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTime>

#include <freexl.h>

#include "readers.h"

namespace platform::workbookreader {

namespace {

// The sheet size of the BIFF8 format, the largest of the .xls versions: a
// file that claims more is damaged.
constexpr unsigned int kMaxRows = 65536;
constexpr unsigned short kMaxColumns = 256;

// Owns the FreeXL handle for one file: the constructor throws ReadFailure if FreeXL cannot open
// it, so the destructor only runs on an opened handle.
class XlsHandle {
public:
    explicit XlsHandle(const QString& path)
    {
        if (freexl_open(QFile::encodeName(path).constData(), &m_handle) != FREEXL_OK)
            throw ReadFailure{QStringLiteral("arquivo corrompido ou não é uma pasta de trabalho")};
    }
    ~XlsHandle() { freexl_close(m_handle); }
    XlsHandle(const XlsHandle&) = delete;
    // Copying is refused so the handle is closed exactly once.
    XlsHandle& operator=(const XlsHandle&) = delete;
    const void* get() const { return m_handle; }

private:
    const void* m_handle = nullptr;
};

// Turns any FreeXL return code other than FREEXL_OK into a ReadFailure naming what was being read
// and the code.
void check(int rc, const QString& what)
{
    if (rc != FREEXL_OK)
        throw ReadFailure{QStringLiteral("não foi possível ler %1 (erro %2 do FreeXL)").arg(what).arg(rc)};
}

void check(int rc, const char* what)
{
    check(rc, QString::fromUtf8(what));
}

QVariant cellValue(const FreeXL_CellValue& v)
{
    switch (v.type) {
    // Integers become double as well, matching the number type the Workbook documents.
    case FREEXL_CELL_INT: return double(v.value.int_value);
    case FREEXL_CELL_DOUBLE: return v.value.double_value;
    case FREEXL_CELL_TEXT: case FREEXL_CELL_SST_TEXT: return QString::fromUtf8(v.value.text_value);
    case FREEXL_CELL_DATE:
        // Date, date-time and time cells arrive from FreeXL as text and are parsed back with these
        // fixed formats.
        return QDate::fromString(QString::fromLatin1(v.value.text_value), "yyyy-MM-dd");
    case FREEXL_CELL_DATETIME:
        return QDateTime::fromString(QString::fromLatin1(v.value.text_value), "yyyy-MM-dd hh:mm:ss");
    case FREEXL_CELL_TIME:
        return QTime::fromString(QString::fromLatin1(v.value.text_value), "hh:mm:ss");
    // Other cell types, empty cells among them, give a null value, which readXls then skips.
    default: return {};
    }
}

// The index of the sheet to read, and every sheet's name into `sheet`.
int chooseSheet(const XlsHandle& xls, const QString& sheetName, Workbook::Sheet& sheet)
{
    unsigned int count = 0;
    check(freexl_get_info(xls.get(), FREEXL_BIFF_SHEET_COUNT, &count), "a contagem de planilhas");
    int chosen = -1;
    // The loop stops at 0xFFFF because sheet indices are passed to FreeXL as quint16.
    for (unsigned int i = 0; i < count && i <= 0xFFFF; ++i) {
        const char* name = nullptr;
        check(freexl_get_worksheet_name(xls.get(), quint16(i), &name), "o nome da planilha");
        sheet.names << QString::fromUtf8(name);
        // Only the first match is chosen, so of two sheets whose names differ only in case the
        // earlier wins; every name is still listed.
        if (chosen < 0 && (sheetName.isEmpty() || sheet.names.last().compare(sheetName, Qt::CaseInsensitive) == 0))
            chosen = int(i);
    }
    if (chosen < 0)
        throw ReadFailure{sheetName.isEmpty() ? QStringLiteral("nenhuma planilha")
                                              : QStringLiteral("planilha \"%1\" ausente").arg(sheetName)};
    return chosen;
}

} // namespace

Workbook::Sheet readXls(const QString& path, const QString& sheetName)
{
    const XlsHandle xls(path);
    Workbook::Sheet sheet;
    const int chosen = chooseSheet(xls, sheetName, sheet);
    sheet.name = sheet.names[chosen];
    check(freexl_select_active_worksheet(xls.get(), quint16(chosen)), "a planilha escolhida");
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    check(freexl_worksheet_dimensions(xls.get(), &rowCount, &columnCount), "as dimensões da planilha");
    // Dimensions beyond BIFF8 limits are refused before any cell loop, bounding the work at 65536
    // by 256 reads.
    if (rowCount > kMaxRows || columnCount > kMaxColumns)
        throw ReadFailure{QStringLiteral("dimensões da planilha fora dos limites")};
    for (unsigned int r = 0; r < rowCount; ++r)
        for (unsigned short c = 0; c < columnCount; ++c) {
            FreeXL_CellValue v;
            // FreeXL counts rows and columns from 0; the message and the stored cell add 1, so row
            // 0, column 0 becomes cell (1,1).
            check(freexl_get_cell_value(xls.get(), r, c, &v),
                  QStringLiteral("a célula da linha %1, coluna %2").arg(r + 1).arg(c + 1));
            QVariant value = cellValue(v);
            if (!value.isNull())
                sheet.cells.append({int(r) + 1, int(c) + 1, std::move(value)});
        }
    return sheet;
}

} // namespace platform::workbookreader
