/*
 * Exercises a client-side dataset both against a fixture database and purely in memory. The
 * database tests open a ClientDataSet through a Provider that runs a SELECT with named parameters,
 * cache inserts, edits and deletes in the change log, send them with ApplyUpdates, then read the
 * stored rows back with a direct query on the same connection. They cover how rows are found for
 * writing (key only, all columns, changed columns), reconciling failed rows, transactions owned by
 * the dataset or by the caller, joins written to one table, lost connections and failed reopens.
 * The in-memory tests build field definitions by hand and check error texts, truncation, Locate,
 * indexes, filters, the change log, clones, packets, files and the Modified rule.
 */
#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fixturedb.h"
#include "platform/dataset/clientdataset.h"
#include "platform/dataset/provider.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/format.h"

using namespace platform;

namespace {

// Reads the first column of the first row of sql on c, or an invalid QVariant when nothing is
// returned; the tests use it to see what ApplyUpdates stored, bypassing the dataset's cache.
QVariant scalar(Connection& c, const QString& sql)
{
    Query q(c);
    q.setSql(sql);
    q.open();
    return q.eof() ? QVariant() : q.value(0);
}

// Expects `action` to throw platform::Error with exactly `text`.
template <typename F>
void expectError(F action, const QString& text)
{
    try {
        action();
        // Reached only when action returned normally; ADD_FAILURE is non-fatal, so the test goes
        // on. Any exception that is not a platform::Error is not caught here and fails the test.
        ADD_FAILURE() << "no error, expected " << text.toStdString();
    } catch (const Error& e) {
        // The whole message must match, including any dataset-name prefix.
        EXPECT_EQ(e.message(), text);
    }
}

// Gives each test its own fixture database and connection, since gtest builds a new fixture object
// per test. The three rows are inserted in this order so that the IDs expected later (1 to 3, with
// 2 for the second row) line up.
class DataSetDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        conn = db.connect();
        // No ID is given, so the IDs come from the database itself; CIDADE 1 and 2 refer to the
        // two rows the later tests expect in CIDADE.
        for (const char* sql : {"INSERT INTO PESSOA (NOME, VALOR, CIDADE) VALUES ('Ana', 10, 1)",
                                "INSERT INTO PESSOA (NOME, VALOR, CIDADE) VALUES ('Bia', 20, 2)",
                                "INSERT INTO PESSOA (NOME, VALOR, CIDADE) VALUES ('Caio', 30, 1)"})
            conn->execute(QString::fromLatin1(sql));
    }

    fixture::FixtureDb db;
    // Declared after db, so C++ destroys the connection before the database it points into.
    std::unique_ptr<Connection> conn;
};

} // namespace

TEST_F(DataSetDb, OpenEditInsertDeleteApplyAndTriggerKeys)
{
    // WhereKeyOnly makes the provider find each row to update or delete by its key columns only,
    // the ones flagged pfInKey below.
    Provider dsp(*conn);
    dsp.setCommandText(QStringLiteral("SELECT * FROM PESSOA WHERE ID >= :DESDE ORDER BY ID"));
    dsp.setUpdateMode(UpdateMode::WhereKeyOnly);
    // The name passed here is the prefix some error texts carry, as the in-memory error test
    // shows.
    ClientDataSet cds(QStringLiteral("cdsPESSOA"));
    cds.setProvider(&dsp);
    cds.setParam(QStringLiteral("DESDE"), 1);
    // Each appended record gets a negative placeholder key: -1 for the first Append below, -2 for
    // the second. The database assigns the real key when the insert is applied.
    cds.OnNewRecord = [](ClientDataSet& ds) {
        ds.FieldByName(QStringLiteral("ID")).setValue(ds.NextTemporaryKey());
    };
    cds.Open();
    ASSERT_EQ(cds.RecordCount(), 3);
    // The lookup ignores case ("id"). The key column gets all three flags; an ordinary column only
    // pfInUpdate and pfInWhere.
    EXPECT_EQ(cds.FieldByName(QStringLiteral("id")).ProviderFlags(), pfInUpdate | pfInWhere | pfInKey);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("NOME")).ProviderFlags(), pfInUpdate | pfInWhere);
    // Required, Size and DataType are expected to mirror the column's metadata in the fixture
    // schema.
    EXPECT_TRUE(cds.FieldByName(QStringLiteral("NOME")).Required());
    EXPECT_EQ(cds.FieldByName(QStringLiteral("NOME")).Size(), 30);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("VALOR")).DataType(), FieldType::Bcd);

    cds.Append();
    // The non-ASCII characters are checked again after the round trip through the database.
    cds.FieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Davi – Nº 1"));
    cds.Post();
    EXPECT_EQ(cds.FieldByName(QStringLiteral("ID")).AsInteger(), -1);
    cds.Append();
    cds.FieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Eva"));
    cds.FieldByName(QStringLiteral("OBS")).setValue(QStringLiteral("observação longa"));
    cds.Post();
    EXPECT_EQ(cds.FieldByName(QStringLiteral("ID")).AsInteger(), -2);

    // loCaseInsensitive lets the lowercase search value match the stored capitalised name.
    ASSERT_TRUE(cds.Locate(QStringLiteral("NOME"), {QStringLiteral("bia")}, loCaseInsensitive));
    cds.Edit();
    // A text with a comma as decimal separator is accepted for a Bcd field and stored as 25.75.
    cds.FieldByName(QStringLiteral("VALOR")).setValue(QStringLiteral("25,75"));
    cds.Post();
    // OldValue keeps the value as read (20); NewValue holds the posted value; a field left
    // untouched in the edit has an empty optional rather than a copy of its value.
    EXPECT_EQ(cds.FieldByName(QStringLiteral("VALOR")).OldValue().toDouble(), 20.0);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("VALOR")).NewValue().value().toDouble(), 25.75);
    EXPECT_FALSE(cds.FieldByName(QStringLiteral("NOME")).NewValue().has_value());

    ASSERT_TRUE(cds.Locate(QStringLiteral("NOME"), {QStringLiteral("Caio")}));
    // The deleted row is hidden, so RecordCount goes from 5 to 4. The log holds two inserts, one
    // modify and one delete: 4 changes.
    cds.Delete();
    EXPECT_EQ(cds.RecordCount(), 4);
    EXPECT_EQ(cds.ChangeCount(), 4);

    // Zero errors are allowed and none occur, so 0 is returned, the log is merged and the dataset
    // ends the transaction it started itself.
    EXPECT_EQ(cds.ApplyUpdates(0), 0);
    EXPECT_EQ(cds.ChangeCount(), 0);
    EXPECT_FALSE(conn->inTransaction());
    // The keys assigned by the trigger reached the dataset.
    ASSERT_TRUE(cds.Locate(QStringLiteral("NOME"), {QStringLiteral("Davi – Nº 1")}));
    const int davi = cds.FieldByName(QStringLiteral("ID")).AsInteger();
    // The first appended row is inserted first, so it gets the next key after the fixture's 1 to
    // 3, replacing -1; the second gets 5 in place of -2.
    EXPECT_EQ(davi, 4);
    ASSERT_TRUE(cds.Locate(QStringLiteral("NOME"), {QStringLiteral("Eva")}));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("ID")).AsInteger(), 5);

    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT NOME FROM PESSOA WHERE ID = 4")).toString(),
              QStringLiteral("Davi – Nº 1"));
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT OBS FROM PESSOA WHERE ID = 5")).toString(),
              QStringLiteral("observação longa"));
    // Stored in the database's code page, one byte per character.
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT OCTET_LENGTH(NOME) FROM PESSOA WHERE ID = 4")).toInt(), 11);
    // 16 is the character count of the memo text, so the memo too is stored at one byte per
    // character.
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT OCTET_LENGTH(OBS) FROM PESSOA WHERE ID = 5")).toInt(), 16);
    // The edit and the delete both reached the table.
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT VALOR FROM PESSOA WHERE NOME = 'Bia'")).toDouble(), 25.75);
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM PESSOA WHERE NOME = 'Caio'")).toInt(), 0);

    // Reading again gives the same rows, memo included.
    cds.Close();
    // Reading again takes the server's rows: three read, one deleted, two inserted gives 4.
    cds.Open();
    EXPECT_EQ(cds.RecordCount(), 4);
    ASSERT_TRUE(cds.Locate(QStringLiteral("ID"), {5}));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("OBS")).AsString(), QStringLiteral("observação longa"));
}

