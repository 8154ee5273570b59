/*
 * Tests for the platform database layer, run mostly against a per-test fixture Firebird database
 * from fixture::FixtureDb. They cover script splitting and running, named parameters and NULLs,
 * CHAR padding, query observers, transactions and their listeners, and error texts. They also
 * cover the connect hooks, the refusal of local paths that are not regular files, and reads that
 * fail partway through. Query is used as setSql, then setParam, then open, then reading by column
 * name. Column and parameter names are matched regardless of case throughout.
 */
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <functional>
#include <iostream>

#include <gtest/gtest.h>

#include "fixturedb.h"
#include "platform/db.h"
#include "platform/errors.h"

using platform::Connection;
using platform::DatabaseError;
using platform::Query;

namespace {

// The count is aliased N but read back as "n", so this helper also depends on column lookup
// ignoring case; the table name is pasted into the SQL as given.
int countRows(Connection& c, const QString& table)
{
    Query q(c);
    q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM ") + table);
    q.open();
    return q.asInteger(QStringLiteral("n"));
}

} // namespace

// Six statements are expected: the CREATE, the two INSERTs, the procedure, the COMMIT and the
// final SELECT. The leading line comment and the block comment after a terminator produce none,
// and neither do the SET TERM lines. A ';' inside a quoted literal (including one with a doubled
// quote) or inside a block comment within a statement does not split it. While '^' is the
// terminator, the procedure body keeps its inner ';'. The last statement counts even without a
// terminator.
TEST(ScriptSplit, TerminatorsCommentsAndLiterals)
{
    const QString script = QStringLiteral(
        "-- heading; not a statement\n"
        "CREATE TABLE A (X INTEGER); /* a; b */\n"
        "INSERT INTO A VALUES (1) /* ; */;\n"
        "INSERT INTO B VALUES ('x;y', 'it''s; fine');\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P AS\nBEGIN\n  DELETE FROM A WHERE X = :X;\nEND^\n"
        "SET TERM ; ^\n"
        "COMMIT;\n"
        "SELECT 1 FROM RDB$DATABASE");
    const QStringList parts = platform::splitScript(script);
    ASSERT_EQ(parts.size(), 6) << parts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(parts[0], QStringLiteral("CREATE TABLE A (X INTEGER)"));
    EXPECT_EQ(parts[1], QStringLiteral("INSERT INTO A VALUES (1) /* ; */"));
    EXPECT_EQ(parts[2], QStringLiteral("INSERT INTO B VALUES ('x;y', 'it''s; fine')"));
    EXPECT_EQ(parts[3],
              QStringLiteral("CREATE PROCEDURE P AS\nBEGIN\n  DELETE FROM A WHERE X = :X;\nEND"));
    EXPECT_EQ(parts[4], QStringLiteral("COMMIT"));
    EXPECT_EQ(parts[5], QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
}

TEST(Db, ScriptCreatesProceduresAndNamesTheFailingLine)
{
    fixture::FixtureDb db;
    auto c = db.connect();
    // The fixture script (with SET TERM and PSQL bodies) ran; use its objects.
    c->execute(QStringLiteral("INSERT INTO PESSOA (NOME) VALUES ('A')"));
    c->execute(QStringLiteral("INSERT INTO PESSOA (NOME) VALUES ('B')"));
    Query q(*c);
    q.setSql(QStringLiteral("EXECUTE PROCEDURE LIMPA_PESSOAS(:ACIMA)"));
    q.setParam(QStringLiteral("acima"), 1);
    q.open();   // no outputs: must not be iterated
    EXPECT_TRUE(q.eof());
    // Two rows were inserted into PESSOA; a count of 1 after LIMPA_PESSOAS with ACIMA = 1 depends
    // on the body that the fixture script gives the procedure.
    EXPECT_EQ(countRows(*c, QStringLiteral("PESSOA")), 1);

    q.setSql(QStringLiteral("SELECT Y FROM DOBRO(21)"));
    q.open();
    EXPECT_EQ(q.asInteger(QStringLiteral("Y")), 42);
    // EXECUTE PROCEDURE with outputs yields one readable row, like the selectable form above:
    // DOBRO(4) gives Y = 8 just as DOBRO(21) gave 42.
    q.setSql(QStringLiteral("EXECUTE PROCEDURE DOBRO(4)"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.asInteger(QStringLiteral("Y")), 8);
    q.close();

    try {
        platform::runScript(*c, QStringLiteral("CREATE TABLE Z (A INTEGER);\n\nSELECT NADA FROM Z;"));
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Script line 3: "))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("Column unknown\nNADA"))) << e.what();
    }
}

TEST(Db, NamedParametersOutsideLiteralsAndComments)
{
    fixture::FixtureDb db;
    auto c = db.connect();
    Query q(*c);
    q.setSql(QStringLiteral(
        "SELECT CODIGO, NOME, ':NAO' AS LIT FROM CIDADE /* :TAMBEM_NAO */\n"
        "WHERE CODIGO = :COD OR (CODIGO = :cod + 1 AND :Outro = 1) -- :NEM\n;"));
    // Names are taken only outside literals and comments, upper-cased and listed once in order of
    // first use, so :COD and :cod give one COD. ':NAO', :TAMBEM_NAO and :NEM are excluded.
    EXPECT_EQ(q.paramNames(), (QStringList{QStringLiteral("COD"), QStringLiteral("OUTRO")}));
    // "Cod" sets both :COD and :cod. With OUTRO = 0 the second branch is false, so only CODIGO = 1
    // matches and one row comes back.
    q.setParam(QStringLiteral("Cod"), 1);
    q.setParam(QStringLiteral("OUTRO"), 0);
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.asString(QStringLiteral("nome")), QStringLiteral("Recife"));
    EXPECT_EQ(q.asString(QStringLiteral("LIT")), QStringLiteral(":NAO"));
    q.next();
    EXPECT_TRUE(q.eof());

    // Null parameters and values.
    EXPECT_EQ(c->execute(QStringLiteral("INSERT INTO PESSOA (NOME, NASC, VALOR) VALUES (:N, :D, :V)"),
                         {{QStringLiteral("N"), QStringLiteral("Zé – Nº € ç")},
                          {QStringLiteral("D"), QVariant()},
                          {QStringLiteral("V"), 12.5}}),
              1);
    q.setSql(QStringLiteral("SELECT * FROM PESSOA"));
    q.open();
    // The text round-trips with characters outside Latin-1 (the dash and the euro sign), and the
    // QVariant() bound to :D was stored as NULL.
    EXPECT_EQ(q.asString(QStringLiteral("NOME")), QStringLiteral("Zé – Nº € ç"));
    EXPECT_TRUE(q.isNull(QStringLiteral("NASC")));
    // Reading a NULL as a date gives an invalid QDate rather than throwing.
    EXPECT_FALSE(q.asDate(QStringLiteral("NASC")).isValid());
    EXPECT_DOUBLE_EQ(q.asFloat(QStringLiteral("valor")), 12.5);
    EXPECT_EQ(q.recordCount(), 1);
    // An unknown column raises DatasetError, a different type from the engine's DatabaseError.
    EXPECT_THROW(q.value(QStringLiteral("NAO_EXISTE")), platform::DatasetError);
}

TEST(Db, QueryObserverSeesOpenedQueriesWithParameters)
{
    fixture::FixtureDb db;
    auto c = db.connect();
    QList<QPair<QString, QVariantMap>> seen;
    // The observer receives the SQL and the parameter map of each opened query; the INSERT run
    // through execute is not reported.
    c->setQueryObserver([&seen](const QString& sql, const QVariantMap& params) { seen << qMakePair(sql, params); });
    c->execute(QStringLiteral("INSERT INTO PESSOA (NOME) VALUES (:N)"), {{QStringLiteral("N"), QStringLiteral("A")}});
    Query q(*c);
    q.setSql(QStringLiteral("SELECT NOME FROM PESSOA WHERE NOME = :nome"));
    q.setParam(QStringLiteral("NOME"), QStringLiteral("A"));
    q.open();
    EXPECT_FALSE(q.eof());
    ASSERT_EQ(seen.size(), 1);   // statements without rows are not told
    EXPECT_EQ(seen[0].first, q.sql());
    // The map is keyed by the upper-cased name, even though the SQL wrote :nome.
    EXPECT_EQ(seen[0].second.value(QStringLiteral("NOME")).toString(), QStringLiteral("A"));

    // An empty function removes the observer, so reopening the query adds nothing to seen.
    c->setQueryObserver({});
    q.open();
    EXPECT_EQ(seen.size(), 1);
}

TEST(Db, CharValuesPaddedOrTrimmed)
{
    fixture::FixtureDb db;
    auto c = db.connect();
    c->execute(QStringLiteral("INSERT INTO PESSOA (NOME, CPF) VALUES ('A', 'ção')"));
    Query q(*c);
    q.setSql(QStringLiteral("SELECT CPF, NOME FROM PESSOA"));
    q.open();
    // CHAR(11) comes back space-padded to 11 characters, counted in characters, not bytes: 'ção'
    // is 3 characters plus 8 spaces.
    EXPECT_EQ(q.asString(QStringLiteral("CPF")), QStringLiteral("ção        "));   // CHAR(11)
    // columns() follows the select list: CPF is declared CHAR(11), NOME 30.
    EXPECT_EQ(q.columns()[0].size, 11);
    EXPECT_EQ(q.columns()[1].size, 30);
    // Trimming applies from the next open on, so reopening the same query returns 'ção' unpadded.
    c->setTrimChar(true);
    q.open();
    EXPECT_EQ(q.asString(QStringLiteral("CPF")), QStringLiteral("ção"));
}

TEST(Db, TransactionsCommitRollbackAndListeners)
{
    fixture::FixtureDb db;
    auto c = db.connect();
    QList<bool> told;
    // The listener gets true on commit and false on rollback; the returned id is what
    // removeTransactionListener takes.
    const int id = c->addTransactionListener([&](bool committed) { told << committed; });

    c->startTransaction();
    EXPECT_TRUE(c->inTransaction());
    c->execute(QStringLiteral("INSERT INTO CIDADE VALUES (3, 'Paulista')"));
    c->rollback();
    EXPECT_FALSE(c->inTransaction());
    // The fixture starts CIDADE with 2 rows, and the rollback drops the insert of code 3.
    EXPECT_EQ(countRows(*c, QStringLiteral("CIDADE")), 2);

    c->startTransaction();
    c->execute(QStringLiteral("INSERT INTO CIDADE VALUES (3, 'Paulista')"));
    c->commit();
    EXPECT_EQ(countRows(*c, QStringLiteral("CIDADE")), 3);

    // Closing inside a transaction rolls it back.
    c->startTransaction();
    c->execute(QStringLiteral("INSERT INTO CIDADE VALUES (4, 'Igarassu')"));
    // Closing inside the transaction rolls it back and tells the listener false; ensureOpen then
    // reopens the connection so the count can be read.
    c->close();
    c->ensureOpen();
    EXPECT_EQ(countRows(*c, QStringLiteral("CIDADE")), 3);

    // The three notices are the rollback, the commit and the rollback caused by closing, in that
    // order.
    EXPECT_EQ(told, (QList<bool>{false, true, false}));
    c->removeTransactionListener(id);
    c->startTransaction();
    // After removal, commits no longer reach the listener, so told stays at 3.
    c->commit();
    EXPECT_EQ(told.size(), 3);
}

TEST(Db, FirebirdErrorHasCodeAndLineFeeds)
{
    fixture::FixtureDb db;
    auto c = db.connect();
    try {
        // Code 1 already exists in the fixture's CIDADE. errorCode is the engine's SQLCODE (-803),
        // and the message parts are again joined by line feeds.
        c->execute(QStringLiteral("INSERT INTO CIDADE VALUES (1, 'Outra')"));
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.errorCode(), -803);
        EXPECT_TRUE(e.message().startsWith(
            QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"")))
            << e.what();
        EXPECT_TRUE(e.message().contains(
            QStringLiteral("on table \"CIDADE\"\nProblematic key value is (\"CODIGO\" = 1)")))
            << e.what();
    }
}

