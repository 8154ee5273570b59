// XML form of the client-dataset data packet:
//   <?xml version="1.0" standalone="yes"?>  <DATAPACKET Version="2.0">
//   <METADATA><FIELDS><FIELD attrname=".." fieldtype=".." .../></FIELDS>
//   <PARAMS CHANGE_LOG=".."/></METADATA><ROWDATA><ROW RowState="4" NAME=".."/>
//   </ROWDATA></DATAPACKET>
//
// Text: every character above 127 is written as a decimal character reference
// &#N; where N is the character's Unicode code point (the XML meaning of a
// reference, which every XML reader, Free Pascal's fcl-db among them, turns
// back into the same character). Narrow text fields hold Windows-1252 text, so
// a character outside that code page is written as "?". On reading, a
// reference to 128-159 (C1 control codes, which never occur in text) is taken
// as the Windows-1252 byte of that number, so packets whose references carry
// code-page bytes (&#150; for the en dash) read the same; UTF-8 text and
// undeclared Windows-1252 bytes are read too.
//
// Sub-types are written as SUBTYPE (the platform's spelling); where Free
// Pascal's reader knows the type:subtype pair, a lowercase "subtype" is
// written too, because that reader looks only at the lowercase name.

#include <QDateTime>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include "platform/errors.h"
#include "platform/packet.h"
#include "platform/text.h"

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

FieldType fieldTypeOf(const QString& fieldType, const QString& subType)
{
    for (const auto& t : kXmlTypes)
        if (sameText(fieldType, t.fieldType) && sameText(subType, t.subType))
            return t.type;
    for (const auto& t : kXmlTypes)
        if (sameText(fieldType, t.fieldType) && QByteArray(t.subType).isEmpty())
            return t.type;
    throw Error(QStringLiteral("Unknown field type \"%1\" in data packet").arg(fieldType));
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
        throw Error(QStringLiteral("'%1' is not a valid value for field '%2'").arg(text, field.name));
    return v;
}

// ---- writing --------------------------------------------------------------

void appendEscaped(QString& out, const QString& text, bool narrow)
{
    const QString source = narrow ? fromWin1252(toWin1252(text)) : text;
    for (auto it = source.cbegin(); it != source.cend(); ++it) {
        char32_t c = it->unicode();
        if (it->isHighSurrogate() && it + 1 != source.cend() && (it + 1)->isLowSurrogate()) {
            c = QChar::surrogateToUcs4(*it, *(it + 1));
            ++it;
        }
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
}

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
    appendAttribute(out, "attrname", field.name);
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
        appendAttribute(out, it.key(), variantText(it.value()));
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
            appendAttribute(out, it.key(), variantText(it.value()));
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
        appendAttribute(out, f.name, valueToText(f, v), isNarrowText(f.type));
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

QByteArray declaredEncoding(const QByteArray& xml)
{
    const int end = xml.indexOf("?>");
    if (!xml.startsWith("<?xml") || end < 0)
        return {};
    const QByteArray decl = xml.left(end).toLower();
    const int at = decl.indexOf("encoding");
    return at < 0 ? QByteArray() : decl.mid(at);
}

// The text of the document when we decode it ourselves; null when the XML
// reader decodes the bytes by their declaration.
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
    return {};
}

PacketField readField(const QXmlStreamAttributes& attrs)
{
    PacketField f;
    QString fieldType, subType;
    for (const QXmlStreamAttribute& a : attrs) {
        const QString name = a.name().toString();
        const QString value = mapControlRange(a.value().toString());
        if (name == QLatin1String("attrname"))
            f.name = value;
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
        else if (name != QLatin1String("fieldname"))
            f.attributes.insert(name, value);
    }
    if (f.name.isEmpty())
        f.name = attrs.value("fieldname").toString();
    // fcl-db writes a BCD field's decimals as its width and no DECIMALS.
    if (sameText(fieldType, "fixed") && !attrs.hasAttribute("DECIMALS")
        && !attrs.hasAttribute("decimals")) {
        f.scale = f.size;
        f.size = 0;
    }
    f.type = fieldTypeOf(fieldType, subType);
    return f;
}

void readParams(const QXmlStreamAttributes& attrs, DataPacket& packet)
{
    for (const QXmlStreamAttribute& a : attrs) {
        if (a.name() == QLatin1String("CHANGE_LOG")) {
            const QStringList parts = a.value().toString().split(' ', Qt::SkipEmptyParts);
            for (const QString& p : parts) {
                bool ok = false;
                packet.changeLog << p.toInt(&ok);
                if (!ok)
                    throw Error(QStringLiteral("Invalid CHANGE_LOG in data packet"));
            }
        } else {
            packet.params.insert(a.name().toString(), mapControlRange(a.value().toString()));
        }
    }
}

PacketRow readRow(const QXmlStreamAttributes& attrs, const DataPacket& packet)
{
    PacketRow row;
    row.values.resize(packet.fields.size());
    for (const QXmlStreamAttribute& a : attrs) {
        const QString name = a.name().toString();
        if (name == QLatin1String("RowState")) {
            row.rowState = a.value().toInt();
            continue;
        }
        const int i = packet.indexOf(name);
        if (i < 0)
            continue;
        QString text = a.value().toString();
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

DataPacket readXmlPacket(const QByteArray& xml)
{
    const QString decoded = decodeDocument(xml);
    QXmlStreamReader reader;
    if (decoded.isNull())
        reader.addData(xml);
    else
        reader.addData(decoded);

    DataPacket packet;
    bool sawPacket = false, sawFields = false, inRowData = false;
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
        else if (name == QLatin1String("FIELD") && !inRowData)
            packet.fields << readField(reader.attributes());
        else if (name == QLatin1String("PARAMS") && !inRowData)
            readParams(reader.attributes(), packet);
        else if (name == QLatin1String("ROWDATA"))
            inRowData = true;
        else if (name == QLatin1String("ROW") && inRowData)
            packet.rows << readRow(reader.attributes(), packet);
    }
    if (reader.hasError())
        throw Error(QStringLiteral("Invalid data packet: %1 (line %2)")
                        .arg(reader.errorString())
                        .arg(reader.lineNumber()));
    if (!sawPacket || !sawFields)
        throw Error(QStringLiteral("Invalid data packet: no DATAPACKET with METADATA/FIELDS"));
    return packet;
}

} // namespace platform
