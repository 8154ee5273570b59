/*
 * Opens file and folder pickers on Qt's non-native QFileDialog, each started in the folder that
 * startFolder picks, with ask proposing the file named in the given path. startFolder tries the
 * typed absolute path, then its parent folder, then the Documents location, then the folder given
 * by the function set through setOutputFolder, and last the home folder. The output-folder chooser
 * runs acceptOutputFolder when the user confirms and stays open on a refusal.
 */
#include "platform/ui/filedialogs.h"

#include "platform/outputfolder.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/savedialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform::ui {

namespace {

std::function<QString()>& outputFolder()
{
    // Empty until setOutputFolder is called; startFolder checks it before calling it.
    static std::function<QString()> folder;
    return folder;
}

bool isFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// Qt's own dialog (opened on startFolder(path)) with the file of `path`
// proposed; the chosen path, or empty when the user cancelled.
QString ask(QFileDialog& dialog, const QString& path)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.fileMode() == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    const QFileInfo typed(path.trimmed());
    // Only a file name is proposed. For "/dados/saida.pdf" the dialog opens on "/dados" with
    // "saida.pdf" selected, and nothing is proposed in folder mode or when the path is a folder.
    if (dialog.fileMode() != QFileDialog::Directory && !path.trimmed().isEmpty() && !typed.isDir())
        dialog.selectFile(typed.fileName());
    // A cancel, or an accept with nothing selected, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString askToOpen(QWidget* parent, const QString& title, const QString& path, const QString& filter,
                  QFileDialog::FileMode mode)
{
    QFileDialog dialog(parent, title, startFolder(path), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(mode);
    return ask(dialog, path);
}

// A folder chooser that refuses, at its "Escolher", a folder no output is
// written into; it stays open for another choice.
class OutputFolderDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QStringList chosen = selectedFiles();
        // Returning without the base accept keeps the dialog open for another choice.
        if (!chosen.isEmpty() && !acceptOutputFolder(this, chosen.constFirst()))
            return;
        QFileDialog::accept();
    }
};

} // namespace

bool acceptOutputFolder(QWidget* parent, const QString& folder)
{
    // cleanPath removes a trailing "/" and "." parts before the check, so "/dados/saida/" is
    // judged as "/dados/saida".
    const QString refusal = outputFolderRefusalText(QDir::cleanPath(folder));
    if (refusal.isEmpty())
        return true;
    warning(QString::fromUtf8("Atenção"), refusal, parent);
    return false;
}

QString askOutputFolder(QWidget* parent, const QString& title, const QString& path)
{
    OutputFolderDialog dialog(parent, title, startFolder(path));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    return ask(dialog, path);
}

void setOutputFolder(std::function<QString()> folder)
{
    outputFolder() = std::move(folder);
}

QString startFolder(const QString& path)
{
    const QFileInfo typed(path.trimmed());
    // A relative or empty path is not used and falls through to Documents.
    if (!path.trimmed().isEmpty() && typed.isAbsolute()) {
        if (typed.isDir())
            return typed.absoluteFilePath();
        // The parent folder of a file that does not exist yet is used when that folder exists.
        if (typed.dir().exists())
            return typed.absolutePath();
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (isFolder(documents))
        return documents;
    if (outputFolder()) {
        const QString output = outputFolder()();
        if (isFolder(output))
            return QFileInfo(output).absoluteFilePath();
    }
    return QDir::homePath();
}

QString askSaveFileName(QWidget* parent, const QString& title, const QString& path, const QString& filter,
                        const QString& suffix)
{
    SaveFileDialog dialog(parent, title, startFolder(path), filter, suffix);
    // On accept, returns the path the dialog gives through fileToWrite, not the raw selection.
    return ask(dialog, path).isEmpty() ? QString() : dialog.fileToWrite();
}

QString askOpenFileName(QWidget* parent, const QString& title, const QString& path, const QString& filter)
{
    return askToOpen(parent, title, path, filter, QFileDialog::ExistingFile);
}

} // namespace platform::ui
