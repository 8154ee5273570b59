#pragma once
// What a run must put right before a termination signal ends the process,
// and that a signal handler cannot do (it reads and writes files under a
// lock, with Qt): LICON's run takes back the names it reserved in an output
// folder, as "Cancelar" does, so that another installation finds them free.
//
// While a TerminationTask lives, SIGINT, SIGTERM or SIGHUP that ends the
// process (endOnTerminationSignal, terminationsignal.h) hands the ending to
// a thread of its own: it runs the tasks (at most kTerminationTaskSeconds,
// then gives up on them) and only then ends the process as the signal
// would have, its work files removed. Meanwhile the process goes on. A
// second signal, or one while no task lives, ends it at once, as always.

#include <functional>
#include <memory>

namespace platform {

inline constexpr int kTerminationTaskSeconds = 10;

class TerminationTask {
public:
    // What a task answers is kept until the process ends: a lock it took,
    // so that nothing the run does meanwhile undoes the task's work.
    using Task = std::function<std::shared_ptr<void>()>;

    // `task` runs in another thread, with the process still running: it
    // must hold what it needs (copies, not references into the run).
    explicit TerminationTask(Task task);
    // Once a signal began the ending, the calling thread waits here for the
    // process to end.
    ~TerminationTask();
    TerminationTask(const TerminationTask&) = delete;
    TerminationTask& operator=(const TerminationTask&) = delete;

private:
    int m_id;
};

// For the termination handler (async-signal-safe): true when tasks live and
// this is the first signal, in which case their thread runs them and then
// calls `end(signal)`, which must end the process; false when the handler
// is to end it itself.
bool handOverTermination(int signal, void (*end)(int)) noexcept;

} // namespace platform
