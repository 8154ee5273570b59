// A headless command never waits on a window: a modal window (a dialog, a
// message box that no sink took, a report's preview) would wait for ever on
// a click no one can give, on a screen no one sees. Every command has this
// guard on its application (Comando): such a window ends the command at
// once, before it is drawn, with "<command>: a execução pediu a janela
// "<title>", que não pode ser mostrada sem tela." on standard error and
// kRecusado, after removing the run's work files (workfiles.h), as a
// signal would. The commands never ask for one (an empty --out is refused,
// never taken for the preview): this is the guarantee, not the way out.
//
// A benchmark that measures a window (the preview's first page) is the one
// exception: PermiteJanela lets the windows it names show, and no other.
#pragma once

#include <functional>

class QCoreApplication;
class QWidget;

namespace cli {

void ProibeJanelas(QCoreApplication& app);
void PermiteJanela(QCoreApplication& app, std::function<bool(const QWidget&)> permitida);

}  // namespace cli
