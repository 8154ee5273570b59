// Regional settings, strict conversions, date values and the currency type.

#include <QLocale>
#include <QTime>

#include <cmath>
#include <charconv>
#include <cstdlib>
#include <limits>

#include "platform/decimaldigits.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/text.h"

namespace platform {

namespace {

const char* const kMonthNames[12] = {
    "janeiro", "fevereiro", "março", "abril", "maio", "junho",
    "julho", "agosto", "setembro", "outubro", "novembro", "dezembro",
};
const char* const kShortMonthNames[12] = {
    "jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez",
};
const char* const kDayNames[7] = {
    "domingo", "segunda-feira", "terça-feira", "quarta-feira",
    "quinta-feira", "sexta-feira", "sábado",
};
const char* const kShortDayNames[7] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};

const QDate kDateZero(1899, 12, 30);

FormatSettings& processSettings()
{
    static FormatSettings settings = FormatSettings::brazilian();
    return settings;
}

// Qt date-format letters to the platform's ("M" is the month there "m").
QString delphiDateFormat(const QString& qtFormat)
{
    QString out;
    for (const QChar c : qtFormat)
        out += (c == 'M') ? QChar('m') : c;
    return out;
}

QChar firstSeparator(const QString& format, QChar fallback)
{
    for (const QChar c : format) {
        if (!c.isLetter() && c != '\'')
            return c;
    }
    return fallback;
}

FormatSettings settingsFromQtLocale(const QLocale& locale)
{
    FormatSettings fs;
    fs.decimalSeparator = locale.decimalPoint().isEmpty() ? QChar('.') : locale.decimalPoint().front();
    fs.thousandSeparator = locale.groupSeparator().isEmpty() ? QChar(',') : locale.groupSeparator().front();
    fs.shortDateFormat = delphiDateFormat(locale.dateFormat(QLocale::ShortFormat));
    fs.longDateFormat = delphiDateFormat(locale.dateFormat(QLocale::LongFormat));
    fs.dateSeparator = firstSeparator(fs.shortDateFormat, '/');
    for (int m = 0; m < 12; ++m) {
        fs.longMonthNames[m] = locale.monthName(m + 1, QLocale::LongFormat);
        fs.shortMonthNames[m] = locale.monthName(m + 1, QLocale::ShortFormat);
    }
    for (int d = 0; d < 7; ++d) {
        const int qtDay = d == 0 ? 7 : d;   // Qt counts Monday = 1 ... Sunday = 7
        fs.longDayNames[d] = locale.dayName(qtDay, QLocale::LongFormat);
        fs.shortDayNames[d] = locale.dayName(qtDay, QLocale::ShortFormat);
    }
    return fs;
}

[[noreturn]] void throwConversion(const QString& text, ConversionKind kind)
{
    throw conversionError(text, kind);
}

bool isBlank(QChar c) { return c == ' '; }

// Blanks (spaces only, as the platform skips them) removed from both ends.
QString withoutBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text[start]))
        ++start;
    while (end > start && isBlank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

// Whole number as the platform reads it: leading blanks, a sign, decimal
// digits or a hexadecimal number ("$1F", "0x1F"); nothing after the digits.
bool parseInteger(const QString& text, qint64 min, qint64 max, qint64& out)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= text.size())
        return false;
    quint64 value = 0;
    const quint64 limit = negative ? quint64(-(min + 1)) + 1 : quint64(max);
    for (; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        int digit = -1;
        if (u >= '0' && u <= '9')
            digit = u - '0';
        else if (base == 16 && u >= 'a' && u <= 'f')
            digit = u - 'a' + 10;
        else if (base == 16 && u >= 'A' && u <= 'F')
            digit = u - 'A' + 10;
        if (digit < 0)
            return false;
        if (value > (limit - quint64(digit)) / quint64(base))
            return false;
        value = value * quint64(base) + quint64(digit);
    }
    out = negative ? qint64(0 - value) : qint64(value);
    return true;
}

