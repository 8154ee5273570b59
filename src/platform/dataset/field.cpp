/*
 * Converts values into a field's storage type and gives each Field typed access to its column of
 * the dataset's records. A Field holds only its dataset and column index. Its definition is looked
 * up in the current store on every call, its values come from the Impl's currentValues for reading
 * and writableValues for writing, and OldValue/NewValue read the current row's change state.
 * Incoming values pass through coerceToFieldType, and the As* getters convert stored values back,
 * with null giving an empty or zero default.
 */
#include "platform/dataset/field.h"

#include "platform/dataset/clientdataset.h"
#include "platform/dataset/clientdataset_p.h"
#include "platform/dataset/datasettexts.h"
#include "platform/errors.h"
#include "platform/format.h"

namespace platform {

bool isTextType(FieldType type)
{
    return type == FieldType::String || type == FieldType::FixedString
        || type == FieldType::WideString || type == FieldType::Memo;
}

namespace {

// QByteArray counts as text; textOf decodes it as UTF-8.
bool isText(const QVariant& v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
}

QString textOf(const QVariant& v)
{
    return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
}

bool isIntegerType(FieldType t)
{
    return t == FieldType::Integer || t == FieldType::SmallInt || t == FieldType::AutoInc;
}

bool isFloatType(FieldType t)
{
    return t == FieldType::Float || t == FieldType::Currency || t == FieldType::Bcd;
}

// A date becomes midnight of that day, and a double or int goes through ValueToDateTime. Text is
// parsed by StrToDate as a date only, so any time in it is dropped.
QDateTime asDateTimeValue(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int)
        return ValueToDateTime(v.toDouble());
    if (isText(v))
        return QDateTime(StrToDate(textOf(v)), QTime(0, 0));
    return v.toDateTime();
}

} // namespace

