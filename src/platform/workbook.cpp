// Workbook reader: .xlsx through QuaZip and the XML parts of the package,
// .xls through the reader program (xlsreader.h).

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <cmath>

#include "platform/errors.h"
#include "platform/text.h"
#include "platform/workbook.h"
#include "platform/xlsreader.h"

namespace platform {

namespace {

[[noreturn]] void fail(const QString& path, const QString& why)
{
    throw Error(QStringLiteral("Não foi possível ler a planilha \"%1\": %2").arg(path, why));
}

// Removes empty rows at the end and empty cells at the end of each row.
void trimEmpty(QList<QVariantList>& rows)
{
    for (QVariantList& row : rows)
        while (!row.isEmpty() && (row.last().isNull()
                                  || (row.last().typeId() == QMetaType::QString
                                      && row.last().toString().isEmpty())))
            row.removeLast();
    while (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
}

void setCell(QList<QVariantList>& rows, int row, int column, const QVariant& value)
{
    if (row < 1 || column < 1 || value.isNull())
        return;
    if (rows.size() < row)
        rows.resize(row);
    QVariantList& cells = rows[row - 1];
    if (cells.size() < column)
        cells.resize(column);
    cells[column - 1] = value;
}

// Serial day numbers of the sheets count from 1899-12-30.
QVariant serialToDate(double serial)
{
    if (!std::isfinite(serial) || serial < 0 || serial > 2958465)   // 9999-12-31
        return serial;
    const QDate base(1899, 12, 30);
    const double days = std::floor(serial);
    const int ms = int(std::llround((serial - days) * 86400000.0));
    if (days == 0 && ms > 0)
        return QTime::fromMSecsSinceStartOfDay(ms % 86400000);
    const QDate date = base.addDays(qint64(days));
    if (ms == 0)
        return date;
    return QDateTime(date, QTime(0, 0)).addMSecs(ms);
}

// ---- .xlsx ----------------------------------------------------------------

class XlsxPackage {
public:
    explicit XlsxPackage(const QString& path) : m_path(path), m_zip(path)
    {
        if (!m_zip.open(QuaZip::mdUnzip))
            fail(path, QStringLiteral("arquivo corrompido ou não é uma pasta de trabalho"));
    }
    bool has(const QString& name) { return m_zip.setCurrentFile(name, QuaZip::csInsensitive); }
    QByteArray part(const QString& name, bool required = true)
    {
        if (!has(name)) {
            if (required)
                fail(m_path, QStringLiteral("parte \"%1\" ausente").arg(name));
            return {};
        }
        QuaZipFile file(&m_zip);
        if (!file.open(QIODevice::ReadOnly))
            fail(m_path, QStringLiteral("parte \"%1\" ilegível").arg(name));
        const QByteArray data = file.readAll();
        file.close();   // checks the CRC
        if (file.getZipError() != UNZ_OK)
            fail(m_path, QStringLiteral("parte \"%1\" corrompida").arg(name));
        return data;
    }
    const QString& path() const { return m_path; }
private:
    QString m_path;
    QuaZip m_zip;
};

void checkXml(const QXmlStreamReader& xml, const XlsxPackage& pkg, const QString& part)
{
    if (xml.hasError())
        fail(pkg.path(), QStringLiteral("XML inválido em \"%1\": %2").arg(part, xml.errorString()));
}

QStringList readSharedStrings(XlsxPackage& pkg)
{
    QStringList strings;
    const QByteArray data = pkg.part("xl/sharedStrings.xml", false);
    if (data.isEmpty())
        return strings;
    QXmlStreamReader xml(data);
    QString current;
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("si"))
                current.clear();
            else if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && !phonetic)
                current += xml.readElementText();
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("si"))
                strings << current;
            else if (xml.name() == QLatin1String("rPh"))
                --phonetic;
        }
    }
    checkXml(xml, pkg, "xl/sharedStrings.xml");
    return strings;
}

bool isDateFormatCode(QString code)
{
    code.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"|\\[[^\\]]*\\]|\\\\.")));
    return code.contains(QRegularExpression(QStringLiteral("[dDmMyYhHsS]")))
           && !code.contains(QRegularExpression(QStringLiteral("^[#0.,%E+\\-;() ]*$")));
}

