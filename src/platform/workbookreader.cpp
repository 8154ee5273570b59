#include "platform/workbookreader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/workbookstream.h"

#ifndef MORVA_WORKBOOK_READER_DIR
#define MORVA_WORKBOOK_READER_DIR ""
#endif

extern char** environ;

namespace platform {

namespace {

const char kReaderName[] = "morva-workbook";
// A reader that runs longer than this is stopped: a damaged file may make
// it loop.
constexpr int kTimeLimitMs = 120000;

QString damaged()
{
    return QStringLiteral("arquivo danificado (a leitura da planilha foi interrompida)");
}

// The reader program: MORVA_WORKBOOK_READER names it outright; else beside the
// running program, then in the build's folder.
QString readerProgram()
{
    const QString fromEnv = qEnvironmentVariable("MORVA_WORKBOOK_READER");
    if (!fromEnv.isEmpty())
        return fromEnv;
    QStringList candidates;
    candidates << QDir(QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                    : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath())
                      .filePath(QLatin1String(kReaderName));
    if (qstrlen(MORVA_WORKBOOK_READER_DIR) > 0)
        candidates << QDir(QString::fromLocal8Bit(MORVA_WORKBOOK_READER_DIR)).filePath(QLatin1String(kReaderName));
    for (const QString& path : candidates)
        if (QFileInfo(path).isExecutable())
            return path;
    return {};
}

// A child process whose standard output comes back through a pipe; its
// standard input is the file it reads, its standard error /dev/null.
class ReaderProcess {
public:
    ReaderProcess() = default;
    ~ReaderProcess()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    ReaderProcess(const ReaderProcess&) = delete;
    ReaderProcess& operator=(const ReaderProcess&) = delete;

    bool start(const QByteArray& program, const QList<QByteArray>& arguments, int input);
    // Everything the child writes, until it closes its output or the time
    // runs out (false).
    bool readAll(QByteArray& output);
    // The child's wait status once it ended.
    int finish();

private:
    pid_t m_pid = -1;
    int m_fd = -1;
};

bool ReaderProcess::start(const QByteArray& program, const QList<QByteArray>& arguments, int input)
{
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    QList<QByteArray> all{program};
    all << arguments;
    std::vector<char*> argv;
    for (QByteArray& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = ::posix_spawn(&m_pid, program.constData(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    m_fd = pipeFds[0];
    if (rc != 0) {
        m_pid = -1;
        return false;
    }
    return true;
}

bool ReaderProcess::readAll(QByteArray& output)
{
    char buffer[65536];
    int waited = 0;
    while (waited < kTimeLimitMs) {
        pollfd p{m_fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, 1000);
        if (ready < 0 && errno != EINTR)
            return false;
        if (ready <= 0) {
            waited += 1000;
            continue;
        }
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0;
        output.append(buffer, n);
    }
    return false;
}

int ReaderProcess::finish()
{
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
    return status;
}

} // namespace

bool readSheetInReader(int fd, const QString& sheetName, Workbook::Sheet& sheet, QString& reason)
{
    const QString program = readerProgram();
    if (program.isEmpty()) {
        reason = QStringLiteral("o leitor de planilhas (%1) não foi encontrado").arg(QLatin1String(kReaderName));
        return false;
    }
    ReaderProcess reader;
    // The reader opens its standard input again by name: the very file that
    // was checked here, whatever has since taken its place at the path.
    QList<QByteArray> arguments{"/dev/stdin"};
    if (!sheetName.isEmpty())
        arguments << sheetName.toUtf8();
    if (!reader.start(QFile::encodeName(program), arguments, fd)) {
        reason = QStringLiteral("o leitor de planilhas (%1) não pôde ser executado").arg(program);
        return false;
    }
    QByteArray answer;
    if (!reader.readAll(answer)) {
        reason = damaged();
        return false;
    }
    const int status = reader.finish();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        reason = damaged();
        return false;
    }
    switch (workbookstream::decode(answer, sheet, reason)) {
    case workbookstream::Answer::Sheet: return true;
    case workbookstream::Answer::Failure: return false;
    case workbookstream::Answer::Garbled: break;
    }
    reason = damaged();
    return false;
}

} // namespace platform
