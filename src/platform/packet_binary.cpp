// Binary form of the client-dataset data packet. All numbers little-endian.
//
// Header:  signature 96 19 E0 BD, int32 1, int32 18, uint16 field count,
//          int32 row count, int32 3, uint16 header size (bytes before the
//          first row), the field descriptors, uint16 property count and the
//          packet properties.
// Field:   uint8 name length, name, int16 size, int16 type, int16 attributes
//          (1 hidden, 2 read-only, 4 required), uint16 property count, props.
// Property: uint8 name length, name, int16 size, int16 type, size bytes.
// Row:     uint8 RowState, 2 bits per field (01 = null) packed from the low
//          bits, then every non-null value in field order.
//
// Type codes: 1 integer, 3 boolean, 4 float, 5 BCD, 6 date, 7 time,
// 8 date-time, 9 text, 10 wide text, 11 bytes; 0x40 marks variable length.
// Values: integers of the field's size; boolean int16 (0 false); float
// IEEE double; BCD 34 bytes (precision, sign bit 0x80 + decimals, 32 bytes of
// digit nibbles); date int32 days since 0001-01-01 plus one; time int32
// milliseconds; date-time double milliseconds since 0001-01-01 counted as
// (days plus one) * 86 400 000 + milliseconds of the day; text with a uint8
// length when the field is narrower than 256, else uint16; wide text uint16
// byte length + UTF-16; memo and bytes int32 length + bytes. Sub-types
// (Money, FixedChar, Text, Binary, Autoinc) are the field property SUBTYPE,
// BCD precision and decimals the properties WIDTH and DECIMALS; the change
// log and other packet parameters are text properties.

#include <QDateTime>
#include <QtEndian>

#include <cmath>

#include "platform/errors.h"
#include "platform/packet.h"
#include "platform/text.h"

