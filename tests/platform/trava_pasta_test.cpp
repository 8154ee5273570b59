// One run at a time writes into an output folder: a run holds the folder's
// lock, and another run, in another process (here a child standing in for
// another run of this or another workstation, or of another system user),
// waits for it within the bound and then goes on, or is refused naming the
// folder in use; a file it would write there is that file's failure, named,
// with nothing left beside it. Within a process the lock is counted (a run
// holds it, its files take it again), and files replaced together hold it
// until they have their names. Its file goes with the last holder, and a
// run ended by a signal removes it with its other work while it is still
// its own (workfiles_test.cpp); it has its mode from the moment it has its
// name, and one this user cannot open is another run's lock. A folder the
// other run removed during the wait is made again. What stands at the
// lock's name and is no lock file refuses the run, named; a folder where no
// lock can be made is written without one.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "arquivos.h"
#include "outro_usuario.h"
#include "platform/files.h"
#include "platform/outputfolderlock.h"
#include "platform/protectedfile.h"
#include "platform/replacingfile.h"
#include "platform/systemerror.h"
#include "platform/terminationsignal.h"
#include "platform/workfiles.h"

namespace {

using testsupport::conteudo;
using testsupport::escreve;
using testsupport::listagem;

// MORVA_ESPERA_PASTA for the scope.
class Espera {
public:
    explicit Espera(int segundos) : Espera(QByteArray::number(segundos)) {}
    explicit Espera(const QByteArray& valor) { qputenv("MORVA_ESPERA_PASTA", valor); }
    ~Espera() { qunsetenv("MORVA_ESPERA_PASTA"); }
};

// Another run: a child process that takes the lock of `pasta`, says so, and
// lets it go when told (or when the test ends). With `criaPasta` it makes
// the folder (and those above it) that are missing first, as a command
// makes its output folder, and removes them again as it ends, also when a
// signal ends it; with `modoDaTrava` its lock file gets that mode (a share's
// create mask, or another user's umask) once it holds it.
struct Opcoes {
    bool criaPasta = false;
    int modoDaTrava = -1;
};

class OutraExecucao {
public:
    explicit OutraExecucao(const QString& pasta, Opcoes opcoes = {})
    {
        int pronto[2];
        int solta[2];
        if (::pipe(pronto) != 0 || ::pipe(solta) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(pronto[0]);
            ::close(solta[1]);
            corpo(pasta, opcoes, pronto[1], solta[0]);
        }
        ::close(pronto[1]);
        ::close(solta[0]);
        m_solta = solta[1];
        char sinal = 0;
        m_segura = ::read(pronto[0], &sinal, 1) == 1 && sinal == 1;
        ::close(pronto[0]);
    }
    ~OutraExecucao()
    {
        if (m_soltador.joinable())
            m_soltador.join();
        solta();
    }

    bool segura() const { return m_segura; }
    void solta()
    {
        if (m_solta >= 0) {
            soltaPor(m_solta);
            m_solta = -1;
        }
        if (m_pid > 0)
            ::waitpid(m_pid, &m_estado, 0);
        m_pid = -1;
    }
    // Lets the lock go from another thread after `ms`: the run ends, or
    // `sinal` ends it.
    void soltaEm(int ms, int sinal = 0)
    {
        const int fd = m_solta;
        const pid_t pid = m_pid;
        m_solta = -1;
        m_soltador = std::thread([fd, pid, ms, sinal] {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            if (sinal != 0)
                ::kill(pid, sinal);
            else
                soltaPor(fd);
        });
    }
    // Once the lock was let go (soltaEm), the child's end.
    void espera()
    {
        if (m_soltador.joinable())
            m_soltador.join();
        solta();
    }
    int estado() const { return m_estado; }

private:
    // Tells the child to let the lock go: a byte, since a child forked
    // meanwhile keeps the pipe open.
    static void soltaPor(int fd)
    {
        const char fim = 1;
        [[maybe_unused]] const ssize_t escrito = ::write(fd, &fim, 1);
        ::close(fd);
    }

