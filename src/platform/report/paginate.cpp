// Cuts the flow of a report into pages: page header and footer on each
// page, groups kept together or started on a new page, side-by-side
// sub-reports continued on the next page, sections with their own header,
// group headers printed again on the pages a group goes on to, and bands
// taller than a page cut between the lines of their memos. Each page leaves
// as soon as it is complete; its page numbers are filled by whoever paints it.
// A page that cannot take the band that comes, or that would take nothing,
// ends the layout with a refusal: a layout never runs on into pages without
// end.

#include <algorithm>
#include <deque>

#include "platform/report/flow.h"
#include "platform/report/page_room.h"
#include "platform/report/tall_band.h"

namespace platform::report {

namespace {

constexpr double kEpsilon = TallBand::kCutSlack;

class FlowPaginator final : public Paginator {
public:
    FlowPaginator(Report& main, PageSink& pages) : m_main(main), m_pages(pages) {}
    void add(FlowItem&& item) override;
    int finish() override;

private:
    Report& headerSource() const { return m_sections.empty() ? m_main : *m_sections.back(); }
    void openPage();
    void newPage();
    void restartPage();
    void applyPendingBreak();
    bool fits(double height) const { return m_y + height <= m_bodyBottom + kEpsilon; }
    bool pageHasBody() const { return m_bodyUsed; }
    bool atPageStart() const { return m_y <= m_pageStart + kEpsilon; }
    void ensureRoom(double height);
    void place(const BandOutput& block, double y, bool firstOnPage);
    void place(BandOutput&& block, double y, bool firstOnPage);
    void placeBlock(FlowItem& item);
    void placeSplit(BandOutput&& block);
    void reprintHeaders();
    double reprintHeight() const;
    [[noreturn]] void refuseTallBand(const QString& band, double height) const;
    void placeColumns(FlowItem& item);
    void startGroup(FlowItem& item, double groupHeight);
    void process(FlowItem& item, double groupHeight);
    // Places the items waiting; stops at a group kept together whose height
    // is not known yet, unless the flow is over.
    void drain(bool flowOver);
    bool groupHeightKnown(double& height);
    // The page under way is complete: it leaves for the sink.
    void finishPage();

    // A group under way: its header, printed again on a new page once the
    // header has been placed for the first time.
    struct OpenGroup {
        bool reprint = false;
        BandOutput header;
        size_t section = 0;                   // section depth it belongs to
        bool placed = false;
    };
    bool reprintedOnEachPage(const OpenGroup& g) const;

    // How far the items after a group kept together have been summed.
    struct GroupScan {
        size_t next = 1;          // next item of the queue to look at
        int depth = 0;            // groups opened inside it and not yet closed
        double height = 0;
    };

