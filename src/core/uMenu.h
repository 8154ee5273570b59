#pragma once
// Openers of the main window's entries. The program registers, for each
// entry (named as its button or menu item: "spGerar", "ANEXOS1" ...), the
// function that opens its screen; an entry with nothing registered stays
// visible but disabled.

#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

using AbridorMenu = std::function<void()>;

void registerMenuAction(const QString& entryName, AbridorMenu opener);
void unregisterMenuAction(const QString& entryName);
// The entry's opener, run under the entry's caption (windowtitle.h); empty
// when none.
AbridorMenu menuAction(const QString& entryName);
bool hasMenuAction(const QString& entryName);

// Every entry that opens a screen, by name, in the main window's order.
const QStringList& entradasDeMenu();

// Helpers for openers:
// shows `tela` as the maximised MDI child of the main window (the open child
// is closed first); the child is freed when closed.
void abreTelaMdi(QWidget* tela);
// shows `dialogo` over the dimmed backdrop and frees it afterwards; returns
// the modal result.
int abreDialogoModal(QDialog* dialogo);
// shows `dialogo` modally without backdrop and frees it afterwards.
int abreDialogoSemFundo(QDialog* dialogo);
