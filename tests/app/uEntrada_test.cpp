/*
 * Drives the program's start-up object Entrada against throw-away installations made by
 * corefixture::instalacao. A platform::ui::RecordingSink, built before each Entrada, collects
 * every message box instead of showing it. Failure cases expect status 1, no main window and
 * exactly the messages they name. The success cases check the main window's layout, the data fixes
 * done at start-up, and that the global modules live as long as the Entrada and are reset to null
 * when it dies. The ProgramaAberto cases, which start from an open program w with its own sink
 * caixas, check how MDI children, Esc, runs under way and SIGTERM affect closing.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QToolBox>
#include <QToolButton>

#include <QProcess>
#include <QTimer>

#include <csignal>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/uEntrada.h"
#include "core/PrincipalPE.h"
#include "core/uAppException.h"
#include "core/uDm.h"
#include "core/uDm_Base.h"
#include "court_exports/uDm_Licon.h"
#include "core/uDm_Log.h"
#include "core/uMenu.h"
#include "core/uRetornaCaminho.h"
#include "platform/ui/mdi.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/runguard.h"
#include "fixture_entrada.h"

namespace {

// Returns the process's application object as a QApplication for PreparaAplicacao; the cast result
// is dereferenced unchecked, so the runner must have created a QApplication.
QApplication& aplicacao()
{
    return *qobject_cast<QApplication*>(QCoreApplication::instance());
}

} // namespace

// The fixture entity puts the database at script 14058, one below the 14059 the message asks for,
// so Entrada must stop before any main window or dm exists.
TEST(Entrada, ScriptLevel14058StopsWithoutWindow)
{
    corefixture::Entidade e;
    e.nroScript = 14058;
    auto inst = corefixture::instalacao(e);
    // Built before Entrada so that every box raised while Entrada is constructed is recorded; the
    // sink's lifetime covers the whole Entrada.
    platform::ui::RecordingSink caixas;
    Entrada entrada;
    EXPECT_EQ(entrada.status, 1);
    EXPECT_EQ(FrmPrincipalMORVA2023, nullptr);
    EXPECT_EQ(dm, nullptr);
    // ASSERT rather than EXPECT, so boxes[0] is never read from an empty list.
    ASSERT_EQ(caixas.boxes.size(), 1);
    EXPECT_TRUE(caixas.boxes[0].text.contains("script 14059 !\rO script atual do seu banco de dados é 14058."));
}

TEST(Entrada, MissingDatabaseStopsWithItsMessageOnly)
{
    testsupport::TempInstallation::Options o;
    // The installation is made without its current database file, while the settings file stays in
    // place.
    o.currentDb = false;
    auto inst = corefixture::instalacao({}, o);
    platform::ui::RecordingSink caixas;
    Entrada entrada;
    EXPECT_EQ(entrada.status, 1);
    EXPECT_EQ(FrmPrincipalMORVA2023, nullptr);
    ASSERT_EQ(caixas.texts().size(), 1);
    // The text of old, then the path it looked for and the database's reason.
    const QStringList linhas = caixas.texts().first().split('\r');
    // Three pieces at least are needed (headline, searched path, reason) before the indexed checks
    // below; the streamed text shows the whole message on failure.
    ASSERT_GE(linhas.size(), 3) << caixas.texts().first().toStdString();
    EXPECT_EQ(linhas[0], QString::fromUtf8("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
    // Only the shape of the path is checked, an absolute path ending in .FDB, since its exact
    // place comes from the temporary installation.
    EXPECT_TRUE(linhas[1].startsWith("Banco de dados procurado: /")) << linhas[1].toStdString();
    EXPECT_TRUE(linhas[1].endsWith(".FDB")) << linhas[1].toStdString();
    // Only that a reason follows is checked, not its wording.
    EXPECT_FALSE(linhas[2].trimmed().isEmpty());
}

TEST(Entrada, MissingSettingsFileIsNamed)
{
    auto inst = corefixture::instalacao({});
    // Deletes the settings file at the path Entrada reads, after the installation is built, so the
    // database is present and only the file is missing.
    QFile::remove(ArquivoZunkIni());
    platform::ui::RecordingSink caixas;
    Entrada entrada;
    EXPECT_EQ(entrada.status, 1);
    ASSERT_EQ(caixas.texts().size(), 1);
    // The missing file shares the missing-database headline; the trailing \r proves the note
    // follows as its own line.
    EXPECT_TRUE(caixas.texts().first().startsWith(
        QString::fromUtf8("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.\r")))
        << caixas.texts().first().toStdString();
    EXPECT_TRUE(caixas.texts().first().contains(QString::fromUtf8("Arquivo de configuração não encontrado: ")))
        << caixas.texts().first().toStdString();
}

namespace {

// Makes a file read-only for the program: its mode, and for root (who
// writes anyway) the file system's immutable flag, taken off again when the
// object dies. False when neither can be done here.
class SomenteLeitura {
public:
    // The mode is set to 0444 for everyone; a non-root user is then blocked by the mode alone and
    // ok() is true, while root ignores mode bits, so for root ok() reports whether setting the
    // immutable flag worked.
    explicit SomenteLeitura(const QString& arquivo) : m_arquivo(QFile::encodeName(arquivo))
    {
        ::chmod(m_arquivo.constData(), 0444);
        if (::geteuid() != 0) {
            m_ok = true;
            return;
        }
        m_ok = mudaImutavel(true);
    }
    // For root the immutable flag is cleared first, because an immutable file's mode cannot be
    // changed; only then is 0644 put back.
    ~SomenteLeitura()
    {
        if (::geteuid() == 0)
            mudaImutavel(false);
        ::chmod(m_arquivo.constData(), 0644);
    }
    bool ok() const { return m_ok; }

private:
    // Reads the file's attribute flags, sets or clears only FS_IMMUTABLE_FL and writes them back;
    // false when the file cannot be opened or either ioctl fails, for example on a file system
    // without these flags or without the right to change them.
    bool mudaImutavel(bool liga)
    {
        const int fd = ::open(m_arquivo.constData(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        // The && keeps SETFLAGS from running with unread flags when GETFLAGS failed; the
        // descriptor is closed on both paths.
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = liga ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }

    // The encoded name is kept so the destructor touches the same bytes the constructor changed.
    QByteArray m_arquivo;
    bool m_ok = false;
};

} // namespace

// The database was found but cannot be written: the message says so and why,
// never that it was not found.
TEST(Entrada, ReadOnlyDatabaseSaysItCannotBeOpenedForWriting)
{
    auto inst = corefixture::instalacao();
    // Declared after inst, so it is destroyed before the installation: the flag is cleared before
    // the temporary files are removed, which an immutable file would otherwise block.
    SomenteLeitura protecao(inst->currentDatabase());
    // Skips where neither the mode nor the flag can block writing.
    if (!protecao.ok())
        GTEST_SKIP() << "cannot make a file read-only here";
    platform::ui::RecordingSink caixas;
    Entrada entrada;
    EXPECT_EQ(entrada.status, 1);
    EXPECT_EQ(FrmPrincipalMORVA2023, nullptr);
    ASSERT_EQ(caixas.texts().size(), 1);
    const QString texto = caixas.texts().first();
    const QStringList linhas = texto.split('\r');
    ASSERT_GE(linhas.size(), 3) << texto.toStdString();
    EXPECT_EQ(linhas[0], QString::fromUtf8("A Base de Dados do sistema não pode ser aberta !!! O Sistema será finalizado."));
    // The second line names the exact database path, not just its shape as in the missing case.
    EXPECT_EQ(linhas[1], "Banco de dados: " + inst->currentDatabase());
    EXPECT_EQ(linhas[2], QString::fromUtf8("A base de dados %1 não pode ser aberta para gravação: o arquivo (ou o "
                                           "disco) é somente leitura, ou o usuário do sistema não tem permissão de "
                                           "escrita nele.")
                             .arg(inst->currentDatabase()));
    // A found but unwritable database must not reuse the not-found wording anywhere in the text.
    EXPECT_FALSE(texto.contains(QString::fromUtf8("não encontrada"))) << texto.toStdString();
    // the engine's own text closes the message, for support
    EXPECT_TRUE(texto.contains("Mensagem do banco de dados (para o suporte):\rno permission for read-write access"))
        << texto.toStdString();
}

// Another program holds the database: it is in use, not missing.
TEST(Entrada, DatabaseHeldByAnotherProgramIsInUse)
{
    auto inst = corefixture::instalacao();
    QProcess isql;
    // A second program attaches to the same database through isql-fb with the default credentials
    // before Entrada tries to open it.
    isql.start("isql-fb", {"-user", dbscript::defaultUser(), "-password", dbscript::defaultPassword(),
                           inst->currentDatabase()});
    ASSERT_TRUE(isql.waitForStarted());
    isql.write("SELECT 1 FROM RDB$DATABASE;\n");
    // Waiting up to 30 s for query output ensures isql is really attached before Entrada starts;
    // without it Entrada could open the database first.
    ASSERT_TRUE(isql.waitForReadyRead(30000));
    platform::ui::RecordingSink caixas;
    {
        // Scoped so the Entrada is gone before isql's input is closed and it exits, keeping the
        // database held for the whole start-up attempt.
        Entrada entrada;
        EXPECT_EQ(entrada.status, 1);
    }
    isql.closeWriteChannel();
    isql.waitForFinished();
    ASSERT_EQ(caixas.texts().size(), 1);
    const QStringList linhas = caixas.texts().first().split('\r');
    ASSERT_GE(linhas.size(), 3) << caixas.texts().first().toStdString();
    EXPECT_EQ(linhas[0], QString::fromUtf8("A Base de Dados do sistema não pode ser aberta !!! O Sistema será finalizado."));
    EXPECT_TRUE(linhas[2].contains(QString::fromUtf8("está em uso por outro programa"))) << linhas[2].toStdString();
}

// A damaged ZUNK.INI is named with what is wrong in it, before any database
// path is made of its empty or relative keys.
TEST(Entrada, DamagedSettingsFileNamesWhatIsMissing)
{
    // Each case omits keys (semChaves), sets keys (chaves) or replaces the whole file (conteudo),
    // and gives the sentence expected after the damaged-file prefix (defeito).
    const struct {
        const char* nome;
        QStringList semChaves;
        QList<QPair<QString, QString>> chaves;
        QByteArray conteudo;   // the whole file, when not empty
        const char* defeito;
    } casos[] = {
        {"sem Ano", {"Ano"}, {}, {}, "falta a chave Ano na seção [ZUNK]."},
        {"sem caminho", {"Caminho_Base_Dados"}, {}, {}, "falta a chave Caminho_Base_Dados na seção [ZUNK]."},
        {"Ano vazio", {}, {{"Ano", ""}}, {}, "a chave Ano da seção [ZUNK] está vazia."},
        {"Ano errado", {}, {{"Ano", "20x4"}}, {}, "a chave Ano da seção [ZUNK] não traz um ano de quatro algarismos (\"20x4\")."},
        {"sem seção", {}, {}, "\x01\x02 lixo\r\nAno=2024\r\n", "falta a seção [ZUNK]."},
        {"caminho relativo", {}, {{"Caminho_Base_Dados", "ZUNK_8/"}}, {},
         "a chave Caminho_Base_Dados da seção [ZUNK] não traz um caminho absoluto (\"ZUNK_8/\"): escreva a pasta a "
         "partir da raiz, como /srv/zunk/ZUNK_8/."},
        {"servidor sem Diretorio_Servidor", {"Diretorio_Servidor"}, {{"Servidor", "localhost"}}, {},
         "falta a chave Diretorio_Servidor na seção [ZUNK] (com Servidor preenchido, é a pasta compartilhada das "
         "bases de dados como esta estação a vê)."},
        // named before anything connects: the colon would reach port 3050
        {"servidor com dois-pontos", {}, {{"Servidor", "localhost:3071"}}, {},
         "a chave Servidor da seção [ZUNK] (\"localhost:3071\") não está na forma host ou host/porta (como "
         "servidor ou servidor/3050): a porta se separa do host por uma barra, não por dois-pontos (servidor/3050)."},
    };
    // Every case gets a fresh installation; SCOPED_TRACE tags any failure with the case name.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        testsupport::TempInstallation::Options o;
        o.omitKeys = caso.semChaves;
        o.iniKeys = caso.chaves;
        auto inst = corefixture::instalacao({}, o);
        // Written after the installation exists, with Truncate, so the given bytes replace the
        // fixture's file entirely; the "sem seção" case thus has an Ano line but no [ZUNK]
        // section.
        if (!caso.conteudo.isEmpty()) {
            QFile ini(inst->iniPath());
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ini.write(caso.conteudo);
        }
        platform::ui::RecordingSink caixas;
        Entrada entrada;
        EXPECT_EQ(entrada.status, 1);
        ASSERT_EQ(caixas.texts().size(), 1);
        // The whole text is compared: headline, \r, damaged-file sentence plus the case's defect,
        // \r, then "Arquivo: " and the settings file's path.
        EXPECT_EQ(caixas.texts().first(),
                  QString::fromUtf8("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.\r"
                                    "O arquivo de configuração ZUNK.INI está danificado: ")
                      + QString::fromUtf8(caso.defeito) + "\rArquivo: " + inst->iniPath());
    }
}

TEST(Entrada, FailureWhileCreatingTheModuleEndsThroughTheHandler)
{
    corefixture::Entidade e;
    // Two such rows in the fixture entity make module creation fail after the database opens; the
    // failure must still end with status 1 and no main window.
    e.linhasComCgc = 2;
    auto inst = corefixture::instalacao(e);
    platform::ui::RecordingSink caixas;
    Entrada entrada;
    EXPECT_EQ(entrada.status, 1);
    EXPECT_EQ(FrmPrincipalMORVA2023, nullptr);
    ASSERT_FALSE(caixas.boxes.isEmpty());
    // Only the last box is checked, so any box shown before the handler's does not matter.
    EXPECT_TRUE(caixas.boxes.last().text.contains(QString::fromUtf8("Necessário informar o DB")));
}

TEST(Entrada, Level14059ShowsTheMainWindow)
{
    auto inst = corefixture::instalacao();
    {
        // The inserts run in a block so this connection is closed before Entrada opens the same
        // database.
        testsupport::OpenDb db(inst->currentDatabase());
        db.exec("INSERT INTO DESDIS (FICHA, BALCO_TCE) VALUES (1, '3.1.90.11')");
        db.exec("INSERT INTO RECDIS (FICHA, BALCO_TCE) VALUES (1, '1.1.1.2')");
        db.exec("INSERT INTO QUIVA_AGENTEPOLITICO (CODIGO, NOME) VALUES (1, 'FULANO')");
        db.exec("INSERT INTO QUIVA_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (1, 1, '')");
    }
    platform::ui::RecordingSink caixas;
    Entrada entrada;
    // ASSERT so the window is only dereferenced when start-up succeeded.
    ASSERT_EQ(entrada.status, 0);
    ASSERT_TRUE(FrmPrincipalMORVA2023);
    auto* w = FrmPrincipalMORVA2023;
    // Streams every recorded text joined by |, so an unexpected box shows what it said.
    EXPECT_TRUE(caixas.boxes.isEmpty()) << caixas.texts().join("|").toStdString();
    EXPECT_EQ(w->windowTitle(), "Vuzaziru za Duduva de Ruvira ra Devavovode");

    // The toolbox found by object name must list its pages in this order.
    auto* grupos = w->findChild<QToolBox*>("GrupoBar");
    ASSERT_TRUE(grupos);
    QStringList titulos;
    for (int i = 0; i < grupos->count(); ++i)
        titulos << grupos->itemText(i);
    EXPECT_EQ(titulos, (QStringList{"S A G R E S", "Relacionamentos", "Cadastros", QString::fromUtf8("Utilitários"), "Outros"}));

    // Pairs of object name and caption; captions are compared exactly, trailing blanks included.
    const QList<QPair<QString, QString>> botoes = {
        {"spGerar", " Gerar Arquivos          "},      {"spGerarLicon", " Gerar LICON"},
        {"spTabelasSAGRES", "Relacionamentos SAGRES"}, {"spAgentes", QString::fromUtf8("Agentes Políticos")},
        {"spUnidadeOrc", "Gestores por Unidade"},      {"spOrdenadores", "Ordenadores por Unidade"},
        {"SpeedButton1", QString::fromUtf8("Técnico Resp. Envio")},
        {"spContrPrev", QString::fromUtf8("Contribuicão Previdencia")},
        {"spXML", QString::fromUtf8(" Utilitários SAGRES")}, {"spAnexo", QString::fromUtf8(" Relatórios                  ")},
        {"spSair", "Sair"}};
    for (const auto& [nome, legenda] : botoes) {
        ASSERT_TRUE(w->botao(nome)) << nome.toStdString();
        EXPECT_EQ(w->botao(nome)->text(), legenda) << nome.toStdString();
    }
    EXPECT_EQ(w->botao("spGerar")->toolTip(), "Gerar Arquivos para o SAGRES");
    EXPECT_EQ(w->popup("popAnexos")->actions().size(), 9);   // five items, four separators

    // Panels 0 and 1 show the year and entity the default installation is set up with; panel 3
    // only has its fixed prefix checked.
    EXPECT_EQ(w->painelStatus(0)->text(), "2024");
    EXPECT_EQ(w->painelStatus(1)->text(), "PREFEITURA MUNICIPAL DE VILA NOVA");
    EXPECT_TRUE(w->painelStatus(3)->text().startsWith(QString::fromUtf8("Versão : ")));
    // Meses puts March at index 3, so January sits at index 1.
    EXPECT_EQ(Meses.value(3), QString::fromUtf8("Março"));

    // entries without an opener stay visible but disabled; popup openers work
    EXPECT_TRUE(w->botao("spGerarLicon")->isEnabled());
    EXPECT_TRUE(w->botao("spAnexo")->isEnabled());
    // Menu items open popups: enabled and, except for the two hidden ones, visible.
    EXPECT_TRUE(w->itemMenu("ANEXOS1")->isEnabled());
    EXPECT_TRUE(w->itemMenu("REGIONAIS1")->isEnabled());
    EXPECT_TRUE(w->itemMenu("REGIONAIS1")->isVisible());
    EXPECT_FALSE(w->itemMenu("LAYOUTCOP43201")->isVisible());
    EXPECT_FALSE(w->itemMenu("ImportarXLS")->isVisible());

    // start-up data fixes
    dm->qrAux.setSql("SELECT COD_TCE, BALCO_TCE FROM DESDIS");
    dm->qrAux.open();
    EXPECT_EQ(dm->qrAux.asString("COD_TCE"), "3.1.90.11");
    EXPECT_TRUE(dm->qrAux.isNull("BALCO_TCE"));
    dm->qrAux.close();
    dm->qrAux.setSql("SELECT COD_TCE FROM RECDIS");
    dm->qrAux.open();
    EXPECT_EQ(dm->qrAux.asString("COD_TCE"), "1.1.1.2");
    dm->qrAux.close();
    dm->qrAux.setSql("SELECT UNIDADE FROM QUIVA_ORDENADOR");
    dm->qrAux.open();
    EXPECT_TRUE(dm->qrAux.isNull("UNIDADE"));
    dm->qrAux.close();
}

TEST(Entrada, ModulesLiveForTheRunAndAreFreedAtItsEnd)
{
    auto inst = corefixture::instalacao();
    platform::ui::RecordingSink caixas;
    {
        Entrada entrada;
        ASSERT_EQ(entrada.status, 0);
        // All four modules exist together, and both dmBase and Transacao work on dm's connection.
        ASSERT_TRUE(dm && dmBase && dmNewLog && dmLicon);
        EXPECT_EQ(dmBase->Conexao(), &dm->Conexao);
        EXPECT_TRUE(frmAppException);
        ASSERT_TRUE(Transacao);
        EXPECT_EQ(&Transacao->connection(), &dm->Conexao);
    }
    // Checked after the block: destroying the Entrada resets every global module pointer to null.
    EXPECT_EQ(FrmPrincipalMORVA2023, nullptr);
    EXPECT_EQ(dmLicon, nullptr);
    EXPECT_EQ(dmNewLog, nullptr);
    EXPECT_EQ(dmBase, nullptr);
    EXPECT_EQ(dm, nullptr);
    EXPECT_EQ(Transacao, nullptr);
}

TEST_F(ProgramaAberto, RegisteredOpenersAndTheMdiChild)
{
    QList<QPointer<QWidget>> telas;
    // The opener captures this test's locals, so it is unregistered at the end; registering it
    // enables the button.
    registerMenuAction("spGerar", [&] {
        auto* tela = new QWidget;
        telas << tela;
        abreTelaMdi(tela);
    });
    EXPECT_TRUE(w->botao("spGerar")->isEnabled());
    // Two clicks: abreTelaMdi must close and free the first child before showing the second,
    // leaving one maximized subwindow.
    w->botao("spGerar")->click();
    w->botao("spGerar")->click();
    // Flushes deferred deletes so the QPointers reflect freed children.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(telas.size(), 2);
    EXPECT_TRUE(telas[0].isNull());   // the first child was closed and freed
    ASSERT_FALSE(telas[1].isNull());
    EXPECT_EQ(w->mdi()->subWindowList().size(), 1);
    EXPECT_TRUE(w->mdi()->subWindowList().first()->isMaximized());
    // spSairClick closes the child if there is one; only with no child does it close the main
    // window.
    w->spSairClick();   // closes the child, the program goes on
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(telas[1].isNull());
    EXPECT_TRUE(w->isVisible());
    w->spSairClick();   // no child: ends the program
    EXPECT_FALSE(w->isVisible());
    unregisterMenuAction("spGerar");
}

namespace {

// A child screen with a field that refuses to close while `ocupada` is set,
// as the SAGRES screen does during a run.
class TelaOcupada : public QWidget {
public:
    // The line edit gives the Esc test a focused field inside the child.
    TelaOcupada() { campo = new QLineEdit(this); }
    QLineEdit* campo;
    bool ocupada = true;

protected:
    // Ignoring the event keeps both this screen and the main window open, since the main window's
    // close asks its children first.
    void closeEvent(QCloseEvent* event) override
    {
        if (ocupada)
            event->ignore();
    }
};

} // namespace

TEST_F(ProgramaAberto, EscInAChildFieldAndCloseDuringARunLeaveTheProgramOpen)
{
    QPointer<TelaOcupada> tela = new TelaOcupada;
    abreTelaMdi(tela);
    // The main window must be active and the field focused so the key click goes to the field; the
    // ASSERT stops the test if focus landed elsewhere.
    QApplication::setActiveWindow(w);
    tela->campo->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), tela->campo);

    QTest::keyClick(tela->campo, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());

    // The busy child refuses, so the main window must still be visible.
    w->close();   // the child refuses: the program stays
    EXPECT_TRUE(w->isVisible());
    ASSERT_FALSE(tela.isNull());
    EXPECT_TRUE(tela->isVisible());

    tela->ocupada = false;
    w->close();
    EXPECT_FALSE(w->isVisible());
}

// A screen with a run under way refuses every close with the wait message:
// its own close, "Sair" of the main window and the main window's close.
TEST_F(ProgramaAberto, ClosingDuringARunSaysToWait)
{
    QPointer<QWidget> tela = new QWidget;
    // Parented to tela, so the guard is freed with the screen.
    auto* guarda = new platform::ui::RunGuard(tela);
    abreTelaMdi(tela);
    {
        // While this object lives a run is under way: each of the three close attempts is refused
        // and adds one wait message.
        const platform::ui::RunGuard::Running executando(*guarda);
        tela->close();
        w->spSairClick();
        w->close();
        EXPECT_TRUE(w->isVisible());
        ASSERT_FALSE(tela.isNull());
        EXPECT_TRUE(tela->isVisible());
        EXPECT_EQ(caixas.texts(), QStringList(3, QString::fromUtf8("Aguarde o término da geração.")));
    }
    // After the guard's scope the close succeeds with no further message, so the count stays 3.
    w->close();   // the run ended: the program closes
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(caixas.texts().size(), 3);
}

// SIGTERM asks as the close button does: refused while a child screen is
// busy, then the main window closes.
TEST_F(ProgramaAberto, SigtermClosesTheMainWindowUnlessARunIsUnderWay)
{
    QPointer<TelaOcupada> tela = new TelaOcupada;
    abreTelaMdi(tela);
    // Raises the signal, then gives the program up to twenty rounds of events of 20 ms each, about
    // 400 ms, to act on it before the test checks.
    auto sinal = [] {
        ::raise(SIGTERM);
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };

    // The child is still busy, so the signal must leave everything open.
    sinal();
    EXPECT_TRUE(w->isVisible());
    ASSERT_FALSE(tela.isNull());

    tela->ocupada = false;
    sinal();
    EXPECT_FALSE(w->isVisible());
}

// SIGTERM while a screen waits in a dialog of its own (the dialog lives on
// the screen's stack, the screen is freed when closed): the dialog is closed
// first and its loop returns into a screen still alive, then the main window
// closes.
TEST_F(ProgramaAberto, SigtermWithADialogOpenClosesTheDialogBeforeTheScreens)
{
    QPointer<QWidget> tela = new QWidget;
    // Closing frees the screen, so the test can see whether it died before the dialog's loop
    // returned.
    tela->setAttribute(Qt::WA_DeleteOnClose);
    abreTelaMdi(tela);
    bool telaViva = false;
    bool voltou = false;
    // Runs in the event loop with tela as context; the dialog lives on this lambda's stack with
    // tela as parent.
    QTimer::singleShot(0, tela, [&] {
        QDialog dialogo(tela);
        // Fires 50 ms later, while exec is running inside the screen.
        QTimer::singleShot(50, [] { ::raise(SIGTERM); });
        dialogo.exec();
        // Records, on return from exec, whether the screen was still alive; it must be, because
        // the dialog is closed before the screens.
        telaViva = !tela.isNull();
        voltou = true;
    });
    // Waits up to 5 s for both the return from exec and the main window's close.
    EXPECT_TRUE(QTest::qWaitFor([&] { return voltou && !w->isVisible(); }, 5000));
    // The screen is freed by deferred deletion, so the queue is flushed before checking the
    // QPointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(voltou);
    EXPECT_TRUE(telaViva);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(tela.isNull());
}

TEST(Entrada, ManagersWithoutUnitEmptyTheTable)
{
    auto inst = corefixture::instalacao();
    {
        testsupport::OpenDb db(inst->currentDatabase());
        db.exec("INSERT INTO QUIVA_AGENTEPOLITICO (CODIGO, NOME) VALUES (1, 'FULANO')");
        db.exec("INSERT INTO QUIVA_GESTOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (1, 1, '01001')");
        // The second manager has a null UNIDADE, which triggers the table change.
        db.exec("INSERT INTO QUIVA_GESTOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (2, 1, NULL)");
    }
    platform::ui::RecordingSink caixas;
    Entrada entrada;
    ASSERT_TRUE(FrmPrincipalMORVA2023);
    bool abriu = false;
    registerMenuAction("spUnidadeOrc", [&] { abriu = true; });
    // Clicking reports the structure change once, empties QUIVA_GESTOR, and still runs the
    // registered opener.
    FrmPrincipalMORVA2023->spUnidadeOrcClick();
    unregisterMenuAction("spUnidadeOrc");
    EXPECT_TRUE(abriu);
    ASSERT_EQ(caixas.boxes.size(), 1);
    EXPECT_TRUE(caixas.boxes[0].text.startsWith(QString::fromUtf8("Foi Necessário mudar a Estrutura do Arquivo de Gestores,\r")));
    EXPECT_TRUE(caixas.boxes[0].text.endsWith("Clique no Botão \"Excluir Todos\""));
    dm->qrAux.setSql("SELECT COUNT(*) AS TOT FROM QUIVA_GESTOR");
    dm->qrAux.open();
    EXPECT_EQ(dm->qrAux.asInteger("TOT"), 0);
    dm->qrAux.close();
}

TEST(Entrada, StandardDialogsSpeakPortugueseAndTheProgramHasItsIcon)
{
    // Must come first: it sets the icon and installs the translators the later checks use.
    PreparaAplicacao(aplicacao());
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    // Without the pt_BR translation file there is nothing to translate, so the language checks are
    // skipped.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_pt_BR.qm"))
        GTEST_SKIP() << "qt6-translations-l10n is not installed";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancelar");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Open"), "Abrir");
}