TEST_F(DataSetDb, FailedSaveRollsBackAndKeepsEveryChangePending)
{
    Provider dsp(*conn);
    dsp.setCommandText(QStringLiteral("SELECT * FROM PESSOA ORDER BY ID"));
    dsp.setUpdateMode(UpdateMode::WhereKeyOnly);
    ClientDataSet cds(QStringLiteral("cdsPESSOA"));
    cds.setProvider(&dsp);
    cds.OnNewRecord = [](ClientDataSet& ds) {
        ds.FieldByName(QStringLiteral("ID")).setValue(ds.NextTemporaryKey());
    };
    QStringList reconciled;
    // Called for each row that fails during apply. Correct leaves that change pending in the log;
    // only the VALOR edit is meant to fail, hence the Modify check.
    cds.OnReconcileError = [&](ClientDataSet&, const Error& e, UpdateKind kind, ReconcileAction& action) {
        reconciled << e.message();
        EXPECT_EQ(kind, UpdateKind::Modify);
        action = ReconcileAction::Correct;
    };
    cds.Open();

    // One insert, one edit the database accepts, and one edit to the second row (Next from First)
    // that the database refuses.
    auto makeThreeChanges = [&] {
        cds.Append();
        cds.FieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Novo"));
        cds.Post();
        cds.First();
        cds.Edit();
        cds.FieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Ana Maria"));
        cds.Post();
        cds.Next();
        cds.Edit();
        cds.FieldByName(QStringLiteral("VALOR")).setValue(-5);   // refused by the CHECK constraint
        cds.Post();
    };
    // Nothing must have reached the table and all three changes must still be in the log. The
    // insert must be back to its placeholder -1 even though the database had assigned it a real
    // key before the rollback.
    auto expectAllPending = [&] {
        EXPECT_EQ(cds.ChangeCount(), 3);
        ASSERT_TRUE(cds.Locate(QStringLiteral("NOME"), {QStringLiteral("Novo")}));
        EXPECT_EQ(cds.GetUpdateStatus(), UpdateStatus::Inserted);
        EXPECT_EQ(cds.FieldByName(QStringLiteral("ID")).AsInteger(), -1);   // the key read back is undone
        ASSERT_TRUE(cds.Locate(QStringLiteral("NOME"), {QStringLiteral("Ana Maria")}));
        EXPECT_EQ(cds.GetUpdateStatus(), UpdateStatus::Modified);
        ASSERT_TRUE(cds.Locate(QStringLiteral("NOME"), {QStringLiteral("Bia")}));
        EXPECT_EQ(cds.FieldByName(QStringLiteral("VALOR")).AsFloat(), -5.0);
        EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM PESSOA")).toInt(), 3);
        EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT NOME FROM PESSOA WHERE ID = 1")).toString(),
                  QStringLiteral("Ana"));
    };

    // The dataset's own transaction: more errors than allowed roll it back.
    makeThreeChanges();
    // With no errors allowed, the single CHECK failure rolls back the dataset's own transaction,
    // undoing the insert and the accepted edit as well; 1 is the number of errors.
    EXPECT_EQ(cds.ApplyUpdates(0), 1);
    ASSERT_EQ(reconciled.size(), 1);
    EXPECT_TRUE(reconciled[0].contains(QStringLiteral("CHECK"))) << reconciled[0].toStdString();
    expectAllPending();

    // The caller's transaction: every row is tried, the caller rolls back.
    conn->startTransaction();
    // -1 sets no limit, so every row is tried. The caller started the transaction, so the dataset
    // leaves it open and keeps even the successful rows in the log until it ends.
    EXPECT_EQ(cds.ApplyUpdates(-1), 1);
    EXPECT_EQ(cds.ChangeCount(), 3);   // not committed yet
    // After the caller's rollback the state matches that after the first attempt.
    conn->rollback();
    expectAllPending();

    // Corrected, the same changes go in once the transaction commits.
    ASSERT_TRUE(cds.Locate(QStringLiteral("NOME"), {QStringLiteral("Bia")}));
    // A VALOR of 5 satisfies the constraint; the row stays a single modification in the log, not a
    // second one.
    cds.Edit();
    cds.FieldByName(QStringLiteral("VALOR")).setValue(5);
    cds.Post();
    conn->startTransaction();
    // No errors, but the log keeps all three until the caller commits; ChangeCount falls from 3 to
    // 0 only at commit.
    EXPECT_EQ(cds.ApplyUpdates(-1), 0);
    EXPECT_EQ(cds.ChangeCount(), 3);
    conn->commit();
    EXPECT_EQ(cds.ChangeCount(), 0);
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM PESSOA")).toInt(), 4);
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT VALOR FROM PESSOA WHERE NOME = 'Bia'")).toDouble(), 5.0);
    ASSERT_TRUE(cds.Locate(QStringLiteral("NOME"), {QStringLiteral("Novo")}));
    // The insert now holds a database key above the three fixture IDs instead of -1.
    EXPECT_GT(cds.FieldByName(QStringLiteral("ID")).AsInteger(), 3);
}

