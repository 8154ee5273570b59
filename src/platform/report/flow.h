#pragma once
// Internal to the layout: the body of a report as a flow of laid-out bands
// and markers, made once from the data and then cut into pages.

#include <QList>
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
};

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
    int end = -1;                                  // GroupStart: index of its GroupEnd
    Report* section = nullptr;                     // SectionStart
    bool isTitle = false;
    Row row;                                       // the row printed (for page headers)
    double totalHeight() const;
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

// Traverses the report's data and appends its body to `out`.
void traverseReport(Report& report, double x0, std::vector<FlowItem>& out);

// Cuts the flow into pages of `doc`, printing the page header and footer of
// `main` (or of the section being printed) on each page. The primitives of
// the flow's bands move onto the pages.
void paginate(Report& main, std::vector<FlowItem>& flow, Document& doc);

} // namespace platform::report
