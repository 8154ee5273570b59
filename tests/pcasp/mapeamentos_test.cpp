// Account mappings, the nature catalogue and the movement probes, on fresh
// PCASP and accounting databases read through the program's data access.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/uTPCASPDataZUNK.h"
#include "pcasp/uPCASP.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "testdb.h"

namespace {

// The program's data access, recording every statement.
class Contador : public IPCASPDataAccess {
public:
    Contador(platform::Connection& contabil, platform::Connection& pcasp) : m_real(&contabil, &pcasp) {}
    // These lists hold every statement sent to each database, in order. Tests use their size to
    // count queries and last() or first() to check the text.
    QStringList sqlPcasp, sqlContabil;

    // The statement is recorded before it is forwarded, so one that throws is still counted.
    platform::DataPacket ExecutaSQLPCASP(const QString& sql) override
    {
        sqlPcasp << sql;
        return m_real.ExecutaSQLPCASP(sql);
    }
    platform::DataPacket ExecutaSQL(const QString& sql) override
    {
        sqlContabil << sql;
        return m_real.ExecutaSQL(sql);
    }

private:
    // This is the real data access over the two connections; Contador only watches the statements
    // passing through.
    TPCASPDataZUNK m_real;
};

// Each test gets a fresh pair of databases in its own temporary directory. SetUp fails the test if
// either path comes back empty.
class Mapeamentos : public ::testing::Test {
protected:
    void SetUp() override
    {
        pcasp = testsupport::freshPcaspDb(dir.path());
        contabil = testsupport::freshAccountingDb(dir.path());
        ASSERT_FALSE(pcasp.isEmpty());
        ASSERT_FALSE(contabil.isEmpty());
    }

    // Statements run before the context reads the databases.
    void naPcasp(const QStringList& sqls) { executa(pcasp, sqls); }
    void naContabil(const QStringList& sqls) { executa(contabil, sqls); }

    // The context of a state and exercise; the counters start empty.
    TPCASP& contexto(const QString& uf, const QString& ano)
    {
        // Both connections get the default credentials and are opened on every call. Tests that
        // build a second context close both first so they can be reopened here.
        for (auto* c : {&conexaoContabil, &conexaoPcasp})
            c->setCredentials({dbscript::defaultUser(), dbscript::defaultPassword()});
        conexaoContabil.setDatabase(contabil);
        conexaoPcasp.setDatabase(pcasp);
        conexaoContabil.open();
        conexaoPcasp.open();
        // The context and the test share the recorder, so the test can still read the statement
        // lists after the context is built.
        dados = std::make_shared<Contador>(conexaoContabil, conexaoPcasp);
        ctx = std::make_unique<TPCASP>(uf, ano, dados, -1);
        // Clearing after construction drops whatever the constructor ran, leaving only the
        // statements of the calls under test.
        dados->sqlPcasp.clear();
        dados->sqlContabil.clear();
        return *ctx;
    }

    // Members are destroyed in reverse order of declaration. The context and both connections
    // therefore go before this directory is deleted.
    QTemporaryDir dir;
    QString pcasp, contabil;
    platform::Connection conexaoContabil{QStringLiteral("mapeamentos_contabil")};
    platform::Connection conexaoPcasp{QStringLiteral("mapeamentos_pcasp")};
    std::shared_ptr<Contador> dados;
    std::unique_ptr<TPCASP> ctx;

private:
    // Each batch opens its own SYSDBA connection and stops at the first failing statement.
    // ASSERT_TRUE returns only from this helper, so the calling test keeps running after a
    // failure.
    static void executa(const QString& banco, const QStringList& sqls)
    {
        testsupport::OpenDb db(banco, "SYSDBA");
        for (const QString& s : sqls)
            ASSERT_TRUE(db.exec(s)) << s.toStdString();
    }
};

// Builds a TABCATEC row for year 2024 with CONTA_VARIACAO set to 311, where an empty desdobro or
// debit becomes NULL. The desdobro is quoted here, but debito is pasted in as given, so callers
// pass it already quoted.
QString natureza(const QString& catec, const QString& uf, const QString& c, const QString& g, const QString& m,
                 const QString& e, const QString& d, const QString& tipo, const QString& debito = {})
{
    return QString("INSERT INTO TABCATEC (CATEC, UF, ANO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, TIPO, "
                   "EMPENHO_DEBITO, CONTA_VARIACAO) VALUES ('%1', '%2', '2024', '%3', '%4', '%5', '%6', %7, '%8', "
                   "%9, '311')")
        .arg(catec, uf, c, g, m, e, d.isEmpty() ? "NULL" : "'" + d + "'", tipo,
             debito.isEmpty() ? "NULL" : debito);
}

} // namespace

