#pragma once
// Who holds each workbook of a LICON output folder. A workbook's name is a
// one-to-one function of its record (LiconNomes.h), so no two records of
// one installation want one file; yet one folder may take the workbooks of
// several installations (whose records may share a code), of several users
// and of runs at once, and may hold workbooks named before names were
// one-to-one, or files a run must never write through (a link, a pipe).
// The folder's list (LiconLista.h) names, for each workbook, its record and
// its installation (LiconInstalacao.h), and:
//
// - a name is reserved for one record of one installation under the
//   folder's lock before its workbook is written; a run reserves every name
//   it will write at once, so that runs into one folder at once give what
//   the same runs give one after the other. A name another installation
//   reserved is refused to this record, whether its file is there yet or
//   not; one whose workbook another installation wrote is refused while
//   that file is there. So is one another record of this installation holds.
// - a reservation belongs to the run that made it (LiconExecucoes.h tells
//   whether that run still runs). Another run of the same installation
//   never takes over a running one's reservation: it leaves that name to
//   the run writing it and tries again once that run is done (its record is
//   then delivered by the other run, or free again). A run that gives up or
//   fails takes back only its own reservations; those of a run that stopped
//   without taking them back are taken back by the next run of its
//   installation into the folder, whatever that run has to deliver.
//   Another installation never takes them: it is told whether their run
//   still runs or has stopped, and what ends them.
// - the workbook is then written, and its entry confirmed under the lock:
//   a record is marked as sent only when the file under each of its names is
//   its own workbook and the list names it. A reservation whose workbook was
//   not written is taken back.
// - a workbook that no entry accounts for (the list was lost, or the file
//   came from elsewhere) belongs to nobody this run may assume: its name is
//   refused, saying whose it may be and what the user can do. So is a
//   workbook an entry of an earlier version names without an installation,
//   or with one that cannot be told from another installation's (the
//   database moved before it had an identifier).
// - a record whose workbook goes under another name than before (a
//   contract moved to another tender) leaves no stale workbook beside the
//   new one: once it is delivered, every other workbook the list holds as
//   its own is removed. A workbook the list of an earlier version holds as
//   the same record's without saying the installation stays, named.
// - an entry at a workbook's name that is a link (to anything, or leading
//   nowhere) or no regular file is refused as that workbook's failure; so is
//   a workbook another system user wrote where the folder lets only a file's
//   owner replace it (a sticky shared folder): the record is left due,
//   naming the owner, and none of its workbooks is written, so that no
//   record's workbooks are split between two users who could then neither
//   deliver it.
//
// No message advises a step that takes this away: where a file stands in a
// record's way, the user is told to take it out of the folder (when it is
// this installation's) or to use another folder.

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "court_exports/LiconExecucoes.h"
#include "court_exports/LiconGerador.h"
#include "court_exports/LiconInstalacao.h"
#include "court_exports/LiconLista.h"
#include "platform/terminationtasks.h"

namespace licon {

// A workbook a run means to write: its record and its name in the folder.
struct PlanilhaDaExecucao {
    RegistroLicon registro;
    QString nome;
};

// Why a record's workbook is not written at a name the entry `dono`
// holds: "o arquivo já guarda a planilha de Contrato '001/24' de outra
// instalação (CNPJ …, banco …) e não será substituído: gere esta
// instalação em outra pasta"; for a reservation, by whether the run `vida`
// tells of still runs.
QString JaGuardada(const EntradaLista& dono, const InstalacaoLicon& esta, Vida vida = Vida::Viva);

// Why a record's workbook is left to the run of this installation that
// reserved it (`dono`) and still runs: "está sendo gravado por outra
// execução desta instalação (fulano em pc2, desde 17/12/2026 09:14)".
QString EmOutraExecucao(const EntradaLista& dono);

// The identifier the folder's list names for the very database file, with
// the CNPJs, of `semIdentificador` (a backup of it restored there, which
// kept none), however the workstation that wrote the entry named the server
// (MesmoBanco): empty when no entry names one, or several do.
QString IdentificadorAnotado(const QString& pasta, const InstalacaoLicon& semIdentificador);

// A run ended by SIGTERM, SIGINT or SIGHUP takes back what it reserved, as
// "Cancelar" does, from the thread that ends the process
// (platform/terminationtasks.h): under the folder's lock, each name the
// run `execucao` of `instalacao` still holds reserved becomes its
// installation's workbook entry. One without its file is then free to every
// installation, as a workbook that is gone; one whose workbook the run gives
// its name at that very moment keeps its owner. Answers the lock, which
// stays held until the process ends, so the run changes the list no more.
std::shared_ptr<void> DevolveAoTerminar(const QString& pasta, const InstalacaoLicon& instalacao,
                                        const QString& execucao);

class DonosDasPlanilhas {
public:
    // Reads the folder's list (none there: no owner known) for the runs of
    // the installation `instalacao`. Throws platform::Error naming the file
    // when it is there and cannot be read or is no such list: nothing may
    // then be written over.
    DonosDasPlanilhas(const QString& pasta, const InstalacaoLicon& instalacao);

    const InstalacaoLicon& instalacao() const { return m_instalacao; }
    // The list's entries refused by this run's reads, each once, with why
    // (none was followed).
    const QStringList& recusadas() const { return m_recusadas; }

