/*
 * Gives untitled windows the title of the innermost open TitleContext and widens dialogs so that
 * title fits. TitleContext pushes its trimmed title on a process-wide stack and pops the last
 * entry when destroyed, so contexts must end in reverse order. A filter installed once on the
 * application runs giveTitle, then showWholeTitle, on each window as it shows.
 */
#include "platform/ui/windowtitle.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QMessageBox>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace platform::ui {

namespace {

QStringList& titleStack()
{
    static QStringList stack;
    return stack;
}

// "reports::TfrmPE_ANEXOS" -> "TfrmPE_ANEXOS" and "frmPE_ANEXOS".
QStringList classNames(const QWidget* window)
{
    QString name = QString::fromLatin1(window->metaObject()->className());
    name = name.section(QStringLiteral("::"), -1);
    QStringList names{name};
    // A class name of one letter, or one not starting with T or t, has no second form.
    if (name.size() > 1 && (name.startsWith(QLatin1Char('T')) || name.startsWith(QLatin1Char('t'))))
        names << name.mid(1);
    return names;
}

class WindowTitles : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow()) {
                giveTitle(widget);
                showWholeTitle(widget);
            }
        }
        return false;
    }
};

} // namespace

bool hasOwnTitle(const QWidget* window)
{
    const QString title = window->windowTitle().trimmed();
    if (title.isEmpty())
        return false;
    // Example: "reports::TfrmPE_ANEXOS" titled "frmpe_anexos" counts as untitled, since case is
    // ignored.
    QStringList internal = classNames(window);
    internal << window->objectName();
    for (const QString& name : internal)
        if (!name.isEmpty() && title.compare(name, Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

TitleContext::TitleContext(const QString& title)
{
    titleStack().append(title.trimmed());
}

TitleContext::~TitleContext()
{
    titleStack().removeLast();
}

QString contextTitle()
{
    const QStringList& stack = titleStack();
    // An empty context title falls through to the one enclosing it.
    for (auto it = stack.crbegin(); it != stack.crend(); ++it)
        if (!it->isEmpty())
            return *it;
    return {};
}

void giveTitle(QWidget* window)
{
    if (!window || hasOwnTitle(window))
        return;
    const QString title = contextTitle();
    if (!title.isEmpty())
        window->setWindowTitle(title);
}

int titleWidth(const QString& title)
{
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    // Example: a 16-pixel line makes the bar 32 pixels, so the title's advance plus 128 is
    // returned.
    const int bar = 2 * metrics.height();
    return metrics.horizontalAdvance(title) + 4 * bar;
}

void showWholeTitle(QWidget* window)
{
    if (!qobject_cast<QDialog*>(window) || qobject_cast<QMessageBox*>(window)
        || window->windowFlags().testFlag(Qt::FramelessWindowHint)
        || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const int width = titleWidth(window->windowTitle());
    if (window->width() >= width)
        return;
    const QRect placed = window->geometry();
    // Raising the maximum first keeps resize from being clamped at a fixed dialog's limit.
    window->setMaximumWidth(std::max(window->maximumWidth(), width));
    window->resize(width, window->height());
    // A dialog placed by Qt (centred over its parent) stays centred.
    if (!window->testAttribute(Qt::WA_Moved)) {
        // Recentres on the old centre, keeping the top, then clears the WA_Moved that move() set,
        // so Qt still counts the window as unplaced.
        window->move(placed.center().x() - width / 2, placed.y());
        window->setAttribute(Qt::WA_Moved, false);
    }
}

void installWindowTitles(QCoreApplication& app)
{
    // Later calls return at once until the application object is destroyed.
    static WindowTitles* filter = nullptr;
    if (filter)
        return;
    filter = new WindowTitles(&app);
    app.installEventFilter(filter);
    QObject::connect(&app, &QObject::destroyed, [] { filter = nullptr; });
}

} // namespace platform::ui
