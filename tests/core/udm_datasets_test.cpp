/*
 * Exercises the client datasets of the main data module against a temporary installation. The
 * tests cover opening by parameter, appending and applying with generated keys, how refused
 * deletes and edits are reconciled, and joined columns that are shown but not written. They also
 * check rows located by their values and the global transaction running on the main connection.
 * Each test gets a fresh installation and a freshly started dm from the fixture. conta reads
 * single values back through dm->qrAux to check what actually reached the database.
 */
#include <gtest/gtest.h>

#include "core/uDm.h"
#include "core/uTraduzErroBanco.h"
#include "instalacao_fixture.h"
#include "platform/ui/messagebox.h"

namespace {

using platform::ui::RecordingSink;

// The required-field translation, expected when a post fails because the key is empty.
const QString kCampoObrigatorio =
    QStringLiteral("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor");

// An installation with one agent (1), a unit and a manager of that agent,
// and the main data module started on it.
class DatasetsDm : public ::testing::Test {
protected:
    // Inserts one agent, one unit and one manager with explicit codes, then synchronises the
    // generators so later keys go past those codes; the first test sees keys above 1. dm is
    // started only after this data exists.
    void SetUp() override
    {
        inst = corefixture::instalacao();
        ASSERT_TRUE(inst->isValid());
        {
            testsupport::OpenDb db(inst->currentDatabase());
            db.exec("INSERT INTO QUIVA_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (1, '11111111111', 'FULANO')");
            db.exec("INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('0201001', 'SECRETARIA DE SAUDE')");
            db.exec("INSERT INTO QUIVA_GESTOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (1, 1, '0201001')");
            db.exec("EXECUTE PROCEDURE SINCRONIZA_GERADORES");
        }
        dm = new Tdm();
        dm->DataModuleCreate();
    }
    // dm is deleted before the installation it has open is removed.
    void TearDown() override
    {
        delete dm;
        inst.reset();
    }

    // Runs sql on qrAux and returns column N as an integer, so every query must alias its value as
    // N. It also reads single values, not only counts.
    int conta(const QString& sql)
    {
        dm->qrAux.setSql(sql);
        dm->qrAux.open();
        const int n = dm->qrAux.asInteger("N");
        dm->qrAux.close();
        return n;
    }

    std::unique_ptr<testsupport::TempInstallation> inst;
};

} // namespace

TEST_F(DatasetsDm, NewAgentsGetCodigoZeroAndTheirKeyAfterApply)
{
    platform::ClientDataSet& cds = dm->cdsAGENTE;
    // Code 0 matches no agent, so the dataset opens empty and the new rows are the only ones in
    // it.
    cds.setParam("CODIGO", 0);
    cds.Open();
    EXPECT_TRUE(cds.IsEmpty());
    for (const char* nome : {"BELTRANO", "CICRANO"}) {
        cds.Append();
        // New rows start with CODIGO 0; the real key is known only after ApplyUpdates.
        EXPECT_EQ(cds.FieldByName("CODIGO").Value(), QVariant(0));
        cds.FieldByName("NOME").setValue(nome);
        cds.Post();
    }
    // ApplyUpdates returns the number of refused changes. A ChangeCount of 0 afterwards means
    // nothing is left pending.
    EXPECT_EQ(cds.ApplyUpdates(-1), 0);
    EXPECT_EQ(cds.ChangeCount(), 0);
    cds.First();
    const int primeiro = cds.FieldByName("CODIGO").AsInteger();
    cds.Next();
    const int segundo = cds.FieldByName("CODIGO").AsInteger();
    // The applied rows carry their generated keys, rising in append order and above the fixture's
    // code 1.
    EXPECT_GT(primeiro, 1);
    EXPECT_GT(segundo, primeiro);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) AS N FROM QUIVA_AGENTEPOLITICO WHERE CODIGO IN (%1, %2) "
                                   "AND NOME IN ('BELTRANO', 'CICRANO')")
                        .arg(primeiro)
                        .arg(segundo)),
              2);
    cds.Close();
}

