// One run at a time writes into a folder, whichever command it is and
// wherever it runs: a run holds the folder's lock (a flock on the folder's
// ".morva-pasta.trava", which any run of the program takes) from before its
// first file to after its last. A run that finds the folder held waits
// within the bound (MORVA_ESPERA_PASTA seconds) and then writes whole, or
// is refused naming the folder in use (exit 1), having written nothing
// there. So a folder never ends with some files of one run and some of
// another while both said they were written. Before, two SAGRES runs of
// March for unit 1101 left 31 files of one and 23 of the other with both
// exit 0, TC-15's March and April runs left April's table beside March's
// term, and a COP run of another workstation removed the temporary file of
// a run under way, which then failed.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <unistd.h>

#include "arquivos.h"
#include "comandos.h"
#include "outro_usuario.h"
#include "platform/protectedfile.h"
#include "testdb.h"
#include "trava_de_outra_execucao.h"

namespace {

using namespace std::chrono_literals;
using testsupport::listagem;

const QString kTrava = QStringLiteral(".morva-pasta.trava");

QProcessEnvironment ambiente(const QStringList& variaveis)
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const QString& v : variaveis)
        e.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
    return e;
}

QMap<QString, QByteArray> arquivosEm(const QString& pasta)
{
    QMap<QString, QByteArray> lidos;
    for (const QString& nome : listagem(pasta)) {
        QFile f(pasta + QLatin1Char('/') + nome);
        lidos.insert(nome, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ilegível)"));
    }
    return lidos;
}

// The names whose files differ between two sets (one missing counts), as
// one text; empty when the sets are alike.
std::string diferencas(const QMap<QString, QByteArray>& a, const QMap<QString, QByteArray>& b)
{
    QStringList nomes;
    for (const QString& nome : a.keys() + b.keys())
        if (!nomes.contains(nome) && (a.value(nome) != b.value(nome) || a.contains(nome) != b.contains(nome)))
            nomes << nome;
    return nomes.join(' ').toStdString();
}

// The interposed rename() that slows a run (tests/interpostos), with the
// sanitizers' runtime told not to mind that it is loaded first.
QStringList lenta(int msPorTroca)
{
    QString sanitizador = qEnvironmentVariable("ASAN_OPTIONS");
    sanitizador += QStringLiteral("%1verify_asan_link_order=0").arg(sanitizador.isEmpty() ? "" : ":");
    return {QStringLiteral("LD_PRELOAD=") + testsupport::binario(QStringLiteral("/tests/libmorva_sinal_na_troca.so")),
            QStringLiteral("MORVA_PAUSA_NA_TROCA=%1").arg(msPorTroca), QStringLiteral("ASAN_OPTIONS=") + sanitizador};
}

// A command started and left running.
class Execucao {
public:
    Execucao(const QString& programa, const QStringList& argumentos, const QProcessEnvironment& e)
    {
        m_processo.setProcessEnvironment(e);
        m_processo.start(programa, argumentos);
        m_processo.waitForStarted();
    }
    testsupport::Execucao fim()
    {
        testsupport::Execucao e;
        if (!m_processo.waitForFinished(300000)) {
            ADD_FAILURE() << "the run did not end";
            m_processo.kill();
            m_processo.waitForFinished();
            return e;
        }
        e.codigo = m_processo.exitStatus() == QProcess::NormalExit ? m_processo.exitCode() : -1;
        e.saida = QString::fromUtf8(m_processo.readAllStandardOutput());
        e.erros = m_erros + QString::fromUtf8(m_processo.readAllStandardError());
        return e;
    }
    bool terminou() { return m_processo.state() == QProcess::NotRunning || m_processo.waitForFinished(0); }
    // Whether the run says `texto` on standard error within `prazo`.
    bool diz(const QString& texto, std::chrono::milliseconds prazo = 240s)
    {
        for (auto fim = std::chrono::steady_clock::now() + prazo; std::chrono::steady_clock::now() < fim;) {
            m_processo.waitForReadyRead(100);
            m_erros += QString::fromUtf8(m_processo.readAllStandardError());
            if (m_erros.contains(texto))
                return true;
            if (m_processo.state() == QProcess::NotRunning)
                return false;
        }
        return false;
    }

private:
    QProcess m_processo;
    QString m_erros;   // read before the end
};