// Style indexes (cellXfs) whose number format shows a date or time.
QSet<int> readDateStyles(XlsxPackage& pkg)
{
    QSet<int> dateStyles;
    const QByteArray data = pkg.part("xl/styles.xml", false);
    if (data.isEmpty())
        return dateStyles;
    QSet<int> dateFormats = {14, 15, 16, 17, 18, 19, 20, 21, 22, 45, 46, 47};
    QXmlStreamReader xml(data);
    bool inCellXfs = false;
    int xfIndex = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto attrs = xml.attributes();
            if (xml.name() == QLatin1String("numFmt")) {
                if (isDateFormatCode(attrs.value("formatCode").toString()))
                    dateFormats.insert(attrs.value("numFmtId").toInt());
            } else if (xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = true;
            } else if (xml.name() == QLatin1String("xf") && inCellXfs) {
                if (dateFormats.contains(attrs.value("numFmtId").toInt()))
                    dateStyles.insert(xfIndex);
                ++xfIndex;
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
    checkXml(xml, pkg, "xl/styles.xml");
    return dateStyles;
}

struct SheetRef {
    QString name;
    QString part;
};

QString relationshipTarget(XlsxPackage& pkg, const QString& id)
{
    QXmlStreamReader xml(pkg.part("xl/_rels/workbook.xml.rels"));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")
            && xml.attributes().value("Id") == id) {
            const QString target = xml.attributes().value("Target").toString();
            if (target.startsWith('/'))
                return target.mid(1);
            return target.startsWith(QLatin1String("xl/")) ? target : "xl/" + target;
        }
    }
    checkXml(xml, pkg, "xl/_rels/workbook.xml.rels");
    return {};
}

QList<SheetRef> readSheetList(XlsxPackage& pkg)
{
    QList<SheetRef> sheets;
    QList<QString> ids;
    QXmlStreamReader xml(pkg.part("xl/workbook.xml"));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("sheet")) {
            const auto attrs = xml.attributes();
            QString id;
            for (const auto& a : attrs)
                if (a.name() == QLatin1String("id"))
                    id = a.value().toString();
            sheets << SheetRef{attrs.value("name").toString(), {}};
            ids << id;
        }
    }
    checkXml(xml, pkg, "xl/workbook.xml");
    for (int i = 0; i < sheets.size(); ++i) {
        sheets[i].part = relationshipTarget(pkg, ids[i]);
        if (sheets[i].part.isEmpty())
            sheets[i].part = QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1);
    }
    return sheets;
}

// The sheet size of the .xlsx format: rows 1 to 1,048,576, columns A to XFD.
constexpr int kMaxRow = 1048576;
constexpr int kMaxColumn = 16384;

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.toUpper().unicode();
    return u >= 'A' && u <= 'Z';
}

// "BC12" -> column 55, row 12; false for anything else or outside the sheet.
bool parseCellRef(QStringView ref, int& row, int& column)
{
    column = 0;
    int i = 0;
    for (; i < ref.size() && isAsciiLetter(ref[i]); ++i) {
        column = column * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (column > kMaxColumn)
            return false;
    }
    bool ok = false;
    row = ref.mid(i).toInt(&ok);
    return ok && column > 0 && row >= 1 && row <= kMaxRow;
}

struct XlsxCell {
    int row = 0, column = 0, style = -1;
    QString type, value, inlineText;
};

QVariant xlsxValue(const XlsxCell& c, const QStringList& shared, const QSet<int>& dateStyles)
{
    if (c.type == QLatin1String("inlineStr"))
        return c.inlineText;
    if (c.type == QLatin1String("s")) {
        const int i = c.value.toInt();
        return i >= 0 && i < shared.size() ? QVariant(shared[i]) : QVariant();
    }
    if (c.type == QLatin1String("str") || c.type == QLatin1String("e"))
        return c.value;
    if (c.type == QLatin1String("d")) {
        const QDateTime dt = QDateTime::fromString(c.value, Qt::ISODateWithMs);
        return dt.time() == QTime(0, 0) ? QVariant(dt.date()) : QVariant(dt);
    }
    if (c.type == QLatin1String("b"))
        return c.value.trimmed() == QLatin1String("1");
    if (c.value.isEmpty())
        return {};
    bool ok = false;
    const double v = c.value.toDouble(&ok);
    if (!ok)
        return c.value;
    return dateStyles.contains(c.style) ? serialToDate(v) : QVariant(v);
}