// Decimal number with the regional decimal separator only: blanks around it,
// a sign, digits, one separator, an exponent. Thousands separators are not
// part of a number here, as on the Windows platform.
bool parseFloat(const QString& text, QChar decimalSeparator, double& out)
{
    const QString t = withoutBlanks(text);
    QByteArray ascii;
    qsizetype i = 0;
    auto digitsFrom = [&](qsizetype& k) {
        const qsizetype start = k;
        while (k < t.size() && t[k] >= '0' && t[k] <= '9')
            ascii += char(t[k++].unicode());
        return k - start;
    };
    // The number is read by std::from_chars, which takes no leading '+'.
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-')
            ascii += '-';
        ++i;
    }
    qsizetype mantissa = digitsFrom(i);
    if (i < t.size() && t[i] == decimalSeparator) {
        ascii += '.';
        ++i;
        mantissa += digitsFrom(i);
    }
    if (mantissa == 0)
        return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ascii += 'e';
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ascii += char(t[i++].unicode());
        if (digitsFrom(i) == 0)
            return false;
    }
    if (i != t.size())
        return false;
    double value = 0;
    const auto [end, ec] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value);
    if (ec != std::errc() || end != ascii.constData() + ascii.size() || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

// Two-digit years fall in the hundred years that end 50 years after the
// current one (the platform's default century window of 50 years).
int expandYear(int year, qsizetype digits)
{
    if (digits > 2)
        return year;
    constexpr int kCenturyWindow = 50;
    const int base = QDate::currentDate().year() - kCenturyWindow;
    year += base / 100 * 100;
    if (year < base)
        year += 100;
    return year;
}

} // namespace

FormatSettings FormatSettings::brazilian()
{
    FormatSettings fs;
    fs.decimalSeparator = ',';
    fs.thousandSeparator = '.';
    fs.dateSeparator = '/';
    fs.shortDateFormat = QStringLiteral("dd/mm/yyyy");
    fs.longDateFormat = QStringLiteral("dddd, d' de 'mmmm' de 'yyyy");
    for (int m = 0; m < 12; ++m) {
        fs.longMonthNames[m] = QString::fromUtf8(kMonthNames[m]);
        fs.shortMonthNames[m] = QString::fromUtf8(kShortMonthNames[m]);
    }
    for (int d = 0; d < 7; ++d) {
        fs.longDayNames[d] = QString::fromUtf8(kDayNames[d]);
        fs.shortDayNames[d] = QString::fromUtf8(kShortDayNames[d]);
    }
    return fs;
}

FormatSettings& formatSettings()
{
    return processSettings();
}

void setFormatSettings(const FormatSettings& fs)
{
    processSettings() = fs;
}

void initFormatSettingsFromLocale()
{
    QString name = qEnvironmentVariable("LC_ALL");
    if (name.isEmpty())
        name = qEnvironmentVariable("LC_NUMERIC");
    if (name.isEmpty())
        name = qEnvironmentVariable("LANG");
    name = name.section('.', 0, 0).section('@', 0, 0);
    const QLocale locale(name);
    const bool brasileiro = name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX")
                            || name.startsWith(QLatin1String("pt_BR")) || locale.language() == QLocale::C;
    // Qt's own widgets (date edits, calendars, spin boxes) follow the same
    // locale as the settings, so an unset locale shows them in Portuguese too.
    QLocale::setDefault(brasileiro ? QLocale(QLocale::Portuguese, QLocale::Brazil) : locale);
    setFormatSettings(brasileiro ? FormatSettings::brazilian() : settingsFromQtLocale(locale));
}

// ---- strict conversions --------------------------------------------------

ConversionError conversionError(const QString& text, ConversionKind kind)
{
    const char* what = kind == ConversionKind::Integer ? "não é um número inteiro válido"
                       : kind == ConversionKind::Float ? "não é um número válido"
                                                       : "não é uma data válida";
    return ConversionError(QStringLiteral("'%1' ").arg(text) + QString::fromUtf8(what));
}

int StrToInt(const QString& text)
{
    int value = 0;
    if (!TryStrToInt(text, value))
        throwConversion(text, ConversionKind::Integer);
    return value;
}

qint64 StrToInt64(const QString& text)
{
    qint64 value = 0;
    if (!parseInteger(text, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), value))
        throwConversion(text, ConversionKind::Integer);
    return value;
}

bool TryStrToInt(const QString& text, int& out)
{
    qint64 value = 0;
    if (!parseInteger(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value))
        return false;
    out = int(value);
    return true;
}

int StrToIntDef(const QString& text, int def)
{
    int value = 0;
    return TryStrToInt(text, value) ? value : def;
}

double StrToFloat(const QString& text, const FormatSettings& fs)
{
    double value = 0;
    if (!TryStrToFloat(text, value, fs))
        throwConversion(text, ConversionKind::Float);
    return value;
}

bool TryStrToFloat(const QString& text, double& out, const FormatSettings& fs)
{
    return parseFloat(text, fs.decimalSeparator, out);
}

QDate StrToDate(const QString& text, const FormatSettings& fs)
{
    QDate date;
    if (!TryStrToDate(text, date, fs))
        throwConversion(text, ConversionKind::Date);
    return date;
}

