#include "platform/report/measure.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QRegularExpression>

#include <algorithm>
#include <deque>
#include <utility>

namespace platform::report {

namespace {

const QImage& measuringDevice()
{
    static const QImage device = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(kLayoutDpi / 0.0254);
        img.setDotsPerMeterX(dotsPerMeter);
        img.setDotsPerMeterY(dotsPerMeter);
        return img;
    }();
    return device;
}

constexpr double kMmPerDot = 25.4 / kLayoutDpi;

// What is known of one font: its metrics, made once (building a QFont and
// its metrics for every text measured cost more than the measuring), and
// the texts already wrapped at a width (a name or an object that comes back
// on many rows wraps the same way each time).
struct FontMeasures {
    FontMeasures(const Font& f, const QFontMetricsF& fm) : font(f), metrics(fm) {}
    Font font;
    QFontMetricsF metrics;
    QHash<std::pair<double, QString>, QStringList> wrapped;
};

// Wrapped texts kept per font; beyond that the list starts again.
constexpr qsizetype kWrappedKept = 20000;

// Made again when the fonts of the system or the program change. Kept to the
// end of the program, past the application object, so never freed.
std::deque<FontMeasures>& knownFonts()
{
    static auto* cache = [] {
        auto* fonts = new std::deque<FontMeasures>;
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QObject::connect(app, &QGuiApplication::fontDatabaseChanged, [fonts] { fonts->clear(); });
        return fonts;
    }();
    return *cache;
}

FontMeasures& measures(const Font& font)
{
    std::deque<FontMeasures>* cache = &knownFonts();
    for (FontMeasures& known : *cache)
        if (known.font == font)
            return known;
    cache->emplace_back(font, QFontMetricsF(toQFont(font), &measuringDevice()));
    return cache->back();
}

const QFontMetricsF& metrics(const Font& font)
{
    return measures(font).metrics;
}

// The width of a text in dots. Qt adds the advances of a text in fixed
// point, which overflows past some 33 million dots (about 100,000 words at
// this resolution) and gives a width below zero: a long text is measured in
// pieces and the pieces added.
double advanceDots(const QFontMetricsF& fm, const QString& text)
{
    constexpr qsizetype kPiece = 1024;
    if (text.size() <= kPiece)
        return fm.horizontalAdvance(text);
    double width = 0;
    for (qsizetype at = 0; at < text.size();) {
        qsizetype length = std::min(kPiece, text.size() - at);
        if (at + length < text.size() && text.at(at + length - 1).isHighSurrogate())
            --length;
        width += fm.horizontalAdvance(text.mid(at, length));
        at += length;
    }
    return width;
}

// A paragraph without leading blanks that fits the width is its one line:
// every line the word wrap would try is a shorter start of it.
bool fitsOnOneLine(const QFontMetricsF& fm, const QString& paragraph, double widthDots)
{
    return !paragraph.startsWith(QLatin1Char(' ')) && advanceDots(fm, paragraph) <= widthDots;
}

// How many characters of `text` from `from` on fit widthDots: the longest
// such start (widths grow with the length), found by doubling and then
// halving the length tried, so that each line of a long word costs a few
// measures of about its own length.
qsizetype fittingLength(const QFontMetricsF& fm, const QString& text, qsizetype from, double widthDots)
{
    const qsizetype available = text.size() - from;
    auto fits = [&](qsizetype length) { return advanceDots(fm, text.mid(from, length)) <= widthDots; };
    qsizetype fitting = 0, tooLong = 1;   // 0 characters always fit
    while (tooLong <= available && fits(tooLong)) {
        fitting = tooLong;
        tooLong *= 2;
    }
    tooLong = std::min(tooLong, available + 1);
    while (tooLong - fitting > 1) {
        const qsizetype middle = fitting + (tooLong - fitting) / 2;
        (fits(middle) ? fitting : tooLong) = middle;
    }
    return fitting;
}

// Breaks a word wider than a line at the line's edge: every line but the
// last is the longest start of what is left that fits (at least one
// character); the last, which fits, is returned.
QString breakWord(const QFontMetricsF& fm, const QString& word, double widthDots, QStringList& out)
{
    if (advanceDots(fm, word) <= widthDots)
        return word;
    qsizetype at = 0;
    while (word.size() - at > 1) {
        const qsizetype length = fittingLength(fm, word, at, widthDots);
        if (length >= word.size() - at)
            break;
        const qsizetype taken = std::max<qsizetype>(length, 1);
        out.append(word.mid(at, taken));
        at += taken;
    }
    return word.mid(at);
}

// Breaks one paragraph into lines no wider than widthMm. The blanks that
// open the paragraph (an indented first line) stay on its first line; blanks
// where a line breaks are dropped.
void wrapParagraph(const QFontMetricsF& fm, const QString& paragraph, double widthDots,
                   QStringList& out)
{
    qsizetype indent = 0;
    while (indent < paragraph.size() && paragraph.at(indent) == QLatin1Char(' '))
        ++indent;
    const QStringList words = paragraph.mid(indent).split(' ');
    QString line = paragraph.left(indent);
    bool lineHasWord = false;
    for (const QString& word : words) {
        const QString candidate = lineHasWord ? line + ' ' + word : line + word;
        if (advanceDots(fm, candidate) <= widthDots || (!lineHasWord && word.isEmpty())) {
            line = candidate;
            lineHasWord = !line.isEmpty();
            continue;
        }
        if (lineHasWord)
            out.append(line);
        // The word, or the indent and a word wider than the line.
        const QString rest = breakWord(fm, lineHasWord ? word : candidate, widthDots, out);
        line = rest;
        lineHasWord = !rest.isEmpty();
    }
    out.append(line);
}

// Layouts name the Windows fonts; where they are not installed, the fonts
// with the same metrics take their place, so that texts fit their columns
// as designed. Tahoma has no free font of its metrics: Liberation Sans, a
// little narrower, keeps its texts inside the boxes drawn for it.
struct MetricSubstitute {
    const char* family;
    const char* substitute;
};

constexpr MetricSubstitute kMetricSubstitutes[] = {
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Calibri", "Carlito"},
    {"Tahoma", "Liberation Sans"},
};

QStringList fontFamilies(const QString& family)
{
    QStringList families{family};
    for (const MetricSubstitute& m : kMetricSubstitutes)
        if (family.compare(QLatin1String(m.family), Qt::CaseInsensitive) == 0)
            families.append(QLatin1String(m.substitute));
    return families;
}

// `count` characters of `text` kept by a cut at `alignment`'s edges: the
// start, the end or the middle (never half of a character outside the
// basic plane).
QString keptPart(const QString& text, qsizetype count, Qt::Alignment alignment)
{
    qsizetype from = 0;
    if (alignment & Qt::AlignRight)
        from = text.size() - count;
    else if (alignment & Qt::AlignHCenter)
        from = (text.size() - count) / 2;
    qsizetype to = from + count;
    if (from > 0 && text.at(from).isLowSurrogate())
        ++from;
    if (to < text.size() && to > from && text.at(to - 1).isHighSurrogate())
        --to;
    return text.mid(from, to - from);
}

} // namespace

