#include "calc.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <mutex>

#include "platform/spreadsheet.h"
#include "platform/spreadsheetstarter.h"

namespace testsupport {

namespace {

// The program's Calc lives on a starter's thread until the last test ended:
// a hidden office is tied to the thread that started it.
struct CalcState {
    std::mutex mutex;
    std::unique_ptr<platform::SpreadsheetStarter> starter;
    std::shared_ptr<platform::SpreadsheetApp> app;
    QString failure;
    bool tried = false;
};

CalcState& state()
{
    static CalcState s;
    return s;
}

// Ends the Calc after the last test, before static objects go.
class CalcEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        CalcState& s = state();
        const std::lock_guard<std::mutex> lock(s.mutex);
        s.app.reset();
        s.starter.reset();
    }
};

// Screens start their Calc in the background when they show (a starter):
// in tests they get the program's one.
const bool kScreensShareTheCalc = [] {
    platform::SpreadsheetStarter::setStartFunction([](platform::SpreadsheetApp::Mode) {
        QString reason;
        std::shared_ptr<platform::SpreadsheetApp> app = sharedCalc(&reason);
        if (!app)
            throw platform::SpreadsheetError(reason);
        return app;
    });
    return true;
}();

} // namespace

std::shared_ptr<platform::SpreadsheetApp> sharedCalc(QString* reason)
{
    CalcState& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.tried) {
        s.tried = true;
        ::testing::AddGlobalTestEnvironment(new CalcEnvironment);
        s.starter = std::make_unique<platform::SpreadsheetStarter>(
            platform::SpreadsheetApp::Mode::Hidden,
            [](platform::SpreadsheetApp::Mode mode) { return platform::SpreadsheetApp::start(mode); });
        try {
            s.app = s.starter->app();
        } catch (const platform::Error& e) {
            s.failure = e.message();
        }
    }
    if (reason)
        *reason = s.failure;
    return s.app;
}

bool calcModuleBuilt()
{
    return QFileInfo::exists(QStringLiteral(MORVA_BINARY_DIR "/lib/libmorva_calc.so"));
}

} // namespace testsupport