TEST_F(Mapeamentos, DespesaReadsTheStateTableAndReplacesTheMarker)
{
    naPcasp({"UPDATE ESTADOS_PCASP SET UTILIZA_DESPESA_PADRAO = 'N' WHERE UF = 'PE'",
             natureza("3390300100", "PE", "3", "3", "90", "30", "01", "A",
                      "'/*CONTA*/ LIKE ''622%'' AND /*CONTA*/ <> ''6221399'''")});
    TPCASP& p = contexto("PE", "2024");
    auto r = p.GetDespesa("3.3.90.30.01");
    EXPECT_EQ(r->GetFiltroDebito(), "BALCO LIKE '622%' AND BALCO <> '6221399'");
    // The debit account is the row's CONTA_VARIACAO, which the helper sets to 311.
    EXPECT_EQ(r->GetContaDebito(), "311");
    // There is exactly one query, keyed by nature, state and year, with a trailing space.
    EXPECT_EQ(dados->sqlPcasp, QStringList{"select * from TABCATEC where CATEC = '3390300100' and uf = 'PE' "
                                           "and ano = '2024' "});

    // a miss outside RS: four empty texts after one query
    dados->sqlPcasp.clear();
    r = p.GetDespesa("3.3.90.39.01");
    // An unknown nature outside RS gives empty accounts and filters and never touches the
    // accounting database.
    EXPECT_EQ(r->GetContaDebito() + r->GetContaCredito() + r->GetFiltroDebito() + r->GetFiltroCredito(), "");
    EXPECT_EQ(dados->sqlPcasp.size(), 1);
    EXPECT_TRUE(dados->sqlContabil.isEmpty());

    // quotes in the nature stay inside the literal
    r = p.GetDespesa("x' OR '1'='1");
    // The quoted text finds no row, so the debit account is empty.
    EXPECT_EQ(r->GetContaDebito(), "");
}

TEST_F(Mapeamentos, DespesaOfRsFallsBackToItsOwnMappingsByTheDottedCode)
{
    // RS reads TABCATEC_SUB from the accounting database, keyed by the dotted code. The second row
    // is flagged IMPORTADO 'S'.
    naContabil({"INSERT INTO TABCATEC_SUB (CATECSUB, VALIDO, IMPORTADO, EMPENHO_DEBITO, EMPENHO_CREDITO, "
                "CONTA_VARIACAO, CONTA_COMPETEN) VALUES ('3.3.90.30.01', 'S', 'N', '/*CONTA*/ = ''1''', "
                "'/*CONTA*/ = ''2''', '399', '299')",
                "INSERT INTO TABCATEC_SUB (CATECSUB, VALIDO, IMPORTADO, CONTA_VARIACAO) "
                "VALUES ('3.3.90.30.02', 'S', 'S', '999')"});
    TPCASP& p = contexto("RS", "2024");
    auto r = p.GetDespesa("3.3.90.30.01");
    EXPECT_EQ(r->GetContaDebito(), "399");
    EXPECT_EQ(r->GetContaCredito(), "299");
    EXPECT_EQ(r->GetFiltroDebito(), "BALCO = '1'");
    EXPECT_EQ(r->GetFiltroCredito(), "BALCO = '2'");
    // The lookup sends one query to the accounting database.
    EXPECT_EQ(dados->sqlContabil.size(), 1);
    // an imported row does not count
    EXPECT_EQ(p.GetDespesa("3.3.90.30.02")->GetContaDebito(), "");
}

TEST_F(Mapeamentos, ReceitaByTheCutKeyOfTheRevenueState)
{
    TPCASP& p = contexto("PE", "2024");   // the demo rows: PE's own revenue table
    // The revenue key is cut from the dotted code: 1.1.1.2.50.1.1.1.00 without its dots is
    // 111250111100, and its first eight digits give 11125011.
    auto r = p.GetReceita("1.1.1.2.50.1.1.1.00");
    EXPECT_EQ(r->GetContaBalcoPatrimV(), "411250100");
    EXPECT_EQ(r->GetFiltroBalcoPatrimV(), "BALCO LIKE '4112%'");
    EXPECT_EQ(r->GetFiltroBalcoPatrimC(), "BALCO LIKE '1121%'");
    EXPECT_EQ(dados->sqlPcasp.last(), "select * from tabreceita where codre = '11125011' and uf = 'PE' and ano = '2024' ");
    // A code with no row gives empty texts.
    EXPECT_EQ(p.GetReceita("9.9")->GetContaBalcoPatrimC(), "");
}

