#include "platform/report/measure.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>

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

QFontMetricsF metrics(const Font& font)
{
    return QFontMetricsF(toQFont(font), &measuringDevice());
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
        if (fm.horizontalAdvance(candidate) <= widthDots || (!lineHasWord && word.isEmpty())) {
            line = candidate;
            lineHasWord = !line.isEmpty();
            continue;
        }
        QString rest = word;
        if (lineHasWord)
            out.append(line);
        else
            rest = candidate;   // the indent and a word wider than the line
        while (fm.horizontalAdvance(rest) > widthDots && rest.size() > 1) {
            qsizetype n = rest.size() - 1;
            while (n > 1 && fm.horizontalAdvance(rest.left(n)) > widthDots)
                --n;
            out.append(rest.left(n));
            rest = rest.mid(n);
        }
        line = rest;
        lineHasWord = !rest.isEmpty();
    }
    out.append(line);
}

// Layouts name the Windows fonts; where they are not installed, the fonts
// with the same metrics take their place, so that texts fit their columns
// as designed.
struct MetricSubstitute {
    const char* family;
    const char* substitute;
};

constexpr MetricSubstitute kMetricSubstitutes[] = {
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Calibri", "Carlito"},
};

QStringList fontFamilies(const QString& family)
{
    QStringList families{family};
    for (const MetricSubstitute& m : kMetricSubstitutes)
        if (family.compare(QLatin1String(m.family), Qt::CaseInsensitive) == 0)
            families.append(QLatin1String(m.substitute));
    return families;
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
    return metrics(font).horizontalAdvance(text) * kMmPerDot;
}

double lineHeightMm(const Font& font)
{
    return metrics(font).lineSpacing() * kMmPerDot;
}

QStringList wrapText(const Font& font, const QString& text, double widthMm)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    const QFontMetricsF fm = metrics(font);
    const double widthDots = widthMm / kMmPerDot;
    for (const QString& paragraph : text.split(breaks))
        wrapParagraph(fm, paragraph, widthDots, lines);
    return lines;
}

} // namespace platform::report
