#include "platform/standarddescriptors.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

bool descriptorClosed(int fd)
{
    return ::fcntl(fd, F_GETFD) == -1 && errno == EBADF;
}

// Opens something harmless on the closed descriptor `fd`: the lowest free
// number, since the ones below it are open. Without /dev/null (a bare
// container) the root folder, read only, still holds the number: a write
// to it fails instead of landing in another file.
void fill(int fd)
{
    int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened < 0)
        opened = ::open("/", O_RDONLY | O_DIRECTORY);
    if (opened >= 0 && opened != fd) {
        ::dup2(opened, fd);
        ::close(opened);
    }
}

} // namespace

int openClosedStandardDescriptors()
{
    int closed = 0;
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (descriptorClosed(fd)) {
            fill(fd);
            closed |= 1 << fd;
        }
    }
    return closed;
}

} // namespace platform
