// SIGTERM (or Ctrl+C) ends a command that has loaded the database engine,
// whatever it waits on: the engine's client puts handlers of its own in
// place, which on their own leave the process running. Here the command
// waits on a pipe that nobody reads (as it would on a named pipe or a long
// query). A SAGRES run that gets the signal part-way ends by it and leaves
// no cut file; one that started with SIGINT ignored (a script's job in the
// background) is not disturbed by it.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <functional>
#include <initializer_list>
#include <fcntl.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <vector>

#include "harness.h"
#include "processo_filho.h"
#include "testdb.h"


namespace {

using namespace std::chrono_literals;

// A child process whose standard output is a pipe of one page that the
// test never reads.
class Filho {
public:
    explicit Filho(const QStringList& comando)
    {
        int tubo[2];
        if (::pipe2(tubo, O_CLOEXEC) != 0)
            return;
        m_leitura = tubo[0];
        ::fcntl(tubo[1], F_SETPIPE_SZ, 4096);
        posix_spawn_file_actions_t acoes;
        posix_spawn_file_actions_init(&acoes);
        posix_spawn_file_actions_adddup2(&acoes, tubo[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&acoes, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        m_processo.inicia(comando, &acoes, nullptr);
        posix_spawn_file_actions_destroy(&acoes);
        ::close(tubo[1]);
    }
    ~Filho()
    {
        if (m_leitura >= 0)
            ::close(m_leitura);
    }

    bool iniciou() const { return m_processo.iniciou(); }
    // Whether the pipe got full (the child waits on it) within `prazo`.
    bool esperaTuboCheio(std::chrono::milliseconds prazo)
    {
        for (auto fim = std::chrono::steady_clock::now() + prazo; std::chrono::steady_clock::now() < fim;) {
            int cheio = 0;
            if (::ioctl(m_leitura, FIONREAD, &cheio) == 0 && cheio >= 4096)
                return true;
            if (m_processo.terminou())
                return false;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }
    void sinaliza(int sinal) { m_processo.sinaliza(sinal); }
    // Whether the child ended within `prazo`.
    bool esperaFim(std::chrono::milliseconds prazo) { return m_processo.esperaFim(prazo, 50ms); }
    int estado() const { return m_processo.estado(); }

private:
    clitest::ProcessoFilho m_processo;
    int m_leitura = -1;
};

} // namespace

TEST(SinalDosComandos, SigtermOrCtrlCEndsACommandThatWaitsWithTheEngineLoaded)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    {
        // Enough codes for a listing larger than the pipe.
        testsupport::OpenDb banco(demo + QStringLiteral("/ARQ2024/ZUNK2024.FDB"));
        banco.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 2000) DO BEGIN "
                                  "INSERT INTO FONRO (PK_FONRO, FONRO) VALUES (900000 + :I, 'T' || :I); "
                                  "I = I + 1; END END"));
    }
    for (const int sinal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sinal);
        Filho filho({testsupport::binario(QStringLiteral("/cli/morva-checker")), QStringLiteral("--program-dir"),
                     demo, QStringLiteral("valida"), QStringLiteral("fonro"), QStringLiteral("--tabela")});
        ASSERT_TRUE(filho.iniciou());
        ASSERT_TRUE(filho.esperaTuboCheio(120s)) << "the command ended before it filled the pipe";
        filho.sinaliza(sinal);
        ASSERT_TRUE(filho.esperaFim(20s)) << "the signal did not end the command";
        EXPECT_TRUE(WIFSIGNALED(filho.estado()) && WTERMSIG(filho.estado()) == sinal) << filho.estado();
    }
}

