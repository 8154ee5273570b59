#include "platform/ui/filedialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform::ui {

namespace {

std::function<QString()>& outputFolder()
{
    static std::function<QString()> folder;
    return folder;
}

bool isFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// Qt's own dialog on the start folder, the file of `path` proposed.
QString ask(QWidget* parent, const QString& title, const QString& path, const QString& filter,
            QFileDialog::AcceptMode accept, QFileDialog::FileMode mode, const QString& defaultSuffix = {})
{
    QFileDialog dialog(parent, title, startFolder(path), filter);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(accept);
    dialog.setFileMode(mode);
    if (mode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    const QFileInfo typed(path.trimmed());
    if (mode != QFileDialog::Directory && !path.trimmed().isEmpty() && !typed.isDir())
        dialog.selectFile(typed.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

void setOutputFolder(std::function<QString()> folder)
{
    outputFolder() = std::move(folder);
}

QString startFolder(const QString& path)
{
    const QFileInfo typed(path.trimmed());
    if (!path.trimmed().isEmpty() && typed.isAbsolute()) {
        if (typed.isDir())
            return typed.absoluteFilePath();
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
                        const QString& defaultSuffix)
{
    return ask(parent, title, path, filter, QFileDialog::AcceptSave, QFileDialog::AnyFile, defaultSuffix);
}

QString askOpenFileName(QWidget* parent, const QString& title, const QString& path, const QString& filter)
{
    return ask(parent, title, path, filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

QString askExistingFolder(QWidget* parent, const QString& title, const QString& path)
{
    return ask(parent, title, path, QString(), QFileDialog::AcceptOpen, QFileDialog::Directory);
}

} // namespace platform::ui