TEST_F(DataSetDb, ReconcileCancelBringsBackAFailedDelete)
{
    Provider dsp(*conn);
    dsp.setCommandText(QStringLiteral("SELECT * FROM PESSOA ORDER BY ID"));
    dsp.setUpdateMode(UpdateMode::WhereKeyOnly);
    QStringList updateErrors;
    // The provider's handler sees each failed row and records its message; it leaves the response
    // as it is.
    dsp.OnUpdateError = [&](const Error& e, UpdateKind, UpdateResponse&) { updateErrors << e.message(); };
    ClientDataSet cds;
    cds.setProvider(&dsp);
    // A failed delete is cancelled, which puts the row back in the cache; any other failure is
    // kept for correction.
    cds.OnReconcileError = [](ClientDataSet&, const Error&, UpdateKind kind, ReconcileAction& action) {
        action = kind == UpdateKind::Delete ? ReconcileAction::Cancel : ReconcileAction::Correct;
    };
    cds.Open();
    // Someone else removes the row first: the delete finds nothing.
    conn->execute(QStringLiteral("DELETE FROM PESSOA WHERE ID = 2"));
    // RecNo counts from 1, so 2 is the row with ID 2, the one already removed.
    cds.setRecNo(2);
    cds.Delete();
    EXPECT_EQ(cds.RecordCount(), 2);
    // The delete matches no row, which counts as one error.
    EXPECT_EQ(cds.ApplyUpdates(-1), 1);
    EXPECT_EQ(updateErrors, QStringList{QStringLiteral("Record not found or changed by another user")});
    // Cancel removed the delete from the log and restored the row: ChangeCount 0, RecordCount back
    // to 3, although the table no longer holds it.
    EXPECT_EQ(cds.ChangeCount(), 0);
    EXPECT_EQ(cds.RecordCount(), 3);
    EXPECT_TRUE(cds.Locate(QStringLiteral("ID"), {2}));
}

TEST_F(DataSetDb, WhereAllAndWhereChangedFindTheirRows)
{
    conn->execute(QStringLiteral("INSERT INTO MOVTO VALUES (1, 1, 10.00, 'a')"));
    conn->execute(QStringLiteral("INSERT INTO MOVTO VALUES (1, 2, 20.50, NULL)"));
    conn->execute(QStringLiteral("INSERT INTO MOVTO VALUES (2, 2, 20.50, NULL)"));

    // A table without a key: rows are found by every column as read (nulls included).
    Provider dsp(*conn);
    // Only the rows of EMPRESA 1 are read, ordered by MES, so Last below is MES 2.
    dsp.setCommandText(QStringLiteral("select * from MOVTO where EMPRESA = :EMPRESA order by MES"));
    // WhereAll finds a row by every column as read, so any column changed in the database since
    // the read makes the update miss.
    dsp.setUpdateMode(UpdateMode::WhereAll);
    ClientDataSet cds(QStringLiteral("cdsMORVA_CPP"));
    cds.setProvider(&dsp);
    cds.setParam(QStringLiteral("EMPRESA"), 1);
    cds.Open();
    // The two sections are for positive and negative values; the separators in the expected text
    // below follow the formatting settings in use.
    cds.FieldByName(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral("#,0.00;-#,0.00"));
    cds.Last();
    cds.Edit();
    cds.FieldByName(QStringLiteral("VALOR")).setValue(1234.5);
    cds.Post();
    EXPECT_EQ(cds.FieldByName(QStringLiteral("VALOR")).DisplayText(), QStringLiteral("1.234,50"));
    EXPECT_EQ(cds.ApplyUpdates(-1), 0);
    // Only the edited row changed: 10 and 1234.5 from EMPRESA 1 plus the untouched 20.5 of EMPRESA
    // 2, which holds the same values except EMPRESA.
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT SUM(VALOR) FROM MOVTO")).toDouble(), 10.0 + 1234.5 + 20.5);

    // A column changed by someone else: where-all no longer finds the row.
    conn->execute(QStringLiteral("UPDATE MOVTO SET OBS = 'b' WHERE EMPRESA = 1 AND MES = 1"));
    // The first row's OBS now differs from the 'a' that was read.
    cds.First();
    cds.Edit();
    cds.FieldByName(QStringLiteral("VALOR")).setValue(11);
    cds.Post();
    // The condition on every column matches nothing; the failed change stays in the log.
    EXPECT_EQ(cds.ApplyUpdates(-1), 1);
    EXPECT_EQ(cds.ChangeCount(), 1);

    // Composite key, where-changed: the key and the changed columns are
    // compared, so another user's change to a different column is no obstacle.
    conn->execute(QStringLiteral("INSERT INTO ITEM VALUES (7, '1.1', NULL, 'x')"));
    // ITEM's columns are, in order, FICHA, CODRE, COD_TCE and NOME, as the join query below reads
    // them.
    conn->execute(QStringLiteral("INSERT INTO ITEM VALUES (7, '1.2', NULL, 'y')"));
    Provider dspItem(*conn);
    dspItem.setCommandText(QStringLiteral("SELECT * FROM ITEM ORDER BY CODRE"));
    // WhereChanged compares the key and the changed columns only.
    dspItem.setUpdateMode(UpdateMode::WhereChanged);
    ClientDataSet item;
    item.setProvider(&dspItem);
    item.Open();
    // Both columns of the composite key are flagged from the table's metadata.
    EXPECT_TRUE(item.FieldByName(QStringLiteral("FICHA")).ProviderFlags() & pfInKey);
    EXPECT_TRUE(item.FieldByName(QStringLiteral("CODRE")).ProviderFlags() & pfInKey);
    // Changes NOME on the row about to be edited; only COD_TCE is changed in the cache, so the
    // condition does not include NOME.
    conn->execute(QStringLiteral("UPDATE ITEM SET NOME = 'outro' WHERE CODRE = '1.2'"));
    item.Last();
    item.Edit();
    item.FieldByName(QStringLiteral("COD_TCE")).setValue(QStringLiteral("123"));
    item.Post();
    EXPECT_EQ(item.ApplyUpdates(0), 0);
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT COD_TCE FROM ITEM WHERE CODRE = '1.2'")).toString(),
              QStringLiteral("123"));
    // Only the edited row changed; the other ITEM row keeps a null COD_TCE.
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM ITEM WHERE COD_TCE IS NULL")).toInt(), 1);

    // The same with where-all fails (NOME differs now).
    dspItem.setUpdateMode(UpdateMode::WhereAll);
    // The cached NOME no longer matches the stored one, and the provider now compares every
    // column.
    conn->execute(QStringLiteral("UPDATE ITEM SET NOME = 'mais um' WHERE CODRE = '1.2'"));
    item.Edit();
    item.FieldByName(QStringLiteral("COD_TCE")).setValue(QStringLiteral("456"));
    item.Post();
    // The mode was switched after Open; the next apply uses it and finds nothing, returning 1.
    EXPECT_EQ(item.ApplyUpdates(0), 1);
}

