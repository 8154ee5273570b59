#pragma once
// A Calc started in the background when a screen that needs one opens, so
// that the user's click does not wait for LibreOffice's start; it ends with
// the starter, when the screen closes (unless a workbook was handed to the
// user, whose office then stays).
//
//   m_calc = std::make_unique<platform::SpreadsheetStarter>(Mode::Hidden);  // at show
//   auto calc = m_calc->app();   // at the click: waits for the start if needed
//   m_calc.reset();              // at close
//
// The start runs on a thread of the starter that lives as long as it: a
// hidden office is tied to the thread that started it (it is killed when
// that thread ends, so that it never outlives the program).

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/spreadsheet.h"

namespace platform {

class SpreadsheetStarter {
public:
    using StartFunction = std::function<std::shared_ptr<SpreadsheetApp>(SpreadsheetApp::Mode)>;

    // Starts with the starters' start function (below).
    explicit SpreadsheetStarter(SpreadsheetApp::Mode mode);
    // Starts with `start`.
    SpreadsheetStarter(SpreadsheetApp::Mode mode, StartFunction start);
    // Waits for a start in progress, then lets the Calc go.
    ~SpreadsheetStarter();
    SpreadsheetStarter(const SpreadsheetStarter&) = delete;
    SpreadsheetStarter& operator=(const SpreadsheetStarter&) = delete;

    // The started Calc (waits for the start). A start that failed throws its
    // SpreadsheetError here, and the next call starts again.
    std::shared_ptr<SpreadsheetApp> app();
    // True once the start has ended, well or not (app() then answers at
    // once); begins a start again when the last one failed. Never waits: a
    // window polls it while it keeps painting.
    bool ready();

    // How starters start a Calc (SpreadsheetApp::start); tests give theirs.
    // Returns the one it replaces.
    static StartFunction setStartFunction(StartFunction start);

private:
    void begin();
    void finish();
    void run(StartFunction start);

    SpreadsheetApp::Mode m_mode;
    StartFunction m_start;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_done = false;      // the start ended (m_app or m_failure)
    bool m_ending = false;    // the thread may let the Calc go and end
    std::shared_ptr<SpreadsheetApp> m_app;
    std::exception_ptr m_failure;
};

} // namespace platform
