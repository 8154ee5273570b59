#include <QApplication>
#include <exception>

#include "app/uEntrada.h"
#include "core/uAppException.h"
#include "platform/runtimedir.h"
#include "platform/standarddescriptors.h"
#include "platform/terminationsignal.h"

namespace {

// Every exception that escapes an event reaches the global handler.
class MorvaApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            TrataExcecaoCapturada(std::current_exception(), receiver);
            return false;
        }
    }
};

} // namespace

int main(int argc, char* argv[])
{
    platform::openClosedStandardDescriptors();   // before anything opens a file
    // Ctrl+C, and SIGTERM until the main window takes it as a request to
    // close, end the program at once, its work files removed.
    platform::endOnTerminationSignal();
    platform::ensureRuntimeDir();   // Qt then prints nothing of its own first
    MorvaApplication app(argc, argv);
    PreparaAplicacao(app);
    return ExecutaEntrada(app);
}
