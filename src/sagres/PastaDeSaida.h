#pragma once
// The output folder typed on a generation screen (the SAGRES files, the
// LICON workbooks), made ready before the run writes anything: a folder
// that is there must take new files; a missing one is offered to be made
// ("Caminho : [ … ] onde serão salvos o(s) arquivo(s) não existe, qdeseja
// criá-lo ?"); a file in its place, or in the place of a folder of its path,
// is refused as the commands refuse it ("A pasta de saída … não pode ser
// usada: Um arquivo ocupa o lugar de uma pasta do caminho.").

#include <QString>

#include <functional>

#include "platform/ui/messagebox.h"

namespace sagres {

// How the screen asks and tells: `pergunta` answers the button pressed.
struct DialogosPasta {
    std::function<int(const platform::ui::MessageBoxRequest&)> pergunta;
    std::function<void(const platform::ui::MessageBoxRequest&)> mensagem;
};

// True when the run may write into `caminho`; false after telling why not
// (or when the user declined to make it).
bool PreparaPastaDeSaida(const QString& caminho, const DialogosPasta& dialogos);

} // namespace sagres