TEST_F(DatasetsDm, PostErrorShowsTheTranslationAndStillFails)
{
    RecordingSink caixas;
    platform::ClientDataSet& cds = dm->cdsRESPO;
    cds.Open();
    cds.Append();
    cds.FieldByName("CODIGO").Clear();
    // Post shows the translated error once, then throws and leaves the record in Insert, so the
    // caller must call Cancel.
    EXPECT_THROW(cds.Post(), platform::DatasetError);
    EXPECT_EQ(cds.State(), platform::DataSetState::Insert);
    ASSERT_EQ(caixas.boxes.size(), 1);
    EXPECT_EQ(caixas.boxes[0].icon, platform::ui::Icon::Error);
    EXPECT_EQ(caixas.boxes[0].text, kCampoObrigatorio);
    cds.Cancel();
    cds.Close();
}

// A refused delete comes back; a refused change stays pending as typed. The
// refusal is told once, by the screen's save (core/uGravacao.h), not here.
TEST_F(DatasetsDm, RefusedChangesAreReconciled)
{
    {
        RecordingSink caixas;
        platform::ClientDataSet& cds = dm->cdsAGENTE;
        cds.setParam("CODIGO", 1);
        cds.Open();
        // Agent 1 has a manager pointing at it, so the database refuses the delete at apply.
        cds.Delete();
        EXPECT_TRUE(cds.IsEmpty());
        // The refused delete counts as 1. The row comes back, no change stays pending and no box
        // is shown. The error is kept in LastApplyErrors for the caller to classify.
        EXPECT_EQ(cds.ApplyUpdates(-1), 1);
        EXPECT_EQ(cds.ChangeCount(), 0);
        ASSERT_EQ(cds.RecordCount(), 1);
        EXPECT_EQ(cds.FieldByName("NOME").AsString(), "FULANO");
        EXPECT_EQ(conta("SELECT COUNT(*) AS N FROM QUIVA_AGENTEPOLITICO"), 1);
        EXPECT_TRUE(caixas.boxes.isEmpty());
        ASSERT_EQ(cds.LastApplyErrors().size(), 1);
        EXPECT_EQ(ClassificaErroBanco(cds.LastApplyErrors()[0].message).tipo,
                  TipoErroBanco::ChaveEstrangeiraComDependentes);
        cds.Close();
    }
    {
        RecordingSink caixas;
        platform::ClientDataSet& cds = dm->cdsGESTOR;
        cds.setParam("CODIGO", 1);
        cds.Open();
        cds.Edit();
        // No agent 99 exists, so this update is refused. Unlike a delete, the edit stays pending
        // with the typed value while the database keeps 1.
        cds.FieldByName("CODIGO_AG").setValue(99);
        cds.Post();
        EXPECT_EQ(cds.ApplyUpdates(-1), 1);
        EXPECT_EQ(cds.ChangeCount(), 1);
        EXPECT_EQ(cds.FieldByName("CODIGO_AG").AsInteger(), 99);
        EXPECT_EQ(conta("SELECT CODIGO_AG AS N FROM QUIVA_GESTOR WHERE CODIGO = 1"), 1);
        EXPECT_TRUE(caixas.boxes.isEmpty());
        // The pending change is discarded before closing.
        cds.CancelUpdates();
        cds.Close();
    }
}

