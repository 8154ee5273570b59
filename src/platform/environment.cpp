#include "platform/environment.h"

#include <QDir>

#include <cstdlib>

namespace platform {

int processThreadCount()
{
    // One entry per thread; the folder is read anew at each call.
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

bool setEnvironmentWhileSingleThreaded(const char* name, const QByteArray& value)
{
    if (processThreadCount() != 1)
        return false;
    return ::setenv(name, value.constData(), 1) == 0;
}

} // namespace platform