// Waits until `feito` holds (checked every 20 ms), or `prazo` passed.
bool esperaAte(const std::function<bool()>& feito, std::chrono::milliseconds prazo = 240s)
{
    for (auto fim = std::chrono::steady_clock::now() + prazo; std::chrono::steady_clock::now() < fim;) {
        if (feito())
            return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

} // namespace

// Every command that writes a file or a folder, while another run holds
// that folder for longer than the bound: refused as the run's refusal
// (exit 1) naming the folder in use, nothing written there or in the
// installation's data folder. So is every command of another system user
// while the lock file of the run that holds the folder is one that user
// cannot open (mode 0600: a share's create mask, the other user's umask):
// it names the lock's owner and mode. Before, such a lock was taken for a
// folder that takes none, and the command wrote beside the other run. A
// command that gains an --out fails here until its run holds its folder.
// Without root to run the commands as another user, this user's commands
// meet a lock file it may not open (mode 0000).
TEST(PastaEmUso, EveryCommandThatWritesIsRefusedWhileAnotherRunHoldsItsFolder)
{
    QTemporaryDir raiz;
    const QString demo = testsupport::copiaDemo(raiz.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    const std::optional<clitest::UsuarioDoSistema> outro = clitest::usuarioDoSistema("daemon");
    if (outro)
        ASSERT_TRUE(clitest::abreATodos(raiz.path(), demo));
    const int modoDeOutro = outro ? 0600 : 0;
    const QString donoDaTrava = platform::userName(outro ? 0 : ::geteuid());
    const QStringList dadosAntes = listagem(demo + QStringLiteral("/ARQ2024"));
    struct Rodada {
        QString comando;
        clitest::ChamadaComo chamada;
        QString pasta;
        QString recusa;
    };
    std::vector<Rodada> rodadas;
    std::vector<std::unique_ptr<testsupport::TravaDeOutraExecucao>> travas;
    QStringList comandos;
    for (const bool trancada : {false, true}) {
        if (trancada && !outro && ::geteuid() == 0)
            break;   // root opens any file, and no other user to run the commands as (daemon, with setpriv)
        for (const clitest::Comando& c : clitest::Comandos()) {
            if (clitest::SaidaDo(c) == clitest::Saida::Nenhuma)
                continue;
            if (!trancada)
                comandos << c.nome;
            const QString pasta = raiz.filePath((trancada ? QStringLiteral("trancada-") : QString()) + c.nome);
            ASSERT_TRUE(QDir().mkpath(pasta));
            QStringList argumentos = c.argumentos(demo, pasta);
            if (clitest::SaidaDo(c) == clitest::Saida::Pasta)
                argumentos = clitest::Troca(argumentos, {"--out", pasta});
            travas.push_back(std::make_unique<testsupport::TravaDeOutraExecucao>(pasta));
            ASSERT_TRUE(travas.back()->segura());
            const QProcessEnvironment e = ambiente({QStringLiteral("MORVA_ESPERA_PASTA=1")});
            Rodada r{c.nome, {c.programa(), argumentos, e}, pasta,
                     QString::fromUtf8("Não foi possível gravar na pasta %1: ela está em uso por outra execução do "
                                       "programa, nesta ou em outra estação")
                         .arg(pasta)};
            if (trancada) {
                const QString trava = pasta + '/' + kTrava;
                ASSERT_EQ(::chmod(QFile::encodeName(trava).constData(), mode_t(modoDeOutro)), 0);
                ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), 0777), 0);
                if (outro)
                    r.chamada = clitest::comoUsuario(*outro, raiz.filePath(QStringLiteral("casa")), c.programa(),
                                                     argumentos, e);
                r.recusa = QString::fromUtf8("Não foi possível gravar na pasta %1: ela tem uma trava (%2) do usuário "
                                             "%3, com permissões %4, que este usuário não pode abrir: outra execução "
                                             "do programa pode estar gravando nela (esperou-se 1 s)")
                               .arg(pasta, trava, donoDaTrava)
                               .arg(modoDeOutro, 4, 8, QLatin1Char('0'));
            }
            rodadas.push_back(std::move(r));
        }
    }
    EXPECT_EQ(comandos.join(' ').toStdString(),
              "morva-relatorio morva-sagres morva-cop morva-relunidade morva-planilhas morva-lc101 morva-licon");
    for (const Rodada& r : rodadas) {
        SCOPED_TRACE(r.pasta.toStdString());
        // One after the other: the runs open the installation's database.
        const testsupport::Execucao e = testsupport::roda(r.chamada.programa, r.chamada.argumentos, r.chamada.ambiente);
        EXPECT_EQ(e.codigo, 1) << e.saida.toStdString() << e.erros.toStdString();
        EXPECT_TRUE(e.erros.contains(r.recusa)) << e.erros.toStdString();
        EXPECT_EQ(listagem(r.pasta).join(' ').toStdString(), kTrava.toStdString());
    }
    EXPECT_EQ(listagem(demo + QStringLiteral("/ARQ2024")), dadosAntes);
}

