// Cuts the flow of a report into pages: page header and footer on each
// page, groups kept together or started on a new page, side-by-side
// sub-reports continued on the next page, sections with their own header,
// and page numbers filled in once the page count is known.

#include <algorithm>

#include "platform/report/flow.h"

namespace platform::report {

namespace {

constexpr double kEpsilon = 0.001;

class Paginator {
public:
    Paginator(Report& main, Document& doc) : m_main(main), m_doc(doc) {}
    void run(const std::vector<FlowItem>& flow);

private:
    Report& headerSource() const { return m_sections.empty() ? m_main : *m_sections.back(); }
    void openPage();
    void newPage();
    void restartPage();
    void applyPendingBreak();
    bool fits(double height) const { return m_y + height <= m_bodyBottom + kEpsilon; }
    bool pageHasBody() const { return m_bodyUsed; }
    void ensureRoom(double height);
    void place(const BandOutput& block, double y, bool firstOnPage);
    void placeBlock(const FlowItem& item);
    void placeColumns(const FlowItem& item);
    double rangeHeight(const std::vector<FlowItem>& flow, int from, int to) const;
    void fillPageVariables();

    Report& m_main;
    Document& m_doc;
    std::vector<Report*> m_sections;
    Row m_row;
    double m_y = 0, m_bodyTop = 0, m_bodyBottom = 0;
    bool m_bodyUsed = false;       // something other than the title is on the page
    bool m_firstOnPage = true;
    bool m_pendingBreak = false;
};

void Paginator::openPage()
{
    Report& source = headerSource();
    const PageSetup& page = m_main.page;
    m_doc.pages.append(Page());
    const int number = int(m_doc.pages.size());
    m_y = page.marginTop;
    BandOutput header;
    if (renderBand(source, *source.pageHeader, m_row, page.marginLeft, number, header)) {
        place(header, m_y, false);
        m_y += header.height;
    }
    m_bodyTop = m_y;
    m_bodyBottom = page.sizeMm().height() - page.marginBottom;
    BandOutput footer;
    if (renderBand(source, *source.pageFooter, m_row, page.marginLeft, number, footer)) {
        m_bodyBottom -= footer.height;
        place(footer, m_bodyBottom, false);
    }
    m_bodyUsed = false;
    m_firstOnPage = true;
}

void Paginator::newPage()
{
    m_pendingBreak = false;
    openPage();
}

// The current page has nothing in its body yet but must carry another
// header: replace it.
void Paginator::restartPage()
{
    m_doc.pages.removeLast();
    newPage();
}

// A requested break starts a new page unless nothing is printed below the
// page header yet.
void Paginator::applyPendingBreak()
{
    if (m_pendingBreak && (pageHasBody() || m_y > m_bodyTop + kEpsilon))
        newPage();
    m_pendingBreak = false;
}

void Paginator::ensureRoom(double height)
{
    applyPendingBreak();
    if (!fits(height) && m_y > m_bodyTop + kEpsilon)
        newPage();
}

void Paginator::place(const BandOutput& block, double y, bool firstOnPage)
{
    Page& page = m_doc.pages.last();
    for (Primitive p : block.items) {
        p.rect.translate(0, y);
        if (firstOnPage && !p.suppressedText.isEmpty())
            p.text = p.suppressedText;
        page.items.append(p);
    }
}

void Paginator::placeBlock(const FlowItem& item)
{
    ensureRoom(item.block.height);
    place(item.block, m_y, m_firstOnPage);
    m_y += item.block.height;
    m_firstOnPage = false;
    if (!item.isTitle)
        m_bodyUsed = true;
}

void Paginator::placeColumns(const FlowItem& item)
{
    ensureRoom(item.block.height);
    place(item.block, m_y, m_firstOnPage);
    const double start = m_y + item.block.height;
    m_bodyUsed = true;
    m_firstOnPage = false;

    struct Cursor { size_t next = 0; double y = 0; int page = 0; };
    std::vector<Cursor> cursors(item.columns.size());
    for (Cursor& c : cursors) {
        c.y = start;
        c.page = int(m_doc.pages.size());
    }
    for (;;) {
        bool remaining = false;
        for (size_t i = 0; i < item.columns.size(); ++i) {
            Cursor& c = cursors[i];
            const auto& column = item.columns[i];
            while (c.next < column.size()) {
                const BandOutput& b = column[c.next];
                if (c.y + b.height > m_bodyBottom + kEpsilon && c.y > m_bodyTop + kEpsilon)
                    break;
                place(b, c.y, c.y <= m_bodyTop + kEpsilon);
                c.y += b.height;
                c.page = int(m_doc.pages.size());
                ++c.next;
            }
            remaining = remaining || c.next < column.size();
        }
        if (!remaining)
            break;
        newPage();
        m_bodyUsed = true;
        for (size_t i = 0; i < item.columns.size(); ++i)
            if (cursors[i].next < item.columns[i].size())
                cursors[i].y = m_bodyTop;
    }
    double bottom = m_bodyTop;
    for (const Cursor& c : cursors)
        if (c.page == int(m_doc.pages.size()))
            bottom = std::max(bottom, c.y);
    m_y = std::max(bottom, item.columns.empty() ? start : bottom);
    if (item.tail.height > 0 || !item.tail.items.isEmpty()) {
        ensureRoom(item.tail.height);
        place(item.tail, m_y, false);
        m_y += item.tail.height;
    }
}

double Paginator::rangeHeight(const std::vector<FlowItem>& flow, int from, int to) const
{
    double h = 0;
    for (int i = from; i < to && i < int(flow.size()); ++i)
        h += flow[i].totalHeight();
    return h;
}

void Paginator::fillPageVariables()
{
    const int count = int(m_doc.pages.size());
    for (int i = 0; i < count; ++i)
        for (Primitive& p : m_doc.pages[i].items) {
            switch (p.pageVariable) {
            case PageVariable::None: break;
            case PageVariable::PageNumber: p.text = QString::number(i + 1); break;
            case PageVariable::PageCount: p.text = QString::number(count); break;
            case PageVariable::PageNofM:
                p.text = QStringLiteral("Página %1 de %2").arg(i + 1).arg(count);
                break;
            }
        }
}

void Paginator::run(const std::vector<FlowItem>& flow)
{
    if (!flow.empty())
        m_row = flow.front().row;
    openPage();
    for (int i = 0; i < int(flow.size()); ++i) {
        const FlowItem& item = flow[i];
        if (!item.row.isEmpty())
            m_row = item.row;
        switch (item.type) {
        case FlowItem::Block:
            placeBlock(item);
            break;
        case FlowItem::Columns:
            placeColumns(item);
            break;
        case FlowItem::PageBreak:
            m_pendingBreak = true;
            break;
        case FlowItem::GroupStart: {
            applyPendingBreak();
            if (item.newPage && pageHasBody()) {
                newPage();
                break;
            }
            const double h = rangeHeight(flow, i + 1, item.end);
            if (item.keepTogether && !fits(h) && h <= m_bodyBottom - m_bodyTop + kEpsilon &&
                pageHasBody())
                newPage();
            break;
        }
        case FlowItem::GroupEnd:
            break;
        case FlowItem::SectionStart:
            m_sections.push_back(item.section);
            if (pageHasBody() || m_y > m_bodyTop + kEpsilon)
                newPage();
            else
                restartPage();
            break;
        case FlowItem::SectionEnd:
            m_sections.pop_back();
            m_pendingBreak = true;
            break;
        }
    }
    fillPageVariables();
}

} // namespace

void paginate(Report& main, const std::vector<FlowItem>& flow, Document& doc)
{
    Paginator(main, doc).run(flow);
}

} // namespace platform::report