TEST_F(Mapeamentos, ContraAccountOfThePreviousExercise)
{
    // The 2024 row for 211110101 lies outside the year searched. The 2023 row for 299000000 sorts
    // last by GRUPO, which lets the test check the end of the list.
    naPcasp({"INSERT INTO GRUPO (GRUPO, CONTA, D_C, EVENTO, ANO, UF) VALUES ('09', '299000000', 'D', '8.13-22', '2023', 'PE')",
             "INSERT INTO GRUPO (GRUPO, CONTA, D_C, EVENTO, ANO, UF) VALUES ('01', '211110101', 'D', '8.13-22', '2024', 'PE')"});
    TPCASP& p = contexto("PE", "2024");
    EXPECT_EQ(p.GetContaContrapartida("211110101"), "218910101");   // 2023's next row
    // The lookup reads the year before the context's, ordered by GRUPO. The answer is the CONTA of
    // the row after the match.
    EXPECT_TRUE(dados->sqlPcasp.first().contains("ANO='2023' AND UF = 'PE' ORDER BY GRUPO"));
    // Only debit rows are matched, and 218910101 is a credit row.
    EXPECT_EQ(p.GetContaContrapartida("218910101"), "");   // a credit row
    EXPECT_EQ(p.GetContaContrapartida("299000000"), "");   // the last row has no next one
    // Accounts are compared whole, so a prefix of 211110101 matches nothing.
    EXPECT_EQ(p.GetContaContrapartida("21111010"), "");    // whole value only
}

TEST_F(Mapeamentos, NatureCatalogue)
{
    naPcasp({natureza("3.3.90.30.99", "ZZ", "3", "3", "90", "39", "99", "S"),
             natureza("3.1.90.94", "ZZ", "3", "1", "90", "94", "", "A"),
             natureza("9.9.99.99.99", "ZZ", "9", "9", "99", "99", "99", "A")});
    TPCASP& p = contexto("PE", "2024");
    EXPECT_TRUE(p.ExisteNatureza("3.3.90.30.00", true));
    EXPECT_TRUE(p.ExisteNatureza("3.3.90.30.00", false));
    EXPECT_TRUE(p.ExisteNatureza("3.3.90.30", false));    // the synthetic row (empty desdobro = null)
    EXPECT_FALSE(p.ExisteNatureza("3.3.90.30", true));
    EXPECT_TRUE(p.ExisteNatureza("3.3.90.39.99", false));
    EXPECT_FALSE(p.ExisteNatureza("3.3.90.39.99", true));
    EXPECT_FALSE(p.ExisteNatureza("x' OR '1'='1", false));
    EXPECT_EQ(dados->sqlPcasp.size(), 1);   // the cache is loaded once

    EXPECT_EQ(p.GetFiltroNatureza("3.3.90.30.01", ""), " TABCATEC.CATEC LIKE '339030%' ");
    EXPECT_EQ(p.GetFiltroNatureza("3.3.90.47", ""), " TABCATEC.CATEC LIKE '3390%' ");
    EXPECT_EQ(p.GetFiltroNatureza("3.3.71.47", ""), " TABCATEC.CATEC LIKE '33%' ");
    EXPECT_EQ(p.GetFiltroNatureza("3.2.71.47", ""), " TABCATEC.CATEC LIKE '3%' ");
    // Natures that match nothing give the prefix -1, as does the quoted text. 7.1 gives 99999999.
    EXPECT_EQ(p.GetFiltroNatureza("5.1.00.00", ""), " TABCATEC.CATEC LIKE '-1%' ");
    EXPECT_EQ(p.GetFiltroNatureza("7.1.00.00", ""), " TABCATEC.CATEC LIKE '99999999%' ");
    EXPECT_EQ(p.GetFiltroNatureza("x' OR '1'='1", ""), " TABCATEC.CATEC LIKE '-1%' ");
    // The filters are built from the cached catalogue with no further query.
    EXPECT_EQ(dados->sqlPcasp.size(), 1);
    // the filter is off afterwards
    EXPECT_TRUE(p.ExisteNatureza("4.4.90.51.00", true));

    const platform::DataPacket tabela = p.GetTabelaNaturezas();
    EXPECT_EQ(tabela.fields.size(), 3);
    EXPECT_EQ(tabela.rows.size(), 8);
}

