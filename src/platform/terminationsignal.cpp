#include "platform/terminationsignal.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "platform/terminationtasks.h"
#include "platform/workfiles.h"

namespace platform {

namespace {

int tubo[2] = {-1, -1};
// The signals that end a run: SIGTERM (a logout, a service manager), SIGINT
// (Ctrl+C) and SIGHUP (the terminal or the SSH session closed).
constexpr int kSinaisDeFim[3] = {SIGTERM, SIGINT, SIGHUP};
// What the window's TerminationSignal replaced, for SIGTERM and SIGHUP.
constexpr int kSinaisDoPedido[2] = {SIGTERM, SIGHUP};
struct sigaction anteriores[2] {};

void aoSinal(int)
{
    const int erroSalvo = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t escrito = ::write(tubo[1], &byte, 1);
    errno = erroSalvo;
}

// Removes this run's work files and the empty folders it made (once the
// files being given their names together have them), puts the default
// action back and raises the signal again: the process ends once the
// handler that called this returns.
void terminaAgora(int sinal)
{
    stopWorkCommits();
    removeWorkPaths();
    ::signal(sinal, SIG_DFL);
    ::raise(sinal);
}

// A run with work to put right first (terminationtasks.h) is ended by the
// thread that does it.
void terminaPeloSinal(int sinal)
{
    if (!handOverTermination(sinal, terminaAgora))
        terminaAgora(sinal);
}

} // namespace

EngineSignalGuard::EngineSignalGuard()
{
    sigset_t sinais;
    sigemptyset(&sinais);
    for (int i = 0; i < 3; ++i) {
        sigaddset(&sinais, kSinaisDeFim[i]);
        ::sigaction(kSinaisDeFim[i], nullptr, &m_encontrados[i]);
    }
    ::pthread_sigmask(SIG_BLOCK, &sinais, &m_mascara);
}

EngineSignalGuard::~EngineSignalGuard()
{
    for (int i = 0; i < 3; ++i)
        ::sigaction(kSinaisDeFim[i], &m_encontrados[i], nullptr);
    ::pthread_sigmask(SIG_SETMASK, &m_mascara, nullptr);
}

void endOnTerminationSignal()
{
    struct sigaction acao {};
    acao.sa_handler = terminaPeloSinal;
    sigemptyset(&acao.sa_mask);
    for (const int sinal : kSinaisDeFim) {
        // A signal the caller chose to ignore (a job started in the
        // background, nohup) stays ignored.
        struct sigaction atual {};
        if (::sigaction(sinal, nullptr, &atual) == 0 && atual.sa_handler == SIG_IGN)
            continue;
        ::sigaction(sinal, &acao, nullptr);
    }
}

TerminationSignal::TerminationSignal(std::function<void()> pedido, QObject* parent)
    : QObject(parent), pedido(std::move(pedido))
{
    if (::pipe2(tubo, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    aviso = new QSocketNotifier(tubo[0], QSocketNotifier::Read, this);
    connect(aviso, &QSocketNotifier::activated, this, &TerminationSignal::recebe);
    struct sigaction acao {};
    acao.sa_handler = aoSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (int i = 0; i < 2; ++i)
        ::sigaction(kSinaisDoPedido[i], &acao, &anteriores[i]);
}

TerminationSignal::~TerminationSignal()
{
    if (!aviso)
        return;
    for (int i = 0; i < 2; ++i)
        ::sigaction(kSinaisDoPedido[i], &anteriores[i], nullptr);
    delete aviso;
    ::close(tubo[0]);
    ::close(tubo[1]);
    tubo[0] = tubo[1] = -1;
}

void TerminationSignal::recebe()
{
    char bytes[64];
    while (::read(tubo[0], bytes, sizeof bytes) > 0) {
    }
    if (pedido)
        pedido();
}

} // namespace platform
