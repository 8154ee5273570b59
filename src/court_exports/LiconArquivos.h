#pragma once
// The entries of a LICON output folder. A workbook's name is a one-to-one
// function of its record (LiconNomes.h), so no two records want one file;
// yet a folder may hold workbooks named before names were one-to-one (when
// "0001/24" and "0001_24" gave one name), and entries a run must never write
// through (a link, a pipe). So:
//
// - which record of which installation (LiconInstalacao.h) holds each
//   workbook a run writes is kept in the folder beside the workbooks
//   (kArquivoDonos), and a run never writes over a workbook another record
//   or another installation holds there. A record is written down as the
//   owner before its workbook is written, so a run that stops in between
//   leaves no workbook without its owner. The list is read again and merged
//   under a lock on the folder (kArquivoTrava) each time it is written, so
//   runs into one folder at once keep each other's entries. A workbook that
//   is there without an owner written down (from before the folder kept
//   them) is taken as its name's record's. An entry of a list written before
//   the list named installations may be any installation's: its workbook is
//   never written over nor removed (the message says to remove it by hand if
//   it is this installation's).
// - a record whose workbook goes under another name than before (a contract
//   moved to another tender) leaves no stale workbook beside the new one:
//   once it is delivered, every other workbook the list holds as its own is
//   removed.
// - the lock never stops another user who may write the folder: the list
//   and the lock file are made readable by all and writable by whoever may
//   write the folder, a lock file that cannot be opened for writing (an
//   earlier version left it 0644) is locked read-only, and one that cannot
//   be opened at all is left to the lock on the folder itself, which every
//   run takes first; nothing is ever left to delete by hand.
// - an entry at a workbook's name that is a link (to anything, or leading
//   nowhere) or no regular file is refused as that workbook's failure.

#include <QMap>
#include <QString>

#include <optional>

#include "court_exports/LiconGerador.h"
#include "court_exports/LiconInstalacao.h"

namespace licon {

// The name of the list in the output folder (hidden, so that it is not taken
// for a workbook to send), and of the file its writers lock.
extern const QString kArquivoDonos;
extern const QString kArquivoTrava;

// The owner the folder's list names for a workbook.
struct DonoPlanilha {
    RegistroLicon registro;
    // None for an entry of a list written before lists named installations.
    std::optional<InstalacaoLicon> instalacao;
};

// Why a record's workbook is not written at a name `dono` holds: "o arquivo
// já guarda a planilha de Contrato '001/24' de outra instalação (CNPJ …,
// banco …) e não será substituído".
QString JaGuardada(const DonoPlanilha& dono, const InstalacaoLicon& esta);

class DonosDasPlanilhas {
public:
    // Reads the folder's list (none there: no owner known) for the runs of
    // the installation `instalacao`. Throws platform::Error naming the file
    // when it is there and cannot be taken (a link, a pipe, a device or a
    // folder in its place, no permission) or is not such a list: nothing may
    // then be written over.
    DonosDasPlanilhas(const QString& pasta, const InstalacaoLicon& instalacao);

    const InstalacaoLicon& instalacao() const { return m_instalacao; }

    // The owner of the workbook `nome` of the folder, when the file is there
    // and that owner is another record than `registro`, or a record of
    // another installation or of one unknown (as last read).
    std::optional<DonoPlanilha> outroDono(const QString& nome, const RegistroLicon& registro) const;

    // Under the folder's lock: reads the list again and, unless another
    // owner holds `nome` there now (which it answers), writes `registro` of
    // this installation down as its owner and saves the list with every
    // entry it holds. Throws platform::Error naming the file when the list
    // or its lock cannot be read or saved.
    std::optional<DonoPlanilha> registra(const QString& nome, const RegistroLicon& registro);

    // Under the folder's lock: every workbook the list holds as `registro`'s
    // of this installation under another name than `atuais` (the names a
    // run wrote for it) is removed and struck from the list; an entry whose
    // file is gone is struck too. Answers the full names removed. A file
    // that cannot be removed (no regular file, open in LibreOffice, no
    // permission) stays, with its entry, and `falha` names it and says why.
    // A workbook of another name an earlier version's entry holds as the
    // same record's may be another installation's: it stays, and
    // `anteriores` names it.
    QStringList apagaSubstituidas(const RegistroLicon& registro, const QStringList& atuais, QString& falha,
                                  QStringList& anteriores);

private:
    using Donos = QMap<QString, DonoPlanilha>;   // by file name
    // The list as saved now, with what this run wrote down meanwhile.
    Donos releLista() const;

    QString m_pasta;
    InstalacaoLicon m_instalacao;
    Donos m_donos;
};

// After a run has told its records apart (Apura): the workbooks each record
// marked held under another name are removed (resultado.apagadas), those an
// earlier version's list holds as its are named (resultado.anteriores); a record
// one of whose former workbooks cannot be removed goes from the marked to
// the records left due, with why. Throws as the list's own failures.
void ApagaSubstituidas(DonosDasPlanilhas& donos, ResultadoLicon& resultado);

// Why the folder's entry at `arquivo` cannot take a workbook: a link, or
// something that is no regular file; empty when nothing is there or a
// regular file is.
QString EntradaRecusada(const QString& arquivo);

// Why the workbook `arquivo` may not be written over or removed while
// LibreOffice holds it open (its lock ".~lock.<name>#" is there): "está
// aberto no LibreOffice por fulano em pc2 (trava \"…\"); feche-o e gere de
// novo"; empty when no lock is there.
QString AbertaNoLibreOffice(const QString& arquivo);

} // namespace licon
