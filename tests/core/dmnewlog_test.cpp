/*
 * Exercises the log module TdmNewLog against a fresh accounting database. The fixture opens a
 * connection and hands it to the module. Most tests then call one logging method, read LOG_DB back
 * in key order and compare its columns with the exact CRLF-separated log text. The cases cover:
 * dataset inserts, edits and deletes with their key lines; a table without a primary key; the
 * fixed-text operations; truncated user names and the IgnoraLog switch; the per-user CPF cache;
 * the value formatter; and a multi-entity installation, where DB and CPF come from the entity.
 */
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/classe.cadcli.h"
#include "core/uDm.h"
#include "core/uDm_Log.h"
#include "installation.h"
#include "platform/dataset/provider.h"
#include "platform/format.h"
#include "testdb.h"

namespace {

using platform::FieldType;
using platform::UpdateKind;

// A fresh accounting database with an open connection and a log module on it.
class DmNewLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected log texts hold dates as dd/mm/yyyy, so the format is pinned before anything
        // is written.
        testsupport::pinBrazilianFormat();
        const QString banco = testsupport::freshAccountingDb(pasta.path());
        // A fatal failure here ends SetUp before the connection is configured, and gtest then
        // skips the test body.
        ASSERT_FALSE(banco.isEmpty());
        conexao.setCredentials({dbscript::defaultUser(), dbscript::defaultPassword()});
        conexao.setDatabase(banco);
        conexao.open();
        // Every LOG_DB row the fixture's tests read back is written through this connection.
        log.setConexaoProjeto(&conexao);
    }

    // One LOG_DB row read back as text. tabelaNula records whether TABELA was SQL NULL, which the
    // empty string in tabela alone cannot tell apart.
    struct Linha {
        QString usuario, cpf, acao, tabela, log, nomeArq, versao;
        bool tabelaNula = false;
    };

    // Returns all LOG_DB rows ordered by PK_LOG_DB. The tests index the result by call order,
    // which relies on the keys rising with each insert.
    QList<Linha> Linhas()
    {
        platform::Query q(conexao);
        q.setSql("SELECT USUARIO, CPF, ACAO, TABELA, LOG, NOMEARQ, VERSAOARQ FROM LOG_DB ORDER BY PK_LOG_DB");
        q.open();
        QList<Linha> linhas;
        for (; !q.eof(); q.next())
            linhas.append({q.asString("USUARIO"), q.asString("CPF"), q.asString("ACAO"), q.asString("TABELA"),
                           q.asString("LOG"), q.asString("NOMEARQ"), q.asString("VERSAOARQ"), q.isNull("TABELA")});
        q.close();
        return linhas;
    }

    // Records a failure unless exactly one row exists. On an empty table it returns a blank Linha,
    // so the caller's checks fail rather than reading from an empty list. With several rows it
    // returns the first.
    Linha UnicaLinha()
    {
        const auto linhas = Linhas();
        EXPECT_EQ(linhas.size(), 1);
        return linhas.isEmpty() ? Linha{} : linhas.first();
    }

    // Members are destroyed in reverse order, so the temporary folder holding the database file
    // goes last, after the connection and the log module.
    QTemporaryDir pasta;
    platform::Connection conexao{QStringLiteral("dmnewlog_test")};
    TdmNewLog log;
};

} // namespace

