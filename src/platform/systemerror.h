#pragma once
// The system's errors in Portuguese: error numbers (errno) and the kinds of
// failure a QFile reports. Qt and the C library give English texts.

#include <QFileDevice>
#include <QString>

namespace platform {

// The Portuguese text of a system error number ("Permissão negada"); an
// unknown number gives "Erro do sistema nº N".
QString systemErrorText(int error);

// The Portuguese text of a failed file operation: the error number's text
// when `error` is one the table knows (read errno right after the failing
// call), else a sentence for the kind of failure QFile reported.
QString systemErrorText(QFileDevice::FileError kind, int error = 0);

} // namespace platform
