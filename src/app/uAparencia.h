#pragma once
// The program's language and look: Qt's own Portuguese texts for the
// standard dialogs (files, printing, buttons) and the window icon.

class QApplication;
class QIcon;

// Installs Qt's Brazilian Portuguese translations when they are installed
// (Debian package qt6-translations-l10n); true when they were loaded.
bool CarregaTraducoesQt(QApplication& app);

// The program's icon, drawn at the usual sizes.
QIcon IconePrograma();
