#pragma once
// Tabela III: the tender processes typed by hand in a grid and kept in the
// data folder as "MORVALICITPROCESSO.XML" (a client-dataset packet in XML
// form), printed for the reference month (`FormTag`).

#include <QString>

#include "platform/dataset/clientdataset.h"
#include "reports/uDmTabelasRegionais.h"

namespace reports {

extern const QString kArquivoProcessos;   // "MORVALICITPROCESSO.XML"

class TdmTabela_III : public TdmTabelaRegional {
public:
    TdmTabela_III();

    // Folder of the grid file (the data folder, "D"), ending with "/".
    QString PastaDados;
    platform::ClientDataSet cdsProcessos;

    QString ArquivoGrade() const;
    // Loads the file into the grid, or creates it empty when it is missing.
    // What the grid holds then is its saved state: a change since is
    // pending (the rows' change log).
    void AbreGrade();
    // Something to write: a change since the grid was loaded or saved, or
    // no file.
    bool AlteradaDesdeSalva() const;
    // Saves the rows (even none) over the file, safely; the rows saved are
    // then the saved state.
    void SalvaGrade();
    void abre() override;   // the grid, when not open yet
    void mostra() override;
};

} // namespace reports
