// Walks a report's data once: group breaks, sums, variables, bands and
// sub-reports become a flow of laid-out blocks, handed on as they are made.

#include <algorithm>
#include <utility>

#include "platform/report/flow.h"
#include "platform/report/measure.h"

namespace platform::report {

// A Block takes its own height. Columns take the head block, then the tallest column (the sum of
// its blocks), then the tail: head 5, columns 10+8 and 12, tail 3 give 5+18+3 = 26. Markers such
// as group starts, sections and page breaks take no room.
double FlowItem::totalHeight() const
{
    switch (type) {
    case Block:
        return block.height;
    case Columns: {
        double tallest = 0;
        for (const auto& column : columns) {
            double h = 0;
            for (const BandOutput& b : column)
                h += b.height;
            tallest = std::max(tallest, h);
        }
        return block.height + tallest + tail.height;
    }
    default:
        return 0;
    }
}

namespace {

// Stacks the blocks of a flow into plain blocks (inside a column a
// sub-report's groups and page breaks no longer matter).
void flattenInto(const std::vector<FlowItem>& flow, std::vector<BandOutput>& out)
{
    // Blocks are copied as they are. A Columns item becomes one block: each column's primitives
    // move down by the head's height plus the blocks above them in that column, and the tail goes
    // below the tallest column. Every other item type is dropped.
    for (const FlowItem& item : flow) {
        if (item.type == FlowItem::Block) {
            out.push_back(item.block);
        } else if (item.type == FlowItem::Columns) {
            BandOutput stacked = item.block;
            const double top = item.block.height;
            double tallest = 0;
            for (const auto& column : item.columns) {
                double y = top;
                for (const BandOutput& b : column) {
                    // Each primitive is copied, so the flow passed in stays unchanged.
                    for (Primitive p : b.items) {
                        p.rect.translate(0, y);
                        stacked.items.append(p);
                    }
                    y += b.height;
                }
                tallest = std::max(tallest, y - top);
            }
            for (Primitive p : item.tail.items) {
                p.rect.translate(0, top + tallest);
                stacked.items.append(p);
            }
            // The same height that totalHeight gives the item.
            stacked.height = top + tallest + item.tail.height;
            out.push_back(stacked);
        }
    }
}

// Makes one pass over the data. m_calcs holds the calc and variable components that collectCalcs
// gathers and calculate updates on each row. m_out is swapped for a local list while a group
// header is made, so the header can be inspected before it is passed on.
class Traverser {
public:
    Traverser(Report& report, double x0, FlowSink& out)
        : m_report(report), m_x0(x0), m_out(&out) {}
    void run();

private:
    void collectCalcs();
    void emitBand(Band& band, const Row& row, bool isTitle = false);
    void emitWithSubReports(Band& band, const Row& row, const std::vector<Component*>& statics,
                            const std::vector<Component*>& subs);
    void emitColumns(Band& band, const Row& row, const std::vector<Component*>& statics,
                     const std::vector<Component*>& children);
    void emitNoData();
    int breakLevel(const Row& row, const Row& previous) const;
    void startGroups(int level, const Row& row);
    void endGroups(int level, const Row& row);
    void resetFrom(int level);
    void calculate(const Row& row);

