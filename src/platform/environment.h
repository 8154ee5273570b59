#pragma once
// Changes of the process environment. The C library makes setenv unsafe
// beside a getenv in any other thread (Qt, the Firebird client and
// LibreOffice read the environment from their own threads), so the
// environment is changed only while the process still runs one thread:
// before the application object, the database and the Calc bridge start
// theirs.

#include <QByteArray>

namespace platform {

// The number of threads the process runs; 0 when the system does not tell.
int processThreadCount();

// Sets the variable `name` to `value` when the process runs a single thread
// and returns true; otherwise changes nothing and returns false.
bool setEnvironmentWhileSingleThreaded(const char* name, const QByteArray& value);

} // namespace platform
