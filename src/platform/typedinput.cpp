// Reading typed amounts, whole numbers and dates (rules in typedinput.h).

#include "platform/typedinput.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/errors.h"
#include "platform/text.h"

namespace platform {

namespace {

bool isDigit(QChar c)
{
    // Only ASCII '0' to '9'. QChar::isDigit would also take digits of other scripts, which
    // std::from_chars does not read.
    return c >= u'0' && c <= u'9';
}

bool allDigits(QStringView s)
{
    for (const QChar c : s) {
        if (!isDigit(c))
            return false;
    }
    // An empty view counts as all digits, so every caller checks emptiness on its own.
    return true;
}

// Integer digits with thousands separators: the first group has one to three
// digits, every other group exactly three.
bool readGroupedDigits(QStringView text, QChar separator, QString& digits)
{
    // Splits on the separator, e.g. "1.234.567" with '.' gives "1", "234" and "567" and the digits
    // "1234567", while "12.34" fails because its second group has two digits.
    const QList<QStringView> groups = text.split(separator);
    if (groups.size() == 1) {
        digits = text.toString();
        // With no separator the digits may be of any length, so "1234567" is taken ungrouped.
        return allDigits(text);
    }
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QStringView g = groups[i];
        const bool sizeOk = i == 0 ? (g.size() >= 1 && g.size() <= 3) : g.size() == 3;
        if (!sizeOk || !allDigits(g))
            return false;
        // Appends to `digits`, so the caller must pass an empty string.
        digits += g;
    }
    return true;
}

// Digits only: two for the day and the month, two or four for the year.
bool splitDigits(const QString& text, const QString& order, QStringList& parts)
{
    // Day and month take two digits each and the rest is the year, e.g. "290224" leaves 2 and
    // "29022024" leaves 4; five or seven digits are refused.
    const qsizetype yearDigits = text.size() - 4;
    if (yearDigits != 2 && yearDigits != 4)
        return false;
    qsizetype at = 0;
    // `order` gives the slice sizes, e.g. "290224" with "dmy" becomes "29", "02" and "24".
    for (const QChar piece : order) {
        const qsizetype size = piece == u'y' ? yearDigits : 2;
        parts << text.mid(at, size);
        at += size;
    }
    return true;
}

// The number of a typed amount for the regional conversion (an optional
// minus, the digits without grouping, the decimal separator and the
// decimals); false when the text is not written as an amount.
bool typedAmountNumber(const QString& text, const FormatSettings& fs, QString& number)
{
    QString t = text.trimmed();
    bool negative = false;
    // Only one sign is removed, so "--5" keeps a '-' that readGroupedDigits refuses. A '+' is
    // dropped from the number.
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.front() == u'-';
        t.remove(0, 1);
    }
    // The first decimal separator splits the text; a second one stays in the decimals and fails
    // allDigits, e.g. "1,2,3" with ','.
    const qsizetype decimalAt = t.indexOf(fs.decimalSeparator);
    const QStringView whole = decimalAt < 0 ? QStringView(t) : QStringView(t).left(decimalAt);
    const QStringView decimals = decimalAt < 0 ? QStringView() : QStringView(t).mid(decimalAt + 1);
    // "12," is refused because an amount with a separator needs at least one decimal.
    if (decimalAt >= 0 && (decimals.isEmpty() || !allDigits(decimals)))
        return false;
    QString digits;
    // ",5" gives "0,5" and "-,5" gives "-0,5", while an empty text or a lone sign is refused.
    if (whole.isEmpty()) {
        if (decimalAt < 0)
            return false;
        digits = QStringLiteral("0");
    } else if (!readGroupedDigits(whole, fs.thousandSeparator, digits)) {
        return false;
    }
    // The number keeps the regional decimal separator because TryStrToFloat reads it with the same
    // settings.
    number = (negative ? QStringLiteral("-") : QString()) + digits;
    if (!decimals.isEmpty())
        number += fs.decimalSeparator + decimals.toString();
    return true;
}

// Decimals of a typed amount's number that change its value (zeros at the
// end do not).
int significantDecimals(const QString& number, const FormatSettings& fs)
{
    const qsizetype at = number.indexOf(fs.decimalSeparator);
    if (at < 0)
        return 0;
    qsizetype end = number.size();
    // Zeros at the end are not counted, e.g. "1,250" gives 2 and "1,000" gives 0. The loop stops
    // right after the separator.
    while (end > at + 1 && number.at(end - 1) == u'0')
        --end;
    return int(end - at - 1);
}

