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
        EXPECT_EQ(e.codigo, 2) << e.erros.toStdString();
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

// The commands that open a database file themselves refuse it before the
// engine opens it; the one that starts the program's main data module tells
// the engine's refusal the same way (so does the program's own box).
TEST(NaoArquivoComum, ADatabaseThatIsNoRegularFileIsToldSo)
{
    testsupport::TempInstallation instalacao;
    ASSERT_TRUE(instalacao.isValid());
    const QString banco = instalacao.currentDatabase();
    const QString saida = instalacao.path() + QStringLiteral("/saida");
    ASSERT_TRUE(QDir().mkpath(saida));
    for (const No& no : kNos) {
        SCOPED_TRACE(no.caso);
        tira(banco);
        ASSERT_TRUE(no.poe(banco));
        const QString frase =
            QString::fromUtf8("A base de dados %1 não é um arquivo comum (%2).").arg(banco, QString::fromUtf8(no.motivo));
        const testsupport::Execucao direto = testsupport::roda(
            testsupport::binario(QStringLiteral("/cli/morva-relacao")),
            {"--database", banco, "--mode", "receita-extra"});
        EXPECT_EQ(direto.codigo, 2) << direto.erros.toStdString();
        EXPECT_EQ(direto.erros.toStdString(), (QStringLiteral("morva-relacao: ") + frase + "\n").toStdString());
        for (const char* nome : {"morva-relatorio", "morva-lc101"}) {
            const clitest::Comando& c = clitest::ComandoChamado(QString::fromLatin1(nome));
            SCOPED_TRACE(nome);
            const testsupport::Execucao e = testsupport::roda(c.programa(), c.argumentos(instalacao.programDir(), saida));
            EXPECT_EQ(e.codigo, 2) << e.erros.toStdString();
            EXPECT_TRUE(e.erros.contains(QString::fromUtf8("não é um arquivo comum (%1).").arg(QString::fromUtf8(no.motivo))))
                << e.erros.toStdString();
            EXPECT_FALSE(e.erros.contains(QString::fromUtf8("não encontrad"))) << e.erros.toStdString();
            EXPECT_TRUE(QDir(saida).isEmpty());
        }
    }
}
