#pragma once
// The ways out of a screen: the buttons that leave it (Fechar, Voltar, Sair)
// or drop the record being typed (Cancelar). A field that reads what was
// typed into it when it is left (a date) reads nothing when the focus goes
// to one of them, so a text that is no date never stops the user from
// leaving or cancelling; a save, a period or any other action still stops on
// it. The window's close box and Esc take no focus and need no declaration.
//
//   platform::ui::declaraSaidas({ui->btnFechar});

#include <QList>

class QAbstractButton;
class QWidget;

namespace platform::ui {

void declaraSaidas(const QList<QAbstractButton*>& botoes);
// A button declared a way out of its screen.
bool ehSaida(const QWidget* controle);

} // namespace platform::ui
