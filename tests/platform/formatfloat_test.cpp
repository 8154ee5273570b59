/*
 * Exercises the conversion of numbers to text: format masks with sections and literals, fixed
 * decimals built from 18 significant digits rounded half away from zero, the 15-digit general
 * form, the matching rounding function, and independence from the C library's numeric locale.
 * slowFixed is a reference built from the exact decimal expansion that snprintf writes. A seeded
 * random test compares FormatFixed with it on 6000 values, half of them placed on rounding
 * boundaries. The fixed seed makes the values the same on every run.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <clocale>
#include <cmath>
#include <string>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "platform/format.h"

using platform::FormatSettings;

namespace {

struct MaskCase {
    const char* mask;
    double value;
    const char* expected;
};

const FormatSettings kBrazilian = FormatSettings::brazilian();

// Swaps only the two separators and keeps the Brazilian names and date formats.
FormatSettings american()
{
    FormatSettings fs = FormatSettings::brazilian();
    fs.decimalSeparator = '.';
    fs.thousandSeparator = ',';
    return fs;
}

} // namespace

TEST(FormatFloat, MasksUsedByReportsAndScreens)
{
    // Sections are positive;negative;zero. A "," anywhere before the point turns on grouping. "#"
    // is an optional digit and "0" a required one. 41.5 becomes 00042, rounding half away from
    // zero, and 1e20 falls back to the scientific form.
    const MaskCase cases[] = {
        {"#,0.00;-#,0.00", 1234567.891, "1.234.567,89"},
        {"#,0.00;-#,0.00", -1234.5, "-1.234,50"},
        {"#,0.00;-#,0.00", 0, "0,00"},
        {"#,0.00;-#,0.00", 0.5, "0,50"},
        {"#,0.00;-#,0.00", 999.995, "1.000,00"},
        {"#,##0.00", 1234.5, "1.234,50"},
        {"#,##0.00", 0, "0,00"},
        {"#,##0.00", 123456789012.345, "123.456.789.012,35"},
        {"#,##0.00", -12.3, "-12,30"},
        {",0.00", 1234567.5, "1.234.567,50"},
        {",0.00", -1234567.5, "-1.234.567,50"},
        {",0.00", 12, "12,00"},
        {"00000", 42, "00042"},
        {"00000", 1234567, "1234567"},
        {"00000", -42, "-00042"},
        {"00000", 41.5, "00042"},
        {"#,0.00;(#,0.00)", -1234.5, "(1.234,50)"},
        {"#,0.00;(#,0.00)", 1234.5, "1.234,50"},
        {"#,0.00;-#0,0.00", -1234.5, "-1.234,50"},
        {"#,0", 1000, "1.000"},
        {"#,0", 999, "999"},
        {"0,000.00", 1, "0.001,00"},
        {"#,0.00", 1e15, "1.000.000.000.000.000,00"},
        {"#,0.00", 999999999999999.0, "999.999.999.999.999,00"},
        {"#,0.00", 1e20, "1E20"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::FormatFloat(QString::fromUtf8(c.mask), c.value, kBrazilian), QString::fromUtf8(c.expected))
            << c.mask << " " << c.value;
    }
}

TEST(FormatFloat, PlaceholdersLiteralsAndSections)
{
    // A mask with nothing before the point still shows the whole digits (12,50), while "#" on its
    // own shows nothing for 0. Quoted literals follow the minus sign ("-R$ 5,00"). "E+" always
    // writes the exponent's sign; "E-" writes it only when the exponent is negative.
    const MaskCase cases[] = {
        {"0.00", 0.125, "0,13"},
        {"0.00", -0.125, "-0,13"},
        {"0.00", 2.675, "2,67"},        // the double is 2.67499999...
        {"0.00", 1.005, "1,00"},        // the double is 1.00499999...
        {"#.##", 0.5, ",5"},
        {"#", 0, ""},
        {".00", 12.5, "12,50"},
        {"0.##", 1, "1"},
        {"0.##", 1.5, "1,5"},
        {"0.0#", 1.5, "1,5"},
        {"0.0#", 1.25, "1,25"},
        {"00-00", 1234, "12-34"},
        {"\"R$ \"#,0.00", -5, "-R$ 5,00"},
        {"'Total: '0", 7, "Total: 7"},
        {"0.00;-0.00;\"zero\"", 0, "zero"},
        // A value that rounds to zero is zero: no minus sign, zero section.
        {"0.00;-0.00;\"zero\"", -0.001, "zero"},
        {"#,0.00;-#,0.00", -0.001, "0,00"},
        {"0.00", -0.004, "0,00"},
        // An empty negative section falls back to the first one, with a sign.
        {"0.00;;\"zero\"", -3, "-3,00"},
        // Empty sections fall back to the first one.
        {"#,0.00;-#,0.00;", 0, "0,00"},
        {"#,0.00;;\"z\"", -5, "-5,00"},
        {"\"a;b\"0", 5, "a;b5"},
        {"#,0.00;-#0,0.00", -5, "-05,00"},   // required digits start at the first '0'
        {"#0#.00", 5, "05,00"},
        {"0.0#0", 1.5, "1,500"},
        {"0.00,", 1234, "1.234,00"},
        {"0.00E+00", 1234.5, "1,23E+03"},
        {"0.00E+00", 0.000123, "1,23E-04"},
        {"0.00E-00", 1234.5, "1,23E03"},
        {"", 1234.5, "1234,5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::FormatFloat(QString::fromUtf8(c.mask), c.value, kBrazilian), QString::fromUtf8(c.expected))
            << c.mask << " " << c.value;
    }
}

TEST(FormatFloat, RegionalSeparatorsComeFromTheSettings)
{
    const FormatSettings us = american();
    EXPECT_EQ(platform::FormatFloat("#,0.00;-#,0.00", -1234567.5, us), "-1,234,567.50");
    EXPECT_EQ(platform::FormatFixed(1234.5, 2, us), "1234.50");
}

TEST(FormatFixed, EighteenDigitsHalfAwayFromZero)
{
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    // The exact binary value in each comment decides the rounding: 2.675 is stored just below the
    // half, so it drops to 2,67, while 12.345 is stored just above, so it rises to 12,35.
    const Case cases[] = {
        {0.125, 2, "0,13"},
        {-0.125, 2, "-0,13"},
        {2.675, 2, "2,67"},     // 2.67499999999999982236431605997495353221893310546875
        {1.005, 2, "1,00"},
        {0.5, 0, "1"},
        {-0.5, 0, "-1"},
        {1.5, 0, "2"},
        {2.5, 0, "3"},
        {1234.5, 2, "1234,50"},
        {-1234.5, 2, "-1234,50"},
        {0, 2, "0,00"},
        {-0.001, 2, "0,00"},
        {0.001, 0, "0"},
        {0.29, 2, "0,29"},
        {1234.56, 2, "1234,56"},
        {0.1 + 0.2, 2, "0,30"},
        {99.995, 2, "100,00"},     // 99.99500000000000454747...
        {0.285, 2, "0,28"},        // 0.28499999999999997557...
        {1.015, 2, "1,01"},        // 1.01499999999999990230...
        {12.345, 2, "12,35"},      // 12.3450000000000006394884621840901672840118408203
        {123456789.123, 3, "123456789,123"},
        // Near 10^15 a double still has its cents; 18 digits keep them.
        {999999999999999.99, 2, "1000000000000000,00"},
        {999999999999999.875, 2, "999999999999999,88"},
        {123456789012345.67, 2, "123456789012345,67"},
        {-123456789012345.67, 2, "-123456789012345,67"},
        {1e15, 2, "1000000000000000,00"},
        {1e17, 2, "100000000000000000,00"},
        // From 10^18 the fixed form gives way to the scientific one.
        {1e18, 2, "1E18"},
        {-2.5e20, 2, "-2,5E20"},
        {5, 0, "5"},
        {0.000001, 8, "0,00000100"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::FormatFixed(c.value, c.decimals, kBrazilian), QString::fromUtf8(c.expected))
            << c.value << " with " << c.decimals;
    }
}

TEST(FormatFixed, NotANumberAndInfinity)
{
    EXPECT_EQ(platform::FormatFixed(std::nan(""), 2, kBrazilian), "NAN");
    EXPECT_EQ(platform::FormatFixed(INFINITY, 2, kBrazilian), "INF");
    EXPECT_EQ(platform::FormatFixed(-INFINITY, 2, kBrazilian), "-INF");
}

// The general form keeps 15 significant digits and turns scientific from 1E15 up and below
// 0,00001, as the 0.00001 and 0.000001 cases show.
TEST(FloatToStr, GeneralFormWithFifteenDigits)
{
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {1234.5, "1234,5"},
        {0, "0"},
        {-0.25, "-0,25"},
        {1.0 / 3.0, "0,333333333333333"},
        {0.1 + 0.2, "0,3"},
        {0.0001, "0,0001"},
        {0.00001, "0,00001"},
        {0.000001, "1E-6"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {1e16, "1E16"},
        {1e20, "1E20"},
        {123456789012345678.0, "1,23456789012346E17"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::FloatToStr(c.value, kBrazilian), QString::fromUtf8(c.expected)) << c.value;
}

// Rounds the same way FormatFixed formats, so 2.675 gives 2.67; a value that rounds away to
// nothing compares equal to 0.0.
TEST(RoundHalfAwayFromZero, FollowsTheFixedDigits)
{
    EXPECT_DOUBLE_EQ(platform::RoundHalfAwayFromZero(0.125, 2), 0.13);
    EXPECT_DOUBLE_EQ(platform::RoundHalfAwayFromZero(-0.125, 2), -0.13);
    EXPECT_DOUBLE_EQ(platform::RoundHalfAwayFromZero(2.675, 2), 2.67);
    EXPECT_DOUBLE_EQ(platform::RoundHalfAwayFromZero(2.5, 0), 3.0);
    EXPECT_DOUBLE_EQ(platform::RoundHalfAwayFromZero(-2.5, 0), -3.0);
    EXPECT_DOUBLE_EQ(platform::RoundHalfAwayFromZero(1234.5678, 2), 1234.57);
    EXPECT_EQ(platform::RoundHalfAwayFromZero(-0.001, 2), 0.0);
}

namespace {

// Fixed text built the slow way: every digit of the exact expansion, then
// 18 significant digits, then the decimals, both halves away from zero.
QString slowFixed(double value, int decimals)
{
    // 780 digits after the point are more than the exact expansion of any double needs, so buf
    // holds the value exactly in the form d.ddd...e±x.
    char buf[900];
    std::snprintf(buf, sizeof buf, "%.780e", std::fabs(value));
    // Collects the leading digit and then the fraction digits, skipping the point at buf[1]; the
    // loop leaves p on the 'e'.
    QByteArray digits(1, buf[0]);
    const char* p = buf + 2;
    while (*p >= '0' && *p <= '9')
        digits.append(*p++);
    // The exponent plus one is the count of whole digits: 1.2345e+03 gives point 4.
    int point = std::atoi(p + 1) + 1;   // digits before the decimal point
    // Keeps the first keep digits and rounds half up on the next. The carry runs through 9s, and
    // past the first digit it prepends '1' and moves the point. Example: digits "9996", point 1,
    // two decimals; roundAt(3) sees '6', truncates to "999", carries to "1000" and sets point 2,
    // giving "10,00". A negative keep means every digit lies below the last decimal kept, so the
    // result is 0.
    auto roundAt = [&](int keep) {
        if (keep < 0) {
            digits = "0";
            point = 1;
            return;
        }
        const bool up = keep < digits.size() && digits[keep] >= '5';
        digits.truncate(keep);
        for (int i = keep - 1; up && i >= -1; --i) {
            if (i < 0) {
                digits.prepend('1');
                ++point;
                break;
            }
            if (digits[i] != '9') {
                digits[i] = char(digits[i] + 1);
                break;
            }
            digits[i] = '0';
        }
    };
    // Rounds twice, first to 18 significant digits and then to the decimals, the order the comment
    // above describes.
    roundAt(18);
    roundAt(point + decimals);
    QString whole, fraction;
    // Positions past the end of digits, or before the first digit (at < 0), are written as '0'.
    for (int i = 0; i < point; ++i)
        whole += i < digits.size() ? QChar(digits[i]) : QChar('0');
    for (int i = 0; i < decimals; ++i) {
        const int at = point + i;
        fraction += (at >= 0 && at < digits.size()) ? QChar(digits[at]) : QChar('0');
    }
    // Leading zeros go. The minus sign is written only when a nonzero digit remains, so -0.001
    // with two decimals gives "0,00".
    whole.remove(QRegularExpression("^0+"));
    if (whole.isEmpty())
        whole = "0";
    QString text = whole + (decimals > 0 ? "," + fraction : QString());
    const bool zero = !text.contains(QRegularExpression("[1-9]"));
    return (value < 0 && !zero ? "-" : "") + text;
}

} // namespace

TEST(FormatFixed, AgreesWithTheFullExpansionOnManyValues)
{
    // The seed is fixed, so every run sees the same values. Since the mantissa is below 1 and the
    // scale at most 17, every value stays below 1e17, in the range where the fixed form is used.
    std::mt19937_64 random(20240229);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> scale(-12, 17);
    std::uniform_int_distribution<int> decimals(0, 6);
    for (int i = 0; i < 6000; ++i) {
        // Half the values sit right at a rounding boundary of some decimal.
        double value = mantissa(random) * std::pow(10.0, scale(random));
        const int d = decimals(random);
        // Odd cases move the value onto the half step of the last decimal kept (trunc keeps the
        // sign). Cases where i % 4 is 1 then step one ulp toward zero, just below the boundary;
        // the others keep the nearest double to it.
        if (i % 2) {
            const double step = std::pow(10.0, -d);
            value = (std::trunc(value / step) + 0.5) * step;
            value = i % 4 == 1 ? std::nextafter(value, 0.0) : value;
        }
        // ASSERT stops at the first mismatch instead of reporting thousands of them.
        ASSERT_EQ(platform::FormatFixed(value, d, kBrazilian), slowFixed(value, d)) << value << " " << d;
    }
}

// The C library's numeric locale (set from LANG by Qt at start) must not
// reach the conversions: under pt_BR its printf writes "2,8e+03" and its
// strtod stops at the point.
TEST(FormatFloat, IndependentOfTheCLibraryNumericLocale)
{
    // The locale name is copied into a string because a later setlocale call may overwrite the
    // text it returns. If setting pt_BR fails, the locale is unchanged, so skipping needs no
    // restore. Failed EXPECTs do not leave the test, so the restore at its end still runs.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "pt_BR.UTF-8"))
        GTEST_SKIP() << "pt_BR.UTF-8 is not installed";
    const FormatSettings br = FormatSettings::brazilian();
    EXPECT_EQ(platform::FormatFloat("#,##0.00", 2804.93, br), "2.804,93");
    EXPECT_EQ(platform::FormatFixed(29505000.0, 2, br), "29505000,00");
    EXPECT_DOUBLE_EQ(platform::StrToFloat("162727,25", br), 162727.25);
    EXPECT_DOUBLE_EQ(platform::StrToFloat("+1,5e3", br), 1500.0);
    EXPECT_DOUBLE_EQ(platform::RoundHalfAwayFromZero(2804.925, 2), 2804.93);
    std::setlocale(LC_NUMERIC, previous.c_str());
}
