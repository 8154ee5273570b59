#pragma once
// SIGTERM (a logout, a service manager) handled like a request to close:
// the signal handler only writes a byte to a pipe, and the event loop runs
// the request in the main thread, where it may be refused (a run under way).

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace platform {

// For a program without a window: from now on SIGTERM (and SIGINT, Ctrl+C
// in a terminal) ends the process as its default action does, at once,
// whatever it waits on (a query, a pipe, a file). The database client puts
// handlers of its own in place when it loads, which only shut its engine
// down and leave the process running; it calls the handler it found, so
// this must run before the client loads.
void endOnTerminationSignal();

// While alive, SIGTERM calls `pedido` from the event loop instead of ending
// the process at once; the destructor puts back the handler it replaced.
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
