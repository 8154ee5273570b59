// Delphi-compatible number formatting: FormatFloat masks, fixed formatting
// with 18 significant digits and the general format of FloatToStr.

#include <QStringList>

#include <cmath>

#include "platform/decimaldigits.h"
#include "platform/format.h"

namespace platform {

using detail::DecimalDigits;
using detail::exactDigits;
using detail::roundToDecimals;

namespace {

// Significant digits the mask formatting works with: the value's exact
// expansion cut to 18 digits, as in the fixed formatting, so that 2.675 (a
// double just below it) gives "2,67" with two decimals.
constexpr int kMaskPrecision = 18;
constexpr int kGeneralPrecision = 15;
constexpr int kFixedPrecision = 18;

QString nonFinite(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// Position counts from the first stored digit, and positions outside the stored digits read as
// '0'. So digits "12" with exponent 4 give integerDigits "1200", and FormatFixed can pad decimals
// past the last stored digit.
QChar digitAt(const DecimalDigits& d, int position)
{
    // position 0 is the first digit after the decimal point's left side:
    // digits[i] has weight 10^(exponent - 1 - i).
    if (position < 0 || position >= d.digits.size())
        return QChar('0');
    return QChar(d.digits[position]);
}

// Integer part as digits ("" for zero).
QString integerDigits(const DecimalDigits& d)
{
    // Takes exactly `exponent` digits, so an exponent of zero or less yields the empty string that
    // callers replace with "0".
    QString out;
    for (int i = 0; i < d.exponent; ++i)
        out += digitAt(d, i);
    return out;
}

// Fraction digits up to the last non-zero one.
QString fractionDigits(const DecimalDigits& d)
{
    QString out;
    // Starts past the integer part. With exponent -2 and digits "5" (0.005), the loop gives "5"
    // and two leading zeros are added, giving "005".
    for (int i = std::max(d.exponent, 0); i < d.digits.size(); ++i)
        out += digitAt(d, i);
    const int leadingZeros = d.exponent < 0 ? -d.exponent : 0;
    return QString(leadingZeros, QChar('0')) + out;
}

// A negative exponent always gets its minus, and a positive one gets '+' only on request: 3 with
// alwaysSign and minDigits 2 gives "+03", while -3 with the same gives "-03".
QString exponentText(int exponent, bool alwaysSign, int minDigits)
{
    QString digits = QString::number(std::abs(exponent));
    if (digits.size() < minDigits)
        digits.prepend(QString(minDigits - digits.size(), QChar('0')));
    if (exponent < 0)
        return '-' + digits;
    return alwaysSign ? '+' + digits : digits;
}

// Delphi's general format with the given precision; digits already rounded.
QString generalText(const DecimalDigits& d, int precision, const FormatSettings& fs)
{
    if (d.isZero())
        return QStringLiteral("0");
    QString out = d.negative ? QStringLiteral("-") : QString();
    // Exponent is the count of whole digits. 0.00001 has exponent -4 and stays "0,00001", 0.000001
    // (exponent -5) becomes "1E-6", and 1E15 (exponent 16 > 15) becomes "1E15".
    if (d.exponent > precision || d.exponent < -4) {
        out += digitAt(d, 0);
        if (d.digits.size() > 1)
            out += fs.decimalSeparator + QString::fromLatin1(d.digits.mid(1));
        return out + 'E' + exponentText(d.exponent - 1, false, 0);
    }
    const QString whole = integerDigits(d);
    out += whole.isEmpty() ? QStringLiteral("0") : whole;
    const QString fraction = fractionDigits(d);
    if (!fraction.isEmpty())
        out += fs.decimalSeparator + fraction;
    return out;
}

// ---- FormatFloat masks ---------------------------------------------------

bool isQuote(QChar c) { return c == '"' || c == '\''; }

// Sections of a mask split at ';' outside quoted literals.
QStringList maskSections(const QString& mask)
{
    // Quote characters are kept in each section so that later passes still recognise the literals;
    // `0.00;(0.00);"nada"` gives three sections.
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (isQuote(c)) {
            quote = c;
        } else if (c == ';') {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

bool isExponentAt(const QString& s, qsizetype i)
{
    // An 'E' counts as an exponent only when a sign follows it; a bare 'E' is written as a
    // literal.
    return (s[i] == 'E' || s[i] == 'e') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-');
}

// What a section asks for, gathered before the value is rounded.
struct MaskLayout {
    bool thousands = false;
    bool hasPoint = false;
    bool scientific = false;
    int intPlaceholders = 0;
    int requiredInt = 0;
    int decPlaceholders = 0;
    int requiredDec = 0;
};

// requiredInt counts integer placeholders from the first '0' on, so "#0" requires 1 digit and
// "0##" requires 3. requiredDec is the position of the last '0' after the point, so "0.#0" shows
// at least 2 decimals. The scan stops at the exponent, leaving its '0's out of the counts.
MaskLayout scanSection(const QString& s)
{
    MaskLayout layout;
    bool zeroSeen = false;
    QChar quote;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (isQuote(c)) {
            quote = c;
        } else if (isExponentAt(s, i)) {
            layout.scientific = true;
            break;
        } else if (c == '0' || c == '#') {
            if (layout.hasPoint) {
                ++layout.decPlaceholders;
                if (c == '0')
                    layout.requiredDec = layout.decPlaceholders;
            } else {
                ++layout.intPlaceholders;
                zeroSeen = zeroSeen || c == '0';
                if (zeroSeen)
                    ++layout.requiredInt;
            }
        } else if (c == '.') {
            layout.hasPoint = true;
        } else if (c == ',') {
            layout.thousands = true;
        }
    }
    return layout;
}

// Writes the mask's characters with the digits put in place of '0' and '#'.
class MaskWriter {
public:
    // Holds references to the section and settings, so it must not outlive them; applySection
    // keeps it local.
    MaskWriter(const QString& section, const MaskLayout& layout, const FormatSettings& fs)
        : m_section(section), m_layout(layout), m_fs(fs) {}

    // With decimals already rounded to decPlaceholders, ".0#" shows 1.5 as "1,5" and 1.25 as
    // "1,25"; mask "000" pads 7 to "007".
    QString fixed(const DecimalDigits& d)
    {
        m_int = integerDigits(d);
        if (m_int.size() < m_layout.requiredInt)
            m_int.prepend(QString(m_layout.requiredInt - m_int.size(), QChar('0')));
        m_frac = fractionDigits(d);
        m_shownDecimals = std::max<int>(m_layout.requiredDec, int(m_frac.size()));
        return write(false, 0);
    }

    // The first intCount digits become the integer part and the exponent is shifted to match. With
    // mask "0.00E+00" and 1234.5, the digits are "123" with exponent 4, giving "1,23E+03".
    // Trailing fraction zeros are dropped down to requiredDec.
    QString scientific(const DecimalDigits& d)
    {
        const int intCount = std::max(m_layout.intPlaceholders, 1);
        QString all = QString::fromLatin1(d.digits);
        const int total = intCount + m_layout.decPlaceholders;
        if (all.size() < total)
            all += QString(total - all.size(), QChar('0'));
        m_int = all.left(intCount);
        QString frac = all.mid(intCount);
        while (frac.size() > m_layout.requiredDec && frac.endsWith('0'))
            frac.chop(1);
        m_frac = frac;
        m_shownDecimals = int(frac.size());
        return write(true, d.isZero() ? 0 : d.exponent - intCount);
    }

private:
    // The leftmost placeholder takes every surplus digit, and each other placeholder takes one
    // digit counted from the right or nothing when the number is shorter. With "#,##0" and
    // "1234567", placeholder 0 writes "1.234." (separators after weights 6 and 3) and the rest
    // write 5, 6, 7.
    void putIntegerDigits(int placeholder)
    {
        const int count = int(m_int.size());
        const int places = std::max(m_layout.intPlaceholders, 1);
        int from = 0;
        int to = 0;
        if (placeholder == 0) {
            to = std::max(count - (places - 1), 0);
        } else {
            const int position = places - 1 - placeholder;   // from the right
            if (position >= count)
                return;
            from = count - 1 - position;
            to = from + 1;
        }
        for (int i = from; i < to; ++i) {
            m_out += m_int[i];
            const int weight = count - 1 - i;
            if (m_layout.thousands && !m_scientific && weight > 0 && weight % 3 == 0)
                m_out += m_fs.thousandSeparator;
        }
    }

    // Runs once. A mask without integer placeholders gets all integer digits just before the
    // point, and the separator appears only when some decimal is shown, so "0.##" prints 3 as "3".
    void putPoint()
    {
        if (m_pointDone)
            return;
        m_pointDone = true;
        if (m_layout.intPlaceholders == 0)
            putIntegerDigits(0);
        if (m_shownDecimals > 0)
            m_out += m_fs.decimalSeparator;
    }

    // Quoted text is copied without its quotes, ',' is never printed, and any other character is
    // written literally.
    QString write(bool scientific, int exponent)
    {
        m_scientific = scientific;
        m_out.clear();
        int intIndex = 0;
        int decIndex = 0;
        QChar quote;
        const QString& s = m_section;
        for (qsizetype i = 0; i < s.size(); ++i) {
            const QChar c = s[i];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
                else
                    m_out += c;
                continue;
            }
            if (isQuote(c)) {
                quote = c;
            } else if (c == '0' || c == '#') {
                if (m_pointSeen) {
                    if (decIndex < m_shownDecimals)
                        m_out += decIndex < m_frac.size() ? m_frac[decIndex] : QChar('0');
                    ++decIndex;
                } else {
                    // Placeholders are numbered left to right, so index 0 is the one that absorbs
                    // surplus digits.
                    putIntegerDigits(intIndex++);
                }
            } else if (c == '.') {
                if (!m_pointSeen) {
                    m_pointSeen = true;
                    putPoint();
                }
            } else if (c == ',') {
                // only switches grouping on
            } else if (scientific && isExponentAt(s, i)) {
                if (!m_pointSeen) {
                    m_pointSeen = true;
                    putPoint();
                }
                // The '0's after the sign set the exponent's minimum width, at most 4, and are
                // consumed so they are not taken as placeholders.
                const bool alwaysSign = s[i + 1] == '+';
                int minDigits = 0;
                qsizetype j = i + 2;
                while (j < s.size() && s[j] == '0' && minDigits < 4) {
                    ++minDigits;
                    ++j;
                }
                m_out += c;
                m_out += exponentText(exponent, alwaysSign, minDigits);
                i = j - 1;
            } else {
                m_out += c;
            }
        }
        // A section with no placeholders and no point still prints the number at its end: `'Total:
        // '` shows 42 as "Total: 42".
        if (!m_pointSeen && m_layout.intPlaceholders == 0)
            putPoint();
        return m_out;
    }

    const QString& m_section;
    const MaskLayout m_layout;
    const FormatSettings& m_fs;
    QString m_int;
    QString m_frac;
    int m_shownDecimals = 0;
    bool m_scientific = false;
    bool m_pointSeen = false;
    bool m_pointDone = false;
    QString m_out;
};

DecimalDigits digitsForLayout(double magnitude, const MaskLayout& layout)
{
    if (layout.scientific) {
        // Scientific masks round to as many significant digits as they have placeholders, from 1
        // to 18.
        const int total = std::clamp(layout.intPlaceholders + layout.decPlaceholders, 1, kFixedPrecision);
        return exactDigits(magnitude, total);
    }
    DecimalDigits d = exactDigits(magnitude, kMaskPrecision);
    // Every decimal placeholder, '#' included, sets the rounding, so "0.##" rounds 2.345 to "2,35"
    // (the cut to 18 digits comes first).
    roundToDecimals(d, layout.decPlaceholders);
    return d;
}

QString applySection(const QString& section, const DecimalDigits& d, const FormatSettings& fs)
{
    const MaskLayout layout = scanSection(section);
    MaskWriter writer(section, layout, fs);
    return layout.scientific ? writer.scientific(d) : writer.fixed(d);
}

} // namespace

QString FormatFloat(const QString& mask, double value, const FormatSettings& fs)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    const QStringList sections = maskSections(mask);
    auto sectionText = [&](int index) -> QString {
        return index < sections.size() ? sections[index] : QString();
    };
    // An empty mask, or one whose first section is empty, gives the general format.
    if (sectionText(0).isEmpty())
        return FloatToStr(value, fs);

