/*
 * Converts between QString and Windows-1252 bytes one UTF-16 unit per byte, and gives the
 * ASCII-only case, comparison, LIKE and trim helpers. Every conversion keeps the length: a byte
 * array has exactly as many bytes as the string has units. The lossless pair builds on the plain
 * pair and then rewrites only the five undefined slots.
 */
#include "platform/text.h"

namespace platform {

namespace {

// Characters of bytes 0x80-0x9F; 0 marks the five slots the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D).
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Byte of one UTF-16 unit, or -1 when the code page has no such character.
int win1252Byte(char16_t unit)
{
    // ASCII and Latin-1 0xA0-0xFF map to the same number, so only the 0x80-0x9F range needs the
    // table.
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return unit;
    if (unit < 0xA0)
        return -1;   // C1 controls are not characters of the code page
    // Search the table backwards: U+20AC is at index 0, giving byte 0x80. A surrogate half never
    // matches, so a character outside the BMP becomes two '?'.
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == unit)
            return 0x80 + i;
    }
    return -1;
}

// The five bytes the code page leaves undefined.
bool isUndefinedByte(int b) { return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D; }

bool isAsciiLower(char16_t c) { return c >= 'a' && c <= 'z'; }
bool isAsciiUpper(char16_t c) { return c >= 'A' && c <= 'Z'; }

} // namespace

// The output is sized up front because each unit yields exactly one byte.
QByteArray toWin1252(const QString& text)
{
    QByteArray out;
    out.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = win1252Byte(text.at(i).unicode());
        out[i] = char(b < 0 ? '?' : b);
    }
    return out;
}

QString fromWin1252(const QByteArray& bytes)
{
    QString out;
    out.resize(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes.at(i));
        char16_t unit = b;
        // Byte 0x8D finds 0 in the table and so reads as U+FFFD.
        if (b >= 0x80 && b < 0xA0)
            unit = kHighControls[b - 0x80] ? kHighControls[b - 0x80] : char16_t(0xFFFD);
        out[i] = QChar(unit);
    }
    return out;
}

QByteArray toWin1252Lossless(const QString& text)
{
    QByteArray out = toWin1252(text);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        // U+008D first became '?' in toWin1252; here it gets its byte 0x8D back.
        if (isUndefinedByte(unit))
            out[i] = char(unit);
    }
    return out;
}

QString fromWin1252Lossless(const QByteArray& bytes)
{
    QString out = fromWin1252(bytes);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes.at(i));
        // Byte 0x8D, read as U+FFFD above, becomes U+008D instead, which toWin1252Lossless writes
        // back as 0x8D.
        if (isUndefinedByte(b))
            out[i] = QChar(char16_t(b));
    }
    return out;
}

bool fitsWin1252(const QString& text)
{
    for (const QChar c : text) {
        if (win1252Byte(c.unicode()) < 0)
            return false;
    }
    return true;
}

// Only 'a'-'z' change: "ação" becomes "AçãO".
QString upperAscii(const QString& text)
{
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char16_t c = out.at(i).unicode();
        if (isAsciiLower(c))
            out[i] = QChar(char16_t(c - 'a' + 'A'));
    }
    return out;
}

QString lowerAscii(const QString& text)
{
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char16_t c = out.at(i).unicode();
        if (isAsciiUpper(c))
            out[i] = QChar(char16_t(c - 'A' + 'a'));
    }
    return out;
}

// Matches literals and "_" until the first "%", then tries the rest of the pattern at every
// position. For "ABC" against "A%C", "A" matches, and "C" is tried against "BC", "C" and "".
bool sqlLike(QStringView text, QStringView pattern)
{
    while (!pattern.isEmpty() && pattern.front() != QLatin1Char('%')) {
        if (text.isEmpty() || (pattern.front() != QLatin1Char('_') && pattern.front() != text.front()))
            return false;
        text = text.mid(1);
        pattern = pattern.mid(1);
    }
    if (pattern.isEmpty())
        return text.isEmpty();
    pattern = pattern.mid(1);   // "%": the rest may start anywhere
    // The bound includes the end, so a trailing "%" also matches nothing.
    for (qsizetype i = 0; i <= text.size(); ++i)
        if (sqlLike(text.mid(i), pattern))
            return true;
    return false;
}

// Sizes are compared first because the comparison is unit by unit, and folding never changes a
// length.
bool sameText(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a.at(i).unicode();
        char16_t y = b.at(i).unicode();
        if (isAsciiLower(x))
            x = char16_t(x - 'a' + 'A');
        if (isAsciiLower(y))
            y = char16_t(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

namespace {
// This covers NUL, TAB, CR, LF and every other C0 control, as well as the space.
bool isTrimmed(QChar c) { return c.unicode() <= 0x20; }
} // namespace

QString trimWin(const QString& text)
{
    return trimRightWin(trimLeftWin(text));
}

bool blankWin(const QString& text)
{
    // An empty string and one made only of blanks or controls are both blank.
    return trimWin(text).isEmpty();
}

QString trimLeftWin(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && isTrimmed(text.at(start)))
        ++start;
    return text.mid(start);
}

QString trimRightWin(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && isTrimmed(text.at(end - 1)))
        --end;
    return text.left(end);
}

bool isControlChar(QChar c)
{
    return c.category() == QChar::Other_Control;
}

// The string is taken by value and changed in place, so its length stays the same and a field
// keeps its width.
QString replaceControlChars(QString text, QChar replacement)
{
    for (QChar& c : text)
        if (isControlChar(c))
            c = replacement;
    return text;
}

} // namespace platform
