// A command started with its standard output (or all three standard
// descriptors) closed, as cron and some services start programs: what it
// prints must not land in the next file it opens, which is the database
// engine's shared lock or trace file, and the listing it could not give is
// lost output (exit 3), said on standard error when that is open. Each run
// has a lock folder of its own, so a damaged engine file harms no other
// program on the machine.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include "comandos.h"

namespace {

struct Fechamento {
    const char* nome;
    const char* redirecao;     // for the shell, before exec
    bool erroAberto;           // standard error still reaches the test
};

const Fechamento kFechamentos[] = {
    {"saída fechada", ">&-", true},
    {"entrada, saída e erro fechados", "<&- >&- 2>&-", false},
};

QProcessEnvironment ambienteComTravas(const QString& travas)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), travas);
    return ambiente;
}

// Runs the command through the shell with `redirecao` applied to it.
testsupport::Execucao rodaCom(const clitest::Comando& c, const QStringList& argumentos, const char* redirecao,
                              const QString& travas)
{
    const QString roteiro = QStringLiteral("exec \"$0\" \"$@\" ") + QString::fromLatin1(redirecao);
    return testsupport::roda(QStringLiteral("sh"), QStringList{QStringLiteral("-c"), roteiro, c.programa()} + argumentos,
                             ambienteComTravas(travas));
}

// The lines a command printed. (The engine leaves only its empty "fb_init"
// in the lock folder when it ends, so even a line of one letter is not
// found there by chance.)
QStringList linhasImpressas(const QString& texto)
{
    QStringList linhas;
    for (const QString& linha : texto.split(QLatin1Char('\n')))
        if (!linha.trimmed().isEmpty())
            linhas << linha.trimmed();
    return linhas;
}

// The first of `linhas` that some file of the folder holds, or empty.
QString linhaEncontrada(const QString& pasta, const QStringList& linhas)
{
    QDirIterator arquivos(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (arquivos.hasNext()) {
        QFile arquivo(arquivos.next());
        if (!arquivo.open(QIODevice::ReadOnly))
            continue;
        const QByteArray conteudo = arquivo.readAll();
        for (const QString& linha : linhas)
            if (conteudo.contains(linha.toUtf8()))
                return arquivo.fileName() + QStringLiteral(": ") + linha;
    }
    return {};
}

} // namespace

// One test per command, each on its own copy of the demo: the three runs of
// a command follow one another (one engine at a time on the copy), the
// commands run side by side.
class DescritoresDosComandos : public ::testing::TestWithParam<clitest::Comando> {};

TEST_P(DescritoresDosComandos, AClosedStandardOutputIsLostOutputAndTouchesNoEngineFile)
{
    const clitest::Comando& c = GetParam();
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    const QString saida = pasta.filePath(QStringLiteral("saida"));
    ASSERT_TRUE(QDir().mkpath(saida));
    int execucao = 0;
    const QStringList argumentos = c.argumentos(demo, saida);
    // The same run with its descriptors open: what it prints.
    const QString travasAbertas = pasta.filePath(QStringLiteral("travas%1").arg(++execucao));
    ASSERT_TRUE(QDir().mkpath(travasAbertas));
    const testsupport::Execucao aberta = testsupport::roda(c.programa(), argumentos, ambienteComTravas(travasAbertas));
    ASSERT_EQ(aberta.codigo, 0) << aberta.erros.toStdString();
    const QStringList impressas = linhasImpressas(aberta.saida + aberta.erros);
    ASSERT_FALSE(impressas.isEmpty()) << "the command prints nothing to look for";

    for (const Fechamento& f : kFechamentos) {
        SCOPED_TRACE(f.nome);
        const QString travas = pasta.filePath(QStringLiteral("travas%1").arg(++execucao));
        ASSERT_TRUE(QDir().mkpath(travas));
        const testsupport::Execucao e = rodaCom(c, argumentos, f.redirecao, travas);
        EXPECT_EQ(e.codigo, 3) << e.erros.toStdString();
        const QString perdida =
            c.nome + QString::fromUtf8(": Não foi possível gravar a saída: a saída padrão estava fechada.\n");
        if (f.erroAberto) {
            EXPECT_TRUE(e.erros.endsWith(perdida)) << e.erros.toStdString();
        }
        EXPECT_FALSE(QDir(travas).isEmpty()) << "the run did not reach the engine";
        EXPECT_EQ(linhaEncontrada(travas, impressas).toStdString(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Comandos, DescritoresDosComandos, ::testing::ValuesIn(clitest::Comandos()),
                         [](const ::testing::TestParamInfo<clitest::Comando>& i) {
                             return QString(i.param.nome).remove(QStringLiteral("morva-")).toStdString();
                         });
