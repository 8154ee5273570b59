// A court table whose text is no data packet ("hello") is refused in
// Portuguese, naming the file and the line, as the run's failure (exit 1):
// by the command that relates its codes, and by the SAGRES run, in the
// failed file's line and in its error log. Before, both said "…: Invalid data packet: Etiqueta inicial esperada.
// (line 1)", the parser's words half translated.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "emportugues.h"
#include "harness.h"

TEST(TabelaDanificada, IsRefusedInPortugueseWithTheFileAndTheLine)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    const QString tabela = demo + QStringLiteral("/TABDEF/MORVA_DESPESAEXT_2015.XML");
    {
        QFile f(tabela);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("hello");
    }
    const QString motivo =
        QString::fromUtf8("Não foi possível ler a tabela \"%1\": pacote de dados inválido: o texto não é um XML bem "
                          "formado (linha 1, coluna 1).")
            .arg(tabela);

    const testsupport::Execucao relacao = testsupport::roda(testsupport::binario(QStringLiteral("/cli/morva-relacao")),
                                                            {"--program-dir", demo, "--mode", "despesa-extra"});
    EXPECT_EQ(relacao.codigo, 1) << relacao.erros.toStdString();   // the run's failure, as on morva-sagres
    EXPECT_EQ(relacao.erros, QStringLiteral("morva-relacao: ") + motivo + '\n');
    EXPECT_EQ(testsupport::palavrasEmIngles(relacao.erros), QStringList()) << relacao.erros.toStdString();

    const testsupport::Execucao sagres = testsupport::roda(
        testsupport::binario(QStringLiteral("/cli/morva-sagres")),
        {"--program-dir", demo, "--ref", "03", "--entity", "1", "--unit", "1101", "--out", pasta.filePath("saida")});
    EXPECT_EQ(sagres.codigo, 1) << sagres.erros.toStdString();
    EXPECT_TRUE(sagres.saida.contains(QLatin1Char('\n') + pasta.filePath("saida/001101032024DespesaExtra.txt")
                                      + QString::fromUtf8(" 0 não gravado: ") + motivo + '\n'))
        << sagres.saida.toStdString();
    // The error log's row, after the verdict.
    EXPECT_TRUE(sagres.erros.contains(QStringLiteral("\nDESPESAEXTRA.TXT [")
                                      + QString::fromUtf8("CÓDIGO TCE: ")))
        << sagres.erros.toStdString();
    EXPECT_TRUE(sagres.erros.contains(QStringLiteral("]: ") + motivo + QString::fromUtf8(" Solução: ")))
        << sagres.erros.toStdString();
    EXPECT_EQ(testsupport::palavrasEmIngles(sagres.erros), QStringList()) << sagres.erros.toStdString();
}
