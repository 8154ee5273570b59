#include "platform/report/layout.h"

#include "platform/report/flow.h"

namespace platform::report {

Document layoutReport(Report& report)
{
    Document doc;
    doc.title = report.title.isEmpty() ? report.name : report.title;
    doc.paper = report.page.pageSize();
    doc.orientation = report.page.orientation;
    std::vector<FlowItem> flow;
    traverseReport(report, report.page.marginLeft, flow);
    paginate(report, flow, doc);
    return doc;
}

} // namespace platform::report