TEST_F(DataSetDb, ListFromAJoinWritesOnlyItsInUpdateColumns)
{
    Provider dsp(*conn);
    // Only PESSOA's columns map back to a table; the joined name and the computed expression have
    // none.
    dsp.setCommandText(QStringLiteral(
        "SELECT P.ID, P.NOME, P.CIDADE, C.NOME AS NOME_CIDADE, 'x' || P.NOME AS CALCULADO\n"
        "FROM PESSOA P LEFT JOIN CIDADE C ON C.CODIGO = P.CIDADE\n"
        "WHERE P.ID = :ID"));
    dsp.setUpdateMode(UpdateMode::WhereKeyOnly);
    // The provider reports PESSOA, the table named after FROM, as the one to write to.
    EXPECT_EQ(dsp.tableName(), QStringLiteral("PESSOA"));
    QStringList statements;
    ClientDataSet cds;
    cds.setProvider(&dsp);
    // The parameters are known from the statement as soon as the provider is set, before Open, and
    // names are matched regardless of case.
    EXPECT_TRUE(cds.HasParam(QStringLiteral("id")));   // from the statement
    EXPECT_FALSE(cds.HasParam(QStringLiteral("DB")));
    cds.setParam(QStringLiteral("ID"), 2);
    cds.Open();
    // No flags means these fields are neither written nor used to find the row.
    EXPECT_EQ(cds.FieldByName(QStringLiteral("NOME_CIDADE")).ProviderFlags(), 0);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("CALCULADO")).ProviderFlags(), 0);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("NOME_CIDADE")).AsString(), QStringLiteral("Olinda"));
    cds.Edit();
    cds.FieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Beatriz"));
    // These edits stay in the cache only; the check on CIDADE below shows the stored name
    // unchanged.
    cds.FieldByName(QStringLiteral("NOME_CIDADE")).setValue(QStringLiteral("Nada"));
    cds.FieldByName(QStringLiteral("CALCULADO")).setValue(QStringLiteral("Nada"));
    cds.Post();
    EXPECT_EQ(cds.ApplyUpdates(0), 0);
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT NOME FROM PESSOA WHERE ID = 2")).toString(),
              QStringLiteral("Beatriz"));
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT NOME FROM CIDADE WHERE CODIGO = 2")).toString(),
              QStringLiteral("Olinda"));

    // A list read from one table and written to another, restricted before
    // each row to its written column and key.
    conn->execute(QStringLiteral("INSERT INTO ITEM VALUES (2, 'R1', NULL, NULL)"));
    // ITEM's row 2/R1 joins PESSOA's row 2, so one row is read.
    Provider list(*conn);
    list.setCommandText(QStringLiteral("SELECT I.FICHA, I.CODRE, P.NOME AS NOME, I.COD_TCE FROM ITEM I "
                                       "JOIN PESSOA P ON P.ID = I.FICHA"));
    list.setUpdateMode(UpdateMode::WhereKeyOnly);
    // Runs before each row is written: it sends the write to ITEM and limits it to COD_TCE and
    // NOME, with FICHA and CODRE as the key. NOME comes from PESSOA in the query but is written to
    // ITEM.NOME.
    list.BeforeUpdateRecord = [&](UpdateContext& ctx) {
        ctx.tableName = QStringLiteral("ITEM");
        ctx.setWrittenFields({QStringLiteral("COD_TCE"), QStringLiteral("NOME")},
                             {QStringLiteral("FICHA"), QStringLiteral("CODRE")});
        // Records the new value the hook sees; one entry means it ran once, for the one edited
        // row.
        statements << ctx.newValue(QStringLiteral("COD_TCE")).toString();
    };
    ClientDataSet lista;
    lista.setProvider(&list);
    lista.Open();
    lista.Edit();
    lista.FieldByName(QStringLiteral("COD_TCE")).setValue(QStringLiteral("9.9"));
    lista.FieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("vai para ITEM.NOME"));
    lista.Post();
    EXPECT_EQ(lista.ApplyUpdates(-1), 0);
    EXPECT_EQ(statements, QStringList{QStringLiteral("9.9")});
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT COD_TCE || '|' || NOME FROM ITEM")).toString(),
              QStringLiteral("9.9|vai para ITEM.NOME"));
    // PESSOA keeps the name set earlier in this test, so the edit to NOME did not go to the table
    // it was read from.
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT NOME FROM PESSOA WHERE ID = 2")).toString(),
              QStringLiteral("Beatriz"));
}

TEST_F(DataSetDb, ConnectionClosedBetweenUses)
{
    Provider dsp(*conn);
    dsp.setCommandText(QStringLiteral("SELECT CODIGO, NOME FROM CIDADE"));
    ClientDataSet cds;
    cds.setProvider(&dsp);
    conn->close();
    cds.Open();   // reopens the connection
    EXPECT_EQ(cds.RecordCount(), 2);
    // Closed again after reading, so the apply also has to reconnect; the count of 3 shows the
    // insert went in.
    conn->close();
    cds.Append();
    cds.FieldByName(QStringLiteral("CODIGO")).setValue(3);
    cds.FieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Paulista"));
    cds.Post();
    EXPECT_EQ(cds.ApplyUpdates(0), 0);
    EXPECT_EQ(scalar(*conn, QStringLiteral("SELECT COUNT(*) FROM CIDADE")).toInt(), 3);
}

