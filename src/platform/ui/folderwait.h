#pragma once
// The notice a screen shows while its run waits for an output folder
// another run writes (platform/outputfolderlock.h): "Aguardando a pasta …"
// with the seconds left and "Cancelar", which ends the wait (the run is
// then refused, naming the folder in use). The window answers while it
// waits; the rest of the program takes no input until the wait ends. The
// entry sequence installs it once for every screen.

namespace platform::ui {

void installFolderWaitNotice();

} // namespace platform::ui
