#pragma once
// Which record each LICON workbook of an output folder holds, kept in the
// folder beside the workbooks (kArquivoDonos). A workbook's name is made of
// its record's own registration, yet two records may still give one name
// (codes that differ only in characters a file name cannot hold, tenders of
// two entities with one number): a run never writes over a workbook that
// another record holds there, so what was delivered for the first is never
// replaced by the second. A record is written down as the owner before its
// workbook is written, so a run that stops in between leaves no workbook
// without its owner.
//
// A workbook that is there without an owner written down (from before the
// folder kept them) is taken as its name's record's: names have always been
// made of the record's own registration.

#include <QMap>
#include <QString>

#include <optional>

#include "court_exports/LiconGerador.h"

namespace licon {

// The name of the list in the output folder (hidden, so that it is not taken
// for a workbook to send).
extern const QString kArquivoDonos;

class DonosDasPlanilhas {
public:
    // Reads the folder's list (none there: no owner known). Throws
    // platform::Error naming the file when it is there and cannot be read
    // (a pipe, a device or a folder in its place, no permission) or is not
    // such a list: nothing may then be written over.
    explicit DonosDasPlanilhas(const QString& pasta);

    // The record that holds the workbook `nome` of the folder, when the file
    // is there and that record is another than `registro`.
    std::optional<RegistroLicon> outroDono(const QString& nome, const RegistroLicon& registro) const;

    // Writes `registro` down as the owner of `nome` and saves the list.
    // Throws platform::Error naming the file when it cannot be saved.
    void registra(const QString& nome, const RegistroLicon& registro);

private:
    QString m_pasta;
    QMap<QString, RegistroLicon> m_donos;   // by file name
};

} // namespace licon
