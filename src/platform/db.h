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

#include "platform/errors.h"

class QSqlQuery;

namespace platform {

// A result column as the driver describes it.
struct ColumnInfo {
    QString name;
    QString table;       // source table when the driver knows it
    int sqlType = 0;     // Firebird SQL type code without the null bit (452 CHAR, 448 VARCHAR ...)
    int size = 0;        // characters for texts, digits for numerics
    int scale = 0;       // decimals for numerics
    bool required = false;
    int metaTypeId = 0;  // QMetaType id of the values
};

// Where the suite's database user and password come from (ZUNK.INI, section
// ZUNK; see the core's settings). Never logged or shown.
struct Credentials {
    QString user;
    QString password;
};

// Whether `database` names a local file for the embedded engine: a path that
// starts with "/" or has no ":"; anything else ("host:path", "host/port:path",
// "srv:C:\dados\X.FDB") names a database on a server.
bool isLocalDatabase(const QString& database);

// Why a database path cannot be opened when something other than a regular
// file stands at it: "A base de dados /dev/zero não é um arquivo comum (é um
// dispositivo)."; empty for a regular file, a path where nothing is, and a
// server's "host:/path".
QString notRegularDatabaseText(const QString& database);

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
    // Runs when the driver refuses the connection, before open() throws its
    // error; it may tell the user or end the program with its own message.
    void setConnectFailed(std::function<void(Connection&, const Error&)> hook);
    void setAfterDisconnect(std::function<void(Connection&)> hook);

    // Throws DatabaseError on failure. A local path where something other
    // than a regular file stands (a device, a named pipe, a folder) is
    // refused before the engine is asked, which would open it as a database.
    void open();
    void close();
    // False once the connection was lost (ConnectionLost): the next open()
    // or ensureOpen() opens it anew.
    bool isOpen() const;
    // Opens when closed or lost (what a dataset bound to a closed connection
    // does).
    void ensureOpen();

    // Explicit transaction, as the global `Transacao` uses it: read-write,
    // read committed. Statements run outside one commit on their own
    // (auto-commit), a read in a read-only transaction that ends when its
    // last row was read or the query closed (transactionkind.h).
    //
    // A server restarted or stopped while the program was idle leaves the
    // connection dead without a word; the first statement that meets it
    // finds out. What had not begun on the server yet (the start of a
    // transaction, a statement outside one that only reads) runs again on
    // the connection opened anew, so the action goes on as if nothing had
    // happened. Otherwise the statement fails with ConnectionLost, after the
    // connection was tried anew at once; an explicit transaction it was in
    // is over (nothing of it was written) and every statement fails the same
    // way until the caller ends it with rollback(), so that nothing runs
    // outside the transaction the caller believes it is in.
    //
    // `reservedTables` are reserved for this transaction's writes: another
    // transaction that writes or reserves one of them waits until this one
    // ends, and one of them that another transaction writes or reserves is
    // waited for here, within the lock wait, then refused with RecordInUse
    // naming the table ("a tabela SAGRES_FORNECEDOR"). Reads go on.
    void startTransaction(const QStringList& reservedTables = {});
    void commit();
    void rollback();
    bool inTransaction() const;

    // Runs one statement without result rows; returns rows affected.
    int execute(const QString& sql, const QVariantMap& params = {});

    // How long a statement waits on a record another connection holds
    // before it fails with RecordInUse (kLockWaitSeconds unless set).
    void setLockWaitSeconds(int seconds);
    int lockWaitSeconds() const;

    QSqlDatabase& sql();   // the underlying Qt connection
    QString connectionName() const;

    // Told when the explicit transaction ends: true on commit, false on a
    // rollback (closing the connection inside a transaction rolls it back).
    // Datasets use it to keep applied changes pending until the commit.
    int addTransactionListener(std::function<void(bool committed)> listener);
    void removeTransactionListener(int id);

    // Told with the text and parameters of every query opened for rows on
    // this connection, just before it runs (the export benchmark times the
    // same queries in the database alone). An empty function removes it.
    using QueryObserver = std::function<void(const QString& sql, const QVariantMap& params)>;
    void setQueryObserver(QueryObserver observer);
    const QueryObserver& queryObserver() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    friend class Query;   // a statement tells its connection that the server was lost
};