// "'1,999' tem 3 casas decimais: o valor aceita no máximo 2."
QString decimalsRefusal(const QString& text, int decimals, int most)
{
    // Singular for one decimal, plural otherwise.
    const QString typed = decimals == 1 ? QString::fromUtf8("'%1' tem 1 casa decimal").arg(text)
                                        : QString::fromUtf8("'%1' tem %2 casas decimais").arg(text).arg(decimals);
    if (most == 0)
        return typed + QString::fromUtf8(": o valor não leva casas decimais.");
    return typed + QString::fromUtf8(": o valor aceita no máximo %1.").arg(most);
}

// The typed text as a refusal quotes it: whole, or its start when it would
// not fit a message.
QString quotedTyped(const QString& text)
{
    constexpr qsizetype kLongest = 60;
    // Longer texts keep their first 60 characters and end in an ellipsis.
    return text.size() <= kLongest ? text : text.left(kLongest) + QString::fromUtf8("…");
}

QString signRefusal(const QString& text)
{
    return QString::fromUtf8("'%1' tem sinal: o código é escrito sem sinal.").arg(quotedTyped(text));
}

bool isAmountType(FieldType t)
{
    return t == FieldType::Float || t == FieldType::Currency || t == FieldType::Bcd;
}

bool isWholeType(FieldType t)
{
    return t == FieldType::Integer || t == FieldType::SmallInt || t == FieldType::LargeInt
        || t == FieldType::AutoInc;
}

bool isLineTextType(FieldType t)
{
    return t == FieldType::String || t == FieldType::FixedString || t == FieldType::WideString;
}

// The whole numbers a field of the type holds.
std::pair<qint64, qint64> wholeRange(FieldType t)
{
    switch (t) {
    case FieldType::SmallInt:
        return {std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()};
    case FieldType::LargeInt:
        return {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
    default:
        // Integer, AutoInc and any other type get the 32-bit range.
        return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    }
}

QString wholeRefusal(const QString& text, FieldType type, const TypedRule& rule, QVariant* value)
{
    const QString t = text.trimmed();
    const bool sign = t.startsWith(u'-') || t.startsWith(u'+');
    // The sign is checked first, so a code like "-5" gets the sign message and not a range one.
    if (rule.noSign && sign)
        return signRefusal(t);
    if (rule.width > 0) {
        QStringView digits = QStringView(t).mid(sign ? 1 : 0);
        if (!digits.isEmpty() && allDigits(digits)) {
            // Leading zeros do not count toward the width, e.g. "0001234" with width 6 counts as 4
            // digits. A text that is not all digits goes on to WholeNumberRefusal's message.
            while (digits.size() > 1 && digits.front() == u'0')
                digits = digits.mid(1);
            if (digits.size() > rule.width)
                return QString::fromUtf8("'%1' tem %2 algarismos: o código aceita no máximo %3.")
                    .arg(quotedTyped(t))
                    .arg(digits.size())
                    .arg(rule.width);
        }
    }
    const auto [min, max] = wholeRange(type);
    qint64 number = 0;
    const QString refusal = WholeNumberRefusal(t, rule.noSign ? 0 : min, max, &number);
    if (refusal.isEmpty() && value)
        *value = number;
    return refusal;
}

QString textRefusal(const QString& text, const TypedStorage& storage, const TypedRule& rule, QVariant* value)
{
    const QString t = text.trimmed();
    // The sign is checked on the trimmed text, but the width counts the text as typed, and the
    // untrimmed text is the value kept.
    if (rule.noSign && (t.startsWith(u'-') || t.startsWith(u'+')))
        return signRefusal(t);
    // The rule's width wins over the field's size, and when both are 0 there is no limit.
    const int width = rule.width > 0 ? rule.width : storage.size;
    if (width > 0 && text.size() > width)
        return QString::fromUtf8("'%1' tem %2 caracteres: o campo aceita no máximo %3.")
            .arg(quotedTyped(text))
            .arg(text.size())
            .arg(width);
    if (value)
        *value = text;
    return {};
}

} // namespace

bool ReadTypedAmount(const QString& text, double& out, const FormatSettings& fs)
{
    QString number;
    // TryStrToFloat only runs on a number that typedAmountNumber accepted.
    return typedAmountNumber(text, fs, number) && TryStrToFloat(number, out, fs);
}

