#pragma once
// A screen with a long run (a court file, a report, a spreadsheet) must not
// close while the run is under way: the run still works on its fields and
// datasets. While a RunGuard::Running object lives, every way of closing the
// screen (its close button, the main window's "Sair" or close, Esc or a close
// button of a dialog that calls close()) shows a message and leaves it open;
// the message is a notice the run does not wait on (one at a time).
//
// Running is the frame of a screen's run: the boxes the run only tells
// (its verdict, "Operação Cancelada pelo Usuário.") wait until it ends
// (HeldMessages, messagebox.h), so a run takes its output folder (and
// LICON's run file) inside its Running and lets it go before they show:
// no box left open keeps another run, of this or another workstation, from
// the folder.

#include <QObject>
#include <QPointer>
#include <QString>

#include "platform/ui/messagebox.h"

class QWidget;

namespace platform::ui {

class RunGuard : public QObject {
    Q_OBJECT
public:
    // Watches `screen` (it owns the guard); `message` is shown at each
    // refused close.
    explicit RunGuard(QWidget* screen, QString message = waitMessage());

    // "Aguarde o término da geração."
    static QString waitMessage();

    bool isRunning() const { return m_running > 0; }
    // For a screen's own leave button (which closes without a close event):
    // true, after the message, while a run is under way.
    bool refuseWhileRunning();

    // Marks a run for its lifetime, its boxes held until it ends; runs may
    // nest.
    class Running {
    public:
        explicit Running(RunGuard& guard);
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        HeldMessages m_boxes;   // shown once the run's guard let go
        QPointer<RunGuard> m_guard;
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refuse();

    QWidget* m_screen;
    QString m_message;
    int m_running = 0;
    QPointer<QWidget> m_notice;   // the refusal shown, while the user leaves it open
};

} // namespace platform::ui
