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

// Breaks one paragraph into lines no wider than widthMm.
void wrapParagraph(const QFontMetricsF& fm, const QString& paragraph, double widthDots,
                   QStringList& out)
{
    const QStringList words = paragraph.split(' ');
    QString line;
    for (const QString& word : words) {
        const QString candidate = line.isEmpty() ? word : line + ' ' + word;
        if (fm.horizontalAdvance(candidate) <= widthDots || (line.isEmpty() && word.isEmpty())) {
            line = candidate;
            continue;
        }
        if (!line.isEmpty()) {
            out.append(line);
            line.clear();
        }
        QString rest = word;
        while (fm.horizontalAdvance(rest) > widthDots && rest.size() > 1) {
            int n = rest.size() - 1;
            while (n > 1 && fm.horizontalAdvance(rest.left(n)) > widthDots)
                --n;
            out.append(rest.left(n));
            rest = rest.mid(n);
        }
        line = rest;
    }
    out.append(line);
}

} // namespace

QFont toQFont(const Font& font)
{
    QFont f(font.family);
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