    [[noreturn]] static void corpo(const QString& pasta, Opcoes opcoes, int pronto, int solta)
    {
        std::vector<std::pair<QByteArray, platform::WorkPath>> criadas;
        if (opcoes.criaPasta) {
            for (const int s : {SIGINT, SIGTERM, SIGHUP})
                ::signal(s, SIG_DFL);
            platform::endOnTerminationSignal();
            for (const QString& p : platform::missingFolders(pasta)) {
                const QByteArray caminho = QFile::encodeName(p);
                const platform::TerminationSignalsHeld sinais;
                if (::mkdir(caminho.constData(), 0777) == 0)
                    criadas.emplace_back(caminho, platform::WorkPath(caminho, platform::WorkPath::Folder));
            }
        }
        std::optional<platform::OutputFolderLock> trava(std::in_place, pasta);
        if (opcoes.modoDaTrava >= 0)
            ::chmod(QFile::encodeName(pasta + QLatin1Char('/') + platform::folderLockName()).constData(),
                    mode_t(opcoes.modoDaTrava));
        const char sinal = trava->held() ? 1 : 0;
        [[maybe_unused]] const ssize_t escrito = ::write(pronto, &sinal, 1);
        char fim = 0;
        [[maybe_unused]] const ssize_t lido = ::read(solta, &fim, 1);
        trava.reset();
        for (auto p = criadas.rbegin(); p != criadas.rend(); ++p)
            ::rmdir(p->first.constData());
        ::_exit(0);
    }

    pid_t m_pid = -1;
    int m_solta = -1;
    int m_estado = 0;
    bool m_segura = false;
    std::thread m_soltador;
};

} // namespace