// One row goes through an insert, two edits and a delete. The insert text lists only fields that
// have values, so TIPO, never set, is absent. The second edit changes the key itself, giving both
// Old PK 1 and New PK 2. Its changed-field list still repeats the NOME and TIPO changes next to
// EMPRESA 1 -> 2.
TEST_F(DmNewLogTest, InclusaoAlteracaoEExclusaoComLinhasDeChave)
{
    conexao.execute("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA', 1)");
    platform::Provider dsp(conexao);
    dsp.setCommandText("SELECT EMPRESA, NOME, TIPO, TRAVA FROM TABEMPRESA");
    platform::ClientDataSet cds("cdsEmpresa");
    cds.setProvider(&dsp);
    cds.Open();

    cds.Append();
    cds.FieldByName("EMPRESA").setValue(7);
    cds.FieldByName("NOME").setValue(QStringLiteral("CÂMARA"));
    cds.FieldByName("TRAVA").setValue(QDate(2024, 3, 5));
    cds.Post();
    // The table name is passed in lower case here and in mixed case below, yet the row stores it
    // as TABEMPRESA.
    log.Log("ana", "tabempresa", cds, UpdateKind::Insert);

    cds.First();
    cds.Edit();
    cds.FieldByName("NOME").setValue(QStringLiteral("PREFEITURA MUNICIPAL"));
    // Clear leaves TIPO null, which the modify text shows as New=Apagou against Old=1.
    cds.FieldByName("TIPO").Clear();
    cds.Post();
    log.Log("ana", "TabEmpresa", cds, UpdateKind::Modify);

    cds.Edit();
    cds.FieldByName("EMPRESA").setValue(2);
    cds.Post();
    log.Log("ana", "TABEMPRESA", cds, UpdateKind::Modify);

    // cds never applied its changes, so this second dataset over the same provider sees only the
    // stored row EMPRESA=1, PREFEITURA, TIPO=1, and that row is what the delete text lists.
    platform::ClientDataSet lido("cdsLido");
    lido.setProvider(&dsp);
    lido.Open();
    log.Log("ana", "TABEMPRESA", lido, UpdateKind::Delete);   // the row about to go

    const auto linhas = Linhas();
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[0].acao, "INCLUIU");
    EXPECT_EQ(linhas[0].tabela, "TABEMPRESA");
    EXPECT_EQ(linhas[0].log, QStringLiteral(" -> New PK: EMPRESA=7\r\n\r\n---[ Registro Incluído ]---\r\n\r\n"
                                            "EMPRESA=7\r\nNOME=CÂMARA\r\nTRAVA=05/03/2024\r\n"));
    EXPECT_EQ(linhas[1].acao, "ALTEROU");
    EXPECT_EQ(linhas[1].log, QStringLiteral("Old PK: EMPRESA=1\r\n\r\n---[ Campo(s) Alterado(s) ]---\r\n\r\n"
                                            "NOME -> Old=PREFEITURA -> New=PREFEITURA MUNICIPAL\r\n"
                                            "TIPO -> Old=1 -> New=Apagou\r\n"));
    EXPECT_EQ(linhas[2].log, QStringLiteral("Old PK: EMPRESA=1 -> New PK: EMPRESA=2\r\n\r\n"
                                            "---[ Campo(s) Alterado(s) ]---\r\n\r\n"
                                            "EMPRESA -> Old=1 -> New=2\r\n"
                                            "NOME -> Old=PREFEITURA -> New=PREFEITURA MUNICIPAL\r\n"
                                            "TIPO -> Old=1 -> New=Apagou\r\n"));
    EXPECT_EQ(linhas[3].acao, "EXCLUIU");
    EXPECT_EQ(linhas[3].log, QStringLiteral("Old PK: EMPRESA=1\r\n\r\n---[ Registro Excluído ]---\r\n\r\n"
                                            "EMPRESA=1\r\nNOME=PREFEITURA\r\nTIPO=1\r\n"));
    EXPECT_EQ(linhas[3].usuario, "ana");
    EXPECT_EQ(linhas[3].versao, "0.0.0.0");
    EXPECT_FALSE(linhas[3].nomeArq.isEmpty());
}

TEST_F(DmNewLogTest, TabelaSemChavePrimariaEChaveUnicaIxu)
{
    platform::ClientDataSet cds("cdsConfig");
    cds.AddFieldDef("MODULO", FieldType::String, 30);
    cds.AddFieldDef("PARAMETRO", FieldType::String, 60);
    cds.CreateDataSet();
    cds.Append();
    cds.FieldByName("MODULO").setValue("CONTAS");
    cds.FieldByName("PARAMETRO").setValue("X");
    cds.Post();
    // config_zunk is not a table in the database, which produces the leading error line, yet the
    // row is still logged.
    log.Log("ana", "config_zunk", cds, UpdateKind::Insert);
    // Table of no key at all: the dataset's fields of the unique key, and DB
    // which the dataset lacks, shows -1.
    EXPECT_EQ(UnicaLinha().log.toStdString(),
              QStringLiteral("Tabela não existe... Erro no processo de LOG\r\n"
                             " -> New UNQ_IXU: MODULO=CONTAS PARAMETRO=X DB=-1\r\n\r\n"
                             "---[ Registro Incluído ]---\r\n\r\nMODULO=CONTAS\r\nPARAMETRO=X\r\n")
                  .toStdString());
}

