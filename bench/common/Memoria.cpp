#include "Memoria.h"

#include <QByteArray>
#include <QFile>

namespace bench {

namespace {

qint64 campoStatus(const QByteArray& nome)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linha : status.readAll().split('\n')) {
        if (linha.startsWith(nome + ':'))
            return linha.mid(nome.size() + 1).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

} // namespace

qint64 MemoriaAtualKb() { return campoStatus("VmRSS"); }

qint64 PicoMemoriaKb() { return campoStatus("VmHWM"); }

bool ReiniciaPicoMemoria()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

} // namespace bench
