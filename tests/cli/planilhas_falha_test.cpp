// A spreadsheet that cannot be saved is morva-planilhas' failure, said as
// every command says its failure: on standard error under its name, exit 1,
// nothing of it on standard output. Before, the run's box ("Ocorreu erro ao
// executar a transferência", the yearly sheet's reason) was printed on
// standard output with the listing.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "comandos.h"

TEST(PlanilhasComFalha, TheReasonGoesToStandardError)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    const clitest::Comando& planilhas = clitest::ComandoChamado(QStringLiteral("morva-planilhas"));
    // A folder that takes no new file, even from root.
    const QString arquivo = QStringLiteral("/sys/planilha.xls");
    for (const char* folha : {"anual", "tribunal"}) {
        SCOPED_TRACE(folha);
        const testsupport::Execucao e = testsupport::roda(
            planilhas.programa(),
            clitest::Troca(planilhas.argumentos(demo, pasta.path()), {"--sheet", folha, "--out", arquivo}));
        EXPECT_EQ(e.codigo, 1) << e.saida.toStdString() << e.erros.toStdString();
        EXPECT_TRUE(e.erros.startsWith(QStringLiteral("morva-planilhas: "))) << e.erros.toStdString();
        EXPECT_TRUE(e.erros.contains(QString::fromUtf8("Não foi possível gravar o arquivo ") + arquivo))
            << e.erros.toStdString();
        EXPECT_FALSE(e.saida.contains(arquivo)) << e.saida.toStdString();
        EXPECT_FALSE(e.saida.contains(QStringLiteral("Ocorreu erro"))) << e.saida.toStdString();
    }
}
