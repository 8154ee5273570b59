// MSC information complements: which pieces answer each exercise group,
// type and mode, the joins by levels, and the answers left as they were.

#include <gtest/gtest.h>

#include "contexto_fixture.h"
#include "pcasp/uPCASPComplementoMsc.h"
#include "platform/errors.h"

using pcasp::FragmentoMsc;
using pcaspteste::contexto;

namespace {

// Marker passed as the result held before the call; a method that returns it unchanged has left
// the answer as it was, which an empty string could not show apart from a real empty piece.
const QVariant kAntes = QStringLiteral("<antes>");

} // namespace

TEST(ComplementoMsc, PiecesHeldVerbatim)
{
    // 21 S (no S3), 22 L, 17 G, 9 T, 8 H and M1
    EXPECT_EQ(pcasp::QuantidadeFragmentosMsc(), 78);
    // There is no piece S3, so asking for one throws platform::Error instead of returning an empty
    // text.
    EXPECT_THROW(FragmentoMsc("S3"), platform::Error);
    EXPECT_EQ(FragmentoMsc("S1"), " C.CONTA_MATRIZ AS PO, ");
    EXPECT_EQ(FragmentoMsc("L22"), " LEFT JOIN RECTAB RE ON RE.CODRE = D.CODRE_ORIGEM ");
    EXPECT_EQ(FragmentoMsc("G1"), " ,C.CONTA_MATRIZ ");
    // M1 is kept as its own name but holds exactly the text of L1.
    EXPECT_EQ(FragmentoMsc("M1"), FragmentoMsc("L1"));
    EXPECT_EQ(FragmentoMsc("S5"), " C.CONTA_MATRIZ AS PO, A.FONTE_STN FR, ");
    EXPECT_EQ(FragmentoMsc("S18"), " C.CONTA_MATRIZ AS PO, A.FONTE_STN FR, CASE   WHEN CAST(COALESCE(A.COMPFR_STN, "
                                   "'0') AS INTEGER) = 0 THEN NULL   ELSE A.COMPFR_STN END CF, ");
    // Blanks inside the pieces are part of them and are compared exactly, down to the two leading
    // blanks of T5 and the 41 blanks inside L7's CASE.
    EXPECT_EQ(FragmentoMsc("T5").left(3), "  C");   // two leading blanks
    EXPECT_TRUE(FragmentoMsc("L7").contains("D.CODRENUMERO =  CASE" + QString(41, ' ') + "WHEN A.CODRE LIKE '9%'"));
    EXPECT_TRUE(FragmentoMsc("H4").startsWith(" , CASE WHEN C.TIPO = 1"));
    // Select pieces close with a comma after their last column, and group pieces open with a comma
    // before their first, whatever blanks surround them.
    for (const char* s : {"S1", "S2", "S22", "T1", "T9"})
        EXPECT_TRUE(FragmentoMsc(s).trimmed().endsWith(',')) << s;
    for (const char* g : {"G1", "G17", "H1", "H8"})
        EXPECT_TRUE(FragmentoMsc(g).trimmed().startsWith(',')) << g;
}

