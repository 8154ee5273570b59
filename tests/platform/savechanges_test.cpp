// The one save of the screens: every pending change of the datasets in one
// transaction, committed only when every row was written; a refusal or an
// error rolls back, leaves every change pending and says what happened.

#include <gtest/gtest.h>

#include "fixturedb.h"
#include "platform/dataset/clientdataset.h"
#include "platform/dataset/provider.h"
#include "platform/dataset/savechanges.h"
#include "platform/db.h"
#include "platform/errors.h"

using namespace platform;

namespace {

// Each test gets this fixture with two PESSOA rows, Ana with 10 and Bia with 20, and both client
// datasets opened on one connection.
class SaveChangesDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        conn->execute(QStringLiteral("INSERT INTO PESSOA (NOME, VALOR) VALUES ('Ana', 10)"));
        conn->execute(QStringLiteral("INSERT INTO PESSOA (NOME, VALOR) VALUES ('Bia', 20)"));
        // Both datasets are set up the same way; ordering PESSOA by ID puts Ana first and Bia
        // second, which altera relies on when it moves with First and Next.
        for (auto [dsp, cds, sql] : {std::tuple{&dspPessoa, &pessoas, "SELECT * FROM PESSOA ORDER BY ID"},
                                     std::tuple{&dspCidade, &cidades, "SELECT * FROM CIDADE ORDER BY CODIGO"}}) {
            dsp->setCommandText(QString::fromLatin1(sql));
            dsp->setUpdateMode(UpdateMode::WhereKeyOnly);
            cds->setProvider(dsp);
            cds->Open();
        }
    }

    // Reads the first column of the first row as an int through a fresh query on the same
    // connection, so the checks see what the database holds rather than the datasets' rows.
    int scalar(const QString& sql)
    {
        Query q(*conn);
        q.setSql(sql);
        q.open();
        return q.value(0).toInt();
    }

    // A city renamed, Ana's amount changed, and Bia's amount typed in
    // the pending edit (a negative one is refused by the table's rule).
    void altera(int valorBia)
    {
        cidades.First();
        cidades.Edit();
        cidades.FieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Recife Antigo"));
        cidades.Post();
        pessoas.First();
        pessoas.Edit();
        pessoas.FieldByName(QStringLiteral("VALOR")).setValue(11);
        pessoas.Post();
        pessoas.Next();
        pessoas.Edit();
        // Bia's edit is left in edit mode without Post: SaveChanges has to post it, as the first
        // test's 21 and the refusal test's two pending pessoas changes show.
        pessoas.FieldByName(QStringLiteral("VALOR")).setValue(valorBia);
    }

    // Members are built in declaration order: the connection needs db, and the providers need the
    // connection, so this order must not change.
    fixture::FixtureDb db;
    std::unique_ptr<Connection> conn = db.connect();
    Provider dspPessoa{*conn}, dspCidade{*conn};
    ClientDataSet pessoas{QStringLiteral("cdsPessoas")}, cidades{QStringLiteral("cdsCidades")};
};

} // namespace

