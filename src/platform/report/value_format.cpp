/*
 * Turns a field value into display text. Null or invalid values become empty. Numbers go through a
 * FormatFloat mask or plain digits, and dates and date-times through a FormatDateTime mask or
 * DateToStr. Booleans become True or False, and anything else uses QVariant's own text.
 * formatValue picks the case, and the two helpers in the unnamed namespace serve only it.
 */
#include "platform/report/value_format.h"

#include <QDate>
#include <QDateTime>

#include "platform/format.h"

namespace platform::report {

bool isNumeric(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

namespace {

bool isWholeNumber(const QVariant& value)
{
    // Only reached for numeric types, so every one of them other than Double and Float counts as
    // whole: a LongLong 12 prints as "12", not through FloatToStr.
    return value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float;
}

QString formatNumber(const QVariant& value, const QString& mask)
{
    const double d = value.toDouble();
    // A mask wins over the type, so even an Int goes through FormatFloat as a double.
    if (!mask.isEmpty())
        return FormatFloat(mask, d);
    if (isWholeNumber(value))
        return QString::number(value.toLongLong());
    return FloatToStr(d);
}

QString formatDate(const QVariant& value, const QString& mask)
{
    if (value.typeId() == QMetaType::QDate) {
        const QDate date = value.toDate();
        if (!date.isValid())
            return {};
        return mask.isEmpty() ? DateToStr(date) : FormatDateTime(mask, QDateTime(date, QTime(0, 0)));
    }
    const QDateTime dt = value.toDateTime();
    if (!dt.isValid())
        return {};
    // With no mask, a value at exactly 00:00 shows only its date; any other time adds " hh:mm:ss".
    if (mask.isEmpty())
        return dt.time() == QTime(0, 0) ? DateToStr(dt.date())
                                        : DateToStr(dt.date()) + ' ' + dt.time().toString("hh:mm:ss");
    return FormatDateTime(mask, dt);
}

} // namespace

QString formatValue(const QVariant& value, const QString& mask, bool blankWhenZero)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (isNumeric(value)) {
        // Zero is tested as a double, so Int 0, UInt 0 and 0.0 are all blanked before any mask
        // applies.
        if (blankWhenZero && value.toDouble() == 0)
            return {};
        return formatNumber(value, mask);
    }
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return formatDate(value, mask);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return value.toString();
}

} // namespace platform::report