TEST(ComplementoMsc, EveryTypeOfEveryExerciseGroup)
{
    // exercise -> types 1..9 as "S L G" ("J" = join by levels; "-" = none)
    const std::pair<const char*, QStringList> grupos[] = {
        {"2018", {"S1 L1 G1", "S2 L1 G2", "S9 L1 G2", "S4 L1 G3", "S5 L1 G4", "S6 J G5", "S7 L6 G6", "S8 L1 G3", "-"}},
        {"2019", {"S1 L1 G1", "S2 L1 G2", "S9 L1 G2", "S4 L1 G3", "S5 L1 G4", "S6 J G5", "S10 L12 G7", "S11 L1 G8",
                  "S12 L12 G9"}},
        {"2020", {"S1 L1 G1", "S2 L1 G2", "S9 L1 G2", "S4 L1 G3", "S5 L1 G4", "S13 J G10", "S14 L12 G11",
                  "S11 L1 G8", "S15 L12 G12"}},
        {"2021", {"S1 L1 G1", "S2 L1 G2", "S9 L1 G2", "S4 L1 G3", "S5 L1 G4", "S13 J G10", "S14 L12 G11",
                  "S11 L1 G8", "S15 L12 G12"}},
        {"2017", {"S1 L1 G1", "S2 L1 G2", "S16 L1 G2", "S17 L1 G13", "S18 L1 G14", "S19 J G15", "S20 L12 G16",
                  "S21 L1 G3", "S22 L12 G17"}},
        {"2022", {"S1 L1 G1", "S2 L1 G2", "S16 L1 G2", "S17 L1 G13", "S18 L1 G14", "S19 J G15", "S20 L12 G16",
                  "S21 L1 G3", "S22 L12 G17"}},
    };
    for (const auto& [ano, tipos] : grupos) {
        auto ctx = contexto("SC", ano);
        // Type 0 answers an empty text in every mode; types past a group's table (10 in every
        // group, 9 in 2018) leave the held answer.
        for (int tipo = 0; tipo <= 10; ++tipo) {
            SCOPED_TRACE(std::string(ano) + " type " + std::to_string(tipo));
            if (tipo == 0) {
                for (const char* modo : {"S", "L", "G"})
                    EXPECT_EQ(ctx->GetComplementoMsc(0, modo, kAntes), QString());
                continue;
            }
            // value() falls back to "-" for type 10, past the nine entries, so it expects kAntes
            // just as 2018's explicit "-" for type 9 does.
            const QString linha = tipos.value(tipo - 1, "-");
            if (linha == "-") {
                for (const char* modo : {"S", "L", "G"})
                    EXPECT_EQ(ctx->GetComplementoMsc(tipo, modo, kAntes), kAntes);
                continue;
            }
            // The three words are the S, L and G pieces; an L of "J" depends on the state and is
            // checked in JoinByLevels, so it is skipped here.
            const QStringList p = linha.split(' ');
            EXPECT_EQ(ctx->GetComplementoMsc(tipo, "S", kAntes), FragmentoMsc(p[0]));
            EXPECT_EQ(ctx->GetComplementoMsc(tipo, "G", kAntes), FragmentoMsc(p[2]));
            if (p[1] != "J") {
                EXPECT_EQ(ctx->GetComplementoMsc(tipo, "L", kAntes), FragmentoMsc(p[1]));
            }
        }
    }
    // Modes are matched exactly: a lowercase "s", an empty mode or "SS" gets no answer, and
    // neither does a negative type.
    auto ctx = contexto("SC", "2019");
    for (const char* modo : {"A", "s", "", "SS"})
        EXPECT_EQ(ctx->GetComplementoMsc(1, modo, kAntes), kAntes) << modo;
    EXPECT_EQ(ctx->GetComplementoMsc(-1, "S", kAntes), kAntes);
}

TEST(ComplementoMsc, JoinByLevels)
{
    struct Caso {
        const char* uf;
        const char* ano;
        QVariantList padrao;   // ESTADOS_PCASP row, for the revenue state
        QStringList esperado;  // pieces; empty = the result as it was
    };
    const Caso casos[] = {
        // 2018: 8 (SC), 9 (AC), 10 (BA), 11 (RS) levels
        {"SC", "2018", {}, {"L2"}}, {"AC", "2018", {}, {"L3"}}, {"BA", "2018", {}, {"L4"}}, {"RS", "2018", {}, {"L5"}},
        // 2019: 8 levels by the revenue state
        {"PB", "2019", {"N", "N", "N"}, {"L7"}}, {"SC", "2019", {}, {"L8"}},
        {"AC", "2019", {}, {"L9"}}, {"BA", "2019", {}, {"L10"}}, {"RS", "2019", {}, {"L11"}},
        // 2020/2021: PB, PA and MS variants
        {"PB", "2021", {}, {"L13"}}, {"SC", "2020", {}, {"L14"}},
        {"PA", "2020", {}, {"L15"}}, {"AC", "2021", {}, {"L16"}},
        {"MS", "2021", {}, {"L17"}}, {"BA", "2021", {}, {"L18"}}, {"RO", "2020", {}, {"L19"}},
        // last group: L22 follows the join
        {"PB", "2022", {}, {"L13", "L22"}}, {"SC", "2022", {}, {"L20", "L22"}},
        {"PA", "2022", {}, {"L15", "L22"}}, {"CE", "2024", {}, {"L16", "L22"}},
        {"MS", "2022", {}, {"L21", "L22"}}, {"BA", "2022", {}, {"L18", "L22"}}, {"AL", "2022", {}, {"L19", "L22"}},
        // levels outside 8..11: as it was (in the last group, with L22)
        {"SC", "2017", {}, {"<antes>", "L22"}},
    };
    // The expected text is the named pieces joined in order, with "<antes>" standing for the held
    // answer: SC 2022 gives L20 followed by L22, and SC 2017 gives kAntes followed by L22.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.uf) + " " + c.ano);
        auto ctx = contexto(c.uf, c.ano, c.padrao);
        QString esperado;
        for (const QString& n : c.esperado)
            esperado += n == "<antes>" ? kAntes.toString() : FragmentoMsc(n);
        // Type 6 is the one whose L is "J" in every group of the table above.
        EXPECT_EQ(ctx->GetComplementoMsc(6, "L", kAntes), esperado);
    }
    // an empty result gives L22 alone
    EXPECT_EQ(contexto("SC", "2017")->GetComplementoMsc(6, "L"), FragmentoMsc("L22"));
}