TEST_F(Mapeamentos, NatureConditionOfGoAndThe2021Widenings)
{
    // Every TABCATEC row is moved to 2021 so the GO, AC and SP contexts of that year read them.
    naPcasp({natureza("3.1.90.94", "ZZ", "3", "1", "90", "94", "", "A"),
             natureza("3.3.20.01.01", "ZZ", "3", "3", "20", "01", "01", "A"),
             "UPDATE TABCATEC SET ANO = '2021'",
             // the widenings follow the expense state
             "UPDATE ESTADOS_PCASP SET UTILIZA_DESPESA_PADRAO = 'N' WHERE UF = 'AC'"});
    TPCASP& go = contexto("GO", "2021");
    EXPECT_EQ(go.GetFiltroNatureza("3.3.90.94", ""), " TABCATEC.CATEC LIKE '319094%' ");
    // Both connections are closed so the next contexto() call can reopen them on the same names.
    conexaoContabil.close();
    conexaoPcasp.close();
    TPCASP& ac = contexto("AC", "2021");
    // For AC in 2021, desdobro 01 widens the filter with the 339098 and 339198 prefixes, while 02
    // keeps the single prefix.
    EXPECT_EQ(ac.GetFiltroNatureza("3.3.20.01", "01"),
              " (( TABCATEC.CATEC LIKE '332001%' ) OR (TABCATEC.CATEC LIKE '339098%') OR "
              "(TABCATEC.CATEC LIKE '339198%')) ");
    EXPECT_EQ(ac.GetFiltroNatureza("3.3.20.01", "02"), " TABCATEC.CATEC LIKE '332001%' ");
    conexaoContabil.close();
    conexaoPcasp.close();
    TPCASP& sp = contexto("SP", "2021");
    EXPECT_EQ(sp.GetFiltroNatureza("3.3.90.30", ""), " TABCATEC.CATEC LIKE '339030%' ");
    // For SP, the nature 3.3.90.93.98 keeps 3390 and adds 339098.
    EXPECT_EQ(sp.GetFiltroNatureza("3.3.90.93.98", ""),
              " (( TABCATEC.CATEC LIKE '3390%' ) OR (TABCATEC.CATEC LIKE '339098%')) ");
}

TEST_F(Mapeamentos, ModalityThirty)
{
    // In MT for 2020, only modality 90 with element 30 or 32 answers true.
    TPCASP& mt = contexto("MT", "2020");
    EXPECT_TRUE(mt.NaturezaModalidade30("3.3.90.30"));
    EXPECT_FALSE(mt.NaturezaModalidade30("3.3.71.30"));
    EXPECT_TRUE(mt.NaturezaModalidade30("3.3.90.32"));
    EXPECT_FALSE(mt.NaturezaModalidade30("3.3.71.32"));
    EXPECT_FALSE(mt.NaturezaModalidade30("3.3.90.39"));
    conexaoContabil.close();
    conexaoPcasp.close();
    // The same nature answers false for MT in 2019 and for PE in 2024.
    EXPECT_FALSE(contexto("MT", "2019").NaturezaModalidade30("3.3.90.32"));
    conexaoContabil.close();
    conexaoPcasp.close();
    EXPECT_FALSE(contexto("PE", "2024").NaturezaModalidade30("3.3.90.32"));
}

TEST_F(Mapeamentos, AuxiliaryFileBytesOrNull)
{
    naPcasp({"INSERT INTO ARQ_AUX (CODIGO, NOMEARQ, DADOS) VALUES (2, 'MODELO.TXT', x'000D0A41')"});
    TPCASP& p = contexto("PE", "2024");
    // The file name is matched without regard to case, and the stored bytes come back unchanged.
    EXPECT_EQ(p.GetArquivoAuxiliar("modelo.txt").toByteArray(), QByteArray::fromHex("000D0A41"));
    // Leiame.Txt is answered even though no row for it is inserted here.
    EXPECT_EQ(p.GetArquivoAuxiliar("Leiame.Txt").toByteArray(), "Arquivo auxiliar do PCASP");
    // A name with no row gives a null value rather than an empty one, and so does the quoted name.
    EXPECT_TRUE(p.GetArquivoAuxiliar("nenhum.txt").isNull());
    EXPECT_TRUE(p.GetArquivoAuxiliar("x' OR '1'='1").isNull());
}

