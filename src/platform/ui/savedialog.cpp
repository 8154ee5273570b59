#include "platform/ui/savedialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>

#include "platform/files.h"
#include "platform/ui/windowtitle.h"

namespace platform::ui {

namespace {

// The dynamic property that tells a dialog's suffix.
constexpr char kSavedSuffix[] = "morvaSavedSuffix";

// Whether anything stands at the name, a link that leads nowhere too.
bool nameTaken(const QFileInfo& file)
{
    return file.exists() || file.isSymLink();
}

// Widens a box to its title (titleWidth). The box sets its own width from
// its contents when it shows: its text is made as wide as the title needs.
void widenToTitle(QMessageBox& box)
{
    if (auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        text->setMinimumWidth(titleWidth(box.windowTitle()));
}

// The list of completions of a name typed in a dialog. It opens a moment
// after the last key (the folder is read in the background), where Qt puts
// it: under the field, over whatever is there. A list dropped over a button
// takes the click the user aimed at the button, and its entry under the
// pointer (another file) becomes the name. So the list never hides a button
// of the dialog: it opens above the field instead, or shorter, or not at
// all. Open, it takes a click elsewhere in the window only to close (Qt's
// list does so on X11): the click then also goes to what it was made on, so
// the first "Salvar" or "Imprimir" after a name was typed saves or prints.
class ClickThroughCompletion : public QObject {
public:
    ClickThroughCompletion(QLineEdit& field, QWidget& popup) : QObject(&popup), m_field(&field)
    {
        popup.installEventFilter(this);   // before the completer's own filter
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType() || !m_field)
            return false;
        auto* popup = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
            keepOffButtons(*popup);
            return false;
        case QEvent::MouseButtonPress:
            return passClickOn(*popup, *static_cast<QMouseEvent*>(event));
        default:
            return false;
        }
    }

private:
    // The field's window's buttons (the field's own aside) that `area`, in
    // screen coordinates, hides.
    QList<QRect> buttonsUnder(const QRect& area) const
    {
        QList<QRect> hidden;
        for (const QAbstractButton* button : m_field->window()->findChildren<QAbstractButton*>()) {
            const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
            if (button->isVisible() && !m_field->isAncestorOf(button) && place.intersects(area))
                hidden << place;
        }
        return hidden;
    }

    void keepOffButtons(QWidget& popup)
    {
        if (m_placing || !popup.isVisible())
            return;
        const QRect placed = popup.geometry();
        const QList<QRect> hidden = buttonsUnder(placed);
        if (hidden.isEmpty())
            return;
        const QRect field(m_field->mapToGlobal(QPoint(0, 0)), m_field->size());
        QRect above = placed;
        above.moveBottom(field.top() - 1);
        const QScreen* screen = m_field->screen();
        QRect place;
        if ((!screen || screen->availableGeometry().contains(above)) && buttonsUnder(above).isEmpty()) {
            place = above;
        } else if (placed.top() > field.top()) {
            // Under the field, down to the first button it would hide.
            int bottom = placed.bottom();
            for (const QRect& button : hidden)
                bottom = std::min(bottom, button.top() - 1);
            place = QRect(placed.topLeft(), QPoint(placed.right(), bottom));
        }
        const auto* list = qobject_cast<const QAbstractItemView*>(&popup);
        const int oneRow = list ? list->sizeHintForRow(0) + 2 * list->frameWidth() : 0;
        m_placing = true;
        if (place.height() >= std::max(oneRow, 1))
            popup.setGeometry(place);
        else
            popup.hide();
        m_placing = false;
    }

    bool passClickOn(QWidget& popup, const QMouseEvent& press)
    {
        const QPoint global = press.globalPosition().toPoint();
        if (popup.rect().contains(popup.mapFromGlobal(global)))
            return false;
        popup.hide();
        QWindow* window = m_field->window()->windowHandle();
        if (window && window->geometry().contains(global)) {
            const QPointF local = window->mapFromGlobal(global);
            QMouseEvent again(QEvent::MouseButtonPress, local, local, press.globalPosition(), press.button(),
                              press.buttons(), press.modifiers(), press.pointingDevice());
            QCoreApplication::sendEvent(window, &again);
        }
        return true;
    }

    QPointer<QLineEdit> m_field;
    bool m_placing = false;
};

void clickThroughCompletion(QLineEdit& field)
{
    if (QCompleter* completer = field.completer())
        new ClickThroughCompletion(field, *completer->popup());
}

// The print dialog's output file as it is printed: relative to the home
// folder, as Qt's dialog takes it, with the suffix unless it names a folder.
QString printedFile(const QString& typed, const QString& suffix)
{
    QString name = typed.trimmed();
    if (name.isEmpty())
        return name;
    if (QDir::isRelativePath(name))
        name = QDir::homePath() + QLatin1Char('/') + name;
    return QFileInfo(name).isDir() ? name : withSuffix(name, suffix);
}

} // namespace

QString savedSuffix(const QWidget& dialog)
{
    return dialog.property(kSavedSuffix).toString();
}

bool replaceConfirmed(QWidget* parent, const QString& title, const QString& file)
{
    QMessageBox box(QMessageBox::Warning, title,
                    QString::fromUtf8("%1 já existe.\nDeseja substituí-la?").arg(QFileInfo(file).fileName()),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(QString::fromUtf8("&Sim"));
    box.button(QMessageBox::No)->setText(QString::fromUtf8("&Não"));
    box.setDefaultButton(QMessageBox::No);
    widenToTitle(box);
    return box.exec() == QMessageBox::Yes;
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
    if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        clickThroughCompletion(*name);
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
    // Qt's dialog: the output file in its line edit "filename", enabled when
    // printing to a file; its print button's acceptance checks the fields.
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    if (!field || !buttons)
        return;
    clickThroughCompletion(*field);
    // The file that exists is asked about here, in the save dialog's words;
    // Qt's own checks (a folder, a file that cannot be written, a printer's
    // options) stay for the rest.
    QObject::disconnect(buttons, &QDialogButtonBox::accepted, &dialog, nullptr);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, field, suffix] {
        if (field->isEnabled()) {
            const QString file = printedFile(field->text(), suffix);
            if (!file.isEmpty())
                field->setText(file);
            const QFileInfo written(file);
            if (!file.isEmpty() && nameTaken(written) && !written.isDir()) {
                if (replaceConfirmed(&dialog, dialog.windowTitle(), file))
                    dialog.accept();
                return;
            }
        }
        if (!QMetaObject::invokeMethod(&dialog, "_q_checkFields"))
            dialog.accept();
    });
}

} // namespace platform::ui
