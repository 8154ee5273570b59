#pragma once
// The system's error numbers (errno) told in Portuguese, for messages that
// name what went wrong with a file or a folder.

#include <QString>

namespace platform {

// The Portuguese text of a system error number ("Permissão negada",
// "Não há espaço disponível no disco"), without a final full stop.
QString systemErrorText(int error);

} // namespace platform