// Every command that writes, waiting for a folder another run made for
// itself (novo/marco, both folders made by that run): that run ends and
// removes the folders it made, as a run does that completed nothing there
// (a failure, SIGTERM); the waiting command makes them again, as it would
// have at its start, takes the lock and writes its files whole, exit 0.
// Before, it failed with "Não foi possível gravar o arquivo …/r.pdf:
// Arquivo ou pasta não encontrado.", exit 1.
TEST(PastaEmUso, EveryCommandThatWaitedMakesAgainTheFolderTheOtherRunRemoved)
{
    QTemporaryDir raiz;
    const QString demo = testsupport::copiaDemo(raiz.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    QStringList comandos;
    for (const clitest::Comando& c : clitest::Comandos()) {
        if (clitest::SaidaDo(c) == clitest::Saida::Nenhuma)
            continue;
        comandos << c.nome;
        SCOPED_TRACE(c.nome.toStdString());
        const QString novo = raiz.filePath(c.nome + QStringLiteral("/novo"));
        const QString pasta = novo + QStringLiteral("/marco");
        QStringList argumentos = c.argumentos(demo, pasta);
        if (clitest::SaidaDo(c) == clitest::Saida::Pasta)
            argumentos = clitest::Troca(argumentos, {"--out", pasta});
        // The other run: its folders, its lock.
        ASSERT_TRUE(QDir().mkpath(pasta));
        auto outra = std::make_unique<testsupport::TravaDeOutraExecucao>(pasta);
        ASSERT_TRUE(outra->segura());
        Execucao esta(c.programa(), argumentos, ambiente({QStringLiteral("MORVA_ESPERA_PASTA=240")}));
        ASSERT_TRUE(esta.diz(QStringLiteral("aguardando que ela termine"))) << "the command did not wait";
        outra.reset();
        ASSERT_TRUE(QDir().rmdir(pasta) && QDir().rmdir(novo));
        const testsupport::Execucao e = esta.fim();
        EXPECT_EQ(e.codigo, 0) << e.saida.toStdString() << e.erros.toStdString();
        const QStringList escritos = listagem(pasta);
        EXPECT_FALSE(escritos.isEmpty());
        for (const QString& nome : escritos)
            EXPECT_FALSE(nome.contains(QStringLiteral(".tmp")) || nome == kTrava) << nome.toStdString();
    }
    EXPECT_EQ(comandos.join(' ').toStdString(),
              "morva-relatorio morva-sagres morva-cop morva-relunidade morva-planilhas morva-lc101 morva-licon");
}

namespace {

// Two installations of one unit code (two municipalities an office keeps,
// or two workstations while the data changed between their runs): March's
// SAGRES run of each, alone, gives its whole set of files.
class DuasInstalacoes : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        raiz = new QTemporaryDir;
        for (int i = 0; i < 2; ++i) {
            demos[i] = testsupport::copiaDemo(raiz->filePath(QStringLiteral("demo%1").arg(i)));
            if (demos[i].isEmpty())
                return;
        }
        {
            // The second one's commitments are described otherwise.
            testsupport::OpenDb banco(demos[1] + QStringLiteral("/ARQ2024/ZUNK2024.FDB"));
            banco.exec(QStringLiteral("UPDATE DESPES SET PRODU = REPLACE(PRODU, 'A', 'E')"));
        }
        std::vector<std::unique_ptr<Execucao>> sozinhas;
        for (int i = 0; i < 2; ++i)
            sozinhas.push_back(std::make_unique<Execucao>(programa(), argumentos(i, sozinha(i)),
                                                          QProcessEnvironment::systemEnvironment()));
        for (int i = 0; i < 2; ++i) {
            const testsupport::Execucao e = sozinhas[size_t(i)]->fim();
            if (e.codigo != 0)
                return;
            conjuntos[i] = arquivosEm(sozinha(i));
        }
    }
    static void TearDownTestSuite() { delete raiz; }
    void SetUp() override
    {
        ASSERT_FALSE(demos[1].isEmpty());
        ASSERT_EQ(conjuntos[0].size(), 41);
        ASSERT_EQ(conjuntos[0].keys(), conjuntos[1].keys());
        ASSERT_NE(diferencas(conjuntos[0], conjuntos[1]), "") << "the two installations' files do not differ";
    }

    static QString programa() { return clitest::ComandoChamado(QStringLiteral("morva-sagres")).programa(); }
    static QString sozinha(int i) { return raiz->filePath(QStringLiteral("sozinha%1").arg(i)); }
    static QStringList argumentos(int i, const QString& saida)
    {
        return clitest::Troca(clitest::ComandoChamado(QStringLiteral("morva-sagres")).argumentos(demos[i], saida),
                              {"--out", saida});
    }

    static inline QTemporaryDir* raiz = nullptr;
    static inline QString demos[2];
    static inline QMap<QString, QByteArray> conjuntos[2];
};

} // namespace

