#pragma once
// Qt keeps per-session files in a private runtime folder (XDG_RUNTIME_DIR)
// and prints a warning of its own first when the session has none (a
// terminal without a desktop session, a service, Xvfb).

namespace platform {

// Sets XDG_RUNTIME_DIR, when it is unset, to a folder of the user's own with
// mode 0700: the temporary folder's "runtime-<user>", as Qt itself would
// choose, or a new private folder when that one belongs to someone else.
// Call it before the application object is created: once a second thread
// runs, it changes nothing (the environment is then left alone, see
// environment.h) and Qt says itself that the folder is missing.
void ensureRuntimeDir();

} // namespace platform
