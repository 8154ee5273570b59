#pragma once
// The system's errors in Portuguese: the C library gives English texts.

#include <QString>

namespace platform {

// Not a system error number: a path that names a device, a named pipe or a
// socket where a file was to be written (such a thing is never replaced).
inline constexpr int kNotRegularFile = -1;

// The Portuguese text of a system error number ("Permissão negada"), or of
// kNotRegularFile; an unknown number gives "Erro do sistema nº N".
QString systemErrorText(int error);

} // namespace platform