// Each fixed-text operation writes exactly one row, six in all, in call order.
TEST_F(DmNewLogTest, TextosDasOutrasOperacoes)
{
    // The parameters follow a Parâmetros heading as name=value lines, with no CRLF after the last
    // one. TABELA is left null.
    log.Log_ExecSQL("ana", "UPDATE X SET A = :A", {{"A", 5}, {"B", "txt"}});
    log.Log_SQL("ana", "texto", TAcao::acBackup);
    log.Log_Msg("ana", "123.456.789-00", "mensagem");
    // The text names the computer with its address in parentheses, then the Windows user, and ends
    // with a blank line.
    log.Log_Login_Completo("ana", "", "PC01", "ana.silva", "10.0.0.5");
    // Only the user is passed, so the module fills the computer line itself. That is why only the
    // start and end of the text are checked.
    log.Log_Login_Erro("ze");
    log.Log_Logout("ana");
    const auto linhas = Linhas();
    ASSERT_EQ(linhas.size(), 6);
    EXPECT_EQ(linhas[0].acao, "EXECUTOU");
    EXPECT_TRUE(linhas[0].tabelaNula);
    EXPECT_EQ(linhas[0].log, QStringLiteral("UPDATE X SET A = :A\r\n\r\n---[ Parâmetros ]---\r\n\r\nA=5\r\nB=txt"));
    EXPECT_EQ(linhas[1].acao, "BACKUP");
    EXPECT_EQ(linhas[2].acao, "MSG");
    EXPECT_EQ(linhas[2].cpf, "");   // the CPF given to Log_Msg is not used
    EXPECT_EQ(linhas[3].log, QStringLiteral("Computador utilizado: PC01 (10.0.0.5)\r\nUsuário do Windows: ana.silva\r\n\r\n"));
    EXPECT_EQ(linhas[4].acao, "ACESSO");
    EXPECT_TRUE(linhas[4].log.endsWith(
        QStringLiteral("Tentativa de acesso com usuário 'ze' não cadastrado ou senha inválida.\r\n\r\n")));
    EXPECT_TRUE(linhas[4].log.startsWith(QStringLiteral("Computador utilizado: ")));
    EXPECT_EQ(linhas[5].acao, "SAIU");
    EXPECT_EQ(linhas[5].log, "");
}

TEST_F(DmNewLogTest, UsuarioCortadoCpfComPontuacaoEIgnoraLog)
{
    // 300 characters of user name are cut to 255 when stored, and the punctuated CPF is kept
    // exactly as passed.
    log.Log_SQL(QString(300, 'u'), "000.000.000-00", "x", TAcao::acSQL);
    const auto linha = UnicaLinha();
    EXPECT_EQ(linha.usuario.size(), 255);
    EXPECT_EQ(linha.cpf, "000.000.000-00");

    // Neither call after IgnoraLog adds a row, so the count stays at the single row written above.
    log.IgnoraLog = true;
    log.Log_SQL("ana", "x", TAcao::acSQL);
    log.setConexaoProjeto(nullptr);   // nothing touches the database
    log.Log_Msg("ana", "x");
    log.setConexaoProjeto(&conexao);
    EXPECT_EQ(Linhas().size(), 1);
}

// getUsuarioCPF finds the user by NOME in SENHA, ignoring case and surrounding spaces. It caches
// the answer per user and prefers a CPF passed in, trimmed, over the lookup.
TEST_F(DmNewLogTest, CpfDoUsuarioLidoUmaVezPorUsuario)
{
    conexao.execute("INSERT INTO SENHA (LOGIN, NOME, CPF) VALUES ('MARIA', 'MARIA SOUZA', '111.222.333-44')");
    // " maria souza " matches NOME 'MARIA SOUZA' after trimming and case folding.
    EXPECT_EQ(log.getUsuarioCPF(" maria souza ", "").toString(), "111.222.333-44");
    conexao.execute("UPDATE SENHA SET CPF = '999' WHERE LOGIN = 'MARIA'");
    // Same user in other case: the cache answers, SENHA is not read again.
    EXPECT_EQ(log.getUsuarioCPF("Maria Souza", "").toString(), "111.222.333-44");
    // A user without CPF gives null; a CPF given wins and fills the cache.
    EXPECT_TRUE(log.getUsuarioCPF("JOAO", "").isNull());
    // " 1.2-3 " is trimmed to "1.2-3" and cached, so the next call for "joao" without a CPF
    // returns it.
    EXPECT_EQ(log.getUsuarioCPF("JOAO", " 1.2-3 ").toString(), "1.2-3");
    EXPECT_EQ(log.getUsuarioCPF("joao", "").toString(), "1.2-3");
    // A CPF made only of punctuation counts as none and yields null.
    EXPECT_TRUE(log.getUsuarioCPF("PEDRO", ".-").isNull());

    // Priming from the log-in: the name and CPF of the SENHA row.
    TdmNewLog outro;
    outro.setConexaoProjeto(&conexao);
    // Looks MARIA up by LOGIN at this point, when her CPF is already 999. The cache answers by
    // NOME even after SENHA is emptied.
    outro.setUsuarioCPF("MARIA", "", "");
    conexao.execute("DELETE FROM SENHA");
    EXPECT_EQ(outro.getUsuarioCPF("maria souza", "").toString(), "999");
}