// The first run, slowed, holds the folder; the second starts meanwhile.
// With a short bound the second is refused and the folder holds the first
// one's whole set; with a long one the second waits for the first to end,
// then writes its whole set over it, and both are done.
TEST_F(DuasInstalacoes, TwoSagresRunsIntoOneFolderLeaveOneRunsWholeSet)
{
    for (const bool esperaOBastante : {false, true}) {
        SCOPED_TRACE(esperaOBastante ? "a bound long enough" : "a short bound");
        const QString pasta = raiz->filePath(esperaOBastante ? QStringLiteral("juntas-longa")
                                                             : QStringLiteral("juntas-curta"));
        ASSERT_TRUE(QDir().mkpath(pasta));
        Execucao primeira(programa(), argumentos(0, pasta), ambiente(lenta(250)));
        ASSERT_TRUE(esperaAte([&] { return QFileInfo::exists(pasta + '/' + kTrava) || primeira.terminou(); }));
        ASSERT_FALSE(primeira.terminou()) << "the first run ended before the second started";
        Execucao segunda(programa(), argumentos(1, pasta),
                         ambiente({QStringLiteral("MORVA_ESPERA_PASTA=%1").arg(esperaOBastante ? 240 : 1)}));
        const testsupport::Execucao fimDaSegunda = segunda.fim();
        const testsupport::Execucao fimDaPrimeira = primeira.fim();
        EXPECT_EQ(fimDaPrimeira.codigo, 0) << fimDaPrimeira.erros.toStdString();
        // While it waits, the second says so once.
        EXPECT_EQ(fimDaSegunda.erros.count(QString::fromUtf8("está em uso por outra execução do programa; aguardando que "
                                                             "ela termine")),
                  1)
            << fimDaSegunda.erros.toStdString();
        if (esperaOBastante) {
            EXPECT_EQ(fimDaSegunda.codigo, 0) << fimDaSegunda.erros.toStdString();
            EXPECT_EQ(diferencas(arquivosEm(pasta), conjuntos[1]), "") << "not the second run's whole set";
        } else {
            EXPECT_EQ(fimDaSegunda.codigo, 1) << fimDaSegunda.saida.toStdString();
            EXPECT_TRUE(fimDaSegunda.erros.contains(QString::fromUtf8("ela está em uso por outra execução")))
                << fimDaSegunda.erros.toStdString();
            EXPECT_EQ(diferencas(arquivosEm(pasta), conjuntos[0]), "") << "not the first run's whole set";
        }
    }
}

