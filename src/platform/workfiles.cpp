#include "platform/workfiles.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <climits>
#include <cstring>

#include <pthread.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace platform {

namespace {

// A slot goes Free -> Filling (its owner writes the path) -> Live; the
// owner's release puts it back to Free. The removal takes a Live slot to
// Removing, acts, and leaves it Removed until its owner releases it: a path
// is never read while it is written, nor rewritten while it is read.
enum WorkSlotState : int { kSlotFree, kSlotFilling, kSlotLive, kSlotRemoving, kSlotRemoved };

constexpr int kWorkSlots = 64;

struct WorkSlot {
    std::atomic<int> state{kSlotFree};
    WorkPath::Kind kind = WorkPath::File;
    int fd = -1;   // an OpenFile's descriptor
    char path[PATH_MAX] = {};
};

static_assert(std::atomic<int>::is_always_lock_free, "the removal runs in a signal handler");

WorkSlot workSlots[kWorkSlots];

// How many WorkCommits are alive, or kCommitsStopped once the process ends.
constexpr int kCommitsStopped = -1;
std::atomic<int> commitsUnderWay{0};

QByteArray absoluteWorkPath(const QByteArray& path)
{
    if (path.startsWith('/'))
        return path;
    return QFile::encodeName(QDir::currentPath()) + '/' + path;
}

bool takeSlot(WorkSlot& slot, int from, int to)
{
    return slot.state.compare_exchange_strong(from, to, std::memory_order_acq_rel);
}

// Whether an OpenFile's path still names the file open on its descriptor.
bool namesOpenFile(const WorkSlot& slot)
{
    struct stat open {};
    struct stat named {};
    return ::fstat(slot.fd, &open) == 0 && ::lstat(slot.path, &named) == 0 && open.st_dev == named.st_dev
        && open.st_ino == named.st_ino;
}

} // namespace

WorkPath::WorkPath(const QByteArray& path, Kind kind) : WorkPath(path, kind, -1)
{
}

WorkPath::WorkPath(const QByteArray& path, int fd) : WorkPath(path, OpenFile, fd)
{
}

WorkPath::WorkPath(const QByteArray& path, Kind kind, int fd)
{
    const QByteArray absolute = absoluteWorkPath(path);
    if (path.isEmpty() || absolute.size() >= PATH_MAX || (kind == OpenFile && fd < 0))
        return;
    for (int i = 0; i < kWorkSlots; ++i) {
        WorkSlot& slot = workSlots[i];
        if (!takeSlot(slot, kSlotFree, kSlotFilling))
            continue;
        std::memcpy(slot.path, absolute.constData(), size_t(absolute.size()));
        slot.path[absolute.size()] = '\0';
        slot.kind = kind;
        slot.fd = fd;
        slot.state.store(kSlotLive, std::memory_order_release);
        m_slot = i;
        return;
    }
}

WorkPath& WorkPath::operator=(WorkPath&& other) noexcept
{
    if (this != &other) {
        release();
        m_slot = other.m_slot;
        other.m_slot = -1;
    }
    return *this;
}

void WorkPath::release()
{
    if (m_slot < 0)
        return;
    WorkSlot& slot = workSlots[m_slot];
    m_slot = -1;
    // A slot being removed belongs to a process that is ending: left as it is.
    if (!takeSlot(slot, kSlotLive, kSlotFree))
        takeSlot(slot, kSlotRemoved, kSlotFree);
}

TerminationSignalsHeld::TerminationSignalsHeld()
{
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGINT);
    sigaddset(&held, SIGTERM);
    sigaddset(&held, SIGHUP);
    ::pthread_sigmask(SIG_BLOCK, &held, &m_previous);
}

TerminationSignalsHeld::~TerminationSignalsHeld()
{
    ::pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
}

WorkCommit::WorkCommit()
{
    for (int under = commitsUnderWay.load(std::memory_order_acquire);;) {
        // Another thread took a signal and removes the work: the process
        // ends without this commit (its signals wait here meanwhile).
        while (under == kCommitsStopped) {
            ::pause();
            under = commitsUnderWay.load(std::memory_order_acquire);
        }
        if (commitsUnderWay.compare_exchange_weak(under, under + 1, std::memory_order_acq_rel))
            return;
    }
}

WorkCommit::~WorkCommit()
{
    commitsUnderWay.fetch_sub(1, std::memory_order_acq_rel);
}

void stopWorkCommits() noexcept
{
    for (;;) {
        int none = 0;
        if (commitsUnderWay.compare_exchange_strong(none, kCommitsStopped, std::memory_order_acq_rel)
            || none == kCommitsStopped)
            return;
        // A commit takes a few renames: a millisecond at a time.
        const timespec pause{0, 1000000};
        ::nanosleep(&pause, nullptr);
    }
}

void removeWorkPaths() noexcept
{
    int folders[kWorkSlots];
    int folderCount = 0;
    for (int i = 0; i < kWorkSlots; ++i) {
        WorkSlot& slot = workSlots[i];
        if (!takeSlot(slot, kSlotLive, kSlotRemoving))
            continue;
        if (slot.kind == WorkPath::Folder) {
            folders[folderCount++] = i;
            continue;
        }
        if (slot.kind == WorkPath::File || namesOpenFile(slot))
            ::unlink(slot.path);
        slot.state.store(kSlotRemoved, std::memory_order_release);
    }
    // A folder goes only when empty, so the inner ones first: passes until
    // one removes nothing.
    bool left[kWorkSlots];
    for (int j = 0; j < folderCount; ++j)
        left[j] = true;
    for (bool removed = true; removed;) {
        removed = false;
        for (int j = 0; j < folderCount; ++j)
            if (left[j] && ::rmdir(workSlots[folders[j]].path) == 0) {
                left[j] = false;
                removed = true;
            }
    }
    for (int j = 0; j < folderCount; ++j)
        workSlots[folders[j]].state.store(kSlotRemoved, std::memory_order_release);
}

int registeredWorkPaths()
{
    int live = 0;
    for (const WorkSlot& slot : workSlots)
        if (slot.state.load(std::memory_order_acquire) == kSlotLive)
            ++live;
    return live;
}

} // namespace platform
