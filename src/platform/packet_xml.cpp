// XML form of the client-dataset data packet:
//   <?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0">
//   <METADATA><FIELDS><FIELD attrname=".." fieldtype=".." .../></FIELDS>
//   <PARAMS CHANGE_LOG=".."/></METADATA><ROWDATA><ROW RowState="4" NAME=".."/>
//   </ROWDATA></DATAPACKET>
//
// Text: the document is pure ASCII. Narrow text (every attribute but the
// values of wide-text fields) is Windows-1252: each byte above 127 is written
// as the reference &#N; with N the byte's number in that code page ("–" as
// &#150;), as the platform writes it and as readers that map references to
// bytes (Free Pascal's fcl-db with its default string conversion) read it; a
// character outside the code page is written as "?". Wide text is written as
// references to Unicode code points. On reading, a reference to 128-159 (C1
// control codes, which never occur in text) is taken as the Windows-1252 byte
// of that number, so both forms read the same; UTF-8 text and undeclared
// Windows-1252 bytes are read too.
//
// Control characters are written as references too (&#1;). XML 1.0 does not
// allow references to most of them, so the reader hides them from the XML
// parser (see hideControlReferences) and puts them back in the values.
//
// Names: a field name is an attribute name in every ROW, so a name that is
// not a plain XML name ("VALOR TOTAL", "AÇÃO") is written encoded, each
// offending character as _xHHHH_ (its UTF-16 unit in hex), in attrname, with
// the name itself in fieldname; the names of parameters and field attributes
// are encoded the same way.
//
// Sub-types are written as SUBTYPE (the platform's spelling); where Free
// Pascal's reader knows the type:subtype pair, a lowercase "subtype" is
// written too, because that reader looks only at the lowercase name.

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include "platform/errors.h"
#include "platform/packet.h"
#include "platform/text.h"
#include "platform/xmlfault.h"

