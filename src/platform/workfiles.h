#pragma once
// The files and folders this process is making and has not finished: the
// temporary files of the safe replacement, a report's work copy, the output
// folders a command made for its run. While one is registered here, a run
// ended by SIGINT, SIGTERM or SIGHUP removes it before the process ends (the
// handler of endOnTerminationSignal, terminationsignal.h): files are
// unlinked, folders removed only when empty (what the run completed in them
// stays). Nothing else is touched: the registry names only what this
// process made.
//
// The paths are kept as ready byte strings in a fixed table, so that the
// removal runs inside a signal handler with async-signal-safe calls only
// (fstat, lstat, unlink, rmdir).

#include <QByteArray>

#include <csignal>

namespace platform {

// One registered path; the registration ends with the object (or release()).
// A path that does not fit the table (more live entries than it holds, or a
// path longer than PATH_MAX) is simply not registered.
class WorkPath {
public:
    enum Kind { File, Folder, OpenFile };

    WorkPath() = default;
    // `path` absolute, or relative to the current folder.
    WorkPath(const QByteArray& path, Kind kind);
    // A file this run keeps open on `fd` (a folder's lock), removed only
    // while `path` still names that very file: a name another run's file
    // took meanwhile stays.
    WorkPath(const QByteArray& path, int fd);
    ~WorkPath() { release(); }
    WorkPath(WorkPath&& other) noexcept : m_slot(other.m_slot) { other.m_slot = -1; }
    WorkPath& operator=(WorkPath&& other) noexcept;
    WorkPath(const WorkPath&) = delete;
    WorkPath& operator=(const WorkPath&) = delete;

    bool registered() const { return m_slot >= 0; }
    // The path is no longer this run's work (renamed to its final name,
    // removed, or kept).
    void release();

private:
    WorkPath(const QByteArray& path, Kind kind, int fd);

    int m_slot = -1;
};

// While alive, SIGINT, SIGTERM and SIGHUP wait in the calling thread. A work
// file or folder is made and registered under it, so that a signal never
// finds it made and not yet registered; one that came meanwhile is handled
// when the object goes.
class TerminationSignalsHeld {
public:
    TerminationSignalsHeld();
    ~TerminationSignalsHeld();
    TerminationSignalsHeld(const TerminationSignalsHeld&) = delete;
    TerminationSignalsHeld& operator=(const TerminationSignalsHeld&) = delete;

private:
    sigset_t m_previous {};
};

// While alive, the calling thread gives finished files their names
// together (ReplacingFile::replaceTogether): the termination signals wait in
// this thread, as under TerminationSignalsHeld, and a termination handler that
// runs meanwhile in another thread waits until the commit ends
// (stopWorkCommits), so a signal at any moment finds the earlier files or
// the new ones, never some of each. Once the process is ending, a commit
// that would begin never does.
class WorkCommit {
public:
    WorkCommit();
    ~WorkCommit();
    WorkCommit(const WorkCommit&) = delete;
    WorkCommit& operator=(const WorkCommit&) = delete;

private:
    TerminationSignalsHeld m_held;   // first: the signals wait before the commit counts
};

// Waits until no WorkCommit is alive in another thread, and lets none begin
// from then on: the process is ending. Async-signal-safe; the termination
// handler calls it before removeWorkPaths.
void stopWorkCommits() noexcept;

// Removes every registered file (an open one while its name still leads to
// it), then every registered folder that is empty, the innermost first. Async-signal-safe; called by the termination
// handler, and by tests.
void removeWorkPaths() noexcept;

// How many paths are registered now (tests).
int registeredWorkPaths();

} // namespace platform