QVariant coerceToFieldType(const FieldDef& def, const QVariant& value)
{
    // Null or invalid input gives null for every type.
    if (value.isNull() || !value.isValid())
        return QVariant();
    const FieldType t = def.type;
    if (isTextType(t)) {
        QString s = textOf(value);
        // A double or date put into a text field takes the platform's text format from FloatToStr
        // or DateToStr.
        if (value.typeId() == QMetaType::Double)
            s = FloatToStr(value.toDouble());
        else if (value.typeId() == QMetaType::QDate)
            s = DateToStr(value.toDate());
        if (s.isEmpty())
            return QVariant();      // an empty text is stored as null, as the platform does
        // Memo and size-0 fields are not cut. Example: size 3 with "ABCDE" stores "ABC".
        if (def.size > 0 && t != FieldType::Memo && s.size() > def.size)
            s.truncate(def.size);   // texts are cut to the field's size
        return s;
    }
    if (isIntegerType(t)) {
        // Text goes through StrToInt and a bool gives 1 or 0. Anything else goes through
        // toLongLong and is then narrowed to int.
        if (isText(value))
            return StrToInt(textOf(value).trimmed());
        if (value.typeId() == QMetaType::Bool)
            return value.toBool() ? 1 : 0;
        return int(value.toLongLong());
    }
    if (t == FieldType::LargeInt) {
        if (isText(value))
            return StrToInt64(textOf(value).trimmed());
        return value.toLongLong();
    }
    if (isFloatType(t)) {
        if (isText(value))
            return StrToFloat(textOf(value).trimmed());
        return value.toDouble();
    }
    if (t == FieldType::Date) {
        const QDateTime dt = asDateTimeValue(value);
        // A value with no valid date is stored as null.
        return dt.date().isValid() ? QVariant(dt.date()) : QVariant();
    }
    if (t == FieldType::DateTime) {
        const QDateTime dt = asDateTimeValue(value);
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    if (t == FieldType::Time) {
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().time();
        return value.toTime();
    }
    if (t == FieldType::Boolean) {
        if (isText(value)) {
            const QString s = textOf(value).trimmed().toUpper();
            // After trimming and upper-casing, only TRUE, T, 1 and S count as true; any other text
            // is false.
            return s == QLatin1String("TRUE") || s == QLatin1String("T") || s == QLatin1String("1")
                || s == QLatin1String("S");
        }
        return value.toBool();
    }
    if (t == FieldType::Blob)
        return value.toByteArray();
    return value;
}

// The returned reference points into the definitions of the store current at the call. setData
// installs a new store.
const FieldDef& Field::def() const { return m_dataset->impl().store->defs[m_index]; }
FieldDef& Field::def() { return m_dataset->impl().store->defs[m_index]; }

QString Field::DisplayName() const
{
    return def().displayLabel.isEmpty() ? def().name : def().displayLabel;
}

QVariant Field::Value() const
{
    const QVariantList* values = m_dataset->impl().currentValues();
    // No current values, or an index past their end, gives an invalid QVariant.
    if (!values || m_index >= values->size())
        return {};
    return values->at(m_index);
}

void Field::setValue(const QVariant& value)
{
    auto& d = m_dataset->impl();
    QVariantList* values = d.writableValues(*this);
    // In the CalcFields state a read-only field may be assigned, and neither recalculation nor
    // FieldChanged follows.
    if (def().readOnly && d.state != DataSetState::CalcFields)
        throw DatasetError(datasettexts::FieldReadOnly.arg(DisplayName()));
    (*values)[m_index] = coerceToFieldType(def(), value);
    // Only assigning a Data field recomputes the calculated values of the same record.
    if (d.state != DataSetState::CalcFields && def().kind == FieldKind::Data)
        d.computeCalc(*values);
    if (d.state != DataSetState::CalcFields)
        d.notify(DataSetEvent::FieldChanged, this);
}

QString Field::AsString() const
{
    const QVariant v = Value();
    if (v.isNull())
        return {};
    switch (DataType()) {
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Bcd:
        return FloatToStr(v.toDouble());
    case FieldType::Date:
        return DateToStr(v.toDate());
    case FieldType::DateTime: {
        const QDateTime dt = v.toDateTime();
        QString s = DateToStr(dt.date());
        // A midnight value shows the date alone.
        if (dt.time() != QTime(0, 0))
            s += u' ' + dt.time().toString(QStringLiteral("HH:mm:ss"));
        return s;
    }
    case FieldType::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return textOf(v);
    }
}

int Field::AsInteger() const
{
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    if (isText(v))
        return StrToInt(textOf(v).trimmed());
    if (v.typeId() == QMetaType::Double)
        return int(qRound64(v.toDouble()));
    return v.toInt();
}

qint64 Field::AsLargeInt() const
{
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    if (isText(v))
        return StrToInt64(textOf(v).trimmed());
    if (v.typeId() == QMetaType::Double)
        return qRound64(v.toDouble());
    return v.toLongLong();
}

double Field::AsFloat() const
{
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    if (isText(v))
        return StrToFloat(textOf(v).trimmed());
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return DateTimeToValue(asDateTimeValue(v));
    return v.toDouble();
}

bool Field::AsBoolean() const
{
    const QVariant v = Value();
    if (v.isNull())
        return false;
    FieldDef boolean;
    boolean.type = FieldType::Boolean;
    // Reuses the Boolean coercion, so stored text such as "T" reads as true.
    return coerceToFieldType(boolean, v).toBool();
}

QDate Field::AsDate() const
{
    const QVariant v = Value();
    return v.isNull() ? QDate() : asDateTimeValue(v).date();
}

QDateTime Field::AsDateTime() const
{
    const QVariant v = Value();
    return v.isNull() ? QDateTime() : asDateTimeValue(v);
}

QString Field::DisplayText() const
{
    const QVariant v = Value();
    if (v.isNull())
        return {};
    const QString mask = def().displayFormat;
    if (!mask.isEmpty()) {
        // The mask applies only to numeric and date types; integers are formatted as doubles.
        // Other types fall through to AsString.
        if (isFloatType(DataType()) || isIntegerType(DataType()) || DataType() == FieldType::LargeInt)
            return FormatFloat(mask, v.toDouble());
        if (DataType() == FieldType::Date || DataType() == FieldType::DateTime)
            return FormatDateTime(mask, asDateTimeValue(v));
    }
    return AsString();
}

QVariant Field::OldValue() const
{
    auto& d = m_dataset->impl();
    d.syncView();
    // While inserting there is no old row, so OldValue is null, as it is for a row whose status is
    // Inserted.
    const RowPtr row = d.state == DataSetState::Insert ? nullptr : d.curRow;
    if (!row || row->status == UpdateStatus::Inserted)
        return {};
    return row->orig.value(m_index);
}

std::optional<QVariant> Field::NewValue() const
{
    auto& d = m_dataset->impl();
    d.syncView();
    const RowPtr row = d.state == DataSetState::Insert ? nullptr : d.curRow;
    if (!row)
        return std::nullopt;
    switch (row->status) {
    case UpdateStatus::Inserted:
        return row->cur.value(m_index);
    case UpdateStatus::Modified: {
        const QVariant a = row->orig.value(m_index);
        const QVariant b = row->cur.value(m_index);
        // Same equality test as Data(): an unchanged field yields no value, and unmodified or
        // deleted rows yield none either.
        if (a.isNull() == b.isNull() && (a.isNull() || compareFieldValues(a, b, false) == 0))
            return std::nullopt;
        return b;
    }
    default:
        return std::nullopt;
    }
}

} // namespace platform