// A read again that fails (here a statement the database refuses, as a
// server that does not answer) leaves the records, their flags and what
// shows them as they were; one that succeeds takes the new records.
TEST_F(DataSetDb, AReopenThatFailsKeepsTheRecordsHeld)
{
    // A single row is read through the parameter, so the record held is easy to tell apart before
    // and after each reopen.
    Provider dsp(*conn);
    dsp.setCommandText(QStringLiteral("SELECT * FROM PESSOA WHERE ID = :ID"));
    dsp.setUpdateMode(UpdateMode::WhereKeyOnly);
    ClientDataSet cds(QStringLiteral("cdsPESSOA"));
    cds.setProvider(&dsp);
    cds.setParam(QStringLiteral("ID"), 1);
    cds.Open();
    QStringList eventos;
    // Records only Closed and Opened events, to show whether a reopen went through closing at all.
    cds.AddListener([&eventos](ClientDataSet&, DataSetEvent e, Field*) {
        if (e == DataSetEvent::Closed || e == DataSetEvent::Opened)
            eventos << (e == DataSetEvent::Closed ? QStringLiteral("fechou") : QStringLiteral("abriu"));
    });

    // A table that does not exist, so the next read fails with DatabaseError.
    dsp.setCommandText(QStringLiteral("SELECT * FROM PESSOA_QUE_NAO_HA WHERE ID = :ID"));
    cds.setParam(QStringLiteral("ID"), 2);
    EXPECT_THROW(cds.Reopen(), DatabaseError);
    // A failed Reopen sends neither event; state, the one record read and its provider flags stay
    // as they were.
    EXPECT_TRUE(eventos.isEmpty()) << eventos.join(' ').toStdString();
    ASSERT_EQ(cds.State(), DataSetState::Browse);
    ASSERT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Ana"));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("ID")).ProviderFlags(), pfInUpdate | pfInWhere | pfInKey);

    // With the statement restored, Reopen sends Closed then Opened, and reads the row of ID 2 with
    // the parameter set before the failed attempt.
    dsp.setCommandText(QStringLiteral("SELECT * FROM PESSOA WHERE ID = :ID"));
    cds.Reopen();
    EXPECT_EQ(eventos, (QStringList{QStringLiteral("fechou"), QStringLiteral("abriu")}));
    ASSERT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Bia"));
}

// ---------------------------------------------------------------- in memory

namespace {

// Defines five fields and creates an empty in-memory dataset: TIPO required with size 10, ID a
// string of size 5, SALDO a Bcd of precision 15. AddFieldDef returns the definition, so its scale
// is set on the result before CreateDataSet.
void makeErrorLog(ClientDataSet& cds)
{
    cds.AddFieldDef(QStringLiteral("SEQ"), FieldType::Integer);
    cds.AddFieldDef(QStringLiteral("TIPO"), FieldType::String, 10, true);
    cds.AddFieldDef(QStringLiteral("ID"), FieldType::String, 5);
    cds.AddFieldDef(QStringLiteral("VALOR"), FieldType::Float);
    cds.AddFieldDef(QStringLiteral("SALDO"), FieldType::Bcd, 15).scale = 2;
    cds.CreateDataSet();
}

// Appends and posts one record; SALDO gets valor * 1000, so 2.5 becomes 2500.
void addRow(ClientDataSet& cds, int seq, const QString& tipo, const QString& id, double valor)
{
    cds.Append();
    cds.FieldByName(QStringLiteral("SEQ")).setValue(seq);
    cds.FieldByName(QStringLiteral("TIPO")).setValue(tipo);
    cds.FieldByName(QStringLiteral("ID")).setValue(id);
    cds.FieldByName(QStringLiteral("VALOR")).setValue(valor);
    cds.FieldByName(QStringLiteral("SALDO")).setValue(valor * 1000);
    cds.Post();
}

} // namespace

TEST(ClientDataSetMemory, ErrorTextsOfThePlatform)
{
    ClientDataSet cds(QStringLiteral("cdsXML_Erros"));
    // Before CreateDataSet the dataset is closed, so even navigation fails.
    expectError([&] { cds.First(); }, QStringLiteral("Cannot perform this operation on a closed dataset"));
    makeErrorLog(cds);
    // Open, but there is no record to delete.
    expectError([&] { cds.Delete(); }, QStringLiteral("Cannot perform this operation on an empty dataset"));
    // This message carries the dataset name given to the constructor.
    expectError([&] { cds.FieldByName(QStringLiteral("NADA")); },
                QStringLiteral("cdsXML_Erros: Field 'NADA' not found"));
    addRow(cds, 1, QStringLiteral("A"), QStringLiteral("1"), 1);
    // addRow posted, so the dataset is back in browse mode and a value cannot be set without Edit.
    expectError([&] { cds.FieldByName(QStringLiteral("SEQ")).setValue(2); },
                QStringLiteral("cdsXML_Erros: Dataset not in edit or insert mode"));
    cds.Append();
    // TIPO is required and the new record leaves it null.
    expectError([&] { cds.Post(); }, QStringLiteral("Field 'TIPO' must have a value"));
    // A non-numeric text for an integer field fails with a conversion message, in Portuguese
    // unlike the platform texts above.
    expectError([&] { cds.FieldByName(QStringLiteral("SEQ")).setValue(QStringLiteral("x1")); },
                QStringLiteral("'x1' não é um número inteiro válido"));
    // Cancel discards the unfinished append, leaving the one posted record.
    cds.Cancel();

    // Unique over TIPO and ID; the record A/1 exists, so posting a second A/1 breaks it.
    IndexDef unique;
    unique.name = QStringLiteral("IX");
    unique.fields = {QStringLiteral("TIPO"), QStringLiteral("ID")};
    unique.unique = true;
    cds.AddIndex(unique);
    cds.Append();
    cds.FieldByName(QStringLiteral("TIPO")).setValue(QStringLiteral("A"));
    cds.FieldByName(QStringLiteral("ID")).setValue(QStringLiteral("1"));
    int postErrors = 0;
    // Abort makes Post throw Abort instead of the key violation, and the record stays in Insert
    // state for the caller to fix or cancel.
    cds.OnPostError = [&](ClientDataSet&, const Error& e, DataAction& action) {
        ++postErrors;
        EXPECT_EQ(e.message(), QStringLiteral("Key violation"));
        action = DataAction::Abort;
    };
    EXPECT_THROW(cds.Post(), Abort);
    EXPECT_EQ(postErrors, 1);
    EXPECT_EQ(cds.State(), DataSetState::Insert);
    cds.Cancel();
    // The rejected record never joined the data.
    EXPECT_EQ(cds.RecordCount(), 1);
}

