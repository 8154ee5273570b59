#pragma once
// The process's resident memory as Linux reports it: the current size, the
// peak since the start or since the last reset.

#include <QtGlobal>

namespace bench {

// VmRSS and VmHWM of /proc/self/status, in KiB (0 when unreadable).
qint64 MemoriaAtualKb();
qint64 PicoMemoriaKb();
// Restarts the peak at the current size (writes "5" to /proc/self/clear_refs).
// Returns false where the kernel refuses it.
bool ReiniciaPicoMemoria();

} // namespace bench
