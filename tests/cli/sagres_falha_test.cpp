// A SAGRES run in which a file fails says which file and why: a command has
// no error grid to open, so after the verdict it prints the rows of the
// run's error log, and ends with 1. The earlier file of the name stays.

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
    EXPECT_TRUE(e.saida.contains(QStringLiteral("\n001101032024Empenhos.txt 0 "))) << e.saida.toStdString();
    EXPECT_EQ(e.erros,
              QString::fromUtf8("morva-sagres: Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!\n"
                                "EMPENHOS.TXT: Não foi possível gravar o arquivo 001101032024Empenhos.txt: O caminho "
                                "indica uma pasta, não um arquivo. Solução: Confira o disco e a pasta escolhida e "
                                "gere os arquivos novamente.\n"));
    EXPECT_TRUE(QFileInfo(saida + QStringLiteral("/001101032024Empenhos.txt")).isDir());
}
