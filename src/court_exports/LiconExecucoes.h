#pragma once
// Whether the LICON run that reserved a name in an output folder still runs.
// A folder is shared by workstations, so a process number proves nothing
// about another machine's run; what every workstation of the folder sees is
// the folder itself. So a run that reserves names keeps, for as long as it
// runs, a file of its own in the folder
// (".morva-licon-planilhas.execucao.<run>") with an exclusive flock on it,
// which the system lets go when the process ends, however it ends (a signal,
// a crash, a machine switched off: a network file system lets the lock go
// with the client). A reservation whose run's file is gone, or whose lock
// another run can take, is of a run that stopped.
//
// Probing never waits and needs no more than reading the file: a shared
// lock tried without blocking, let go at once; so no run is ever held up by
// another user's file in a sticky folder (mode 1777), where each user may
// remove only their own. The file is made under a temporary name, locked,
// and only then given its name, so a run's file is never seen unlocked while
// the run lives. Where the folder takes no lock (a network folder that
// refuses them), a run keeps no file and whether its reservations' run still
// runs cannot be told: such a reservation counts as a running one's until it
// is kVelhaHoras old.

#include <QDateTime>
#include <QSet>
#include <QString>

#include "platform/workfiles.h"

namespace licon {

// Hours after which a reservation whose run cannot be probed is taken for
// one of a run that stopped.
constexpr int kVelhaHoras = 12;

// The name of the file the run `execucao` keeps in the folder; empty when
// `execucao` is no run's identifier (read from outside, it is never a path).
QString ArquivoDaExecucao(const QString& execucao);

enum class Vida {
    Viva,      // its run holds its file's lock
    Parada,    // its file is gone, or unlocked: the run ended without taking its reservation back
    Incerta,   // no file to probe (the folder takes no lock, or a version that kept none), and recent
};

// The run of a reservation made by `execucao` at `reservadaEm` into
// `pasta`, `comArquivo` when that run said it kept its file there.
Vida VidaDaExecucao(const QString& pasta, const QString& execucao, bool comArquivo, const QDateTime& reservadaEm);

// This run's file in the folder, made by marca() and removed with the
// object (a run ended by SIGINT or SIGTERM removes it too: workfiles.h).
class ExecucaoNaPasta {
public:
    ExecucaoNaPasta(const QString& pasta, const QString& execucao);
    ~ExecucaoNaPasta();
    ExecucaoNaPasta(const ExecucaoNaPasta&) = delete;
    ExecucaoNaPasta& operator=(const ExecucaoNaPasta&) = delete;

    // Makes the file with its lock, once; false when the folder takes no
    // lock or no such file (the run then keeps none).
    bool marca();
    bool marcada() const { return m_fd >= 0; }

private:
    QString m_pasta;
    QString m_execucao;
    int m_fd = -1;
    platform::WorkPath m_trabalho;
};

// Who a run is, as its reservations name it: "fulano em pc2".
QString QuemExecuta();

// The system user `uid` by name ("nobody"), or by number when it has none.
QString NomeDoUsuario(unsigned uid);

// Removes the files of the runs that stopped, except those of `nomeadas`
// (runs the list still names), where the folder lets this user.
void RemoveExecucoesParadas(const QString& pasta, const QSet<QString>& nomeadas);

} // namespace licon
