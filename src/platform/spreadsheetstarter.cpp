/*
 * Starts a Calc on a thread the starter owns and hands callers the result (the app or the start's
 * exception) through m_mutex and m_changed. The thread sets m_done, then waits for m_ending, so
 * its own reference to the app is released on that thread after finish() has dropped the
 * starter's. app() rethrows a failed start and then joins the thread, so the next app() or ready()
 * begins a new start. The shared start function is read under functionMutex once, when the starter
 * is built.
 */
#include "platform/spreadsheetstarter.h"

namespace platform {

namespace {

std::mutex functionMutex;

SpreadsheetStarter::StartFunction& startFunction()
{
    static SpreadsheetStarter::StartFunction start = [](SpreadsheetApp::Mode mode) { return SpreadsheetApp::start(mode); };
    return start;
}

} // namespace

SpreadsheetStarter::StartFunction SpreadsheetStarter::setStartFunction(StartFunction start)
{
    const std::lock_guard<std::mutex> lock(functionMutex);
    StartFunction old = std::move(startFunction());
    startFunction() = std::move(start);
    return old;
}

SpreadsheetStarter::SpreadsheetStarter(SpreadsheetApp::Mode mode) : SpreadsheetStarter(mode, [] {
        const std::lock_guard<std::mutex> lock(functionMutex);
        return startFunction();
    }())
{
}

SpreadsheetStarter::SpreadsheetStarter(SpreadsheetApp::Mode mode, StartFunction start)
    : m_mode(mode), m_start(std::move(start))
{
    begin();
}

SpreadsheetStarter::~SpreadsheetStarter()
{
    finish();
}

void SpreadsheetStarter::begin()
{
    m_done = false;
    m_ending = false;
    m_failure = nullptr;
    m_thread = std::thread([this] { run(m_start); });
}

// The thread: starts the Calc, then keeps it (and itself) until the starter
// lets it go; the last reference ends the office here.
void SpreadsheetStarter::run(StartFunction start)
{
    std::shared_ptr<SpreadsheetApp> app;
    std::exception_ptr failure;
    try {
        app = start(m_mode);
    } catch (...) {
        failure = std::current_exception();
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    m_app = app;
    m_failure = failure;
    m_done = true;
    m_changed.notify_all();
    // Keeps the app until finish() sets m_ending; the reset below may drop the last reference,
    // ending the office on this thread.
    m_changed.wait(lock, [this] { return m_ending; });
    lock.unlock();
    app.reset();
}

void SpreadsheetStarter::finish()
{
    if (!m_thread.joinable())
        return;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_done; });
        m_app.reset();
        m_ending = true;
        m_changed.notify_all();
    }
    m_thread.join();
}

std::shared_ptr<SpreadsheetApp> SpreadsheetStarter::app()
{
    if (!m_thread.joinable())
        begin();   // the last start failed
    std::exception_ptr failure;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_done; });
        if (m_app)
            return m_app;
        failure = m_failure;
    }
    // Joining leaves m_thread unjoinable, which the next app() or ready() takes as the sign to
    // start again.
    finish();   // the next call starts again
    std::rethrow_exception(failure);
}

bool SpreadsheetStarter::ready()
{
    if (!m_thread.joinable())
        begin();   // the last start failed
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_done;
}

} // namespace platform
