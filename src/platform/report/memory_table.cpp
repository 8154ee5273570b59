// The rows of a MemoryTable, each kept as one block of typed values: a tag
// per field, then its value (texts as their UTF-16 units). A QVariantMap per
// row took about ten times the room of its values.

#include <QDataStream>
#include <QDate>
#include <QIODevice>

#include <cstring>
#include <vector>

#include "platform/report/pipeline.h"

namespace platform::report {

namespace {

// Each tag is stored as one byte; putValue and ValueReader::next must agree on every tag and on
// the payload that follows it.
enum Tag : quint8 {
    kAbsent,        // the row has no such field
    kInvalid,       // QVariant()
    kTypedNull,     // a null of a type (a database NULL): its type follows
    kText,
    kNullText,      // a null QString
    kInt,
    kLongLong,
    kDouble,
    kFalse,
    kTrue,
    kDate,          // Julian day
    kOther,         // any other type, as QDataStream writes it
};

// Writes v seven bits per byte, low bits first, with the high bit set on every byte but the last.
// Example: 300 is 44 + 2·128, so it becomes 0xAC (44 with the high bit), then 0x02; any value
// under 128 takes one byte.
void putNumber(QByteArray& out, quint64 v)
{
    while (v >= 0x80) {
        out.append(char(v | 0x80));
        v >>= 7;
    }
    out.append(char(v));
}

// Copies the value's bytes in the host's byte order and size; ValueReader::raw reads them back
// with memcpy.
template <typename T> void putRaw(QByteArray& out, const T& v)
{
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// The checks run in this order: a null pointer (the row lacks the column), then an invalid
// variant, then a null of a type. Only a valid, non-null value reaches the type switch.
void putValue(QByteArray& out, const QVariant* v)
{
    if (!v) {
        out.append(char(kAbsent));
        return;
    }
    if (!v->isValid()) {
        out.append(char(kInvalid));
        return;
    }
    if (v->isNull()) {
        out.append(char(kTypedNull));
        // The type id is kept so that the reader rebuilds a null of the same type with
        // QMetaType(id).
        putNumber(out, quint64(v->typeId()));
        return;
    }
    switch (v->typeId()) {
    case QMetaType::QString: {
        const QString s = v->toString();
        if (s.isNull()) {
            out.append(char(kNullText));
            return;
        }
        // A text is stored as its count of UTF-16 units, then the raw units. For example, "abc"
        // takes a tag, the count 0x03 and six bytes.
        out.append(char(kText));
        putNumber(out, quint64(s.size()));
        out.append(reinterpret_cast<const char*>(s.constData()), s.size() * qsizetype(sizeof(QChar)));
        return;
    }
    case QMetaType::Int:
        out.append(char(kInt));
        putRaw(out, qint32(v->toInt()));
        return;
    case QMetaType::LongLong:
        out.append(char(kLongLong));
        putRaw(out, v->toLongLong());
        return;
    case QMetaType::Double:
        out.append(char(kDouble));
        putRaw(out, v->toDouble());
        return;
    case QMetaType::Bool:
        out.append(char(v->toBool() ? kTrue : kFalse));
        return;
    case QMetaType::QDate:
        out.append(char(kDate));
        putRaw(out, v->toDate().toJulianDay());
        return;
    // Any other type is streamed whole, with its byte length first, so that the reader can cut out
    // exactly that slice.
    default: {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << *v;
        out.append(char(kOther));
        putNumber(out, quint64(bytes.size()));
        out.append(bytes);
        return;
    }
    }
}

// Reads one row's block from its start. Each next() consumes one tag and its payload, so the
// values come back in column order.
class ValueReader {
public:
    explicit ValueReader(const QByteArray& in) : m_p(in.constData()), m_end(in.constData() + in.size()) {}
    bool atEnd() const { return m_p >= m_end; }
    // The next value; `present` false for a field the row does not have.
    QVariant next(bool& present)
    {
        present = true;
        switch (Tag(*m_p++)) {
        case kAbsent: present = false; return {};
        case kInvalid: return {};
        case kTypedNull: return QVariant(QMetaType(int(number())));
        case kText: {
            const qsizetype size = qsizetype(number());
            QString s(reinterpret_cast<const QChar*>(m_p), size);
            m_p += size * qsizetype(sizeof(QChar));
            return s;
        }
        case kNullText: return QString();
        case kInt: return raw<qint32>();
        case kLongLong: return raw<qlonglong>();
        case kDouble: return raw<double>();
        case kFalse: return false;
        case kTrue: return true;
        case kDate: return QDate::fromJulianDay(raw<qint64>());
        case kOther: {
            const qsizetype size = qsizetype(number());
            QDataStream stream(QByteArray::fromRawData(m_p, size));
            m_p += size;
            QVariant v;
            stream >> v;
            return v;
        }
        }
        return {};
    }

private:
    // Reverses putNumber by OR-ing in each byte's low seven bits at a growing shift until it
    // reaches a byte without the high bit. For example, 0xAC, 0x02 gives 44 | 2<<7 = 300.
    quint64 number()
    {
        quint64 v = 0;
        for (int shift = 0;; shift += 7) {
            const quint8 b = quint8(*m_p++);
            v |= quint64(b & 0x7f) << shift;
            if (!(b & 0x80))
                return v;
        }
    }
    template <typename T> T raw()
    {
        T v;
        std::memcpy(&v, m_p, sizeof v);
        m_p += sizeof v;
        return v;
    }
    const char* m_p;
    const char* m_end;
};

} // namespace

MemoryTable::MemoryTable(QStringList fieldNames) : m_fields(std::move(fieldNames))
{
    m_columns.assign(m_fields);
}

int MemoryTable::column(const QString& fieldName) const
{
    return m_columns.find(fieldName);
}

// The column of a key of an appended row: a name not known yet (without
// regard to case) is added to the fields.
int MemoryTable::columnFor(const QString& key)
{
    // New keys go to the end of the fields. Rows encoded earlier stop before the new column, and
    // value() reads a column past a row's end as an invalid QVariant.
    const int known = column(key);
    if (known >= 0)
        return known;
    m_fields.append(key);
    m_columns.add(key, int(m_fields.size()) - 1);
    return int(m_fields.size()) - 1;
}

QByteArray MemoryTable::encode(const QVariantMap& row)
{
    // Holds one slot per column up to the highest column the row uses. Slots the row does not fill
    // stay nullptr and are written as kAbsent. For example, with fields a, b, c and the row {c:
    // 1}, the block is kAbsent, kAbsent, kInt 1.
    std::vector<const QVariant*> byColumn;
    for (auto it = row.begin(); it != row.end(); ++it) {
        const size_t c = size_t(columnFor(it.key()));
        if (byColumn.size() <= c)
            byColumn.resize(c + 1, nullptr);
        byColumn[c] = &it.value();
    }
    QByteArray bytes;
    for (const QVariant* v : byColumn)
        putValue(bytes, v);
    // Drops the spare capacity, since each block is kept for as long as its row stays in the
    // table.
    bytes.squeeze();
    return bytes;
}

// Fills values by column position, and present with false where the tag was kAbsent. A row encoded
// before later fields were added yields fewer values than m_fields.
void MemoryTable::decode(int index, QVariantList& values, QList<bool>* present) const
{
    values.clear();
    values.reserve(m_fields.size());
    if (present)
        present->clear();
    ValueReader reader(m_rows.at(index));
    while (!reader.atEnd()) {
        bool here = false;
        values.append(reader.next(here));
        if (present)
            present->append(here);
    }
}

void MemoryTable::append(const QVariantMap& row)
{
    m_rows.append(encode(row));
}

void MemoryTable::replace(int index, const QVariantMap& row)
{
    m_rows[index] = encode(row);
    // The cached decode of this row is now stale, so the next value() call decodes it again.
    if (index == m_decoded)
        m_decoded = -1;
}

// Only the columns the row had become keys, each under the field name stored for that column.
QVariantMap MemoryTable::row(int index) const
{
    QVariantList values;
    QList<bool> present;
    decode(index, values, &present);
    QVariantMap map;
    for (int c = 0; c < values.size(); ++c)
        if (present[c])
            map.insert(m_fields[c], values[c]);
    return map;
}

// The fields are kept, so the columns learned from earlier rows keep their positions for new rows.
void MemoryTable::clear()
{
    m_rows.clear();
    m_current = 0;
    m_decoded = -1;
}

QVariant MemoryTable::value(const QString& fieldName) const
{
    if (eof())
        return {};
    const int c = column(fieldName);
    if (c < 0)
        return {};
    // Decodes the current row into m_values only when the row changes, so reading several fields
    // of one row decodes it once.
    if (m_decoded != m_current) {
        decode(m_current, m_values, nullptr);
        m_decoded = m_current;
    }
    return c < m_values.size() ? m_values.at(c) : QVariant();
}

} // namespace platform::report
