#pragma once
// The court's auxiliary code tables (data-packet files ".XML" in the
// table-definition folder) of the demo installation.

#include <QString>

namespace demo {

// Writes the court code-table files into `tabdefDir`. Hook for the court
// code tables: nothing is written yet; the files come with the code-table
// reader, which knows their names and layouts. Returns an empty text on
// success, else the failure.
QString writeCourtTables(const QString& tabdefDir, int year);

}  // namespace demo
