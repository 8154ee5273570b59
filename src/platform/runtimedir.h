#pragma once
// The temporary folder, and Qt's private runtime folder inside it. Qt keeps
// per-session files in a runtime folder (XDG_RUNTIME_DIR) and prints a
// warning of its own, in English, when the session has none (a terminal
// without a desktop session, a service, Xvfb) or it cannot make one.

#include <QString>

namespace platform {

// The temporary folder as the user named it: TMPDIR, else /tmp. Unlike
// QDir::tempPath(), never empty (Qt gives "" for a folder that does not
// exist, and a file made "in" it would land in the root or the current
// folder).
QString temporaryFolder();

// Why the temporary folder cannot be used (it does not exist, is no folder,
// takes no new files), in Portuguese and naming it; empty when it can.
QString temporaryFolderProblem();

// Sets XDG_RUNTIME_DIR, when it is unset, to a folder of the user's own with
// mode 0700: the temporary folder's "runtime-<user>", as Qt itself would
// choose, or a new private folder when that one belongs to someone else.
// Nothing is made when the temporary folder cannot be used. Call it before
// the application object is created: once a second thread runs, it changes
// nothing (the environment is then left alone, see environment.h) and Qt
// says itself that the folder is missing.
void ensureRuntimeDir();

} // namespace platform
