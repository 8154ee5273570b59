#include "platform/db.h"

#include <QAtomicInt>
#include <QMap>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/errors.h"
#include "platform/inputfile.h"
#include "platform/readfiles.h"
#include "platform/terminationsignal.h"
#include "platform/text.h"

namespace platform {

namespace {

// Firebird SQL type codes (without the null bit).
constexpr int kSqlText = 452;
constexpr int kSqlVarying = 448;

// The driver talks UTF-8 to the server: texts report their length in bytes,
// four per character.
constexpr int kBytesPerChar = 4;

QString uniqueQtName(const QString& name)
{
    static QAtomicInt counter;
    const int n = counter.fetchAndAddRelaxed(1) + 1;
    return QStringLiteral("morva_%1_%2").arg(name.isEmpty() ? QStringLiteral("conn") : name).arg(n);
}

DatabaseError errorFrom(const QSqlError& e)
{
    QString text = e.databaseText();
    if (text.isEmpty())
        text = e.text();
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return DatabaseError(rebuildFirebirdLines(text), ok ? code : 0, e.nativeErrorCode());
}

bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// Drops one trailing ";" (texts written for the platform's tools end so).
QString withoutTrailingSemicolon(const QString& sql)
{
    QString s = sql;
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    if (s.endsWith(u';'))
        s.chop(1);
    return s;
}

struct ParsedSql {
    QString text;            // with "?" in place of each ":NAME"
    QStringList order;       // upper-cased names, one per "?"
};

// Replaces ":NAME" outside string literals, quoted names and comments.
ParsedSql parseParams(const QString& sql)
{
    ParsedSql out;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            out.text += sql.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // Comments are left out: the driver would see ":NAME" in them.
            qsizetype j = sql.indexOf(u'\n', i);
            if (j < 0) j = n;
            out.text += u' ';
            i = j;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            qsizetype j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out.text += u' ';
            out.text += QString(sql.mid(i, j - i).count(u'\n'), u'\n');
            i = j;
        } else if (c == u':' && i + 1 < n && isIdentStart(sql[i + 1])
                   && (i == 0 || (!isIdentChar(sql[i - 1]) && sql[i - 1] != u':'))) {
            qsizetype j = i + 1;
            while (j < n && isIdentChar(sql[j]))
                ++j;
            out.order << upperAscii(sql.mid(i + 1, j - i - 1));
            out.text += u'?';
            i = j;
        } else {
            out.text += c;
            ++i;
        }
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------- Connection

struct Connection::Impl {
    QString name;
    QString qtName;
    QString database;
    Credentials credentials;
    QString role;
    QString charset = QStringLiteral("WIN1252");
    bool trimChar = false;
    bool inTransaction = false;
    std::function<void(Connection&)> beforeConnect;
    std::function<void(Connection&, const Error&)> connectFailed;
    std::function<void(Connection&)> afterDisconnect;
    QSqlDatabase db;
    QMap<int, std::function<void(bool)>> listeners;
    int nextListener = 1;
    Connection::QueryObserver queryObserver;

    void endTransaction(bool committed)
    {
        inTransaction = false;
        const auto copy = listeners;   // a listener may remove itself
        for (const auto& l : copy)
            l(committed);
    }
};

Connection::Connection(const QString& name) : d(std::make_unique<Impl>())
{
    d->name = name;
    d->qtName = uniqueQtName(name);
    d->db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), d->qtName);
}

Connection::~Connection()
{
    d->afterDisconnect = nullptr;   // its owner may be going away too
    try {
        close();
    } catch (...) {
    }
    d->db = QSqlDatabase();
    QSqlDatabase::removeDatabase(d->qtName);
}

