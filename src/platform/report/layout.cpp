/*
 * Lays a report out: the page-room check comes first, then the traversal feeds the body to a
 * paginator, which hands each finished page to a sink, and finish gives the count. The in-memory
 * form collects the pages and fills in their numbers once that count is known.
 */
#include "platform/report/layout.h"

#include "platform/report/flow.h"
#include "platform/report/measure.h"
#include "platform/report/page_room.h"

namespace platform::report {

namespace {

// Each layout keeps the texts it wrapped to itself, also when it stops.
struct WrappedTextsOfThisLayout {
    WrappedTextsOfThisLayout() { forgetWrappedTexts(); }
    ~WrappedTextsOfThisLayout() { forgetWrappedTexts(); }
};

struct PagesInMemory : PageSink {
    QList<Page>& pages;
    explicit PagesInMemory(QList<Page>& p) : pages(p) {}
    void addPage(Page&& page) override { pages.append(std::move(page)); }
};

} // namespace

Document documentFormat(const Report& report)
{
    Document doc;
    doc.title = report.title;   // the name ("relatorio") is the layout's own, never shown
    doc.paper = report.page.pageSize();
    doc.orientation = report.page.orientation;
    return doc;
}

int layoutReport(Report& report, PageSink& pages)
{
    // Checked before any page is made or any data is read.
    if (const QString fault = pageRoomFault(report); !fault.isEmpty())
        refusePageLayout(fault);
    WrappedTextsOfThisLayout wrapped;
    const std::unique_ptr<Paginator> paginator = Paginator::create(report, pages);
    traverseReport(report, report.page.marginLeft, *paginator);
    return paginator->finish();
}

Document layoutReport(Report& report)
{
    Document doc = documentFormat(report);
    PagesInMemory sink(doc.pages);
    const int count = layoutReport(report, sink);
    // Numbers wait for the count, which is known only after finish: with 3 pages, the second page
    // is filled with 2 and 3.
    for (int i = 0; i < count; ++i)
        fillPageNumbers(doc.pages[i], i + 1, count);
    return doc;
}

} // namespace platform::report