TEST(ClientDataSetMemory, TextsCutToSizeAndLocateWithoutCase)
{
    ClientDataSet cds;
    makeErrorLog(cds);
    // TIPO is cut to its size 10 and ID to 5 characters; each non-ASCII character counts as one.
    addRow(cds, 1, QStringLiteral("FORNECEDORES-MUITO-LONGO"), QStringLiteral("ÇÃO123456"), 1.5);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("TIPO")).AsString(), QStringLiteral("FORNECEDOR"));
    EXPECT_EQ(cds.FieldByName(QStringLiteral("ID")).AsString(), QStringLiteral("ÇÃO12"));
    addRow(cds, 2, QStringLiteral("Empenho"), QStringLiteral("ação"), 2);

    // fields lists field names separated by semicolons, matched against values in order; seq is
    // the SEQ expected when the record is found.
    struct Case { QString fields; QVariantList values; int options; bool found; int seq; };
    // The second case fails because the stored text is uppercase and no option ignores case; "AÇ"
    // matches the start of the second ID with case ignored; "2" is converted to match SEQ 2; "x"
    // cannot be converted and finds nothing without throwing.
    const QList<Case> cases = {
        {QStringLiteral("TIPO;ID"), {QStringLiteral("fornecedor"), QStringLiteral("ção12")}, loCaseInsensitive, true, 1},
        {QStringLiteral("TIPO;ID"), {QStringLiteral("fornecedor"), QStringLiteral("ção12")}, 0, false, 0},
        {QStringLiteral("TIPO"), {QStringLiteral("EMPENHO")}, loCaseInsensitive, true, 2},
        {QStringLiteral("ID"), {QStringLiteral("AÇ")}, loCaseInsensitive | loPartialKey, true, 2},
        {QStringLiteral("SEQ"), {QStringLiteral("2")}, 0, true, 2},
        {QStringLiteral("SEQ"), {QStringLiteral("x")}, 0, false, 0},
    };
    for (const Case& c : cases) {
        cds.First();
        EXPECT_EQ(cds.Locate(c.fields, c.values, c.options), c.found) << c.fields.toStdString();
        // SEQ is checked only on a match; a miss leaves no record to check.
        if (c.found) {
            EXPECT_EQ(cds.FieldByName(QStringLiteral("SEQ")).AsInteger(), c.seq);
        }
    }
    // Returns TIPO of the record whose SEQ is 1, as it was stored, already cut to size.
    EXPECT_EQ(cds.Lookup(QStringLiteral("SEQ"), {1}, QStringLiteral("TIPO")).toString(), QStringLiteral("FORNECEDOR"));
}

TEST(ClientDataSetMemory, IndexesFindKeyFilterAndRecordNumbers)
{
    ClientDataSet cds;
    makeErrorLog(cds);
    addRow(cds, 1, QStringLiteral("B"), QStringLiteral("2"), 10);
    addRow(cds, 2, QStringLiteral("A"), QStringLiteral("9"), 20);
    addRow(cds, 3, QStringLiteral("B"), QStringLiteral("1"), 30);
    addRow(cds, 4, QStringLiteral("A"), QStringLiteral("3"), 40);
    // Walks the records in the current order and returns their SEQ values.
    auto order = [&] {
        QList<int> seqs;
        for (cds.First(); !cds.Eof(); cds.Next())
            seqs << cds.FieldByName(QStringLiteral("SEQ")).AsInteger();
        return seqs;
    };
    EXPECT_EQ(order(), (QList<int>{1, 2, 3, 4}));
    cds.setIndexFieldNames(QStringLiteral("TIPO;ID"));
    // Sorted by TIPO then ID: A/3 (4), A/9 (2), B/1 (3), B/2 (1).
    EXPECT_EQ(order(), (QList<int>{4, 2, 3, 1}));
    IndexDef desc;
    desc.name = QStringLiteral("DESC");
    desc.fields = {QStringLiteral("TIPO"), QStringLiteral("VALOR")};
    desc.descFields = {QStringLiteral("VALOR")};
    cds.AddIndex(desc);
    cds.setIndexName(QStringLiteral("DESC"));
    // TIPO ascending and VALOR descending: A with 40 then 20, B with 30 then 10, which gives the
    // same order.
    EXPECT_EQ(order(), (QList<int>{4, 2, 3, 1}));
    desc.descFields = {QStringLiteral("TIPO")};
    desc.name = QStringLiteral("DESC2");
    cds.AddIndex(desc);
    cds.setIndexName(QStringLiteral("DESC2"));
    // TIPO descending and VALOR ascending: B with 10 then 30, A with 20 then 40.
    EXPECT_EQ(order(), (QList<int>{1, 3, 2, 4}));

    cds.setIndexFieldNames(QStringLiteral("TIPO;ID"));
    EXPECT_TRUE(cds.FindKey({QStringLiteral("B"), QStringLiteral("2")}));
    // B/2 is SEQ 1, last in TIPO;ID order, so RecNo follows the index, not the order of insertion.
    EXPECT_EQ(cds.RecNo(), 4);
    EXPECT_FALSE(cds.FindKey({QStringLiteral("C")}));
    // A key that is not found leaves the cursor where it was.
    EXPECT_EQ(cds.RecNo(), 4);

    // Keeps VALOR above 15: SEQ 2, 3 and 4, listed in the TIPO;ID order still active.
    cds.setFilter([](ClientDataSet& ds) { return ds.FieldByName(QStringLiteral("VALOR")).AsFloat() > 15; });
    cds.setFiltered(true);
    EXPECT_EQ(cds.RecordCount(), 3);
    EXPECT_EQ(order(), (QList<int>{4, 2, 3}));
    cds.setFiltered(false);
    EXPECT_EQ(cds.RecordCount(), 4);
    // With the filter off and TIPO;ID still set, record 2 is A/9, SEQ 2.
    cds.setRecNo(2);
    EXPECT_EQ(cds.FieldByName(QStringLiteral("SEQ")).AsInteger(), 2);
    // 9 is past the four records.
    expectError([&] { cds.setRecNo(9); }, QStringLiteral("Record not found"));
}

