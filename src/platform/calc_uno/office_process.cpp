#include "office_process.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/spreadsheet_module.h"

namespace calcuno {

namespace {

QString newPipeName()
{
    static int counter = 0;
    return QString::fromLatin1(platform::calcmodule::kPipePrefix) + QStringLiteral("%1_%2_%3")
        .arg(::getpid())
        .arg(++counter)
        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

} // namespace

OfficeProcess::OfficeProcess(QString program, bool withUserInterface, QString profile, int profileLock)
    : m_program(std::move(program)), m_withUserInterface(withUserInterface), m_profile(std::move(profile)),
      m_profileLock(profileLock), m_pipe(newPipeName())
{
}

OfficeProcess::~OfficeProcess()
{
    if (m_released)
        return;
    if (running())
        ::kill(m_pid, SIGTERM);
    waitOrKill(5000);
}

QString OfficeProcess::connectUrl() const
{
    return QStringLiteral("uno:pipe,name=%1;urp;StarOffice.ComponentContext").arg(m_pipe);
}

namespace {

// Exit status of a LibreOffice that wants to be started again.
constexpr int kRestartRequested = 81;

} // namespace

bool OfficeProcess::start()
{
    if (!QFileInfo(m_program).isExecutable()) {
        m_error = QStringLiteral("Programa do LibreOffice não encontrado: %1").arg(m_program);
        return false;
    }
    if (!QFileInfo(m_profile).isDir()) {
        m_error = QStringLiteral("Pasta do perfil do LibreOffice não encontrada: %1").arg(m_profile);
        return false;
    }
    return launch();
}

bool OfficeProcess::launch()
{
    QStringList arguments = {m_program};
    if (!m_withUserInterface)
        arguments << QStringLiteral("--headless");
    arguments << QStringLiteral("--invisible") << QStringLiteral("--nologo") << QStringLiteral("--norestore")
              << QStringLiteral("--nolockcheck") << QStringLiteral("--nodefault")
              << QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(m_profile).toString()
              << QStringLiteral("--accept=pipe,name=%1;urp;StarOffice.ComponentContext").arg(m_pipe);

    // Everything the child needs is prepared before fork().
    std::vector<QByteArray> storage;
    for (const QString& a : arguments)
        storage.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : storage)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const bool detach = m_withUserInterface;
    const pid_t parent = ::getpid();
    const int profileLock = m_profileLock;

    const pid_t pid = ::fork();
    if (pid < 0) {
        m_error = QStringLiteral("Falha ao iniciar o LibreOffice (erro do sistema nº %1).").arg(errno);
        return false;
    }
    if (pid == 0) {
        if (detach) {
            ::setsid();   // stays with the user when the program ends
        } else {
            // A hidden office never outlives the program, even one that crashed.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent)
                ::_exit(127);
        }
        // The profile's lock lasts as long as the office.
        if (profileLock >= 0)
            ::fcntl(profileLock, F_SETFD, ::fcntl(profileLock, F_GETFD) & ~FD_CLOEXEC);
        const int devnull = ::open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            ::dup2(devnull, 0);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    m_pid = pid;
    return true;
}

bool OfficeProcess::running()
{
    if (m_pid <= 0)
        return false;
    int status = 0;
    const pid_t r = ::waitpid(m_pid, &status, WNOHANG);
    if (r == m_pid) {
        m_pid = 0;
        if (!m_restarted && WIFEXITED(status) && WEXITSTATUS(status) == kRestartRequested) {
            m_restarted = true;
            return launch();
        }
        return false;
    }
    return r == 0;
}

void OfficeProcess::waitOrKill(int milliseconds)
{
    m_restarted = true;   // an office that is ending is not started again
    QElapsedTimer clock;
    clock.start();
    while (running() && clock.elapsed() < milliseconds)
        QThread::msleep(5);
    if (running()) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = 0;
    }
}

void OfficeProcess::release()
{
    m_released = true;
}

} // namespace calcuno
