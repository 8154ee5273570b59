// An entity that the database does not have is refused by every command
// that takes one, with the program's sentence and exit 1, and nothing is
// written: before, a report, a court file or a list came out for nobody
// and the command ended as a success.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "harness.h"

TEST(EntidadeDosComandos, AnEntityThatDoesNotExistIsRefused)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    const QString saida = pasta.filePath(QStringLiteral("saida"));
    ASSERT_TRUE(QDir().mkpath(saida));

    const struct {
        const char* comando;
        QStringList argumentos;
        const char* codigo;   // as the refusal names it
    } casos[] = {
        {"morva-relatorio", {"--report", "TC-15", "--ref", "03", "--entity", "77", "--out", saida + "/tc15.pdf"}, "77"},
        {"morva-relatorio", {"--report", "TC-01", "--ref", "03", "--entity", "U99999", "--out", saida + "/tc01.pdf"},
         "99999"},
        {"morva-cop", {"--entity", "9", "--ref", "03", "--out", saida + "/cop.txt"}, "9"},
        {"morva-sagres", {"--ref", "03", "--entity", "9", "--unit", "1101", "--out", saida + "/sagres"}, "9"},
        {"morva-relacao", {"--mode", "receita-extra", "--entity", "9"}, "9"},
        {"morva-licon", {"--end", "31/03/2024", "--entity", "9", "--out", saida + "/licon"}, "9"},
        {"morva-planilhas",
         {"--sheet", "tribunal", "--from", "01/03/2024", "--to", "31/03/2024", "--entity", "9", "--out",
          saida + "/tce.xls"},
         "9"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE((QString::fromLatin1(caso.comando) + ' ' + caso.argumentos.join(' ')).toStdString());
        const testsupport::Execucao e =
            testsupport::roda(testsupport::binario(QStringLiteral("/cli/") + QString::fromLatin1(caso.comando)),
                              QStringList{QStringLiteral("--program-dir"), demo} + caso.argumentos);
        EXPECT_EQ(e.codigo, 1) << e.saida.toStdString() << e.erros.toStdString();
        EXPECT_TRUE(e.erros.contains(QString::fromLatin1(caso.codigo) + QString::fromUtf8(" não cadastrada!")))
            << e.erros.toStdString();
        EXPECT_FALSE(e.saida.contains(QStringLiteral("Sucesso"), Qt::CaseInsensitive)) << e.saida.toStdString();
        EXPECT_TRUE(QDir(saida).isEmpty()) << QDir(saida).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).join(' ').toStdString();
    }
}

// morva-sagres takes one entity code, as the generation screen does (its
// code field and its picker give one entity): the help says so, and a list
// is refused as every command refuses an entity that is no whole number (a
// bad argument, exit 2). A run that did not start leaves no output folder
// behind.
TEST(EntidadeDosComandos, MorvaSagresTakesOneEntityAndARefusedRunLeavesNoFolder)
{
    const QString sagres = testsupport::binario(QStringLiteral("/cli/morva-sagres"));
    const testsupport::Execucao ajuda = testsupport::roda(sagres, {QStringLiteral("--help")});
    EXPECT_TRUE(ajuda.saida.contains(QString::fromUtf8("Código da entidade."))) << ajuda.saida.toStdString();
    EXPECT_FALSE(ajuda.saida.contains(QStringLiteral("(s)"))) << ajuda.saida.toStdString();

    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    const QString saida = pasta.filePath(QStringLiteral("nova/sagres"));
    const testsupport::Execucao e = testsupport::roda(
        sagres, {"--program-dir", demo, "--ref", "03", "--entity", "1,77", "--unit", "1101", "--out", saida});
    EXPECT_EQ(e.codigo, 2) << e.erros.toStdString();
    EXPECT_EQ(e.erros.toStdString(), "morva-sagres: --entity: '1,77' não é um número inteiro válido. Digite somente "
                                     "algarismos.\n");
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath(QStringLiteral("nova"))));
}
