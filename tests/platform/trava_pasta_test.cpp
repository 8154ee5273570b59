// One run at a time writes into an output folder: a run holds the folder's
// lock, and another run, in another process (here a child standing in for
// another run of this or another workstation), waits for it within the
// bound and then goes on, or is refused naming the folder in use; a file it
// would write there is that file's failure, named, with nothing left beside
// it. Within a process the lock is counted (a run holds it, its files take
// it again), and files replaced together hold it until they have their
// names. Its file goes with the last holder, and a run ended by a signal
// removes it with its other work (workfiles_test.cpp). What stands at the
// lock's name and is no lock file refuses the run; a folder where no lock
// can be made is written without one.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "arquivos.h"
#include "platform/files.h"
#include "platform/outputfolderlock.h"
#include "platform/replacingfile.h"
#include "platform/systemerror.h"

namespace {

using testsupport::conteudo;
using testsupport::escreve;

QStringList listagem(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// MORVA_ESPERA_PASTA for the scope.
class Espera {
public:
    explicit Espera(int segundos) { qputenv("MORVA_ESPERA_PASTA", QByteArray::number(segundos)); }
    ~Espera() { qunsetenv("MORVA_ESPERA_PASTA"); }
};

// Another run: a child process that takes the lock of `pasta`, says so, and
// lets it go when told (or when the test ends).
class OutraExecucao {
public:
    explicit OutraExecucao(const QString& pasta)
    {
        int pronto[2];
        int solta[2];
        if (::pipe(pronto) != 0 || ::pipe(solta) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(pronto[0]);
            ::close(solta[1]);
            const platform::OutputFolderLock trava(pasta);
            const char sinal = trava.held() ? 1 : 0;
            [[maybe_unused]] const ssize_t escrito = ::write(pronto[1], &sinal, 1);
            char fim = 0;
            [[maybe_unused]] const ssize_t lido = ::read(solta[0], &fim, 1);
            ::_exit(0);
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
            ::close(m_solta);
            m_solta = -1;
        }
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    // Lets the lock go from another thread after `ms`.
    void soltaEm(int ms)
    {
        const int fd = m_solta;
        m_solta = -1;
        m_soltador = std::thread([fd, ms] {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            ::close(fd);
        });
    }
    // Once the lock was let go (soltaEm), the child's end.
    void espera()
    {
        if (m_soltador.joinable())
            m_soltador.join();
        solta();
    }

private:
    pid_t m_pid = -1;
    int m_solta = -1;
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
// once, and removed); a link, a folder, a named pipe or a second name of
// another file, which refuse the run naming the lock and stay as they were.
// A folder that is missing takes no lock and refuses nothing.
TEST(TravaDaPasta, WhatStandsAtTheLocksName)
{
    struct Caso {
        const char* nome;
        std::function<void(const QString& trava, const QString& fora)> poe;
        QString motivo;   // empty: the lock is taken
    };
    const Caso casos[] = {
        {"a lock a killed run left", [](const QString& t, const QString&) { escreve(t, ""); }, {}},
        {"a link", [](const QString& t, const QString& f) { ASSERT_TRUE(QFile::link(f, t)); },
         platform::systemErrorText(ELOOP)},
        {"a folder", [](const QString& t, const QString&) { ASSERT_TRUE(QDir().mkpath(t)); },
         platform::systemErrorText(EISDIR)},
        {"a named pipe",
         [](const QString& t, const QString&) { ASSERT_EQ(::mkfifo(QFile::encodeName(t).constData(), 0666), 0); },
         platform::systemErrorText(platform::kNotRegularFile)},
        {"a second name of another file",
         [](const QString& t, const QString& f) {
             ASSERT_EQ(::link(QFile::encodeName(f).constData(), QFile::encodeName(t).constData()), 0);
         },
         platform::systemErrorText(platform::kNotRegularFile)},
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
        {
            const platform::OutputFolderLock lock(pasta);
            EXPECT_EQ(lock.held(), c.motivo.isEmpty());
            if (!c.motivo.isEmpty()) {
                EXPECT_TRUE(lock.refusalText().contains(trava)) << lock.refusalText().toStdString();
                EXPECT_TRUE(lock.refusalText().contains(c.motivo)) << lock.refusalText().toStdString();
            }
        }
        EXPECT_EQ(listagem(pasta), c.motivo.isEmpty() ? QStringList() : antes);
        EXPECT_EQ(conteudo(fora), "guardado");
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(fora).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0600u) << "the lock's mode was given to another file";
    }
    const platform::OutputFolderLock ausente(QStringLiteral("/nao/existe/remessa"));
    EXPECT_FALSE(ausente.held());
    EXPECT_TRUE(ausente.refusal().isEmpty());
}
