// Number and date conversions: the bytes as text for the strict conversions
// and as a date value (the first 8 bytes as a double) for the date routines
// and the formatting masks.

#include "fuzztarget.h"

#include <QDateTime>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/errors.h"
#include "platform/format.h"

namespace {

template <typename F> void guarded(F f)
{
    try {
        f();
    } catch (const platform::Error&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const platform::FormatSettings fs = platform::FormatSettings::brazilian();
    guarded([&] { (void)platform::StrToInt(text); });
    guarded([&] { (void)platform::StrToInt64(text); });
    guarded([&] { (void)platform::StrToFloat(text, fs); });
    guarded([&] { (void)platform::StrToDate(text, fs); });

    double value = 0;
    std::memcpy(&value, data, std::min(size, sizeof value));
    const QString mask = size > sizeof value ? text.mid(int(sizeof value)) : QStringLiteral("#,##0.00");
    // Date values give a date of the platform's calendar or none.
    const auto inCalendar = [](const QDate& d) { return !d.isValid() || (d.year() >= 1 && d.year() <= 9999); };
    if (!inCalendar(platform::ValueToDate(value)) || !inCalendar(platform::ValueToDateTime(value).date()))
        std::abort();
    guarded([&] { (void)platform::FormatDateTime(mask, platform::ValueToDateTime(value), fs); });
    guarded([&] { (void)platform::FormatFloat(mask, value, fs); });
    guarded([&] { (void)platform::FormatFixed(value, int(size % 20), fs); });
    guarded([&] { (void)platform::FloatToStr(value, fs); });
    return 0;
}