QString AmountRefusal(const QString& text, const AmountLimits& limits, double* amount, const FormatSettings& fs)
{
    const QString t = text.trimmed();
    const auto invalid = [&] {
        // The example in the message follows the settings: with ',' as the decimal separator and
        // '.' for thousands it shows "1234,56" and "1.234,56".
        const QString plain = QStringLiteral("1234") + fs.decimalSeparator + QStringLiteral("56");
        const QString grouped = QStringLiteral("1") + fs.thousandSeparator + plain.mid(1);
        return QString::fromUtf8("'%1' não é um valor válido. Digite o valor como %2 ou %3.").arg(t, plain, grouped);
    };
    QString number;
    if (!typedAmountNumber(t, fs, number))
        return invalid();
    double value = 0;
    // A well-written amount that no number holds is beyond the limit on
    // the side of its sign; without a limit there, it is no amount at all.
    const bool read = TryStrToFloat(number, value, fs) && std::isfinite(value);
    if (read && value >= limits.min && value <= limits.max) {
        // Decimals are judged only inside the range, so an amount out of range names the limit
        // first.
        const int decimals = significantDecimals(number, fs);
        if (decimals > limits.decimals)
            return decimalsRefusal(t, decimals, limits.decimals);
        if (amount)
            *amount = value;
        return {};
    }
    // For an amount that was not read, its written sign decides which limit it passed.
    const bool tooSmall = read ? value < limits.min : number.startsWith(u'-');
    const double limit = tooSmall ? limits.min : limits.max;
    // A limit of the largest double means that side has no real limit, so the text is refused as
    // no amount at all.
    if (std::abs(limit) == std::numeric_limits<double>::max())
        return invalid();
    // For two decimals the mask is "#,0.00", so the limit shows grouped as the grids show amounts.
    const QString mask = limits.decimals > 0 ? QStringLiteral("#,0.") + QString(limits.decimals, u'0')
                                             : QStringLiteral("#,0");
    const QString shown = FormatFloat(mask, limit, fs);
    if (tooSmall)
        return QString::fromUtf8("'%1' é um valor pequeno demais: o menor valor aceito é %2.").arg(t, shown);
    return QString::fromUtf8("'%1' é um valor grande demais: o maior valor aceito é %2.").arg(t, shown);
}

bool ReadTypedWholeNumber(const QString& text, qint64& out)
{
    const QString t = text.trimmed();
    // Only one sign is allowed: "+5" reads as 5, while "-" alone or "+-5" is refused.
    const bool signed_ = t.startsWith(u'-') || t.startsWith(u'+');
    const QStringView digits = QStringView(t).mid(signed_ ? 1 : 0);
    if (digits.isEmpty() || !allDigits(digits))
        return false;
    // The '+' is left out because std::from_chars does not take a leading plus for integers.
    const QByteArray number = (t.startsWith(u'-') ? "-" : "") + digits.toLatin1();
    qint64 value = 0;
    const auto [end, error] = std::from_chars(number.constData(), number.constData() + number.size(), value);
    // A value outside qint64 fails with result_out_of_range, e.g. "9223372036854775808".
    if (error != std::errc() || end != number.constData() + number.size())
        return false;
    out = value;
    return true;
}

QString WholeNumberRefusal(const QString& text, qint64 min, qint64 max, qint64* number)
{
    const QString t = text.trimmed();
    qint64 value = 0;
    const bool read = ReadTypedWholeNumber(t, value);
    if (read && value >= min && value <= max) {
        if (number)
            *number = value;
        return {};
    }
    const bool negative = t.startsWith(u'-');
    const QStringView digits = QStringView(t).mid(negative || t.startsWith(u'+') ? 1 : 0);
    // Only digits, yet out of range (or beyond any 64-bit number, on the
    // side of its sign).
    if (!digits.isEmpty() && allDigits(digits)) {
        // For example, "99999999999" with max 2147483647 is read and too large.
        // "-99999999999999999999" is not read but has a minus, so it is too small and names `min`.
        if (read ? value < min : negative)
            return QString::fromUtf8("'%1' é um número pequeno demais: o menor valor aceito é %2.").arg(t).arg(min);
        return QString::fromUtf8("'%1' é um número grande demais: o maior valor aceito é %2.").arg(t).arg(max);
    }
    // Reached by any text with a non-digit, such as "1,5", a lone sign or a blank text.
    return QString::fromUtf8("'%1' não é um número inteiro válido. Digite somente algarismos.").arg(t);
}

bool ReadTypedDate(const QString& text, QDate& out, const FormatSettings& fs)
{
    const QString t = text.trimmed();
    const QString order = DateOrder(fs);
    QStringList parts;
    if (t.contains(fs.dateSeparator)) {
        // Exactly three parts are needed, and each is trimmed, so "1 / 3 / 24" is read.
        parts = t.split(fs.dateSeparator);
        if (parts.size() != 3)
            return false;
        for (QString& p : parts)
            p = p.trimmed();
    } else if (!allDigits(t) || !splitDigits(t, order, parts)) {
        return false;
    }
    QString day, month, year;
    for (int i = 0; i < 3; ++i) {
        const QString& p = parts[i];
        const bool isYear = order[i] == u'y';
        // Separated parts may have one or two digits for day and month. Parts cut from digits
        // alone always have two, and the year two or four.
        const bool sizeOk = isYear ? (p.size() == 2 || p.size() == 4) : (p.size() >= 1 && p.size() <= 2);
        if (!sizeOk || !allDigits(p))
            return false;
        (isYear ? year : order[i] == u'm' ? month : day) = p;
    }
    // The regional conversion checks the day and places a two-digit year in
    // its century window.
    FormatSettings dayMonthYear = fs;
    // The parts are rebuilt in a fixed day/month/year form, so TryStrToDate reads them whatever
    // the regional order, e.g. "1/3/24" in "dmy".
    dayMonthYear.shortDateFormat = QStringLiteral("dd/mm/yyyy");
    dayMonthYear.dateSeparator = u'/';
    return TryStrToDate(day + u'/' + month + u'/' + year, out, dayMonthYear);
}

