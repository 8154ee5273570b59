// A SAGRES run through the suite's server while another client (another
// module of the suite, isql) holds an uncommitted change to the entity's
// TABEMPRESA row: the run writes its files, waits on the diary lock no longer
// than its connection's bound, and ends with "A Trava Diário da entidade 1
// está em uso por outra estação; tente novamente." and no success: every
// file whole, the lock where it was. Once the other client ends its
// transaction the next run completes with the same files and moves the lock.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include "core/uTraduzErroBanco.h"
#include "fixture_execucao.h"
#include "harness.h"
#include "platform/db.h"
#include "platform/files.h"
#include "platform/ui/messagebox.h"
#include "sagres/ExecucaoSagres.h"
#include "sagres/VerificacoesSagres.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "testdb.h"

namespace {

namespace ui = platform::ui;

// The run's window: every question answered to go on; the boxes, the time
// the last file was done and the verdict are kept.
class TelaDaTrava : public sagres::TelaGeracao {
public:
    QStringList caixas;
    QElapsedTimer arquivosProntos;
    bool veredito = false;

    int mensagem(const ui::MessageBoxRequest& caixa) override
    {
        caixas << caixa.text;
        return ui::mrOk;
    }
    int pergunta(const ui::MessageBoxRequest& caixa, int segue) override
    {
        mensagem(caixa);
        return segue;
    }
    int dialogoDiario(const QString& texto) override
    {
        caixas << texto;
        return ui::mrCancel;
    }
    void visualiza(platform::report::Report&) override {}
    void passoConcluido(int) override { arquivosProntos.start(); }
    void resultado(bool, bool) override { veredito = true; }
};

// The files of a folder by name, with their bytes.
QMap<QString, QByteArray> arquivos(const QString& pasta)
{
    QMap<QString, QByteArray> r;
    for (const QString& nome : QDir(pasta).entryList({QStringLiteral("*.txt")}, QDir::Files)) {
        QFile f(pasta + QLatin1Char('/') + nome);
        if (f.open(QIODevice::ReadOnly))
            r.insert(nome, f.readAll());
    }
    return r;
}

QString travaDiario(platform::Connection& c)
{
    return platform::firstRow(c, QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1"))
        .value(QStringLiteral("TRAVADIARIO"))
        .toDate()
        .toString(Qt::ISODate);
}

} // namespace

TEST(TravaDiarioEmUso, TheRunEndsWithinItsBoundAndTheLockStays)
{
    if (qEnvironmentVariableIsEmpty("MORVA_FB_SERVER"))
        GTEST_SKIP() << "no Firebird server (MORVA_FB_SERVER unset)";
    testsupport::pinBrazilianFormat();
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    // The installation in server mode: every database through the server.
    ASSERT_TRUE(testsupport::poeNoServidor(demo, qgetenv("MORVA_FB_SERVER")));
    const testsagres::PastaPrograma programa(demo);
    const QString banco =
        qEnvironmentVariable("MORVA_FB_SERVER") + QLatin1Char(':') + demo + QStringLiteral("/ARQ2024/ZUNK2024.FDB");

    platform::Connection outroCliente;
    testsupport::openConnection(outroCliente, banco);
    const QString travaAntes = travaDiario(outroCliente);
    outroCliente.startTransaction();
    outroCliente.execute(QStringLiteral("UPDATE TABEMPRESA SET NOME = NOME WHERE EMPRESA = 1"));

    platform::Connection conexao;
    testsupport::openConnection(conexao, banco);
    const auto executa = [&](const QString& saida, TelaDaTrava& tela) {
        EXPECT_TRUE(QDir().mkpath(saida));
        TdmGeraArquivoTxt modulo(&conexao);
        modulo.Mexer = QStringLiteral("2024");
        modulo.DefinePeriodo(QStringLiteral("03"));
        sagres::EscolhasGeracao escolhas;
        escolhas.mesIndex = 2;
        escolhas.referencia = QStringLiteral("03");
        escolhas.empresa = QStringLiteral("1");
        escolhas.unidade = QStringLiteral("1101");
        escolhas.caminho = platform::includeTrailingSeparator(saida);
        platform::ClientDataSet erros(QStringLiteral("cdsXML_Erros"));
        sagres::VerificacoesSagres verificacoes(modulo);
        sagres::ExecucaoGeracao execucao(modulo, verificacoes, erros, tela);
        execucao.caminhoLog = pasta.filePath(QStringLiteral("LOG_ERROS.XML"));
        execucao.pastaParametros = saida;
        execucao.Executa(escolhas);
    };

    TelaDaTrava emUso;
    const QString primeira = pasta.filePath(QStringLiteral("primeira"));
    try {
        executa(primeira, emUso);
        ADD_FAILURE() << "the run moved a lock another client holds";
    } catch (const platform::RecordInUse& e) {
        const qint64 espera = emUso.arquivosProntos.elapsed();
        ::testing::Test::RecordProperty("espera_ms", std::to_string(espera));
        EXPECT_GE(espera, (conexao.lockWaitSeconds() - 1) * 1000) << "it gave up without waiting";
        EXPECT_LT(espera, (conexao.lockWaitSeconds() + 5) * 1000) << "it waited beyond its bound";
        EXPECT_TRUE(TextoErro(e).startsWith(
            QString::fromUtf8("A Trava Diário da entidade 1 está em uso por outra estação; tente novamente.\r\r")))
            << TextoErro(e).toStdString();
    }
    EXPECT_FALSE(emUso.veredito);
    EXPECT_FALSE(emUso.caixas.contains(QStringLiteral("Arquivos Gerados Com Sucesso!")));
    const QMap<QString, QByteArray> escritos = arquivos(primeira);
    EXPECT_EQ(escritos.size(), 41);
    outroCliente.rollback();
    EXPECT_EQ(travaDiario(outroCliente), travaAntes);

    TelaDaTrava livre;
    const QString segunda = pasta.filePath(QStringLiteral("segunda"));
    executa(segunda, livre);
    EXPECT_TRUE(livre.veredito);
    EXPECT_EQ(travaDiario(outroCliente), QStringLiteral("2024-03-31"));
    EXPECT_TRUE(escritos == arquivos(segunda)) << "the files of the held run are not those of a whole run";
    conexao.close();
    outroCliente.close();
}