namespace platform {

namespace {

struct XmlTypeName {
    FieldType type;
    const char* fieldType;
    const char* subType;
    bool peerSubType;   // Free Pascal's reader knows fieldtype:subtype
};

// Writing takes the first entry of a type; reading matches fieldtype and
// subtype without regard to case, then fieldtype alone.
const XmlTypeName kXmlTypes[] = {
    {FieldType::Integer, "i4", "", false},
    {FieldType::SmallInt, "i2", "", false},
    {FieldType::LargeInt, "i8", "", false},
    {FieldType::AutoInc, "i4", "Autoinc", true},
    {FieldType::Float, "r8", "", false},
    {FieldType::Currency, "r8", "Money", true},
    {FieldType::Bcd, "fixed", "", false},
    {FieldType::String, "string", "", false},
    {FieldType::FixedString, "string", "FixedChar", false},
    {FieldType::WideString, "string.uni", "", false},
    {FieldType::Memo, "bin.hex", "Text", true},
    {FieldType::Blob, "bin.hex", "Binary", true},
    {FieldType::Date, "date", "", false},
    {FieldType::Time, "time", "", false},
    {FieldType::DateTime, "dateTime", "", false},
    {FieldType::Boolean, "boolean", "", false},
    // Read only: other spellings met in packets.
    {FieldType::SmallInt, "i1", "", false},
    {FieldType::SmallInt, "ui1", "", false},
    {FieldType::Integer, "ui2", "", false},
    {FieldType::LargeInt, "ui4", "", false},
    {FieldType::Bcd, "fixedFMT", "", false},
    {FieldType::Memo, "bin.hex", "WideText", false},
    {FieldType::Memo, "bin.hex", "Formatted", false},
    {FieldType::Blob, "bin.hex", "", false},
    {FieldType::FixedString, "string.uni", "FixedChar", false},
};

const XmlTypeName& xmlTypeOf(FieldType type)
{
    for (const auto& t : kXmlTypes)
        if (t.type == type)
            return t;
    return kXmlTypes[7];  // string
}

FieldType fieldTypeOfXml(const QString& fieldType, const QString& subType)
{
    for (const auto& t : kXmlTypes)
        if (sameText(fieldType, t.fieldType) && sameText(subType, t.subType))
            return t.type;
    for (const auto& t : kXmlTypes)
        if (sameText(fieldType, t.fieldType) && QByteArray(t.subType).isEmpty())
            return t.type;
    throw Error(QStringLiteral("tipo de campo desconhecido \"%1\"").arg(fieldType));
}

bool isNarrowText(FieldType type)
{
    return type == FieldType::String || type == FieldType::FixedString || type == FieldType::Memo;
}

// ---- values as text -------------------------------------------------------

const char* kDateForm = "yyyyMMdd";
const char* kTimeForm = "hh:mm:sszzz";

QString numberText(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

QString valueToText(const PacketField& field, const QVariant& value)
{
    switch (field.type) {
    case FieldType::Integer: case FieldType::SmallInt: case FieldType::AutoInc:
    case FieldType::LargeInt:
        return QString::number(value.toLongLong());
    case FieldType::Float: case FieldType::Currency:
        return numberText(value.toDouble());
    case FieldType::Bcd:
        if (value.typeId() == QMetaType::QString)
            return value.toString();
        return numberText(value.toDouble());
    case FieldType::Date:
        return value.toDate().toString(kDateForm);
    case FieldType::Time:
        return value.toTime().toString(kTimeForm);
    case FieldType::DateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.date().toString(kDateForm) + 'T' + dt.time().toString(kTimeForm);
    }
    case FieldType::Boolean:
        return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case FieldType::Blob:
        return QString::fromLatin1(value.toByteArray().toBase64());
    default:
        return value.toString();
    }
}

QDate dateFromText(const QString& text)
{
    for (const char* form : {"yyyyMMdd", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(text.left(text.indexOf('-') < 0 ? 8 : 10), form);
        if (d.isValid())
            return d;
    }
    return {};
}

QTime timeFromText(const QString& text)
{
    for (const char* form : {"hh:mm:sszzz", "hh:mm:ss.zzz", "hh:mm:ss", "hh:mm"}) {
        const QTime t = QTime::fromString(text, form);
        if (t.isValid())
            return t;
    }
    return {};
}

// Date-times: "20240131T12:30:15123" (the packet's own form) and the ISO forms
// with "-" in the date, "T" or a blank before the time, or no time at all.
QDateTime dateTimeFromText(const QString& text)
{
    const int sep = text.indexOf(QRegularExpression(QStringLiteral("[T ]")));
    const QDate d = dateFromText(sep < 0 ? text : text.left(sep));
    if (!d.isValid())
        return {};
    if (sep < 0)
        return QDateTime(d, QTime(0, 0));
    const QTime t = timeFromText(text.mid(sep + 1));
    return t.isValid() ? QDateTime(d, t) : QDateTime();
}

QVariant valueFromText(const PacketField& field, const QString& text)
{
    bool ok = true;
    QVariant v;
    switch (field.type) {
    case FieldType::Integer: case FieldType::SmallInt: case FieldType::AutoInc:
        v = text.trimmed().toInt(&ok);
        break;
    case FieldType::LargeInt:
        v = text.trimmed().toLongLong(&ok);
        break;
    case FieldType::Float: case FieldType::Currency:
        v = text.trimmed().toDouble(&ok);
        break;
    case FieldType::Bcd:
        text.trimmed().toDouble(&ok);
        v = text.trimmed();
        break;
    case FieldType::Date: {
        const QDate d = dateFromText(text.trimmed());
        ok = d.isValid();
        v = d;
        break;
    }
    case FieldType::Time: {
        const QTime t = timeFromText(text.trimmed());
        ok = t.isValid();
        v = t;
        break;
    }
    case FieldType::DateTime: {
        const QDateTime dt = dateTimeFromText(text.trimmed());
        ok = dt.isValid();
        v = dt;
        break;
    }
    case FieldType::Boolean:
        if (sameText(text, "TRUE") || text == "1")
            v = true;
        else if (sameText(text, "FALSE") || text == "0")
            v = false;
        else
            ok = false;
        break;
    case FieldType::Blob:
        v = QByteArray::fromBase64(text.toLatin1());
        break;
    default:
        v = text;
    }
    if (!ok)
        throw Error(QStringLiteral("\"%1\" não é um valor válido para o campo \"%2\"").arg(text, field.name));
    return v;
}

// ---- writing --------------------------------------------------------------

void appendCharacter(QString& out, char32_t c)
{
    switch (c) {
    case '&': out += QLatin1String("&amp;"); break;
    case '<': out += QLatin1String("&lt;"); break;
    case '>': out += QLatin1String("&gt;"); break;
    case '"': out += QLatin1String("&quot;"); break;
    default:
        if (c > 127 || c < 32)
            out += QStringLiteral("&#%1;").arg(uint(c));
        else
            out += QChar(char16_t(c));
    }
}

void appendEscaped(QString& out, const QString& text, bool narrow)
{
    if (narrow) {
        for (const char byte : toWin1252(text))
            appendCharacter(out, static_cast<unsigned char>(byte));
        return;
    }
    for (auto it = text.cbegin(); it != text.cend(); ++it) {
        char32_t c = it->unicode();
        if (it->isHighSurrogate() && it + 1 != text.cend() && (it + 1)->isLowSurrogate()) {
            c = QChar::surrogateToUcs4(*it, *(it + 1));
            ++it;
        }
        appendCharacter(out, c);
    }
}

// ---- names ----------------------------------------------------------------

bool isNameStart(char16_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isNameCharacter(char16_t c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// True when text[at] starts "_xHHHH_"; *unit receives the encoded unit.
bool isEncodedUnit(QStringView text, qsizetype at, char16_t* unit = nullptr)
{
    if (at + 7 > text.size() || text[at] != '_' || text[at + 1] != 'x' || text[at + 6] != '_')
        return false;
    bool ok = false;
    const uint value = text.mid(at + 2, 4).toUInt(&ok, 16);
    if (ok && unit)
        *unit = char16_t(value);
    return ok;
}

// A plain XML name of ASCII letters, digits, '_', '-' and '.'; every other
// character (and a '_' that would read as an encoded one) as _xHHHH_.
QString encodeName(const QString& name)
{
    QString out;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        const bool plain = i == 0 ? isNameStart(c) : isNameCharacter(c);
        if (plain && !isEncodedUnit(name, i))
            out += QChar(c);
        else
            out += QStringLiteral("_x%1_").arg(QString::number(uint(c), 16).toUpper().rightJustified(4, '0'));
    }
    return out;
}

QString decodeName(const QString& name)
{
    QString out;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char16_t unit = 0;
        if (isEncodedUnit(name, i, &unit)) {
            out += QChar(unit);
            i += 6;
        } else {
            out += name.at(i);
        }
    }
    return out;
}

// `name` is written as given: callers pass plain or encoded names.
void appendAttribute(QString& out, const QString& name, const QString& value, bool narrow = true)
{
    out += ' ';
    out += name;
    out += QLatin1String("=\"");
    appendEscaped(out, value, narrow);
    out += '"';
}

QString variantText(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return v.toString();
}

void appendField(QString& out, const PacketField& field)
{
    const XmlTypeName& t = xmlTypeOf(field.type);
    out += QLatin1String("<FIELD");
    const QString attrName = encodeName(field.name);
    if (attrName != field.name)
        appendAttribute(out, "fieldname", field.name);
    appendAttribute(out, "attrname", attrName);
    appendAttribute(out, "fieldtype", t.fieldType);
    if (field.readOnly)
        appendAttribute(out, "readonly", "true");
    if (field.required)
        appendAttribute(out, "required", "true");
    if (*t.subType) {
        appendAttribute(out, "SUBTYPE", t.subType);
        if (t.peerSubType)
            appendAttribute(out, "subtype", t.subType);
    }
    if (field.type == FieldType::Bcd)
        appendAttribute(out, "DECIMALS", QString::number(field.scale));
    if (field.size > 0)
        appendAttribute(out, "WIDTH", QString::number(field.size));
    for (auto it = field.attributes.cbegin(); it != field.attributes.cend(); ++it)
        appendAttribute(out, encodeName(it.key()), variantText(it.value()));
    out += QLatin1String("/>");
}

void appendParams(QString& out, const DataPacket& packet)
{
    out += QLatin1String("<PARAMS");
    if (!packet.changeLog.isEmpty()) {
        QStringList numbers;
        for (int n : packet.changeLog)
            numbers << QString::number(n);
        appendAttribute(out, "CHANGE_LOG", numbers.join(' '));
    }
    for (auto it = packet.params.cbegin(); it != packet.params.cend(); ++it)
        if (it.key() != QLatin1String("CHANGE_LOG"))
            appendAttribute(out, encodeName(it.key()), variantText(it.value()));
    out += QLatin1String("/>");
}

void appendRow(QString& out, const DataPacket& packet, const PacketRow& row)
{
    out += QLatin1String("<ROW");
    if (row.rowState != RowUnmodified)
        appendAttribute(out, "RowState", QString::number(row.rowState));
    for (int i = 0; i < packet.fields.size() && i < row.values.size(); ++i) {
        const QVariant& v = row.values[i];
        if (isNullValue(v))
            continue;
        const PacketField& f = packet.fields[i];
        appendAttribute(out, encodeName(f.name), valueToText(f, v), isNarrowText(f.type));
    }
    out += QLatin1String("/>");
}

// ---- reading --------------------------------------------------------------

// C1 control references stand for Windows-1252 bytes (see the top of the file).
QString mapControlRange(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() >= 0x80 && c.unicode() <= 0x9F)
            c = fromWin1252(QByteArray(1, char(c.unicode()))).at(0);
    return out;
}

// Control references that XML 1.0 refuses (all below 32 but tab, line feed
// and carriage return) are replaced, before parsing, by kHidden followed by
// '@' + the code; a kHidden already in the document (a private-use
// character) is doubled. restoreControls undoes both in attribute values.
constexpr char16_t kHidden = 0xE000;

bool isRefusedControl(uint code)
{
    return code < 32 && code != '\t' && code != '\n' && code != '\r';
}

// The code of the character reference at text[at] ("&#65;", "&#x41;") and
// its length; 0 when there is none.
qsizetype characterReference(QStringView text, qsizetype at, uint& code)
{
    if (!text.mid(at).startsWith(u"&#"))
        return 0;
    const bool hex = at + 2 < text.size() && (text[at + 2] == 'x' || text[at + 2] == 'X');
    const qsizetype digits = at + (hex ? 3 : 2);
    const qsizetype end = text.indexOf(';', digits);
    if (end < 0 || end == digits || end - digits > 8)
        return 0;
    bool ok = false;
    code = text.mid(digits, end - digits).toUInt(&ok, hex ? 16 : 10);
    return ok ? end + 1 - at : 0;
}

QString hideControlReferences(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        uint code = 0;
        const qsizetype length = text.at(i) == '&' ? characterReference(text, i, code) : 0;
        if (length > 0 && (isRefusedControl(code) || code == kHidden)) {
            out += QChar(kHidden);
            out += code == kHidden ? QChar(kHidden) : QChar(char16_t('@' + code));
            i += length - 1;
        } else if (text.at(i) == QChar(kHidden)) {
            out += QChar(kHidden);
            out += QChar(kHidden);
        } else {
            out += text.at(i);
        }
    }
    return out;
}

QString restoreControls(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QChar(kHidden) && i + 1 < text.size()) {
            const char16_t next = text[++i].unicode();
            out += next == kHidden ? QChar(kHidden) : QChar(char16_t(next - '@'));
        } else {
            out += text[i];
        }
    }
    return out;
}

