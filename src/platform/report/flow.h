#pragma once
// Internal to the layout: the body of a report as a flow of laid-out bands
// and markers, cut into pages as it is made, so that only the bands of the
// page under way are held.

#include <QList>
#include <memory>
#include <vector>

#include "platform/report/model.h"
#include "platform/report/primitives.h"

namespace platform::report {

// A laid-out band: primitives with x on the page and y from the band's top.
struct BandOutput {
    double height = 0;
    QList<Primitive> items;
    // Heights (from the band's top) between two lines of a stretching memo:
    // where a band taller than the page body may be cut.
    QList<double> cuts;
    QString band;   // the band's name, for a band no page can take
};

// Group starts and ends come in nested pairs: a group's end is the first
// end at its own depth.
struct FlowItem {
    enum Type { Block, GroupStart, GroupEnd, PageBreak, Columns, SectionStart, SectionEnd };
    Type type = Block;
    BandOutput block;                              // Block; Columns: the part above
    std::vector<std::vector<BandOutput>> columns;  // Columns: side by side
    BandOutput tail;                               // Columns: the part below
    bool keepTogether = false;                     // GroupStart
    bool newPage = false;                          // GroupStart
    bool reprintHeader = false;                    // GroupStart: header printed again
    BandOutput header;                             // GroupStart: the header to reprint
    Report* section = nullptr;                     // SectionStart
    bool isTitle = false;
    Row row;                                       // the row printed (for page headers)
    double totalHeight() const;
};

// Where the traversal puts the flow, item by item.
class FlowSink {
public:
    virtual ~FlowSink() = default;
    virtual void add(FlowItem&& item) = 0;
};

// A flow kept whole (the flow of a child sub-report, a group header).
struct FlowList : FlowSink {
    std::vector<FlowItem> items;
    void add(FlowItem&& item) override { items.push_back(std::move(item)); }
};

// Renders a band's components (all but sub-reports) for a row: runs the
// band's before-print handler first; an invisible band gives nothing.
// x0 is the page x of the band's left edge.
bool renderBand(Report& report, Band& band, const Row& row, double x0, int pageNumber,
                BandOutput& out);
// Renders the given components of a band shifted up by yShift; the part is
// at least minHeight tall and grows with stretching memos.
BandOutput renderComponents(Report& report, Band& band, const std::vector<Component*>& components,
                            const Row& row, double x0, double yShift, double minHeight);

// Traverses the report's data and hands its body to `out` as it is made.
void traverseReport(Report& report, double x0, FlowSink& out);

// Cuts the flow into pages as it comes, printing the page header and footer
// of `main` (or of the section being printed) on each page; each page goes
// to `pages` when it is complete, its page numbers not yet filled. The
// primitives of the flow's bands move onto the pages. Items are held back
// only while a group kept together waits for its end (at most a page's
// height of them).
class Paginator : public FlowSink {
public:
    static std::unique_ptr<Paginator> create(Report& main, PageSink& pages);
    // The flow is over: the last page goes to `pages`. Returns the page count.
    virtual int finish() = 0;
};

} // namespace platform::report
