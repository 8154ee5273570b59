#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <csignal>

#include "platform/terminationsignal.h"

namespace {

void sinalDeTeste(int) {}

} // namespace

// SIGTERM, and SIGHUP (a terminal or SSH session closed), reach the request
// through the event loop, once per signal, and the handler each replaced is
// back when the object goes.
TEST(TerminationSignal, SigtermOrSighupBecomesARequestAndHandlerIsRestored)
{
    for (const int sinalEnviado : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sinalEnviado);
        struct sigaction teste {};
        teste.sa_handler = sinalDeTeste;
        sigemptyset(&teste.sa_mask);
        ::sigaction(sinalEnviado, &teste, nullptr);
        int pedidos = 0;
        {
            platform::TerminationSignal sinal([&] { ++pedidos; });
            ::raise(sinalEnviado);
            QElapsedTimer relogio;
            relogio.start();
            while (pedidos == 0 && relogio.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            EXPECT_EQ(pedidos, 1);
            ::raise(sinalEnviado);
            while (pedidos == 1 && relogio.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            EXPECT_EQ(pedidos, 2);
        }
        struct sigaction atual {};
        ::sigaction(sinalEnviado, nullptr, &atual);
        EXPECT_EQ(atual.sa_handler, &sinalDeTeste);
        ::signal(sinalEnviado, SIG_DFL);
    }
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
    poe(SIGHUP, doPrograma);
    ::signal(SIGINT, SIG_IGN);
    {
        platform::EngineSignalGuard guarda;
        for (const int sinal : {SIGTERM, SIGINT, SIGHUP})
            poe(sinal, doMotor);   // what an engine could do at its first attach
        ::raise(SIGTERM);
        ::raise(SIGINT);
        ::raise(SIGHUP);
    }
    EXPECT_EQ(vezesDoMotor, 0);
    EXPECT_EQ(vezesDoPrograma, 2);
    EXPECT_EQ(tratadorAtual(SIGTERM), &doPrograma);
    EXPECT_EQ(tratadorAtual(SIGHUP), &doPrograma);
    EXPECT_EQ(tratadorAtual(SIGINT), SIG_IGN);
    for (const int sinal : {SIGTERM, SIGINT, SIGHUP})
        ::signal(sinal, SIG_DFL);
}
