#include "platform/terminationtasks.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include "platform/workfiles.h"

namespace platform {

namespace {

static_assert(std::atomic<int>::is_always_lock_free, "read by the signal handler");

std::atomic<int> livingTasks{0};
// The signal whose ending was handed over (0 while none was).
std::atomic<int> handedSignal{0};
std::atomic<void (*)(int)> endingCall{nullptr};
// The handler wakes the ending thread through this pipe.
int wakeUp[2] = {-1, -1};

std::mutex tasksMutex;
std::map<int, TerminationTask::Task> tasks;
int lastTaskId = 0;

struct TasksDone {
    std::mutex mutex;
    std::condition_variable ran;
    bool done = false;
};

// Runs every task of the moment in a thread of its own and waits for them
// at most kTerminationTaskSeconds.
void runTasks()
{
    std::vector<TerminationTask::Task> now;
    {
        const std::lock_guard lock(tasksMutex);
        for (const auto& [id, task] : tasks)
            now.push_back(task);
    }
    auto state = std::make_shared<TasksDone>();
    std::thread([now, state] {
        // What the tasks hold stays held: the process ends with it.
        static std::vector<std::shared_ptr<void>>* const held = new std::vector<std::shared_ptr<void>>;
        for (const TerminationTask::Task& task : now) {
            try {
                held->push_back(task());
            } catch (...) {
            }
        }
        const std::lock_guard lock(state->mutex);
        state->done = true;
        state->ran.notify_all();
    }).detach();
    std::unique_lock lock(state->mutex);
    state->ran.wait_for(lock, std::chrono::seconds(kTerminationTaskSeconds), [&state] { return state->done; });
}

// Waits for a handed-over signal, runs the tasks, then ends the process.
void endingThread()
{
    for (;;) {
        char byte = 0;
        const ssize_t n = ::read(wakeUp[0], &byte, 1);
        if (n == 1 && handedSignal.load() != 0)
            break;
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
    }
    runTasks();
    const int signal = handedSignal.load();
    sigset_t own;
    sigemptyset(&own);
    sigaddset(&own, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &own, nullptr);
    endingCall.load()(signal);
}

// The pipe and the ending thread, made once, the thread with the
// termination signals blocked (it ends the process itself).
void startEndingThread()
{
    static std::once_flag started;
    std::call_once(started, [] {
        if (::pipe2(wakeUp, O_CLOEXEC) != 0)
            return;
        const TerminationSignalsHeld held;
        std::thread(endingThread).detach();
    });
}

} // namespace

TerminationTask::TerminationTask(Task task)
{
    startEndingThread();
    const std::lock_guard lock(tasksMutex);
    m_id = ++lastTaskId;
    tasks.emplace(m_id, std::move(task));
    livingTasks.fetch_add(1);
}

TerminationTask::~TerminationTask()
{
    // The ending has begun: the task runs, and the process ends after it.
    while (handedSignal.load() != 0)
        ::pause();
    livingTasks.fetch_sub(1);
    const std::lock_guard lock(tasksMutex);
    tasks.erase(m_id);
}

bool handOverTermination(int signal, void (*end)(int)) noexcept
{
    if (livingTasks.load() == 0 || wakeUp[1] < 0)
        return false;
    int none = 0;
    if (!handedSignal.compare_exchange_strong(none, signal))
        return false;   // a second signal ends the process at once
    endingCall.store(end);
    const int savedErrno = errno;
    const char byte = 1;
    const bool woken = ::write(wakeUp[1], &byte, 1) == 1;
    errno = savedErrno;
    return woken;
}

} // namespace platform