// A statement gave up on a record another connection holds: its lock wait
// ended, or the record changed under it while it waited (the engine tells
// both as a deadlock or an update conflict, a record erased meanwhile as
// such); or a transaction could not reserve a table another one holds
// (Connection::startTransaction). The text is the engine's,
// followed by the line "Em uso: " and what was held, in the user's words:
// what the statement writes ("um registro da tabela TABEMPRESA"), or what a
// caller that knows better names ("a Trava Diário da entidade 1"). The
// error translator words it "… está em uso por outra estação; tente
// novamente".
class RecordInUse : public DatabaseError {
public:
    // `engine`: the engine's error, or a RecordInUse whose held thing this
    // one names anew.
    RecordInUse(const DatabaseError& engine, const QString& held);
    // The engine's own text, without the line naming what was held.
    QString engineText() const { return m_engineText; }
    QString held() const { return m_held; }

private:
    QString m_engineText;
    QString m_held;
};

// True for an engine error that tells a record held by another transaction.
bool isRecordConflict(const QString& engineText);

// The connection to a database server was lost: the server was stopped or
// restarted, or the network between them fell. The text is the engine's,
// followed by a line that says whether the connection was opened anew at
// once ("Conexão refeita.": the server answers again, the action can be
// repeated) or not ("Servidor sem resposta: " and the reason: it does not
// answer yet). Either way the next statement on the connection opens it
// anew; the error translator words both in the user's terms.
class ConnectionLost : public DatabaseError {
public:
    // `engine`: the engine's error; `failure`: why it could not be opened
    // anew, empty when it was.
    ConnectionLost(const DatabaseError& engine, const QString& failure);
    bool reopened() const { return m_failure.isEmpty(); }
    QString engineText() const { return m_engineText; }
    // Why the connection could not be opened anew (empty when it was).
    QString failure() const { return m_failure; }

private:
    QString m_engineText;
    QString m_failure;
};

// True for an engine error that tells the connection to the server is gone
// (the server went away or shut the attachment down), not that it refused
// to open one.
bool isLostConnection(const QString& engineText);

// An explicit transaction on a connection (the global `Transacao` is one).
class Transaction {
public:
    explicit Transaction(Connection& connection) : m_connection(&connection) {}
    void setConnection(Connection& connection) { m_connection = &connection; }
    Connection& connection() { return *m_connection; }
    void start() { m_connection->startTransaction(); }
    void commit() { m_connection->commit(); }
    void rollback() { m_connection->rollback(); }
    bool inTransaction() const { return m_connection->inTransaction(); }
private:
    Connection* m_connection;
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
    // When false, ":NAME" in the text is left alone (PSQL blocks).
    void setParamCheck(bool check);
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    QStringList paramNames() const;

    // Runs a SELECT and positions on the first row. Throws DatabaseError.
    // Outside an explicit transaction the statement reads in a transaction
    // of its own, which ends as soon as its last row was fetched (the rows
    // are read one ahead) or the query closes: a query left open on its
    // last row holds nothing on the server.
    void open();
    // Runs a statement without result rows; returns rows affected.
    int exec();
    void close();
    bool isOpen() const;

    bool eof() const;
    bool isEmpty() const;
    // A row that cannot be fetched, or a field of it that cannot be read,
    // throws DatabaseError (open() and the counts alike): a failed read
    // never reads as the end of the rows or as an empty value.
    void next();
    int recordCount();   // counts by fetching every row
    // A buffered query keeps the rows it fetched, so that rowCount() can
    // count them all without losing the current row. Set before open().
    void setBuffered(bool buffered);
    // Rows of a buffered open query (fetches the rest); -1 when unbuffered.
    int rowCount();

    int fieldCount() const;
    QStringList fieldNames() const;
    QList<ColumnInfo> columns() const;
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

// The first row of a SELECT as upper-cased column name -> value; empty when
// the query returns no row. Throws DatabaseError.
QVariantMap firstRow(Connection& connection, const QString& sql);

// Runs a schema script (isql syntax: SET TERM, COMMIT, comments) statement
// by statement on an open connection. Throws DatabaseError naming the line.
void runScript(Connection& connection, const QString& scriptText);
// Splits a script into statements (exposed for tests).
QStringList splitScript(const QString& scriptText);

} // namespace platform
