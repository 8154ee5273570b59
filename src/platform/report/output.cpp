#include "platform/report/output.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "platform/errors.h"
#include "platform/replacingfile.h"
#include "platform/report/measure.h"

namespace platform::report {

namespace {

QRectF toDots(const QRectF& mm, double dotsPerMm, const QPointF& origin)
{
    return QRectF(origin.x() + mm.left() * dotsPerMm, origin.y() + mm.top() * dotsPerMm,
                  mm.width() * dotsPerMm, mm.height() * dotsPerMm);
}

// What the painter was last given, so that a page of texts in one font and
// colour sets them once instead of once per text.
class PainterState {
public:
    explicit PainterState(QPainter& painter) : m_painter(painter) {}
    void font(const Font& font)
    {
        if (m_hasFont && font == m_font)
            return;
        m_painter.setFont(toQFont(font));
        m_font = font;
        m_hasFont = true;
    }
    void pen(const QPen& pen)
    {
        if (m_hasPen && pen == m_pen)
            return;
        m_painter.setPen(pen);
        m_pen = pen;
        m_hasPen = true;
    }
    void noBrush()
    {
        if (m_noBrush)
            return;
        m_painter.setBrush(Qt::NoBrush);
        m_noBrush = true;
    }

private:
    QPainter& m_painter;
    Font m_font;
    QPen m_pen;
    bool m_hasFont = false, m_hasPen = false, m_noBrush = false;
};

void paintPrimitive(QPainter& painter, PainterState& state, const Primitive& p, double dotsPerMm,
                    const QPointF& origin)
{
    const QRectF r = toDots(p.rect, dotsPerMm, origin);
    switch (p.kind) {
    case Primitive::Text:
        if (p.text.isEmpty())
            return;
        state.font(p.font);
        state.pen(QPen(p.color));
        painter.drawText(r, int(p.alignment) | Qt::TextDontClip | Qt::TextSingleLine, p.text);
        return;
    case Primitive::Line:
        state.pen(QPen(p.color, std::max(1.0, p.penWidth * dotsPerMm)));
        painter.drawLine(r.topLeft(), r.bottomRight());
        return;
    case Primitive::Rect:
        if (p.fill.isValid())
            painter.fillRect(r, p.fill);
        if (p.penWidth > 0) {
            state.pen(QPen(p.color, std::max(1.0, p.penWidth * dotsPerMm)));
            state.noBrush();
            painter.drawRect(r);
        }
        return;
    case Primitive::Image:
        painter.drawImage(r, p.image);
        return;
    }
}

} // namespace

void paintPage(QPainter& painter, const Page& page, double dotsPerMm, const QPointF& origin)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PainterState state(painter);
    for (const Primitive& p : page.items)
        paintPrimitive(painter, state, p, dotsPerMm, origin);
    painter.restore();
}

namespace {

// The whole PDF in memory; empty when the painter failed.
QByteArray renderPdf(const Document& doc)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(doc.title);
    writer.setCreator(QStringLiteral("morva"));
    writer.setResolution(kLayoutDpi);
    writer.setPageLayout(QPageLayout(doc.paper, doc.orientation, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer))
        return {};
    const double dotsPerMm = kLayoutDpi / 25.4;
    for (int i = 0; i < doc.pages.size(); ++i) {
        if (i > 0 && !writer.newPage()) {
            painter.end();
            return {};
        }
        paintPage(painter, doc.pages[i], dotsPerMm);
    }
    if (!painter.end())
        return {};
    return bytes;
}

} // namespace

void writePdf(const Document& doc, ReplacingFile& file)
{
    // The temporary file first: a folder that takes no file fails before
    // the pages are painted.
    if (!file.open())
        throw Error(file.failureText());
    const QByteArray pdf = renderPdf(doc);
    if (pdf.isEmpty()) {
        file.discard();
        throw Error(writeFailureText(file.path(), QStringLiteral("falha ao montar o documento PDF")));
    }
    if (!file.write(pdf) || !file.commit())
        throw Error(file.failureText());
}

void writePdf(const Document& doc, const QString& path)
{
    ReplacingFile file(path);
    writePdf(doc, file);
}

void printDocument(const Document& doc, QPrinter& printer)
{
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(doc.paper, doc.orientation, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));
    if (!doc.title.isEmpty())
        printer.setDocName(doc.title);
    int first = 1, last = int(doc.pages.size());
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(1, printer.fromPage());
        last = std::min(last, printer.toPage());
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("Não foi possível iniciar a impressão."));
    const double dotsPerMm = printer.resolution() / 25.4;
    const QPointF origin = -printer.pageRect(QPrinter::DevicePixel).topLeft()
                           + printer.paperRect(QPrinter::DevicePixel).topLeft();
    for (int n = first; n <= last; ++n) {
        if (n > first)
            printer.newPage();
        paintPage(painter, doc.pages[n - 1], dotsPerMm, origin);
    }
    painter.end();
}

} // namespace platform::report
