// Every command that writes a folder of files makes that folder, with the
// folders above it, when it is missing, and the run writes into it, as the
// commands that write one file do. Before, morva-licon did not make it.
//
// A file where the folder (or a folder above it) goes, or a loop of links,
// is refused before anything, as a bad argument (exit 2) with a clear
// message and never a question. Before, morva-sagres and morva-licon asked
// "deseja criá-lo?" and then failed with exit 1 ("Erro : 17 (O arquivo já
// existe)").
//
// The commands are those whose help shows "--out <pasta>", so one that
// gains such an option is run here too.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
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

TEST(PastaDeSaida, AFileOrALoopOfLinksWhereTheFolderGoesIsRefusedBeforeAnything)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    const QString nos = pasta.filePath(QStringLiteral("nos"));
    ASSERT_TRUE(QDir().mkpath(nos));
    QFile arquivo(nos + QStringLiteral("/arquivo"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly) && arquivo.write("x") == 1);
    arquivo.close();
    const QString a = nos + QStringLiteral("/a"), b = nos + QStringLiteral("/b");
    ASSERT_TRUE(QFile::link(b, a));
    ASSERT_TRUE(QFile::link(a, b));
    const QString arquivoNoLugar = QString::fromUtf8("Um arquivo ocupa o lugar de uma pasta do caminho");
    const std::pair<QString, QString> casos[] = {
        {arquivo.fileName(), arquivoNoLugar},
        {arquivo.fileName() + QStringLiteral("/sub"), arquivoNoLugar},
        {a, QString::fromUtf8("Muitos níveis de links simbólicos no caminho (um laço de links)")},
    };
    QStringList comandos;
    for (const clitest::Comando& c : clitest::Comandos()) {
        if (clitest::SaidaDo(c) != clitest::Saida::Pasta)
            continue;
        comandos << c.nome;
        for (const auto& [caminho, motivo] : casos) {
            SCOPED_TRACE((c.nome + QLatin1Char(' ') + caminho).toStdString());
            const testsupport::Execucao e =
                testsupport::roda(c.programa(), clitest::Troca(c.argumentos(demo, nos), {"--out", caminho}),
                                  QProcessEnvironment::systemEnvironment(), clitest::kPrazoDaRecusa);
            EXPECT_EQ(e.codigo, 2) << e.saida.toStdString();
            EXPECT_EQ(e.erros.toStdString(),
                      QString::fromUtf8("%1: --out: A pasta de saída %2 não pode ser usada: %3.\n")
                          .arg(c.nome, caminho, motivo)
                          .toStdString());
            EXPECT_EQ(e.saida, QString());
        }
    }
    EXPECT_EQ(comandos.join(' ').toStdString(), "morva-sagres morva-licon");
    EXPECT_EQ(clitest::Conteudo(nos).join(' ').toStdString(), "a arquivo b");
    EXPECT_EQ(QFileInfo(arquivo.fileName()).size(), 1);
    EXPECT_EQ(QFile::symLinkTarget(a), b);
}

// A folder the system cannot make (a name longer than it takes) is the
// run's failure (exit 1), named with the reason.
TEST(PastaDeSaida, AFolderTheSystemCannotMakeIsTheRunsFailure)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    for (const clitest::Comando& c : clitest::Comandos()) {
        if (clitest::SaidaDo(c) != clitest::Saida::Pasta)
            continue;
        SCOPED_TRACE(c.nome.toStdString());
        const QString saida = pasta.filePath(c.nome) + QLatin1Char('/') + QString(300, QLatin1Char('x'));
        const testsupport::Execucao e =
            testsupport::roda(c.programa(), clitest::Troca(c.argumentos(demo, saida), {"--out", saida}));
        EXPECT_EQ(e.codigo, 1) << e.saida.toStdString() << e.erros.toStdString();
        EXPECT_TRUE((e.erros + e.saida).contains(QStringLiteral("Nome de arquivo muito longo")))
            << e.saida.toStdString() << e.erros.toStdString();
        EXPECT_FALSE(QFileInfo::exists(pasta.filePath(c.nome)));
    }
}
