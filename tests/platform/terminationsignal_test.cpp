#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <csignal>

#include "platform/terminationsignal.h"

namespace {

void sinalDeTeste(int) {}

} // namespace

// SIGTERM reaches the request through the event loop, once per signal, and
// the handler it replaced is back when the object goes.
TEST(TerminationSignal, SigtermBecomesARequestAndHandlerIsRestored)
{
    struct sigaction teste {};
    teste.sa_handler = sinalDeTeste;
    sigemptyset(&teste.sa_mask);
    ::sigaction(SIGTERM, &teste, nullptr);
    int pedidos = 0;
    {
        platform::TerminationSignal sinal([&] { ++pedidos; });
        ::raise(SIGTERM);
        QElapsedTimer relogio;
        relogio.start();
        while (pedidos == 0 && relogio.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(pedidos, 1);
        ::raise(SIGTERM);
        while (pedidos == 1 && relogio.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(pedidos, 2);
    }
    struct sigaction atual {};
    ::sigaction(SIGTERM, nullptr, &atual);
    EXPECT_EQ(atual.sa_handler, &sinalDeTeste);
    ::signal(SIGTERM, SIG_DFL);
}
