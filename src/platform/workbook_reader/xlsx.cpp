// The .xlsx reader: the package is a zip of XML parts, read through QuaZip;
// the sheet's part is parsed as it is unpacked, so that only its cells stay
// in memory.

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <cmath>

#include "platform/xmlfault.h"
#include "readers.h"

namespace platform::workbookreader {

namespace {

// Every error in this reader leaves through this exception, and the objects on the way out close
// what they opened (PackagePart closes its file).
[[noreturn]] void fail(const QString& why)
{
    throw ReadFailure{why};
}

// Serial day numbers of the sheets count from 1899-12-30.
QVariant serialToDate(double serial)
{
    // A non-finite, negative or too-large serial is handed back as the plain number, not a date.
    if (!std::isfinite(serial) || serial < 0 || serial > 2958465)   // 9999-12-31
        return serial;
    const QDate base(1899, 12, 30);
    const double days = std::floor(serial);
    // The day's fraction becomes milliseconds, rounded: 0.5 gives 43200000, noon.
    const int ms = int(std::llround((serial - days) * 86400000.0));
    // A serial below 1 that has a fraction is a bare time of day: 0.75 gives 18:00. A serial of
    // exactly 0 falls through to the base date.
    if (days == 0 && ms > 0)
        return QTime::fromMSecsSinceStartOfDay(ms % 86400000);
    const QDate date = base.addDays(qint64(days));
    if (ms == 0)
        return date;
    // With both a day and a fraction, 45000.25 gives 06:00 on day 45000 after the base.
    return QDateTime(date, QTime(0, 0)).addMSecs(ms);
}

class XlsxPackage;

// One part of the package, open for reading; closing it checks its CRC.
class PackagePart {
public:
    PackagePart(XlsxPackage& package, const QString& name);
    // Closes without looking at the CRC, so a destructor that runs during an exception never
    // throws again; only finish() reports a bad part.
    ~PackagePart()
    {
        if (m_file.isOpen())
            m_file.close();
    }
    PackagePart(const PackagePart&) = delete;
    PackagePart& operator=(const PackagePart&) = delete;
    QIODevice* device() { return &m_file; }
    // Fails when the part was cut short or its CRC does not match.
    void finish();

private:
    QString m_name;
    QuaZipFile m_file;
};

class XlsxPackage {
public:
    explicit XlsxPackage(const QString& path) : m_zip(path)
    {
        if (!m_zip.open(QuaZip::mdUnzip))
            fail(QStringLiteral("arquivo corrompido ou não é uma pasta de trabalho"));
    }
    // Besides testing, setCurrentFile makes the entry current, matching names without regard to
    // case; a QuaZipFile on this zip opens whichever entry is current.
    bool has(const QString& name) { return m_zip.setCurrentFile(name, QuaZip::csInsensitive); }
    QuaZip* zip() { return &m_zip; }

private:
    QuaZip m_zip;
};

// has() must run before open(), since it picks the entry that open() reads.
PackagePart::PackagePart(XlsxPackage& package, const QString& name) : m_name(name), m_file(package.zip())
{
    if (!package.has(name))
        fail(QStringLiteral("parte \"%1\" ausente").arg(name));
    if (!m_file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("parte \"%1\" ilegível").arg(name));
}

void PackagePart::finish()
{
    m_file.close();
    // A CRC mismatch shows up in the error that close() leaves.
    if (m_file.getZipError() != UNZ_OK)
        fail(QStringLiteral("parte \"%1\" corrompida").arg(m_name));
}

// The reading loops end at atEnd both on a finished document and on an error, so each checks here
// once the loop is over.
void checkXml(const QXmlStreamReader& xml, const QString& part)
{
    if (xml.hasError())
        fail(QStringLiteral("parte \"%1\": %2").arg(part, platform::xmlReaderFault(xml)));
}

// Builds the list that a cell of type "s" indexes by position. A missing part gives an empty list,
// and then every such cell reads as null and is dropped.
QStringList readSharedStrings(XlsxPackage& pkg)
{
    QStringList strings;
    const QString name = QStringLiteral("xl/sharedStrings.xml");
    if (!pkg.has(name))
        return strings;
    PackagePart part(pkg, name);
    QXmlStreamReader xml(part.device());
    QString current;
    // Counts the rPh elements open around the reader, so phonetic runs stay out of the text while
    // the runs of a rich string are joined.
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
            // The string is added at the end of its si, so its index matches the order of the si
            // elements.
            if (xml.name() == QLatin1String("si"))
                strings << current;
            else if (xml.name() == QLatin1String("rPh"))
                --phonetic;
        }
    }
    checkXml(xml, name);
    part.finish();
    return strings;
}

