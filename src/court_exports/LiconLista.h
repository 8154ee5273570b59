#pragma once
// The list a LICON output folder keeps of which record of which
// installation holds each of its workbooks (LiconArquivos.h says what the
// entries mean), as files of the folder. A shared folder is written by
// several users, programs and installations at once, often with the sticky
// bit (mode 1777), where a user may create files but may neither rename
// over nor remove another user's. So the list is never written in place nor
// replaced: each change is a new file, the list's next generation
// (".morva-licon-planilhas.<n>.json"), written whole under a temporary name,
// flushed and only then given its own name, which no file holds yet; the
// list is the generation of the highest number. A change never leaves a
// half-written list (a run stopped meanwhile leaves only its temporary
// file, which a later run removes), and needs no more than the right to
// create files in the folder. Older generations are removed once a newer
// one is there, where the folder lets this user. A folder where no
// generation was ever written keeps its list in the file of the versions
// before (kArquivoDonos), which is read, never written.
//
// Changes are made under the folder's lock (TravaDaLista), from reading the
// list to saving its next generation; the new name is taken only where no
// file holds it, so that where the lock does not hold (a network folder
// that refuses it) a change made on a list another run changed meanwhile is
// not saved: it is made again on the list as that run left it.
//
// The list is read from outside: whoever may write the folder may write it.
// Each entry must name a plain workbook of the folder itself (LiconNomes.h:
// NomeRecusado) and say its record and installation; any other entry is
// refused with its reason, never followed, and left out of the next
// generation. A list that cannot be read at all (a link, a pipe, no
// permission, no such list) stops the run before anything is written.

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "court_exports/LiconGerador.h"
#include "court_exports/LiconInstalacao.h"

namespace licon {

// The list as the versions before kept it, and the file its writers lock.
extern const QString kArquivoDonos;
extern const QString kArquivoTrava;

// A workbook reserved for its record before it is written (by the run
// `execucao`, at `reservadaEm`), or written and confirmed.
enum class EstadoPlanilha { Reservada, Gravada };

struct EntradaLista {
    RegistroLicon registro;
    // None for an entry of a list written before lists named installations.
    std::optional<InstalacaoLicon> instalacao;
    EstadoPlanilha estado = EstadoPlanilha::Gravada;
    QString execucao;
    QDateTime reservadaEm;
    // A reservation's run keeps its file in the folder while it runs
    // (LiconExecucoes.h); false for one of a version that kept none.
    bool comArquivoDaExecucao = false;
    QString execucaoDe;   // who made the reservation: "fulano em pc2"
};

struct ListaDaPasta {
    QMap<QString, EntradaLista> entradas;   // by file name
    // The entries refused, each with its place, its file and why:
    // "anotação 3 (arquivo \"../fora.xls\"): sai da pasta por \"..\"".
    QStringList recusadas;
    qint64 geracao = 0;   // of the file read; 0 for the versions' before, or none
};

// The file that holds the folder's list now, or empty when there is none.
QString ArquivoDaLista(const QString& pasta);

// The folder's list (none there: empty). Throws platform::Error naming the
// file and what to do when it cannot be read or is no such list.
ListaDaPasta LeListaDaPasta(const QString& pasta);

// The folder's lock for the writers of its list, held while it lives: an
// exclusive flock on the folder itself, then on a regular file of the
// folder (kArquivoTrava, never taken through a link), which runs of earlier
// versions locked alone. The file is made writable by whoever may write the
// folder; one that another user left and this one may not write is locked
// through a read-only descriptor, and one this user may not even read (or a
// flock a network folder refuses on it) leaves the folder's own lock to
// keep runs apart: no lock left behind ever stops a run.
class TravaDaLista {
public:
    explicit TravaDaLista(const QString& pasta);
    ~TravaDaLista();
    TravaDaLista(const TravaDaLista&) = delete;
    TravaDaLista& operator=(const TravaDaLista&) = delete;

private:
    void fecha();
    [[noreturn]] void recusa(const QString& motivo);

    QString m_caminho;
    int m_pasta = -1;
    int m_fd = -1;
};

// Under the folder's lock: reads the list, lets `muda` change it (true when
// it did) and saves the change as the next generation, then runs `depois`
// still under the lock. When another run saved a generation meanwhile (the
// lock did not hold), the list is read again and `muda` runs again on it.
// Throws platform::Error naming the file when the list cannot be read or
// its next generation cannot be written (nothing is changed then).
void MudaListaDaPasta(const QString& pasta, const std::function<bool(ListaDaPasta&)>& muda,
                      const std::function<void()>& depois = {});
// The same under the folder's lock the caller took (a TravaDaLista of
// `pasta`), which it may keep held after the change.
void MudaListaSobATrava(const QString& pasta, const std::function<bool(ListaDaPasta&)>& muda);

} // namespace licon
