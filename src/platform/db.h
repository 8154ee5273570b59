#pragma once
// Database access over Qt's QIBASE driver: connections, queries with named
// parameters, transactions and a runner for schema scripts.

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QSqlQuery;

namespace platform {

// Where the suite's database user and password come from (ZUNK.INI, section
// ZUNK; see the core's settings). Never logged or shown.
struct Credentials {
    QString user;
    QString password;
};

class Connection {
public:
    explicit Connection(const QString& name = {});
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // "/path/file.fdb" opens the embedded engine; "host:/path" a server.
    void setDatabase(const QString& database);
    QString database() const;
    void setCredentials(const Credentials& c);
    void setRole(const QString& role);
    void setCharset(const QString& charset);      // default "WIN1252"
    void setTrimChar(bool trim);                  // trims CHAR values read
    bool trimChar() const;

    // Runs at every connection attempt, before the driver is asked.
    void setBeforeConnect(std::function<void(Connection&)> hook);
    void setAfterDisconnect(std::function<void(Connection&)> hook);

    // Throws DatabaseError on failure.
    void open();
    void close();
    bool isOpen() const;
    // Opens when closed (what a dataset bound to a closed connection does).
    void ensureOpen();

    // Explicit transaction, as the global `Transacao` uses it. Statements run
    // outside one commit on their own (auto-commit).
    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

    // Runs one statement without result rows; returns rows affected.
    int execute(const QString& sql, const QVariantMap& params = {});

    QSqlDatabase& sql();   // the underlying Qt connection
    QString connectionName() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A query with ":NAME" parameters. Field access by name is case-insensitive.
class Query {
public:
    explicit Query(Connection& connection);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    void setSql(const QString& sql);
    QString sql() const;
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    QStringList paramNames() const;

    // Runs a SELECT and positions on the first row. Throws DatabaseError.
    void open();
    // Runs a statement without result rows; returns rows affected.
    int exec();
    void close();
    bool isOpen() const;

    bool eof() const;
    bool isEmpty() const;
    void next();
    int recordCount();   // counts by fetching every row

    int fieldCount() const;
    QStringList fieldNames() const;
    bool hasField(const QString& name) const;
    int fieldIndex(const QString& name) const;   // -1 when missing
    QVariant value(const QString& name) const;
    QVariant value(int index) const;
    bool isNull(const QString& name) const;
    QString asString(const QString& name) const;   // null -> ""
    int asInteger(const QString& name) const;      // null -> 0
    qint64 asInt64(const QString& name) const;
    double asFloat(const QString& name) const;     // null -> 0
    QDate asDate(const QString& name) const;       // null -> invalid
    QDateTime asDateTime(const QString& name) const;

    Connection& connection();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Runs a schema script (isql syntax: SET TERM, COMMIT, comments) statement
// by statement on an open connection. Throws DatabaseError naming the line.
void runScript(Connection& connection, const QString& scriptText);
// Splits a script into statements (exposed for tests).
QStringList splitScript(const QString& scriptText);

} // namespace platform
