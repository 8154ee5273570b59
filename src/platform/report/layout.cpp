#include "platform/report/layout.h"

#include "platform/report/flow.h"
#include "platform/report/measure.h"

namespace platform::report {

Document layoutReport(Report& report)
{
    Document doc;
    doc.title = report.title.isEmpty() ? report.name : report.title;
    doc.paper = report.page.pageSize();
    doc.orientation = report.page.orientation;
    std::vector<FlowItem> flow;
    forgetWrappedTexts();
    traverseReport(report, report.page.marginLeft, flow);
    forgetWrappedTexts();
    paginate(report, flow, doc);
    return doc;
}

} // namespace platform::report