TEST(ComplementoMsc2022, TypesModesAndYears)
{
    auto ctx = contexto("PE", "2022");
    // Mode "A" answers a list of column names instead of a text; for type 0 it is UG and BALCO,
    // while S, L and G give an empty text.
    EXPECT_EQ(ctx->GetComplementoMsc2022(0, "A", kAntes), (QStringList{"UG", "BALCO"}));
    for (const char* modo : {"S", "L", "G"})
        EXPECT_EQ(ctx->GetComplementoMsc2022(0, modo, kAntes), QString()) << modo;
    const std::pair<int, QStringList> tipos[] = {
        {1, {"T1", "H1", "UG BALCO"}},
        {2, {"T2", "H2", "UG BALCO ISF"}},
        {3, {"T3", "H2", "UG BALCO ISF"}},
        {4, {"T4", "H3", "UG BALCO ISF FONRO"}},
        {5, {"T5", "H4", "UG BALCO FONRO"}},
        {6, {"T6", "H5", "UG BALCO CODRE FONRO"}},
        {7, {"T7", "H6", "UG BALCO CDCATEC CDFUNCAO CDSUBFUNCAO FONRO"}},
        {8, {"T8", "H7", "UG BALCO ISF FONRO"}},
        {9, {"T9", "H8", "UG BALCO CDCATEC CDFUNCAO CDSUBFUNCAO FONRO ANO_DOC NDOC"}},
    };
    for (const auto& [tipo, p] : tipos) {
        SCOPED_TRACE(tipo);
        EXPECT_EQ(ctx->GetComplementoMsc2022(tipo, "S", kAntes), FragmentoMsc(p[0]));
        // Every type from 1 to 9 joins with the same M1 piece; only the S, G and A answers differ.
        EXPECT_EQ(ctx->GetComplementoMsc2022(tipo, "L", kAntes), FragmentoMsc("M1"));
        EXPECT_EQ(ctx->GetComplementoMsc2022(tipo, "G", kAntes), FragmentoMsc(p[1]));
        // The A answer is compared as a string list, so both the names and their order count.
        EXPECT_EQ(ctx->GetComplementoMsc2022(tipo, "A", kAntes).toStringList(), p[2].split(' '));
    }
    // Type 10 and an unknown mode such as "X" leave the held answer.
    EXPECT_EQ(ctx->GetComplementoMsc2022(10, "S", kAntes), kAntes);
    EXPECT_EQ(ctx->GetComplementoMsc2022(1, "X", kAntes), kAntes);
    // A later year such as 2030 answers as 2022 does, while 2021 below gets no answer for any type
    // from 0 to 9 in any of the four modes.
    EXPECT_EQ(contexto("PE", "2030")->GetComplementoMsc2022(4, "S"), FragmentoMsc("T4"));
    for (int tipo = 0; tipo <= 9; ++tipo)
        for (const char* modo : {"A", "S", "L", "G"})
            EXPECT_EQ(contexto("PE", "2021")->GetComplementoMsc2022(tipo, modo, kAntes), kAntes);
    // A default-built TPCASP has no exercise, and turning its year into a number throws
    // platform::ConversionError.
    TPCASP semExercicio;   // an empty context: the year is no number
    EXPECT_THROW(semExercicio.GetComplementoMsc2022(1, "S"), platform::ConversionError);
}

// The order of the DC and FR columns in type 8's select piece changes with the group: 2018 selects
// DC before FR, and 2019, 2021 and 2023 select FR before DC.
TEST(ComplementoMsc, Type8SelectsDcAndFrInTheOrderOfItsGroup)
{
    const QString s2018 = contexto("SC", "2018")->GetComplementoMsc(8, "S").toString();
    EXPECT_LT(s2018.indexOf("DC"), s2018.indexOf("FR"));
    for (const char* ano : {"2019", "2021", "2023"}) {
        const QString s = contexto("SC", ano)->GetComplementoMsc(8, "S").toString();
        EXPECT_GT(s.indexOf(" DC,"), s.indexOf("FR")) << ano;
    }
}
