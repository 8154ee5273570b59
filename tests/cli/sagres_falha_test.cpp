// A SAGRES run in which a file fails says which file and why, as a command
// says it: a command has no error grid to open, so after its verdict it
// prints the rows of the run's error log, names every file with its folder,
// and ends with 1. The earlier file of the name stays. Before, it printed
// the screen's "Clique em Visualizar Erros para Conferir!" and named the
// files without their folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "harness.h"

TEST(SagresComFalha, TheRunPrintsEachFailedFileWithItsReason)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    const QString saida = pasta.filePath(QStringLiteral("saida"));
    // A folder where the commitments file goes: that file cannot be written.
    ASSERT_TRUE(QDir().mkpath(saida + QStringLiteral("/001101032024Empenhos.txt")));

    const testsupport::Execucao e = testsupport::roda(
        testsupport::binario(QStringLiteral("/cli/morva-sagres")),
        {"--program-dir", demo, "--ref", "03", "--entity", "1", "--unit", "1101", "--out", saida});
    EXPECT_EQ(e.codigo, 1) << e.erros.toStdString();
    const QString empenhos = saida + QStringLiteral("/001101032024Empenhos.txt");
    EXPECT_TRUE(e.saida.contains(QLatin1Char('\n') + empenhos + QStringLiteral(" 0 "))) << e.saida.toStdString();
    EXPECT_FALSE(e.saida.contains(QStringLiteral("Visualizar"))) << e.saida.toStdString();
    EXPECT_EQ(e.erros.toStdString(),
              QString::fromUtf8("morva-sagres: Arquivos gerados com erro; os erros, um por linha:\n"
                                "EMPENHOS.TXT: Não foi possível gravar o arquivo %1: O caminho "
                                "indica uma pasta, não um arquivo. Solução: Confira o disco e a pasta escolhida e "
                                "gere os arquivos novamente.\n")
                  .arg(empenhos)
                  .toStdString());
    EXPECT_TRUE(QFileInfo(saida + QStringLiteral("/001101032024Empenhos.txt")).isDir());
}