QString attributeValue(const QXmlStreamAttribute& a)
{
    return restoreControls(a.value());
}

QByteArray declaredEncoding(const QByteArray& xml)
{
    const int end = xml.indexOf("?>");
    if (!xml.startsWith("<?xml") || end < 0)
        return {};
    const QByteArray decl = xml.left(end).toLower();
    const int at = decl.indexOf("encoding");
    if (at < 0)
        return {};
    const int open = decl.indexOf('=', at);
    if (open < 0)
        return {};
    QByteArray value = decl.mid(open + 1).trimmed();
    if (value.startsWith('"') || value.startsWith('\''))
        value = value.mid(1, value.indexOf(value.at(0), 1) - 1);
    return value;
}

// The text of the document: Windows-1252 and Latin-1 by our own table,
// undeclared text as UTF-8 when it decodes, else as Windows-1252, and other
// declared encodings by Qt's decoders. Null when the encoding is unknown.
QString decodeDocument(const QByteArray& xml)
{
    const QByteArray encoding = declaredEncoding(xml);
    if (encoding.contains("1252") || encoding.contains("8859-1") || encoding.contains("latin"))
        return fromWin1252(xml);
    if (encoding.isEmpty()) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(xml);
        if (!utf8.hasError())
            return text;
        return fromWin1252(xml);
    }
    QStringDecoder decoder(encoding.constData());
    if (!decoder.isValid())
        return {};
    return decoder(xml);
}

