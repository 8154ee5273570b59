/*
 * Guards a screen while a run is under way. Each Running scope adds one to the guard's counter and
 * removes it when it ends. While the guard reports running, its event filter on the screen turns
 * close attempts, and Esc on a dialog, into a non-modal notice.
 */
#include "platform/ui/runguard.h"

#include <QDialog>
#include <QKeyEvent>
#include <QWidget>

#include "platform/ui/messagebox.h"

namespace platform::ui {

RunGuard::RunGuard(QWidget* screen, QString message)
    : QObject(screen), m_screen(screen), m_message(std::move(message))
{
    screen->installEventFilter(this);
}

QString RunGuard::waitMessage()
{
    return QString::fromUtf8("Aguarde o término da geração.");
}

bool RunGuard::refuseWhileRunning()
{
    if (!isRunning())
        return false;
    refuse();
    return true;
}

RunGuard::Running::Running(RunGuard& guard) : m_guard(&guard)
{
    ++guard.m_running;
}

RunGuard::Running::~Running()
{
    if (m_guard)
        --m_guard->m_running;
}

// A notice: the run goes on while it shows.
void RunGuard::refuse()
{
    // A notice still showing is raised and activated, so repeated attempts never stack several
    // notices.
    if (m_notice && m_notice->isVisible()) {
        m_notice->raise();
        m_notice->activateWindow();
        return;
    }
    m_notice = notify({QString::fromUtf8("Atenção"), m_message, Icon::Information, btOk, 0, {}}, m_screen);
}

bool RunGuard::eventFilter(QObject* watched, QEvent* event)
{
    // Events of other objects, and every event while no run is under way, pass through unchanged.
    if (watched != m_screen || !isRunning())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Close) {
        // Ignoring the event keeps the screen open, and returning true stops it from reaching the
        // screen's own handler.
        event->ignore();
        refuse();
        return true;
    }
    // A dialog leaves on Esc without a close event.
    if (event->type() == QEvent::KeyPress && qobject_cast<QDialog*>(m_screen)
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        refuse();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform::ui
