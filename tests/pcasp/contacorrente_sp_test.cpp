/*
 * Tests the SP catalogue, which GO shares, through sp(). sp() passes kSemResposta as the starting
 * result, so a call that gets no answer is recognised by getting that value back. In every tested
 * year, types 0 to 38 are answered in modes "A" and "S" only. The remaining tests check names,
 * split select items and whole select texts by year band, and they check that banded types convert
 * the exercise in any mode.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "consulta_contacorrente.h"

#include "platform/errors.h"

namespace {

// uf defaults to SP. GO is passed only where the two states are compared.
QVariant sp(const char* ano, int tipo, const char* modo, const char* uf = "SP")
{
    return pcasp::ContaCorrente(QString::fromLatin1(uf), QString::fromLatin1(ano), tipo, QString::fromLatin1(modo),
                                kSemResposta);
}

QStringList nomes(const char* ano, int tipo)
{
    return sp(ano, tipo, "A").toStringList();
}

// The "S" text is split with Divide so that single items and item counts can be compared.
QStringList itensSP(const char* ano, int tipo)
{
    return pcasp::contacorrente::Divide(sp(ano, tipo, "S").toString());
}

} // namespace

TEST(ContaCorrenteSP, AnsweredTypes)
{
    for (const char* uf : {"SP", "GO"})
        for (const char* ano : {"2013", "2017", "2020", "2021"}) {
            for (int tipo = -2; tipo <= 45; ++tipo) {
                // Types below 0 or above 38 get the sentinel back. Mode "G", lowercase modes and
                // the empty mode never get an answer, even for listed types.
                const bool esperado = tipo >= 0 && tipo <= 38;
                EXPECT_EQ(sp(ano, tipo, "A", uf) != QVariant(kSemResposta), esperado) << uf << ano << " " << tipo;
                EXPECT_EQ(sp(ano, tipo, "S", uf) != QVariant(kSemResposta), esperado) << uf << ano << " " << tipo;
                for (const char* modo : {"G", "a", "s", ""})
                    EXPECT_EQ(sp(ano, tipo, modo, uf), QVariant(kSemResposta)) << uf << ano << " " << tipo << modo;
            }
        }
}

TEST(ContaCorrenteSP, Answers)
{
    EXPECT_EQ(nomes("2024", 0), QStringList({"UG", "BALCO", "ISF"}));
    EXPECT_EQ(itensSP("2024", 0), colunas("UG, BALCO") + QStringList{kIsfComAlias});
    // CA_COMPLETO is named, never selected.
    EXPECT_EQ(nomes("2024", 1).size(), 6);
    EXPECT_EQ(nomes("2024", 1).last(), "CA_COMPLETO");
    EXPECT_EQ(itensSP("2024", 1), colunas("UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO"));
    EXPECT_EQ(nomes("2017", 2).size(), 7);
    EXPECT_EQ(nomes("2018", 2).mid(7), QStringList({"FONGRUPO", "VINGRUPO", "VINCODIGO", "CA_COMPLETO"}));
    // From 2018, type 2 has eleven names (7 + 4) but ten select items. CA_COMPLETO is again among
    // the names only.
    EXPECT_EQ(itensSP("2018", 2).size(), 10);
    // Type 8 has 14 names in 2013 and 17 in 2014, with VINGRUPO, CA_COMPLETO and VINCODIGO at
    // positions 11 to 13 in 2014.
    EXPECT_EQ(nomes("2013", 8).size(), 14);
    EXPECT_EQ(nomes("2014", 8).size(), 17);
    EXPECT_EQ(nomes("2014", 8).mid(11, 3), QStringList({"VINGRUPO", "CA_COMPLETO", "VINCODIGO"}));
    EXPECT_EQ(itensSP("2014", 8).size(), 16);
    // Types 22 to 24 go from 7 names in 2020 to 11 in 2021.
    for (const int tipo : {22, 23, 24}) {
        EXPECT_EQ(nomes("2020", tipo).size(), 7) << tipo;
        EXPECT_EQ(nomes("2021", tipo).size(), 11) << tipo;
    }
    // These five types return exactly type 10's select text in 2024.
    for (const int tipo : {11, 15, 16, 17, 29})
        EXPECT_EQ(sp("2024", tipo, "S"), sp("2024", 10, "S")) << tipo;
    EXPECT_EQ(nomes("2019", 30), QStringList({"UG", "BALCO", "ORGAORECEBEDOR"}));
    // Whole texts are compared, so the missing blank after the first comma and the trailing blank
    // are part of the expectation.
    EXPECT_EQ(sp("2020", 30, "S"), QVariant("CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.ORGAORECEBEDOR, "
                                            "CONDIA_TCE.BALCOC, CONDIA_TCE.NATCONTRAPARTIDA, CONDIA_TCE.DATA_XML "));
    EXPECT_EQ(sp("2024", 38, "S"),
              QVariant("CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT, "
                       "CONDIA_TCE.CONTR_GESTAO, CONDIA_TCE.ANO_CONTR_GESTAO, CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC, "
                       "CONDIA_TCE.ANO_DOC, CONDIA_TCE.DATA_XML "));
    // GO gets exactly SP's text.
    EXPECT_EQ(sp("2024", 36, "S"), sp("2024", 36, "S", "GO"));
}

TEST(ContaCorrenteSP, BandedTypesReadTheYearWhateverTheMode)
{
    // Type 2 is banded, so "ano" throws even for the modes that otherwise get no answer.
    for (const char* modo : {"A", "S", "G", "x"})
        EXPECT_THROW(sp("ano", 2, modo), platform::Error) << modo;
    // Type 0 has no band, so the same non-numeric exercise is answered normally.
    EXPECT_EQ(nomes("ano", 0), QStringList({"UG", "BALCO", "ISF"}));
}