    // A negative value takes the second section without its sign; without a
    // second section it takes the first one with a leading minus. A value
    // that is zero, or becomes zero once rounded, takes the third section.
    const double magnitude = std::fabs(value);
    int index = 0;
    // An empty second section, as in "0;;0", counts as absent, so the first section is used with a
    // minus.
    if (value < 0 && !sectionText(1).isEmpty())
        index = 1;
    const MaskLayout layout = scanSection(sectionText(index));
    // Beyond 18 whole digits a mask cannot hold the value: general form.
    if (!layout.scientific && exactDigits(magnitude, kFixedPrecision).exponent > kFixedPrecision)
        return FloatToStr(value, fs);
    DecimalDigits d = digitsForLayout(magnitude, layout);
    if (d.isZero()) {
        index = sectionText(2).isEmpty() ? 0 : 2;
        // Resetting to a plain zero drops the sign. -0.004 under "0.00;(0.00)" rounds to zero, and
        // with no third section it prints "0,00" from the first section.
        d = DecimalDigits();
    }
    const QString body = applySection(sectionText(index), d, fs);
    const bool minus = value < 0 && index == 0 && !d.isZero();
    return minus ? '-' + body : body;
}

QString FormatFixed(double value, int decimals, const FormatSettings& fs)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    // Decimals outside 0..18 are clamped, so -1 acts as 0.
    decimals = std::clamp(decimals, 0, kFixedPrecision);
    DecimalDigits d = exactDigits(value, kFixedPrecision);
    // More than 18 whole digits use the general form: 1E20 gives "1E20" whatever the decimals.
    if (d.exponent > kFixedPrecision)
        return generalText(d, kFixedPrecision, fs);
    roundToDecimals(d, decimals);

    QString out = d.negative ? QStringLiteral("-") : QString();
    const QString whole = integerDigits(d);
    out += whole.isEmpty() ? QStringLiteral("0") : whole;
    if (decimals > 0) {
        out += fs.decimalSeparator;
        // Digits past the stored ones read as '0', so 2.5 with 2 decimals gives "2,50".
        for (int i = 0; i < decimals; ++i)
            out += digitAt(d, d.exponent + i);
    }
    return out;
}

QString FloatToStr(double value, const FormatSettings& fs)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    // Rounding to 15 digits happens in exactDigits, so generalText only lays the digits out.
    return generalText(exactDigits(value, kGeneralPrecision), kGeneralPrecision, fs);
}

} // namespace platform
