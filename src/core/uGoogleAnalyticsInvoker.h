#pragma once
// Runs usage analytics commands: one short-lived thread per command. The
// caller returns at once; each thread owns its command until it ends.
// Threads are counted so that shutdown can wait a bounded time for them.

#include <QList>
#include <memory>

#include "core/uGoogleAnalyticsInterfaces.h"

class TGoogleAnalyticsInvoker : public IInvoker {
public:
    static std::shared_ptr<IInvoker> New();

    IInvoker& Add(ICommandPtr Value) override;
    // One thread per command, in list order. An exception inside a command
    // ends its thread silently.
    IInvoker& Execute() override;

private:
    QList<ICommandPtr> FList;
};

// Hit threads still running.
int HitsPendentes();
// Waits at most `milissegundos` for the running hit threads to end; true
// when none is left.
bool AguardaHitsPendentes(int milissegundos);
// Hits running now give up at once (program end); hits started later run
// normally.
void InterrompeHits();
// On a hit's thread: whether InterrompeHits() ran since the hit started.
bool HitInterrompido();
