#include "calc.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include "platform/spreadsheet.h"

namespace testsupport {

namespace {

struct CalcState {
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
    void TearDown() override { state().app.reset(); }
};

} // namespace

std::shared_ptr<platform::SpreadsheetApp> sharedCalc(QString* reason)
{
    CalcState& s = state();
    if (!s.tried) {
        s.tried = true;
        ::testing::AddGlobalTestEnvironment(new CalcEnvironment);
        try {
            s.app = platform::SpreadsheetApp::start();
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
