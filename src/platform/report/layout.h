#pragma once
// Lays a report out into pages: runs the report's and bands' handlers and
// reads its data once. A report whose pages cannot take its bands (margins,
// page header and footer that leave no room, a band taller than the room a
// page keeps for it) is refused with platform::Error naming the band or the
// margins, before its first page or as soon as a page would take nothing.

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
