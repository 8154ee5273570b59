#include "platform/errors.h"

namespace platform {

Error::Error(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

DatabaseError::DatabaseError(const QString& message, int errorCode, const QString& nativeCode)
    : Error(message)
    , m_code(errorCode)
    , m_native(nativeCode)
{
}

// The Firebird client hands out one status line per call; the Qt driver joins
// them with " - " into one text. Firebird itself prints each status line on a
// line of its own, and the error handlers look for names at the start of a
// line, so the joins are turned back into line feeds.
QString rebuildFirebirdLines(const QString& driverText)
{
    QString text = driverText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral(" - "), QStringLiteral("\n"));
    return text;
}

} // namespace platform
