// Where a court table or the database should be, something that is not a
// regular file (a named pipe, a link to a device, a folder) is refused and
// named as such: never opened, never taken for a missing table ("tabela do
// TCE ausente") or a database that "não foi encontrado". Before, a table
// that was a link to /dev/zero or a pipe was listed as missing (exit 0, with
// codes the real table relates shown "invalido"), and /dev/zero as the
// database was told as not found.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>

#include "comandos.h"
#include "installation.h"

namespace {

struct No {
    const char* caso;
    std::function<bool(const QString& caminho)> poe;
    const char* motivo;
};

const No kNos[] = {
    {"a link to /dev/zero", [](const QString& c) { return QFile::link(QStringLiteral("/dev/zero"), c); },
     "é um dispositivo"},
    {"a named pipe", [](const QString& c) { return ::mkfifo(QFile::encodeName(c).constData(), 0644) == 0; },
     "é um pipe nomeado"},
    {"a folder", [](const QString& c) { return QDir().mkdir(c); }, "é uma pasta"},
};

void tira(const QString& caminho)
{
    QFile::remove(caminho);
    QDir().rmdir(caminho);
}

} // namespace

TEST(NaoArquivoComum, ACourtTableThatIsNoRegularFileIsRefusedNamingIt)
{
    testsupport::TempInstallation instalacao;
    ASSERT_TRUE(instalacao.isValid());
    const QString tabelas = instalacao.path() + QStringLiteral("/tabelas");
    ASSERT_TRUE(QDir().mkpath(tabelas));
    const QString tabela = tabelas + QStringLiteral("/MORVA_DESPESAEXT_2015.XML");
    const QString programa = testsupport::binario(QStringLiteral("/cli/morva-relacao"));
    const QStringList argumentos{"--database", instalacao.currentDatabase(), "--tables", tabelas,
                                 "--mode",     "despesa-extra"};
    for (const No& no : kNos) {
        SCOPED_TRACE(no.caso);
        tira(tabela);
        ASSERT_TRUE(no.poe(tabela));
        const testsupport::Execucao e = testsupport::roda(programa, argumentos);
        EXPECT_EQ(e.codigo, 1) << e.erros.toStdString();   // the run's failure, as on morva-sagres
        EXPECT_EQ(e.erros.toStdString(),
                  QString::fromUtf8("morva-relacao: Não foi possível ler a tabela \"%1\": não é um arquivo comum "
                                    "(%2).\n")
                      .arg(tabela, QString::fromUtf8(no.motivo))
                      .toStdString());
        EXPECT_EQ(e.saida, QString());
    }
    // Only a table that is not there is missing.
    tira(tabela);
    const testsupport::Execucao ausente = testsupport::roda(programa, argumentos);
    EXPECT_EQ(ausente.codigo, 0) << ausente.erros.toStdString();
    EXPECT_TRUE(ausente.erros.endsWith(QStringLiteral("; tabela do TCE ausente\n"))) << ausente.erros.toStdString();
}