// Quoted literals, bracketed sections and escaped characters are stripped first, so `"Day "0`
// leaves `0` (no date letter, false), while `dd/mm/yyyy` keeps its letters (true).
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
    const QString name = QStringLiteral("xl/styles.xml");
    if (!pkg.has(name))
        return dateStyles;
    PackagePart part(pkg, name);
    // Built-in format ids taken as dates without any numFmt entry; custom codes found below are
    // added to them.
    QSet<int> dateFormats = {14, 15, 16, 17, 18, 19, 20, 21, 22, 45, 46, 47};
    QXmlStreamReader xml(part.device());
    bool inCellXfs = false;
    // Counts only the xf elements inside cellXfs, the list a cell's s attribute indexes. A numFmt
    // that appears after cellXfs does not mark the xf entries already counted.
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
    checkXml(xml, name);
    part.finish();
    return dateStyles;
}

struct SheetRef {
    QString name;
    QString part;
};

// Reads the relationships part again for each sheet. It returns at the first match without
// finish(), leaving the destructor to close the part. A missing part throws, unlike the shared
// strings.
QString relationshipTarget(XlsxPackage& pkg, const QString& id)
{
    const QString name = QStringLiteral("xl/_rels/workbook.xml.rels");
    PackagePart part(pkg, name);
    QXmlStreamReader xml(part.device());
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")
            && xml.attributes().value("Id") == id) {
            const QString target = xml.attributes().value("Target").toString();
            if (target.startsWith('/'))
                return target.mid(1);
            // Targets relative to xl/ become package paths: "worksheets/sheet1.xml" gives
            // "xl/worksheets/sheet1.xml", and "/xl/worksheets/sheet1.xml" loses its slash.
            return target.startsWith(QLatin1String("xl/")) ? target : "xl/" + target;
        }
    }
    checkXml(xml, name);
    part.finish();
    return {};
}

QList<SheetRef> readSheetList(XlsxPackage& pkg)
{
    QList<SheetRef> sheets;
    QList<QString> ids;
    {
        const QString name = QStringLiteral("xl/workbook.xml");
        PackagePart part(pkg, name);
        QXmlStreamReader xml(part.device());
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("sheet")) {
                const auto attrs = xml.attributes();
                QString id;
                // Matches on the local name, so a prefixed r:id is found whatever its namespace.
                for (const auto& a : attrs)
                    if (a.name() == QLatin1String("id"))
                        id = a.value().toString();
                sheets << SheetRef{attrs.value("name").toString(), {}};
                ids << id;
            }
        }
        checkXml(xml, name);
        part.finish();
    }
    // Runs once the block above has closed workbook.xml, because each lookup opens another entry
    // of the same archive.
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
    // Lowercase letters count; non-ASCII letters do not.
    const char16_t u = c.toUpper().unicode();
    return u >= 'A' && u <= 'Z';
}

// "BC12" -> column 55, row 12; false for anything else or outside the sheet.
bool parseCellRef(QStringView ref, int& row, int& column)
{
    column = 0;
    int i = 0;
    for (; i < ref.size() && isAsciiLetter(ref[i]); ++i) {
        // Base 26 with A as 1: "BC" gives 2*26+3 = 55. The check below stops a long run of letters
        // before it can overflow.
        column = column * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (column > kMaxColumn)
            return false;
    }
    bool ok = false;
    // The rest must be all digits: "A" alone or "A1B" fails here, and "12" fails because its
    // column is 0.
    row = ref.mid(i).toInt(&ok);
    return ok && column > 0 && row >= 1 && row <= kMaxRow;
}

struct XlsxCell {
    int row = 0, column = 0, style = -1;
    QString type, value, inlineText;
};

