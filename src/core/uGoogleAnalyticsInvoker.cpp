/*
 * Runs queued hit commands, each on a detached thread, and keeps one process-wide count of the
 * threads still running, so shutdown can wait for them. A counter of interruptions is copied when
 * each hit starts. By comparing against that copy, a hit can tell whether InterrompeHits ran after
 * it began.
 */
#include "core/uGoogleAnalyticsInvoker.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Book of the running hit threads. Each thread keeps its own reference, so
// the book outlives the program's statics while a thread still ends.
struct Pendentes {
    std::mutex trava;
    std::condition_variable fim;
    int ativos = 0;
    // It is atomic because hit threads and the caller read it without taking the lock.
    std::atomic<int> interrupcoes{0};

    void inicia()
    {
        std::lock_guard<std::mutex> t(trava);
        ++ativos;
    }
    void termina()
    {
        {
            std::lock_guard<std::mutex> t(trava);
            --ativos;
        }
        // Waiters are notified after the lock is released, and every waiter rechecks ativos
        // itself.
        fim.notify_all();
    }
};

// Interruption count seen when the current hit thread started.
thread_local int tInterrupcoesNoInicio = 0;

const std::shared_ptr<Pendentes>& pendentes()
{
    // Each thread keeps a copy of this pointer (livro), so the book stays alive until the last
    // thread calls termina, even after statics are destroyed.
    static const std::shared_ptr<Pendentes> p = std::make_shared<Pendentes>();
    return p;
}

} // namespace

std::shared_ptr<IInvoker> TGoogleAnalyticsInvoker::New()
{
    return std::make_shared<TGoogleAnalyticsInvoker>();
}

IInvoker& TGoogleAnalyticsInvoker::Add(ICommandPtr Value)
{
    FList.append(std::move(Value));
    return *this;
}

IInvoker& TGoogleAnalyticsInvoker::Execute()
{
    for (const ICommandPtr& comando : FList) {
        if (!comando)
            continue;
        std::shared_ptr<Pendentes> livro = pendentes();
        // The hit is counted before its thread exists, so AguardaHitsPendentes cannot see zero
        // while a thread is still about to start.
        livro->inicia();
        // The snapshot is taken here, on the caller's thread. If it is 0 and InterrompeHits then
        // raises the counter to 1, HitInterrompido returns true for this hit. A hit started
        // afterwards sees 1 at its start and returns false.
        const int interrupcoes = livro->interrupcoes;
        try {
            std::thread([comando, livro, interrupcoes]() mutable {
                tInterrupcoesNoInicio = interrupcoes;
                try {
                    // Moving the command out leaves the lambda's copy empty. The command is
                    // therefore released at the end of the try block, before termina lets waiters
                    // return.
                    ICommandPtr proprio = std::move(comando);
                    proprio->Execute();
                } catch (...) {
                }
                livro->termina();
            }).detach();
        } catch (...) {
            // std::thread throws when no thread can be created. The count taken above is then
            // undone.
            livro->termina();   // no thread could be started: the hit is dropped
        }
    }
    return *this;
}

int HitsPendentes()
{
    const auto& p = pendentes();
    std::lock_guard<std::mutex> t(p->trava);
    return p->ativos;
}

bool AguardaHitsPendentes(int milissegundos)
{
    const auto& p = pendentes();
    std::unique_lock<std::mutex> t(p->trava);
    // The predicate guards against spurious wakeups. A timeout of zero or less returns at once
    // with whether the count is already zero.
    return p->fim.wait_for(t, std::chrono::milliseconds(milissegundos), [&] { return p->ativos == 0; });
}

void InterrompeHits()
{
    ++pendentes()->interrupcoes;
}

bool HitInterrompido()
{
    return pendentes()->interrupcoes != tInterrupcoesNoInicio;
}