QFont toQFont(const Font& font)
{
    QFont f;
    f.setFamilies(fontFamilies(font.family));
    f.setPointSizeF(font.size);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    return f;
}

double textWidthMm(const Font& font, const QString& text)
{
    return advanceDots(metrics(font), text) * kMmPerDot;
}

double lineHeightMm(const Font& font)
{
    return metrics(font).lineSpacing() * kMmPerDot;
}

void forgetWrappedTexts()
{
    for (FontMeasures& known : knownFonts())
        known.wrapped.clear();
}

QStringList wrapText(const Font& font, const QString& text, double widthMm)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    FontMeasures& known = measures(font);
    const std::pair<double, QString> key(widthMm, text);
    if (auto found = known.wrapped.constFind(key); found != known.wrapped.cend())
        return *found;
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    const QFontMetricsF& fm = known.metrics;
    const double widthDots = widthMm / kMmPerDot;
    const bool oneParagraph = !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
    for (const QString& paragraph : oneParagraph ? QStringList{text} : text.split(breaks)) {
        if (fitsOnOneLine(fm, paragraph, widthDots))
            lines.append(paragraph);
        else
            wrapParagraph(fm, paragraph, widthDots, lines);
    }
    if (known.wrapped.size() >= kWrappedKept)
        known.wrapped.clear();
    known.wrapped.insert(key, lines);
    return lines;
}

QString fitText(const Font& font, const QString& text, double widthMm, Qt::Alignment alignment)
{
    const QFontMetricsF& fm = metrics(font);
    const double widthDots = widthMm / kMmPerDot;
    // Most texts are short for their box: no measuring for those.
    if (double(text.size()) * fm.maxWidth() <= widthDots || advanceDots(fm, text) <= widthDots)
        return text;
    // The most characters that fit: a wider part never holds fewer.
    qsizetype fits = 0, fails = text.size();
    while (fails - fits > 1) {
        const qsizetype middle = (fits + fails) / 2;
        if (advanceDots(fm, keptPart(text, middle, alignment)) <= widthDots)
            fits = middle;
        else
            fails = middle;
    }
    return keptPart(text, fits, alignment);
}

} // namespace platform::report
