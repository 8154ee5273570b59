// Every command answers --help and refuses a bad argument alike: the help on
// standard output with exit 0; an unknown option or a missing value on
// standard error under the command's name with exit 2, as the README says.

#include <gtest/gtest.h>

#include "comandos.h"

using clitest::Comandos;

TEST(ArgumentosDosComandos, HelpIsPrintedAndEndsWithZero)
{
    for (const clitest::Comando& c : Comandos()) {
        SCOPED_TRACE(c.nome.toStdString());
        const testsupport::Execucao e = testsupport::roda(c.programa(), {QStringLiteral("--help")});
        EXPECT_EQ(e.codigo, 0) << e.erros.toStdString();
        EXPECT_TRUE(e.saida.contains(QStringLiteral("--help"))) << e.saida.toStdString();
        EXPECT_TRUE(e.saida.contains(QStringLiteral("--program-dir"))) << e.saida.toStdString();
        EXPECT_EQ(e.erros, QString());
    }
}

TEST(ArgumentosDosComandos, AnUnknownOptionOrAMissingValueEndsWithTwo)
{
    const QStringList casos[] = {{QStringLiteral("--sem-isto")}, {QStringLiteral("--program-dir")}};
    for (const clitest::Comando& c : Comandos()) {
        for (const QStringList& argumentos : casos) {
            SCOPED_TRACE((c.nome + ' ' + argumentos.join(' ')).toStdString());
            const testsupport::Execucao e = testsupport::roda(c.programa(), argumentos);
            EXPECT_EQ(e.codigo, 2) << e.erros.toStdString();
            EXPECT_TRUE(e.erros.startsWith(c.nome + QStringLiteral(": "))) << e.erros.toStdString();
            EXPECT_TRUE(e.erros.contains(argumentos.first().mid(2))) << e.erros.toStdString();
            EXPECT_EQ(e.saida, QString());
        }
    }
}
