// A command ended by SIGTERM while it writes removes its own work before it
// ends: the temporary file of a report's PDF, the work copy of the personnel
// expense table, and the output folder it made for the run when nothing was
// completed in it. What was there before stays as it was. Before, a
// report's temporary file (1.3 MB beside its PDF), the work copy
// "LC101_ANX10C.XML" and the new empty folder stayed until a later run.
// Files replaced together stay together: TC-15's table and term, ended at
// any moment of taking their names by SIGTERM or by SIGHUP (the terminal or
// SSH session closed), are the earlier pair or the new one, and no
// temporary file stays.
//
// The signal is sent when the work is seen on disk, so each case is run
// until the signal came while the work was under way (a run may finish
// first on a fast machine); the runs are killed with a lock folder of their
// own.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "harness.h"
#include "processo_filho.h"

namespace {

using namespace std::chrono_literals;

// A command run with its output to /dev/null, under the lock folder
// `trava`, with the variables `mais` ("NAME=value") added to the test's
// environment.
class Comando {
public:
    Comando(const QString& nome, const QStringList& argumentos, const QString& trava, const QStringList& mais = {})
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), trava);
        for (const QString& v : mais)
            ambiente.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
        posix_spawn_file_actions_t acoes;
        posix_spawn_file_actions_init(&acoes);
        posix_spawn_file_actions_addopen(&acoes, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&acoes, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // SIGTERM as a shell's job gets it: with its default action.
        posix_spawnattr_t atributos;
        posix_spawnattr_init(&atributos);
        sigset_t padrao;
        sigemptyset(&padrao);
        sigaddset(&padrao, SIGTERM);
        sigaddset(&padrao, SIGINT);
        sigaddset(&padrao, SIGHUP);
        posix_spawnattr_setsigdefault(&atributos, &padrao);
        sigset_t nenhum;
        sigemptyset(&nenhum);
        posix_spawnattr_setsigmask(&atributos, &nenhum);
        posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        m_processo.inicia(QStringList{testsupport::binario(QStringLiteral("/cli/") + nome)} + argumentos, &acoes,
                          &atributos, ambiente.toStringList());
        posix_spawnattr_destroy(&atributos);
        posix_spawn_file_actions_destroy(&acoes);
    }

    bool iniciou() const { return m_processo.iniciou(); }
    // Sends SIGTERM as soon as `emCurso` holds, looking every millisecond;
    // false when the command ended first (or did not get there in four
    // minutes).
    bool interrompeQuando(const std::function<bool()>& emCurso)
    {
        for (auto fim = std::chrono::steady_clock::now() + 240s; std::chrono::steady_clock::now() < fim;) {
            if (emCurso()) {
                m_processo.sinaliza(SIGTERM);
                return true;
            }
            if (m_processo.terminou())
                return false;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }
    // The wait status, once the command ended (within two minutes; a test
    // failure otherwise).
    int espera()
    {
        if (m_processo.esperaFim(120s))
            return m_processo.estado();
        ADD_FAILURE() << "the command did not end";
        return -1;
    }

private:
    clitest::ProcessoFilho m_processo;
};

// Every entry below `pasta`, with its path from there.
QStringList tudoEm(const QString& pasta)
{
    QStringList nomes;
    const QDir dir(pasta);
    for (const QFileInfo& f : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                QDir::Name)) {
        nomes << f.fileName();
        if (f.isDir() && !f.isSymLink())
            for (const QString& dentro : tudoEm(f.filePath()))
                nomes << f.fileName() + QLatin1Char('/') + dentro;
    }
    return nomes;
}

std::string texto(const QStringList& nomes)
{
    return nomes.join(QStringLiteral(" | ")).toStdString();
}

bool temporario(const QString& nome)
{
    return nome.contains(QLatin1String(".tmp"));
}

QByteArray bytesDe(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ComandoInterrompido : public ::testing::Test {
protected:
    void SetUp() override
    {
        demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
        ASSERT_FALSE(demo.isEmpty());
        trava = pasta.filePath(QStringLiteral("lock"));
        ASSERT_TRUE(QDir().mkpath(trava));
    }

    QTemporaryDir pasta;
    QString demo;
    QString trava;
};

constexpr int kTentativas = 5;

} // namespace