// A field and the attribute name its values carry in the rows.
struct ReadField {
    PacketField field;
    QString attrName;
};

ReadField readField(const QXmlStreamAttributes& attrs)
{
    ReadField r;
    PacketField& f = r.field;
    QString fieldType, subType, fieldName;
    for (const QXmlStreamAttribute& a : attrs) {
        const QString name = a.name().toString();
        const QString value = mapControlRange(attributeValue(a));
        if (name == QLatin1String("attrname"))
            r.attrName = value;
        else if (name == QLatin1String("fieldname"))
            fieldName = value;
        else if (name == QLatin1String("fieldtype"))
            fieldType = value;
        else if (sameText(name, "subtype"))
            subType = value;
        else if (sameText(name, "width"))
            f.size = value.toInt();
        else if (sameText(name, "decimals"))
            f.scale = value.toInt();
        else if (sameText(name, "required"))
            f.required = sameText(value, "true");
        else if (sameText(name, "readonly"))
            f.readOnly = sameText(value, "true");
        else
            f.attributes.insert(decodeName(name), value);
    }
    f.name = fieldName.isEmpty() ? r.attrName : fieldName;
    if (r.attrName.isEmpty())
        r.attrName = encodeName(f.name);
    // fcl-db writes a BCD field's decimals as its width and no DECIMALS.
    if (sameText(fieldType, "fixed") && !attrs.hasAttribute("DECIMALS")
        && !attrs.hasAttribute("decimals")) {
        f.scale = f.size;
        f.size = 0;
    }
    f.type = fieldTypeOfXml(fieldType, subType);
    return r;
}

