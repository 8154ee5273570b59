#pragma once
// The court's auxiliary code tables (data-packet files ".XML" in the
// table-definition folder) of the demo installation.

#include <QString>

namespace demo {

// Writes the six court code-table files into `tabdefDir` (the installation's
// TABDEF folder, beside ARQ<year>): the built-in extra-budgetary and
// resource-source tables, and expense elements, sub-elements and budget
// revenue holding every code the demo databases of `year` and `year - 1`
// use. Call after the databases are filled. Returns an empty text on
// success, else the failure.
QString writeCourtTables(const QString& tabdefDir, int year);

}  // namespace demo
