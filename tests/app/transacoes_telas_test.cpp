// The program in server mode holds no transaction between two things the
// user does: after start-up, and after each screen of the program was
// opened and closed, none of its connections to the exercise's database,
// the previous exercise's or the rules database holds a transaction on the
// server (read from the server's monitoring tables), so a workstation left
// open all day holds back no other workstation's garbage collection. A
// screen reopened shows what another workstation saved meanwhile.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "app/uEntrada.h"
#include "core/PrincipalPE.h"
#include "harness.h"
#include "monitor.h"
#include "platform/db.h"
#include "platform/ui/mdi.h"
#include "platform/ui/messagebox.h"
#include "registrations/USagreEntidade.h"
#include "telas.h"
#include "testdb.h"

namespace {

// The program started on a copy of the demo whose ZUNK.INI names the
// suite's server: every database is reached through it.
class ProgramaNoServidor : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("MORVA_FB_SERVER"))
            GTEST_SKIP() << "no Firebird server (MORVA_FB_SERVER unset)";
        ASSERT_TRUE(pasta.isValid());
        demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
        ASSERT_FALSE(demo.isEmpty());
        ASSERT_TRUE(testsupport::poeNoServidor(demo, qgetenv("MORVA_FB_SERVER")));

        programa = std::make_unique<testsupport::PastaDoPrograma>(demo);
        caixas = std::make_unique<platform::ui::RecordingSink>();
        ASSERT_EQ(ExecutaEntrada(*qobject_cast<QApplication*>(QCoreApplication::instance()), false), 0)
            << caixas->texts().join(QLatin1Char('\n')).toStdString();
        entrou = true;
        ASSERT_TRUE(FrmPrincipalMORVA2023);
    }

    void TearDown() override
    {
        if (entrou) {
            while (FrmPrincipalMORVA2023 && FrmPrincipalMORVA2023->mdi()->fechaFilhoAtivo())
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            FinalizaEntrada();
        }
        caixas.reset();
        programa.reset();
    }

    // The databases the program reads, as the server names them.
    QStringList bancos() const
    {
        const QString servidor = qEnvironmentVariable("MORVA_FB_SERVER") + QLatin1Char(':') + demo;
        return {servidor + QStringLiteral("/ARQ2024/ZUNK2024.FDB"), servidor + QStringLiteral("/ARQ2023/ZUNK2023.FDB"),
                servidor + QStringLiteral("/TABDEF/TCE_PCASP.FDB")};
    }

    void nenhumaTransacao(const QString& quando)
    {
        for (const QString& banco : bancos()) {
            const QList<testsupport::TransacaoAberta> abertas = testsupport::TransacoesDoProcesso(banco);
            EXPECT_TRUE(abertas.isEmpty()) << quando.toStdString() << ", " << banco.toStdString() << ": "
                                           << testsupport::Descreve(abertas).toStdString();
        }
    }

    QTemporaryDir pasta;
    QString demo;
    std::unique_ptr<platform::ui::RecordingSink> caixas;
    bool entrou = false;
    std::unique_ptr<testsupport::PastaDoPrograma> programa;
};

} // namespace

TEST_F(ProgramaNoServidor, NoScreenLeavesATransactionOpen)
{
    nenhumaTransacao(QStringLiteral("after start-up"));
    for (const telas::Tela& tela : telas::TodasAsTelas()) {
        SCOPED_TRACE(tela.caminho.toStdString());
        telas::Visita(tela, [](QWidget*) {});
        nenhumaTransacao(tela.caminho + QStringLiteral(" opened and closed"));
    }
}

// While a screen shows, what the program holds on the server began with the
// screen (nothing from start-up or an earlier screen); reopened, the screen
// shows the value another workstation saved after it was closed.
TEST_F(ProgramaNoServidor, AReopenedScreenShowsWhatAnotherWorkstationSaved)
{
    const telas::Tela* tela = telas::TelaDaClasse(QStringLiteral("TFSagreEntidade"));
    ASSERT_TRUE(tela);
    const QString banco = bancos().first();
    const auto primeiraEntidade = [](QWidget* janela) {
        platform::ClientDataSet& lista = qobject_cast<TFSagreEntidade*>(janela)->cdsEntidade;
        lista.First();
        return std::pair(lista.FieldByName(QStringLiteral("EMPRESA")).Value(),
                         lista.FieldByName(QStringLiteral("CODAUDESP")).AsInteger());
    };

    const qint64 inicio = testsupport::ProximaTransacao(banco);
    std::pair<QVariant, int> antes;
    ASSERT_TRUE(telas::Visita(*tela, [&](QWidget* janela) {
        antes = primeiraEntidade(janela);
        for (const testsupport::TransacaoAberta& t : testsupport::TransacoesDoProcesso(banco))
            EXPECT_GE(t.id, inicio) << "held since before the screen: " << t.id << " (" << t.estado.toStdString()
                                    << ")";
    }));
    ASSERT_TRUE(antes.first.isValid());

    platform::Connection outraEstacao;
    testsupport::openConnection(outraEstacao, banco);
    EXPECT_EQ(outraEstacao.execute(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = :C WHERE EMPRESA = :E"),
                                   {{QStringLiteral("C"), antes.second + 1}, {QStringLiteral("E"), antes.first}}),
              1);
    outraEstacao.close();

    std::pair<QVariant, int> depois;
    ASSERT_TRUE(telas::Visita(*tela, [&](QWidget* janela) { depois = primeiraEntidade(janela); }));
    EXPECT_EQ(depois.first, antes.first);
    EXPECT_EQ(depois.second, antes.second + 1);
}
