#pragma once
// The system's errors in Portuguese: the C library gives English texts.

#include <QString>

namespace platform {

// The Portuguese text of a system error number ("Permissão negada"); an
// unknown number gives "Erro do sistema nº N".
QString systemErrorText(int error);

} // namespace platform
