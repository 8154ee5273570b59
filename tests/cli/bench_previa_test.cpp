// The report benchmark measures the first page of the preview: the one
// window it lets show, where every command forbids windows. Before, its
// measuring child ended on its own preview ("a execução pediu a janela
// …Visualização…", exit 1) and measured nothing.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "harness.h"

TEST(BenchDaVisualizacao, TheMeasuringChildShowsThePreviewAndTimesItsFirstPage)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    const testsupport::Execucao e = testsupport::roda(
        testsupport::binario(QStringLiteral("/bench/morva-relatorio-bench")),
        {"measure", "--program-dir", demo, "--report", "TC-01", "--months", "03", "--passes", "1", "--preview-pages", "1"});
    EXPECT_EQ(e.codigo, 0) << e.erros.toStdString();
    EXPECT_FALSE(e.erros.contains(QStringLiteral("janela"))) << e.erros.toStdString();
    const QRegularExpressionMatch previa =
        QRegularExpression(QStringLiteral("^CASE\\t.*\\tpreview=(\\d+)(\\t|$)"), QRegularExpression::MultilineOption)
            .match(e.saida);
    ASSERT_TRUE(previa.hasMatch()) << e.saida.toStdString();
    EXPECT_GT(previa.captured(1).toLongLong(), 0);
}
