// A SAGRES run through the suite's server while another client (another
// module of the suite, isql, another workstation) holds an uncommitted change
// to what the run writes: the run waits on it no longer than its
// connection's bound and says it is in use by another workstation, never a
// fault to report to support or a registration to check; no success. The
// entity's TABEMPRESA row (the diary lock): the files are whole, the verdict
// ends with "A Trava Diário da entidade 1 está em uso por outra estação;
// tente novamente." and the lock stays where it was. A row of the supplier
// table: "Fornecedores.txt" is not written and its error row says "A tabela
// de fornecedores do SAGRES está em uso …", the other files are whole. Once
// the other client ends its transaction the next run completes with the same
// files and moves the lock.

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

// The run's window: every question answered to go on; the boxes, when each
// file step ended (from `relogio`) and the verdict are kept.
class TelaDaTrava : public sagres::TelaGeracao {
public:
    explicit TelaDaTrava(const QElapsedTimer& relogio) : m_relogio(relogio) {}
    QStringList caixas;
    QList<qint64> passosProntos;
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
    void passoConcluido(int) override { passosProntos << m_relogio.elapsed(); }
    void resultado(bool gerou, bool) override { veredito = gerou; }

private:
    const QElapsedTimer& m_relogio;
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

// What the other client holds, and where the run meets it.
struct Retencao {
    const char* oQue;
    const char* segura;        // run in the other client's open transaction
    int passo;                 // the file step that meets it (its number in the run); 0: the verdict
    const char* mensagem;      // the first line the run tells
};

const Retencao kRetencoes[] = {
    {"the entity's row (diary lock)", "UPDATE TABEMPRESA SET NOME = NOME WHERE EMPRESA = 1", 0,
     "A Trava Diário da entidade 1 está em uso por outra estação; tente novamente."},
    {"a supplier row being stored",
     "INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF, NOME) VALUES ('00000000000000', '12.2023', 'OUTRA ESTACAO')", 28,
     "A tabela de fornecedores do SAGRES está em uso por outra estação; tente novamente."},
};

class TravaDiarioEmUso : public ::testing::TestWithParam<Retencao> {};

std::string nomeDaRetencao(const ::testing::TestParamInfo<Retencao>& i)
{
    return i.param.passo == 0 ? "TravaDiario" : "Fornecedores";
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Retencoes, TravaDiarioEmUso, ::testing::ValuesIn(kRetencoes), nomeDaRetencao);

TEST_P(TravaDiarioEmUso, TheRunEndsWithinItsBoundAndTheLockStays)
{
    const Retencao& retencao = GetParam();
    const QString esperado = QString::fromUtf8(retencao.mensagem);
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
    outroCliente.execute(QString::fromUtf8(retencao.segura));

    platform::Connection conexao;
    testsupport::openConnection(conexao, banco);
    QElapsedTimer relogio;
    relogio.start();
    platform::ClientDataSet erros(QStringLiteral("cdsXML_Erros"));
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
        sagres::VerificacoesSagres verificacoes(modulo);
        sagres::ExecucaoGeracao execucao(modulo, verificacoes, erros, tela);
        execucao.caminhoLog = pasta.filePath(QStringLiteral("LOG_ERROS.XML"));
        execucao.pastaParametros = saida;
        execucao.Executa(escolhas);
    };

    // What the run told: the text it ended with, or the rows of its log.
    TelaDaTrava emUso(relogio);
    const QString primeira = pasta.filePath(QStringLiteral("primeira"));
    QStringList disse;
    qint64 espera = -1;
    try {
        executa(primeira, emUso);
        disse = testsagres::LinhasDoLog(erros);
        if (retencao.passo > 0 && emUso.passosProntos.size() >= retencao.passo)
            espera = emUso.passosProntos[retencao.passo - 1] - emUso.passosProntos[retencao.passo - 2];
    } catch (const platform::RecordInUse& e) {
        disse << TextoErro(e);
        if (retencao.passo == 0 && !emUso.passosProntos.isEmpty())
            espera = relogio.elapsed() - emUso.passosProntos.last();
    }
    ::testing::Test::RecordProperty("espera_ms", std::to_string(espera));
    EXPECT_GE(espera, (conexao.lockWaitSeconds() - 1) * 1000) << "it gave up without waiting";
    EXPECT_LT(espera, (conexao.lockWaitSeconds() + 5) * 1000) << "it waited beyond its bound";
    const QString dito = disse.join(QLatin1Char('\n'));
    EXPECT_TRUE(dito.contains(esperado)) << dito.toStdString();
    EXPECT_FALSE(dito.contains(QStringLiteral("contato com o suporte"))) << dito.toStdString();
    EXPECT_FALSE(dito.contains(QStringLiteral("CONFIRA O CADASTRO"))) << dito.toStdString();
    EXPECT_FALSE(emUso.veredito);
    EXPECT_FALSE(emUso.caixas.contains(QStringLiteral("Arquivos Gerados Com Sucesso!")));
    const QMap<QString, QByteArray> escritos = arquivos(primeira);
    EXPECT_EQ(escritos.size(), retencao.passo == 0 ? 41 : 40);
    outroCliente.rollback();
    EXPECT_EQ(travaDiario(outroCliente), travaAntes);

    TelaDaTrava livre(relogio);
    const QString segunda = pasta.filePath(QStringLiteral("segunda"));
    executa(segunda, livre);
    EXPECT_TRUE(livre.veredito) << testsagres::LinhasDoLog(erros).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(travaDiario(outroCliente), QStringLiteral("2024-03-31"));
    const QMap<QString, QByteArray> inteiros = arquivos(segunda);
    for (auto it = escritos.cbegin(); it != escritos.cend(); ++it)
        EXPECT_TRUE(inteiros.value(it.key()) == it.value()) << it.key().toStdString() << " differs from a whole run's";
    conexao.close();
    outroCliente.close();
}