namespace {

// The demo's March run of morva-sagres, as a script runs it, on a demo of
// its own under a lock folder of its own (the runs are killed).
class SagresInterrompido : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pasta = new QTemporaryDir;
        demo = testsupport::copiaDemo(pasta->filePath(QStringLiteral("demo")));
        QDir().mkpath(pasta->filePath(QStringLiteral("lock")));
        // The complete run, twice: its files, and how long it takes once
        // the engine and the files are warm.
        for (const char* nome : {"completa", "medida"}) {
            QProcess completa;
            QElapsedTimer relogio;
            relogio.start();
            inicia(completa, pasta->filePath(QLatin1String(nome)), [] {});
            completa.waitForFinished(240000);
            duracao = relogio.elapsed();
            codigoCompleta = completa.exitStatus() == QProcess::NormalExit ? completa.exitCode() : -1;
        }
        arquivos = new QMap<QString, QByteArray>(conteudo(pasta->filePath(QStringLiteral("completa"))));
        if (conteudo(pasta->filePath(QStringLiteral("medida"))) != *arquivos)
            codigoCompleta = -2;   // two complete runs differ: nothing to compare with
    }
    static void TearDownTestSuite()
    {
        delete arquivos;
        delete pasta;
    }
    void SetUp() override
    {
        ASSERT_FALSE(demo.isEmpty());
        ASSERT_EQ(codigoCompleta, 0);
        ASSERT_EQ(arquivos->size(), 41);
    }

    // Starts the run into `saida`; `noFilho` runs in the child before the
    // program (the signals it starts with).
    static void inicia(QProcess& processo, const QString& saida, std::function<void()> noFilho)
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), pasta->filePath(QStringLiteral("lock")));
        processo.setProcessEnvironment(ambiente);
        processo.setStandardOutputFile(QProcess::nullDevice());
        processo.setStandardErrorFile(QProcess::nullDevice());
        processo.setChildProcessModifier(std::move(noFilho));
        processo.start(testsupport::binario(QStringLiteral("/cli/morva-sagres")),
                       {"--program-dir", demo, "--ref", "03", "--entity", "1", "--unit", "1101", "--out", saida});
        processo.waitForStarted();
    }

    static QMap<QString, QByteArray> conteudo(const QString& saida)
    {
        QMap<QString, QByteArray> lidos;
        for (const QString& nome : QDir(saida).entryList(QDir::Files)) {
            QFile f(saida + QLatin1Char('/') + nome);
            lidos.insert(nome, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ilegível)"));
        }
        return lidos;
    }

    // The moments of the run at which the signal is sent: spread over it.
    static QList<int> atrasos(std::initializer_list<double> fracoes)
    {
        QList<int> ms;
        for (double f : fracoes)
            ms << int(f * double(duracao));
        return ms;
    }

    static inline QTemporaryDir* pasta = nullptr;
    static inline QString demo;
    static inline qint64 duracao = 0;
    static inline int codigoCompleta = -1;
    static inline QMap<QString, QByteArray>* arquivos = nullptr;
};

} // namespace

// A script's job in the background starts with SIGINT ignored: the signal
// changes nothing, the run completes with every file whole, as it would
// without it (the database engine must not take the signal for itself).
TEST_F(SagresInterrompido, ASigintThatTheRunStartedWithIgnoredChangesNothing)
{
    int n = 0;
    int interrompidas = 0;
    for (const int atraso : atrasos({0.15, 0.35, 0.55, 0.75})) {
        SCOPED_TRACE(atraso);
        const QString saida = pasta->filePath(QStringLiteral("ignorado%1").arg(++n));
        QProcess run;
        inicia(run, saida, [] { ::signal(SIGINT, SIG_IGN); });
        if (!run.waitForFinished(atraso)) {
            ::kill(pid_t(run.processId()), SIGINT);
            ++interrompidas;
            ASSERT_TRUE(run.waitForFinished(120000)) << "the run did not end";
        }
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << "ended by signal " << run.exitCode();
        EXPECT_EQ(run.exitCode(), 0);
        const QMap<QString, QByteArray> lidos = conteudo(saida);
        EXPECT_EQ(lidos.keys(), arquivos->keys());
        for (auto it = arquivos->cbegin(); it != arquivos->cend(); ++it)
            EXPECT_EQ(lidos.value(it.key()), it.value()) << it.key().toStdString();
    }
    EXPECT_GT(interrompidas, 0) << "every run ended before its signal";
}

