// The output folder a command makes for its run, with the folders above it
// that were missing. Those the run left empty (it stopped or failed before
// writing into them) are removed again when the object goes, so a run that
// wrote nothing leaves no folder behind; a run ended by SIGINT or SIGTERM
// removes them the same way (they are registered as the run's work,
// platform/workfiles.h). A folder that was there before, or that someone
// else made meanwhile, is never removed. A folder the system does not let
// it make (no permission, a read-only disk, a name too long) ends the
// command as the run's failure (kRecusado), named with the reason: "Não foi
// possível criar a pasta <path>: Nome de arquivo muito longo.".
//
// The run holds the folder's lock while the object lives
// (platform/outputfolderlock.h): one run at a time writes into a folder,
// and a folder another run (of this or another workstation) holds for the
// whole wait ends the command as the run's refusal (kRecusado) before
// anything is written, naming the folder in use. A folder the run waited
// for, that the other run made and removed as it ended, is made again as
// this run's own.
#pragma once

#include <QString>

#include <vector>

#include "platform/outputfolderlock.h"
#include "platform/workfiles.h"

namespace cli {

class PastaDaExecucao {
public:
    explicit PastaDaExecucao(const QString& pasta);
    ~PastaDaExecucao();
    PastaDaExecucao(const PastaDaExecucao&) = delete;
    PastaDaExecucao& operator=(const PastaDaExecucao&) = delete;

private:
    // Makes the folders of `pasta` that are missing, as this run's; false
    // with the one that could not be made and why.
    bool criaFaltantes(const QString& pasta, QString& naoCriada, int& erro);
    void removeVazias();

    struct Criada {
        QByteArray caminho;
        platform::WorkPath registro;
    };
    std::vector<Criada> m_criadas;   // the outermost first
    platform::OutputFolderLock m_trava;
};

}  // namespace cli
