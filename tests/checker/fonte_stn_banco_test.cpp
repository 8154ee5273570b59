#include <gtest/gtest.h>

#include "banco_checker.h"

class FonteStnBanco : public BancoChecker {
protected:
    void fonte(int pk, const char* codigo)
    {
        exec(QStringLiteral("INSERT INTO FONTE_STN (PK_FONTE_STN, FONTE_STN, NOME) VALUES (%1, '%2', 'x')")
                 .arg(pk)
                 .arg(QLatin1String(codigo)));
    }
};

TEST_F(FonteStnBanco, StoredCodeOfA2019Source)
{
    entidade("PE", "2019");
    fonte(1, "1.001.0000");
    fonte(2, "1.116.0040");
    fonte(3, "2.001.0000");
    auto c = cria();
    EXPECT_EQ(c->RETORNA_FONTE_STN("1.001"), "1.001.0000");
    EXPECT_EQ(c->RETORNA_FONTE_STN("2.001"), "2.001.0000");
    EXPECT_EQ(c->RETORNA_FONTE_STN("1.116"), "");
    EXPECT_EQ(c->RETORNA_FONTE_STN("  "), "  ");
    EXPECT_EQ(c->RETORNA_FONTE_STN(" 1.001"), "");

    // Rows added later are not seen while the dataset stays open.
    fonte(4, "1.090.0000");
    EXPECT_EQ(c->RETORNA_FONTE_STN("1.090"), "");

    // Another operation leaves the dataset on another table: the lookup
    // reads FONTE_STN again.
    exec("INSERT INTO FONRO (PK_FONRO, FONRO) VALUES (1, '15000000')");
    c->cdsAux().Close();
    c->cdsAux().setIndexFieldNames("");
    c->cdsAux().setCommandText("SELECT * FROM FONRO");
    c->cdsAux().Open();
    c->cdsAux().setIndexFieldNames("FONRO");
    EXPECT_EQ(c->RETORNA_FONTE_STN("1.090"), "1.090.0000");
    EXPECT_EQ(c->RETORNA_FONTE_STN("1.001"), "1.001.0000");
}

TEST_F(FonteStnBanco, OtherYearsGiveTheArgumentBack)
{
    entidade("PE", "2020");
    auto c = cria();
    EXPECT_EQ(c->RETORNA_FONTE_STN("1.001"), "1.001");
    EXPECT_TRUE(c->cdsAux().Active());
    EXPECT_TRUE(c->VALIDA_FONTESTN("1.214.2100"));
    EXPECT_TRUE(c->VALIDA_COMPL_FONTESTN("1111"));
    EXPECT_TRUE(c->RETORNA_LISTA_FONTE_STN().contains("'2.560.0000'"));
}