// The yearly bank and cash ledger (a long PDF) ended while its PDF is being
// written: into a folder the run made (two levels), and over an earlier
// PDF beside another file.
TEST_F(ComandoInterrompido, AReportEndedWhileItsPdfIsWrittenLeavesNoWorkFileNorFolder)
{
    const QString anteriores = pasta.filePath(QStringLiteral("anteriores"));
    ASSERT_TRUE(QDir().mkpath(anteriores));
    QFile pdfAnterior(anteriores + QStringLiteral("/razao.pdf"));
    ASSERT_TRUE(pdfAnterior.open(QIODevice::WriteOnly) && pdfAnterior.write("%PDF anterior") > 0);
    pdfAnterior.close();
    QFile outro(anteriores + QStringLiteral("/outro.txt"));
    ASSERT_TRUE(outro.open(QIODevice::WriteOnly) && outro.write("outro") > 0);
    outro.close();

    for (const bool pastaNova : {true, false}) {
        SCOPED_TRACE(pastaNova ? "a folder made by the run" : "an earlier PDF");
        int interrompidas = 0;
        for (int tentativa = 0; tentativa < kTentativas && interrompidas == 0; ++tentativa) {
            const QString nova = pasta.filePath(QStringLiteral("nova%1").arg(tentativa));
            const QString destino = pastaNova ? nova + QStringLiteral("/relatorios/razao.pdf")
                                              : anteriores + QStringLiteral("/razao.pdf");
            const QString folder = QFileInfo(destino).path();
            Comando c(QStringLiteral("morva-relatorio"),
                      {"--program-dir", demo, "--report", "TC-07", "--ref", "13", "--out", destino}, trava);
            ASSERT_TRUE(c.iniciou());
            const bool sinalizado = c.interrompeQuando([&] {
                for (const QString& nome : QDir(folder).entryList(QDir::Files | QDir::Hidden))
                    if (temporario(nome))
                        return true;
                return false;
            });
            const int estado = c.espera();
            if (!sinalizado) {
                EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
                continue;
            }
            EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGTERM) << estado;
            if (pastaNova) {
                const QStringList ficou = tudoEm(nova);
                // The PDF may have been completed just before the signal.
                if (QFileInfo::exists(nova))
                    EXPECT_EQ(texto(ficou), "relatorios | relatorios/razao.pdf");
                else
                    ++interrompidas;
            } else {
                const QByteArray pdf = bytesDe(destino);
                EXPECT_EQ(texto(tudoEm(anteriores)), "outro.txt | razao.pdf");
                EXPECT_EQ(bytesDe(anteriores + QStringLiteral("/outro.txt")), QByteArray("outro"));
                if (pdf == "%PDF anterior")
                    ++interrompidas;
                else
                    EXPECT_TRUE(pdf.startsWith("%PDF-") && pdf.trimmed().endsWith("%%EOF")) << "a cut PDF";
            }
        }
        EXPECT_GT(interrompidas, 0) << "every run completed its PDF before the signal";
    }
}

// The personnel-expense table ended while it computes on its work copy in
// the data folder: the copy goes, the line file stays as it was, and no
// kept table or PDF is written.
TEST_F(ComandoInterrompido, ThePersonnelExpenseTableEndedMidRunLeavesNoWorkCopy)
{
    const QString dados = demo + QStringLiteral("/ARQ2024");
    const QString linhas = dados + QStringLiteral("/LC101_ANX10.XML");
    ASSERT_TRUE(QFileInfo::exists(linhas)) << linhas.toStdString();
    int interrompidas = 0;
    for (int tentativa = 0; tentativa < kTentativas && interrompidas == 0; ++tentativa) {
        const QByteArray antes = bytesDe(linhas);
        const QStringList conteudoAntes = tudoEm(dados);
        const QString destino = pasta.filePath(QStringLiteral("dtp%1/dtp.pdf").arg(tentativa));
        Comando c(QStringLiteral("morva-lc101"), {"--program-dir", demo, "--report", "DTP", "--ref", "04", "--out", destino},
                  trava);
        ASSERT_TRUE(c.iniciou());
        const bool sinalizado =
            c.interrompeQuando([&] { return QFileInfo::exists(dados + QStringLiteral("/LC101_ANX10C.XML")); });
        const int estado = c.espera();
        if (!sinalizado) {
            EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
            continue;
        }
        EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGTERM) << estado;
        if (QFileInfo::exists(destino))
            continue;   // completed just before the signal
        ++interrompidas;
        EXPECT_EQ(texto(tudoEm(dados)), texto(conteudoAntes));
        EXPECT_EQ(bytesDe(linhas), antes);
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(destino).path()));
    }
    EXPECT_GT(interrompidas, 0) << "every run completed before the signal";
}

