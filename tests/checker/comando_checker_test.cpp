// The checker's command reaches the seeding run itself, so the run's own
// failure handling is what the user sees (its box and `Erros`).

#include <gtest/gtest.h>

#include "harness.h"
#include "installation.h"
#include "testdb.h"

// An exercise that is not a number: the seeding fails in its own way and
// says so; the command answered (exit 0).
TEST(ComandoChecker, SeedingWithAnExerciseThatIsNotANumberReportsThroughTheRun)
{
    testsupport::TempInstallation instalacao;
    ASSERT_TRUE(instalacao.isValid());
    {
        testsupport::OpenDb db(instalacao.currentDatabase());
        db.exec(QStringLiteral("INSERT INTO CADCLI (EMPRESA, EST, MEXER, CGC) VALUES (1, 'PE', 'ABC', '1')"));
    }
    const testsupport::Execucao e = testsupport::roda(testsupport::binario(QStringLiteral("/cli/morva-checker")),
                                                      {QStringLiteral("--program-dir"), instalacao.programDir(),
                                                       QStringLiteral("atualiza-fontes")});
    EXPECT_EQ(e.codigo, 0) << e.erros.toStdString();
    const QString falha = QString::fromUtf8("Atualizando Fontes \nErro: 'ABC' não é um número inteiro válido");
    EXPECT_TRUE(e.saida.contains(QStringLiteral("] ") + falha)) << e.saida.toStdString();
    EXPECT_TRUE(e.saida.contains(QStringLiteral("Erros: ") + falha)) << e.saida.toStdString();
}
