#include "platform/ui/windowtitle.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <QWidget>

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
            if (widget->isWindow())
                giveTitle(widget);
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

void installWindowTitles(QCoreApplication& app)
{
    static WindowTitles* filter = nullptr;
    if (filter)
        return;
    filter = new WindowTitles(&app);
    app.installEventFilter(filter);
    QObject::connect(&app, &QObject::destroyed, [] { filter = nullptr; });
}

} // namespace platform::ui