namespace platform {

namespace {

// Type codes of the field descriptor; kVarying is or-ed into the code of the variable-length
// kinds, so a text field's code is 0x49, not 9.
enum : quint16 {
    kInt = 1, kBool = 3, kFloat = 4, kBcd = 5, kDate = 6, kTime = 7, kTimeStamp = 8,
    kText = 9, kUnicode = 10, kBytes = 11, kVarying = 0x40
};
enum : quint16 { kAttrHidden = 1, kAttrReadOnly = 2, kAttrRequired = 4 };

struct BinaryType {
    FieldType type;
    quint16 code;
    int size;             // bytes of a fixed-size value; 0 = from the field
    const char* subType;
};

// Used both ways: writing looks up by FieldType, reading by code, size and SUBTYPE, where entry
// order decides ties (see fieldTypeOfBinary).
const BinaryType kBinaryTypes[] = {
    {FieldType::SmallInt, kInt, 2, ""},
    {FieldType::Integer, kInt, 4, ""},
    {FieldType::LargeInt, kInt, 8, ""},
    {FieldType::AutoInc, kInt, 4, "Autoinc"},
    {FieldType::Float, kFloat, 8, ""},
    {FieldType::Currency, kFloat, 8, "Money"},
    {FieldType::Bcd, kBcd, 34, ""},
    {FieldType::Boolean, kBool, 2, ""},
    {FieldType::Date, kDate, 4, ""},
    {FieldType::Time, kTime, 4, ""},
    {FieldType::DateTime, kTimeStamp, 8, ""},
    {FieldType::String, kText | kVarying, 0, ""},
    {FieldType::FixedString, kText | kVarying, 0, "FixedChar"},
    {FieldType::WideString, kUnicode | kVarying, 0, ""},
    {FieldType::Memo, kBytes | kVarying, 4, "Text"},
    {FieldType::Blob, kBytes | kVarying, 4, "Binary"},
};

const BinaryType& binaryTypeOf(FieldType type)
{
    for (const auto& t : kBinaryTypes)
        if (t.type == type)
            return t;
    throw Error(QStringLiteral("tipo de campo não suportado no pacote de dados binário"));
}

FieldType fieldTypeOfBinary(quint16 code, int size, const QString& subType)
{
    // The first pass also requires the SUBTYPE to match: kInt of size 4 with "Autoinc" gives
    // AutoInc, and with no SUBTYPE gives Integer, whose empty subType matches.
    for (const auto& t : kBinaryTypes)
        if (t.code == code && sameText(subType, t.subType) && (t.code != kInt || t.size == size))
            return t.type;
    // The second pass ignores an unknown SUBTYPE and takes the first entry with that code, so
    // kBytes|kVarying with none reads as Memo. Integers must still match their size: kInt of size
    // 3 fits no entry and throws.
    for (const auto& t : kBinaryTypes)
        if (t.code == code && (t.code != kInt || t.size == size))
            return t.type;
    throw Error(QStringLiteral("tipo de campo desconhecido (%1)").arg(code));
}

// Day one of the day counts: stored date 1 is this day.
const QDate kDayOne(1, 1, 1);
const QDate kLastDay(9999, 12, 31);   // the platform's last date
// 24 × 60 × 60 × 1000 milliseconds in a day.
constexpr double kMsPerDay = 86400000.0;

// ---- writing --------------------------------------------------------------

class Writer {
public:
    // The whole packet as it is written; writeBinaryPacket patches the header size into it
    // afterwards.
    QByteArray data;
    template <typename T> void put(T v)
    {
        char buf[sizeof(T)];
        qToLittleEndian(v, buf);
        data.append(buf, sizeof(T));
    }
    void putName(const QString& name)
    {
        // A name's length is a single byte, so the name is cut to 255 bytes after conversion to
        // Windows-1252.
        const QByteArray bytes = toWin1252(name).left(255);
        put<quint8>(quint8(bytes.size()));
        data.append(bytes);
    }
    void putProperty(const QString& name, quint16 type, const QByteArray& value)
    {
        putName(name);
        put<qint16>(qint16(value.size()));
        put<quint16>(type);
        data.append(value);
    }
    void putTextProperty(const QString& name, const QString& value)
    {
        // The property size is an int16, so the text is cut to 32767 bytes to fit it.
        putProperty(name, kText, toWin1252(value).left(32767));
    }
};

QByteArray int32Bytes(qint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// Packs decimal text into the 34-byte BCD value: "-012.50" loses its sign and leading zero to
// digits "1250", so byte 0 is 4, byte 1 is 0x80 | 2 = 0x82, and the nibbles give 0x12 0x50, the
// other 30 bytes zero.
QByteArray bcdBytes(const QString& decimalText)
{
    QString text = decimalText.trimmed();
    const bool negative = text.startsWith('-');
    if (negative || text.startsWith('+'))
        text.remove(0, 1);
    const int point = text.indexOf('.');
    QString intPart = point < 0 ? text : text.left(point);
    const QString fracPart = point < 0 ? QString() : text.mid(point + 1);
    // Keeps one zero, so "0.5" packs digits "05" with one decimal; trailing zeros of the fraction
    // are kept as given.
    while (intPart.size() > 1 && intPart.startsWith('0'))
        intPart.remove(0, 1);
    const QString digits = intPart + fracPart;
    // 32 bytes hold 64 nibbles, and the decimals share byte 1 with the sign bit, leaving them six
    // bits.
    if (digits.size() > 64 || fracPart.size() > 63)
        throw Error(QStringLiteral("\"%1\" não cabe num valor decimal (BCD)").arg(decimalText));
    QByteArray b(34, '\0');
    b[0] = char(digits.size());
    b[1] = char((negative ? 0x80 : 0) | fracPart.size());
    for (int i = 0; i < digits.size(); ++i) {
        // Any character that is not a digit, such as a second point or an exponent letter, throws.
        const int d = digits[i].digitValue();
        if (d < 0)
            throw Error(QStringLiteral("\"%1\" não é um valor decimal (BCD) válido").arg(decimalText));
        b[2 + i / 2] = char(b[2 + i / 2] | (i % 2 == 0 ? d << 4 : d));
    }
    return b;
}

QString bcdSource(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    // Other values go through a double with four decimals: 12.5 becomes "12.5000", that is, digits
    // 125000 with four places.
    return QString::number(v.toDouble(), 'f', 4);
}

int textPrefixSize(const PacketField& f)
{
    // A field of 1 to 255 characters counts its text in one byte, size 0 or 256 and up in two:
    // size 40 gives 1, size 300 gives 2.
    return f.size > 0 && f.size < 256 ? 1 : 2;
}

void putValue(Writer& w, const PacketField& f, const QVariant& v)
{
    switch (f.type) {
    case FieldType::SmallInt: w.put<qint16>(qint16(v.toInt())); break;
    case FieldType::Integer: case FieldType::AutoInc: w.put<qint32>(v.toInt()); break;
    case FieldType::LargeInt: w.put<qint64>(v.toLongLong()); break;
    case FieldType::Float: case FieldType::Currency: w.put<double>(v.toDouble()); break;
    case FieldType::Bcd: w.data.append(bcdBytes(bcdSource(v))); break;
    case FieldType::Boolean: w.put<qint16>(v.toBool() ? -1 : 0); break;
    case FieldType::Date: w.put<qint32>(qint32(kDayOne.daysTo(v.toDate()) + 1)); break;
    case FieldType::Time: w.put<qint32>(v.toTime().msecsSinceStartOfDay()); break;
    case FieldType::DateTime: {
        const QDateTime dt = v.toDateTime();
        // Days plus one, times a day's milliseconds, plus the time of day: 0001-01-01 12:00 gives
        // 1 × 86 400 000 + 43 200 000 = 129 600 000.
        w.put<double>(double(kDayOne.daysTo(dt.date()) + 1) * kMsPerDay
                      + dt.time().msecsSinceStartOfDay());
        break;
    }
    case FieldType::String: case FieldType::FixedString: {
        QByteArray bytes = toWin1252(v.toString());
        // The text is cut to what its length prefix can count, 255 or 65535 bytes.
        if (textPrefixSize(f) == 1) {
            bytes = bytes.left(255);
            w.put<quint8>(quint8(bytes.size()));
        } else {
            bytes = bytes.left(65535);
            w.put<quint16>(quint16(bytes.size()));
        }
        w.data.append(bytes);
        break;
    }
    case FieldType::WideString: {
        // 32767 UTF-16 units, 65534 bytes, still fit the uint16 byte length; a character outside
        // the Basic Multilingual Plane counts as two units.
        const QString s = v.toString().left(32767);
        w.put<quint16>(quint16(s.size() * 2));
        for (QChar c : s)
            w.put<quint16>(c.unicode());
        break;
    }
    case FieldType::Memo: case FieldType::Blob: {
        const QByteArray bytes = f.type == FieldType::Memo ? toWin1252(v.toString()) : v.toByteArray();
        w.put<qint32>(qint32(bytes.size()));
        w.data.append(bytes);
        break;
    }
    }
}

void putField(Writer& w, const PacketField& f)
{
    const BinaryType& t = binaryTypeOf(f.type);
    w.putName(f.name);
    // The descriptor size is the table's fixed size, except for texts: the field's width in
    // characters, doubled into bytes for wide text.
    int size = t.size;
    if (f.type == FieldType::String || f.type == FieldType::FixedString)
        size = f.size;
    else if (f.type == FieldType::WideString)
        size = f.size * 2;
    w.put<qint16>(qint16(size));
    w.put<quint16>(t.code);
    w.put<quint16>(quint16((f.readOnly ? kAttrReadOnly : 0) | (f.required ? kAttrRequired : 0)));
    const bool bcd = f.type == FieldType::Bcd;
    const bool hasSubType = *t.subType;
    // The count must equal what follows: the attributes, plus SUBTYPE when the type has one, plus
    // WIDTH and DECIMALS for BCD. A BCD field with one attribute gives 3.
    w.put<quint16>(quint16(f.attributes.size() + (hasSubType ? 1 : 0) + (bcd ? 2 : 0)));
    if (hasSubType)
        w.putTextProperty("SUBTYPE", t.subType);
    if (bcd) {
        // BCD precision and decimals travel as properties; the descriptor size stays the fixed 34.
        w.putProperty("WIDTH", kInt, int32Bytes(f.size));
        w.putProperty("DECIMALS", kInt, int32Bytes(f.scale));
    }
    for (auto it = f.attributes.cbegin(); it != f.attributes.cend(); ++it)
        w.putTextProperty(it.key(), it.value().toString());
}

QString changeLogText(const QList<int>& changeLog)
{
    QStringList numbers;
    for (int n : changeLog)
        numbers << QString::number(n);
    return numbers.join(' ');
}

// ---- reading --------------------------------------------------------------

class Reader {
public:
    explicit Reader(const QByteArray& d) : m_data(d) {}
    template <typename T> T get()
    {
        // Bounds are checked before reading, so a short packet throws instead of reading past its
        // end.
        need(sizeof(T));
        const T v = qFromLittleEndian<T>(m_data.constData() + m_pos);
        m_pos += int(sizeof(T));
        return v;
    }
    QByteArray bytes(qint64 n)
    {
        // A negative length, read from an int16 or int32 prefix, fails like a short packet.
        if (n < 0)
            fail();
        need(n);
        const QByteArray b = m_data.mid(m_pos, int(n));
        m_pos += int(n);
        return b;
    }
    QString name() { return fromWin1252(bytes(get<quint8>())); }
    int pos() const { return m_pos; }
    [[noreturn]] static void fail()
    {
        throw Error(QStringLiteral("o pacote termina antes do fim dos dados"));
    }
private:
    void need(qint64 n) const
    {
        // Nothing is consumed when this throws, so pos() then points at the start of the item that
        // did not fit.
        if (m_pos + n > m_data.size())
            fail();
    }
    const QByteArray& m_data;
    int m_pos = 0;
};

struct Property {
    QString name;
    quint16 type;
    QByteArray value;
};

Property getProperty(Reader& r)
{
    Property p;
    p.name = r.name();
    const qint16 size = r.get<qint16>();
    p.type = r.get<quint16>();
    // The size is read as signed: a value above 32767 comes out negative and fails in bytes().
    p.value = r.bytes(size);
    return p;
}

QString propertyText(const Property& p)
{
    // Integer properties of four bytes, with or without kVarying, read as decimal numbers: bytes
    // 0A 00 00 00 give "10". Any other property reads as Windows-1252 text.
    if ((p.type & ~kVarying) == kInt && p.value.size() == 4)
        return QString::number(qFromLittleEndian<qint32>(p.value.constData()));
    return fromWin1252(p.value);
}

PacketField getField(Reader& r)
{
    PacketField f;
    f.name = r.name();
    // Size and code are kept until the properties are read, because SUBTYPE, needed to pick the
    // type, comes among them.
    const int size = r.get<qint16>();
    const quint16 code = r.get<quint16>();
    const quint16 attrs = r.get<quint16>();
    f.readOnly = attrs & kAttrReadOnly;
    f.required = attrs & kAttrRequired;
    QString subType;
    const int count = r.get<quint16>();
    for (int i = 0; i < count; ++i) {
        const Property p = getProperty(r);
        // WIDTH and DECIMALS land in size and scale; text fields then take their size from the
        // descriptor instead.
        if (p.name == QLatin1String("SUBTYPE"))
            subType = propertyText(p);
        else if (p.name == QLatin1String("WIDTH"))
            f.size = propertyText(p).toInt();
        else if (p.name == QLatin1String("DECIMALS"))
            f.scale = propertyText(p).toInt();
        else
            f.attributes.insert(p.name, propertyText(p));
    }
    f.type = fieldTypeOfBinary(code, size, subType);
    if (f.type == FieldType::String || f.type == FieldType::FixedString)
        f.size = size;
    else if (f.type == FieldType::WideString)
        f.size = size / 2;
    return f;
}

QString bcdText(const QByteArray& b)
{
    const int precision = quint8(b[0]);
    const int places = quint8(b[1]) & 0x3F;
    // More than 64 digits would read past the 32 digit bytes, and more decimals than digits could
    // not be placed.
    if (precision > 64 || places > precision)
        throw Error(QStringLiteral("valor decimal (BCD) inválido"));
    QString digits;
    for (int i = 0; i < precision; ++i) {
        const int byte = quint8(b[2 + i / 2]);
        digits += QChar('0' + (i % 2 == 0 ? byte >> 4 : byte & 0x0F));
    }
    // Precision 4, places 2, nibbles 1 2 5 0 and the sign bit give "-12.50"; precision 2, places
    // 1, nibbles 0 5 give "0.5".
    QString text = digits.left(precision - places);
    if (text.isEmpty())
        text = "0";
    if (places > 0)
        text += '.' + digits.right(places);
    return (quint8(b[1]) & 0x80 ? "-" : "") + text;
}

QVariant getValue(Reader& r, const PacketField& f)
{
    switch (f.type) {
    case FieldType::SmallInt: return int(r.get<qint16>());
    case FieldType::Integer: case FieldType::AutoInc: return r.get<qint32>();
    case FieldType::LargeInt: return qlonglong(r.get<qint64>());
    case FieldType::Float: case FieldType::Currency: return r.get<double>();
    case FieldType::Bcd: return bcdText(r.bytes(34));
    case FieldType::Boolean: return r.get<qint16>() != 0;
    case FieldType::Date: {
        // Stored day numbers start at 1 for 0001-01-01; 0 or below, or past 9999-12-31, throws.
        const qint64 days = qint64(r.get<qint32>()) - 1;
        if (days < 0 || days > kDayOne.daysTo(kLastDay))
            throw Error(QStringLiteral("data inválida"));
        return kDayOne.addDays(days);
    }
    // A millisecond count outside one day gives an invalid QTime, which isNullValue counts as null
    // when the value is written again.
    case FieldType::Time: return QTime::fromMSecsSinceStartOfDay(r.get<qint32>());
    case FieldType::DateTime: {
        const double ms = r.get<double>();
        // The stored day count must be at least 1 and at most kLastDay's; this reverses putValue's
        // formula.
        if (!std::isfinite(ms) || ms < kMsPerDay || ms >= double(kDayOne.daysTo(kLastDay) + 2) * kMsPerDay)
            throw Error(QStringLiteral("data e hora inválidas"));
        // Whole days by truncation: 129 600 000 ms gives days 1, so 0001-01-01, and leaves 43 200
        // 000 ms, 12:00.
        const qint64 days = qint64(ms / kMsPerDay);
        return QDateTime(kDayOne.addDays(days - 1),
                         QTime::fromMSecsSinceStartOfDay(int(ms - double(days) * kMsPerDay)));
    }
    case FieldType::String: case FieldType::FixedString: {
        const int n = textPrefixSize(f) == 1 ? r.get<quint8>() : r.get<quint16>();
        return fromWin1252(r.bytes(n));
    }
    case FieldType::WideString: {
        const int n = r.get<quint16>() / 2;
        QString s;
        for (int i = 0; i < n; ++i)
            s += QChar(r.get<quint16>());
        return s;
    }
    case FieldType::Memo: return fromWin1252(r.bytes(r.get<qint32>()));
    case FieldType::Blob: return r.bytes(r.get<qint32>());
    }
    return {};
}

} // namespace

QByteArray writeBinaryPacket(const DataPacket& packet)
{
    Writer w;
    w.data.append("\x96\x19\xE0\xBD", 4);
    w.put<qint32>(1);
    w.put<qint32>(18);
    w.put<quint16>(quint16(packet.fields.size()));
    w.put<qint32>(qint32(packet.rows.size()));
    w.put<qint32>(3);
    const int headerSizeAt = int(w.data.size());
    w.put<quint16>(0);
    for (const PacketField& f : packet.fields)
        putField(w, f);
    const bool hasChangeLog = !packet.changeLog.isEmpty();
    QVariantMap params = packet.params;
    // CHANGE_LOG comes from changeLog alone: a CHANGE_LOG parameter is dropped, and no such
    // property is written when changeLog is empty.
    params.remove("CHANGE_LOG");
    w.put<quint16>(quint16(params.size() + (hasChangeLog ? 1 : 0)));
    if (hasChangeLog)
        w.putTextProperty("CHANGE_LOG", changeLogText(packet.changeLog));
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        w.putTextProperty(it.key(), it.value().toString());
    // The header size is a uint16, so a header longer than 65535 bytes cannot be described.
    if (w.data.size() > 0xFFFF)
        throw Error(QStringLiteral("o cabeçalho do pacote de dados é grande demais"));
    qToLittleEndian(quint16(w.data.size()), w.data.data() + headerSizeAt);

    // Two bits per field, four fields per byte, rounded up: 5 fields take (10 + 7) / 8 = 2 bytes.
    const int nullBytes = (int(packet.fields.size()) * 2 + 7) / 8;
    for (const PacketRow& row : packet.rows) {
        w.put<quint8>(quint8(row.rowState));
        QByteArray nulls(nullBytes, '\0');
        for (int i = 0; i < packet.fields.size(); ++i)
            if (i >= row.values.size() || isNullValue(row.values[i]))
                nulls[i / 4] = char(nulls[i / 4] | (1 << ((i % 4) * 2)));
        w.data.append(nulls);
        // Only non-null values follow the bitmap, in field order; the reader learns from the
        // bitmap alone which ones to read.
        for (int i = 0; i < packet.fields.size() && i < row.values.size(); ++i)
            if (!isNullValue(row.values[i]))
                putValue(w, packet.fields[i], row.values[i]);
    }
    return w.data;
}

namespace {

DataPacket readBinaryBody(Reader& r)
{
    // The signature was checked by readBinaryPacket; it and the three constants are skipped
    // unchecked.
    r.bytes(4);
    r.get<qint32>();
    r.get<qint32>();
    const int fieldCount = r.get<quint16>();
    const qint32 rowCount = r.get<qint32>();
    r.get<qint32>();
    const int headerSize = r.get<quint16>();
    if (rowCount < 0)
        Reader::fail();

    DataPacket packet;
    for (int i = 0; i < fieldCount; ++i)
        packet.fields << getField(r);
    const int propCount = r.get<quint16>();
    for (int i = 0; i < propCount; ++i) {
        const Property p = getProperty(r);
        if (p.name == QLatin1String("CHANGE_LOG")) {
            for (const QString& n : propertyText(p).split(' ', Qt::SkipEmptyParts))
                packet.changeLog << n.toInt();
        } else {
            packet.params.insert(p.name, propertyText(p));
        }
    }
    // Skips any bytes between the properties and the stated header size; a header size below the
    // position reached is ignored.
    if (r.pos() < headerSize)
        r.bytes(headerSize - r.pos());

    const int nullBytes = (fieldCount * 2 + 7) / 8;
    for (qint32 n = 0; n < rowCount; ++n) {
        PacketRow row;
        row.rowState = r.get<quint8>();
        const QByteArray nulls = r.bytes(nullBytes);
        for (int i = 0; i < fieldCount; ++i) {
            // Any nonzero pair of bits makes the value null, not only 01; a null value has no
            // bytes in the row.
            const int bits = (quint8(nulls[i / 4]) >> ((i % 4) * 2)) & 3;
            row.values << (bits ? QVariant() : getValue(r, packet.fields[i]));
        }
        packet.rows << row;
    }
    return packet;
}

} // namespace

// A binary packet has no lines: a fault names the byte it was found at.
DataPacket readBinaryPacket(const QByteArray& data)
{
    if (!isBinaryPacket(data))
        throw Error(QStringLiteral("pacote de dados binário inválido: falta a assinatura do formato"));
    Reader r(data);
    try {
        return readBinaryBody(r);
    } catch (const Error& e) {
        throw Error(QStringLiteral("pacote de dados binário inválido: %1 (posição %2)").arg(e.message()).arg(r.pos()));
    }
}

} // namespace platform
