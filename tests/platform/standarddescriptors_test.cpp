// A program started with standard descriptors closed gets /dev/null on each
// of them before it opens anything, so that the next file it opens (the
// database engine's lock file) does not take the number and receive what
// the program prints. Each case runs in a child process, whose descriptors
// the test may close.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/standarddescriptors.h"

namespace {

// Whether `fd` is open on /dev/null.
bool isDevNull(int fd)
{
    struct stat opened {};
    struct stat devNull {};
    return ::fstat(fd, &opened) == 0 && ::stat("/dev/null", &devNull) == 0 && S_ISCHR(opened.st_mode)
           && opened.st_rdev == devNull.st_rdev;
}

// In a child: closes the descriptors of `closing` (kClosed* bits), fills
// them, and opens a file, which must not take a standard number. Exit 0
// when all holds.
int runChild(int closing)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        for (int fd = 0; fd <= 2; ++fd)
            if (closing & (1 << fd))
                ::close(fd);
        if (platform::openClosedStandardDescriptors() != closing)
            ::_exit(1);
        for (int fd = 0; fd <= 2; ++fd)
            if ((closing & (1 << fd)) && !isDevNull(fd))
                ::_exit(2);
        if (::open("/proc/self/status", O_RDONLY) <= STDERR_FILENO)
            ::_exit(3);
        ::_exit(0);
    }
    int status = -1;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(StandardDescriptors, ClosedOnesGetDevNullBeforeAnyFile)
{
    using namespace platform;
    for (const int closing : {0, kClosedOutput, kClosedInput | kClosedOutput, kClosedInput | kClosedOutput | kClosedError,
                              kClosedError})
        EXPECT_EQ(runChild(closing), 0) << "closed: " << closing;
}
