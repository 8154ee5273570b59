#pragma once
// The program's language and look: Qt's own Portuguese texts for the
// standard dialogs (files, printing, buttons) and the window icon.

class QApplication;
class QIcon;

// Installs Qt's Brazilian Portuguese translations when they are installed
// (Debian package qt6-translations-l10n), with the words they lack; true
// when they were loaded.
bool CarregaTraducoesQt(QApplication& app);

// The program's icon, drawn at the usual sizes.
QIcon IconePrograma();

// Colours of disabled controls that stay readable: the saved data a
// registration screen shows before "Alterar" (disabled edits on the grey of
// read-only fields) in dark grey, disabled labels and buttons still legible.
void AplicaContraste(QApplication& app);
