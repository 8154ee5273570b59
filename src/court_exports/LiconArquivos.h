#pragma once
// The entries of a LICON output folder. A workbook's name is a one-to-one
// function of its record (LiconNomes.h), so no two records want one file;
// yet a folder may hold workbooks named before names were one-to-one (when
// "0001/24" and "0001_24" gave one name), and entries a run must never write
// through (a link, a pipe). So:
//
// - which record holds each workbook a run writes is kept in the folder
//   beside the workbooks (kArquivoDonos), and a run never writes over a
//   workbook another record holds there. A record is written down as the
//   owner before its workbook is written, so a run that stops in between
//   leaves no workbook without its owner. The list is read again and merged
//   under a lock on the folder (kArquivoTrava) each time it is written, so
//   runs into one folder at once keep each other's entries. A workbook that
//   is there without an owner written down (from before the folder kept
//   them) is taken as its name's record's.
// - an entry at a workbook's name that is a link (to anything, or leading
//   nowhere) or no regular file is refused as that workbook's failure.

#include <QMap>
#include <QString>

#include <optional>

#include "court_exports/LiconGerador.h"

namespace licon {

// The name of the list in the output folder (hidden, so that it is not taken
// for a workbook to send), and of the file its writers lock.
extern const QString kArquivoDonos;
extern const QString kArquivoTrava;

class DonosDasPlanilhas {
public:
    // Reads the folder's list (none there: no owner known). Throws
    // platform::Error naming the file when it is there and cannot be taken
    // (a link, a pipe, a device or a folder in its place, no permission) or
    // is not such a list: nothing may then be written over.
    explicit DonosDasPlanilhas(const QString& pasta);

    // The record that holds the workbook `nome` of the folder, when the file
    // is there and that record is another than `registro` (as last read).
    std::optional<RegistroLicon> outroDono(const QString& nome, const RegistroLicon& registro) const;

    // Under the folder's lock: reads the list again and, unless another
    // record holds `nome` there now (which it answers), writes `registro`
    // down as its owner and saves the list with every entry it holds.
    // Throws platform::Error naming the file when the list or its lock
    // cannot be read or saved.
    std::optional<RegistroLicon> registra(const QString& nome, const RegistroLicon& registro);

private:
    QString m_pasta;
    QMap<QString, RegistroLicon> m_donos;   // by file name
};

// Why the folder's entry at `arquivo` cannot take a workbook: a link, or
// something that is no regular file; empty when nothing is there or a
// regular file is.
QString EntradaRecusada(const QString& arquivo);

} // namespace licon