// TC-15's table and term of March and of April into one name (two
// installations: a database is opened by one program at a time), the March
// run slowed while it gives them their names: April's is refused (a short
// bound) and the folder holds March's pair, or April's waits and the
// folder holds April's pair (a long one).
TEST(PastaEmUso, TwoTc15RunsIntoOneNameLeaveOneRunsPair)
{
    QTemporaryDir raiz;
    QString demos[2];
    for (int i = 0; i < 2; ++i) {
        demos[i] = testsupport::copiaDemo(raiz.filePath(QStringLiteral("demo%1").arg(i)));
        ASSERT_FALSE(demos[i].isEmpty());
    }
    const clitest::Comando& relatorio = clitest::ComandoChamado(QStringLiteral("morva-relatorio"));
    auto argumentos = [&](const char* mes, const QString& saida) {
        const QString& demo = demos[QByteArray(mes) == "03" ? 0 : 1];
        return clitest::Troca(relatorio.argumentos(demo, raiz.path()), {"--report", "TC-15", "--ref", mes, "--out", saida});
    };
    for (const bool esperaOBastante : {false, true}) {
        SCOPED_TRACE(esperaOBastante ? "a bound long enough" : "a short bound");
        const QString pasta = raiz.filePath(esperaOBastante ? QStringLiteral("longa") : QStringLiteral("curta"));
        ASSERT_TRUE(QDir().mkpath(pasta));
        const QString tabela = pasta + QStringLiteral("/anexo15.pdf");
        Execucao marco(relatorio.programa(), argumentos("03", tabela), ambiente(lenta(4000)));
        ASSERT_TRUE(esperaAte([&] { return QFileInfo::exists(pasta + '/' + kTrava) || marco.terminou(); }));
        Execucao abril(relatorio.programa(), argumentos("04", tabela),
                       ambiente({QStringLiteral("MORVA_ESPERA_PASTA=%1").arg(esperaOBastante ? 240 : 1)}));
        const testsupport::Execucao fimDeAbril = abril.fim();
        const testsupport::Execucao fimDeMarco = marco.fim();
        EXPECT_EQ(fimDeMarco.codigo, 0) << fimDeMarco.erros.toStdString();
        EXPECT_EQ(fimDeAbril.codigo, esperaOBastante ? 0 : 1) << fimDeAbril.saida.toStdString() << fimDeAbril.erros.toStdString();
        if (!esperaOBastante)
            EXPECT_TRUE(fimDeAbril.erros.contains(QString::fromUtf8("ela está em uso por outra execução")))
                << fimDeAbril.erros.toStdString();
        EXPECT_EQ(listagem(pasta).join(' ').toStdString(), "anexo15-2.pdf anexo15.pdf");
        const QString mes = esperaOBastante ? QStringLiteral("abril") : QString::fromUtf8("março");
        const QString quadro = testsupport::textoPdf(tabela);
        const QString termo = testsupport::textoPdf(pasta + QStringLiteral("/anexo15-2.pdf"));
        EXPECT_TRUE(quadro.contains(mes.left(1).toUpper() + mes.mid(1) + QStringLiteral("/2024")))
            << quadro.left(600).toStdString();
        EXPECT_TRUE(termo.contains(QStringLiteral("de %1 de 2024").arg(mes))) << termo.left(600).toStdString();
    }
}

