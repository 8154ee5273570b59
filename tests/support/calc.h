#pragma once
// One LibreOffice Calc per test program: started by the first test that asks
// for it and ended when the program ends (and, should the program crash, by
// the system: a hidden Calc never outlives the program that started it).
// Programs whose tests use it are registered with CTest as one test, so a
// run starts Calc once per program; each Calc has its own profile and pipe.

#include <QString>

#include <memory>

namespace platform {
class SpreadsheetApp;
}

namespace testsupport {

// The program's Calc; null when it cannot start, with the reason in *reason.
std::shared_ptr<platform::SpreadsheetApp> sharedCalc(QString* reason);
// Whether this build has the Calc module (built where the LibreOffice SDK
// is installed). Without it tests skip; with it a Calc that does not start
// is a failure.
bool calcModuleBuilt();

} // namespace testsupport

// In a test body: `NEED_CALC(calc);` gives the shared Calc or ends the test.
#define NEED_CALC(app)                                                        \
    QString app##Motivo;                                                      \
    auto app = testsupport::sharedCalc(&app##Motivo);                         \
    if (!app && !testsupport::calcModuleBuilt())                              \
        GTEST_SKIP() << "sem o módulo do LibreOffice Calc";                   \
    if (!app)                                                                 \
        FAIL() << app##Motivo.toStdString()

namespace testsupport {

} // namespace testsupport