// Day, month and year in the order of the short date format, separated by
// the date separator; the year may be left out (this year) or have two
// digits.
bool TryStrToDate(const QString& text, QDate& out, const FormatSettings& fs)
{
    const QString t = withoutBlanks(text);
    const QStringList parts = t.split(fs.dateSeparator);
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    int numbers[3] = {0, 0, 0};
    qsizetype yearDigits = 4;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString p = withoutBlanks(parts[i]);
        if (p.isEmpty() || p.size() > 4)
            return false;
        for (const QChar c : p) {
            if (c < '0' || c > '9')
                return false;
        }
        numbers[i] = p.toInt();
    }
    // The order comes from the short format: the first of d, m and y.
    const QString order = lowerAscii(fs.shortDateFormat);
    const qsizetype posD = order.indexOf('d');
    const qsizetype posM = order.indexOf('m');
    const qsizetype posY = order.indexOf('y');
    int day = 0, month = 0, year = QDate::currentDate().year();
    if (posY >= 0 && posY < posM && posY < posD) {          // y m d
        if (parts.size() == 3) {
            year = numbers[0];
            yearDigits = withoutBlanks(parts[0]).size();
            month = numbers[1];
            day = numbers[2];
        } else {
            month = numbers[0];
            day = numbers[1];
        }
    } else {
        const bool monthFirst = posM >= 0 && posD >= 0 && posM < posD;
        day = monthFirst ? numbers[1] : numbers[0];
        month = monthFirst ? numbers[0] : numbers[1];
        if (parts.size() == 3) {
            year = numbers[2];
            yearDigits = withoutBlanks(parts[2]).size();
        }
    }
    if (parts.size() == 3)
        year = expandYear(year, yearDigits);
    const QDate date(year, month, day);
    if (!date.isValid() || year < 1 || year > 9999)
        return false;
    out = date;
    return true;
}

// ---- date values ---------------------------------------------------------

double DateToValue(const QDate& date)
{
    if (!date.isValid())
        return 0;
    return double(kDateZero.daysTo(date));
}

// Date values of the platform's calendar: 0001-01-01 to 9999-12-31.
constexpr double kFirstDateValue = -693593;
constexpr double kLastDateValue = 2958465;

bool isDateValue(double value)
{
    return value != 0 && std::isfinite(value) && value > kFirstDateValue - 1 && value < kLastDateValue + 1;
}

QDate ValueToDate(double value)
{
    if (!isDateValue(value))
        return {};
    return kDateZero.addDays(qint64(std::trunc(value)));
}

double DateTimeToValue(const QDateTime& dt)
{
    if (!dt.isValid())
        return 0;
    const double days = DateToValue(dt.date());
    const double fraction = dt.time().msecsSinceStartOfDay() / 86400000.0;
    return days < 0 ? days - fraction : days + fraction;
}

QDateTime ValueToDateTime(double value)
{
    if (!isDateValue(value))
        return {};
    const double whole = std::trunc(value);
    const QDate date = kDateZero.addDays(qint64(whole));
    qint64 msecs = qint64(std::llround(std::fabs(value - whole) * 86400000.0));
    QDate day = date;
    if (msecs >= 86400000) {
        msecs -= 86400000;
        day = day.addDays(1);
    }
    return QDateTime(day, QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

// ---- rounding and currency -----------------------------------------------

// Same digits as the fixed formatting: 18 significant digits of the exact
// value, then half away from zero at the given decimal.
double RoundHalfAwayFromZero(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    decimals = std::clamp(decimals, 0, 18);
    detail::DecimalDigits d = detail::exactDigits(value, 18);
    detail::roundToDecimals(d, decimals);
    if (d.isZero())
        return 0.0;
    QByteArray text = d.negative ? "-0." : "0.";
    text += d.digits;
    text += 'e';
    text += QByteArray::number(d.exponent);
    double rounded = 0;
    std::from_chars(text.constData(), text.constData() + text.size(), rounded);
    return rounded;
}

// A double becomes currency the way the platform's floating-point unit does
// it: value times 10,000 rounded to the nearest whole number, halves to even.
Currency Currency::fromDouble(double v)
{
    const double scaled = std::nearbyint(v * 10000.0);
    // Outside the 64-bit range the conversion is invalid, as on the platform.
    if (!(std::fabs(scaled) < 9.2233720368547758e18))
        throw Error(QStringLiteral("Invalid floating point operation"));
    return fromRaw(qint64(scaled));
}

} // namespace platform