TEST(TravaDaPasta, ARunWaitsForAFolderAnotherRunWritesThenGoesOnOrIsRefusedNamingIt)
{
    QTemporaryDir raiz;
    const QString pasta = raiz.filePath(QStringLiteral("remessa"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    escreve(pasta + QStringLiteral("/anexo15.pdf"), "%PDF-1.4 anterior\n");
    const QString trava = pasta + QLatin1Char('/') + platform::folderLockName();
    {
        OutraExecucao outra(pasta);
        ASSERT_TRUE(outra.segura());
        const Espera espera(1);
        QElapsedTimer relogio;
        relogio.start();
        const platform::OutputFolderLock recusada(pasta);
        EXPECT_GE(relogio.elapsed(), 1000);
        EXPECT_FALSE(recusada.held());
        EXPECT_EQ(recusada.refusalText().toStdString(),
                  QString::fromUtf8("Não foi possível gravar na pasta %1: ela está em uso por outra execução do "
                                    "programa, nesta ou em outra estação, que grava arquivos nela (esperou-se 1 s); "
                                    "tente de novo quando aquela execução terminar.")
                      .arg(pasta)
                      .toStdString());
        // A file written there outside a run: the file's failure, named.
        platform::ReplacingFile arquivo(pasta + QStringLiteral("/anexo15.pdf"));
        EXPECT_FALSE(arquivo.open());
        EXPECT_EQ(arquivo.error(), platform::kFolderLocked);
        EXPECT_EQ(arquivo.failureText(), platform::writeFailureText(arquivo.path(), recusada.refusal()));
        EXPECT_TRUE(arquivo.failureText().contains(QStringLiteral("a pasta ") + pasta + QStringLiteral(" está em uso")));
        EXPECT_EQ(listagem(pasta).join(' ').toStdString(), ".morva-pasta.trava anexo15.pdf");
        EXPECT_EQ(conteudo(pasta + QStringLiteral("/anexo15.pdf")), "%PDF-1.4 anterior\n");

        // Within the bound: the run waits and goes on once the other ends.
        const Espera longa(60);
        outra.soltaEm(500);
        relogio.restart();
        platform::OutputFolderLock esperou(pasta);
        EXPECT_TRUE(esperou.held());
        EXPECT_TRUE(esperou.refusal().isEmpty());
        EXPECT_GE(relogio.elapsed(), 400);
        EXPECT_LT(relogio.elapsed(), 30000);
        outra.espera();
        esperou.release();
    }
    EXPECT_FALSE(QFileInfo::exists(trava));
}

// A run holds the folder (also through a link to it) and writes its files;
// a pair held to be replaced together keeps it until it has its names. The
// lock's file goes with the last holder.
TEST(TravaDaPasta, WithinAProcessTheLockIsCountedAndItsFileGoesWithTheLast)
{
    QTemporaryDir raiz;
    const QString pasta = raiz.filePath(QStringLiteral("remessa"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString link = raiz.filePath(QStringLiteral("atalho"));
    ASSERT_TRUE(QFile::link(pasta, link));
    const QString trava = pasta + QLatin1Char('/') + platform::folderLockName();
    std::optional<platform::OutputFolderLock> execucao;
    execucao.emplace(pasta);
    ASSERT_TRUE(execucao->held());
    EXPECT_TRUE(QFileInfo::exists(trava));
    {
        const Espera espera(0);   // no wait: a second take by this process counts
        const platform::OutputFolderLock mesma(link);
        EXPECT_TRUE(mesma.held());
        platform::writeOutputFile(link + QStringLiteral("/001101032024Orcamento.txt"), "linha\r\n");
    }
    EXPECT_TRUE(platform::holdsOutputFolder(pasta));
    EXPECT_TRUE(QFileInfo::exists(trava));
    execucao.reset();
    EXPECT_FALSE(platform::holdsOutputFolder(pasta));
    EXPECT_FALSE(QFileInfo::exists(trava));

    platform::ReplacingFile tabela(pasta + QStringLiteral("/tc15.pdf"));
    platform::ReplacingFile termo(pasta + QStringLiteral("/tc15-2.pdf"));
    for (platform::ReplacingFile* f : {&tabela, &termo}) {
        f->holdReplacement();
        ASSERT_TRUE(f->open() && f->write("%PDF-1.4\n") && f->commit());
        EXPECT_TRUE(platform::holdsOutputFolder(pasta));
    }
    ASSERT_TRUE(platform::ReplacingFile::replaceTogether({&tabela, &termo}));
    EXPECT_FALSE(platform::holdsOutputFolder(pasta));
    EXPECT_EQ(listagem(pasta).join(' ').toStdString(), "001101032024Orcamento.txt tc15-2.pdf tc15.pdf");
}

// What may stand at the lock's name: a lock a killed run left (taken at
// once, and removed); a link, a folder, a named pipe, a socket or a second
// name of another file, which refuse the run naming the lock and what
// stands there, and stay as they were. A folder that is missing takes no
// lock and refuses nothing. Before, a socket read "(Erro do sistema nº 6)",
// a second name "um dispositivo, um pipe ou um soquete" and a link "um laço
// de links".
TEST(TravaDaPasta, WhatStandsAtTheLocksName)
{
    struct Caso {
        const char* nome;
        std::function<void(const QString& trava, const QString& fora)> poe;
        const char* motivo;   // empty: the lock is taken
    };
    const Caso casos[] = {
        {"a lock a killed run left", [](const QString& t, const QString&) { escreve(t, ""); }, ""},
        {"a link", [](const QString& t, const QString& f) { ASSERT_TRUE(QFile::link(f, t)); },
         "(é um link simbólico)"},
        {"a folder", [](const QString& t, const QString&) { ASSERT_TRUE(QDir().mkpath(t)); }, "(é uma pasta)"},
        {"a named pipe",
         [](const QString& t, const QString&) { ASSERT_EQ(::mkfifo(QFile::encodeName(t).constData(), 0666), 0); },
         "(é um pipe nomeado)"},
        {"a socket",
         [](const QString& t, const QString&) {
             sockaddr_un endereco {};
             endereco.sun_family = AF_UNIX;
             const QByteArray caminho = QFile::encodeName(t);
             ASSERT_LT(size_t(caminho.size()), sizeof endereco.sun_path);
             std::memcpy(endereco.sun_path, caminho.constData(), size_t(caminho.size()));
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&endereco), sizeof endereco), 0);
             ::close(fd);
         },
         "(é um socket)"},
        {"a second name of another file",
         [](const QString& t, const QString& f) {
             ASSERT_EQ(::link(QFile::encodeName(f).constData(), QFile::encodeName(t).constData()), 0);
         },
         "(é mais um nome (um link físico) de um arquivo que tem outros nomes)"},
    };
    const Espera espera(0);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir raiz;
        const QString pasta = raiz.filePath(QStringLiteral("remessa"));
        ASSERT_TRUE(QDir().mkpath(pasta));
        const QString fora = raiz.filePath(QStringLiteral("guardado.txt"));
        escreve(fora, "guardado");
        ::chmod(QFile::encodeName(fora).constData(), 0600);
        const QString trava = pasta + QLatin1Char('/') + platform::folderLockName();
        c.poe(trava, fora);
        const QStringList antes = listagem(pasta);
        const QString motivo = QString::fromUtf8(c.motivo);
        {
            const platform::OutputFolderLock lock(pasta);
            EXPECT_EQ(lock.held(), motivo.isEmpty());
            if (!motivo.isEmpty())
                EXPECT_EQ(lock.refusalText().toStdString(),
                          QString::fromUtf8("Não foi possível gravar na pasta %1: ela tem, no lugar da sua trava %2, "
                                            "algo que não é um arquivo de trava %3; apague-o ou escolha outra pasta.")
                              .arg(pasta, trava, motivo)
                              .toStdString());
        }
        EXPECT_EQ(listagem(pasta), motivo.isEmpty() ? QStringList() : antes);
        EXPECT_EQ(conteudo(fora), "guardado");
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(fora).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0600u) << "the lock's mode was given to another file";
    }
    const platform::OutputFolderLock ausente(QStringLiteral("/nao/existe/remessa"));
    EXPECT_FALSE(ausente.held());
    EXPECT_TRUE(ausente.refusal().isEmpty());
}

