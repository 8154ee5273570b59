/*
 * Runs VERIFICACOES_COM_ERRO against databases built by the BancoChecker fixture and compares the
 * lines it returns. VerificacoesComErro pins the Brazilian number format, which the expected
 * amounts such as -1.234,500 depend on. It reads CORR_EXTRA back through a connection of its own.
 * CorrecaoExtras adds a database for the exercise before the current one. It tests that the
 * extra-commitment correction moves a carried-over commitment to the current extra sheet once and
 * records "C". It also tests that the correction rolls back, or reports its failure, when it
 * cannot finish.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "banco_checker.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/format.h"

class VerificacoesComErro : public BancoChecker {
protected:
    void SetUp() override
    {
        BancoChecker::SetUp();
        // Pinned after the base SetUp, so every expected amount uses '.' for thousands and ',' for
        // decimals whatever the machine locale.
        testsupport::pinBrazilianFormat();
    }

    QString corrExtra(const QString& arquivo)
    {
        // A separate connection, so the value read here is what the checker left in the database,
        // not what its own connection holds.
        testsupport::OpenDb db(arquivo);
        return db.scalar("SELECT CORR_EXTRA FROM CADCLI").toString();
    }
};

TEST_F(VerificacoesComErro, ACleanDatabaseGivesNoLineAndNoPreviousYearLeavesTheStateNull)
{
    entidade("PE", "2024");
    exec("UPDATE CADCLI SET CORR_EXTRA = 'X'");
    auto c = cria();
    EXPECT_TRUE(c->VERIFICACOES_COM_ERRO().isEmpty());
    EXPECT_EQ(corrExtra(banco), "");   // ZUNK2023.FDB does not exist
}

TEST_F(VerificacoesComErro, FindingsAreListedInOrderWithTheirFormats)
{
    entidade("PE", "2024");
    exec("UPDATE CADCLI SET CORR_EXTRA = 'C'");
    exec("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, SATUA, DB) VALUES (7, 1, 'N', -1234.5, -1)");
    // Only receipts 1 and 3 fall outside 2024, so receipt 2 must not appear.
    exec("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, DB) VALUES (1, 7, '2023-12-31', -1)");
    exec("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, DB) VALUES (2, 7, '2024-01-01', -1)");
    exec("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, DB) VALUES (3, 7, '2025-01-01', -1)");
    // Liquidated beyond what stays committed after an annulment, and paid
    // beyond that: inconsistent in all three ways.
    exec("INSERT INTO DESPES (PKEMP, NEMPG, TPEM, FICHA, DATAE, VADEM, ANULA, DB) "
         "VALUES (9, 12, 'EX', 7, '2024-03-01', 1100, 1000, -1)");
    // Committed is 1100 - 1000 = 100, liquidated 1100 and paid 2200. Processed payable is
    // therefore 1100 - 2200 = -1100, unprocessed is 100 - 1100 = -1000, and the total payable is
    // 100 - 2200 = -2100.
    exec("INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, DATAE, VAPAG, DTPAG, DB) "
         "VALUES (9, 1, 1100, '2024-03-02', 2200, '2024-03-03', -1)");
    exec("INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, DATAE, VAPAG, DTPAG, DB) "
         "VALUES (9, 2, 500, '2025-01-02', 500, '2025-01-03', -1)");   // after the exercise
    // The finding names 40, the ORDPGSEQ value, not ORDPG.
    exec("INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, EMPRESA, COMP, DB) VALUES (4, 40, 1, 'S', -1)");
    auto c = cria();
    const QStringList linhas = c->VERIFICACOES_COM_ERRO();
    const QStringList esperado{
        "  ********************    URGENTE ***************************",
        "  As seguintes fichas de despesa estão com SALDOS DE DOTAÇÃO NEGATIVOS!!!",
        "  Providencie a correção da dotação através de decretos de suplementação ou com anulação de empenhos!!!",
        "  Esse erro só ocorre em casos que o banco de dados esta com problemas estruturais e com triggers de verificação de saldos desligadas ou com mal funcionamento!!!",
        "  O banco deve ser enviado ao suporte técnico ou Representação para correção e inspeção para verificar possível correção do problema!!!",
        "  Após corrigir os saldos o script 8943 deve ser executado novamente até que o banco possa ser enviado para correção !!!",
        "  ********************    URGENTE ***************************",
        "Ficha n.º 7 --- Entidade: 1 --SALDO DE DOTAÇÃO -1.234,500",
        "Inconsistência encontrada com o valor a pagar dos seguintes empenhos! Tire a situação do empenho e verifique a possível solução!",
        "EMPENHO:12 A PAGAR:-2.100,00 A PAGAR PROCESSADO:-1.100,00 A PAGAR NÃO PROCESSADO: -1.000,00",
        "Inconsistência encontrada com o valor a pagar processado dos seguintes empenhos! Tire a situação do empenho e verifique a possível solução!",
        "ENTIDADE:1->   EMPENHO:12     VALOR A PAGAR PROCESSADO ESTÁ NEGATIVO:-1.100,00",
        "Inconsistência encontrada com o valor Liquidado maior que o empenhado dos seguintes empenhos! Tire a situação do empenho e verifique a possível solução!",
        "ENTIDADE:1->   EMPENHO:000012/EX\r     EMPENHADO:100,00\r     LIQUIDADO:1.100,00\r\r",
        "Receita Numero 1 no dia 31/12/2023! Não podem haver receitas efetuadas fora do exercício! Altere a data ou zere a receita!",
        "Receita Numero 3 no dia 01/01/2025! Não podem haver receitas efetuadas fora do exercício! Altere a data ou zere a receita!",
        "", "", "",
        "Os seguintes empenhos estão classificadas com fichas Orçamentárias e com o Tipo do Empenho Extra-Orçamentário!!! ",
        "Entre na tela de empenho e efetue a alteração ou reincorpore!!! ",
        "Empenho n.º 12 - Entidade: 1",
        "As seguintes Ordens de Pagamento estão pagas e não constam os empenhos!!! ",
        "Entre na Ordem de Pagamento (tecla F10) e efetue a correção!!! ",
        "Ordem de Pagamento n.º 40 - Entidade: 1",
    };
    // Joining with '|' compares the whole output as one string, so order, the empty lines and
    // every block are checked at once.
    EXPECT_EQ(linhas.join("|").toStdString(), esperado.join("|").toStdString());
    EXPECT_EQ(corrExtra(banco), "C");   // skipped: nothing touched
}

TEST_F(VerificacoesComErro, RoraimaListsTheSheetsWhoseFundSourcesDifferFromTheBudget)
{
    entidade("RR", "2018");
    exec("UPDATE CADCLI SET CORR_EXTRA = 'V'");
    // Sheet 3 differs between DESDIS and DESORC only in FONRO. Sheet 5 differs between RECDIS and
    // RECORC in both FONRO and VINCODIGO, so its line names both fields.
    exec("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FONRO, VINCODIGO, DB) VALUES (3, 1, 'S', '1', '001', -1)");
    exec("INSERT INTO DESORC (FICHA, FONRO, VINCODIGO, DB) VALUES (3, '2', '001', -1)");
    exec("INSERT INTO RECDIS (FICHA, EMPRESA, FONRO, VINCODIGO, DB) VALUES (5, 1, '1', '001', -1)");
    exec("INSERT INTO RECORC (FICHA, FONRO, VINCODIGO, DB) VALUES (5, '2', '002', -1)");
    auto c = cria();
    EXPECT_EQ(c->VERIFICACOES_COM_ERRO(),
              (QStringList{"As seguintes Fichas da Despesa estão com informações divergentes no módulo contas e no módulo orçamento:",
                           "Ficha 3: \"Detalhamento\" da Fonte de Recurso (FONRO).",
                           "",
                           "As seguintes Fichas da Receita estão com informações divergentes no módulo contas e no módulo orçamento:",
                           "Ficha 5: \"Detalhamento\" da Fonte de Recurso (FONRO), \"Código\" do Código de Aplicação."}));
}

// The year-before database has extra 50, sheet 9001 under it, and commitment 77. The current
// database links extra 60 back to 50 through EXTRA_ANT and has sheet 9005 under extra 60. Its
// commitment 5 refers to 77 through PKEMPE and sits on sheet 9001. The correction is expected to
// move commitment 5 to 9005.
class CorrecaoExtras : public VerificacoesComErro {
protected:
    void SetUp() override
    {
        VerificacoesComErro::SetUp();
        // Created in the same folder under the 2023 name, the year before the 2024 exercise set
        // below. caminhoBancoAnterior is expected to derive this path.
        anterior = testsupport::freshAccountingDb(pasta.path(), QStringLiteral("ZUNK2023.FDB"));
        ASSERT_FALSE(anterior.isEmpty());
        exec(anterior, "INSERT INTO EXTRA (EXTRA, EMPRESA, DB) VALUES (50, 1, -1)");
        exec(anterior, "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, FICHA_EXTRA, DB) VALUES (9001, 1, 'S', '218810', 50, -1)");
        exec(anterior, "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, VADEM, VAPAG, ANULA, DB) VALUES (77, 1, 9001, 100, 0, 0, -1)");
        entidade("PE", "2024");
        exec("INSERT INTO EXTRA (EXTRA, EMPRESA, EXTRA_ANT, DB) VALUES (60, 1, 50, -1)");
        exec("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, DB) VALUES (9005, 1, 'S', 60, -1)");
        exec("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, DB) VALUES (9001, 1, 'S', -1)");
        exec("INSERT INTO DESPES (PKEMP, NEMPG, PKEMPE, FICHA, DB) VALUES (5, 1, 77, 9001, -1)");
    }

    // A new connection on each call, so after the checker is destroyed this shows only what was
    // committed.
    QVariant fichaDoEmpenho()
    {
        testsupport::OpenDb db(banco);
        return db.scalar("SELECT FICHA FROM DESPES WHERE PKEMP = 5");
    }

    QString anterior;
};

TEST_F(CorrecaoExtras, CarriedOverCommitmentsMoveToTheCurrentExtraSheetOnce)
{
    auto c = cria();
    EXPECT_EQ(c->caminhoBancoAnterior(), anterior);
    EXPECT_TRUE(c->VERIFICACOES_COM_ERRO().isEmpty());
    EXPECT_EQ(fichaDoEmpenho().toInt(), 9005);
    EXPECT_EQ(corrExtra(banco), "C");
}

TEST_F(CorrecaoExtras, NothingToChangeLeavesTheStateNull)
{
    // With the commitment already on 9005 there is nothing to move, and the state is left empty
    // rather than set to "C".
    exec("UPDATE DESPES SET FICHA = 9005");
    auto c = cria();
    EXPECT_TRUE(c->VERIFICACOES_COM_ERRO().isEmpty());
    EXPECT_EQ(corrExtra(banco), "");
}

TEST_F(CorrecaoExtras, AFailureInsideTheCorrectionRollsBackAndReportsTheLine)
{
    auto c = cria();
    // The current sheets' query fails once the state is marked "V" and the
    // transaction has begun.
    c->conexao().setQueryObserver([](const QString& sql, const QVariantMap&) {
        // The observer throws before the query on the current sheets runs. The run must catch the
        // error, undo its changes and return only the error line.
        if (sql.contains(QLatin1String("b.extra_ant")))
            throw platform::DatabaseError(QStringLiteral("connection lost"));
    });
    EXPECT_EQ(c->VERIFICACOES_COM_ERRO(),
              QStringList{"*** ERRO ao efetuar a conferência dos empenhos extras ***"});
    // Destroying the checker drops its connection before the database is read back.
    c.reset();
    EXPECT_EQ(fichaDoEmpenho().toInt(), 9001);
    EXPECT_EQ(corrExtra(banco), "");
}

TEST_F(CorrecaoExtras, ARunStoppedInsideTheCorrectionIsDoneByTheNextRun)
{
    // The run ends inside the correction without any handler running (a
    // killed process): its connection goes away without a commit.
    struct Interrompida {};
    {
        auto c = cria();
        c->conexao().setQueryObserver([](const QString& sql, const QVariantMap&) {
            if (sql.contains(QLatin1String("b.extra_ant")))
                throw Interrompida{};
        });
        EXPECT_THROW(c->VERIFICACOES_COM_ERRO(), Interrompida);
    }
    // The scope above has destroyed the checker, so nothing of the interrupted run may be visible.
    EXPECT_EQ(corrExtra(banco), "") << "the state before the run";
    EXPECT_EQ(fichaDoEmpenho().toInt(), 9001);

    // A fresh run finds the work still to be done, then performs the move and records "C".
    EXPECT_TRUE(cria()->VERIFICACOES_COM_ERRO().isEmpty());
    EXPECT_EQ(fichaDoEmpenho().toInt(), 9005);
    EXPECT_EQ(corrExtra(banco), "C");
}

// A previous exercise's database that is there and is no regular file is
// no missing exercise: the check names it and changes nothing. Before, any
// failure to open it was taken as no previous exercise, silently.
TEST_F(CorrecaoExtras, APreviousExerciseThatIsNoRegularFileIsNamed)
{
    ASSERT_TRUE(QFile::remove(anterior));
    // A named pipe now stands at the same path, so the path exists but is not a regular file. The
    // expected lines name the path and its kind.
    ASSERT_EQ(::mkfifo(QFile::encodeName(anterior).constData(), 0644), 0);
    auto c = cria();
    EXPECT_EQ(c->VERIFICACOES_COM_ERRO(),
              (QStringList{"*** ERRO ao efetuar a conferência dos empenhos extras ***",
                           "A Base de Dados do ano anterior não pode ser aberta !!!",
                           QString::fromUtf8("A base de dados %1 não é um arquivo comum (é um pipe nomeado).")
                               .arg(anterior)}));
    c.reset();
    EXPECT_EQ(fichaDoEmpenho().toInt(), 9001);
    EXPECT_EQ(corrExtra(banco), "");
}

TEST_F(CorrecaoExtras, APathWithoutTheYearCountsAsNoPreviousExercise)
{
    // A copy with no year in its name. caminhoBancoAnterior then returns the path itself, and the
    // run leaves the commitment and the state as they were.
    const QString semAno = pasta.filePath("CONTAS.FDB");
    ASSERT_TRUE(QFile::copy(banco, semAno));
    banco = semAno;
    auto c = cria();
    EXPECT_EQ(c->caminhoBancoAnterior(), semAno);
    EXPECT_TRUE(c->VERIFICACOES_COM_ERRO().isEmpty());
    EXPECT_EQ(fichaDoEmpenho().toInt(), 9001);
    EXPECT_EQ(corrExtra(banco), "");
}

TEST_F(VerificacoesComErro, TheEntityCodeIsAWholeNumberBoundToTheQuery)
{
    entidade("SP", "2020");
    exec("UPDATE CADCLI SET CORR_EXTRA = 'C'");
    // Entity codes that are not whole numbers must throw ConversionError, while the plain "1" runs
    // and finds nothing. The previous-database path given does not exist.
    for (const char* codigo : {"1 OR 1=1", "1'"}) {
        TVerificacoesCadastro c(codigo, banco, "/nao/existe.FDB", true, -1,
                                platform::Credentials{dbscript::defaultUser(), dbscript::defaultPassword()});
        EXPECT_THROW(c.VERIFICACOES_COM_ERRO(), platform::ConversionError) << codigo;
    }
    TVerificacoesCadastro c("1", banco, "/nao/existe.FDB", true, -1,
                            platform::Credentials{dbscript::defaultUser(), dbscript::defaultPassword()});
    EXPECT_TRUE(c.VERIFICACOES_COM_ERRO().isEmpty());
}

TEST_F(VerificacoesComErro, EveryQueryButTheBudgetComparisonSeesOnlyTheEntity)
{
    // Two entities share the database, and entity 4 has a negative balance.
    exec("INSERT INTO CADCLI (EMPRESA, EST, MEXER, CGC, CORR_EXTRA, DB) VALUES (1, 'RR', '2020', '1', 'C', 3)");
    exec("INSERT INTO CADCLI (EMPRESA, EST, MEXER, CGC, CORR_EXTRA, DB) VALUES (2, 'RR', '2020', '2', 'C', 4)");
    // A negative balance of the other entity is not this entity's finding.
    exec("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, SATUA, DB) VALUES (7, 2, 'N', -1, 4)");
    for (int db : {-1, 3}) {
        SCOPED_TRACE(db);
        // With -1, entity 4's CADCLI row is removed so the single-row rule applies. Its DESDIS row
        // stays, so the unfiltered run reports it, while the run for entity 3 returns no lines.
        if (db < 0)
            exec("DELETE FROM CADCLI WHERE DB = 4");
        auto c = cria(db);
        QStringList consultas;
        c->conexao().setQueryObserver([&consultas](const QString& sql, const QVariantMap&) {
            const bool dados = sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)
                || sql.trimmed().startsWith(QLatin1String("WITH"), Qt::CaseInsensitive);
            if (dados && !sql.contains(QLatin1String("RDB$")))   // the datasets' key lookups
                consultas << sql;
        });
        const QStringList linhas = c->VERIFICACOES_COM_ERRO();
        EXPECT_EQ(linhas.isEmpty(), db == 3);
        // At least six data queries must have run, so the filter check below cannot pass with
        // nothing to check.
        ASSERT_GE(consultas.size(), 6);
        for (const QString& sql : consultas) {
            const bool comparacao = sql.contains(QLatin1String("desorc"));
            const bool filtrada = sql.contains(QLatin1String("DB = 3"));
            // With DB 3, every data query except the budget comparison, recognized by desorc, must
            // contain "DB = 3". With -1, none may.
            EXPECT_EQ(filtrada, db == 3 && !comparacao) << sql.toStdString();
        }
    }
}

TEST_F(VerificacoesComErro, TheExcludedCategoryCheckRunsOnlyForSaoPaulo2020)
{
    exec("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, DB) VALUES (7, 1, 'N', -1)");
    // TABCATEC marks the commitment's category 33903901 as excluded. Only SP with exercise 2020
    // reports it, and neither PE 2020 nor SP 2021 with a 2021 commitment does.
    exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC, DB) "
         "VALUES (9, 12, 7, '2020-03-01', '3', '3', '90', '39', '01', '33903901', -1)");
    exec("INSERT INTO TABCATEC (CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, EXCLUIDO, DB) "
         "VALUES ('33903901', '3', '3', '90', '39', '01', 'S', -1)");
    exec("INSERT INTO CADCLI (EMPRESA, EST, MEXER, CGC, CORR_EXTRA) VALUES (1, 'SP', '2020', '1', 'C')");
    const QStringList achado{"Os Empenhos abaixo estão com Categoria Econômica inválida para o AUDESP!!! ",
                             "Empenho n.º 12- Ficha: 7 --- Categoria: 33903901"};
    EXPECT_EQ(cria()->VERIFICACOES_COM_ERRO(), achado);
    exec("UPDATE CADCLI SET EST = 'PE'");
    EXPECT_TRUE(cria()->VERIFICACOES_COM_ERRO().isEmpty());
    exec("UPDATE CADCLI SET EST = 'SP', MEXER = '2021'");
    exec("UPDATE DESPES SET DATAE = '2021-03-01'");
    EXPECT_TRUE(cria()->VERIFICACOES_COM_ERRO().isEmpty());
}
