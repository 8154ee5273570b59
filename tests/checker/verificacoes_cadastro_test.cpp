/*
 * Tests how a checker built by the BancoChecker fixture reads its context from CADCLI. Rows are
 * inserted with exec, and then cria builds a checker for a given DB number. With a single row, -1
 * is accepted. With several rows the number must be given, and it selects the row. The file also
 * checks the text FiltroDB produces and that configuration values are read trimmed and then kept.
 */
#include <gtest/gtest.h>

#include "banco_checker.h"
#include "platform/db.h"
#include "platform/errors.h"

using VerificacoesCadastro = BancoChecker;

TEST_F(VerificacoesCadastro, ReadsTheContextOfTheOnlyEntity)
{
    exec("INSERT INTO CADCLI (EMPRESA, EST, MEXER, CGC, PCASP, CORR_EXTRA) VALUES (1, 'pe', '2023', '1', 'S', 'N')");
    auto checker = cria(-1);
    // EST is stored as 'pe' and read back as "PE", so the state is upper-cased on read.
    EXPECT_EQ(checker->uf(), "PE");
    EXPECT_EQ(checker->mexer(), "2023");
    EXPECT_EQ(checker->cgc(), "1");
    EXPECT_EQ(checker->pcasp(), "S");
    EXPECT_EQ(checker->corrExtra(), "N");
    EXPECT_EQ(checker->Erros(), "");
    EXPECT_TRUE(checker->VALIDA_FONRO_FR("15750000"));
    EXPECT_FALSE(checker->VALIDA_FONRO_FR("17210000"));

    // The checker's connection carries its DB number in the USER_SESSION context variable _DB,
    // here "-1".
    platform::Query q(checker->conexao());
    q.setSql("SELECT RDB$GET_CONTEXT('USER_SESSION', '_DB') AS V FROM RDB$DATABASE");
    q.open();
    EXPECT_EQ(q.asString("V"), "-1");
}

TEST_F(VerificacoesCadastro, SeveralEntitiesNeedAnEntityNumber)
{
    exec("INSERT INTO CADCLI (EMPRESA, EST, MEXER, CGC, DB) VALUES (1, 'PE', '2024', '1', 3)");
    exec("INSERT INTO CADCLI (EMPRESA, EST, MEXER, CGC, DB) VALUES (2, 'CE', '2023', '2', 7)");
    try {
        cria(-1);
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(
            "Necessário informar o DB no construtor da classe “TVerificacoesCadastro” do Projeto!"));
    }
    auto checker = cria(7);
    EXPECT_EQ(checker->uf(), "CE");
    EXPECT_EQ(checker->mexer(), "2023");
}

TEST_F(VerificacoesCadastro, NoRowLeavesTheContextEmpty)
{
    auto checker = cria(-1);
    EXPECT_EQ(checker->uf(), "");
    EXPECT_TRUE(checker->VALIDA_FONRO_FR(""));   // a state without rules
}

TEST_F(VerificacoesCadastro, EntityFilterAndConfigurationValue)
{
    exec("INSERT INTO CADCLI (EMPRESA, EST, MEXER, CGC, DB) VALUES (1, 'PE', '2024', '1', 2)");
    auto checker = cria(2);
    // A blank alias gives a bare DB column, and a non-blank alias is trimmed and prefixed. A
    // connector that is only whitespace, such as "\t", acts like no connector.
    EXPECT_EQ(checker->FiltroDB("", "WHERE"), "  WHERE DB = 2 ");
    EXPECT_EQ(checker->FiltroDB(" a ", " and "), "  and a.DB = 2 ");
    EXPECT_EQ(checker->FiltroDB("A", ""), " A.DB = 2 ");
    EXPECT_EQ(checker->FiltroDB("", "\t"), " DB = 2 ");

    auto semDb = cria(-5);
    // With a negative number other than -1 there is no entity to filter on, so the fragment is
    // empty.
    EXPECT_EQ(semDb->FiltroDB("A", "AND"), "");

    EXPECT_EQ(checker->RetornaParametroConfig("CONTAS", "CONTROLE_EXTRA"), "");
    exec("INSERT INTO CONFIG_ZUNK (MODULO, PARAMETRO, VALOR, DB) VALUES ('CONTAS', 'CONTROLE_EXTRA', ' S ', 2)");
    EXPECT_EQ(checker->RetornaParametroConfig("CONTAS", "CONTROLE_EXTRA"), "S");
    exec("UPDATE CONFIG_ZUNK SET VALOR = 'N'");
    // The value stays "S" after the UPDATE, so the first read is expected to be kept by the
    // checker.
    EXPECT_EQ(checker->RetornaParametroConfig("CONTAS", "CONTROLE_EXTRA"), "S");
}
