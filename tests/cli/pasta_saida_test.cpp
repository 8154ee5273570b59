// Every command that writes a folder of files makes that folder, with the
// folders above it, when it is missing, and the run writes into it, as the
// commands that write one file do. Before, morva-licon did not make it.
//
// The commands are those whose help shows "--out <pasta>", so one that
// gains such an option is run here too.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "comandos.h"

TEST(PastaDeSaida, AMissingOutputFolderIsMadeAndTheRunWritesIntoIt)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    QStringList comandos;
    for (const clitest::Comando& c : clitest::Comandos()) {
        const testsupport::Execucao ajuda = testsupport::roda(c.programa(), {QStringLiteral("--help")});
        if (!ajuda.saida.contains(QRegularExpression(QStringLiteral("--out <pasta>"))))
            continue;
        SCOPED_TRACE(c.nome.toStdString());
        comandos << c.nome;
        const QStringList argumentos = c.argumentos(demo, pasta.filePath(c.nome) + QStringLiteral("/nova/pasta"));
        const qsizetype out = argumentos.indexOf(QStringLiteral("--out"));
        ASSERT_GE(out, 0);
        const QString saida = argumentos.value(out + 1);
        ASSERT_FALSE(QFileInfo::exists(saida));
        const testsupport::Execucao e = testsupport::roda(c.programa(), argumentos);
        EXPECT_EQ(e.codigo, 0) << e.saida.toStdString() << e.erros.toStdString();
        EXPECT_TRUE(QFileInfo(saida).isDir());
        EXPECT_FALSE(QDir(saida).entryList(QDir::Files).isEmpty()) << e.saida.toStdString();
    }
    EXPECT_EQ(comandos.join(' ').toStdString(), "morva-sagres morva-licon");
}