    Report& m_report;
    double m_x0;
    FlowSink* m_out;
    std::vector<Component*> m_calcs;
};

void Traverser::collectCalcs()
{
    for (Band* band : m_report.allBands())
        for (const auto& c : band->components) {
            // Repeated-value suppression starts over for every component. Calcs start at 0.0 and
            // variables as invalid values, before the first row is counted.
            c->lastPrinted.clear();
            if (c->kind == ComponentKind::Calc) {
                c->value = 0.0;
                m_calcs.push_back(c.get());
            } else if (c->kind == ComponentKind::Variable) {
                c->value = QVariant();
                m_calcs.push_back(c.get());
            }
        }
}

// A variable is left to its onCalc handler, and none is called when it has no handler. Count adds
// 1 for each row. Every other function adds the field's value as a double.
void Traverser::calculate(const Row& row)
{
    for (Component* c : m_calcs) {
        if (c->kind == ComponentKind::Variable) {
            if (c->onCalc)
                c->onCalc(c->value, row);
        } else if (c->function == CalcFunction::Count) {
            c->value = c->value.toDouble() + 1;
        } else {
            c->value = c->value.toDouble() + row.value(c->dataField).toDouble();
        }
    }
}

void Traverser::resetFrom(int level)
{
    // Only calcs reset by a group at this level or deeper (names compared without regard to case)
    // start again; calcs tied to outer groups keep running.
    for (int g = level; g < int(m_report.groups.size()); ++g) {
        const QString& name = m_report.groups[g]->name;
        for (Component* c : m_calcs)
            if (c->resetGroup.compare(name, Qt::CaseInsensitive) == 0)
                c->value = c->kind == ComponentKind::Calc ? QVariant(0.0) : QVariant();
    }
    // A new group prints its first values again.
    for (Band* band : m_report.allBands())
        for (const auto& c : band->components)
            c->lastPrinted.clear();
}

// The index of the outermost group whose key changed, or the number of groups when none did. With
// groups [region, city], the same region and a new city give 1.
int Traverser::breakLevel(const Row& row, const Row& previous) const
{
    for (int g = 0; g < int(m_report.groups.size()); ++g)
        if (m_report.groups[g]->keyOf(row) != m_report.groups[g]->keyOf(previous))
            return g;
    return int(m_report.groups.size());
}

void Traverser::startGroups(int level, const Row& row)
{
    // For each group from `level` inward, a GroupStart goes out, followed by that group's header.
    for (int g = level; g < int(m_report.groups.size()); ++g) {
        Group& group = *m_report.groups[g];
        FlowItem start;
        start.type = FlowItem::GroupStart;
        start.keepTogether = group.keepTogether;
        start.newPage = group.newPage;
        start.row = row;
        // The header is made first: a header of one block is what the
        // start carries to print again.
        FlowList header;
        if (group.header) {
            // The header is collected into a local list, and m_out is restored afterwards.
            FlowSink* out = std::exchange(m_out, &header);
            emitBand(*group.header, row);
            m_out = out;
        }
        // Only a header that made exactly one plain block can be reprinted. A header with a page
        // break or sub-reports makes several items and is not reprinted.
        if (group.reprintHeader && header.items.size() == 1 && header.items.front().type == FlowItem::Block) {
            start.reprintHeader = true;
            start.header = header.items.front().block;
        }
        m_out->add(std::move(start));
        for (FlowItem& item : header.items)
            m_out->add(std::move(item));
    }
}

void Traverser::endGroups(int level, const Row& row)
{
    // Innermost group first: each group's footer and then its GroupEnd, outward to `level`. The
    // row passed in is the last row of the closing group.
    for (int g = int(m_report.groups.size()) - 1; g >= level; --g) {
        Group& group = *m_report.groups[g];
        if (group.footer)
            emitBand(*group.footer, row);
        FlowItem end;
        end.type = FlowItem::GroupEnd;
        m_out->add(std::move(end));
    }
}

void Traverser::emitBand(Band& band, const Row& row, bool isTitle)
{
    // beforePrint runs before visibility is checked, so the handler can hide the band. Its page
    // number is 0, because no pages exist while the data is walked.
    if (band.isEmpty() && !band.beforePrint)
        return;
    if (band.beforePrint) {
        PrintContext ctx{m_report, &band, row, 0};
        band.beforePrint(ctx);
    }
    if (!band.visible)
        return;
    // The PageBreak goes into the flow ahead of the band's own items.
    if (band.newPage) {
        FlowItem brk;
        brk.type = FlowItem::PageBreak;
        m_out->add(std::move(brk));
    }
    std::vector<Component*> statics, subs;
    for (const auto& c : band.components)
        (c->kind == ComponentKind::SubReport && c->subReport ? subs : statics).push_back(c.get());
    if (!subs.empty()) {
        emitWithSubReports(band, row, statics, subs);
        return;
    }
    FlowItem item;
    item.block = renderComponents(m_report, band, statics, row, m_x0, 0, band.height);
    item.isTitle = isTitle;
    item.row = row;
    m_out->add(std::move(item));
}

void Traverser::emitWithSubReports(Band& band, const Row& row, const std::vector<Component*>& statics,
                                   const std::vector<Component*>& subs)
{
    std::vector<Component*> children, sections;
    for (Component* c : subs)
        if (c->visible)
            (c->subReportKind == SubReportKind::Section ? sections : children).push_back(c);
    // With visible children, or with no visible section either, emitColumns prints the static
    // components. With only sections, the statics form one plain block.
    if (!children.empty() || sections.empty()) {
        emitColumns(band, row, statics, children);
    } else if (!statics.empty()) {
        FlowItem item;
        item.block = renderComponents(m_report, band, statics, row, m_x0, 0, band.height);
        item.row = row;
        m_out->add(std::move(item));
    }
    for (Component* c : sections) {
        Report& section = *c->subReport;
        // The section takes the parent's page setup, and its flow starts at that setup's left
        // margin.
        section.page = m_report.page;
        FlowItem start;
        start.type = FlowItem::SectionStart;
        start.section = &section;
        start.row = row;
        m_out->add(std::move(start));
        // The section's whole flow goes between its SectionStart and SectionEnd, into the same
        // output.
        traverseReport(section, section.page.marginLeft, *m_out);
        FlowItem end;
        end.type = FlowItem::SectionEnd;
        m_out->add(std::move(end));
    }
}

// Child sub-reports whose vertical ranges overlap form a row and print side
// by side; rows print one after another. Components below the last row
// follow it; the others print with the band's first part.
void Traverser::emitColumns(Band& band, const Row& row, const std::vector<Component*>& statics,
                            const std::vector<Component*>& children)
{
    std::vector<Component*> byTop = children;
    std::sort(byTop.begin(), byTop.end(),
              [](Component* a, Component* b) { return a->rect.top() < b->rect.top(); });
    std::vector<std::vector<Component*>> rows;
    double rowBottom = 0;
    for (Component* c : byTop) {
        // Children sorted by top start a new row when their top is at or below the row's bottom
        // (0.01 mm slack), and otherwise join the row and extend it. A 10–30, B 20–40, C 40–50: B
        // joins A (bottom 40), and C starts a new row.
        if (rows.empty() || c->rect.top() >= rowBottom - 0.01) {
            rows.emplace_back();
            rowBottom = c->rect.bottom();
        } else {
            rowBottom = std::max(rowBottom, c->rect.bottom());
        }
        rows.back().push_back(c);
    }
    // Statics at or below the last row's bottom go to the tail. With no children, everything is
    // head and the band's full height is used.
    const double subBottom = children.empty() ? band.height : rowBottom;
    std::vector<Component*> head, tail;
    for (Component* c : statics)
        (!children.empty() && c->rect.top() >= subBottom - 0.01 ? tail : head).push_back(c);

    double previousBottom = 0;
    // The loop runs at least once, so a band without visible children still prints its statics.
    for (size_t r = 0; r < std::max<size_t>(rows.size(), 1); ++r) {
        FlowItem item;
        item.type = FlowItem::Columns;
        item.row = row;
        const double top = rows.empty() ? band.height : rows[r].front()->rect.top();
        // The head is rendered only with the first row; the blocks of later rows carry spacing
        // only.
        if (r == 0)
            item.block = renderComponents(m_report, band, head, row, m_x0, 0, top);
        // The gap from the previous row's bottom to this row's top. Rows at 10–40 and 50–60 give
        // blocks of 10 and 10.
        item.block.height = std::max(0.0, top - previousBottom);
        if (!rows.empty()) {
            std::sort(rows[r].begin(), rows[r].end(),
                      [](Component* a, Component* b) { return a->rect.left() < b->rect.left(); });
            double bottom = 0;
            for (Component* c : rows[r]) {
                std::vector<BandOutput> column;
                // A child lower than its row's top gets an empty spacer, so it starts at its own
                // top.
                if (c->rect.top() > top) {
                    BandOutput gap;
                    gap.height = c->rect.top() - top;
                    column.push_back(gap);
                }
                FlowList childFlow;
                // The child is laid out at the band's x plus the component's left.
                traverseReport(*c->subReport, m_x0 + c->rect.left(), childFlow);
                flattenInto(childFlow.items, column);
                item.columns.push_back(std::move(column));
                bottom = std::max(bottom, c->rect.bottom());
            }
            previousBottom = bottom;
        }
        // The tail goes with the last row only. Rendered with a shift of subBottom, its components
        // sit relative to that line, and its height is what remains of the band.
        if (r + 1 >= rows.size())
            item.tail = renderComponents(m_report, band, tail, row, m_x0, subBottom,
                                         std::max(0.0, band.height - subBottom));
        m_out->add(std::move(item));
    }
}

void Traverser::emitNoData()
{
    FlowItem item;
    Primitive p;
    p.kind = Primitive::Text;
    p.font.size = 10;
    p.text = kNoDataMessage;
    const double lh = lineHeightMm(p.font);
    // A 10-point message centred across the printable width, one line down, in a block three lines
    // tall.
    p.rect = QRectF(m_x0, lh, m_report.page.printableWidth(), lh);
    p.alignment = Qt::AlignHCenter | Qt::AlignTop;
    item.block.items.append(p);
    item.block.height = 3 * lh;
    m_out->add(std::move(item));
}

void Traverser::run()
{
    // The report's handler runs before the calcs are reset and before any data is read.
    if (m_report.beforePrint)
        m_report.beforePrint(m_report);
    collectCalcs();
    DataPipeline* data = m_report.data;
    if (data)
        data->first();
    // The title band sees the first row, or an empty row when the report has no data.
    Row first = data ? Row::capture(*data) : Row();
    emitBand(*m_report.titleBand, first, true);

    Row previous;
    if (!data) {
        // Without data, the detail prints once, with the calcs counting that single row.
        calculate(first);
        emitBand(*m_report.detail, first);
    } else if (data->eof()) {
        // With data but no rows, only the optional message prints: no detail, groups or footers.
        if (m_report.noDataMessage)
            emitNoData();
    } else {
        bool isFirst = true;
        for (; !data->eof(); data->next()) {
            const Row row = Row::capture(*data);
            // The first row starts every group. On later rows, the groups whose key changed close
            // with the previous row before the new ones start.
            const int level = isFirst ? 0 : breakLevel(row, previous);
            if (!isFirst)
                endGroups(level, previous);
            // Sums are reset only when some group breaks. Calculating before startGroups puts the
            // row into the new group's totals and lets its header show them.
            if (isFirst || level < int(m_report.groups.size()))
                resetFrom(level);
            calculate(row);
            startGroups(isFirst ? 0 : level, row);
            emitBand(*m_report.detail, row);
            previous = row;
            isFirst = false;
        }
        // After the last row, every group closes.
        endGroups(0, previous);
    }
    // The summary gets the last row, or the first row when no rows were walked.
    emitBand(*m_report.summary, previous.isEmpty() ? first : previous);
}

} // namespace

void traverseReport(Report& report, double x0, FlowSink& out)
{
    Traverser(report, x0, out).run();
}

} // namespace platform::report
