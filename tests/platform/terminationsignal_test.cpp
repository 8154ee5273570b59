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

namespace {

int vezesDoPrograma = 0;
int vezesDoMotor = 0;
void doPrograma(int) { ++vezesDoPrograma; }
void doMotor(int) { ++vezesDoMotor; }

void poe(int sinal, void (*tratador)(int))
{
    struct sigaction acao {};
    acao.sa_handler = tratador;
    sigemptyset(&acao.sa_mask);
    ::sigaction(sinal, &acao, nullptr);
}

void (*tratadorAtual(int sinal))(int)
{
    struct sigaction atual {};
    ::sigaction(sinal, nullptr, &atual);
    return atual.sa_handler;
}

} // namespace

// While the engine attaches it puts its handlers in place: afterwards the
// program's own handling is back, and a signal that came in the meantime
// reaches that handling (once), never the engine's.
TEST(EngineSignalGuard, TheEngineNeverKeepsOrGetsTheSignals)
{
    vezesDoPrograma = vezesDoMotor = 0;
    poe(SIGTERM, doPrograma);
    ::signal(SIGINT, SIG_IGN);
    {
        platform::EngineSignalGuard guarda;
        poe(SIGTERM, doMotor);   // what the engine does at its first attach
        poe(SIGINT, doMotor);
        ::raise(SIGTERM);
        ::raise(SIGINT);
    }
    EXPECT_EQ(vezesDoMotor, 0);
    EXPECT_EQ(vezesDoPrograma, 1);
    EXPECT_EQ(tratadorAtual(SIGTERM), &doPrograma);
    EXPECT_EQ(tratadorAtual(SIGINT), SIG_IGN);
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
}