// FormataValorLog writes numbers with a point even though the pinned format uses a comma. For
// example, 1234.5 gives 1234.50, the currency 0.123456 gives 0.12346 and the BCD text 10.1 gives
// 10.10. A null value and a null string both give Em branco. The last two checks show the global
// separators are unchanged afterwards.
TEST(DmNewLogFormato, ValoresPorTipoSemMudarAsConfiguracoesRegionais)
{
    testsupport::pinBrazilianFormat();
    const struct {
        FieldType tipo;
        QVariant valor;
        QString texto;
    } casos[] = {
        {FieldType::String, QVariant(), "Em branco"},
        {FieldType::String, QString(), "Em branco"},
        {FieldType::String, "abc", "abc"},
        {FieldType::Integer, 42, "42"},
        {FieldType::LargeInt, qlonglong(-9000000000), "-9000000000"},
        {FieldType::Float, 1234.5, "1234.50"},
        {FieldType::Currency, 0.123456, "0.12346"},
        {FieldType::Bcd, QString("10.1"), "10.10"},
        {FieldType::Boolean, true, "True"},
        {FieldType::Date, QDate(2024, 1, 31), "31/01/2024"},
        {FieldType::Time, QTime(13, 5, 9), "13:05:09"},
        {FieldType::DateTime, QDateTime(QDate(2024, 1, 31), QTime(8, 7, 6)), "31/01/2024 08:07:06"},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(TdmNewLog::FormataValorLog(caso.tipo, caso.valor), caso.texto) << caso.texto.toStdString();
    EXPECT_EQ(platform::formatSettings().decimalSeparator, QChar(','));
    EXPECT_EQ(platform::formatSettings().thousandSeparator, QChar('.'));
}

// SENHA holds two ANA rows, with DB 8 and 7, and the main module's Cadcli is opened for entity 7.
// The logged row takes DB 7 and CPF 111 from the row of that entity.
TEST(DmNewLogMultiEntidade, LinhaLevaChaveTemporariaEEntidadeECpfDaEntidade)
{
    testsupport::TempInstallation instalacao;
    instalacao.exportProgramDir();
    {
        testsupport::OpenDb db(instalacao.currentDatabase());
        db.exec("UPDATE VERSAO SET NROSCRIPT = 15344");
        db.exec("INSERT INTO SENHA (LOGIN, NOME, CPF, DB) VALUES ('ANA', 'ANA', '222', 8)");
        db.exec("INSERT INTO SENHA (LOGIN, NOME, CPF, DB) VALUES ('ANA', 'ANA', '111', 7)");
    }
    Tdm modulo;
    modulo.Conexao.open();
    modulo.Cadcli = new TCadCli(modulo.Conexao, 7);
    // dm is the global data module. It is reset to null below, before modulo goes out of scope.
    dm = &modulo;
    {
        TdmNewLog log;
        // Checked before any connection is set: the generated INSERT already carries the DB column
        // after the key.
        EXPECT_TRUE(log.sqlLogTexto().startsWith("INSERT INTO LOG_DB (PK_LOG_DB, DB, USUARIO"));
        log.setConexaoProjeto(&modulo.Conexao);
        log.Log_SQL("ana", "texto", TAcao::acErro);
    }
    platform::Query q(modulo.Conexao);
    q.setSql("SELECT PK_LOG_DB, DB, CPF, ACAO FROM LOG_DB");
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_GT(q.asInteger("PK_LOG_DB"), 0);   // -1 is replaced by the database
    EXPECT_EQ(q.asInteger("DB"), 7);
    EXPECT_EQ(q.asString("CPF"), "111");
    EXPECT_EQ(q.asString("ACAO"), "ERRO");
    q.close();
    dm = nullptr;
    modulo.Conexao.close();
}
