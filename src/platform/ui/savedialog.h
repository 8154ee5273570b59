#pragma once
// The one rule of every dialog that saves a file (the screens' file
// choosers, the preview's "Salvar PDF", the print dialog's print to file):
// the dialog has the suffix of the files it saves; a name chosen without it
// gets it (platform::withSuffix: "teste" gives "teste.pdf", "ZUNK2024.FDB"
// gives "ZUNK2024.FDB.pdf"), and the question whether to replace a file that
// exists is asked about that file, the one written, while the dialog is
// still open ("Não" leaves the user in it), in the same words and under the
// dialog's title. A suffix added after the dialog's own question would
// replace "teste.pdf" unasked. The list of completions that opens under a
// typed name never drops over one of the dialog's buttons (it opens above
// the field, or shorter), and closes at a click elsewhere and lets that
// click through, so one click on "Salvar" or "Imprimir" is enough and it
// never picks one of the list's files instead.
//
//     SaveFileDialog dialog(parent, "Salvar como PDF", folder, "Arquivos PDF (*.pdf)", "pdf");
//     if (dialog.exec() == QDialog::Accepted) write(dialog.fileToWrite());
//
// platform::ui::askSaveFileName (filedialogs.h) opens this dialog.

#include <QFileDialog>
#include <QString>

class QPrintDialog;

namespace platform::ui {

// The suffix of the files `dialog` saves (without the dot), or empty when
// it is no dialog of this rule.
QString savedSuffix(const QWidget& dialog);

// Asks whether `file`, which exists, is to be replaced ("teste.pdf já
// existe. Deseja substituí-la?", "Não" the default) under `title`, in a box
// wide enough for the title to show whole; true for "Sim".
bool replaceConfirmed(QWidget* parent, const QString& title, const QString& file);

// Qt's file chooser in save mode under the rule.
class SaveFileDialog : public QFileDialog {
    Q_OBJECT
public:
    SaveFileDialog(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                   const QString& suffix);

    // The file to write, once the dialog was accepted: the chosen name with
    // the suffix.
    QString fileToWrite() const { return m_file; }

    void accept() override;

private:
    QString m_suffix;
    QString m_file;
};

// Puts the print dialog's print to file under the rule: as the user
// confirms, the output file typed gets `suffix` (a relative name is taken
// from the home folder, as the dialog does), and a file that exists there
// is asked about with replaceConfirmed; Qt's own checks of the fields (a
// folder, a file that cannot be written, a printer's options) stay.
void saveToFileWithSuffix(QPrintDialog& dialog, const QString& suffix);

} // namespace platform::ui
