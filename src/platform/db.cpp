#include "platform/db.h"

#include <QAtomicInt>
#include <QMap>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <exception>
#include <optional>
#include <utility>

#include "platform/childinheritance.h"
#include "platform/errors.h"
#include "platform/inputfile.h"
#include "platform/readfiles.h"
#include "platform/terminationsignal.h"
#include "platform/text.h"
#include "platform/transactionkind.h"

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

// "WITH LOCK": a SELECT that locks the rows it reads.
const QRegularExpression& withLock()
{
    static const QRegularExpression trava(QStringLiteral("\\bWITH\\s+LOCK\\b"), QRegularExpression::CaseInsensitiveOption);
    return trava;
}

// A statement that only reads: a SELECT (or a WITH ... SELECT) that locks
// nothing. Anything else (a write, a procedure, a block) may write.
bool onlyReads(const QString& text)
{
    static const QRegularExpression primeira(QStringLiteral("^\\s*(\\w+)"));
    const QString verbo = upperAscii(primeira.match(text).captured(1));
    return (verbo == QLatin1String("SELECT") || verbo == QLatin1String("WITH")) && !withLock().match(text).hasMatch();
}

// What a statement that gave up on a held record was writing, in the
// user's words: "um registro da tabela TABEMPRESA" for the table it changes
// (or, a SELECT ... WITH LOCK, reads), "um registro" when the text does not
// say.
QString heldByStatement(const QString& text)
{
    static const QRegularExpression escrita(
        QStringLiteral("^\\s*(?:UPDATE\\s+OR\\s+INSERT\\s+INTO|INSERT\\s+INTO|UPDATE|DELETE\\s+FROM|MERGE\\s+INTO)"
                       "\\s+(\"[^\"]+\"|[\\w$]+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression origem(QStringLiteral("\\bFROM\\s+(\"[^\"]+\"|[\\w$]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch m = escrita.match(text);
    if (!m.hasMatch() && withLock().match(text).hasMatch())
        m = origem.match(text);
    if (!m.hasMatch())
        return QStringLiteral("um registro");
    const QString tabela = m.captured(1);
    return QStringLiteral("um registro da tabela ")
        + (tabela.startsWith(u'"') ? tabela.mid(1, tabela.size() - 2) : upperAscii(tabela));
}

// Raises the error of a statement that failed: a record held by another
// transaction (RecordInUse) names what the statement was writing.
[[noreturn]] void failStatement(const QSqlError& e, const QString& text)
{
    const DatabaseError error = errorFrom(e);
    if (isRecordConflict(error.message()))
        throw RecordInUse(error, heldByStatement(text));
    throw error;
}

// The table a transaction could not reserve, in the user's words: "a
// tabela T" as the engine names it ("Acquire lock for relation (T)
// failed"), else the tables asked.
QString heldByReservation(const QString& engineText, const QStringList& tables)
{
    static const QRegularExpression relacao(QStringLiteral("lock for relation \\(([^)]+)\\)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = relacao.match(engineText);
    const QString nome = m.hasMatch() ? m.captured(1).trimmed() : tables.join(QStringLiteral(", "));
    return QStringLiteral("a tabela ") + upperAscii(nome);
}

} // namespace

bool isLostConnection(const QString& engineText)
{
    // What the client library says when the server went away (stopped,
    // restarted, the network fell: the attachment's socket is gone) or shut
    // the attachment down.
    static const char* const kPerdas[] = {"ERROR READING DATA FROM THE CONNECTION",
                                          "ERROR WRITING DATA TO THE CONNECTION", "CONNECTION SHUTDOWN",
                                          "CONNECTION LOST TO DATABASE"};
    const QString maiusculas = upperAscii(engineText);
    for (const char* perda : kPerdas)
        if (maiusculas.contains(QLatin1String(perda)))
            return true;
    return false;
}

bool isRecordConflict(const QString& engineText)
{
    static const char* const kConflitos[] = {"DEADLOCK", "UPDATE CONFLICTS WITH CONCURRENT UPDATE",
                                             "LOCK CONFLICT ON NO WAIT TRANSACTION",
                                             "LOCK TIME-OUT ON WAIT TRANSACTION",
                                             "CANNOT UPDATE ERASED RECORD"};
    const QString maiusculas = upperAscii(engineText);
    for (const char* conflito : kConflitos)
        if (maiusculas.contains(QLatin1String(conflito)))
            return true;
    return false;
}

namespace {

// The engine's text of an error, without a line naming what was held.
QString engineTextOf(const DatabaseError& e)
{
    const auto* emUso = dynamic_cast<const RecordInUse*>(&e);
    return emUso ? emUso->engineText() : e.message();
}

} // namespace

RecordInUse::RecordInUse(const DatabaseError& engine, const QString& held)
    : DatabaseError(engineTextOf(engine) + QStringLiteral("\nEm uso: ") + held, engine.errorCode(), engine.nativeCode()),
      m_engineText(engineTextOf(engine)),
      m_held(held)
{
}

namespace {

// The line that follows the engine's text of a lost connection.
QString reopenLine(const QString& failure)
{
    return failure.isEmpty() ? QString::fromUtf8("\nConexão refeita.")
                             : QString::fromUtf8("\nConexão não refeita: ") + failure;
}

} // namespace

ConnectionLost::ConnectionLost(const DatabaseError& engine, const QString& failure)
    : DatabaseError(engine.message() + reopenLine(failure), engine.errorCode(), engine.nativeCode()),
      m_engineText(engine.message()),
      m_failure(failure)
{
}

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
    int lockWaitSeconds = kLockWaitSeconds;
    std::function<void(Connection&)> beforeConnect;
    std::function<void(Connection&, const Error&)> connectFailed;
    std::function<void(Connection&)> afterDisconnect;
    QSqlDatabase db;
    QMap<int, std::function<void(bool)>> listeners;
    int nextListener = 1;
    Connection::QueryObserver queryObserver;
    Connection* self = nullptr;
    // The server went away under the attachment, which the driver still
    // holds as open: the next open() drops it and attaches anew.
    bool lost = false;
    // The explicit transaction went with the attachment: what the caller
    // runs in it fails with this until the caller's rollback() ends it.
    std::optional<ConnectionLost> transactionLost;

    void endTransaction(bool committed)
    {
        inTransaction = false;
        transactionLost.reset();
        const auto copy = listeners;   // a listener may remove itself
        for (const auto& l : copy)
            l(committed);
    }

    // Lets go of an attachment the server no longer has. The driver's
    // transaction handle is cleared too (its rollback forgets the handle
    // whatever the server says), or the next attachment would take it for
    // its own.
    void dropLostAttachment()
    {
        if (!lost)
            return;
        lost = false;
        if (db.isOpen()) {
            db.rollback();
            db.close();
        }
    }

    // Opens the connection anew after the server was lost; the reason when
    // it cannot (the server does not answer yet), empty when it did.
    QString reopen()
    {
        lost = true;
        try {
            self->open();
            return {};
        } catch (const Error& e) {
            const QString motivo = e.message().trimmed();
            return motivo.isEmpty() ? QStringLiteral("a base de dados não abriu") : motivo;
        } catch (const std::exception& e) {
            return QString::fromLocal8Bit(e.what());
        }
    }

    // A statement met the lost server: when nothing of it began there
    // (`retry`), the connection opened anew runs it again (this returns);
    // otherwise it fails with ConnectionLost, the explicit transaction it
    // was in gone with it.
    void lostServer(const DatabaseError& error, bool retry)
    {
        const bool hadTransaction = inTransaction;
        const QString failure = reopen();
        if (retry && failure.isEmpty())
            return;
        const ConnectionLost perda(error, failure);
        if (hadTransaction)
            transactionLost = perda;
        throw perda;
    }

    // A statement inside a transaction that went with the attachment.
    void refuseInLostTransaction() const
    {
        if (transactionLost)
            throw *transactionLost;
    }
};

Connection::Connection(const QString& name) : d(std::make_unique<Impl>())
{
    d->self = this;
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
    d->dropLostAttachment();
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
    // The engine's lock on the file stays with this process alone.
    if (isLocalDatabase(d->database))
        keepFileFromChildren(d->database);
}

void Connection::close()
{
    if (!d->db.isOpen())
        return;
    if (d->inTransaction) {
        d->db.rollback();
        d->endTransaction(false);
    }
    d->lost = false;
    d->db.close();
    if (d->afterDisconnect)
        d->afterDisconnect(*this);
}

bool Connection::isOpen() const { return d->db.isOpen() && !d->lost; }

void Connection::ensureOpen()
{
    if (!isOpen())
        open();
}

void Connection::startTransaction(const QStringList& reservedTables)
{
    if (d->inTransaction)
        throw DatabaseError(QStringLiteral("Transaction already active"));
    std::vector<std::string> reservadas;
    for (const QString& tabela : reservedTables)
        reservadas.push_back(upperAscii(tabela).toStdString());
    for (int tentativa = 0;; ++tentativa) {
        ensureOpen();
        const TransactionKind escrita(TransactionAccess::Write, d->lockWaitSeconds, reservadas);
        if (d->db.transaction())
            break;
        const DatabaseError erro = errorFrom(d->db.lastError());
        if (!reservedTables.isEmpty() && isRecordConflict(erro.message()))
            throw RecordInUse(erro, heldByReservation(erro.message(), reservedTables));
        if (!isLostConnection(erro.message()))
            throw erro;
        // Nothing began on the server: the connection opened anew starts it.
        d->lostServer(erro, tentativa == 0);
    }
    d->inTransaction = true;
}

void Connection::commit()
{
    if (!d->inTransaction)
        throw DatabaseError(QStringLiteral("No active transaction"));
    d->refuseInLostTransaction();
    if (!d->db.commit()) {
        const DatabaseError erro = errorFrom(d->db.lastError());
        if (isLostConnection(erro.message()))
            d->lostServer(erro, false);
        throw erro;
    }
    d->endTransaction(true);
}

void Connection::rollback()
{
    if (!d->inTransaction)
        throw DatabaseError(QStringLiteral("No active transaction"));
    if (d->transactionLost) {
        // It ended with the attachment: nothing of it was written.
        d->endTransaction(false);
        return;
    }
    const bool ok = d->db.rollback();
    d->endTransaction(false);
    if (ok)
        return;
    const DatabaseError erro = errorFrom(d->db.lastError());
    // The server that went away took the transaction with it.
    if (isLostConnection(erro.message())) {
        d->lost = true;
        return;
    }
    throw erro;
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

void Connection::setLockWaitSeconds(int seconds) { d->lockWaitSeconds = seconds; }
int Connection::lockWaitSeconds() const { return d->lockWaitSeconds; }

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
    std::unique_ptr<QSqlQuery> q;   // released once its last row was fetched
    bool open = false;
    bool eof = true;
    QSqlRecord record;
    QList<ColumnInfo> columns;
    QVariantList row;    // the current row's values
    bool ahead = false;  // q stands on the row after `row`
    std::exception_ptr aheadFailure;   // the row after `row` could not be fetched
    int fetched = 0;     // rows fetched so far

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

    // Runs the statement. One that meets a server lost since the last
    // statement runs again on the connection opened anew when nothing of it
    // began there: a read outside an explicit transaction, or a statement
    // whose own transaction could not start.
    void run()
    {
        connection->d->refuseInLostTransaction();
        const bool reads = onlyReads(parsed.text);
        for (int tentativa = 0;; ++tentativa) {
            connection->ensureOpen();
            // The transaction the driver starts for the statement (outside an
            // explicit one) is of the statement's kind.
            TransactionKind tipo(reads ? TransactionAccess::Read : TransactionAccess::Write,
                                 connection->lockWaitSeconds());
            try {
                runOnce();
                return;
            } catch (const DatabaseError& erro) {
                if (!isLostConnection(erro.message()))
                    throw;
                q.reset();
                const bool nadaComecou = !connection->inTransaction() && (reads || tipo.startFailed());
                connection->d->lostServer(erro, tentativa == 0 && nadaComecou);
            }
        }
    }

    void runOnce()
    {
        q = std::make_unique<QSqlQuery>(connection->sql());
        q->setForwardOnly(!buffered);
        if (parsed.order.isEmpty()) {
            // Unprepared, so the driver leaves PSQL ":variables" alone.
            if (!q->exec(parsed.text))
                failStatement(q->lastError(), parsed.text);
            return;
        }
        if (!q->prepare(parsed.text))
            failStatement(q->lastError(), parsed.text);
        for (const QString& n : parsed.order)
            q->addBindValue(params.value(n));
        if (!q->exec())
            failStatement(q->lastError(), parsed.text);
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

    // Fetches the next row of the statement. A row that cannot be fetched
    // (a lost connection, an engine shut down, an expression that fails on
    // a later row) raises the driver's error instead of reading as the end
    // of the rows; so does a fetched row with a field the driver could not
    // read (it reports a blob it failed to read as an empty value and keeps
    // the row, leaving only its error behind). After the last row the
    // statement is released, and with it the transaction it read in.
    bool fetchNext()
    {
        if (!q)
            return false;
        const bool found = q->next();
        failIfFetchFailed();
        if (found)
            ++fetched;
        else
            q.reset();
        return found;
    }

    // Moves to the next row (the one fetched ahead), keeps its values and
    // fetches the one after it. False after the last row.
    bool advance()
    {
        failIfAheadFailed();
        if (!ahead && !fetchNext()) {
            eof = true;
            q.reset();
            return false;
        }
        row.clear();
        for (int i = 0; i < record.count(); ++i)
            row << q->value(i);
        lookAhead();
        return true;
    }

    // Fetches the row after the current one. A failure is raised when the
    // reader moves on to that row: the current row stays readable.
    void lookAhead()
    {
        try {
            ahead = fetchNext();
        } catch (const Error&) {
            ahead = false;
            eof = false;
            aheadFailure = std::current_exception();
        }
    }

    void failIfAheadFailed()
    {
        if (!aheadFailure)
            return;
        eof = true;
        std::rethrow_exception(std::exchange(aheadFailure, nullptr));
    }

    // A fetch that meets the lost server leaves the rows read so far cut:
    // it fails with ConnectionLost, the connection tried anew.
    void failIfFetchFailed()
    {
        const QSqlError error = q->lastError();
        if (error.type() == QSqlError::NoError)
            return;
        eof = true;
        try {
            failStatement(error, parsed.text);
        } catch (const DatabaseError& erro) {
            if (!isLostConnection(erro.message()))
                throw;
            q.reset();
            connection->d->lostServer(erro, false);
            throw;
        }
    }

    QVariant cell(int index) const
    {
        if (!open || eof || index < 0 || index >= row.size())
            return {};
        QVariant v = row.at(index);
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
        d->eof = false;
        d->readColumns();
        // A statement without result rows (EXECUTE PROCEDURE without outputs)
        // must never be iterated.
        if (!d->q->isSelect() || d->columns.isEmpty()) {
            d->eof = true;
            d->q.reset();   // ends the statement's own transaction
            return;
        }
        d->advance();
    } catch (...) {
        close();
        throw;
    }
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
    d->row.clear();
    d->ahead = false;
    d->aheadFailure = nullptr;
    d->fetched = 0;
}

bool Query::isOpen() const { return d->open; }
bool Query::eof() const { return d->eof; }
bool Query::isEmpty() const { return d->eof; }

void Query::next()
{
    if (!d->open || d->eof)
        return;
    d->advance();
}

int Query::recordCount()
{
    int count = d->eof ? 0 : 1;
    while (d->open && !d->eof)
        if (d->advance())
            ++count;
    return count;
}

void Query::setBuffered(bool buffered) { d->buffered = buffered; }

int Query::rowCount()
{
    if (!d->buffered || !d->open)
        return -1;
    d->failIfAheadFailed();
    if (!d->q || !d->ahead)
        return d->fetched;   // every row was fetched
    const int adiante = d->q->at();
    const int total = d->q->last() ? d->q->at() + 1 : 0;
    d->failIfFetchFailed();
    d->q->seek(adiante);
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
