#pragma once
// Lays a report out into pages: runs the report's and bands' handlers and
// reads its data once.

#include "platform/report/model.h"
#include "platform/report/primitives.h"

namespace platform::report {

// Every page in memory, page numbers filled.
Document layoutReport(Report& report);
// Each page goes to `pages` as soon as it is complete, its page numbers not
// yet filled, so that only the page under way is held; returns the page
// count. Whatever the sink throws stops the layout.
int layoutReport(Report& report, PageSink& pages);
// The title, paper and orientation of the report's pages (no pages).
Document documentFormat(const Report& report);

} // namespace platform::report