// A COP run of another workstation (another process namespace, where this
// machine's processes are not seen and its own are not seen here), slowed
// while its file takes its name, and a run here into the same file
// meanwhile: the second waits, neither removes the other's temporary file,
// and both end with the whole file. Run as root (a namespace of its own).
TEST(PastaEmUso, ARunOfAnotherWorkstationAndOneHereBothEndWhole)
{
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (::geteuid() != 0 || unshare.isEmpty()
        || QProcess::execute(unshare, {"--pid", "--fork", "--mount-proc", "true"}) != 0)
        GTEST_SKIP() << "no process namespace of its own can be made here";
    QTemporaryDir raiz;
    QString demos[2];
    for (int i = 0; i < 2; ++i) {
        demos[i] = testsupport::copiaDemo(raiz.filePath(QStringLiteral("demo%1").arg(i)));
        ASSERT_FALSE(demos[i].isEmpty());
        ASSERT_TRUE(QDir().mkpath(raiz.filePath(QStringLiteral("lock%1").arg(i))));
    }
    const clitest::Comando& cop = clitest::ComandoChamado(QStringLiteral("morva-cop"));
    const QString pasta = raiz.filePath(QStringLiteral("remessa"));
    const QString arquivo = pasta + QStringLiteral("/Lei4320.txt");
    const QString sozinha = raiz.filePath(QStringLiteral("sozinha/Lei4320.txt"));
    const testsupport::Execucao referencia =
        testsupport::roda(cop.programa(), clitest::Troca(cop.argumentos(demos[1], raiz.path()), {"--out", sozinha}));
    ASSERT_EQ(referencia.codigo, 0) << referencia.erros.toStdString();
    QFile esperado(sozinha);
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
    const QByteArray inteiro = esperado.readAll();

    Execucao outraEstacao(unshare,
                          QStringList{"--pid", "--fork", "--mount-proc", cop.programa()}
                              + clitest::Troca(cop.argumentos(demos[0], arquivo), {"--out", arquivo}),
                          ambiente(lenta(3000) + QStringList{"FIREBIRD_LOCK=" + raiz.filePath("lock0")}));
    bool temporaria = false;
    ASSERT_TRUE(esperaAte([&] {
        for (const QString& nome : listagem(pasta))
            temporaria = temporaria || nome.startsWith(QStringLiteral("Lei4320.txt.tmp"));
        return temporaria || outraEstacao.terminou();
    }));
    ASSERT_TRUE(temporaria) << "the other workstation's run ended before its file took its name";
    Execucao aqui(cop.programa(), clitest::Troca(cop.argumentos(demos[1], arquivo), {"--out", arquivo}),
                  ambiente({QStringLiteral("MORVA_ESPERA_PASTA=240"), "FIREBIRD_LOCK=" + raiz.filePath("lock1")}));
    const testsupport::Execucao deLa = outraEstacao.fim();
    const testsupport::Execucao daqui = aqui.fim();
    EXPECT_EQ(deLa.codigo, 0) << deLa.erros.toStdString();
    EXPECT_EQ(daqui.codigo, 0) << daqui.erros.toStdString();
    EXPECT_EQ(listagem(pasta).join(' ').toStdString(), "Lei4320.txt");
    QFile escrito(arquivo);
    ASSERT_TRUE(escrito.open(QIODevice::ReadOnly));
    EXPECT_TRUE(escrito.readAll() == inteiro) << "the file is not whole";
}
