#pragma once
// Message boxes with the platform's kinds, buttons and modal results. Every
// box of the program goes through showMessage(), so tests can install a sink
// that records the boxes and answers them instead of a person.

#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace platform::ui {

// Modal results, with the platform's numbers.
enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4,
                   mrIgnore = 5, mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9,
                   mrYesToAll = 10, mrClose = 11 };

enum class Icon { None, Information, Warning, Error, Question };

// Button sets; the flags combine (Yes | No, Ok | Cancel ...).
enum Button { btOk = 1, btCancel = 2, btYes = 4, btNo = 8, btAbort = 16, btRetry = 32,
              btIgnore = 64, btAll = 128, btClose = 256 };

struct MessageBoxRequest {
    QString title;
    QString text;          // a lone CR breaks a line on screen; kept as given
    Icon icon = Icon::None;
    int buttons = btOk;    // Button flags
    int defaultButton = 0; // Button flag of the default button, 0 = first
    QStringList customCaptions; // captions in button order, when not standard
};

// Shows the box (modal) and returns the modal result of the button pressed.
// A box held by a run (HeldMessages) answers OK at once and shows later.
int showMessage(const MessageBoxRequest& request, QWidget* parent = nullptr);

// Shows the box and returns at once, the box left open for the user (a
// notice while a run goes on: "Aguarde o término da geração."); never
// held. The box shown, or nullptr when a sink took it.
QWidget* notify(const MessageBoxRequest& request, QWidget* parent = nullptr);

// While a screen's run is under way (RunGuard::Running holds one), a box
// that only tells (OK is its one button) does not stop the run: it waits,
// and shows once the run has ended and let go what it held (its output
// folder, LICON's run file), the boxes in the order told. A question (any
// other buttons) or a window the run opens (showHeldMessages: the preview,
// MostraModal) first shows the boxes held before it. A box over another
// modal window than the run's (a dialog opened meanwhile) is not the run's
// and shows at once. Nested holds show their boxes when the outermost ends.
class HeldMessages {
public:
    HeldMessages();
    ~HeldMessages();
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;
};

// Shows now, in order, the boxes held so far.
void showHeldMessages();

// Convenience wrappers.
int information(const QString& title, const QString& text, QWidget* parent = nullptr);
int warning(const QString& title, const QString& text, QWidget* parent = nullptr);
int error(const QString& title, const QString& text, QWidget* parent = nullptr);
// Yes/No question; returns mrYes or mrNo.
int question(const QString& title, const QString& text, QWidget* parent = nullptr,
             int defaultButton = btYes);

// Test hook: while a sink is installed no window is shown; the sink gets
// every request and returns the modal result to use.
using MessageSink = std::function<int(const MessageBoxRequest&)>;
void setMessageSink(MessageSink sink);   // empty function removes it
bool hasMessageSink();

// A sink that records every box and answers from a queue (then a default).
class RecordingSink {
public:
    RecordingSink();   // installs itself
    ~RecordingSink();  // removes itself
    QList<MessageBoxRequest> boxes;
    QList<int> answers;        // taken from the front, one per box
    int defaultAnswer = mrOk;
    QStringList texts() const;
};

} // namespace platform::ui