TEST_F(SaveChangesDb, EverythingInOneTransactionWithTheScreensOwnSteps)
{
    altera(21);
    QStringList passos;
    SaveSteps steps;
    // Both steps record whether they ran inside the transaction; the after step also writes a
    // MOVTO row, which the single commit must carry with the dataset changes.
    steps.before = [&] { passos << (conn->inTransaction() ? "antes, na transação" : "antes, fora"); };
    steps.after = [&] {
        passos << (conn->inTransaction() ? "depois, na transação" : "depois, fora");
        conn->execute(QStringLiteral("INSERT INTO MOVTO (EMPRESA, OBS) VALUES (1, 'passo')"));
    };
    const SaveResult r = SaveChanges(*conn, {&cidades, &pessoas}, steps);
    EXPECT_TRUE(r.saved());
    EXPECT_TRUE(r.refused.isEmpty());
    EXPECT_FALSE(r.failure);
    EXPECT_EQ(passos, (QStringList{"antes, na transação", "depois, na transação"}));
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(pessoas.ChangeCount() + cidades.ChangeCount(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT VALOR FROM PESSOA WHERE NOME = 'Bia'")), 21) << "the edit was posted";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CIDADE WHERE NOME = 'Recife Antigo'")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MOVTO")), 1);
}

TEST_F(SaveChangesDb, ARefusedRowWritesNothingAndNamesTheRowAndTheReason)
{
    altera(-5);
    bool depois = false;
    // Only the second step is set here, and it must not run when a row is refused.
    const SaveResult r = SaveChanges(*conn, {&cidades, &pessoas}, {{}, [&] { depois = true; }});
    EXPECT_EQ(r.outcome, SaveResult::Outcome::Refused);
    EXPECT_FALSE(depois) << "the screen's last step runs only when every row was written";
    ASSERT_EQ(r.refused.size(), 1);
    EXPECT_EQ(r.refused[0].dataset, "cdsPessoas");
    // The refusal names the dataset, that the row was an update, and the row's values as sent,
    // with the database's CHECK message.
    EXPECT_EQ(r.refused[0].error.kind, UpdateKind::Modify);
    EXPECT_EQ(r.refused[0].error.values.value("NOME").toString(), "Bia");
    EXPECT_EQ(r.refused[0].error.values.value("VALOR").toDouble(), -5.0);
    EXPECT_TRUE(r.refused[0].error.databaseError);
    EXPECT_TRUE(r.refused[0].error.message.contains("CHECK")) << r.refused[0].error.message.toStdString();

    // Rolled back: the other dataset's change is not written either, and
    // every change is still pending, as typed.
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CIDADE WHERE NOME = 'Recife Antigo'")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT VALOR FROM PESSOA WHERE NOME = 'Ana'")), 10);
    EXPECT_EQ(cidades.ChangeCount(), 1);
    // Ana's posted change and Bia's edit, now posted by the failed save, are both still in the
    // log.
    EXPECT_EQ(pessoas.ChangeCount(), 2);
    // Locate puts the cursor back on Bia so the correction edits her row.
    ASSERT_TRUE(pessoas.Locate(QStringLiteral("NOME"), {QStringLiteral("Bia")}));
    EXPECT_EQ(pessoas.FieldByName(QStringLiteral("VALOR")).AsFloat(), -5.0);

    // Corrected, the same changes are saved whole.
    pessoas.Edit();
    pessoas.FieldByName(QStringLiteral("VALOR")).setValue(5);
    EXPECT_TRUE(SaveChanges(*conn, {&cidades, &pessoas}).saved());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CIDADE WHERE NOME = 'Recife Antigo'")), 1);
    // 11 for Ana plus the corrected 5 for Bia.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(VALOR) FROM PESSOA")), 16);
}

TEST_F(SaveChangesDb, AnErrorOfTheScreensStepRollsBackAndIsHandedBack)
{
    altera(21);
    // The only step given here writes a MOVTO row and then throws; the rollback must undo that row
    // as well as the dataset changes.
    const SaveResult r = SaveChanges(*conn, {&cidades, &pessoas}, {[&] {
                                         conn->execute(QStringLiteral("INSERT INTO MOVTO (EMPRESA) VALUES (1)"));
                                         throw Error(QStringLiteral("passo recusado"));
                                     }});
    EXPECT_EQ(r.outcome, SaveResult::Outcome::Failed);
    ASSERT_TRUE(r.failure);
    // The exception comes back as an exception_ptr; rethrowing it is the way to read its message.
    try {
        std::rethrow_exception(r.failure);
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), "passo recusado");
    }
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MOVTO")), 0);
    EXPECT_EQ(cidades.ChangeCount(), 1);
    EXPECT_EQ(pessoas.ChangeCount(), 2);
}
