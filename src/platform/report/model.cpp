/*
 * Builds the report model and looks things up in it. Constructors set kind-dependent pen widths,
 * and each band creates and owns its components through the add helpers. A report owns five fixed
 * bands plus a header and footer pair per group. allBands lists every band in print order, and the
 * name lookups built on it ignore case and return the first match. A component is looked up in the
 * report's own bands before any of its sub-reports.
 */
#include "platform/report/model.h"

#include "platform/errors.h"

namespace platform::report {

const QString kNoDataMessage = QStringLiteral("Nenhum registro encontrado.");

// Lines and regions get a 0.2 mm frame, and shapes get none unless addShape passes a width. The
// other kinds keep the member default.
Component::Component(ComponentKind k, QString n) : kind(k), name(std::move(n))
{
    if (kind == ComponentKind::Line || kind == ComponentKind::Region)
        penWidth = 0.2;
    if (kind == ComponentKind::Shape)
        penWidth = 0;
}

Component::~Component() = default;

Band::Band(BandKind k, QString n) : kind(k), name(std::move(n)) {}

Component* Band::add(ComponentKind kind, const QString& name, const QRectF& rect)
{
    // Components live on the heap behind unique_ptr, so the returned pointer stays valid when the
    // vector grows.
    auto c = std::make_unique<Component>(kind, name);
    c->rect = rect;
    components.push_back(std::move(c));
    return components.back().get();
}

Component* Band::addLabel(const QString& name, const QRectF& rect, const QString& text,
                          Qt::Alignment alignment)
{
    Component* c = add(ComponentKind::Label, name, rect);
    c->text = text;
    c->alignment = alignment;
    return c;
}

Component* Band::addDataText(const QString& name, const QRectF& rect, const QString& field,
                             const QString& format, Qt::Alignment alignment)
{
    Component* c = add(ComponentKind::DataText, name, rect);
    c->dataField = field;
    c->displayFormat = format;
    c->alignment = alignment;
    return c;
}

Component* Band::addMemo(const QString& name, const QRectF& rect, const QString& text, bool stretch)
{
    Component* c = add(ComponentKind::Memo, name, rect);
    c->text = text;
    c->stretch = stretch;
    return c;
}

Component* Band::addLine(const QString& name, const QRectF& rect)
{
    return add(ComponentKind::Line, name, rect);
}

Component* Band::addShape(const QString& name, const QRectF& rect, const QColor& fill, double penWidth)
{
    Component* c = add(ComponentKind::Shape, name, rect);
    c->fill = fill;
    c->penWidth = penWidth;
    return c;
}

Component* Band::addCalc(const QString& name, const QRectF& rect, const QString& field,
                         const QString& resetGroup, const QString& format, Qt::Alignment alignment)
{
    Component* c = add(ComponentKind::Calc, name, rect);
    c->dataField = field;
    c->resetGroup = resetGroup;
    c->displayFormat = format;
    c->alignment = alignment;
    return c;
}

Component* Band::addVariable(const QString& name, const QRectF& rect, VariableCalc calc,
                             const QString& resetGroup, const QString& format,
                             Qt::Alignment alignment)
{
    Component* c = add(ComponentKind::Variable, name, rect);
    c->onCalc = std::move(calc);
    c->resetGroup = resetGroup;
    c->displayFormat = format;
    c->alignment = alignment;
    return c;
}

Component* Band::addSystem(const QString& name, const QRectF& rect, SystemKind kind,
                           Qt::Alignment alignment)
{
    Component* c = add(ComponentKind::SystemVariable, name, rect);
    c->systemKind = kind;
    c->alignment = alignment;
    return c;
}

// Returns the new sub-report rather than its component. The sub-report takes the component's name.
Report* Band::addSubReport(const QString& name, const QRectF& rect, SubReportKind kind)
{
    Component* c = add(ComponentKind::SubReport, name, rect);
    c->subReportKind = kind;
    c->subReport = std::make_unique<Report>(name);
    return c->subReport.get();
}

Component* Band::component(const QString& name) const
{
    for (const auto& c : components)
        if (c->name.compare(name, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

Group::Group(QString n, QString f) : name(std::move(n)), field(std::move(f)) {}

QVariant Group::keyOf(const Row& row) const
{
    // A computed key, when set, takes the place of the field.
    return key ? key(row) : row.value(field);
}

QSizeF PageSetup::sizeMm() const
{
    const QSizeF s = pageSize().size(QPageSize::Millimeter);
    // Swaps the sides for landscape. For example, A4 at 210 × 297 becomes 297 × 210.
    return orientation == QPageLayout::Landscape ? QSizeF(s.height(), s.width()) : s;
}

QPageSize PageSetup::pageSize() const
{
    return QPageSize(paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4);
}

Report::Report(QString n) : name(std::move(n))
{
    titleBand = std::make_unique<Band>(BandKind::Title, "title");
    pageHeader = std::make_unique<Band>(BandKind::PageHeader, "pageHeader");
    detail = std::make_unique<Band>(BandKind::Detail, "detail");
    summary = std::make_unique<Band>(BandKind::Summary, "summary");
    pageFooter = std::make_unique<Band>(BandKind::PageFooter, "pageFooter");
}

Report::~Report() = default;

// Every group starts with both bands, named after the group. groups is appended to, so the newest
// group is the innermost.
Group* Report::addGroup(const QString& name, const QString& field)
{
    auto g = std::make_unique<Group>(name, field);
    g->header = std::make_unique<Band>(BandKind::GroupHeader, name + "Header");
    g->footer = std::make_unique<Band>(BandKind::GroupFooter, name + "Footer");
    groups.push_back(std::move(g));
    return groups.back().get();
}

Group* Report::group(const QString& name) const
{
    for (const auto& g : groups)
        if (g->name.compare(name, Qt::CaseInsensitive) == 0)
            return g.get();
    return nullptr;
}

// Lists the bands in print order. For groups g1 then g2 the order is title, pageHeader, g1 header,
// g2 header, detail, g2 footer, g1 footer, summary, pageFooter. A group whose header or footer is
// null is skipped.
std::vector<Band*> Report::allBands() const
{
    std::vector<Band*> out{titleBand.get(), pageHeader.get()};
    for (const auto& g : groups)
        if (g->header)
            out.push_back(g->header.get());
    out.push_back(detail.get());
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        if ((*it)->footer)
            out.push_back((*it)->footer.get());
    out.push_back(summary.get());
    out.push_back(pageFooter.get());
    return out;
}

Band* Report::band(const QString& name) const
{
    for (Band* b : allBands())
        if (b->name.compare(name, Qt::CaseInsensitive) == 0)
            return b;
    // The five report bands also answer to their kind's name.
    const std::pair<const char*, Band*> byKind[] = {
        {"title", titleBand.get()}, {"pageHeader", pageHeader.get()}, {"detail", detail.get()},
        {"summary", summary.get()}, {"pageFooter", pageFooter.get()}};
    // Because band names are public and can be changed, this still finds the five fixed bands by
    // their kind's name.
    for (const auto& [kindName, b] : byKind)
        if (name.compare(QLatin1String(kindName), Qt::CaseInsensitive) == 0)
            return b;
    return nullptr;
}

Component* Report::component(const QString& name) const
{
    // Searches every band of this report first, so a name in this report wins over the same name
    // in any sub-report. The second pass recurses into sub-reports in band order.
    for (Band* b : allBands())
        if (Component* c = b->component(name))
            return c;
    for (Band* b : allBands())
        for (const auto& c : b->components)
            if (c->subReport)
                if (Component* inner = c->subReport->component(name))
                    return inner;
    return nullptr;
}

Component* Report::operator[](const QString& name) const
{
    Component* c = component(name);
    if (!c)
        throw Error(QStringLiteral("O relatório \"%1\" não tem o componente \"%2\".").arg(this->name, name));
    return c;
}

Band* Report::bandOf(const Component* component) const
{
    // Compares pointers over this report's own bands only, so a component inside a sub-report
    // gives nullptr.
    for (Band* b : allBands())
        for (const auto& c : b->components)
            if (c.get() == component)
                return b;
    return nullptr;
}

bool Report::regionVisible(const Band& band, const Component& c) const
{
    // A component is hidden only when it names a region, that region is found among the same
    // band's components, and that region is not visible.
    if (c.region.isEmpty())
        return true;
    const Component* region = band.component(c.region);
    return !region || region->visible;
}

} // namespace platform::report