TEST(ClientDataSetMemory, ChangeLogCancelCalcFieldsAndClones)
{
    ClientDataSet cds;
    cds.AddFieldDef(QStringLiteral("A"), FieldType::Integer);
    // A calculated field is not entered by hand; OnCalcFields fills it from A whenever the record
    // is computed, even during Append before Post.
    FieldDef& calc = cds.AddFieldDef(QStringLiteral("DOBRO"), FieldType::Integer);
    calc.kind = FieldKind::Calculated;
    cds.OnCalcFields = [](ClientDataSet& ds) {
        ds.FieldByName(QStringLiteral("DOBRO")).setValue(ds.FieldByName(QStringLiteral("A")).AsInteger() * 2);
    };
    int scrolls = 0;
    cds.AfterScroll = [&](ClientDataSet&) { ++scrolls; };
    cds.CreateDataSet();
    for (int i = 1; i <= 3; ++i) {
        cds.Append();
        cds.FieldByName(QStringLiteral("A")).setValue(i);
        EXPECT_EQ(cds.FieldByName(QStringLiteral("DOBRO")).AsInteger(), 2 * i);
        cds.Post();
    }
    // The three appends become the base data, so later edits are measured against them.
    cds.MergeChangeLog();
    EXPECT_EQ(cds.ChangeCount(), 0);

    ClientDataSet clone;
    // The clone shares the records of cds, so changes made through cds show in it.
    clone.CloneCursor(cds);
    EXPECT_EQ(clone.RecordCount(), 3);

    cds.First();
    cds.Edit();
    cds.FieldByName(QStringLiteral("A")).setValue(10);
    cds.Post();
    cds.Next();
    // Next moves to the record with A = 2, which is deleted.
    cds.Delete();
    cds.Append();
    cds.FieldByName(QStringLiteral("A")).setValue(4);
    cds.Post();
    // One modify, one delete, one insert.
    EXPECT_EQ(cds.ChangeCount(), 3);
    // 3 - 1 + 1 records, and the last one is the appended 4.
    EXPECT_EQ(clone.RecordCount(), 3);   // sees the delete and the append
    clone.Last();
    EXPECT_EQ(clone.FieldByName(QStringLiteral("A")).AsInteger(), 4);

    // The packet keeps the change log.
    const DataPacket packet = cds.Data();
    // The packet carries the change log as a flat list; the test fixes it at 9 entries for these
    // three changes.
    EXPECT_EQ(packet.changeLog.size(), 9);
    ClientDataSet copy;
    // setData rebuilds records and log from the packet, so the copy shows the same pending changes
    // with their old values.
    copy.setData(packet);
    EXPECT_EQ(copy.ChangeCount(), 3);
    EXPECT_EQ(copy.RecordCount(), 3);
    copy.First();
    EXPECT_EQ(copy.GetUpdateStatus(), UpdateStatus::Modified);
    EXPECT_EQ(copy.FieldByName(QStringLiteral("A")).OldValue().toInt(), 1);
    EXPECT_EQ(copy.FieldByName(QStringLiteral("A")).AsInteger(), 10);

    // Undoes all three changes: A is back to 1, 2 and 3.
    cds.CancelUpdates();
    EXPECT_EQ(cds.ChangeCount(), 0);
    // A field added to the open dataset is empty in every record.
    cds.AddFieldDef(QStringLiteral("DB"), FieldType::Integer);
    // The new field holds null in the existing records.
    cds.Last();
    EXPECT_TRUE(cds.FieldByName(QStringLiteral("DB")).IsNull());
    cds.Edit();
    cds.FieldByName(QStringLiteral("DB")).setValue(-1);
    cds.Post();
    EXPECT_EQ(cds.FieldByName(QStringLiteral("DB")).AsInteger(), -1);
    // The edit of the added field was a change, and CancelUpdates drops it too.
    cds.CancelUpdates();
    QList<int> values;
    for (cds.First(); !cds.Eof(); cds.Next())
        values << cds.FieldByName(QStringLiteral("DOBRO")).AsInteger();
    // DOBRO computed from A = 1, 2, 3 shows the edit to 10 and the other changes were undone.
    EXPECT_EQ(values, (QList<int>{2, 4, 6}));
    // Each move above fires AfterScroll.
    EXPECT_GT(scrolls, 0);
}

// Modified: an insert or edit with a value changed since it began. The new
// record's defaults, a value set back to what it was and calculated fields
// are no change; posting or cancelling ends it.
TEST(ClientDataSetMemory, ModifiedIsAValueChangedInTheOpenEdit)
{
    // OnNewRecord below sets B, which must not count as a change.
    ClientDataSet cds;
    cds.AddFieldDef(QStringLiteral("A"), FieldType::Integer);
    cds.AddFieldDef(QStringLiteral("B"), FieldType::String, 10);
    FieldDef& calc = cds.AddFieldDef(QStringLiteral("DOBRO"), FieldType::Integer);
    calc.kind = FieldKind::Calculated;
    cds.OnCalcFields = [](ClientDataSet& ds) {
        ds.FieldByName(QStringLiteral("DOBRO")).setValue(ds.FieldByName(QStringLiteral("A")).AsInteger() * 2);
    };
    // A value set in OnNewRecord is part of the record's starting point, not a change.
    cds.OnNewRecord = [](ClientDataSet& ds) { ds.FieldByName(QStringLiteral("B")).setValue(QStringLiteral("novo")); };
    cds.CreateDataSet();
    EXPECT_FALSE(cds.Modified());
    cds.Append();
    EXPECT_FALSE(cds.Modified()) << "the defaults of a new record";
    cds.FieldByName(QStringLiteral("A")).setValue(1);
    EXPECT_TRUE(cds.Modified());
    cds.Post();
    EXPECT_FALSE(cds.Modified());

    cds.Edit();
    EXPECT_FALSE(cds.Modified());
    cds.FieldByName(QStringLiteral("B")).setValue(QStringLiteral("outro"));
    EXPECT_TRUE(cds.Modified());
    cds.FieldByName(QStringLiteral("B")).setValue(QStringLiteral("novo"));
    EXPECT_FALSE(cds.Modified()) << "set back to what it was";
    // Clear makes A null, which differs from the posted 1.
    cds.FieldByName(QStringLiteral("A")).Clear();
    EXPECT_TRUE(cds.Modified());
    cds.Cancel();
    EXPECT_FALSE(cds.Modified());
    // Cancel restores the posted value 1.
    EXPECT_EQ(cds.FieldByName(QStringLiteral("A")).AsInteger(), 1);
}