QList<QVariantList> readXlsxSheet(XlsxPackage& pkg, const QString& part, const QStringList& shared,
                                  const QSet<int>& dateStyles)
{
    QList<QVariantList> rows;
    QXmlStreamReader xml(pkg.part(part));
    XlsxCell cell;
    int currentRow = 0, nextColumn = 1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto attrs = xml.attributes();
            if (xml.name() == QLatin1String("row")) {
                currentRow = attrs.hasAttribute("r") ? attrs.value("r").toInt() : currentRow + 1;
                if (currentRow < 1 || currentRow > kMaxRow)
                    fail(pkg.path(), QStringLiteral("linha %1 fora dos limites da planilha")
                                         .arg(attrs.value("r").toString()));
                nextColumn = 1;
            } else if (xml.name() == QLatin1String("c")) {
                cell = XlsxCell();
                if (attrs.hasAttribute("r")) {
                    if (!parseCellRef(attrs.value("r"), cell.row, cell.column))
                        fail(pkg.path(), QStringLiteral("referência de célula inválida \"%1\"")
                                             .arg(attrs.value("r").toString()));
                } else {
                    if (currentRow < 1 || nextColumn > kMaxColumn)
                        fail(pkg.path(), QStringLiteral("célula fora dos limites da planilha"));
                    cell.row = currentRow;
                    cell.column = nextColumn;
                }
                nextColumn = cell.column + 1;
                cell.type = attrs.value("t").toString();
                cell.style = attrs.hasAttribute("s") ? attrs.value("s").toInt() : 0;
            } else if (xml.name() == QLatin1String("v")) {
                cell.value = xml.readElementText();
            } else if (xml.name() == QLatin1String("t")) {
                cell.inlineText += xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
            setCell(rows, cell.row, cell.column, xlsxValue(cell, shared, dateStyles));
        }
    }
    checkXml(xml, pkg, part);
    return rows;
}

Workbook::Sheet readXlsx(const QString& path, const QString& sheetName)
{
    XlsxPackage pkg(path);
    const QList<SheetRef> sheets = readSheetList(pkg);
    Workbook::Sheet result;
    for (const SheetRef& s : sheets)
        result.names << s.name;
    const SheetRef* chosen = nullptr;
    for (const SheetRef& s : sheets)
        if (sheetName.isEmpty() || s.name.compare(sheetName, Qt::CaseInsensitive) == 0) {
            chosen = &s;
            break;
        }
    if (!chosen)
        fail(path, sheetName.isEmpty() ? QStringLiteral("nenhuma planilha")
                                       : QStringLiteral("planilha \"%1\" ausente").arg(sheetName));
    result.name = chosen->name;
    result.rows = readXlsxSheet(pkg, chosen->part, readSharedStrings(pkg), readDateStyles(pkg));
    return result;
}

bool isZip(const QByteArray& head) { return head.startsWith("PK\x03\x04"); }
bool isCompoundDocument(const QByteArray& head)
{
    return head.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1"));
}

} // namespace

Workbook::Workbook(Sheet sheet)
    : m_sheetNames(std::move(sheet.names)), m_sheetName(std::move(sheet.name)),
      m_rows(std::move(sheet.rows))
{
    trimEmpty(m_rows);
    for (const QVariantList& row : m_rows)
        m_columnCount = std::max(m_columnCount, int(row.size()));
}

Workbook Workbook::open(const QString& path, const QString& sheetName)
{
    QFile file(path);
    if (!QFileInfo(path).isFile())
        fail(path, QStringLiteral("arquivo não encontrado"));
    if (!file.open(QIODevice::ReadOnly))
        fail(path, file.errorString());
    const QByteArray head = file.read(8);
    file.close();
    if (isZip(head))
        return Workbook(readXlsx(path, sheetName));
    if (isCompoundDocument(head)) {
        Workbook::Sheet sheet;
        QString reason;
        if (!readXlsSheet(path, sheetName, sheet, reason))
            fail(path, reason);
        return Workbook(std::move(sheet));
    }
    fail(path, QStringLiteral("formato desconhecido (nem .xlsx nem .xls)"));
}

QVariant Workbook::cell(int row, int column) const
{
    if (row < 1 || row > m_rows.size() || column < 1)
        return {};
    const QVariantList& cells = m_rows[row - 1];
    return column <= cells.size() ? cells[column - 1] : QVariant();
}

QString Workbook::text(int row, int column) const
{
    const QVariant v = cell(row, column);
    switch (v.typeId()) {
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QMetaType::QDate: return v.toDate().toString("dd/MM/yyyy");
    case QMetaType::QDateTime: return v.toDateTime().toString("dd/MM/yyyy hh:mm:ss");
    case QMetaType::QTime: return v.toTime().toString("hh:mm:ss");
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("VERDADEIRO") : QStringLiteral("FALSO");
    default: return v.toString();
    }
}

} // namespace platform
