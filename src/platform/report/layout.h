#pragma once
// Lays a report out into pages: runs the report's and bands' handlers,
// reads its data once and returns the pages with every primitive placed.

#include "platform/report/model.h"
#include "platform/report/primitives.h"

namespace platform::report {

Document layoutReport(Report& report);

} // namespace platform::report
