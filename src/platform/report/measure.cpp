#include "platform/report/measure.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>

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

// The metrics of each font the layouts use, made once (building a QFont and
// its metrics for every text measured cost more than the measuring), made
// again when the fonts of the system or the program change. Kept to the end
// of the program, past the application object, so never freed.
const QFontMetricsF& metrics(const Font& font)
{
    static auto* cache = [] {
        auto* fonts = new std::deque<std::pair<Font, QFontMetricsF>>;
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QObject::connect(app, &QGuiApplication::fontDatabaseChanged, [fonts] { fonts->clear(); });
        return fonts;
    }();
    for (const auto& [known, fm] : *cache)
        if (known == font)
            return fm;
    cache->emplace_back(font, QFontMetricsF(toQFont(font), &measuringDevice()));
    return cache->back().second;
}

// A paragraph without leading blanks that fits the width is its one line:
// every line the word wrap would try is a shorter start of it.
bool fitsOnOneLine(const QFontMetricsF& fm, const QString& paragraph, double widthDots)
{
    return !paragraph.startsWith(QLatin1Char(' ')) && fm.horizontalAdvance(paragraph) <= widthDots;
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
    const QFontMetricsF& fm = metrics(font);
    const double widthDots = widthMm / kMmPerDot;
    const bool oneParagraph = !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
    for (const QString& paragraph : oneParagraph ? QStringList{text} : text.split(breaks)) {
        if (fitsOnOneLine(fm, paragraph, widthDots))
            lines.append(paragraph);
        else
            wrapParagraph(fm, paragraph, widthDots, lines);
    }
    return lines;
}

} // namespace platform::report
