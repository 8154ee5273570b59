// morva-cop refuses a period whose start comes after its end as it refuses
// a date that is not one (exit 2, nothing written, an earlier file kept):
// before, it wrote a file of zero amounts and said "Arquivo Gerado Com
// Sucesso!".

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "harness.h"

TEST(PeriodoDosComandos, ACopPeriodThatStartsAfterItEndsIsRefused)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    const QString arquivo = pasta.filePath(QStringLiteral("cop.txt"));
    {
        QFile anterior(arquivo);
        ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
        anterior.write("arquivo anterior\r\n");
    }
    const testsupport::Execucao e =
        testsupport::roda(testsupport::binario(QStringLiteral("/cli/morva-cop")),
                          {"--program-dir", demo, "--entity", "1", "--from", "31/03/2024", "--to", "01/03/2024", "--out",
                           arquivo});
    EXPECT_EQ(e.codigo, 2);
    EXPECT_EQ(e.erros.toStdString(),
              QString::fromUtf8("morva-cop: O início do período (31/03/2024) é posterior ao fim (01/03/2024).\n")
                  .toStdString());
    EXPECT_EQ(e.saida, QString());
    QFile depois(arquivo);
    ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
    EXPECT_EQ(depois.readAll(), QByteArray("arquivo anterior\r\n"));
}

// morva-planilhas refuses a court sheet whose period starts after it ends in
// COP's words, before it reads anything (exit 2, no workbook): before, it
// read the period and said "Sem Dados para Exportar...".
TEST(PeriodoDosComandos, ACourtSheetPeriodThatStartsAfterItEndsIsRefused)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    const QString arquivo = pasta.filePath(QStringLiteral("tribunal.xls"));
    const testsupport::Execucao e =
        testsupport::roda(testsupport::binario(QStringLiteral("/cli/morva-planilhas")),
                          {"--program-dir", demo, "--sheet", "tribunal", "--from", "31/03/2024", "--to", "01/03/2024",
                           "--out", arquivo});
    EXPECT_EQ(e.codigo, 2);
    EXPECT_EQ(e.erros.toStdString(),
              QString::fromUtf8("morva-planilhas: O início do período (31/03/2024) é posterior ao fim (01/03/2024).\n")
                  .toStdString());
    EXPECT_EQ(e.saida, QString());
    EXPECT_FALSE(QFile::exists(arquivo));
}
