// What a run that was killed leaves behind: a run of this program is killed
// while a workbook is open (a second copy of this test program, started as
// the "helper" below and killed with SIGKILL). The next run removes its
// profile, its lock and the socket of its office's pipe, and opens the
// workbook; the locks of live runs and of other programs stay, and the
// message names the file.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "calc.h"
#include "envvar.h"
#include "platform/calclock.h"
#include "platform/calcprofile.h"
#include "platform/spreadsheet.h"

using namespace platform;

namespace {

const char kHelperWorkbook[] = "MORVA_TESTE_CALC_MORTA";

// Holds the lock of a profile as a live run does.
class LockedProfile {
public:
    explicit LockedProfile(const QString& profile)
    {
        QDir().mkpath(profile);
        m_fd = ::open(QFile::encodeName(profile + "/.morva-em-uso").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ::flock(m_fd, LOCK_EX);
    }
    ~LockedProfile() { release(); }
    void release()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

void writeLock(const QString& document, const QString& line)
{
    QFile lock(documentLockFile(document));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(line.toUtf8());
}

void expectRefused(const std::function<void()>& call, const QString& document, const QString& who = {})
{
    try {
        call();
        ADD_FAILURE() << "aceitou " << document.toStdString();
    } catch (const SpreadsheetError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"%1\" está aberto em outro programa").arg(document)))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(who)) << e.message().toStdString();
    }
    EXPECT_TRUE(QFile::exists(documentLockFile(document))) << "a trava de outro programa foi removida";
}

// A socket at `path` as an office's pipe leaves it; with `listens` its
// descriptor stays open and listening (returned; else -1).
int makeSocket(const QString& path, bool listens)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path.toStdString();
    if (listens && ::listen(fd, 1) == 0)
        return fd;
    ::close(fd);
    return -1;
}

// The sockets of this user's office pipes in /tmp named after process `pid`.
QStringList officePipesOf(qint64 pid)
{
    return QDir(QStringLiteral("/tmp"))
        .entryList({QStringLiteral("OSL_PIPE_%1_morva_calc_%2_*").arg(::getuid()).arg(pid)}, QDir::System);
}

} // namespace

// The sockets of the pipes through which runs reached their offices: those
// a killed run left (its program no longer runs, no office listens) go;
// those of live runs, of offices that still listen, of other programs, of
// other users, and other files stay.
TEST(CalcLeftovers, SocketsOfKilledRunsOfficesGo)
{
    QTemporaryDir dir;
    QProcess ended;
    ended.start(QStringLiteral("true"));
    ASSERT_TRUE(ended.waitForStarted());
    const QString dead = QString::number(ended.processId());
    ASSERT_TRUE(ended.waitForFinished());
    const QString uid = QString::number(::getuid());
    const QString live = QString::number(QCoreApplication::applicationPid());
    const auto name = [&](const QString& user, const QString& pid, const char* rest) {
        return dir.filePath(QStringLiteral("OSL_PIPE_%1_morva_calc_%2_%3").arg(user, pid, QString::fromLatin1(rest)));
    };
    const QString stale = name(uid, dead, "1_0badcafe");
    makeSocket(stale, false);
    QStringList staying;
    staying << name(uid, live, "1_00c0ffee");
    makeSocket(staying.last(), false);
    staying << name(uid, dead, "2_0000beef");
    const int listening = makeSocket(staying.last(), true);
    staying << dir.filePath(QStringLiteral("OSL_PIPE_%1_SingleOfficeIPC_0123abcd").arg(uid));
    makeSocket(staying.last(), false);
    staying << name(QString::number(::getuid() + 1), dead, "3_12345678");
    makeSocket(staying.last(), false);
    staying << name(uid, dead, "4_notasock");
    QFile plain(staying.last());
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    if (::geteuid() == 0) {
        staying << name(uid, dead, "5_0therusr");
        makeSocket(staying.last(), false);
        ASSERT_EQ(::chown(QFile::encodeName(staying.last()).constData(), 65534, 65534), 0);
    }

    removeStaleOfficePipes({dir.path()});
    EXPECT_FALSE(QFileInfo::exists(stale));
    for (const QString& path : staying)
        EXPECT_TRUE(QFileInfo(path).exists() || QFileInfo(path).isSymLink()) << path.toStdString();
    ::close(listening);
}

// The run that gets killed: opens the workbook, says so, and waits.
TEST(CalcRunKilledMidway, Helper)
{
    const QString workbook = qEnvironmentVariable(kHelperWorkbook);
    if (workbook.isEmpty())
        GTEST_SKIP() << "só como processo auxiliar do teste CalcLeftovers";
    auto calc = SpreadsheetApp::start();
    auto book = calc->openWorkbook(workbook);
    std::printf("aberto\n");
    std::fflush(stdout);
    QThread::sleep(600);
}

