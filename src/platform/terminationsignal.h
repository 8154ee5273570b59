#pragma once
// SIGTERM (a logout, a service manager) and SIGHUP (the terminal or the SSH
// session that started the program closed) handled like a request to close:
// the signal handler only writes a byte to a pipe, and the event loop runs
// the request in the main thread, where it may be refused (a run under way).

#include <QObject>
#include <csignal>
#include <functional>

class QSocketNotifier;

namespace platform {

// From now on SIGTERM (and SIGINT, Ctrl+C in a terminal, and SIGHUP, a
// terminal or SSH session closed) ends the process as its default action
// does, at once, whatever it waits on (a query, a
// pipe, a file), after removing the run's work files and the empty folders
// it made (workfiles.h); a run with work to put right first (LICON's
// reservations: terminationtasks.h) is ended once that work ran. A signal the process was started with ignored stays
// ignored, also once the engine is attached (EngineSignalGuard). The
// program with a window calls it too: its TerminationSignal (below) then
// turns SIGTERM and SIGHUP into a request while the main window is up.
void endOnTerminationSignal();

// Kept around the call that attaches the database engine (Connection::open).
// At its first attach the engine puts a handler of its own in place for
// SIGINT and SIGTERM (SIGHUP is kept alike), over whatever it finds, even a signal the process was
// started with ignored (a job a script runs in the background): it shuts the
// engine down from another thread, under the running queries, and leaves
// the process running. While alive, the three signals wait (blocked in the
// calling thread and in the engine's threads started meanwhile); the
// destructor puts back the handling it found and only then lets a signal
// that came in the meantime through, to that handling. For the main thread,
// one at a time.
class EngineSignalGuard {
public:
    EngineSignalGuard();
    ~EngineSignalGuard();
    EngineSignalGuard(const EngineSignalGuard&) = delete;
    EngineSignalGuard& operator=(const EngineSignalGuard&) = delete;

private:
    struct sigaction m_encontrados[3] {};
    sigset_t m_mascara {};
};

// While alive, SIGTERM and SIGHUP call `pedido` from the event loop instead
// of ending the process at once; the destructor puts back the handlers it
// replaced.
// One at a time.
class TerminationSignal : public QObject {
public:
    explicit TerminationSignal(std::function<void()> pedido, QObject* parent = nullptr);
    ~TerminationSignal() override;
    TerminationSignal(const TerminationSignal&) = delete;
    TerminationSignal& operator=(const TerminationSignal&) = delete;

private:
    void recebe();

    std::function<void()> pedido;
    QSocketNotifier* aviso = nullptr;
};

} // namespace platform
