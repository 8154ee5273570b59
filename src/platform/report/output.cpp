/*
 * Renders laid-out pages, given as lists of primitives measured in millimetres, onto a Qt paint
 * device, and uses that one painting path for PDF files and printers. paintPage turns each
 * primitive's millimetre rectangle into device dots and draws it through a PainterState, which
 * skips repeated font, pen and brush changes. For PDF output, QPdfWriter's bytes go through
 * ReplacingFileDevice into a ReplacingFile in 64 KiB pieces. The file must be opened before
 * painting, and is discarded on any failure or committed once every byte is written. Pages are
 * asked from the PageStore one at a time, so only the page being painted is held.
 */
#include "platform/report/output.h"

#include <QIODevice>

#include <algorithm>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "platform/errors.h"
#include "platform/replacingfile.h"
#include "platform/report/measure.h"
#include "platform/report/page_store.h"

namespace platform::report {

namespace {

// Scales a millimetre rectangle and shifts it by the device origin; with 10 dots per mm and origin
// (5,5), a rect at (2,3) sized 20×4 mm becomes (25,35) sized 200×40 dots.
QRectF toDots(const QRectF& mm, double dotsPerMm, const QPointF& origin)
{
    return QRectF(origin.x() + mm.left() * dotsPerMm, origin.y() + mm.top() * dotsPerMm,
                  mm.width() * dotsPerMm, mm.height() * dotsPerMm);
}

// What the painter was last given, so that a page of texts in one font and
// colour sets them once instead of once per text.
class PainterState {
public:
    // Valid only while nothing else changes the painter's font, pen or brush; paintPage makes one
    // per page, after its own save().
    explicit PainterState(QPainter& painter) : m_painter(painter) {}
    void font(const Font& font)
    {
        // The first call always sets the font, since the painter's current one is unknown.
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
        // Once cleared, the brush stays cleared: fillRect in the Rect case fills with its own
        // colour and leaves the brush unchanged.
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
        // Empty texts return before touching the font or pen, so they cost no state change.
        if (p.text.isEmpty())
            return;
        state.font(p.font);
        state.pen(QPen(p.color));
        // TextDontClip lets glyphs run past a rectangle measured too tightly, rather than being
        // cut off.
        painter.drawText(r, int(p.alignment) | Qt::TextDontClip | Qt::TextSingleLine, p.text);
        return;
    case Primitive::Line:
        // Pens are at least one dot wide so hairlines still show; 0.05 mm at 11.8 dots/mm is 0.59,
        // drawn as 1.
        state.pen(QPen(p.color, std::max(1.0, p.penWidth * dotsPerMm)));
        painter.drawLine(r.topLeft(), r.bottomRight());
        return;
    case Primitive::Rect:
        // Filled first, so that an outline drawn next lies on top of the fill.
        if (p.fill.isValid())
            painter.fillRect(r, p.fill);
        if (p.penWidth > 0) {
            state.pen(QPen(p.color, std::max(1.0, p.penWidth * dotsPerMm)));
            // Without this, drawRect would also fill with whatever brush the painter holds.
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
    // save/restore hands the painter back with its caller's font, pen, brush and render hints.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PainterState state(painter);
    for (const Primitive& p : page.items)
        paintPrimitive(painter, state, p, dotsPerMm, origin);
    painter.restore();
}

namespace {

// The bytes QPdfWriter makes, handed to a replacing file in pieces as they
// come (a page's content is written when the next page starts), so that a
// long report's PDF is never held whole in memory.
class ReplacingFileDevice : public QIODevice {
public:
    // Opened at construction, because QPdfWriter writes into the device without opening it.
    explicit ReplacingFileDevice(ReplacingFile& file) : m_file(file) { open(QIODevice::WriteOnly); }
    bool isSequential() const override { return true; }
    // Writes the piece still held; false when the file refused any piece
    // (the file then tells why).
    bool writePending()
    {
        // After a refused piece, later pieces are dropped but the failure is still reported.
        if (!m_pending.isEmpty() && !m_failed)
            m_failed = !m_file.write(m_pending);
        m_pending.clear();
        return !m_failed;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        m_pending.append(data, size);
        // Returning -1 tells QPdfWriter the write failed; the bytes stay counted as accepted
        // otherwise.
        if (m_pending.size() >= kPiece && !writePending())
            return -1;
        return size;
    }

private:
    static constexpr qsizetype kPiece = 64 * 1024;
    ReplacingFile& m_file;
    QByteArray m_pending;
    bool m_failed = false;
};

// Paints pages first..last (from 1) into the device; false when the
// painter failed.
bool paintPdf(const PageStore& pages, int first, int last, QIODevice& device)
{
    // The resolution is kLayoutDpi and the margins are zero, so dots per mm is kLayoutDpi/25.4 and
    // page coordinates start at the paper's corner with no origin shift.
    QPdfWriter writer(&device);
    writer.setTitle(pages.title());
    writer.setCreator(QStringLiteral("morva"));
    writer.setResolution(kLayoutDpi);
    writer.setPageLayout(QPageLayout(pages.paper(), pages.orientation(), QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const double dotsPerMm = kLayoutDpi / 25.4;
    for (int n = first; n <= last; ++n) {
        // newPage only between pages; when first exceeds last, no page is painted, though the
        // painter still begins and ends.
        if (n > first && !writer.newPage()) {
            painter.end();
            return false;
        }
        paintPage(painter, pages.page(n - 1), dotsPerMm);
    }
    return painter.end();
}

} // namespace

void writePdf(const PageStore& pages, ReplacingFile& file)
{
    // All pages: 1 to the count, clamped again by the range overload.
    writePdf(pages, 1, pages.pageCount(), file);
}

void writePdf(const PageStore& pages, int first, int last, ReplacingFile& file)
{
    // The temporary file first: a folder that takes no file fails before
    // the pages are painted.
    if (!file.open())
        throw Error(file.failureText());
    ReplacingFileDevice device(file);
    bool painted = false;
    try {
        // The range is clamped: first 0 and last 99 on a 12-page store paint pages 1 to 12. An
        // exception here, such as a page that cannot be read back, discards the temporary file
        // before it propagates.
        painted = paintPdf(pages, std::max(1, first), std::min(last, pages.pageCount()), device);
    } catch (...) {
        file.discard();
        throw;
    }
    // The tail left in the device is written before the painter's result is checked, so the file's
    // own reason for a refusal comes first.
    if (!device.writePending())
        throw Error(file.failureText());
    if (!painted) {
        file.discard();
        throw Error(writeFailureText(file.path(), QStringLiteral("falha ao montar o documento PDF")));
    }
    // Only here is the finished temporary file put in place of the path.
    if (!file.commit())
        throw Error(file.failureText());
}

void writePdf(const Document& doc, ReplacingFile& file)
{
    // The document's pages are copied into a complete in-memory store for the length of the call.
    writePdf(*PageStore::of(doc), file);
}

void writePdf(const PageStore& pages, const QString& path)
{
    ReplacingFile file(path);
    writePdf(pages, file);
}

void writePdf(const Document& doc, const QString& path)
{
    writePdf(*PageStore::of(doc), path);
}

void printDocument(const Document& doc, QPrinter& printer)
{
    printDocument(*PageStore::of(doc), printer);
}

void printDocument(const PageStore& pages, QPrinter& printer)
{
    // Full-page mode with zero margins keeps the layout's millimetres relative to the paper, not
    // to the printable area.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(pages.paper(), pages.orientation(), QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));
    if (!pages.title().isEmpty())
        printer.setDocName(pages.title());
    int first = 1, last = pages.pageCount();
    // A page range counts only when it starts above 0; toPage is clamped to the page count, so
    // pages 3 to 50 of 10 print 3 to 10.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(1, printer.fromPage());
        last = std::min(last, printer.toPage());
    }
    QPainter painter;
    // The printer is set up before begin, since its layout must be fixed before painting starts.
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("Não foi possível iniciar a impressão."));
    // Dots per mm follow the printer's own resolution, such as 600 dpi giving about 23.6.
    const double dotsPerMm = printer.resolution() / 25.4;
    // The offset between the paper's and the page rectangle's corners moves each page's top-left
    // onto the paper's corner.
    const QPointF origin = -printer.pageRect(QPrinter::DevicePixel).topLeft()
                           + printer.paperRect(QPrinter::DevicePixel).topLeft();
    for (int n = first; n <= last; ++n) {
        if (n > first)
            printer.newPage();
        paintPage(painter, pages.page(n - 1), dotsPerMm, origin);
    }
    painter.end();
}

} // namespace platform::report