namespace {

// The lock file of `pasta`.
QString travaDe(const QString& pasta)
{
    return pasta + QLatin1Char('/') + platform::folderLockName();
}

// What another user's run (testsupport::noFilho) gives back of a lock of
// `pasta` and of a file it writes there: the lock's refusal, or "gravou"
// once the file is written.
int travaEGrava(const QString& pasta, QString& texto)
{
    const platform::OutputFolderLock trava(pasta);
    if (!trava.held()) {
        texto = trava.refusalText();
        return 1;
    }
    platform::ReplacingFile arquivo(pasta + QStringLiteral("/r.pdf"));
    if (!arquivo.open() || !arquivo.write("%PDF-1.4 do outro usuário\n") || !arquivo.commit()) {
        texto = arquivo.failureText();
        return 2;
    }
    texto = QStringLiteral("gravou");
    return 0;
}

} // namespace

// A lock file this user can open neither for writing nor for reading
// (another user's, of mode 0600: a share's create mask, or a run of that
// user under umask 077) may be held by a run of that user: a run of this
// user waits for it as for any lock held, then is refused naming the
// folder, the lock's owner and mode and what to do, having written
// nothing; once the other run lets it go, it takes the lock and writes. It
// is refused as well when no run holds such a file (one a run left): it
// cannot tell. Before, the run went on without the lock and wrote beside
// the other user's run. As root, the second run is the user nobody's; else
// the lock file is one this user may not open (mode 0000).
TEST(TravaDaPasta, ALockFileThisUserCannotOpenIsAnotherRunsLock)
{
    const std::optional<testsupport::OutroUsuario> outro = testsupport::ninguem();
    const int modo = outro ? 0600 : 0;
    const QString dono = outro ? QStringLiteral("root") : platform::userName(::geteuid());
    const QString pedido = outro ? QStringLiteral("peça a root que apague essa trava") : QStringLiteral("apague essa trava");
    QTemporaryDir raiz;
    ASSERT_EQ(::chmod(QFile::encodeName(raiz.path()).constData(), 0755), 0);
    const QString pasta = raiz.filePath(QStringLiteral("remessa"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), 01777), 0);
    auto grava = [&pasta](QString& texto) { return travaEGrava(pasta, texto); };
    const QString recusa =
        QString::fromUtf8("Não foi possível gravar na pasta %1: ela tem uma trava (%2) do usuário %3, com permissões "
                          "%4, que este usuário não pode abrir: outra execução do programa pode estar gravando nela "
                          "(esperou-se 1 s); quando nenhuma execução gravar na pasta, %5, ou escolha outra pasta.")
            .arg(pasta, travaDe(pasta), dono, QStringLiteral("%1").arg(modo, 4, 8, QLatin1Char('0')), pedido);
    {
        OutraExecucao outra(pasta, {.modoDaTrava = modo});
        ASSERT_TRUE(outra.segura());
        {
            const Espera espera(1);
            QElapsedTimer relogio;
            relogio.start();
            const testsupport::FimDoFilho fim = testsupport::noFilho(grava, outro);
            EXPECT_EQ(fim.codigo, 1);
            EXPECT_EQ(fim.texto.toStdString(), recusa.toStdString());
            EXPECT_GE(relogio.elapsed(), 1000) << "refused without waiting";
            EXPECT_EQ(listagem(pasta).join(' ').toStdString(), ".morva-pasta.trava");
        }
        // The other run ends meanwhile: this one takes the lock and writes.
        const Espera longa(60);
        outra.soltaEm(500);
        const testsupport::FimDoFilho fim = testsupport::noFilho(grava, outro);
        EXPECT_EQ(fim.codigo, 0) << fim.texto.toStdString();
        outra.espera();
    }
    EXPECT_EQ(listagem(pasta).join(' ').toStdString(), "r.pdf");
    EXPECT_EQ(conteudo(pasta + QStringLiteral("/r.pdf")), "%PDF-1.4 do outro usuário\n");

    // One a run left, that nobody holds, all the same.
    ASSERT_TRUE(QFile::remove(pasta + QStringLiteral("/r.pdf")));
    escreve(travaDe(pasta), "");
    ASSERT_EQ(::chmod(QFile::encodeName(travaDe(pasta)).constData(), mode_t(modo)), 0);
    const Espera espera(1);
    const testsupport::FimDoFilho fim = testsupport::noFilho(grava, outro);
    EXPECT_EQ(fim.codigo, 1);
    EXPECT_EQ(fim.texto.toStdString(), recusa.toStdString());
    EXPECT_EQ(listagem(pasta).join(' ').toStdString(), ".morva-pasta.trava");
}

