// The work of a run (the temporary files of the safe replacement, the paths
// it registered, the lock of the folders it writes) goes when the run is
// ended by SIGINT, SIGTERM or SIGHUP: what was there before, what the run
// completed and what it did not make stay. A
// signal the run started with ignored changes nothing. Before, a run ended
// by a signal left its temporary files beside their targets until a later
// run came by.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "arquivos.h"
#include "platform/replacingfile.h"
#include "platform/terminationsignal.h"
#include "platform/workfiles.h"

namespace {

using testsupport::escreve;

using namespace std::chrono_literals;

QStringList conteudoEm(const QString& pasta)
{
    QStringList nomes;
    QDir dir(pasta);
    for (const QString& nome : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                             QDir::Name)) {
        nomes << nome;
        if (QFileInfo(dir.filePath(nome)).isDir())
            for (const QString& dentro : conteudoEm(dir.filePath(nome)))
                nomes << nome + QLatin1Char('/') + dentro;
    }
    return nomes;
}

// Every entry below `pasta`, with its path from there, as one text.
std::string entradasDe(const QString& pasta)
{
    return conteudoEm(pasta).join(QStringLiteral(" | ")).toStdString();
}

// Runs `corpo` in a child process and gives its wait status; a child that
// does not end within a minute is killed and the test fails.
int emFilho(const std::function<void()>& corpo)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        corpo();
        ::_exit(0);
    }
    int estado = 0;
    for (auto fim = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < fim;) {
        if (::waitpid(pid, &estado, WNOHANG) == pid)
            return estado;
        std::this_thread::sleep_for(10ms);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &estado, 0);
    ADD_FAILURE() << "the child did not end";
    return estado;
}

// What a run has under way when the signal comes: a file being replaced
// (an earlier one stands at its name), two files held to be replaced
// together, and a folder it made with a file being written in it. The child
// then raises `sinal`; when it survives it completes everything.
void trabalhaAteOSinal(const QString& pasta, int sinal)
{
    platform::endOnTerminationSignal();
    platform::ReplacingFile tabela(pasta + QStringLiteral("/tabela.xml"));
    if (!tabela.open() || !tabela.write("novo"))
        ::_exit(10);
    platform::ReplacingFile relatorio(pasta + QStringLiteral("/r.pdf"));
    platform::ReplacingFile termo(pasta + QStringLiteral("/r-2.pdf"));
    for (platform::ReplacingFile* f : {&relatorio, &termo}) {
        f->holdReplacement();
        if (!f->open() || !f->write("pdf") || !f->commit())
            ::_exit(11);
    }
    const QByteArray nova = QFile::encodeName(pasta + QStringLiteral("/nova"));
    ::mkdir(nova.constData(), 0777);
    platform::WorkPath registro(nova, platform::WorkPath::Folder);
    platform::ReplacingFile dentro(pasta + QStringLiteral("/nova/SAGRES.txt"));
    if (!dentro.open() || !dentro.write("linha\r\n"))
        ::_exit(12);
    ::raise(sinal);
    if (!tabela.commit() || !platform::ReplacingFile::replaceTogether({&relatorio, &termo}) || !dentro.commit())
        ::_exit(13);
    registro.release();
}

} // namespace

TEST(ArquivosDeTrabalho, ARunEndedBySignalLeavesNoWorkAndKeepsTheEarlierFile)
{
    for (const int sinal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sinal);
        QTemporaryDir pasta;
        escreve(pasta.filePath(QStringLiteral("tabela.xml")), "anterior");
        const int estado = emFilho([&] {
            for (const int s : {SIGINT, SIGTERM, SIGHUP})
                ::signal(s, SIG_DFL);
            trabalhaAteOSinal(pasta.path(), sinal);
        });
        EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == sinal) << estado;
        EXPECT_EQ(entradasDe(pasta.path()), "tabela.xml");
        EXPECT_EQ(testsupport::conteudo(pasta.filePath(QStringLiteral("tabela.xml"))), QByteArray("anterior"));
    }
}

// A job a script starts in the background has SIGINT ignored: the signal
// changes nothing and the run completes its files.
TEST(ArquivosDeTrabalho, ASignalTheRunStartedWithIgnoredChangesNothing)
{
    QTemporaryDir pasta;
    escreve(pasta.filePath(QStringLiteral("tabela.xml")), "anterior");
    const int estado = emFilho([&] {
        ::signal(SIGINT, SIG_IGN);
        trabalhaAteOSinal(pasta.path(), SIGINT);
    });
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
    EXPECT_EQ(entradasDe(pasta.path()), "nova | nova/SAGRES.txt | r-2.pdf | r.pdf | tabela.xml");
    EXPECT_EQ(testsupport::conteudo(pasta.filePath(QStringLiteral("tabela.xml"))), QByteArray("novo"));
}

