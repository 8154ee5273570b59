#pragma once
// What the programs this process starts (the office behind the workbooks, a
// viewer, a file manager) inherit of it. The embedded engine opens a
// database file without closing it on exec and locks it for its own use: a
// program started while the database is open would keep that lock after the
// connection closed, and the engine could not open the database again for
// as long as that program runs.

#include <QString>

namespace platform {

// Marks every descriptor of this process open on the file at `path` to be
// closed in the programs it starts. A path that is not a file here (a
// server's path) leaves everything as it is.
void keepFileFromChildren(const QString& path);

} // namespace platform