TEST(CalcLeftovers, AKilledRunsLockAndProfileGoWhileLiveLocksStay)
{
    NEED_CALC(calc);   // a live run of the program, with a profile of its own
    QTemporaryDir dir;
    const QString temporario = dir.filePath("tmp");
    const QString usuario = dir.filePath("usuario");
    QDir().mkpath(temporario);
    QDir().mkpath(usuario);
    EnvVar tmp("TMPDIR", temporario);
    EnvVar appData("APPDATA", usuario);
    const QString perfilDoUsuario = perUserCalcProfile();
    ASSERT_TRUE(perfilDoUsuario.startsWith(usuario));

    QStringList livros;
    for (const char* nome : {"morto.xls", "aberto.xls", "outra.xls", "usuario.xls"}) {
        livros << dir.filePath(nome);
        auto book = calc->newWorkbook();
        book->sheet(1).writeCell("A1", CellValue::text(nome));
        book->saveAs(livros.last());
    }
    const QString morto = livros[0], aberto = livros[1], outra = livros[2], doUsuario = livros[3];

    // A run killed while its workbook is open. The per-user profile is taken
    // by another live run, so it makes a temporary one.
    LockedProfile outroRun(perfilDoUsuario);
    QProcess helper;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kHelperWorkbook, morto);
    helper.setProcessEnvironment(env);
    helper.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=CalcRunKilledMidway.Helper"});
    QElapsedTimer clock;
    clock.start();
    QByteArray saida;
    while (!saida.contains("aberto") && clock.elapsed() < 240000 && helper.state() != QProcess::NotRunning) {
        helper.waitForReadyRead(1000);
        saida += helper.readAllStandardOutput();
    }
    ASSERT_TRUE(saida.contains("aberto")) << saida.toStdString() << helper.readAllStandardError().toStdString();
    const DocumentLock trava = readDocumentLock(morto);
    ASSERT_TRUE(trava.present);
    EXPECT_TRUE(QSysInfo::machineHostName().startsWith(trava.host.section('.', 0, 0), Qt::CaseInsensitive))
        << trava.host.toStdString();
    ASSERT_TRUE(trava.profile.startsWith(temporario + "/morva-calc-")) << trava.profile.toStdString();
    EXPECT_TRUE(calcProfileInUse(trava.profile));
    const qint64 killedRun = helper.processId();
    helper.kill();
    helper.waitForFinished();
    // Its office goes with it.
    for (clock.restart(); calcProfileInUse(trava.profile) && clock.elapsed() < 60000;)
        QThread::msleep(100);
    ASSERT_FALSE(calcProfileInUse(trava.profile));
    ASSERT_TRUE(QFile::exists(documentLockFile(morto)));
    ASSERT_TRUE(QDir(trava.profile).exists());
    outroRun.release();

    // A lock of the per-user profile that no live run uses: also debris.
    writeLock(doUsuario, QStringLiteral(",morva,%1,01.01.2024 10:00,%2;")
                             .arg(QSysInfo::machineHostName(), QUrl::fromLocalFile(perfilDoUsuario).toString()));
    calc->openWorkbook(doUsuario)->close();

    // The socket of its office's pipe stays behind until the next run (any
    // run on the machine: a test beside this one may be that run), which
    // also takes the killed run's profile and lock.
    auto proximo = SpreadsheetApp::start();
    EXPECT_FALSE(QDir(trava.profile).exists());
    EXPECT_EQ(officePipesOf(killedRun), QStringList());
    auto livro = proximo->openWorkbook(morto);
    EXPECT_FALSE(livro->sheet(1).isEmpty("A1"));
    livro->close();
    EXPECT_FALSE(QFile::exists(documentLockFile(morto)));

    // A workbook open in a live run: refused, named, left as it is.
    auto emUso = calc->openWorkbook(aberto);
    QFile antes(aberto);
    ASSERT_TRUE(antes.open(QIODevice::ReadOnly));
    const QByteArray conteudo = antes.readAll();
    expectRefused([&] { proximo->openWorkbook(aberto); }, aberto);
    expectRefused([&] { proximo->newWorkbook()->saveAs(aberto); }, aberto);
    QFile depois(aberto);
    ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
    EXPECT_EQ(depois.readAll(), conteudo);
    emUso->close();

    // A workbook open on another machine, or in another program here.
    writeLock(outra, QStringLiteral(",fulano,outra-maquina,01.01.2024 10:00,file:///home/fulano/.config/libreoffice/4;"));
    expectRefused([&] { proximo->openWorkbook(outra); }, outra, QStringLiteral("fulano em outra-maquina"));
    writeLock(outra, QStringLiteral(",fulano,%1,01.01.2024 10:00,file:///home/fulano/.config/libreoffice/4;")
                         .arg(QSysInfo::machineHostName()));
    expectRefused([&] { proximo->openWorkbook(outra); }, outra);
}