// Every command refuses it before the engine opens it (the engine opens a
// pipe or /dev/zero for writing): the refusal names it as such and nothing
// else, and the engine, which makes its lock files at its first attach, made
// none. Before, the two commands that start the program's main data module
// (morva-licon, morva-lc101) let the engine open it and told its refusal.
TEST(NaoArquivoComum, EveryCommandRefusesADatabaseThatIsNoRegularFileBeforeTheEngineOpensIt)
{
    testsupport::TempInstallation instalacao;
    ASSERT_TRUE(instalacao.isValid());
    const QString banco = instalacao.currentDatabase();
    const QString saida = instalacao.path() + QStringLiteral("/saida");
    ASSERT_TRUE(QDir().mkpath(saida));
    // Each run with a lock folder of its own, so the files of one are never
    // taken for another's.
    int execucoes = 0;
    QString travas;
    auto ambiente = [&] {
        travas = instalacao.path() + QStringLiteral("/travas%1").arg(++execucoes);
        EXPECT_TRUE(QDir().mkpath(travas));
        QProcessEnvironment a = QProcessEnvironment::systemEnvironment();
        a.insert(QStringLiteral("FIREBIRD_LOCK"), travas);
        return a;
    };
    for (const No& no : kNos) {
        SCOPED_TRACE(no.caso);
        tira(banco);
        ASSERT_TRUE(no.poe(banco));
        const QString frase =
            QString::fromUtf8("A base de dados %1 não é um arquivo comum (%2).").arg(banco, QString::fromUtf8(no.motivo));
        const testsupport::Execucao direto = testsupport::roda(
            testsupport::binario(QStringLiteral("/cli/morva-relacao")),
            {"--database", banco, "--mode", "receita-extra"}, ambiente());
        EXPECT_EQ(direto.codigo, 2) << direto.erros.toStdString();
        EXPECT_EQ(direto.erros.toStdString(), (QStringLiteral("morva-relacao: ") + frase + "\n").toStdString());
        for (const clitest::Comando& c : clitest::Comandos()) {
            SCOPED_TRACE(c.nome.toStdString());
            const testsupport::Execucao e =
                testsupport::roda(c.programa(), c.argumentos(instalacao.programDir(), saida), ambiente());
            EXPECT_EQ(e.codigo, 2) << e.erros.toStdString();
            EXPECT_EQ(e.erros.toStdString(), (c.nome + QStringLiteral(": ") + frase + "\n").toStdString());
            EXPECT_EQ(e.saida, QString());
            EXPECT_TRUE(QDir(saida).isEmpty());
            EXPECT_TRUE(QDir(travas).isEmpty())
                << QDir(travas).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).join(' ').toStdString();
        }
    }
}

// The previous exercise's database that is no regular file stops the table
// that reads it (exit 2), named with its folder and what stands there, and
// no table is written; one that is missing is only warned of, as the
// program does, and the table is written with the typed amounts of the
// previous year. Before, a named pipe there was told as missing ("Não foi
// encontrada a Base de Dados do ano Anterior !") and the table came out
// without the previous year, with exit 0.
TEST(NaoArquivoComum, APreviousExerciseDatabaseThatIsNoRegularFileStopsTheTable)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    const QString anterior = demo + QStringLiteral("/ARQ2023/ZUNK2023.FDB");
    ASSERT_TRUE(QFile::exists(anterior));
    const QString pdf = pasta.filePath(QStringLiteral("rcl.pdf"));
    const QStringList argumentos{"--program-dir", demo, "--report", "RCL", "--ref", "03", "--out", pdf};
    const QString programa = testsupport::binario(QStringLiteral("/cli/morva-lc101"));
    for (const No& no : kNos) {
        SCOPED_TRACE(no.caso);
        tira(anterior);
        ASSERT_TRUE(no.poe(anterior));
        const testsupport::Execucao e = testsupport::roda(programa, argumentos);
        EXPECT_EQ(e.codigo, 2) << e.saida.toStdString();
        EXPECT_EQ(e.erros.toStdString(),
                  QString::fromUtf8("morva-lc101: A Base de Dados do ano anterior não pode ser aberta !!!\n"
                                    "A base de dados %1 não é um arquivo comum (%2).\n")
                      .arg(anterior, QString::fromUtf8(no.motivo))
                      .toStdString());
        EXPECT_FALSE(e.saida.contains(QStringLiteral("Não foi encontrada"))) << e.saida.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
    tira(anterior);
    const testsupport::Execucao ausente = testsupport::roda(programa, argumentos);
    EXPECT_EQ(ausente.codigo, 0) << ausente.erros.toStdString();
    EXPECT_TRUE(ausente.saida.contains(QStringLiteral("Não foi encontrada a Base de Dados do ano Anterior !")))
        << ausente.saida.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
}