// SIGINT, SIGTERM or SIGHUP (a terminal or SSH session closed) that the run
// did not start with ignored ends it at once, by that signal: every file of
// the folder is either the earlier one or complete, and the temporary file
// of the one being written (in the output folder, or the settings file in
// the data folder) is removed before the run ends, with the folder's lock.
// Before, a hang-up left the temporary files.
TEST_F(SagresInterrompido, SigintSigtermOrSighupEndsTheRunAtOnceAndKeepsTheEarlierFiles)
{
    const QByteArray anterior = "000000ARQUIVO ANTERIOR000000\r\n";
    int n = 0;
    int interrompidas = 0;
    for (const int sinal : {SIGINT, SIGTERM, SIGHUP}) {
        for (const int atraso : atrasos({0.3, 0.6})) {
            SCOPED_TRACE(QStringLiteral("signal %1 after %2 ms").arg(sinal).arg(atraso).toStdString());
            const QString saida = pasta->filePath(QStringLiteral("sinal%1").arg(++n));
            QDir().mkpath(saida);
            for (const QString& nome : arquivos->keys()) {
                QFile f(saida + QLatin1Char('/') + nome);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(anterior) == anterior.size());
            }
            QProcess run;
            inicia(run, saida, [] {
                for (const int s : {SIGINT, SIGTERM, SIGHUP})
                    ::signal(s, SIG_DFL);
            });
            bool terminou = run.waitForFinished(atraso);
            QElapsedTimer relogio;
            relogio.start();
            if (!terminou) {
                ::kill(pid_t(run.processId()), sinal);
                ASSERT_TRUE(run.waitForFinished(60000)) << "the run did not end";
                EXPECT_LT(relogio.elapsed(), 10000) << "the run took long to end";
                // A run may end on its own between the wait and the signal:
                // then it wrote every file whole, as a run never signalled.
                terminou = run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
                if (!terminou) {
                    ++interrompidas;
                    EXPECT_EQ(run.exitStatus(), QProcess::CrashExit);
                    EXPECT_EQ(run.exitCode(), sinal);
                }
            } else {
                EXPECT_EQ(run.exitCode(), 0);   // done before the signal
            }
            if (terminou)
                EXPECT_TRUE(conteudo(saida) == *arquivos) << "a run that ended on its own wrote every file whole";
            for (auto [nome, bytes] : conteudo(saida).asKeyValueRange()) {
                if (!arquivos->contains(nome)) {
                    ADD_FAILURE() << "a file the run left: " << nome.toStdString();
                    continue;
                }
                EXPECT_TRUE(bytes == anterior || bytes == arquivos->value(nome)) << "cut file " << nome.toStdString();
            }
            EXPECT_FALSE(QFileInfo::exists(saida + QStringLiteral("/.morva-pasta.trava"))) << "the folder's lock stayed";
            for (const QString& nome : QDir(demo + QStringLiteral("/ARQ2024")).entryList(QDir::Files | QDir::Hidden))
                EXPECT_FALSE(nome.contains(QLatin1String(".tmp"))) << "a temporary file the run left: " << nome.toStdString();
        }
    }
    EXPECT_GT(interrompidas, 0) << "every run ended before its signal";
}

// A run ended soon after it made its output folder (with the folder above
// it) leaves none of them behind when it had completed no file there; the
// files it did complete stay whole. Before, the new folders stayed, empty.
TEST_F(SagresInterrompido, ARunEndedEarlyLeavesNoFolderOfItsOwn)
{
    int vazias = 0;
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        const QString nova = pasta->filePath(QStringLiteral("nova%1").arg(n));
        const QString saida = nova + QStringLiteral("/sagres");
        QProcess run;
        inicia(run, saida, [] { ::signal(SIGTERM, SIG_DFL); });
        bool sinalizado = false;
        while (!run.waitForFinished(1)) {
            if (QFileInfo::exists(saida)) {
                ::kill(pid_t(run.processId()), SIGTERM);
                sinalizado = true;
                break;
            }
        }
        if (!sinalizado) {
            ADD_FAILURE() << "the run ended before it made its folder";
            continue;
        }
        ASSERT_TRUE(run.waitForFinished(60000)) << "the run did not end";
        EXPECT_EQ(run.exitStatus(), QProcess::CrashExit);
        if (!QFileInfo::exists(nova)) {
            ++vazias;
            continue;
        }
        const QMap<QString, QByteArray> lidos = conteudo(saida);
        EXPECT_FALSE(lidos.isEmpty()) << "an empty folder of the run's own stayed";
        EXPECT_EQ(QDir(nova).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(' ').toStdString(),
                  "sagres");
        for (auto [nome, bytes] : lidos.asKeyValueRange())
            EXPECT_EQ(bytes, arquivos->value(nome)) << nome.toStdString();
    }
    EXPECT_GT(vazias, 0) << "every run had written a file before its signal";
}
