#pragma once
// A screen with a long run (a court file, a report, a spreadsheet) must not
// close while the run is under way: the run still works on its fields and
// datasets. While a RunGuard::Running object lives, every way of closing the
// screen (its close button, the main window's "Sair" or close, Esc or a close
// button of a dialog that calls close()) shows a message and leaves it open.

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace platform::ui {

class RunGuard : public QObject {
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

    // Marks a run for its lifetime; runs may nest.
    class Running {
    public:
        explicit Running(RunGuard& guard);
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        QPointer<RunGuard> m_guard;
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refuse();

    QWidget* m_screen;
    QString m_message;
    int m_running = 0;
};

} // namespace platform::ui
