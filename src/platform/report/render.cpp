// Turns the components of one band into primitives.

#include <QDate>
#include <QTime>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/format.h"
#include "platform/report/flow.h"
#include "platform/report/measure.h"
#include "platform/report/value_format.h"

namespace platform::report {

namespace {

Primitive textPrimitive(const Component& c, const QRectF& rect, const QString& text)
{
    Primitive p;
    p.kind = Primitive::Text;
    p.rect = rect;
    p.text = text;
    p.font = c.font;
    p.alignment = (c.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    p.color = c.color;
    p.component = c.name;
    return p;
}

QString systemText(const Component& c, PageVariable& pageVariable)
{
    switch (c.systemKind) {
    case SystemKind::PageNumber: pageVariable = PageVariable::PageNumber; return {};
    case SystemKind::PageCount: pageVariable = PageVariable::PageCount; return {};
    case SystemKind::PageNofM: pageVariable = PageVariable::PageNofM; return {};
    case SystemKind::PrintDate: return DateToStr(QDate::currentDate());
    case SystemKind::PrintDateTime:
        return DateToStr(QDate::currentDate()) + ' ' + QTime::currentTime().toString("hh:mm:ss");
    }
    return {};
}

// The text a text-like component shows for the row.
QString componentText(Component& c, const Row& row)
{
    switch (c.kind) {
    case ComponentKind::Label:
        return c.text;
    case ComponentKind::DataText:
        return formatValue(row.value(c.dataField), c.displayFormat, c.blankWhenZero);
    case ComponentKind::Memo:
        return c.dataField.isEmpty() ? c.text : row.value(c.dataField).toString();
    case ComponentKind::Calc:
    case ComponentKind::Variable:
        return formatValue(c.value, c.displayFormat, c.blankWhenZero);
    default:
        return {};
    }
}

// Whether a text-like component prints a figure for the row: a number or a
// date (by its value or its display format).
bool printsFigure(const Component& c, const Row& row)
{
    if (!c.displayFormat.isEmpty())
        return true;
    QVariant value;
    if (c.kind == ComponentKind::DataText)
        value = row.value(c.dataField);
    else if (c.kind == ComponentKind::Calc || c.kind == ComponentKind::Variable)
        value = c.value;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return true;
    default:
        return false;
    }
}

// The lines of the stretching memos of a part, wrapped once for its height
// and used again for its primitives.
using WrappedMemos = std::vector<std::pair<const Component*, QStringList>>;

// Appends the lines of a memo (all of them when it stretches).
void addMemo(Component& c, const QRectF& r, const QStringList& lines, BandOutput& out)
{
    const double lh = lineHeightMm(c.font);
    int count = int(lines.size());
    if (!c.stretch)
        count = qMin(count, qMax(1, int((r.height() + 0.01) / lh)));
    for (int i = 0; i < count; ++i) {
        out.items.append(textPrimitive(c, QRectF(r.left(), r.top() + i * lh, r.width(), lh), lines[i]));
        if (c.stretch && i > 0)
            out.cuts.append(r.top() + i * lh);
    }
}

void addLine(const Component& c, const QRectF& r, BandOutput& out)
{
    Primitive p;
    p.kind = Primitive::Line;
    const bool vertical = r.height() > r.width();
    p.rect = vertical ? QRectF(r.topLeft(), QPointF(r.left(), r.bottom()))
                      : QRectF(r.topLeft(), QPointF(r.right(), r.top()));
    p.color = c.color;
    p.penWidth = c.penWidth;
    p.component = c.name;
    out.items.append(p);
}

void addShape(const Component& c, const QRectF& r, BandOutput& out)
{
    Primitive p;
    p.kind = Primitive::Rect;
    p.rect = r;
    p.fill = c.fill;
    p.color = c.color;
    p.penWidth = c.penWidth;
    p.component = c.name;
    out.items.append(p);
}

void addImage(const Component& c, const QRectF& r, BandOutput& out)
{
    if (c.image.isNull())
        return;
    QSizeF size = QSizeF(c.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
    Primitive p;
    p.kind = Primitive::Image;
    p.rect = QRectF(r.topLeft(), size);
    p.image = c.image;
    p.component = c.name;
    out.items.append(p);
}

void addText(Component& c, const QRectF& r, const Row& row, BandOutput& out)
{
    Primitive p;
    if (c.kind == ComponentKind::SystemVariable) {
        p = textPrimitive(c, r, {});
        p.text = systemText(c, p.pageVariable);
        out.items.append(p);
        return;
    }
    p = textPrimitive(c, r, componentText(c, row));
    if (c.suppressRepeated) {
        if (!p.text.isEmpty() && p.text == c.lastPrinted) {
            p.suppressedText = p.text;
            p.text.clear();
        } else {
            c.lastPrinted = p.text;
        }
    }
    // A text never runs out of its box over its neighbours: what does not
    // fit is cut at the box's edge (a layout that wants all of it wraps it
    // in a stretching memo). A figure is never cut: with digits missing it
    // would read as another one; its layout gives it the room it takes. A
    // component given no width has no edge.
    if (r.width() > 0 && !printsFigure(c, row)) {
        p.text = fitText(p.font, p.text, r.width(), p.alignment);
        p.suppressedText = fitText(p.font, p.suppressedText, r.width(), p.alignment);
    }
    out.items.append(p);
}

// Height of the part once its stretching memos show every line.
double stretchedHeight(Report& report, Band& band, const std::vector<Component*>& components,
                       const Row& row, double yShift, double minHeight, WrappedMemos& wrapped)
{
    double height = minHeight;
    for (Component* c : components) {
        if (c->kind != ComponentKind::Memo || !c->stretch || !c->visible ||
            !report.regionVisible(band, *c))
            continue;
        const QRectF r = c->rect.translated(0, -yShift);
        wrapped.emplace_back(c, wrapText(c->font, componentText(*c, row), r.width()));
        const int lines = int(wrapped.back().second.size());
        const double bottom = r.top() + lines * lineHeightMm(c->font);
        height = qMax(height, bottom + qMax(0.0, minHeight - r.bottom()));
    }
    return height;
}

} // namespace

BandOutput renderComponents(Report& report, Band& band, const std::vector<Component*>& components,
                            const Row& row, double x0, double yShift, double minHeight)
{
    BandOutput out;
    out.band = band.name;
    out.items.reserve(components.size());
    WrappedMemos wrapped;
    out.height = stretchedHeight(report, band, components, row, yShift, minHeight, wrapped);
    const double growth = out.height - minHeight;
    for (Component* c : components) {
        if (!c->visible || !report.regionVisible(band, *c))
            continue;
        QRectF r = c->rect.translated(x0, -yShift);
        const bool grows = c->stretch && c->kind != ComponentKind::Memo;
        if (grows)
            r.setHeight(r.height() + growth);
        switch (c->kind) {
        case ComponentKind::Memo: {
            auto known = std::find_if(wrapped.begin(), wrapped.end(), [c](const auto& w) { return w.first == c; });
            addMemo(*c, r, known != wrapped.end() ? known->second : wrapText(c->font, componentText(*c, row), r.width()),
                    out);
            break;
        }
        case ComponentKind::Line: addLine(*c, r, out); break;
        case ComponentKind::Shape:
        case ComponentKind::Region: addShape(*c, r, out); break;
        case ComponentKind::Image: addImage(*c, r, out); break;
        case ComponentKind::SubReport: break;
        default: addText(*c, r, row, out); break;
        }
    }
    return out;
}

bool renderBand(Report& report, Band& band, const Row& row, double x0, int pageNumber,
                BandOutput& out)
{
    if (band.isEmpty() && !band.beforePrint)
        return false;
    if (band.beforePrint) {
        PrintContext ctx{report, &band, row, pageNumber};
        band.beforePrint(ctx);
    }
    if (!band.visible)
        return false;
    std::vector<Component*> all;
    for (const auto& c : band.components)
        all.push_back(c.get());
    out = renderComponents(report, band, all, row, x0, 0, band.height);
    return true;
}

} // namespace platform::report