// A refused connection tells its hook the driver's reason once, then throws
// that error; an accepted one never calls it.
TEST(Db, ConnectFailedHookSeesTheRefusal)
{
    fixture::FixtureDb db;
    Connection c(QStringLiteral("FBCONNECTION_FALHA"));
    QStringList refusals;
    c.setConnectFailed([&](Connection& conn, const platform::Error& e) { refusals << conn.database() + '|' + e.message(); });
    c.setDatabase(QStringLiteral("/nao/existe.fdb"));
    // No credentials are set here; the hook gets the connection, still naming the bad path, and
    // the error once, before open throws.
    EXPECT_THROW(c.open(), DatabaseError);
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_TRUE(refusals.first().startsWith(QStringLiteral("/nao/existe.fdb|")));
    // The part after '|' is not empty, so the driver's reason reached the hook.
    EXPECT_GT(refusals.first().size(), QStringLiteral("/nao/existe.fdb|").size());

    c.setDatabase(db.path());
    c.setCredentials({QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
    // A successful open never calls the hook, so refusals still holds one entry.
    c.open();
    EXPECT_TRUE(c.isOpen());
    EXPECT_EQ(refusals.size(), 1);
}

// The engine opens a named pipe or a device at a local path as if it were a
// database (for writing): the connection refuses it first, naming what stands
// there, and leaves it as it was. A server's path is the server's to judge.
TEST(Db, APathThatIsNoRegularFileIsRefusedBeforeTheEngine)
{
    QTemporaryDir pasta;
    const QString fifo = pasta.filePath(QStringLiteral("banco.fdb"));
    // A named pipe made with mkfifo and a symlink to /dev/zero give one non-regular path each; the
    // check follows the link and reports a device. The temporary folder itself is the third case.
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString zero = pasta.filePath(QStringLiteral("zero.fdb"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const struct {
        QString caminho;
        QString texto;
    } casos[] = {
        {fifo, QString::fromUtf8("A base de dados %1 não é um arquivo comum (é um pipe nomeado).").arg(fifo)},
        {zero, QString::fromUtf8("A base de dados %1 não é um arquivo comum (é um dispositivo).").arg(zero)},
        {pasta.path(), QString::fromUtf8("A base de dados %1 não é um arquivo comum (é uma pasta).").arg(pasta.path())},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caminho.toStdString());
        Connection c(QStringLiteral("FBCONNECTION_NAO_COMUM"));
        QStringList recusas;
        c.setConnectFailed([&](Connection&, const platform::Error& e) { recusas << e.message(); });
        c.setDatabase(caso.caminho);
        try {
            c.open();
            ADD_FAILURE() << "aberta";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.message(), caso.texto);
        }
        // The hook receives exactly the text the exception carries, once per attempt.
        EXPECT_EQ(recusas, QStringList{caso.texto});
        EXPECT_FALSE(c.isOpen());
    }
    // The pipe is left in place and is still not a regular file after the three refusals.
    EXPECT_EQ(QFileInfo(fifo).isFile(), false);
    EXPECT_TRUE(QFileInfo(fifo).exists());
    // A path with a server prefix gets no local judgement: the text is empty.
    EXPECT_EQ(platform::notRegularDatabaseText(QStringLiteral("localhost:") + fifo), QString());
}

TEST(Db, BeforeConnectRunsAtEveryAttempt)
{
    fixture::FixtureDb db;
    Connection c(QStringLiteral("FBCONNECTION"));
    int calls = 0;
    // The hook runs on every connection attempt and can set the database and credentials before
    // the engine is reached.
    c.setBeforeConnect([&](Connection& conn) {
        ++calls;
        conn.setDatabase(db.path());
        conn.setCredentials({QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
    });
    c.open();
    c.close();
    EXPECT_FALSE(c.isOpen());
    Query q(c);
    q.setSql(QStringLiteral("SELECT COUNT(*) N FROM CIDADE"));
    q.open();   // reopens the closed connection
    EXPECT_EQ(q.asInteger(QStringLiteral("N")), 2);
    // The hook ran twice: once for the explicit open and once for the reopen that Query::open
    // triggered on the closed connection.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(c.connectionName(), QStringLiteral("FBCONNECTION"));

    // A second connection with the same name lives beside the first.
    Connection other(QStringLiteral("FBCONNECTION"));
    other.setDatabase(QStringLiteral("/nao/existe.fdb"));
    // A failed open of a second connection with the same name leaves the first one open.
    EXPECT_THROW(other.open(), DatabaseError);
    EXPECT_TRUE(c.isOpen());
}

namespace {

// Three rows, the third of which cannot be computed: the engine fails on
// it only when it is fetched.
const char* const kFalhaNaTerceira =
    "SELECT N, 12 / (3 - N) AS Q FROM (SELECT 1 AS N FROM RDB$DATABASE UNION ALL "
    "SELECT 2 FROM RDB$DATABASE UNION ALL SELECT 3 FROM RDB$DATABASE)";

// A text blob whose bytes are no text of its character set: the row is
// fetched, its blob cannot be read (the engine cannot convert it for the
// connection).
void criaHistoricos(Connection& c)
{
    // Row 2 writes a hex literal cast to OCTETS, so its bytes are stored without conversion into
    // the CP943C blob; reading that row's blob then fails.
    c.execute(QStringLiteral("CREATE TABLE HISTORICO (ID INTEGER, TEXTO BLOB SUB_TYPE TEXT CHARACTER SET CP943C)"));
    c.execute(QStringLiteral("INSERT INTO HISTORICO VALUES (1, 'legivel')"));
    c.execute(QStringLiteral("INSERT INTO HISTORICO VALUES (2, CAST(X'41FF42' AS VARCHAR(3) CHARACTER SET OCTETS))"));
}

} // namespace

// A row that cannot be fetched and a field that cannot be read raise the
// engine's error, wherever the read happens: never the end of the rows
// ("nothing found", a cut file) nor an empty value.
TEST(Db, AReadThatFailsRaisesTheErrorInsteadOfEndingTheRows)
{
    fixture::FixtureDb db;
    auto c = db.connect();
    criaHistoricos(*c);

    // After two good rows.
    Query q(*c);
    q.setSql(QString::fromLatin1(kFalhaNaTerceira));
    q.open();
    // Q is 12 / (3 - N): N = 1 gives 6, N = 2 gives 12, and N = 3 divides by zero on the third
    // fetch.
    EXPECT_EQ(q.asInteger(QStringLiteral("Q")), 6);
    q.next();
    EXPECT_EQ(q.asInteger(QStringLiteral("Q")), 12);
    try {
        q.next();
        FAIL() << "the failed fetch read as the end of the rows";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("divide by zero"), Qt::CaseInsensitive)) << e.what();
    }
    // After the failed fetch the query reports its end, but only after the error was raised.
    EXPECT_TRUE(q.eof());

    // At the first row, while counting and while buffering.
    const struct {
        const char* caso;
        const char* sql;
        std::function<void(Query&)> le;
    } casos[] = {
        {"open", "SELECT 1 / (SELECT COUNT(*) - 2 FROM CIDADE) AS Q FROM RDB$DATABASE", [](Query& q) { q.open(); }},
        {"recordCount", kFalhaNaTerceira, [](Query& q) { q.open(); q.recordCount(); }},
        {"rowCount", kFalhaNaTerceira, [](Query& q) { q.setBuffered(true); q.open(); q.rowCount(); }},
        {"blob in a later row", "SELECT ID, TEXTO FROM HISTORICO ORDER BY ID",
         [](Query& q) {
             q.open();
             EXPECT_EQ(q.asString(QStringLiteral("TEXTO")), QStringLiteral("legivel"));
             q.next();
         }},
        {"blob in the first row", "SELECT TEXTO FROM HISTORICO WHERE ID = 2", [](Query& q) { q.open(); }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        Query leitura(*c);
        leitura.setSql(QString::fromLatin1(caso.sql));
        EXPECT_THROW(caso.le(leitura), DatabaseError);
    }

    // The connection goes on serving.
    EXPECT_EQ(countRows(*c, QStringLiteral("CIDADE")), 2);
}

// A connection closed under a query (the server's administrator, a lost
// link): the next fetch raises the error.
TEST(Db, AConnectionClosedUnderAReadRaisesTheError)
{
    fixture::FixtureDb db;
    auto c = db.connect();
    Query q(*c);
    // RDB$RELATIONS has many rows, so rows remain to fetch after open; CURRENT_CONNECTION gives
    // this attachment's id.
    q.setSql(QStringLiteral("SELECT R.RDB$RELATION_NAME, CURRENT_CONNECTION AS CONEXAO FROM RDB$RELATIONS R"));
    q.open();
    const qint64 conexao = q.asInt64(QStringLiteral("CONEXAO"));
    {
        auto outra = db.connect();
        // Deleting the attachment's row from MON$ATTACHMENTS through a second connection ends the
        // first connection from outside.
        outra->execute(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID"),
                       {{QStringLiteral("ID"), conexao}});
    }
    int lidas = 1;
    try {
        // The first row was read already, so the count starts at 1. The cap of 1000 ends the loop
        // if the rows simply run out, which then fails the test; the error is printed to stderr.
        for (; !q.eof() && lidas < 1000; q.next())
            ++lidas;
        FAIL() << "the rows ended after " << lidas << " rows read";
    } catch (const DatabaseError& e) {
        EXPECT_FALSE(e.message().isEmpty());
        std::cerr << e.what() << std::endl;
    }
}