// A null result makes the caller drop the cell. So does a shared-string index out of range.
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
        // A date-time at midnight is kept as a plain date.
        return dt.time() == QTime(0, 0) ? QVariant(dt.date()) : QVariant(dt);
    }
    if (c.type == QLatin1String("b"))
        return c.value.trimmed() == QLatin1String("1");
    // A cell with no value, such as one that only carries a style, reads as null and is not
    // stored.
    if (c.value.isEmpty())
        return {};
    bool ok = false;
    const double v = c.value.toDouble(&ok);
    // A value that is not a number is kept as text.
    if (!ok)
        return c.value;
    return dateStyles.contains(c.style) ? serialToDate(v) : QVariant(v);
}

QList<Workbook::Cell> readXlsxCells(XlsxPackage& pkg, const QString& name, const QStringList& shared,
                                    const QSet<int>& dateStyles)
{
    QList<Workbook::Cell> cells;
    PackagePart part(pkg, name);
    QXmlStreamReader xml(part.device());
    XlsxCell cell;
    // Place the row and c elements that lack an r: a row follows the previous row, and a cell
    // takes the column after the previous cell.
    int currentRow = 0, nextColumn = 1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto attrs = xml.attributes();
            if (xml.name() == QLatin1String("row")) {
                currentRow = attrs.hasAttribute("r") ? attrs.value("r").toInt() : currentRow + 1;
                if (currentRow < 1 || currentRow > kMaxRow)
                    fail(QStringLiteral("linha %1 fora dos limites da planilha").arg(attrs.value("r").toString()));
                nextColumn = 1;
            } else if (xml.name() == QLatin1String("c")) {
                // Reset for each cell, so nothing carries over from the one before.
                cell = XlsxCell();
                if (attrs.hasAttribute("r")) {
                    if (!parseCellRef(attrs.value("r"), cell.row, cell.column))
                        fail(QStringLiteral("referência de célula inválida \"%1\"").arg(attrs.value("r").toString()));
                } else {
                    if (currentRow < 1 || nextColumn > kMaxColumn)
                        fail(QStringLiteral("célula fora dos limites da planilha"));
                    cell.row = currentRow;
                    cell.column = nextColumn;
                }
                // Follows explicit references too: after r="C5", a cell without r goes in column 4
                // of the current row.
                nextColumn = cell.column + 1;
                cell.type = attrs.value("t").toString();
                // Without s, a cell takes style 0, the first cellXfs entry.
                cell.style = attrs.hasAttribute("s") ? attrs.value("s").toInt() : 0;
            } else if (xml.name() == QLatin1String("v")) {
                cell.value = xml.readElementText();
            } else if (xml.name() == QLatin1String("t")) {
                // The runs of an inline string are joined.
                cell.inlineText += xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
            // Cells are converted as each closes, and only those with a value are kept, so the
            // sheet's XML is never held whole.
            QVariant value = xlsxValue(cell, shared, dateStyles);
            if (!value.isNull())
                cells.append({cell.row, cell.column, std::move(value)});
        }
    }
    checkXml(xml, name);
    part.finish();
    return cells;
}

} // namespace

Workbook::Sheet readXlsx(const QString& path, const QString& sheetName)
{
    // The sheet list comes first; the shared strings and date styles are read next, since the
    // cells need both.
    XlsxPackage pkg(path);
    const QList<SheetRef> sheets = readSheetList(pkg);
    Workbook::Sheet result;
    for (const SheetRef& s : sheets)
        result.names << s.name;
    const SheetRef* chosen = nullptr;
    for (const SheetRef& s : sheets)
        if (sheetName.isEmpty() || s.name.compare(sheetName, Qt::CaseInsensitive) == 0) {
            // Points into sheets, which lives until the function returns. An empty sheetName picks
            // the first sheet.
            chosen = &s;
            break;
        }
    if (!chosen)
        fail(sheetName.isEmpty() ? QStringLiteral("nenhuma planilha")
                                 : QStringLiteral("planilha \"%1\" ausente").arg(sheetName));
    result.name = chosen->name;
    const QStringList shared = readSharedStrings(pkg);
    const QSet<int> dateStyles = readDateStyles(pkg);
    result.cells = readXlsxCells(pkg, chosen->part, shared, dateStyles);
    return result;
}

} // namespace platform::workbookreader