void Connection::setDatabase(const QString& database) { d->database = database; }
QString Connection::database() const { return d->database; }
void Connection::setCredentials(const Credentials& c) { d->credentials = c; }
void Connection::setRole(const QString& role) { d->role = role; }
void Connection::setCharset(const QString& charset) { d->charset = charset; }
void Connection::setTrimChar(bool trim) { d->trimChar = trim; }
bool Connection::trimChar() const { return d->trimChar; }
void Connection::setBeforeConnect(std::function<void(Connection&)> hook) { d->beforeConnect = std::move(hook); }
void Connection::setConnectFailed(std::function<void(Connection&, const Error&)> hook)
{
    d->connectFailed = std::move(hook);
}
void Connection::setAfterDisconnect(std::function<void(Connection&)> hook) { d->afterDisconnect = std::move(hook); }

bool isLocalDatabase(const QString& database)
{
    return database.startsWith(QLatin1Char('/')) || !database.contains(QLatin1Char(':'));
}

QString notRegularDatabaseText(const QString& database)
{
    const QString motivo = isLocalDatabase(database) ? notRegularFileReason(database) : QString();
    return motivo.isEmpty() ? QString() : QStringLiteral("A base de dados %1 %2.").arg(database, motivo);
}

void Connection::open()
{
    if (isOpen())
        return;
    if (d->beforeConnect)
        d->beforeConnect(*this);
    if (const QString recusa = notRegularDatabaseText(d->database); !recusa.isEmpty()) {
        const DatabaseError error(recusa);
        if (d->connectFailed)
            d->connectFailed(*this, error);
        throw error;
    }
    // No output of the run replaces the database it reads.
    if (isLocalDatabase(d->database))
        registerReadFile(d->database);
    d->db.setDatabaseName(d->database);
    d->db.setUserName(d->credentials.user);
    d->db.setPassword(d->credentials.password);
    QStringList options;
    if (!d->charset.isEmpty())
        options << QStringLiteral("ISC_DPB_LC_CTYPE=") + d->charset;
    if (!d->role.isEmpty())
        options << QStringLiteral("ISC_DPB_SQL_ROLE_NAME=") + d->role;
    d->db.setConnectOptions(options.join(u';'));
    bool aberta = false;
    {
        const EngineSignalGuard sinais;
        aberta = d->db.open();
    }
    if (!aberta) {
        const auto error = errorFrom(d->db.lastError());
        if (d->connectFailed)
            d->connectFailed(*this, error);
        throw error;
    }
}

void Connection::close()
{
    if (!d->db.isOpen())
        return;
    if (d->inTransaction) {
        d->db.rollback();
        d->endTransaction(false);
    }
    d->db.close();
    if (d->afterDisconnect)
        d->afterDisconnect(*this);
}

bool Connection::isOpen() const { return d->db.isOpen(); }

void Connection::ensureOpen()
{
    if (!isOpen())
        open();
}

void Connection::startTransaction()
{
    ensureOpen();
    if (d->inTransaction)
        throw DatabaseError(QStringLiteral("Transaction already active"));
    if (!d->db.transaction())
        throw errorFrom(d->db.lastError());
    d->inTransaction = true;
}

void Connection::commit()
{
    if (!d->inTransaction)
        throw DatabaseError(QStringLiteral("No active transaction"));
    if (!d->db.commit())
        throw errorFrom(d->db.lastError());
    d->endTransaction(true);
}

void Connection::rollback()
{
    if (!d->inTransaction)
        throw DatabaseError(QStringLiteral("No active transaction"));
    const bool ok = d->db.rollback();
    d->endTransaction(false);
    if (!ok)
        throw errorFrom(d->db.lastError());
}

bool Connection::inTransaction() const { return d->inTransaction; }

