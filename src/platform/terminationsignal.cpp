#include "platform/terminationsignal.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

int tubo[2] = {-1, -1};
struct sigaction anterior {};

void aoSinal(int)
{
    const int erroSalvo = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t escrito = ::write(tubo[1], &byte, 1);
    errno = erroSalvo;
}

} // namespace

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
    ::sigaction(SIGTERM, &acao, &anterior);
}

TerminationSignal::~TerminationSignal()
{
    if (!aviso)
        return;
    ::sigaction(SIGTERM, &anterior, nullptr);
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
