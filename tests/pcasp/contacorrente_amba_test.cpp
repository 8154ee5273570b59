#include <gtest/gtest.h>

#include <QStringList>

#include "consulta_contacorrente.h"

#include "platform/errors.h"

// AM's select lists are quoted (compared byte for byte); BA's are made from
// the names (compared as item lists).
TEST(ContaCorrenteAM, Answers)
{
    struct Caso {
        int tipo;
        const char* modo;
        QString esperado;
    };
    const Caso casos[] = {
        {0, "G", kSemResposta},
        {0, "S", " CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, " + kIsfComAlias + " "},
        {15, "S", " CONDIA_TCE.UG, CONDIA_TCE.CODRE, RECTAB.NOMRE AS RECTAB_NOME "},
        {15, "G", " CONDIA_TCE.UG, CONDIA_TCE.CODRE, RECTAB.NOMRE "},
        {30, "G", " CONDIA_TCE.UG, CONDIA_TCE.CODRE, RECTAB.NOMRE "},
        {5, "G", "CONDIA_TCE.UG, CONDIA_TCE.CODRE "},
        {17, "G", " CONDIA_TCE.UG, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.CODIF, CONDIA_TCE.FONCODIGO"},
        {13, "G", " CONDIA_TCE.UG, COALESCE(CONDIA_TCE.CONTRATO, CONDIA_TCE.NUMCONTRATO), CONDIA_TCE.ANO_CONTRATO, "
                  "CONDIA_TCE.CONTRATO_ADIT, CONDIA_TCE.CONTRATO_ADIT_ANO, COALESCE(CONDIA_TCE.FORN_IDENT, "
                  "DF_CONTR.AUDESP_NUMERO), COALESCE(CONDIA_TCE.FORN_TIPO, DF_CONTR.CODTIP), COALESCE(DESFOR.NOME, "
                  "DF_CONTR.NOME) "},
        {22, "S", " CONDIA_TCE.UG, CONDIA_TCE.ANO_CONV, CONDIA_TCE.NUMCONV, COALESCE(DESFOR.NOME, DF_CONC.NOME) AS "
                  "DESFOR_NOME "},
        {25, "S", " CONDIA_TCE.UG, CONDIA_TCE.ANO_CONV, CONDIA_TCE.NUMCONV, DESFOR.NOME AS DESFOR_NOME "},
        {32, "S", " CONDIA_TCE.UG, RECTAB.NOMRE AS RECTAB_NOME "},
        {-1, "A", kSemResposta},
        {34, "S", kSemResposta},
        {3, "g", kSemResposta},
        {3, "TCES", kSemResposta},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(pede("AM", "x", c.tipo, c.modo), QVariant(c.esperado)) << c.tipo << c.modo;
    // Both aliases of type 19 go, the CASE stays.
    EXPECT_EQ(pcasp::contacorrente::Divide(pede("AM", "2024", 19, "G").toString()),
              colunas("UG, FONCODIGO, CDFUNCAO, CDSUBFUNCAO")
                  + QStringList{"SUBSTRING(CONDIA_TCE.CDCATEC FROM 3 FOR 1)"} + colunas("ANO_DOC, NDOC")
                  + QStringList{"CASE WHEN FICHA_DES >= 8000 AND FICHA_DES < 9000 THEN '2' ELSE '1' END"});
    EXPECT_EQ(pede("AM", "", 0, "A").toStringList(), QStringList({"UG", "BALCO", "CODLO", "ISF"}));
    EXPECT_EQ(pede("AM", "", 5, "A").toStringList(), QStringList({"CODRE"}));
    EXPECT_EQ(respondidos("AM", "x", "A", 120), 34);
    EXPECT_EQ(respondidos("AM", "x", "G", 120), 33);
}

TEST(ContaCorrenteBA, AnswersByBand)
{
    EXPECT_EQ(respondidos("BA", "2015", "A", 120), 26);
    EXPECT_EQ(respondidos("BA", "2015", "S", 120), 26);
    EXPECT_EQ(respondidos("BA", "2016", "A", 120), 15);
    EXPECT_EQ(respondidos("BA", "2016", "S", 120), 15);
    for (const char* ano : {"2013", "2015", "2016", "2024"})
        EXPECT_EQ(respondidos("BA", ano, "G", 120), 0) << ano;

    EXPECT_EQ(itens("BA", "2015", 0, "S"), colunas("UG, BALCO") + QStringList{kIsfComAlias});
    EXPECT_EQ(pede("BA", "2016", 0, "S"), QVariant(kSemResposta));
    EXPECT_EQ(itens("BA", "2016", 1, "S"), colunas("UG, BALCO") + QStringList{kIsfComAlias});
    EXPECT_EQ(itens("BA", "2016", 9, "S"), colunas("UG, BALCO, FONGRUPO, ISF"));
    EXPECT_EQ(itens("BA", "2016", 2, "S"), colunas("UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML"));
    EXPECT_EQ(pede("BA", "2013", 8, "A").toStringList().size(), 14);
    EXPECT_EQ(pede("BA", "2013", 8, "A").toStringList().last(), "DATA_XML");
    EXPECT_EQ(pede("BA", "2014", 8, "A").toStringList().mid(14), QStringList({"NUMEROATO", "TIPOATO"}));
    EXPECT_EQ(itens("BA", "2015", 8, "S").size(), 16);
    EXPECT_EQ(pede("BA", "2016", 8, "A").toStringList(),
              QStringList({"UG", "BALCO", "CODLO", "UO", "UE", "NDOC", "ANO_DOC"}));
    EXPECT_EQ(pede("BA", "2010", 99, "S"), pede("BA", "2030", 99, "S"));
    for (const int tipo : {26, 9, 12, 18})
        EXPECT_EQ(pede("BA", "2015", tipo, "A"), QVariant(kSemResposta)) << tipo;
    for (const int tipo : {0, 12, 13, 19})
        EXPECT_EQ(pede("BA", "2016", tipo, "A"), QVariant(kSemResposta)) << tipo;
}

TEST(ContaCorrenteBA, ReadsTheYearOnEveryCallAndAMNever)
{
    EXPECT_THROW(pede("BA", "abc", 99, "A"), platform::Error);
    EXPECT_THROW(pede("BA", "abc", 500, "G"), platform::Error);
    EXPECT_EQ(pede("AM", "abc", 1, "S"), QVariant(" CONDIA_TCE.UG, CONDIA_TCE.FONCODIGO "));
}