void readParams(const QXmlStreamAttributes& attrs, DataPacket& packet)
{
    for (const QXmlStreamAttribute& a : attrs) {
        if (a.name() == QLatin1String("CHANGE_LOG")) {
            const QStringList parts = attributeValue(a).split(' ', Qt::SkipEmptyParts);
            for (const QString& p : parts) {
                bool ok = false;
                packet.changeLog << p.toInt(&ok);
                if (!ok)
                    throw Error(QStringLiteral("lista de alterações (CHANGE_LOG) inválida"));
            }
        } else {
            packet.params.insert(decodeName(a.name().toString()), mapControlRange(attributeValue(a)));
        }
    }
}

// Column of a row attribute: by the attribute name the field was written
// with, else by the field's own name.
int columnOf(const QHash<QString, int>& columns, const DataPacket& packet, const QString& name)
{
    const auto it = columns.constFind(name);
    return it != columns.cend() ? it.value() : packet.indexOf(decodeName(name));
}

PacketRow readRow(const QXmlStreamAttributes& attrs, const DataPacket& packet,
                  const QHash<QString, int>& columns)
{
    PacketRow row;
    row.values.resize(packet.fields.size());
    for (const QXmlStreamAttribute& a : attrs) {
        const QString name = a.name().toString();
        if (name == QLatin1String("RowState")) {
            row.rowState = a.value().toInt();
            continue;
        }
        const int i = columnOf(columns, packet, name);
        if (i < 0)
            continue;
        QString text = attributeValue(a);
        if (packet.fields[i].type != FieldType::WideString)
            text = mapControlRange(text);
        row.values[i] = valueFromText(packet.fields[i], text);
    }
    return row;
}

} // namespace

QByteArray writeXmlPacket(const DataPacket& packet)
{
    QString out = QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\"?>  "
                                 "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
    for (const PacketField& f : packet.fields)
        appendField(out, f);
    out += QLatin1String("</FIELDS>");
    appendParams(out, packet);
    out += QLatin1String("</METADATA><ROWDATA>");
    for (const PacketRow& row : packet.rows)
        appendRow(out, packet, row);
    out += QLatin1String("</ROWDATA></DATAPACKET>");
    return out.toLatin1();   // pure ASCII: everything else is a reference
}

// Every fault names what is wrong in the user's words and the line it is on:
// the parser's own texts are English (xmlfault.h).
DataPacket readXmlPacket(const QByteArray& xml)
{
    const QString decoded = decodeDocument(xml);
    if (decoded.isNull())
        throw Error(QStringLiteral("pacote de dados inválido: codificação desconhecida \"%1\" %2")
                        .arg(QString::fromLatin1(declaredEncoding(xml)), lineText(1)));
    QXmlStreamReader reader(hideControlReferences(decoded));

    DataPacket packet;
    QHash<QString, int> columns;
    bool sawPacket = false, sawFields = false, inRowData = false;
    try {
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto name = reader.name();
            if (name == QLatin1String("DATAPACKET"))
                sawPacket = true;
            else if (!sawPacket)
                break;
            else if (name == QLatin1String("FIELDS"))
                sawFields = true;
            else if (name == QLatin1String("FIELD") && !inRowData) {
                const ReadField f = readField(reader.attributes());
                if (!columns.contains(f.attrName))
                    columns.insert(f.attrName, int(packet.fields.size()));
                packet.fields << f.field;
            }
            else if (name == QLatin1String("PARAMS") && !inRowData)
                readParams(reader.attributes(), packet);
            else if (name == QLatin1String("ROWDATA"))
                inRowData = true;
            else if (name == QLatin1String("ROW") && inRowData)
                packet.rows << readRow(reader.attributes(), packet, columns);
        }
    } catch (const Error& e) {
        throw Error(QStringLiteral("pacote de dados inválido: %1 %2").arg(e.message(), lineText(reader.lineNumber())));
    }
    if (reader.hasError())
        throw Error(QStringLiteral("pacote de dados inválido: %1").arg(xmlReaderFault(reader)));
    if (!sawPacket || !sawFields)
        throw Error(QStringLiteral("não é um pacote de dados: falta a definição dos campos %1")
                        .arg(lineText(reader.lineNumber())));
    return packet;
}

} // namespace platform
