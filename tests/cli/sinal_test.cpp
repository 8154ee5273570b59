// SIGTERM (or Ctrl+C) ends a command that has loaded the database engine,
// whatever it waits on: the engine's client puts handlers of its own in
// place, which on their own leave the process running. Here the command
// waits on a pipe that nobody reads (as it would on a named pipe or a long
// query).

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <vector>

#include "harness.h"
#include "testdb.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

// A child process whose standard output is a pipe of one page that the
// test never reads; killed with SIGKILL if it is still there at the end.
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
        std::vector<QByteArray> textos;
        for (const QString& parte : comando)
            textos.push_back(parte.toLocal8Bit());
        std::vector<char*> argv;
        for (QByteArray& t : textos)
            argv.push_back(t.data());
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, argv[0], &acoes, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&acoes);
        ::close(tubo[1]);
    }
    ~Filho()
    {
        if (m_pid > 0 && !m_fim) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_leitura >= 0)
            ::close(m_leitura);
    }

    bool iniciou() const { return m_pid > 0; }
    // Whether the pipe got full (the child waits on it) within `prazo`.
    bool esperaTuboCheio(std::chrono::milliseconds prazo)
    {
        for (auto fim = std::chrono::steady_clock::now() + prazo; std::chrono::steady_clock::now() < fim;) {
            int cheio = 0;
            if (::ioctl(m_leitura, FIONREAD, &cheio) == 0 && cheio >= 4096)
                return true;
            if (terminou())
                return false;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }
    void sinaliza(int sinal) { ::kill(m_pid, sinal); }
    // Whether the child ended within `prazo`.
    bool esperaFim(std::chrono::milliseconds prazo)
    {
        for (auto fim = std::chrono::steady_clock::now() + prazo; std::chrono::steady_clock::now() < fim;) {
            if (terminou())
                return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }
    int estado() const { return m_estado; }

private:
    bool terminou()
    {
        if (!m_fim && ::waitpid(m_pid, &m_estado, WNOHANG) == m_pid)
            m_fim = true;
        return m_fim;
    }

    pid_t m_pid = -1;
    int m_leitura = -1;
    int m_estado = 0;
    bool m_fim = false;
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
