#pragma once
// The program's file and folder choosers: Qt's own dialog, the same on every
// desktop and in Portuguese (Qt's translation with qttexts.h), opened on a
// folder that exists, never on the folder the program happened to start in.
//
//   const QString pdf = platform::ui::askSaveFileName(this, "Salvar como PDF",
//                                                     edCaminho->text(), "Arquivos PDF (*.pdf)", "pdf");

#include <QString>

#include <functional>

class QWidget;

namespace platform::ui {

// The installation's folder for the files users produce, asked when a
// chooser needs it; the program gives it at start (empty until then).
void setOutputFolder(std::function<QString()> folder);

// Where a chooser opens for `path` (a typed file or folder, perhaps empty or
// a bare name): the folder it names, or its file's folder, when the path is
// absolute and that folder exists; else the user's documents folder when it
// exists; else the installation's output folder; else the user's home.
QString startFolder(const QString& path);

// Each returns the chosen path, or an empty text when the user cancelled.
// `path` is what the field holds (or a suggested name); its file name is
// proposed in a save dialog. The save dialog is the one of every screen
// (savedialog.h): it returns the file it writes, the name chosen with
// `suffix` ("xls": "teste" gives "teste.xls"), having asked about that
// file when it exists.
QString askSaveFileName(QWidget* parent, const QString& title, const QString& path, const QString& filter,
                        const QString& suffix);
QString askOpenFileName(QWidget* parent, const QString& title, const QString& path, const QString& filter);
// The chooser of a screen's output folder: a folder no output is written
// into (the one folder check of every screen and command,
// platform/outputfolder.h: the table-definition and template folders) is
// refused at once, naming it, and the dialog stays for another choice.
QString askOutputFolder(QWidget* parent, const QString& title, const QString& path);

// That check, as every output folder chooser makes it when a folder is
// chosen (askOutputFolder, SAGRES's own chooser): false after the box over
// `parent` that names the folder refused.
bool acceptOutputFolder(QWidget* parent, const QString& folder);

} // namespace platform::ui