// What is pending is compared with what is stored: an insert or edit left
// as it began is dropped by CheckBrowseMode (what every save and every move
// does first), not posted; a record edited back to the values it was read
// with leaves the change log, however many edits it took to get there.
TEST(ClientDataSetMemory, WhatEqualsTheStoredRecordIsNoChange)
{
    ClientDataSet cds;
    cds.AddFieldDef(QStringLiteral("FICHA"), FieldType::Integer);
    cds.AddFieldDef(QStringLiteral("EXP_TCE"), FieldType::String, 1);
    cds.OnNewRecord = [](ClientDataSet& ds) { ds.FieldByName(QStringLiteral("EXP_TCE")).setValue(QStringLiteral("N")); };
    cds.CreateDataSet();
    // FICHA 30 is stored with N, FICHA 31 with S.
    for (int ficha : {30, 31}) {
        cds.Append();
        cds.FieldByName(QStringLiteral("FICHA")).setValue(ficha);
        cds.FieldByName(QStringLiteral("EXP_TCE")).setValue(ficha == 31 ? QStringLiteral("S") : QStringLiteral("N"));
        cds.Post();
    }
    cds.MergeChangeLog();
    // Edits and posts every record with the same mark.
    const auto marcaTodas = [&cds](const char* marca) {
        for (cds.First(); !cds.Eof(); cds.Next()) {
            cds.Edit();
            cds.FieldByName(QStringLiteral("EXP_TCE")).setValue(QString::fromLatin1(marca));
            cds.Post();
        }
    };

    // Untouched: an insert with its defaults only, an edit.
    cds.Append();
    // The append holds only its default, so CheckBrowseMode drops it instead of posting it.
    cds.CheckBrowseMode();
    EXPECT_EQ(cds.State(), DataSetState::Browse);
    EXPECT_EQ(cds.RecordCount(), 2);
    cds.First();
    cds.Edit();
    // Next runs CheckBrowseMode first, which drops the untouched edit.
    cds.Next();
    EXPECT_EQ(cds.ChangeCount(), 0);

    // Marked all, unmarked all, the marked one marked again: as stored.
    marcaTodas("S");
    // Only FICHA 30 changes; 31 already holds S.
    EXPECT_EQ(cds.ChangeCount(), 1);
    marcaTodas("N");
    // FICHA 30 returns to its stored N and leaves the log, but 31 now differs: still one change.
    EXPECT_EQ(cds.ChangeCount(), 1);
    cds.Last();
    cds.Edit();
    cds.FieldByName(QStringLiteral("EXP_TCE")).setValue(QStringLiteral("S"));
    cds.Post();
    // 31 set back to its stored S leaves the log empty.
    EXPECT_EQ(cds.ChangeCount(), 0);
    EXPECT_EQ(cds.GetUpdateStatus(), UpdateStatus::Unmodified);

    // A new record typed into and erased again holds nothing to store; a
    // posted one stays new whatever it holds; a null is no "N".
    cds.Append();
    // Typed and then cleared, the new record again equals its defaults, so CheckBrowseMode drops
    // it.
    cds.FieldByName(QStringLiteral("FICHA")).setValue(32);
    cds.FieldByName(QStringLiteral("FICHA")).Clear();
    cds.CheckBrowseMode();
    EXPECT_EQ(cds.RecordCount(), 2);
    cds.Append();
    // Post, unlike CheckBrowseMode, keeps the new record even though it holds only its default.
    cds.Post();
    EXPECT_EQ(cds.ChangeCount(), 1);
    cds.CancelUpdates();
    cds.First();
    cds.Edit();
    // FICHA 30 is stored with N; null differs from it, so the edit counts as one change.
    cds.FieldByName(QStringLiteral("EXP_TCE")).Clear();
    cds.Post();
    EXPECT_EQ(cds.ChangeCount(), 1);
}

TEST(ClientDataSetMemory, SavedFileLoadsBack)
{
    QTemporaryDir dir;
    ClientDataSet cds;
    makeErrorLog(cds);
    // The first record is merged into the base data; the second stays a pending insert, so the
    // file has to carry the log.
    addRow(cds, 1, QStringLiteral("Ação – €"), QStringLiteral("1"), 2.5);
    cds.MergeChangeLog();
    addRow(cds, 2, QStringLiteral("Outro"), QString(), 0);
    // Both formats go to the same path; LoadFromFile is expected to read either without being told
    // which.
    for (PacketFormat format : {PacketFormat::Xml, PacketFormat::Binary}) {
        const QString path = dir.path() + QStringLiteral("/LOG_ERROS.XML");
        cds.SaveToFile(path, format);
        ClientDataSet back;
        back.LoadFromFile(path);
        EXPECT_EQ(back.RecordCount(), 2);
        // The one pending insert is restored with its status.
        EXPECT_EQ(back.ChangeCount(), 1);
        back.First();
        EXPECT_EQ(back.FieldByName(QStringLiteral("TIPO")).AsString(), QStringLiteral("Ação – €"));
        EXPECT_EQ(back.FieldByName(QStringLiteral("VALOR")).AsFloat(), 2.5);
        // SALDO is 2.5 * 1000, kept as Bcd through the file.
        EXPECT_EQ(back.FieldByName(QStringLiteral("SALDO")).AsFloat(), 2500.0);
        EXPECT_EQ(back.FieldByName(QStringLiteral("SALDO")).DataType(), FieldType::Bcd);
        back.Next();
        EXPECT_EQ(back.GetUpdateStatus(), UpdateStatus::Inserted);
        EXPECT_TRUE(back.FieldByName(QStringLiteral("ID")).IsNull());
    }
}

TEST(ClientDataSetMemory, FileNameSavesOnCloseAndLoadsOnOpen)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/LOG_ERROS.XML");
    ClientDataSet cds;
    // With a file name set, Close saves and Open loads.
    cds.setFileName(path);
    makeErrorLog(cds);
    addRow(cds, 7, QStringLiteral("X"), QStringLiteral("1"), 1);
    cds.Close();   // changed since created: saved
    ASSERT_TRUE(QFile::exists(path));
    ClientDataSet again;
    again.setFileName(path);
    // Opens by loading the file, with no field definitions or CreateDataSet.
    again.Open();
    EXPECT_EQ(again.RecordCount(), 1);
    EXPECT_EQ(again.FieldByName(QStringLiteral("SEQ")).AsInteger(), 7);
    // The file is removed while the dataset is open and nothing has changed.
    QFile::remove(path);
    again.Close();   // the file is missing: saved again
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(DataSetDb, BinaryBlobKeepsEveryByteAndTextBlobReadsAsText)
{
    // SUB_TYPE 0 is a binary blob and SUB_TYPE 1 a text blob.
    conn->execute(QStringLiteral("CREATE TABLE ARQUIVO (ID INTEGER NOT NULL PRIMARY KEY, "
                                 "DADOS BLOB SUB_TYPE 0, NOTA BLOB SUB_TYPE 1)"));
    // Bytes that are not UTF-8: a text decoding would turn them into U+FFFD.
    const QByteArray bytes("PK\x03\x04\xff\xfe\xc3\x28\x00\xe9", 10);
    // Both values are bound by name, the byte array as binary and the string as text.
    conn->execute(QStringLiteral("INSERT INTO ARQUIVO (ID, DADOS, NOTA) VALUES (1, :D, :N)"),
                  {{QStringLiteral("D"), bytes}, {QStringLiteral("N"), QStringLiteral("Observação")}});

    Provider dsp(*conn);
    dsp.setCommandText(QStringLiteral("SELECT ID, DADOS, NOTA FROM ARQUIVO"));
    ClientDataSet cds;
    cds.setProvider(&dsp);
    cds.Open();
    ASSERT_EQ(cds.RecordCount(), 1);
    // Compared as a QByteArray, byte for byte; the explicit length given when building it keeps
    // every one of its ten bytes.
    EXPECT_EQ(cds.FieldByName(QStringLiteral("DADOS")).Value().toByteArray(), bytes);
    // The text blob comes back as a string with its accented characters intact.
    EXPECT_EQ(cds.FieldByName(QStringLiteral("NOTA")).AsString(), QStringLiteral("Observação"));
}
