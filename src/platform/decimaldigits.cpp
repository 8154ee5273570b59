#include "platform/decimaldigits.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace platform::detail {

namespace {

// Mantissa digits and exponent of the scientific form with the given
// precision of a positive value ("%.*e", but never through the C library's
// locale, which would put a comma where the point goes).
void scientificDigits(double value, int precision, QByteArray& digits, int& exp10)
{
    QByteArray buf(precision + 32, '\0');
    const auto result = std::to_chars(buf.data(), buf.data() + buf.size() - 1, value,
                                      std::chars_format::scientific, precision);
    *result.ptr = '\0';
    const char* text = buf.constData();
    digits.clear();
    digits.append(text[0]);
    const char* p = text + 1;
    if (*p == '.')
        ++p;
    while (*p >= '0' && *p <= '9')
        digits.append(*p++);
    exp10 = 0;
    if (*p == 'e' || *p == 'E') {
        ++p;
        if (*p == '+')
            ++p;
        std::from_chars(p, text + std::strlen(text), exp10);
    }
}

// Number of significant digits of the exact decimal expansion of a positive
// value whose leading digit has the weight 10^exp10: a binary fraction with k
// bits after the point ends exactly k decimals after the point.
int exactDigitCount(double magnitude, int exp10)
{
    int binaryExponent = 0;
    const double fraction = std::frexp(magnitude, &binaryExponent);
    auto mantissa = static_cast<quint64>(std::ldexp(fraction, 53));
    int lowestBit = binaryExponent - 53;
    while (mantissa != 0 && (mantissa & 1) == 0) {
        mantissa >>= 1;
        ++lowestBit;
    }
    const int decimalsAfterPoint = lowestBit < 0 ? -lowestBit : 0;
    return exp10 + 1 + decimalsAfterPoint;
}

// Adds one unit at the last digit; returns true when the carry left the
// digits (all were 9), in which case digits becomes "1".
bool incrementDigits(QByteArray& digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != '9') {
            digits[i] = char(digits[i] + 1);
            return false;
        }
        digits[i] = '0';
    }
    digits = "1";
    return true;
}

void stripTrailingZeros(DecimalDigits& d)
{
    qsizetype n = d.digits.size();
    while (n > 0 && d.digits[n - 1] == '0')
        --n;
    d.digits.truncate(n);
    if (d.digits.isEmpty()) {
        d.exponent = 0;
        d.negative = false;
    }
}

} // namespace

DecimalDigits exactDigits(double value, int significant)
{
    DecimalDigits d;
    if (value == 0 || !std::isfinite(value))
        return d;
    d.negative = value < 0;
    const double magnitude = std::fabs(value);

    // The scientific form gives exact digits when asked for enough of them; a short request
    // is enough unless its own rounding could have carried into the digit
    // that decides ours (every digit after that one came out as 0) while the
    // exact expansion is longer than what was asked for.
    constexpr int kShort = 40;
    QByteArray digits;
    int exp10 = 0;
    scientificDigits(magnitude, kShort, digits, exp10);
    const QByteArray tail = digits.mid(significant + 1);
    if (!tail.isEmpty() && tail.count('0') == tail.size()) {
        const int exact = exactDigitCount(magnitude, exp10);
        if (exact > kShort + 1)
            scientificDigits(magnitude, exact - 1, digits, exp10);
    }

    d.exponent = exp10 + 1;
    const bool roundUp = digits.size() > significant && digits[significant] >= '5';
    digits.truncate(significant);
    if (roundUp && incrementDigits(digits))
        d.exponent += 1;
    d.digits = digits;
    stripTrailingZeros(d);
    return d;
}

void roundToDecimals(DecimalDigits& d, int decimals)
{
    if (d.isZero())
        return;
    const qsizetype keep = qsizetype(d.exponent) + decimals;
    if (keep >= d.digits.size())
        return;
    if (keep < 0) {
        d.digits.clear();
        stripTrailingZeros(d);
        return;
    }
    const bool roundUp = d.digits[keep] >= '5';
    d.digits.truncate(keep);
    if (roundUp) {
        if (d.digits.isEmpty()) {
            d.digits = "1";
            d.exponent += 1;
        } else if (incrementDigits(d.digits)) {
            d.exponent += 1;
        }
    }
    stripTrailingZeros(d);
}

} // namespace platform::detail