TEST_F(DatasetsDm, TermDatasetsShowTheJoinedNamesAndWriteOnlyTheirOwnColumns)
{
    platform::ClientDataSet& gestor = dm->cdsGESTOR;
    gestor.setParam("CODIGO", 1);
    gestor.Open();
    // Name and CPF come from the joined agent row, and the unit name from the joined unit row.
    EXPECT_EQ(gestor.FieldByName("NOME").AsString(), "FULANO");
    EXPECT_EQ(gestor.FieldByName("CPF").AsString(), "11111111111");
    EXPECT_EQ(gestor.FieldByName("NOME_UNIDADE").AsString(), "SECRETARIA DE SAUDE");
    gestor.Close();

    platform::ClientDataSet& ordenador = dm->cdsORDENADOR;
    ordenador.Open();
    ordenador.Append();
    ordenador.FieldByName("CODIGO_AG").setValue(1);
    ordenador.FieldByName("UNIDADE").setValue("0201001");
    // NOME and CPF are joined columns. The values typed here are not written to the agent, whose
    // row keeps its own name and CPF.
    ordenador.FieldByName("NOME").setValue("OUTRO NOME");
    ordenador.FieldByName("CPF").setValue("22222222222");
    ordenador.Post();
    EXPECT_EQ(ordenador.ApplyUpdates(-1), 0);
    // CODIGO is filled with the generated key after apply.
    EXPECT_GT(ordenador.FieldByName("CODIGO").AsInteger(), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) AS N FROM QUIVA_ORDENADOR WHERE CODIGO_AG = 1 AND UNIDADE = '0201001'"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) AS N FROM QUIVA_AGENTEPOLITICO WHERE NOME = 'FULANO' AND CPF = '11111111111'"),
              1);
    ordenador.Close();
}

TEST_F(DatasetsDm, ContributionRowsAreFoundByTheirValues)
{
    dm->qrAux.setSql("INSERT INTO MORVA_CPP (TPREGIME, DESCREGIME, TPFOLHA, DESCFOLHA, VLBASECALC, MES, EMPRESA) "
                     "VALUES (1, 'RGPS', 1, 'NORMAL', 1234.5, '01', 1)");
    dm->qrAux.exec();
    dm->qrAux.setSql("INSERT INTO MORVA_CPP (TPREGIME, DESCREGIME, TPFOLHA, DESCFOLHA, VLBASECALC, MES, EMPRESA) "
                     "VALUES (1, 'RGPS', 1, 'NORMAL', 1234.5, '02', 1)");
    dm->qrAux.exec();
    platform::ClientDataSet& cds = dm->cdsMORVA_CPP;
    // The two rows differ only in MES. The edit must reach the '01' row and leave VLDEVIDO of the
    // '02' row NULL.
    cds.setCommandText("select * from MORVA_CPP where MES = '01'");
    cds.Open();
    ASSERT_EQ(cds.RecordCount(), 1);
    // Displayed with a dot for thousands and a comma before two decimals.
    EXPECT_EQ(cds.FieldByName("VLBASECALC").DisplayText(), "1.234,50");
    cds.Edit();
    cds.FieldByName("VLDEVIDO").setValue(10.25);
    cds.Post();
    EXPECT_EQ(cds.ApplyUpdates(-1), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) AS N FROM MORVA_CPP WHERE VLDEVIDO = 10.25 AND MES = '01'"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) AS N FROM MORVA_CPP WHERE VLDEVIDO IS NULL AND MES = '02'"), 1);
    cds.Close();
}

TEST_F(DatasetsDm, TheGlobalTransactionRunsOnTheMainConnection)
{
    ASSERT_NE(Transacao, nullptr);
    EXPECT_EQ(&Transacao->connection(), &dm->Conexao);
    platform::ClientDataSet& cds = dm->cdsAGENTE;
    cds.Open();
    cds.Append();
    cds.FieldByName("NOME").setValue("BELTRANO");
    cds.Post();
    // The apply runs inside the global transaction. After the rollback the dataset still counts
    // the change as pending, and the table holds only the fixture's agent.
    Transacao->start();
    EXPECT_EQ(cds.ApplyUpdates(-1), 0);
    Transacao->rollback();
    EXPECT_EQ(cds.ChangeCount(), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) AS N FROM QUIVA_AGENTEPOLITICO"), 1);
    cds.Close();
    // Deleting dm clears Transacao, so the global transaction does not outlive its connection.
    delete dm;
    EXPECT_EQ(Transacao, nullptr);
}
