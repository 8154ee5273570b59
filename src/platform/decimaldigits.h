#pragma once
// Decimal digits of a double taken from its exact binary value, the basis of
// the Delphi-compatible number formatting.

#include <QByteArray>

namespace platform::detail {

// value = (negative ? -1 : 1) * 0.d1 d2 d3 ... * 10^exponent; no leading or
// trailing zeros in digits; zero has no digits.
struct DecimalDigits {
    QByteArray digits;
    int exponent = 0;
    bool negative = false;
    bool isZero() const { return digits.isEmpty(); }
};

// The exact decimal expansion of value rounded half away from zero to
// `significant` digits (1 to 40).
DecimalDigits exactDigits(double value, int significant);
// Rounds half away from zero so that no digit is left below 10^-decimals.
void roundToDecimals(DecimalDigits& d, int decimals);

} // namespace platform::detail