QString DateOrder(const FormatSettings& fs)
{
    // The format is lowered so that both "dd/MM/yyyy" and "dd/mm/yyyy" match the letters.
    const QString format = lowerAscii(fs.shortDateFormat);
    QString order = QStringLiteral("dmy");
    // The letters are ordered by where they first appear, e.g. "yyyy-mm-dd" gives "ymd". A letter
    // missing from the format gets -1 and sorts first.
    std::sort(order.begin(), order.end(), [&format](QChar a, QChar b) {
        return format.indexOf(a) < format.indexOf(b);
    });
    return order;
}

QString TypedDateText(const QDate& date, const FormatSettings& fs)
{
    if (!date.isValid())
        return {};
    QStringList parts;
    for (const QChar piece : DateOrder(fs)) {
        if (piece == u'y')
            parts << QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
        else
            parts << QStringLiteral("%1").arg(piece == u'd' ? date.day() : date.month(), 2, 10, QLatin1Char('0'));
    }
    return parts.join(fs.dateSeparator);
}

TypedRule CodeRule(int width)
{
    // The fields are, in order, noSign, width and limits.
    return {true, width, std::nullopt};
}

TypedRule UnsignedAmount(std::optional<AmountLimits> limits)
{
    return {true, 0, limits};
}

AmountLimits AmountLimitsOf(const TypedStorage& storage, const TypedRule& rule)
{
    // Fifteen significant digits are what a double holds exactly.
    constexpr int kExactDigits = 15;
    AmountLimits limits;
    if (rule.limits) {
        // A rule's limits replace the storage's entirely. Float and Currency without a rule keep
        // the defaults.
        limits = *rule.limits;
    } else if (storage.type == FieldType::Bcd) {
        // The precision is capped at 15 digits and 0 means 15. For example, NUMERIC(9,2) gives max
        // (1e9 − 1) / 100 = 9999999.99 and min −9999999.99.
        const int digits = storage.size > 0 ? std::min(storage.size, kExactDigits) : kExactDigits;
        // A negative scale is treated as no decimals.
        limits.decimals = std::max(storage.scale, 0);
        limits.max = (std::pow(10.0, digits) - 1) / std::pow(10.0, limits.decimals);
        limits.min = -limits.max;
    }
    if (rule.noSign)
        limits.min = std::max(limits.min, 0.0);
    return limits;
}

QString TypedRefusal(const QString& text, const TypedStorage& storage, const TypedRule& rule, QVariant* value,
                     const FormatSettings& fs)
{
    // Amounts and whole numbers count blanks as empty; texts count as empty only with no
    // characters at all, so blanks pass a required text field.
    const bool line = isAmountType(storage.type) || isWholeType(storage.type);
    if (storage.required && (line ? text.trimmed().isEmpty() : text.isEmpty()))
        return QString::fromUtf8("O campo não pode ficar vazio.");
    if (line && text.trimmed().isEmpty()) {
        // A blank amount or whole number in a field that is not required is taken as a null value.
        if (value)
            *value = QVariant();
        return {};
    }
    if (isAmountType(storage.type)) {
        double amount = 0;
        const QString refusal = AmountRefusal(text, AmountLimitsOf(storage, rule), &amount, fs);
        if (refusal.isEmpty() && value)
            *value = amount;
        return refusal;
    }
    if (isWholeType(storage.type))
        return wholeRefusal(text, storage.type, rule, value);
    if (isLineTextType(storage.type))
        return textRefusal(text, storage, rule, value);
    if (value)
        *value = text;
    return {};
}

QString PeriodRefusal(const QDate& start, const QDate& end)
{
    // A missing date is no refusal, and equal dates are accepted.
    if (!start.isValid() || !end.isValid() || start <= end)
        return {};
    // Both dates are shown with the default regional settings.
    return QString::fromUtf8("O início do período (%1) é posterior ao fim (%2).")
        .arg(TypedDateText(start), TypedDateText(end));
}

void RequirePeriod(const QDate& start, const QDate& end)
{
    const QString refusal = PeriodRefusal(start, end);
    // A non-empty refusal becomes a platform::Error carrying the same message.
    if (!refusal.isEmpty())
        throw Error(refusal);
}

} // namespace platform
