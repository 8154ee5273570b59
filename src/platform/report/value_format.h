#pragma once
// Display text of a field value: FormatFloat masks for numbers,
// FormatDateTime masks for dates, blank-when-zero.

#include <QString>
#include <QVariant>

namespace platform::report {

bool isNumeric(const QVariant& value);
QString formatValue(const QVariant& value, const QString& mask, bool blankWhenZero);

} // namespace platform::report
