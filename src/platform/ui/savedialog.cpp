#include "platform/ui/savedialog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

#include "platform/files.h"

namespace platform::ui {

namespace {

// The dynamic property that tells a dialog's suffix.
constexpr char kSavedSuffix[] = "morvaSavedSuffix";

// Whether anything stands at the name, a link that leads nowhere too.
bool nameTaken(const QFileInfo& file)
{
    return file.exists() || file.isSymLink();
}

} // namespace

QString savedSuffix(const QWidget& dialog)
{
    return dialog.property(kSavedSuffix).toString();
}

bool replaceConfirmed(QWidget* parent, const QString& title, const QString& file)
{
    const QString text =
        QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(file).fileName());
    return QMessageBox::warning(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

SaveFileDialog::SaveFileDialog(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                               const QString& suffix)
    : QFileDialog(parent, title, folder, filter), m_suffix(suffix)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::DontConfirmOverwrite);   // asked in accept(), about the file written
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setProperty(kSavedSuffix, suffix);
}

void SaveFileDialog::accept()
{
    const QStringList chosen = selectedFiles();
    if (chosen.size() != 1 || QFileInfo(chosen.first()).isDir()) {
        QFileDialog::accept();   // a folder typed or picked: Qt opens it
        return;
    }
    const QString file = withSuffix(chosen.first(), m_suffix);
    const QFileInfo written(file);
    if (written.isDir()) {
        setDirectory(file);
        return;
    }
    if (nameTaken(written) && !replaceConfirmed(this, windowTitle(), file))
        return;
    m_file = file;
    QFileDialog::accept();
}

void saveToFileWithSuffix(QPrintDialog& dialog, const QString& suffix)
{
    dialog.setProperty(kSavedSuffix, suffix);
    // Qt's dialog: the output file in its line edit "filename", checked (and
    // asked about) when its print button is clicked.
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    QPushButton* print = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
    if (!field || !print)
        return;
    QObject::connect(print, &QAbstractButton::pressed, field, [field, suffix] {
        const QString name = field->text().trimmed();
        if (field->isEnabled() && !name.isEmpty() && !QFileInfo(name).isDir())
            field->setText(withSuffix(name, suffix));
    });
}

} // namespace platform::ui
