#pragma once
// A command the tests start with posix_spawn (to set its descriptors, signal
// dispositions and environment as a shell or a script would) and watch
// without blocking: whether it ended, its wait status, a signal to it. One
// still running when the test ends is killed with SIGKILL.

#include <QByteArray>
#include <QStringList>

#include <chrono>
#include <thread>
#include <vector>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace clitest {

class ProcessoFilho {
public:
    ProcessoFilho() = default;
    ProcessoFilho(const ProcessoFilho&) = delete;
    ProcessoFilho& operator=(const ProcessoFilho&) = delete;
    ~ProcessoFilho()
    {
        if (m_pid > 0 && !m_fim) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    // Starts `comando` (the program, then its arguments) with `ambiente`
    // ("NAME=value" each; the test's own environment when empty).
    void inicia(const QStringList& comando, const posix_spawn_file_actions_t* acoes,
                const posix_spawnattr_t* atributos, const QStringList& ambiente = {})
    {
        std::vector<QByteArray> textos, variaveis;
        for (const QString& parte : comando)
            textos.push_back(parte.toLocal8Bit());
        for (const QString& v : ambiente)
            variaveis.push_back(v.toLocal8Bit());
        const std::vector<char*> argv = ponteiros(textos), envp = ponteiros(variaveis);
        if (posix_spawn(&m_pid, argv[0], acoes, atributos, argv.data(),
                        ambiente.isEmpty() ? environ : envp.data()) != 0)
            m_pid = -1;
    }

    bool iniciou() const { return m_pid > 0; }
    void sinaliza(int sinal) { ::kill(m_pid, sinal); }

    // Whether the command has ended (its status then in `estado`).
    bool terminou()
    {
        if (!m_fim && ::waitpid(m_pid, &m_estado, WNOHANG) == m_pid)
            m_fim = true;
        return m_fim;
    }

    // Whether the command ended within `prazo`, looking every `passo`.
    bool esperaFim(std::chrono::milliseconds prazo, std::chrono::milliseconds passo = std::chrono::milliseconds(10))
    {
        for (auto fim = std::chrono::steady_clock::now() + prazo; std::chrono::steady_clock::now() < fim;) {
            if (terminou())
                return true;
            std::this_thread::sleep_for(passo);
        }
        return false;
    }

    int estado() const { return m_estado; }

private:
    static std::vector<char*> ponteiros(std::vector<QByteArray>& textos)
    {
        std::vector<char*> lista;
        for (QByteArray& t : textos)
            lista.push_back(t.data());
        lista.push_back(nullptr);
        return lista;
    }

    pid_t m_pid = -1;
    int m_estado = 0;
    bool m_fim = false;
};

} // namespace clitest