// TC-15's table and its term ended by SIGTERM or SIGHUP at each moment of
// giving them their names (before the table's rename, between the two,
// after the term's): the folder holds the earlier pair or the new one,
// whole, and nothing else. The moment is chosen by a rename() of the test's
// own loaded into the command (tests/interpostos/sinal_na_troca.cpp).
// Before, a signal between the two renames left the new table beside the
// earlier term, and a hang-up left that and the temporary files.
TEST_F(ComandoInterrompido, TC15EndedWhileItsPairTakesItsNamesKeepsThePairWhole)
{
    const QString saida = pasta.filePath(QStringLiteral("tc15"));
    ASSERT_TRUE(QDir().mkpath(saida));
    const QString tabela = saida + QStringLiteral("/tc15.pdf");
    const QString termo = saida + QStringLiteral("/tc15-2.pdf");
    const QByteArray tabelaAnterior = "%PDF-1.4 tabela anterior\n%%EOF\n";
    const QByteArray termoAnterior = "%PDF-1.4 termo anterior\n%%EOF\n";
    const QString interposto = testsupport::binario(QStringLiteral("/tests/libmorva_sinal_na_troca.so"));
    ASSERT_TRUE(QFileInfo::exists(interposto)) << interposto.toStdString();
    // The sanitizers' runtime, loaded after it, is told not to mind.
    QString sanitizador = qEnvironmentVariable("ASAN_OPTIONS");
    sanitizador += QStringLiteral("%1verify_asan_link_order=0").arg(sanitizador.isEmpty() ? "" : ":");

    for (const auto& [momento, sinal] : {std::pair{"1:antes", SIGTERM}, std::pair{"1:depois", SIGTERM},
                                         std::pair{"2:depois", SIGTERM}, std::pair{"1:depois:1", SIGHUP},
                                         std::pair{"2:antes:1", SIGHUP}}) {
        SCOPED_TRACE(momento);
        for (const auto& [arquivo, bytes] : {std::pair{tabela, tabelaAnterior}, std::pair{termo, termoAnterior}}) {
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        }
        Comando c(QStringLiteral("morva-relatorio"),
                  {"--program-dir", demo, "--report", "TC-15", "--ref", "03", "--out", tabela}, trava,
                  {QStringLiteral("LD_PRELOAD=") + interposto,
                   QStringLiteral("MORVA_SINAL_NA_TROCA=") + QLatin1String(momento),
                   QStringLiteral("ASAN_OPTIONS=") + sanitizador});
        ASSERT_TRUE(c.iniciou());
        const int estado = c.espera();
        EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == sinal) << estado;
        EXPECT_EQ(texto(tudoEm(saida)), "tc15-2.pdf | tc15.pdf");
        const QByteArray t = bytesDe(tabela), m = bytesDe(termo);
        const bool anterior = t == tabelaAnterior && m == termoAnterior;
        const bool novo = t.startsWith("%PDF-") && t.trimmed().endsWith("%%EOF") && t != tabelaAnterior
                          && m.startsWith("%PDF-") && m.trimmed().endsWith("%%EOF") && m != termoAnterior;
        EXPECT_TRUE(anterior || novo) << "table " << (t == tabelaAnterior ? "earlier" : "new") << ", term "
                                      << (m == termoAnterior ? "earlier" : "new");
    }
}
