// A command's output that does not reach its place is a failure: the
// command says so on standard error and ends with 3, instead of ending as if
// a script had the listing it asked for (or dying by SIGPIPE when the reader
// of its pipe went away).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "comandos.h"

extern char** environ;

namespace {

const QString kSemEspaco =
    QString::fromUtf8(": Não foi possível gravar a saída: Não há espaço disponível no disco.\n");

// Runs `programa` with its standard output sent to `arquivo`.
testsupport::Execucao rodaParaArquivo(const QString& programa, const QStringList& argumentos, const QString& arquivo)
{
    testsupport::Execucao e;
    QProcess processo;
    processo.setStandardOutputFile(arquivo, QIODevice::Append);
    processo.start(programa, argumentos);
    if (!processo.waitForFinished(240000)) {
        ADD_FAILURE() << programa.toStdString() << " did not finish";
        processo.kill();
        processo.waitForFinished();
        return e;
    }
    e.codigo = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    e.erros = QString::fromUtf8(processo.readAllStandardError());
    return e;
}

const QString kSemLeitor = QString::fromUtf8(": Não foi possível gravar a saída: O programa que lia a saída já a "
                                            "fechou.\n");

// Runs `programa` with its standard output a pipe whose reader is gone
// before it starts, and SIGPIPE in its default state (as a shell gives it);
// standard error goes to `erros`. Gives the wait status.
int rodaSemLeitor(const QString& programa, const QStringList& argumentos, const QString& erros)
{
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0)
        return -1;
    ::close(tubo[0]);
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_adddup2(&acoes, tubo[1], STDOUT_FILENO);
    const QByteArray arquivoErros = QFile::encodeName(erros);
    posix_spawn_file_actions_addopen(&acoes, STDERR_FILENO, arquivoErros.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawnattr_t atributos;
    posix_spawnattr_init(&atributos);
    sigset_t padrao;
    sigemptyset(&padrao);
    sigaddset(&padrao, SIGPIPE);
    posix_spawnattr_setsigdefault(&atributos, &padrao);
    posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETSIGDEF);
    std::vector<QByteArray> textos{QFile::encodeName(programa)};
    for (const QString& a : argumentos)
        textos.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& t : textos)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int iniciou = posix_spawn(&pid, argv[0], &acoes, &atributos, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acoes);
    posix_spawnattr_destroy(&atributos);
    ::close(tubo[1]);
    int estado = -1;
    if (iniciou != 0 || ::waitpid(pid, &estado, 0) != pid)
        return -1;
    return estado;
}

QString leTexto(const QString& caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(arquivo.readAll()) : QString();
}

// The files of a folder and their contents.
QMap<QString, QByteArray> arquivosDe(const QString& pasta)
{
    QMap<QString, QByteArray> arquivos;
    for (const QString& nome : QDir(pasta).entryList(QDir::Files | QDir::Hidden)) {
        QFile arquivo(QDir(pasta).filePath(nome));
        if (arquivo.open(QIODevice::ReadOnly))
            arquivos.insert(nome, arquivo.readAll());
    }
    return arquivos;
}

// The programs of the README that print on their standard output: the
// commands, the benchmarks and the demo builder.
QStringList programas()
{
    QStringList lista;
    for (const clitest::Comando& c : clitest::Comandos())
        lista << c.programa();
    for (const char* outro : {"/bench/morva-sagres-bench", "/bench/morva-relatorio-bench", "/tools/morva-demo"})
        lista << testsupport::binario(QString::fromLatin1(outro));
    return lista;
}

} // namespace