    Report& m_main;
    PageSink& m_pages;
    std::deque<FlowItem> m_waiting;
    GroupScan m_scan;
    std::vector<Report*> m_sections;
    std::vector<OpenGroup> m_groups;
    Row m_row;
    Page m_page;
    bool m_hasPage = false;
    int m_pageCount = 0;           // pages opened, the one under way included
    double m_y = 0, m_bodyTop = 0, m_bodyBottom = 0;
    double m_pageStart = 0;        // below the page header and reprinted group headers
    bool m_bodyUsed = false;       // something other than the title is on the page
    bool m_firstOnPage = true;
    bool m_pendingBreak = false;
    bool m_tookFlow = false;       // the page under way took something of the flow
};

void FlowPaginator::openPage()
{
    Report& source = headerSource();
    const PageSetup& page = m_main.page;
    finishPage();
    m_page = Page();
    m_hasPage = true;
    const int number = ++m_pageCount;
    m_y = page.marginTop;
    BandOutput header;
    if (renderBand(source, *source.pageHeader, m_row, page.marginLeft, number, header)) {
        place(std::move(header), m_y, false);
        m_y += header.height;
    }
    m_bodyTop = m_y;
    m_bodyBottom = page.sizeMm().height() - page.marginBottom;
    BandOutput footer;
    if (renderBand(source, *source.pageFooter, m_row, page.marginLeft, number, footer)) {
        m_bodyBottom -= footer.height;
        place(std::move(footer), m_bodyBottom, false);
    }
    // Page bands that stretch (or handlers that change them) may fill the
    // page, where the report's own bands left room.
    if (m_bodyBottom - m_bodyTop <= kEpsilon)
        refusePageLayout(headerAndFooterFault(source.pageHeader->name, m_bodyTop - page.marginTop,
                                          source.pageFooter->name, footer.height,
                                          page.sizeMm().height() - page.marginTop - page.marginBottom));
    m_bodyUsed = false;
    m_tookFlow = false;
    m_firstOnPage = true;
    m_pageStart = m_y;
}

void FlowPaginator::newPage()
{
    // Every new page follows one that took a band or a part of one: a page
    // that took nothing would be followed by as many as the disk holds.
    if (m_hasPage && !m_tookFlow)
        refusePageLayout(QStringLiteral("nenhuma faixa coube na página %1").arg(m_pageCount));
    m_pendingBreak = false;
    openPage();
    reprintHeaders();
}

// A group header printed again at the top of each new page: its group asks
// for it, the header has been placed once, and the group belongs to the
// section the pages are of.
bool FlowPaginator::reprintedOnEachPage(const OpenGroup& g) const
{
    return g.reprint && g.placed && g.section == m_sections.size();
}

void FlowPaginator::reprintHeaders()
{
    for (const OpenGroup& g : m_groups) {
        if (!reprintedOnEachPage(g))
            continue;
        place(g.header, m_y, true);
        m_y += g.header.height;
    }
    m_pageStart = m_y;
}

double FlowPaginator::reprintHeight() const
{
    double h = 0;
    for (const OpenGroup& g : m_groups)
        if (reprintedOnEachPage(g))
            h += g.header.height;
    return h;
}

// A band that no page can take below the headers printed on each page.
void FlowPaginator::refuseTallBand(const QString& band, double height) const
{
    QStringList reprinted;
    for (const OpenGroup& g : m_groups)
        if (reprintedOnEachPage(g))
            reprinted << g.header.band;
    refusePageLayout(tallBandFault(band, height, reprinted, reprintHeight(), m_bodyBottom - m_bodyTop));
}

// The current page has nothing in its body yet but must carry another
// header: replace it.
void FlowPaginator::restartPage()
{
    m_hasPage = false;
    --m_pageCount;
    newPage();
}

// A requested break starts a new page unless nothing is printed below the
// page header yet.
void FlowPaginator::applyPendingBreak()
{
    if (m_pendingBreak && (pageHasBody() || !atPageStart()))
        newPage();
    m_pendingBreak = false;
}

void FlowPaginator::ensureRoom(double height)
{
    applyPendingBreak();
    if (!fits(height) && !atPageStart())
        newPage();
}

// Reprinted headers are placed on every page they go on to: a copy each time.
void FlowPaginator::place(const BandOutput& block, double y, bool firstOnPage)
{
    BandOutput copy = block;
    place(std::move(copy), y, firstOnPage);
}

// The bands of the flow are placed once: their primitives move onto the page.
void FlowPaginator::place(BandOutput&& block, double y, bool firstOnPage)
{
    QList<Primitive>& items = m_page.items;
    for (Primitive& p : block.items) {
        p.rect.translate(0, y);
        if (firstOnPage && !p.suppressedText.isEmpty())
            p.text = p.suppressedText;
        items.append(std::move(p));
    }
    block.items.clear();
}

void FlowPaginator::placeBlock(FlowItem& item)
{
    applyPendingBreak();
    const double room = m_bodyBottom - m_bodyTop - reprintHeight();
    // A band taller than an empty page that cannot be cut would run off
    // every page it is put on.
    if (item.block.height > room + kEpsilon && item.block.cuts.isEmpty())
        refuseTallBand(item.block.band, item.block.height);
    if (!fits(item.block.height) && item.block.height > room + kEpsilon) {
        placeSplit(std::move(item.block));
    } else {
        ensureRoom(item.block.height);
        const double height = item.block.height;
        place(std::move(item.block), m_y, m_firstOnPage);
        m_y += height;
    }
    m_firstOnPage = false;
    m_tookFlow = true;
    if (!item.isTitle)
        m_bodyUsed = true;
    for (OpenGroup& g : m_groups)
        g.placed = true;
}

// A band taller than the page body: as many memo lines as fit go on this
// page, the rest after the next page's headers. Each page takes a part of
// it, or the layout is refused.
void FlowPaginator::placeSplit(BandOutput&& block)
{
    TallBand rest(std::move(block));
    for (;;) {
        if (fits(rest.height())) {
            const double height = rest.height();
            place(rest.takeRest(), m_y, m_firstOnPage);
            m_y += height;
            return;
        }
        const double room = m_bodyBottom - m_y;
        double cut = rest.clearCut(room);
        if (cut <= 0) {
            if (!atPageStart()) {
                newPage();
                continue;
            }
            // Not even one line fits below the headers: the page takes what
            // it can hold and the rest goes on.
            cut = room;
        }
        const double left = rest.height();
        if (cut <= kEpsilon || !(left - cut < left))
            refuseTallBand(rest.name(), left);
        place(rest.takeTop(cut), m_y, m_firstOnPage);
        m_y += cut;
        m_bodyUsed = true;
        m_tookFlow = true;
        newPage();
    }
}

void FlowPaginator::placeColumns(FlowItem& item)
{
    ensureRoom(item.block.height);
    place(std::move(item.block), m_y, m_firstOnPage);
    const double start = m_y + item.block.height;
    m_bodyUsed = true;
    m_tookFlow = true;
    m_firstOnPage = false;

    struct Cursor { size_t next = 0; double y = 0; int page = 0; };
    std::vector<Cursor> cursors(item.columns.size());
    for (Cursor& c : cursors) {
        c.y = start;
        c.page = m_pageCount;
    }
    for (;;) {
        bool remaining = false;
        for (size_t i = 0; i < item.columns.size(); ++i) {
            Cursor& c = cursors[i];
            auto& column = item.columns[i];
            while (c.next < column.size()) {
                BandOutput& b = column[c.next];
                if (c.y + b.height > m_bodyBottom + kEpsilon && c.y > m_pageStart + kEpsilon)
                    break;
                place(std::move(b), c.y, c.y <= m_pageStart + kEpsilon);
                c.y += b.height;
                c.page = m_pageCount;
                ++c.next;
            }
            remaining = remaining || c.next < column.size();
        }
        if (!remaining)
            break;
        newPage();
        m_bodyUsed = true;
        m_tookFlow = true;
        for (size_t i = 0; i < item.columns.size(); ++i)
            if (cursors[i].next < item.columns[i].size())
                cursors[i].y = m_pageStart;
    }
    double bottom = m_pageStart;
    for (const Cursor& c : cursors)
        if (c.page == m_pageCount)
            bottom = std::max(bottom, c.y);
    m_y = std::max(bottom, item.columns.empty() ? start : bottom);
    if (item.tail.height > 0 || !item.tail.items.isEmpty()) {
        ensureRoom(item.tail.height);
        const double height = item.tail.height;
        place(std::move(item.tail), m_y, false);
        m_y += height;
    }
}

void FlowPaginator::finishPage()
{
    if (!m_hasPage)
        return;
    m_page.items.squeeze();
    m_hasPage = false;
    m_pages.addPage(std::move(m_page));
    m_page = Page();
}

void FlowPaginator::startGroup(FlowItem& item, double groupHeight)
{
    // A group that starts a page is still an open group: its header is
    // reprinted on the pages it goes on to.
    if (item.newPage && pageHasBody()) {
        newPage();
    } else if (item.keepTogether && !fits(groupHeight) &&
               groupHeight <= m_bodyBottom - m_bodyTop + kEpsilon && pageHasBody()) {
        newPage();
    }
    m_groups.push_back({item.reprintHeader, std::move(item.header), m_sections.size(), false});
}

void FlowPaginator::process(FlowItem& item, double groupHeight)
{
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
    case FlowItem::GroupStart:
        applyPendingBreak();
        startGroup(item, groupHeight);
        break;
    case FlowItem::GroupEnd:
        if (!m_groups.empty())
            m_groups.pop_back();
        break;
    case FlowItem::SectionStart:
        m_sections.push_back(item.section);
        if (pageHasBody() || !atPageStart())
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

// The height of the items of the group at the front of the queue, up to its
// end. Known once its end has come, or once the items so far are taller
// than the page body (it cannot be kept together then, whatever follows).
bool FlowPaginator::groupHeightKnown(double& height)
{
    const double limit = m_bodyBottom - m_bodyTop + kEpsilon;
    for (; m_scan.next < m_waiting.size(); ++m_scan.next) {
        const FlowItem& item = m_waiting[m_scan.next];
        if (item.type == FlowItem::GroupStart) {
            ++m_scan.depth;
        } else if (item.type == FlowItem::GroupEnd) {
            if (m_scan.depth == 0) {
                height = m_scan.height;
                return true;
            }
            --m_scan.depth;
        } else {
            m_scan.height += item.totalHeight();
            if (m_scan.height > limit) {
                height = m_scan.height;
                return true;
            }
        }
    }
    height = m_scan.height;
    return false;
}

void FlowPaginator::drain(bool flowOver)
{
    while (!m_waiting.empty()) {
        FlowItem& front = m_waiting.front();
        if (!m_hasPage && m_pageCount == 0) {
            m_row = front.row;
            openPage();
        }
        double groupHeight = 0;
        if (front.type == FlowItem::GroupStart && front.keepTogether) {
            // The break before the group comes first: the page the group
            // is measured against is the one it would start on.
            applyPendingBreak();
            if (!(front.newPage && pageHasBody()) && !groupHeightKnown(groupHeight) && !flowOver)
                return;
        }
        FlowItem item = std::move(front);
        m_waiting.pop_front();
        m_scan = GroupScan();
        process(item, groupHeight);
    }
}

void FlowPaginator::add(FlowItem&& item)
{
    m_waiting.push_back(std::move(item));
    drain(false);
}

int FlowPaginator::finish()
{
    drain(true);
    if (m_pageCount == 0)
        openPage();
    finishPage();
    return m_pageCount;
}

} // namespace

std::unique_ptr<Paginator> Paginator::create(Report& main, PageSink& pages)
{
    return std::make_unique<FlowPaginator>(main, pages);
}

} // namespace platform::report