// A lock file has its final mode (readable by all) from the moment it has
// its name: a run killed at any moment while it takes and lets go the lock
// under umask 077 never leaves one that only its user can open. Before, the
// file was made under its name and given its mode afterwards, and a run
// killed in between left it 0600 (every other user's run then went on
// without the lock).
TEST(TravaDaPasta, ALockFileHasItsModeFromTheMomentItHasItsName)
{
    QTemporaryDir raiz;
    const QString pasta = raiz.filePath(QStringLiteral("remessa"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), 0755), 0);
    std::mt19937 sorteio(20240331);
    std::uniform_int_distribution<int> microssegundos(0, 2000);
    int deixadas = 0;
    for (int vez = 0; vez < 120; ++vez) {
        int comecou[2];
        ASSERT_EQ(::pipe(comecou), 0);
        const pid_t filho = ::fork();
        if (filho == 0) {
            ::umask(077);
            platform::OutputFolderLock(pasta).release();
            const char sinal = 1;
            [[maybe_unused]] const ssize_t escrito = ::write(comecou[1], &sinal, 1);
            for (;;)
                platform::OutputFolderLock(pasta).release();
        }
        ::close(comecou[1]);
        char sinal = 0;
        ASSERT_EQ(::read(comecou[0], &sinal, 1), 1);
        ::close(comecou[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(microssegundos(sorteio)));
        ::kill(filho, SIGKILL);
        ::waitpid(filho, nullptr, 0);
        struct stat info {};
        if (::stat(QFile::encodeName(travaDe(pasta)).constData(), &info) != 0)
            continue;
        ++deixadas;
        ASSERT_EQ(info.st_mode & 07777, 0644u) << "a lock file left with its mode not given yet";
    }
    EXPECT_GT(deixadas, 0) << "no run was killed while it held the lock";
}