// The listing of a question to the checker, on a device that takes no byte
// and on a file of a file system that is full.
TEST(SaidaDosComandos, AListingThatCannotBeWrittenIsAFailure)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    const QString checker = testsupport::binario(QStringLiteral("/cli/morva-checker"));
    const QStringList lista{QStringLiteral("--program-dir"), demo, QStringLiteral("valida"), QStringLiteral("fonro"),
                            QStringLiteral("--tabela")};

    testsupport::Execucao e = rodaParaArquivo(checker, lista, QStringLiteral("/dev/full"));
    EXPECT_EQ(e.codigo, 3);
    EXPECT_EQ(e.erros.toStdString(), (QStringLiteral("morva-checker") + kSemEspaco).toStdString());

    // A file system of one page, filled before the command writes: the
    // mount is private to a namespace of the run's own, where the engine
    // keeps its locks in a folder of the test's (the shared one belongs to
    // a user the namespace does not know).
    const QString montagem = pasta.filePath(QStringLiteral("cheio"));
    const QString travas = pasta.filePath(QStringLiteral("travas"));
    ASSERT_TRUE(QDir().mkpath(montagem) && QDir().mkpath(travas));
    const QString roteiro = QStringLiteral(
        "mount -t tmpfs -o size=4k tmpfs \"$0\" || exit 97; head -c 4096 /dev/zero > \"$0/enche\"; "
        "exec \"$@\" > \"$0/lista\"");
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), travas);
    e = testsupport::roda(QStringLiteral("unshare"),
                          QStringList{QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"), roteiro,
                                      montagem, checker} + lista,
                          ambiente);
    if (e.codigo == 97 || e.erros.startsWith(QStringLiteral("unshare:")))
        GTEST_SKIP() << "no private tmpfs here: " << e.erros.toStdString();
    EXPECT_EQ(e.codigo, 3);
    EXPECT_EQ(e.erros.toStdString(), (QStringLiteral("morva-checker") + kSemEspaco).toStdString());
}

// Every program goes through the same check: its help, sent to a device
// that takes no byte, is a failure too.
TEST(SaidaDosComandos, EveryProgramChecksItsOutput)
{
    for (const QString& programa : programas()) {
        SCOPED_TRACE(programa.toStdString());
        const testsupport::Execucao e = rodaParaArquivo(programa, {QStringLiteral("--help")}, QStringLiteral("/dev/full"));
        EXPECT_EQ(e.codigo, 3);
        EXPECT_EQ(e.erros.toStdString(), (QFileInfo(programa).fileName() + kSemEspaco).toStdString());
    }
}

// A pipe whose reader went away: the command does not die by SIGPIPE; it
// says that its output was lost and ends with 3. A listing into a pipe
// nobody reads any more, and a SAGRES run read by `head -1`, whose files
// are all written whole all the same.
TEST(SaidaDosComandos, APipeClosedEarlyIsLostOutput)
{
    QTemporaryDir pasta;
    const QString erros = pasta.filePath(QStringLiteral("erros"));
    const int lista = rodaSemLeitor(testsupport::binario(QStringLiteral("/cli/morva-relatorio")),
                                    {QStringLiteral("--list")}, erros);
    ASSERT_TRUE(WIFEXITED(lista)) << "ended by signal " << WTERMSIG(lista);
    EXPECT_EQ(WEXITSTATUS(lista), 3);
    EXPECT_EQ(leTexto(erros).toStdString(), (QStringLiteral("morva-relatorio") + kSemLeitor).toStdString());

    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    const clitest::Comando& sagres = clitest::ComandoChamado(QStringLiteral("morva-sagres"));
    const QString inteira = pasta.filePath(QStringLiteral("inteira"));
    const QString cortada = pasta.filePath(QStringLiteral("cortada"));
    const testsupport::Execucao normal = testsupport::roda(sagres.programa(), sagres.argumentos(demo, inteira));
    ASSERT_EQ(normal.codigo, 0) << normal.erros.toStdString();
    ASSERT_GT(normal.saida.count(QLatin1Char('\n')), 2);

    const QString estado = pasta.filePath(QStringLiteral("estado"));
    const QString roteiro = QStringLiteral("{ \"$0\" \"$@\"; echo $? > \"%1\"; } | head -1").arg(estado);
    const int shell = rodaSemLeitor(QStringLiteral("/bin/sh"),
                                    QStringList{QStringLiteral("-c"), roteiro + QStringLiteral(" >/dev/null"),
                                                sagres.programa()}
                                        + sagres.argumentos(demo, cortada),
                                    erros);
    ASSERT_TRUE(WIFEXITED(shell));
    EXPECT_EQ(leTexto(estado).trimmed().toStdString(), "3");
    EXPECT_EQ(leTexto(erros).toStdString(), (QStringLiteral("morva-sagres") + kSemLeitor).toStdString());
    const QMap<QString, QByteArray> esperados = arquivosDe(inteira);
    const QMap<QString, QByteArray> escritos = arquivosDe(cortada);
    EXPECT_EQ(escritos.keys(), esperados.keys());
    for (auto i = esperados.cbegin(); i != esperados.cend(); ++i)
        EXPECT_TRUE(escritos.value(i.key()) == i.value()) << i.key().toStdString();
}
