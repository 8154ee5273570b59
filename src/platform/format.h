#pragma once
// Regional settings, Delphi-compatible number and date formatting, strict
// conversions and the date-value arithmetic of the suite's files and screens.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>

#include "platform/errors.h"

namespace platform {

// The process-wide regional settings, as Windows keeps them. Filled from the
// user's locale at start-up (C/POSIX counts as pt_BR); tests pin pt_BR.
struct FormatSettings {
    QChar decimalSeparator = ',';
    QChar thousandSeparator = '.';
    QChar dateSeparator = '/';
    QString shortDateFormat = "dd/mm/yyyy";   // Delphi notation
    QString longDateFormat = "dddd, d' de 'mmmm' de 'yyyy";
    QString shortMonthNames[12];
    QString longMonthNames[12];
    QString shortDayNames[7];   // Sunday first
    QString longDayNames[7];
    static FormatSettings brazilian();
};

FormatSettings& formatSettings();              // the process-wide settings
void setFormatSettings(const FormatSettings&); // tests and start-up
// From LC_ALL, LC_NUMERIC or LANG; also makes that locale Qt's default, so
// Qt's widgets agree with the settings (C/POSIX counts as pt_BR there too).
void initFormatSettingsFromLocale();

// Delphi FormatFloat: masks with '0', '#', '.', ',', ';' sections, 'E+'
// exponents and quoted literals. Rounds half away from zero.
QString FormatFloat(const QString& mask, double value,
                    const FormatSettings& fs = formatSettings());
// Delphi FloatToStrF(value, ffFixed, 18, decimals): 18 significant digits,
// half away from zero, no thousands separators, regional decimal separator.
QString FormatFixed(double value, int decimals,
                    const FormatSettings& fs = formatSettings());
// Delphi FloatToStr (general format, 15 significant digits).
QString FloatToStr(double value, const FormatSettings& fs = formatSettings());
// Delphi FormatDateTime with its mask letters (d, dd, ddd, dddd, m, mm, mmm,
// mmmm, yy, yyyy, h, hh, n, nn, s, ss, '/' = date separator, quoted literals).
QString FormatDateTime(const QString& mask, const QDateTime& value,
                       const FormatSettings& fs = formatSettings());
QString DateToStr(const QDate& date, const FormatSettings& fs = formatSettings());

// What a text failed to be converted into.
enum class ConversionKind { Integer, Float, Date };
// The conversion error for `text`, in Portuguese:
//   "'abc' não é um número inteiro válido"
//   "'abc' não é um número válido"
//   "'abc' não é uma data válida"
ConversionError conversionError(const QString& text, ConversionKind kind);

// Strict conversions; they throw conversionError() on a text they refuse.
// Integers: leading blanks, a sign, decimal digits or "$"/"0x" hexadecimal,
// nothing after them. Floats: blanks around, a sign, digits with the regional
// decimal separator only (a thousands separator makes the text invalid, as
// on the platform), an optional exponent. Dates: day, month and year in the
// order of the short date format with the date separator; no year means this
// year, a two-digit year falls within 50 years of this one.
int StrToInt(const QString& text);
qint64 StrToInt64(const QString& text);
double StrToFloat(const QString& text, const FormatSettings& fs = formatSettings());
QDate StrToDate(const QString& text, const FormatSettings& fs = formatSettings());
// Non-throwing variants.
bool TryStrToInt(const QString& text, int& out);
bool TryStrToFloat(const QString& text, double& out, const FormatSettings& fs = formatSettings());
bool TryStrToDate(const QString& text, QDate& out, const FormatSettings& fs = formatSettings());
int StrToIntDef(const QString& text, int def);

// Date values are days counted from 1899-12-30; 0 means "no date".
double DateToValue(const QDate& date);
// 0, and values outside 0001-01-01 .. 9999-12-31, give a null date.
QDate ValueToDate(double value);
double DateTimeToValue(const QDateTime& dt);
QDateTime ValueToDateTime(double value);

// Rounds half away from zero to the given decimals (used by currency maths).
double RoundHalfAwayFromZero(double value, int decimals);

// The platform's currency type: 64-bit integer scaled by 10,000.
class Currency {
public:
    Currency() = default;
    // Rounds to the nearest 1/10,000 (halves to even, as the platform's
    // floating-point unit does); throws platform::Error outside the range.
    static Currency fromDouble(double v);
    static Currency fromRaw(qint64 scaled) { Currency c; c.m_raw = scaled; return c; }
    double toDouble() const { return double(m_raw) / 10000.0; }
    qint64 raw() const { return m_raw; }
    Currency operator+(Currency o) const { return fromRaw(m_raw + o.m_raw); }
    Currency operator-(Currency o) const { return fromRaw(m_raw - o.m_raw); }
    Currency& operator+=(Currency o) { m_raw += o.m_raw; return *this; }
    Currency& operator-=(Currency o) { m_raw -= o.m_raw; return *this; }
    bool operator==(const Currency&) const = default;
    auto operator<=>(const Currency&) const = default;
private:
    qint64 m_raw = 0;
};

// Amount in words in Portuguese, reais and centavos (rules in extenso.cpp):
// 1.00 -> "um real", 21.50 -> "vinte e um reais e cinquenta centavos",
// 0.01 -> "um centavo", 1000000.00 -> "um milhão de reais".
QString ValorPorExtenso(double value);

} // namespace platform
