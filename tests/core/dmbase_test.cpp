/*
 * Checks TdmBase through TdmRelatorioTeste, a module with one provider and one client dataset of
 * its own. The fixture builds two fresh databases whose TABEMPRESA tables hold one and two rows,
 * so a row count shows which connection a dataset is bound to. GravaConexao must carry the
 * registered provider, the log and sqlAux to the new connection. Other tests cover message
 * accumulation, mask formatting, generator values, a failed save and the packets returned by
 * TPCASPDataZUNK.
 */
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/uDm_Base.h"
#include "core/uTPCASPDataZUNK.h"
#include "testdb.h"

namespace {

// A module of the kind reports derive: one provider of its own.
class TdmRelatorioTeste : public TdmBase {
public:
    // The provider is built on outra, but registering it lets GravaConexao bind it to another
    // connection later; dspLista is declared first, so it exists before cdsLista points at it.
    explicit TdmRelatorioTeste(platform::Connection& outra)
        : dspLista(outra)
    {
        dspLista.setCommandText("SELECT EMPRESA FROM TABEMPRESA");
        cdsLista.setProvider(&dspLista);
        RegistraProvider(dspLista);
        RegistraClientDataSet(cdsLista);
    }
    platform::Provider dspLista;
    platform::ClientDataSet cdsLista{QStringLiteral("cdsLista")};
};

class DmBaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fixes the decimal comma and dot thousands separator that the formatting checks below
        // expect.
        testsupport::pinBrazilianFormat();
        for (auto* c : {&atual, &anterior}) {
            // atual gets A.FDB and anterior gets B.FDB; an empty path stops the setup.
            const QString banco = testsupport::freshAccountingDb(pasta.path(), c == &atual ? "A.FDB" : "B.FDB");
            ASSERT_FALSE(banco.isEmpty());
            c->setCredentials({dbscript::defaultUser(), dbscript::defaultPassword()});
            c->setDatabase(banco);
        }
        // One row in atual and two in anterior, so RecordCount tells the databases apart.
        atual.execute("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'ATUAL')");
        anterior.execute("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'ANTERIOR')");
        anterior.execute("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'ANTERIOR 2')");
    }
    QTemporaryDir pasta;
    platform::Connection atual{QStringLiteral("dmbase_atual")};
    platform::Connection anterior{QStringLiteral("dmbase_anterior")};
};

} // namespace

TEST_F(DmBaseTest, DatasetsSeguemAConexaoDoModuloELogTambem)
{
    // Built on anterior and then rebound to atual, which the single row read next confirms.
    TdmRelatorioTeste modulo(anterior);
    modulo.GravaConexao(&atual);
    EXPECT_EQ(&modulo.dspLista.connection(), &atual);
    EXPECT_EQ(modulo._Log->ConexaoProjeto(), &atual);
    modulo.cdsLista.Open();
    EXPECT_EQ(modulo.cdsLista.RecordCount(), 1);
    modulo.cdsLista.Close();
    // A report of the previous exercise binds there and back again.
    modulo.GravaConexao(&anterior);
    modulo.cdsLista.Open();
    EXPECT_EQ(modulo.cdsLista.RecordCount(), 2);
    modulo.cdsLista.Close();
    modulo.GravaConexao(&atual);
    // sqlAux follows the module's connection as well, so it reads the atual row.
    modulo.sqlAux()->setSql("SELECT NOME FROM TABEMPRESA");
    modulo.sqlAux()->open();
    EXPECT_EQ(modulo.sqlAux()->asString("NOME"), "ATUAL");
}

TEST_F(DmBaseTest, MensagensMascaraEChave)
{
    TdmBase modulo;
    // "Operation aborted" is stored in Portuguese; the repeated text and the blank one add
    // nothing, and a different text is joined with "\r\r".
    modulo.Tratar_Erro_Base("Operation aborted");
    modulo.Tratar_Erro_Base("Operation aborted");
    modulo.Tratar_Erro_Base("  ");
    EXPECT_EQ(modulo.MsgErro, QStringLiteral("Operação Cancelada"));
    modulo.Tratar_Erro_Base("Outro erro");
    EXPECT_EQ(modulo.MsgErro, QStringLiteral("Operação Cancelada\r\rOutro erro"));
    modulo.MsgPergunta = "p";
    modulo.Condicao = tAlterando;
    // LimparMsgs clears both messages but keeps Condicao, so Alterando still holds.
    modulo.LimparMsgs();
    EXPECT_TRUE(modulo.MsgErro.isEmpty() && modulo.MsgPergunta.isEmpty());
    EXPECT_TRUE(modulo.Alterando());

    // A null value is formatted as zero; -1234567.891 is rounded to two decimals with the
    // Brazilian separators.
    EXPECT_EQ(modulo.FormataComMascara("0.00", QVariant()), "0,00");
    EXPECT_EQ(modulo.FormataComMascara("0.00", -1234567.891), "-1.234.567,89");

    // Returns -1 before any connection is set. The generator name is trimmed and matched
    // regardless of case, so "  log_db " and "LOG_DB" give consecutive values.
    EXPECT_EQ(modulo.Gerar_PGE("tabempresa").toInt(), -1);   // no connection yet
    modulo.GravaConexao(&atual);
    const qint64 primeira = modulo.Gerar_PGE("  log_db ").toLongLong();
    EXPECT_GT(primeira, 0);
    EXPECT_EQ(modulo.Gerar_PGE("LOG_DB").toLongLong(), primeira + 1);
}

TEST_F(DmBaseTest, SalvarFalhaQuandoLinhaRecusada)
{
    TdmRelatorioTeste modulo(atual);
    modulo.GravaConexao(&atual);
    modulo.cdsLista.Open();
    modulo.cdsLista.Append();
    // EMPRESA 1 already exists in atual, so Post succeeds locally and the insert fails only when
    // the packet is applied.
    modulo.cdsLista.FieldByName("EMPRESA").setValue(1);   // duplicate key
    modulo.cdsLista.Post();
    const platform::DataPacket pacote = modulo.cdsLista.Data();
    modulo.cdsLista.Close();
    // The failed apply must throw, leave the dataset closed and leave no transaction open on the
    // connection.
    EXPECT_ANY_THROW(modulo._Salvar({"cdsLista"}, {pacote}));
    EXPECT_FALSE(modulo.cdsLista.Active());
    EXPECT_FALSE(atual.inTransaction());
}

TEST_F(DmBaseTest, AcessoPcaspDevolvePacote)
{
    TPCASPDataZUNK acesso(&atual, &anterior);
    // ExecutaSQL reads from the first connection, so only the one atual row comes back.
    const platform::DataPacket linhas = acesso.ExecutaSQL("SELECT EMPRESA, NOME FROM TABEMPRESA");
    ASSERT_EQ(linhas.rows.size(), 1);
    EXPECT_EQ(linhas.rows[0].values.value(linhas.indexOf("NOME")).toString(), "ATUAL");
    // An empty result still carries its two field definitions, and an unknown table makes
    // ExecutaSQL throw.
    const platform::DataPacket vazio = acesso.ExecutaSQLPCASP("SELECT EMPRESA, NOME FROM TABEMPRESA WHERE 1 = 0");
    EXPECT_EQ(vazio.fields.size(), 2);
    EXPECT_TRUE(vazio.rows.isEmpty());
    EXPECT_ANY_THROW(acesso.ExecutaSQL("SELECT * FROM NAO_EXISTE"));
}
