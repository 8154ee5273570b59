/*
 * Checks the current-account catalogues of RO, RR and SE through the consulta_contacorrente
 * helpers. For each mode it checks how many types are answered, the column names of mode "A", the
 * select text of mode "S" and its split items, and the key of mode "G". RO and RR change with the
 * exercise year, so each band is probed on both sides of its edge. SE gives the same answers for a
 * non-numeric exercise. A non-numeric exercise raises platform::Error only where a year band has
 * to be read.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "consulta_contacorrente.h"

#include "platform/errors.h"

TEST(ContaCorrenteRO, AnswersByBand)
{
    // RO answers more types as the year grows: 5 up to 2016, 10 in the 2020 band and 18 from 2021,
    // while the loop below gives 0 for mode "G" in every band.
    EXPECT_EQ(respondidos("RO", "2016", "A"), 5);
    EXPECT_EQ(respondidos("RO", "2020", "A"), 10);
    EXPECT_EQ(respondidos("RO", "2021", "S"), 18);
    for (const char* ano : {"2016", "2020", "2021"})
        EXPECT_EQ(respondidos("RO", ano, "G"), 0);
    EXPECT_EQ(pede("RO", "2016", 1, "A").toStringList().size(), 8);
    EXPECT_TRUE(pede("RO", "2016", 1, "S").toString().contains("COALESCE(CONDIA_TCE.FONCODIGO,'00')AS FONCODIGO"));
    EXPECT_EQ(pede("RO", "2017", 1, "A").toStringList(), QStringList({"UG", "BALCO", "ISF"}));
    EXPECT_EQ(pede("RO", "2021", 1, "A").toStringList().last(), "CODRE");
    EXPECT_TRUE(pede("RO", "2021", 1, "S").toString().contains(kIsf + " AS ISF"));
    // Type 5 is answered from 2021 only, with nine names. Type 6 starts between 2016 and 2020.
    EXPECT_FALSE(responde("RO", "2020", 5, "A"));
    EXPECT_EQ(pede("RO", "2021", 5, "A").toStringList().size(), 9);
    EXPECT_FALSE(responde("RO", "2016", 6, "A"));
    EXPECT_EQ(pede("RO", "2020", 6, "A").toStringList().last(), "ISF");
    EXPECT_EQ(pede("RO", "2021", 6, "A").toStringList(), QStringList({"UG", "BALCO", "FORN_TIPO", "FORN_IDENT"}));
    // The 2020 select text of type 10 is the same as the 2016 text of type 1.
    EXPECT_EQ(pede("RO", "2020", 10, "S"), pede("RO", "2016", 1, "S"));
    // An exercise past every tested year, 2030, still answers type 0 with UG, BALCO and kIsf
    // aliased as ISF.
    EXPECT_EQ(itens("RO", "2030", 0, "S"), colunas("UG, BALCO") + QStringList{kIsf + " AS ISF"});
    EXPECT_FALSE(responde("RO", "2030", 18, "A"));
    // The year is read before the type and mode are checked, so type 50 with mode "x" throws as
    // well.
    EXPECT_THROW(pede("RO", "abc", 0, "A"), platform::Error);
    EXPECT_THROW(pede("RO", "abc", 50, "x"), platform::Error);
}

TEST(ContaCorrenteRR, Answers)
{
    for (const char* ano : {"2018", "2019"}) {
        // RR answers 22 types in mode "A" and 21 in mode "G" in both 2018 and 2019, although the
        // type 1 names differ between those years.
        EXPECT_EQ(respondidos("RR", ano, "A"), 22);
        EXPECT_EQ(respondidos("RR", ano, "G"), 21);
    }
    EXPECT_EQ(pede("RR", "2018", 1, "A").toStringList(), QStringList({"UG", "BALCO", "FONGRUPO", "ISF"}));
    EXPECT_EQ(pede("RR", "2019", 1, "A").toStringList().size(), 7);
    // The CAST item holds commas inside its parentheses and still comes back as one item.
    EXPECT_EQ(itens("RR", "2018", 1, "G"),
              (QStringList{"CONDIA_TCE.UG", "CONDIA_TCE.BALCO",
                           "CAST(COALESCE(NULLIF(FONGRUPO.FONGRUPOTCE, ''), NULLIF(FONGRUPO.FONGRUPO, ''), 0) AS INTEGER)",
                           kIsf}));
    EXPECT_EQ(itens("RR", "2019", 1, "G"), colunas("UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO") + QStringList{kIsf});
    EXPECT_EQ(pede("RR", "2024", 13, "A").toStringList().last(), "CONDIA_TCE.NDOC_TIPO");
    // In 2024 the key of type 9 is the same text as its select text.
    EXPECT_EQ(pede("RR", "2024", 9, "G"), pede("RR", "2024", 9, "S"));
    EXPECT_EQ(itens("RR", "2024", 15, "G").mid(11, 3), colunas("FONGRUPO, FONCODIGO, FONINDUSO"));
    EXPECT_FALSE(responde("RR", "2024", 0, "G"));
    EXPECT_FALSE(responde("RR", "2024", 22, "A"));
    // A non-numeric exercise: the answer up to 2018 is in place when the conversion fails.
    QVariant resultado;
    // Called directly, the catalogue fills the passed QVariant before the exercise conversion
    // fails.
    EXPECT_THROW(pcasp::ContaCorrenteRR({"RR", "abc", {}}, 4, "A", resultado), platform::Error);
    EXPECT_EQ(resultado.toStringList(), QStringList({"UG", "BALCO", "CODRE", "FONGRUPO", "ISF"}));
    // Type 2 reads no year, so "abc" is still answered. Type 4 with mode "x" gets no answer and
    // raises nothing.
    EXPECT_TRUE(responde("RR", "abc", 2, "A"));
    EXPECT_FALSE(responde("RR", "abc", 4, "x"));
}

TEST(ContaCorrenteSE, Answers)
{
    // SE gives 22 in mode "A" and 21 in mode "G" even for "abc", so its counts read no year.
    EXPECT_EQ(respondidos("SE", "abc", "A"), 22);
    EXPECT_EQ(respondidos("SE", "abc", "G"), 21);
    EXPECT_EQ(pede("SE", "2024", 3, "A").toStringList(), QStringList({"UG", "BALCO", "FORN_IDENT", "ISF"}));
    EXPECT_EQ(itens("SE", "2024", 3, "S"), colunas("UG, BALCO, FORN_IDENT") + QStringList{kIsf + " AS ISF"});
    // For type 20 in mode "G", NDOC comes after kIsf, so the ISF item is not always last.
    EXPECT_EQ(itens("SE", "2024", 20, "G"), colunas("UG, BALCO, CODLO") + QStringList{kIsf} + colunas("NDOC"));
    EXPECT_EQ(itens("SE", "2024", 16, "S").mid(12, 3), colunas("CONTA, NDOC_TIPO, PKEMP"));
    // From the eighth item on, type 2 has a CASE that gives '0' when the first nine BALCO
    // characters match and CONTA_TIPO otherwise, followed by kIsf and IE.
    EXPECT_EQ(itens("SE", "2024", 2, "G").mid(7),
              (QStringList{"CASE   WHEN SUBSTRING(CONDIA_TCE.BALCO FROM 1 FOR 9) = '111110100' THEN '0'   ELSE "
                           "CONDIA_TCE.CONTA_TIPO END",
                           kIsf, "CONDIA_TCE.IE"}));
    // Exercise 2010 and "x" give the same type 7 select text.
    EXPECT_EQ(pede("SE", "2010", 7, "S"), pede("SE", "x", 7, "S"));
}
