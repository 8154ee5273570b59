#pragma once
// The output folder typed on a generation screen (the SAGRES files, the
// LICON workbooks), made ready before the run writes anything. First the
// one folder check of every screen and command (platform/outputfolder.h):
// no folder whose every file the program reads (the table-definition and
// template folders), refused naming it, and, inside the folder, only the
// names the run writes there and the program's own state files are looked
// at (any other file is the user's). Then a folder that is there must take
// new files; a missing one is offered to be made ("Caminho : [ … ] onde
// serão salvos o(s) arquivo(s) não existe, deseja criá-lo ?"); a file in
// its place, or in the place of a folder of its path, is refused as the
// commands refuse it ("A pasta de saída … não pode ser usada: Um arquivo
// ocupa o lugar de uma pasta do caminho."). The screens that save one file
// (COP, the yearly sheets) check that file's folder the same way. Last, the
// folder's lock is taken (platform/outputfolderlock.h) and given to the run,
// which holds it until it ends: one run at a time writes into a folder,
// and a folder another run (of this or another workstation) holds for the
// whole wait is refused, naming it, before anything is written.
//
// The installation's own folders (its data, table-definition, template,
// export folders …) are never removed from the folder chooser.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "platform/outputfolderlock.h"
#include "platform/ui/messagebox.h"

class QWidget;

namespace sagres {

// How the screen asks and tells: `pergunta` answers the button pressed.
struct DialogosPasta {
    std::function<int(const platform::ui::MessageBoxRequest&)> pergunta;
    std::function<void(const platform::ui::MessageBoxRequest&)> mensagem;
};

// The folder's lock, for the run to hold, when the run may write the files
// `arquivos` (paths in `caminho`; none when the run names its files as it
// goes) into `caminho`; nothing after telling why not (or when the user
// declined to make it).
[[nodiscard]] std::optional<platform::OutputFolderLock>
PreparaPastaDeSaida(const QString& caminho, const DialogosPasta& dialogos, const QStringList& arquivos = {});

// The lock of the folder of `arquivo`, the file a screen saves, for the run
// to hold, when that folder may take it; nothing after a box over `janela`
// naming the folder.
[[nodiscard]] std::optional<platform::OutputFolderLock> PastaDoArquivoAceita(const QString& arquivo, QWidget* janela);

// Whether `pasta` is one of the installation's own folders (the program's,
// the data folders, the table-definition and template folders, the export,
// import, temporary and backup folders), links followed.
bool PastaDaInstalacao(const QString& pasta);

} // namespace sagres
