#include <gtest/gtest.h>

#include <QStringList>

#include "consulta_contacorrente.h"

#include "platform/errors.h"

TEST(ContaCorrentePA, Answers)
{
    int n = 0;
    for (int tipo = -2; tipo <= 25; ++tipo) {
        const bool esperado = tipo >= 0 && tipo <= 18 && tipo != 16;
        EXPECT_EQ(responde("PA", "2024", tipo, "A"), esperado) << tipo;
        EXPECT_EQ(responde("PA", "2024", tipo, "S"), esperado) << tipo;
        EXPECT_FALSE(responde("PA", "letras", tipo, "G")) << tipo;
        n += esperado;
    }
    EXPECT_EQ(n, 18);
    EXPECT_EQ(pede("PA", "x", 7, "A").toStringList(), QStringList({"UG", "BALCO", "FORN_TIPO", "FORN_IDENT", "", ""}));
    EXPECT_EQ(pede("PA", "x", 7, "S"), QVariant("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_IDENT"));
    EXPECT_EQ(itens("PA", "x", 4, "S"), colunas("UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV")
                                            + QStringList{kCdcatec} + colunas("FONINDUSO, FONGRUPO, FONCODIGO"));
    EXPECT_EQ(itens("PA", "x", 8, "S").at(2), "CONDIA_TCE.CDCATEC");
    EXPECT_EQ(itens("PA", "x", 0, "S"), colunas("UG, BALCO"));
    EXPECT_EQ(itens("PA", "x", 17, "S"), colunas("UG, BALCO") + QStringList{kIsf + " AS ISF"});
}

TEST(ContaCorrentePI, Answers)
{
    int n = 0;
    for (int tipo = -2; tipo <= 25; ++tipo) {
        const bool esperado = tipo >= 0 && tipo <= 21;
        EXPECT_EQ(responde("PI", "2024", tipo, "A"), esperado) << tipo;
        EXPECT_EQ(responde("PI", "2024", tipo, "S"), esperado) << tipo;
        EXPECT_EQ(responde("PI", "2024", tipo, "G"), esperado && tipo != 0) << tipo;
        n += esperado;
    }
    EXPECT_EQ(n, 22);
    EXPECT_EQ(pede("PI", "2024", 0, "A").toStringList(), QStringList({"UG", "BALCO"}));
    const QString fongrupo = QStringLiteral("CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER)");
    EXPECT_EQ(itens("PI", "2024", 1, "G"),
              (colunas("UG, FONINDUSO, BALCO, FONRO") + QStringList({fongrupo, kIsf, "CONDIA_TCE.IE"})));
    EXPECT_EQ(itens("PI", "2024", 6, "G"), colunas("UG, FONINDUSO, BALCO, CODRE, FONRO") + QStringList{fongrupo});
    // Type 2: the CASE changes at 2023, the names do not; from 2023 the key keeps the CASE's alias.
    EXPECT_TRUE(pede("PI", "2022", 2, "S").toString().contains("SUBSTRING(CONDIA_TCE.BALCO FROM 1 FOR 9) = '111110100'"));
    EXPECT_TRUE(pede("PI", "2023", 2, "S").toString().contains("WHEN CONDIA_TCE.CONTA_TIPO = '5' THEN '1'"));
    EXPECT_EQ(pede("PI", "2022", 2, "A"), pede("PI", "2023", 2, "A"));
    EXPECT_EQ(itens("PI", "2022", 2, "G").at(9), "CASE   WHEN SUBSTRING(CONDIA_TCE.BALCO FROM 1 FOR 9) = '111110100' "
                                                  "THEN '0'   ELSE CONDIA_TCE.CONTA_TIPO END");
    EXPECT_TRUE(itens("PI", "2023", 2, "G").at(9).endsWith("END AS CONTA_TIPO"));
    EXPECT_EQ(itens("PI", "2023", 2, "G").at(10), kIsf);
    // Types 15 and 16 by band; 15 from 2016 is type 14's select list and key.
    EXPECT_EQ(pede("PI", "2015", 15, "A").toStringList().size(), 8);
    EXPECT_EQ(pede("PI", "2016", 15, "A").toStringList().size(), 9);
    EXPECT_EQ(pede("PI", "2016", 15, "G"), pede("PI", "2016", 14, "G"));
    EXPECT_NE(pede("PI", "2015", 16, "S"), pede("PI", "2016", 16, "S"));
    // Type 20: the key of 2022 has IE before FORN_IDENT, the select list the reverse.
    EXPECT_EQ(pede("PI", "2021", 20, "A").toStringList().size(), 6);
    EXPECT_EQ(pede("PI", "2022", 20, "A").toStringList().mid(6), QStringList({"TIPO_RECURSO", "FORN_IDENT"}));
    EXPECT_EQ(itens("PI", "2022", 20, "G").mid(9), colunas("IE, FORN_IDENT, TIPO_RECURSO"));
    EXPECT_EQ(itens("PI", "2022", 20, "S").mid(9), colunas("FORN_IDENT, IE, TIPO_RECURSO"));
}

TEST(ContaCorrentePI, NonNumericExercise)
{
    for (const int tipo : {15, 16, 20})
        for (const char* modo : {"A", "S", "G", "x"})
            EXPECT_THROW(pede("PI", "abc", tipo, modo), platform::Error) << tipo << modo;
    EXPECT_THROW(pede("PI", "abc", 2, "G"), platform::Error);
    EXPECT_EQ(pede("PI", "abc", 0, "S"), QVariant("CONDIA_TCE.UG,CONDIA_TCE.BALCO "));
    // Type 2, "A": the names are in place when the conversion fails.
    QVariant resultado;
    pcasp::ContextoContaCorrente contexto{"PI", "abc", {}};
    EXPECT_THROW(pcasp::ContaCorrentePI(contexto, 2, "A", resultado), platform::Error);
    EXPECT_EQ(resultado.toStringList().size(), 13);
}