    // Under the folder's lock, at once: reserves for its record each name of
    // `planilhas` this run may write, and answers, in their order, why each
    // other one may not (empty for one reserved); a name another run of this
    // installation that still runs holds is one of them, and
    // emOutraExecucao() tells it. A name whose record's earlier workbook is
    // there is not reserved when `entregue` says the record was delivered
    // since the run read it (by another run: "entregue por outra
    // execução"). The reservations of runs of this installation that
    // stopped are taken back first, also when there is nothing to reserve.
    // Throws platform::Error when the list cannot be read or saved (nothing
    // is reserved then).
    QStringList reserva(const QList<PlanilhaDaExecucao>& planilhas,
                        const std::function<bool(const RegistroLicon&)>& entregue = {});
    // Whether the last reserva() left `nome` to another run of this
    // installation that still runs.
    bool emOutraExecucao(const QString& nome) const { return m_emOutra.contains(nome); }

    // Under the folder's lock, from reading the list anew to saving what
    // `muda` changed in it through the calls below, then `depois`. Where the
    // lock does not hold and another run saved the list meanwhile, `muda`
    // runs again on the list as that run left it: it starts each time from
    // what it was given, never from its own earlier pass.
    void emSessao(const std::function<void()>& muda, const std::function<void()>& depois = {});

    // In a session: the workbook `planilha` this run wrote is confirmed as
    // its record's; answers why not when the list no longer names its record
    // of this installation, or its file is not a plain file of the folder.
    QString confirma(const PlanilhaDaExecucao& planilha);
    // In a session: every name this run reserved and did not confirm is
    // given back (an earlier workbook of its record at that name stays its);
    // another run's reservations stay that run's.
    void liberaReservas();
    // In a session: every workbook the list holds as `registro`'s of this
    // installation under another name than `atuais` (the names a run wrote
    // for it) is removed and struck from the list; an entry whose file is
    // gone is struck too. Answers the full names removed. A file that cannot
    // be removed (no regular file, open in LibreOffice, no permission) stays,
    // with its entry, and `falha` names it and says why. A workbook of
    // another name an earlier version's entry holds as the same record's may
    // be another installation's: it stays, and `anteriores` names it.
    QStringList apagaSubstituidas(const RegistroLicon& registro, const QStringList& atuais, QString& falha,
                                  QStringList& anteriores);

    // Outside a session, when a run ends before its workbooks were
    // confirmed (cancelled, failed): its own reservations are given back,
    // and no other run's. A failure here is left unsaid (the run's own one
    // is told); its reservations are then taken back by the next run of the
    // installation, its run having stopped. A run a termination signal ends
    // gives them back too (DevolveAoTerminar).
    void desisteDasReservas() noexcept;

private:
    ListaDaPasta& lista();
    void anotaRecusadas(const ListaDaPasta& lista);
    bool daInstalacao(const EntradaLista& entrada) const;
    Vida vida(const EntradaLista& entrada) const;
    // A reservation of another run of this installation that stopped.
    bool paradaDaInstalacao(const EntradaLista& entrada) const;
    // In a session: gives back the reservation at `e` (an earlier workbook
    // of its record at that name stays its); answers the next entry.
    QMap<QString, EntradaLista>::iterator devolve(QMap<QString, EntradaLista>::iterator e);
    void recolheParadas();
    // Why the name may not be reserved for `planilha`; empty when it may.
    QString impedimento(const PlanilhaDaExecucao& planilha, const std::function<bool(const RegistroLicon&)>& entregue);
    // Why a file no entry accounts for is not written over.
    QString semDono() const;

    QString m_pasta;
    InstalacaoLicon m_instalacao;
    QString m_execucao;   // this run, in its reservations
    ExecucaoNaPasta m_presenca;
    // From its first reservation on: a termination signal takes them back.
    std::unique_ptr<platform::TerminationTask> m_aoTerminar;
    QStringList m_recusadas;
    bool m_paradasNaLeitura = false;   // the list read first held reservations to take back
    QSet<QString> m_emOutra;
    ListaDaPasta* m_lista = nullptr;   // in a session
    bool m_mudou = false;
};

// In a session, once a run's workbooks are written: each is confirmed
// (one the list no longer names as its record's goes from the produced to
// the failed, with why) and every other reservation of the run is given
// back.
void ConfirmaPlanilhas(DonosDasPlanilhas& donos, ResultadoLicon& resultado);

// In a session, after a run has told its records apart (Apura): the
// workbooks each record marked held under another name are removed
// (resultado.apagadas), those an earlier version's list holds as its are
// named (resultado.anteriores); a record one of whose former workbooks
// cannot be removed goes from the marked to the records left due, with why.
void ApagaSubstituidas(DonosDasPlanilhas& donos, ResultadoLicon& resultado);

// Why the folder's entry at `arquivo` cannot take a workbook: a link, or
// something that is no regular file; empty when nothing is there or a
// regular file is.
QString EntradaRecusada(const QString& arquivo);

// Why this system user may not replace or remove the file `arquivo`: its
// folder has the sticky bit (a shared folder, mode 1777) and the file is
// another user's: "o arquivo é do usuário fulano e esta pasta só deixa o
// dono de um arquivo substituí-lo (Operação não permitida): …"; empty when
// nothing is there or it may.
QString SubstituicaoNegada(const QString& arquivo);

// Each record of `planilhas` with a workbook this system user may not
// replace in `pasta` gets, for every workbook of it still to be written,
// why not: none of them is written.
void RecusaNaoSubstituiveis(const QString& pasta, QList<PlanilhaPlanejada>& planilhas);

// Why the workbook `arquivo` may not be written over or removed while
// LibreOffice holds it open (its lock ".~lock.<name>#" is there): "está
// aberto no LibreOffice por fulano em pc2 (trava \"…\"); feche-o e gere de
// novo"; empty when no lock is there.
QString AbertaNoLibreOffice(const QString& arquivo);

} // namespace licon