// The removal takes what is registered and nothing else: a folder only when
// it is empty (inner ones first), never a path whose registration ended.
TEST(ArquivosDeTrabalho, TheRemovalTakesRegisteredFilesAndEmptyFoldersOnly)
{
    QTemporaryDir pasta;
    const auto caminho = [&pasta](const char* nome) { return QFile::encodeName(pasta.filePath(QLatin1String(nome))); };
    for (const char* p : {"a", "a/b", "a/b/c", "cheia"})
        ASSERT_TRUE(QDir().mkdir(QFile::decodeName(caminho(p))));
    for (const char* f : {"a/b/c/parte.tmp", "cheia/completo.txt", "cheia/parte.tmp", "liberado.tmp", "alheio.txt"})
        escreve(QFile::decodeName(caminho(f)), "x");
    const int antes = platform::registeredWorkPaths();
    {
        platform::WorkPath pastas[] = {{caminho("a"), platform::WorkPath::Folder},
                                       {caminho("a/b/c"), platform::WorkPath::Folder},
                                       {caminho("a/b"), platform::WorkPath::Folder},
                                       {caminho("cheia"), platform::WorkPath::Folder}};
        platform::WorkPath arquivos[] = {{caminho("a/b/c/parte.tmp"), platform::WorkPath::File},
                                         {caminho("cheia/parte.tmp"), platform::WorkPath::File}};
        platform::WorkPath liberado(caminho("liberado.tmp"), platform::WorkPath::File);
        liberado.release();
        EXPECT_EQ(platform::registeredWorkPaths(), antes + 6);
        platform::removeWorkPaths();
        EXPECT_EQ(entradasDe(pasta.path()), "alheio.txt | cheia | cheia/completo.txt | liberado.tmp");
    }
    EXPECT_EQ(platform::registeredWorkPaths(), antes);
}

namespace {

// When a file of a pair sends its run SIGTERM while the pair is given its
// names: before its rename, after it, or as its rename fails.
enum class Momento { Antes, Depois, Falha };

// A held file whose rename signals its run at one moment.
class ArquivoSinalizado : public platform::ReplacingFile {
public:
    ArquivoSinalizado(const QString& caminho, std::optional<Momento> momento)
        : ReplacingFile(caminho), m_momento(momento)
    {
    }

protected:
    int renameOver(const char* de, const char* para) override
    {
        if (m_momento == Momento::Antes || m_momento == Momento::Falha)
            ::kill(::getpid(), SIGTERM);
        if (m_momento == Momento::Falha) {
            errno = EIO;
            return -1;
        }
        const int feito = ::rename(de, para);
        if (m_momento == Momento::Depois)
            ::kill(::getpid(), SIGTERM);
        return feito;
    }

private:
    std::optional<Momento> m_momento;
};

// The child's part: a table and its term written over an earlier pair and
// given their names together, the file `qual` (0 the table, 1 the term)
// signalling at `momento`. With `outraThread`, a thread that leaves the
// signals through is running, so the signal is taken there while the
// commit goes on in this one. The child waits for the signal to end it.
void substituiParSinalizado(const QString& pasta, int qual, Momento momento, bool outraThread)
{
    platform::endOnTerminationSignal();
    if (outraThread)
        std::thread([] {
            for (;;)
                ::pause();
        }).detach();
    ArquivoSinalizado tabela(pasta + QStringLiteral("/r.pdf"), qual == 0 ? std::optional(momento) : std::nullopt);
    ArquivoSinalizado termo(pasta + QStringLiteral("/r-2.pdf"), qual == 1 ? std::optional(momento) : std::nullopt);
    for (auto [arquivo, texto] : {std::pair{&tabela, "tabela nova"}, std::pair{&termo, "termo novo"}}) {
        arquivo->holdReplacement();
        if (!arquivo->open() || !arquivo->write(texto) || !arquivo->commit())
            ::_exit(11);
    }
    platform::ReplacingFile::replaceTogether({&tabela, &termo});
    for (int i = 0; i < 100; ++i)
        std::this_thread::sleep_for(100ms);
    ::_exit(12);   // the signal did not end the run
}

} // namespace

// Files replaced together are replaced together: SIGTERM at any moment of
// the commit of a pair (before the first rename, between the two, after the
// second, or as the second fails) ends the run with the earlier pair or the
// new one, never the new table beside the earlier term, and leaves no copy
// or temporary file beside them. The signal is taken by the thread that
// commits or by another one. Before, a signal between the two renames left
// the new table with the earlier term, and its handler then removed the
// copy of the earlier table that the failed rename would have put back.
TEST(ArquivosDeTrabalho, ASignalDuringThePairsCommitLeavesTheEarlierPairOrTheNewOne)
{
    const struct {
        int qual;
        Momento momento;
        bool novo;   // the new pair stands; otherwise the earlier one
    } casos[] = {
        {0, Momento::Antes, true},  {0, Momento::Depois, true}, {1, Momento::Antes, true},
        {1, Momento::Depois, true}, {1, Momento::Falha, false},
    };
    for (const bool outraThread : {false, true})
        for (const auto& c : casos) {
            SCOPED_TRACE(QStringLiteral("arquivo %1, momento %2%3")
                             .arg(c.qual)
                             .arg(int(c.momento))
                             .arg(outraThread ? ", sinal em outra thread" : "")
                             .toStdString());
            QTemporaryDir pasta;
            escreve(pasta.filePath(QStringLiteral("r.pdf")), "tabela anterior");
            escreve(pasta.filePath(QStringLiteral("r-2.pdf")), "termo anterior");
            const int estado = emFilho([&] {
                ::signal(SIGTERM, SIG_DFL);
                substituiParSinalizado(pasta.path(), c.qual, c.momento, outraThread);
            });
            EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGTERM) << estado;
            EXPECT_EQ(entradasDe(pasta.path()), "r-2.pdf | r.pdf");
            EXPECT_EQ(testsupport::conteudo(pasta.filePath(QStringLiteral("r.pdf"))),
                      QByteArray(c.novo ? "tabela nova" : "tabela anterior"));
            EXPECT_EQ(testsupport::conteudo(pasta.filePath(QStringLiteral("r-2.pdf"))),
                      QByteArray(c.novo ? "termo novo" : "termo anterior"));
        }
}