int Connection::execute(const QString& sql, const QVariantMap& params)
{
    Query q(*this);
    q.setSql(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    return q.exec();
}

QSqlDatabase& Connection::sql() { return d->db; }
QString Connection::connectionName() const { return d->name; }

int Connection::addTransactionListener(std::function<void(bool)> listener)
{
    const int id = d->nextListener++;
    d->listeners.insert(id, std::move(listener));
    return id;
}

void Connection::removeTransactionListener(int id) { d->listeners.remove(id); }

void Connection::setQueryObserver(QueryObserver observer) { d->queryObserver = std::move(observer); }
const Connection::QueryObserver& Connection::queryObserver() const { return d->queryObserver; }

// ---------------------------------------------------------------- Query

struct Query::Impl {
    Connection* connection = nullptr;
    QString sql;
    bool paramCheck = true;
    bool buffered = false;
    ParsedSql parsed;
    QMap<QString, QVariant> params;     // upper-cased names
    std::unique_ptr<QSqlQuery> q;
    bool open = false;
    bool eof = true;
    QSqlRecord record;
    QList<ColumnInfo> columns;

    void reparse()
    {
        const QString text = withoutTrailingSemicolon(sql);
        if (paramCheck) {
            parsed = parseParams(text);
        } else {
            parsed = {text, {}};
        }
        for (const QString& n : parsed.order)
            if (!params.contains(n))
                params.insert(n, QVariant());
    }

    void run()
    {
        connection->ensureOpen();
        q = std::make_unique<QSqlQuery>(connection->sql());
        q->setForwardOnly(!buffered);
        if (parsed.order.isEmpty()) {
            // Unprepared, so the driver leaves PSQL ":variables" alone.
            if (!q->exec(parsed.text))
                throw errorFrom(q->lastError());
            return;
        }
        if (!q->prepare(parsed.text))
            throw errorFrom(q->lastError());
        for (const QString& n : parsed.order)
            q->addBindValue(params.value(n));
        if (!q->exec())
            throw errorFrom(q->lastError());
    }

    bool changesRows() const
    {
        static const QStringList dml = {QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                                        QStringLiteral("DELETE"), QStringLiteral("MERGE")};
        const QString first = upperAscii(parsed.text.trimmed().section(QRegularExpression(QStringLiteral("\\s+")), 0, 0));
        return dml.contains(first);
    }

    void readColumns()
    {
        record = q->record();
        columns.clear();
        for (int i = 0; i < record.count(); ++i) {
            const QSqlField f = record.field(i);
            ColumnInfo c;
            c.name = f.name();
            c.table = f.tableName();
            c.sqlType = f.typeID() & ~1;
            c.metaTypeId = f.metaType().id();
            c.required = f.requiredStatus() == QSqlField::Required;
            if (c.sqlType == kSqlText || c.sqlType == kSqlVarying) {
                c.size = int(f.length() / kBytesPerChar);
            } else if (f.precision() > 0) {
                c.size = int(f.length());
                c.scale = int(f.precision());
            }
            columns << c;
        }
    }

    // Moves to the next row. A row that cannot be fetched (a lost
    // connection, an engine shut down, an expression that fails on a later
    // row) raises the driver's error instead of reading as the end of the
    // rows; so does a fetched row with a field the driver could not read
    // (it reports a blob it failed to read as an empty value and keeps the
    // row, leaving only its error behind).
    bool fetchNext()
    {
        const bool row = q->next();
        failIfFetchFailed();
        return row;
    }

    void failIfFetchFailed()
    {
        const QSqlError error = q->lastError();
        if (error.type() == QSqlError::NoError)
            return;
        eof = true;
        throw errorFrom(error);
    }

    QVariant cell(int index) const
    {
        if (!open || eof || index < 0 || index >= record.count())
            return {};
        QVariant v = q->value(index);
        if (v.isNull())
            return QVariant(QMetaType(columns[index].metaTypeId));
        if (columns[index].sqlType == kSqlText) {
            QString s = trimRightWin(v.toString());
            if (!connection->trimChar())
                s = s.leftJustified(columns[index].size, u' ', true);
            return s;
        }
        return v;
    }
};

Query::Query(Connection& connection) : d(std::make_unique<Impl>())
{
    d->connection = &connection;
}

Query::~Query() = default;

void Query::setSql(const QString& sql)
{
    close();
    d->sql = sql;
    d->reparse();
}

QString Query::sql() const { return d->sql; }

void Query::setParamCheck(bool check)
{
    d->paramCheck = check;
    d->reparse();
}

void Query::setParam(const QString& name, const QVariant& value)
{
    d->params.insert(upperAscii(name), value);
}

QVariant Query::param(const QString& name) const { return d->params.value(upperAscii(name)); }

QStringList Query::paramNames() const
{
    QStringList names;
    for (const QString& n : d->parsed.order)
        if (!names.contains(n))
            names << n;
    return names;
}

void Query::open()
{
    close();
    if (const Connection::QueryObserver& observer = d->connection->queryObserver())
        observer(d->sql, d->params);
    try {
        d->run();
        d->open = true;
        d->readColumns();
        // A statement without result rows (EXECUTE PROCEDURE without outputs)
        // must never be iterated.
        d->eof = !(d->q->isSelect() && !d->columns.isEmpty() && d->fetchNext());
    } catch (...) {
        close();
        throw;
    }
    if (d->columns.isEmpty())
        d->q.reset();   // ends the statement's own transaction
}

int Query::exec()
{
    close();
    d->run();
    const int rows = d->changesRows() ? d->q->numRowsAffected() : 0;
    d->q.reset();
    return rows;
}

void Query::close()
{
    d->q.reset();
    d->open = false;
    d->eof = true;
    d->record = QSqlRecord();
    d->columns.clear();
}

bool Query::isOpen() const { return d->open; }
bool Query::eof() const { return d->eof; }
bool Query::isEmpty() const { return d->eof; }

void Query::next()
{
    if (!d->open || d->eof)
        return;
    d->eof = !d->fetchNext();
}

int Query::recordCount()
{
    int count = d->eof ? 0 : 1;
    while (d->open && !d->eof) {
        d->eof = !d->fetchNext();
        if (!d->eof)
            ++count;
    }
    return count;
}

void Query::setBuffered(bool buffered) { d->buffered = buffered; }

int Query::rowCount()
{
    if (!d->buffered || !d->q)
        return -1;
    const int atual = d->q->at();
    const int total = d->q->last() ? d->q->at() + 1 : 0;
    d->failIfFetchFailed();
    if (d->eof)
        d->q->next();   // back after the last row
    else
        d->q->seek(atual);
    return total;
}

int Query::fieldCount() const { return int(d->columns.size()); }

QStringList Query::fieldNames() const
{
    QStringList names;
    for (const ColumnInfo& c : d->columns)
        names << c.name;
    return names;
}

QList<ColumnInfo> Query::columns() const { return d->columns; }

bool Query::hasField(const QString& name) const { return fieldIndex(name) >= 0; }

int Query::fieldIndex(const QString& name) const
{
    for (int i = 0; i < d->columns.size(); ++i)
        if (sameText(d->columns[i].name, name))
            return i;
    return -1;
}

QVariant Query::value(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DatasetError(QStringLiteral("Field '%1' not found").arg(name));
    return d->cell(i);
}

QVariant Query::value(int index) const { return d->cell(index); }
bool Query::isNull(const QString& name) const { return value(name).isNull(); }

QString Query::asString(const QString& name) const
{
    const QVariant v = value(name);
    return v.isNull() ? QString() : v.toString();
}

int Query::asInteger(const QString& name) const { return value(name).toInt(); }
qint64 Query::asInt64(const QString& name) const { return value(name).toLongLong(); }
double Query::asFloat(const QString& name) const { return value(name).toDouble(); }
QDate Query::asDate(const QString& name) const
{
    const QVariant v = value(name);
    return v.isNull() ? QDate() : v.toDate();
}
QDateTime Query::asDateTime(const QString& name) const
{
    const QVariant v = value(name);
    return v.isNull() ? QDateTime() : v.toDateTime();
}

Connection& Query::connection() { return *d->connection; }

QVariantMap firstRow(Connection& connection, const QString& sql)
{
    Query q(connection);
    q.setSql(sql);
    q.open();
    QVariantMap row;
    if (!q.eof())
        for (const QString& column : q.fieldNames())
            row.insert(column.toUpper(), q.value(column));
    return row;
}

} // namespace platform
