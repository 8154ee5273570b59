/*
 * Tests how the main data module starts on an installation and how it fails when a database is
 * missing or held by another program. DataModuleCreate opens the current-exercise and PCASP
 * databases and loads the entity. It either completes, or shows one box and throws
 * TerminaPrograma. Each test builds its installation through corefixture, and ModuloPrincipal owns
 * the global dm for the test's scope. Free functions are also checked: the database version check,
 * the company-group filter and the month's last day. A final test checks that, after start, a
 * failed reopen fails only that action.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "core/classe.cadcli.h"
#include "core/uDm.h"
#include "core/uRetornaCaminho.h"
#include "instalacao_fixture.h"
#include "pcasp/uPCASP.h"
#include "platform/ui/messagebox.h"

namespace {

// First line of the missing-database box; the searched path and the engine's reason follow on
// later lines.
const QString MSG_SEM_BASE =
    QString::fromUtf8("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");

// Creates dm for the test and frees it afterwards.
struct ModuloPrincipal {
    // dm is freed at the end of the scope, even when an assertion returns early or
    // DataModuleCreate throws.
    ModuloPrincipal() { dm = new Tdm(); }
    ~ModuloPrincipal() { delete dm; }
};

} // namespace

TEST(Tdm, StartsOnTheCurrentExerciseAndBuildsThePcaspContext)
{
    auto inst = corefixture::instalacao();
    ASSERT_TRUE(inst->isValid());
    platform::ui::RecordingSink caixas;
    ModuloPrincipal m;
    dm->DataModuleCreate();
    // Start-up opens the current-exercise file and PCASP; the previous exercise stays closed until
    // first used.
    EXPECT_EQ(dm->Conexao.database(), inst->currentDatabase());
    EXPECT_TRUE(dm->Conexao.isOpen());
    EXPECT_TRUE(dm->ConexaoPCASP.isOpen());
    EXPECT_FALSE(dm->ConexaoAnt.isOpen());
    ASSERT_TRUE(dm->Cadcli);
    EXPECT_EQ(dm->Cadcli->CLNT1(), "PREFEITURA MUNICIPAL DE VILA NOVA");
    EXPECT_EQ(dm->Exercicio, "2024");
    EXPECT_EQ(dm->Estado, "PE");
    ASSERT_TRUE(dm->PCASP_OBJ);
    EXPECT_EQ(dm->PCASP_OBJ->GetUfPlano(), "PE");
    EXPECT_FALSE(dm->PCASP_OBJ->GetUtilizaPlanoPadrao());
    // At the fixture's script level the version check passes, and start-up showed no box.
    EXPECT_TRUE(VerificaVersaoBanco(true));
    EXPECT_TRUE(caixas.boxes.isEmpty());
    EXPECT_TRUE(dm->getZUNK_Empresa().isEmpty());
    EXPECT_TRUE(dm->getZUNK_Usuario().isEmpty());
    EXPECT_TRUE(dm->getZUNK_Login().isEmpty());
    EXPECT_TRUE(dm->getZUNK_Codigo().isEmpty());
    // the previous exercise opens on first use, from the "BA" folder
    dm->ConexaoAnt.open();
    EXPECT_EQ(dm->ConexaoAnt.database(), inst->previousDatabase());
}

TEST(Tdm, ScriptLevelBelowTheMinimumStops)
{
    corefixture::Entidade e;
    // One below the minimum of 14059 that the box names.
    e.nroScript = 14058;
    auto inst = corefixture::instalacao(e);
    platform::ui::RecordingSink caixas;
    ModuloPrincipal m;
    dm->DataModuleCreate();
    // When not told to show, the check only returns false. When told to show, it also raises one
    // information box naming both script levels.
    EXPECT_FALSE(VerificaVersaoBanco(false));
    EXPECT_TRUE(caixas.boxes.isEmpty());
    EXPECT_FALSE(VerificaVersaoBanco(true));
    ASSERT_EQ(caixas.boxes.size(), 1);
    EXPECT_EQ(caixas.boxes[0].title, QString::fromUtf8("Atenção"));
    EXPECT_EQ(caixas.boxes[0].icon, platform::ui::Icon::Information);
    EXPECT_EQ(caixas.boxes[0].text,
              QString::fromUtf8("Para utilizar essa versão do Gerador TCE! É necessário ATUALIZAR O TABDEF "
                                "no mínimo para o script 14059 !\rO script atual do seu banco de dados é "
                                "14058.\rO módulo será finalizado!"));
}

TEST(Tdm, MissingDatabaseShowsTheMessageAndEnds)
{
    testsupport::TempInstallation::Options o;
    o.currentDb = false;
    auto inst = corefixture::instalacao({}, o);
    platform::ui::RecordingSink caixas;
    ModuloPrincipal m;
    // Start-up shows one box and throws TerminaPrograma, leaving the connection closed and no
    // Cadcli.
    EXPECT_THROW(dm->DataModuleCreate(), TerminaPrograma);
    ASSERT_EQ(caixas.boxes.size(), 1);
    // the text of old, then the path it looked for and the database's reason
    const QStringList linhas = caixas.boxes[0].text.split('\r');
    ASSERT_GE(linhas.size(), 3) << caixas.boxes[0].text.toStdString();
    EXPECT_EQ(linhas[0], MSG_SEM_BASE);
    // The path is built from RetornaCaminho("B"), "ZUNK", the exercise year and ".FDB"; for
    // exercise 2024 the file name is ZUNK2024.FDB.
    EXPECT_EQ(linhas[1], "Banco de dados procurado: " + RetornaCaminho("B") + "ZUNK" + AnoExercicio() + ".FDB");
    EXPECT_EQ(caixas.boxes[0].title, "Erro na Base de Dados");
    EXPECT_EQ(caixas.boxes[0].icon, platform::ui::Icon::Error);
    EXPECT_FALSE(dm->Conexao.isOpen());
    EXPECT_FALSE(dm->Cadcli);
}

// A database that is there but held by another program (isql-fb attached
// to it) is named with that reason, not reported as missing.
TEST(Tdm, ADatabaseHeldByAnotherProgramIsNamedWithTheReason)
{
    auto inst = corefixture::instalacao();
    ASSERT_TRUE(inst->isValid());
    QProcess outro;
    // isql-fb attaches to the database as SYSDBA and keeps it attached until its input is closed.
    outro.start(QStringLiteral("isql-fb"), {QStringLiteral("-user"), QStringLiteral("SYSDBA"), inst->currentDatabase()});
    if (!outro.waitForStarted())
        GTEST_SKIP() << "isql-fb não está instalado";
    outro.write("SELECT 'ligado' FROM RDB$DATABASE;\n");
    QByteArray saida;
    // Waits at most 100 rounds of 100 ms for the query's answer, so isql-fb is known to be
    // attached before dm starts.
    for (int i = 0; i < 100 && !saida.contains("ligado"); ++i) {
        outro.waitForReadyRead(100);
        saida += outro.readAll();
    }
    ASSERT_TRUE(saida.contains("ligado")) << saida.toStdString();

    platform::ui::RecordingSink caixas;
    {
        // dm is deleted inside this block, before isql-fb is let go.
        ModuloPrincipal m;
        EXPECT_THROW(dm->DataModuleCreate(), TerminaPrograma);
    }
    // Closing its input makes isql-fb finish, which releases the database.
    outro.closeWriteChannel();
    outro.waitForFinished();
    ASSERT_EQ(caixas.boxes.size(), 1);
    const QStringList linhas = caixas.boxes[0].text.split('\r');
    ASSERT_GE(linhas.size(), 3) << caixas.boxes[0].text.toStdString();
    EXPECT_EQ(linhas[0], QString::fromUtf8("A Base de Dados do sistema não pode ser aberta !!! O Sistema será finalizado."));
    EXPECT_EQ(linhas[1], "Banco de dados: " + inst->currentDatabase());
    EXPECT_TRUE(linhas[2].startsWith(
        QString::fromUtf8("A base de dados %1 está em uso por outro programa").arg(inst->currentDatabase())))
        << linhas[2].toStdString();
    // A held database must never be reported as missing.
    EXPECT_FALSE(caixas.boxes[0].text.contains(QString::fromUtf8("não encontrada")));
    EXPECT_EQ(caixas.boxes[0].title, "Erro na Base de Dados");
}

TEST(Tdm, MissingPcaspDatabaseShowsItsMessage)
{
    testsupport::TempInstallation::Options o;
    o.pcaspDb = false;
    auto inst = corefixture::instalacao({}, o);
    platform::ui::RecordingSink caixas;
    ModuloPrincipal m;
    EXPECT_THROW(dm->DataModuleCreate(), TerminaPrograma);
    ASSERT_EQ(caixas.boxes.size(), 1);
    EXPECT_EQ(caixas.boxes[0].text, QString::fromUtf8("Base de Dados do sistema não encontrada "
                                                      "TCE_PCASP.FDB!!! O Sistema será finalizado."));
    // No PCASP context is built when its database is missing.
    EXPECT_FALSE(dm->PCASP_OBJ);
}

TEST(Tdm, MissingPreviousExerciseOnlyWarns)
{
    testsupport::TempInstallation::Options o;
    o.previousDb = false;
    auto inst = corefixture::instalacao({}, o);
    platform::ui::RecordingSink caixas;
    ModuloPrincipal m;
    dm->DataModuleCreate();
    // Start-up went on; only the later open of the previous exercise fails.
    EXPECT_ANY_THROW(dm->ConexaoAnt.open());
    ASSERT_EQ(caixas.boxes.size(), 1);
    // The single warning box spells its title "Atençao", without the tilde.
    EXPECT_EQ(caixas.boxes[0].title, QString::fromUtf8("Atençao"));
    EXPECT_EQ(caixas.boxes[0].icon, platform::ui::Icon::Warning);
}

TEST(Tdm, TwoEntitiesWithCnpjFailInThePcaspContext)
{
    corefixture::Entidade e;
    // Two rows with a CGC make start-up throw platform::Error with MSG_PCASP_SEM_DB and leave no
    // PCASP_OBJ.
    e.linhasComCgc = 2;
    auto inst = corefixture::instalacao(e);
    ModuloPrincipal m;
    try {
        dm->DataModuleCreate();
        FAIL() << "no exception";
    } catch (const platform::Error& erro) {
        EXPECT_EQ(erro.message(), MSG_PCASP_SEM_DB);
    }
    EXPECT_FALSE(dm->PCASP_OBJ);
}

TEST(FiltroGrupoEmpresas, GroupsByBoundNumber)
{
    auto inst = corefixture::instalacao();
    {
        testsupport::OpenDb db(inst->currentDatabase());
        // Company 7 has type 2, and group '1' holds companies 1 and 7.
        db.exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (7, 'CAMARA', 2)");
        db.exec("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES ('1', 1)");
        db.exec("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES ('1', 7)");
    }
    ModuloPrincipal m;
    dm->DataModuleCreate();
    // The filter ORs an EMPRESA equality for each company of the group, with the prefix before
    // each column. A group with no companies gives an empty string.
    EXPECT_EQ(FiltroGrupoEmpresas("TABEMPRESA.", "1"), "(TABEMPRESA.EMPRESA=1 OR TABEMPRESA.EMPRESA=7)");
    EXPECT_EQ(FiltroGrupoEmpresas("", "1"), "(EMPRESA=1 OR EMPRESA=7)");
    EXPECT_EQ(FiltroGrupoEmpresas("TABEMPRESA.", "2"), "");
    // a group that is not a whole number selects nothing and runs nothing
    EXPECT_EQ(FiltroGrupoEmpresas("TABEMPRESA.", "1 OR 1=1"), "");
    // Company 7 has TIPO 2, so this check is true with no prefix.
    EXPECT_TRUE(ExisteEmpresaTipo2(""));
}

TEST(UltimoDiaDoMes, Cases)
{
    struct Caso {
        quint16 mes, ano, dia;
    };
    // 1900 is not a leap year (divisible by 100 but not by 400) while 2000 is. The other cases
    // cover 30- and 31-day months and both kinds of February.
    const Caso casos[] = {{2, 2024, 29}, {2, 2023, 28}, {12, 2023, 31}, {4, 2024, 30}, {1, 2024, 31},
                          {2, 1900, 28}, {2, 2000, 29}};
    for (const Caso& c : casos)
        EXPECT_EQ(UltimoDiaDoMes(c.mes, c.ano), c.dia) << c.mes << "/" << c.ano;
}

// Once the module started, a database that does not open again (the server
// stopped, the file moved) fails the action that needed it, with the
// engine's reason: no box says that the program ends, and nothing ends it.
TEST(Tdm, OnceStartedAConnectionThatDoesNotOpenAgainFailsOnlyTheAction)
{
    auto inst = corefixture::instalacao();
    ModuloPrincipal m;
    dm->DataModuleCreate();
    platform::ui::RecordingSink caixas;
    // Each connection opened at start is closed and its file moved away. Reopening must throw the
    // engine's DatabaseError rather than TerminaPrograma, and show no box.
    for (platform::Connection* conexao : {&dm->Conexao, &dm->ConexaoPCASP}) {
        SCOPED_TRACE(conexao->database().toStdString());
        const QString banco = conexao->database();
        conexao->close();
        ASSERT_TRUE(QFile::rename(banco, banco + QStringLiteral(".fora")));
        try {
            conexao->open();
            ADD_FAILURE() << "opened";
        } catch (const TerminaPrograma&) {
            ADD_FAILURE() << "the program was ended";
        } catch (const platform::DatabaseError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("No such file"), Qt::CaseInsensitive)
                        || e.message().contains(QString::fromUtf8("inexistente")))
                << e.message().toStdString();
        }
        EXPECT_TRUE(caixas.boxes.isEmpty()) << caixas.texts().join('\n').toStdString();
        // The file is put back and the same connection must open again, so the failed open left
        // nothing behind that blocks it.
        ASSERT_TRUE(QFile::rename(banco + QStringLiteral(".fora"), banco));
        EXPECT_NO_THROW(conexao->open());
    }
}
