#pragma once
// The exception kinds the error handlers tell apart.

#include <QString>
#include <stdexcept>

namespace platform {

// Base of every exception the program raises itself ("Exception" of the
// platform): carries a Unicode message.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message);
    QString message() const { return m_message; }
    virtual QString className() const { return "Exception"; }
private:
    QString m_message;
};

// A failure reported by the database driver; text has its lines rebuilt
// with line feeds, code is Firebird's error code (SQLCODE or GDS code).
class DatabaseError : public Error {
public:
    DatabaseError(const QString& message, int errorCode = 0, const QString& nativeCode = {});
    int errorCode() const { return m_code; }
    QString nativeCode() const { return m_native; }
    QString className() const override { return "TDBXError"; }
private:
    int m_code;
    QString m_native;
};

// A dataset error, with the platform's English texts ("Key violation",
// "Field 'X' must have a value", "Dataset not in edit or insert mode" ...).
class DatasetError : public Error {
public:
    using Error::Error;
    QString className() const override { return "EDatabaseError"; }
};

// A conversion error ("'x' is not a valid integer value").
class ConversionError : public Error {
public:
    using Error::Error;
    QString className() const override { return "EConvertError"; }
};

// A change the program itself refuses to write (a value the screen shows as
// invalid); its message is already in the user's words.
class RowRefused : public Error {
public:
    using Error::Error;
    QString className() const override { return "ERowRefused"; }
};

// A database a run needs is there but cannot be opened (not a regular file,
// refused by the engine); its message names it and says why. A headless
// command tells it as "no database", not as a failure of its run.
class DatabaseUnavailable : public Error {
public:
    using Error::Error;
};

// A silent abort: ends an operation without any message.
class Abort : public Error {
public:
    Abort() : Error(QStringLiteral("Operation aborted")) {}
    QString className() const override { return "EAbort"; }
};

// Rebuilds Firebird's joined status lines with line feeds.
QString rebuildFirebirdLines(const QString& driverText);

} // namespace platform