TEST_F(Mapeamentos, MovementOfTheExerciseAndOfAMonth)
{
    naContabil({"INSERT INTO TABEMPRESA (EMPRESA, ABERTURA_DIARIO) VALUES (3, 'S')",
                "INSERT INTO TABEMPRESA (EMPRESA, ABERTURA_DIARIO) VALUES (4, 'N')"});
    TPCASP& p = contexto("PE", "2024");
    // With a blank company the query has no empresa condition, and month 0 answers true.
    EXPECT_TRUE(p.TemMovimentoMes(0, " "));
    EXPECT_FALSE(dados->sqlContabil.last().contains("empresa  ="));
    // Company 3, with ABERTURA_DIARIO 'S', answers true; company 4, with 'N', answers false.
    EXPECT_TRUE(p.TemMovimentoMes(0, "3"));
    EXPECT_TRUE(dados->sqlContabil.last().endsWith("and a.empresa  = '3' "));
    EXPECT_FALSE(p.TemMovimentoMes(0, "4"));
    // A company text holding quotes makes the call throw platform::Error instead of returning an
    // answer.
    EXPECT_THROW(p.TemMovimentoMes(0, "3' OR '1'='1"), platform::Error);
    dados->sqlContabil.clear();
    // Months 13 to 15, 255 and -1 answer false without sending any query.
    for (const int mes : {13, 14, 15, 255, -1})
        EXPECT_FALSE(p.TemMovimentoMes(mes, "")) << mes;
    EXPECT_TRUE(dados->sqlContabil.isEmpty());
    EXPECT_FALSE(p.TemMovimentoMes(3, ""));
    // Month 3 with no movement runs five probes before answering false; the next test makes each
    // one succeed in turn.
    EXPECT_EQ(dados->sqlContabil.size(), 5);
}

// Each probe of a month finds movement on its own; the earlier ones ran
// and found none.
TEST_F(Mapeamentos, EachMonthProbeAlone)
{
    // Every case shares these rows for company 3, and the probe rows below refer to FICHA 1.
    const QStringList comum = {"INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 3, 'N')",
                               "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 3, 'N')"};
    // Each pair holds the query count at which that probe finds March movement, together with the
    // rows that make it succeed.
    const std::pair<int, QStringList> sondas[] = {
        {1, {"INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, BALCO, EMPRESA) VALUES ('C1', 1, '001', '111', 3)",
             "INSERT INTO DESCON_DETALHE (CONTA, CONTAD) VALUES ('C1', 1)",
             "INSERT INTO ORDCAI (REG, CONTA, CONTAD, DTLAN, DEBIT, CREDI) VALUES (1, 'C1', 1, '2024-03-05', 10, 0)",
             // an opening entry of 1 January is no movement
             "INSERT INTO ORDCAI (REG, CONTA, CONTAD, DTLAN, DEBIT, CREDI) VALUES (2, 'C1', 1, '2024-01-01', 10, 0)"}},
        {2, {"INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (1, 1, '2024-03-05', 50)"}},
        {3, {"INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (1, 1, '2024-02-05', 50)",
             "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 1, '2024-03-07', 50)"}},
        {4, {"INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR) VALUES (1, 1, '2024-03-08', 5)"}},
        {5, {"INSERT INTO RECALP (NLANC, FICHA, DTLAN, VALOR) VALUES (1, 1, '2024-03-09', 5)"}},
    };
    for (const auto& [indice, linhas] : sondas) {
        SCOPED_TRACE(indice);
        // Each case gets a fresh accounting database in a directory that lasts one iteration, so
        // rows from an earlier probe cannot carry over.
        QTemporaryDir outro;
        contabil = testsupport::freshAccountingDb(outro.path());
        naContabil(comum + linhas);
        TPCASP& p = contexto("PE", "2024");
        EXPECT_TRUE(p.TemMovimentoMes(3, "3"));
        // The query count equals the probe's number, so the earlier probes ran and found nothing
        // and the later ones were never sent.
        EXPECT_EQ(dados->sqlContabil.size(), indice);
        // The same rows give no movement for company 4, for April, or for January.
        EXPECT_FALSE(p.TemMovimentoMes(3, "4"));
        EXPECT_FALSE(p.TemMovimentoMes(4, ""));
        EXPECT_FALSE(p.TemMovimentoMes(1, "")) << "January";
        // The connections are closed before the loop's directory is destroyed and before
        // contexto() reopens them on the next database.
        conexaoContabil.close();
        conexaoPcasp.close();
    }
}