// A run that waited for a folder the other run made for itself finds it
// removed as that run ended (it let the lock go, or SIGTERM ended it): it
// makes the folder again, takes the lock and writes its file whole. Before,
// it failed with "Não foi possível gravar o arquivo …/r.pdf: Arquivo ou
// pasta não encontrado.".
TEST(TravaDaPasta, ARunThatWaitedMakesAgainTheFolderTheOtherRunRemoved)
{
    for (const int sinal : {0, SIGTERM}) {
        SCOPED_TRACE(sinal ? "the other run ended by SIGTERM" : "the other run ended");
        QTemporaryDir raiz;
        const QString pasta = raiz.filePath(QStringLiteral("novo/marco"));
        OutraExecucao outra(pasta, {.criaPasta = true});
        ASSERT_TRUE(outra.segura());
        ASSERT_TRUE(QFileInfo::exists(travaDe(pasta)));
        const Espera espera(60);
        outra.soltaEm(500, sinal);
        platform::ReplacingFile arquivo(pasta + QStringLiteral("/r.pdf"));
        const bool aberto = arquivo.open();
        outra.espera();
        EXPECT_EQ(WIFSIGNALED(outra.estado()) ? WTERMSIG(outra.estado()) : 0, sinal);
        ASSERT_TRUE(aberto) << arquivo.failureText().toStdString();
        EXPECT_TRUE(arquivo.write("%PDF-1.4 inteiro\n") && arquivo.commit()) << arquivo.failureText().toStdString();
        EXPECT_EQ(conteudo(pasta + QStringLiteral("/r.pdf")), "%PDF-1.4 inteiro\n");
        EXPECT_EQ(listagem(pasta).join(' ').toStdString(), "r.pdf");
    }
}

// A run ended by SIGTERM removes its lock file only while the name is still
// its own file's, as the lock's release does: a lock file removed by hand
// and made again by another run stays that run's. Before, the signal's
// handler removed whatever had the name.
TEST(TravaDaPasta, ARunEndedBySignalLeavesAnotherRunsLockFile)
{
    QTemporaryDir raiz;
    const QString pasta = raiz.filePath(QStringLiteral("remessa"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    OutraExecucao outra(pasta, {.criaPasta = true});
    ASSERT_TRUE(outra.segura());
    ASSERT_TRUE(QFile::remove(travaDe(pasta)));
    const Espera espera(0);
    platform::OutputFolderLock minha(pasta);
    ASSERT_TRUE(minha.held());
    const QByteArray arquivo = QFile::encodeName(travaDe(pasta));
    struct stat antes {};
    ASSERT_EQ(::stat(arquivo.constData(), &antes), 0);
    outra.soltaEm(0, SIGTERM);
    outra.espera();
    ASSERT_TRUE(WIFSIGNALED(outra.estado()));
    struct stat depois {};
    ASSERT_EQ(::stat(arquivo.constData(), &depois), 0) << "the other run removed this run's lock file";
    EXPECT_EQ(depois.st_ino, antes.st_ino);
    minha.release();
    EXPECT_EQ(listagem(pasta), QStringList());
}

// MORVA_ESPERA_PASTA is a whole number of seconds from 0 to 3600; any other
// value refuses the lock (a screen's write) naming it, as the commands
// refuse it as they start. Before, -1, 3601, 2.5 or abc silently became 30
// s.
TEST(TravaDaPasta, AWaitThatIsNoNumberOfSecondsIsRefusedNamingIt)
{
    QTemporaryDir raiz;
    for (const char* valor : {"-1", "3601", "2.5", "abc", "30s"}) {
        SCOPED_TRACE(valor);
        const Espera espera{QByteArray(valor)};
        const QString texto =
            QString::fromUtf8("tempo de espera por uma pasta em uso \"%1\" (variável MORVA_ESPERA_PASTA) não é um "
                              "número inteiro de segundos de 0 a 3600")
                .arg(QLatin1String(valor));
        EXPECT_EQ(platform::folderWaitSettingProblem().toStdString(), ("O " + texto + ".").toStdString());
        const platform::OutputFolderLock trava(raiz.path());
        EXPECT_FALSE(trava.held());
        EXPECT_EQ(trava.refusalText().toStdString(),
                  QString::fromUtf8("Não foi possível gravar na pasta %1: o %2.").arg(raiz.path(), texto).toStdString());
    }
    for (const char* valor : {"", "0", " 45 ", "3600"}) {
        SCOPED_TRACE(valor);
        const Espera espera{QByteArray(valor)};
        EXPECT_EQ(platform::folderWaitSettingProblem(), QString());
        EXPECT_EQ(platform::folderWaitSeconds(), QByteArray(valor).trimmed().isEmpty() ? 30 : QByteArray(valor).trimmed().toInt());
        EXPECT_TRUE(platform::OutputFolderLock(raiz.path()).held());
    }
}
