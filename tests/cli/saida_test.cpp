// A command's output that does not reach its place is a failure: the
// command says so on standard error and ends with 3, instead of ending as if
// a script had the listing it asked for.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "comandos.h"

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
