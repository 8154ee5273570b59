// Account structure and codes: the per-state tables, levels and masks, the
// code value objects.

#include <gtest/gtest.h>

#include "contexto_fixture.h"
#include "pcasp/uPCASPCodigos.h"
#include "pcasp/uPCASPUF.h"
#include "platform/errors.h"

using pcaspteste::contexto;

TEST(PCASPUF, TwentySevenStatesLookedUpWithoutRegardToCase)
{
    // ListaUf and TPCASPUF_COUNT agree on 27 states.
    EXPECT_EQ(ListaUf().size(), 27);
    EXPECT_EQ(TPCASPUF_COUNT, 27);
    EXPECT_EQ(UfIndex("pe"), 15);
    EXPECT_EQ(UfIndex("PE"), 15);
    EXPECT_EQ(UfIndex("Pe"), 15);
    // An unknown code and the empty code both give -1 rather than an error.
    EXPECT_EQ(UfIndex("XX"), -1);
    EXPECT_EQ(UfIndex(""), -1);
    EXPECT_EQ(UfSigla(UfTO), "TO");
}

TEST(PCASPUF, SubdesdobroLengthsOfTheStates)
{
    // One PE context serves every state, because GetTamanhoSubdesdobro takes the state as an
    // argument.
    auto ctx = contexto("PE", "2024");
    QMap<int, QStringList> porTamanho;
    for (const QString& uf : ListaUf())
        porTamanho[ctx->GetTamanhoSubdesdobro(uf)] << uf;
    // QMap keys come back sorted, so the lengths are checked in order, and each state list keeps
    // ListaUf's order.
    EXPECT_EQ(porTamanho.keys(), (QList<int>{2, 4, 6, 8}));
    EXPECT_EQ(porTamanho[8], (QStringList{"AL", "TO"}));
    EXPECT_EQ(porTamanho[4], (QStringList{"MT", "PA", "PR"}));
    EXPECT_EQ(porTamanho[6], (QStringList{"RO", "RS"}));
    // The remaining states use 2: 2 + 3 + 2 + 20 = 27.
    EXPECT_EQ(porTamanho[2].size(), 20);
    // The argument is also looked up without regard to case.
    EXPECT_EQ(ctx->GetTamanhoSubdesdobro("al"), 8);
}

TEST(PCASPUF, AStateOutsideTheTwentySevenIsAnErrorNamingIt)
{
    auto ctx = contexto("XX", "2024");   // the constructor accepts any state
    try {
        ctx->GetTamanhoSubdesdobro("XX");
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_TRUE(e.message().contains("\"XX\"")) << e.message().toStdString();
    }
    // GetDespesa also needs a state among the 27, so it throws for XX.
    EXPECT_THROW(ctx->GetDespesa("3.3.90.30.00"), platform::Error);
}

TEST(PCASPUF, RevenueCodeLengthsByYearBand)
{
    struct Caso {
        TPCASPUF uf;
        int ano, tamanho;
    };
    // Most cases sit on either side of a band edge. For example, AC gives 8 in 2017 and 10 in
    // 2018, and SP gives 8 in 2018 and 10 from 2019. TO in 2030 checks a year far past the edges.
    const Caso casos[] = {
        {UfAC, 2017, 8}, {UfAC, 2018, 10}, {UfAL, 2017, 16}, {UfAL, 2018, 14}, {UfBA, 2018, 12},
        {UfMA, 2020, 8}, {UfMA, 2021, 10}, {UfMS, 2021, 12}, {UfMT, 2017, 10}, {UfPR, 2017, 12},
        {UfSP, 2018, 8}, {UfSP, 2019, 10}, {UfSP, 2020, 10}, {UfRJ, 2021, 10}, {UfTO, 2030, 16},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TamanhoCodre(c.uf, c.ano), c.tamanho) << UfSigla(c.uf).toStdString() << " " << c.ano;
}

TEST(TPCASPEstrutura, LevelsMasksAndStructureByStateAndYear)
{
    struct Caso {
        const char* uf;
        const char* ano;
        QVariantList padrao;   // ESTADOS_PCASP row (revenue, expense, plan)
        bool estrutura2018;
        int niveis;
        const char* mascara;
    };
    // PE in 2019 gives 9 levels when the revenue flag is "S" and 8 when it is "N", so the revenue
    // flag picks the structure.
    const Caso casos[] = {
        {"TO", "2018", {}, false, 11, "0000\\.00\\.00\\.00\\.00\\.00\\.00\\.00;1;_"},
        {"TO", "2019", {}, true, 11, "0000\\.00\\.0\\.0\\.00\\.00\\.00\\.00;1;_"},
        {"MS", "2020", {}, true, 8, "0000\\.00\\.0\\.0\\.00;1;_"},
        {"MS", "2021", {}, true, 10, "0000\\.00\\.0\\.0\\.00\\.00\\.00;1;_"},
        {"BA", "2018", {}, true, 10, "0000\\.00\\.0\\.0\\.00\\.00\\.00;1;_"},
        {"RN", "2022", {}, true, 9, "0000\\.00\\.0\\.0\\.00\\.00;1;_"},
        // the fourth row tests the revenue state, not the own state
        {"PE", "2019", {"S", "N", "N"}, true, 9, "0000\\.00\\.0\\.0\\.00\\.00;1;_"},
        {"PE", "2018", {"S", "N", "N"}, true, 8, "0000\\.00\\.0\\.0\\.00;1;_"},
        {"PE", "2019", {"N", "N", "N"}, true, 8, "0000\\.00\\.0\\.0\\.00;1;_"},
        {"SC", "2017", {}, false, 7, "0000\\.00\\.00\\.00;1;_"},
        {"RS", "2017", {}, false, 10, "0000\\.00\\.00\\.00\\.00\\.00\\.00;1;_"},
        {"PR", "2017", {}, false, 9, "0000\\.00\\.00\\.00\\.00\\.00;1;_"},
        {"AC", "2017", {}, false, 8, "0000\\.00\\.00\\.00\\.00;1;_"},
        {"AL", "2016", {}, false, 11, "0000\\.00\\.00\\.00\\.00\\.00\\.00\\.00;1;_"},
    };
    // Each case builds a new context, so an ESTADOS_PCASP row affects only its own case.
    for (const Caso& c : casos) {
        auto ctx = contexto(c.uf, c.ano, c.padrao);
        SCOPED_TRACE(std::string(c.uf) + " " + c.ano);
        // TO switches to the 2018 structure in 2019, while BA already has it in 2018, so the
        // switch year depends on the state.
        EXPECT_EQ(ctx->GetEstrutura2018(), c.estrutura2018);
        EXPECT_EQ(ctx->GetNiveisConta(), c.niveis);
        EXPECT_EQ(ctx->GetMascaraConta(), QString::fromLatin1(c.mascara));
    }
}

TEST(TPCASPEstrutura, SourceMaskByYear)
{
    // 2019 and 2021 carry the second group of four digits. 2018 and 2022 use the short mask.
    const std::pair<const char*, const char*> casos[] = {
        {"2018", "9.999;1;"}, {"2019", "9.999.9999;1;"}, {"2021", "9.999.9999;1;"}, {"2022", "9.999;1;"}};
    for (const auto& [ano, mascara] : casos)
        EXPECT_EQ(contexto("PE", ano)->GetMascaraFonte(), mascara) << ano;
}

TEST(TPCASPEstrutura, NonNumericExerciseRaisesTheConversionError)
{
    // The exercise is converted while the context is built, so "20x4" throws from contexto itself.
    EXPECT_THROW(contexto("PE", "20x4"), platform::ConversionError);
    // A default-built TPCASP also fails the conversion in every getter that needs the year.
    TPCASP vazio;
    EXPECT_THROW(vazio.GetNiveisConta(), platform::ConversionError);
    EXPECT_THROW(vazio.UfPlanoGrupo2022(), platform::ConversionError);
}

TEST(TPCASPEstrutura, PlanGroup2022StatesFrom2022)
{
    // With their own plans, exactly the 17 listed states return true in 2022, and no state does in
    // 2021.
    EXPECT_EQ(UfsPlanoGrupo2022().size(), 17);
    int com = 0, sem = 0;
    for (const QString& uf : ListaUf()) {
        EXPECT_FALSE(contexto(uf, "2021")->UfPlanoGrupo2022()) << uf.toStdString();
        (contexto(uf, "2022")->UfPlanoGrupo2022() ? com : sem)++;
    }
    EXPECT_EQ(com, 17);
    EXPECT_EQ(sem, 10);
    // the plan state decides: a state that uses the default plan is SP's
    EXPECT_TRUE(contexto("PE", "2022", {"N", "N", "S"})->UfPlanoGrupo2022());
    EXPECT_FALSE(contexto("PE", "2022", {"N", "N", "N"})->UfPlanoGrupo2022());
}

TEST(TPCASPEstrutura, ExtraLevelsNeedThePcaspInUse)
{
    // no ESTADOS_PCASP row: the PCASP-in-use probe answers true
    EXPECT_TRUE(contexto("PA", "2024")->GetUtilizaPcaspNiveisExtras());
    EXPECT_TRUE(contexto("RS", "2024")->GetUtilizaPcaspNiveisExtras());
    // PE gets false from the same empty probe, so the answer also depends on the state.
    EXPECT_FALSE(contexto("PE", "2024")->GetUtilizaPcaspNiveisExtras());
}

TEST(TCatec, SplitsAndJoinsTheParts)
{
    // The sixth and seventh parts are joined into a four-digit Subdesdobro, and ToString keeps
    // them joined.
    const TCatec longo("3.3.90.30.01.02.03");
    EXPECT_EQ(longo.Categoria, "3");
    EXPECT_EQ(longo.Modalidade, "90");
    EXPECT_EQ(longo.Desdobro, "01");
    EXPECT_EQ(longo.Subdesdobro, "0203");
    EXPECT_EQ(longo.ToString(), "3.3.90.30.01.0203");
    const TCatec curto("3.3.90.30");
    EXPECT_TRUE(curto.Desdobro.isEmpty());
    EXPECT_EQ(curto.ToString(), "3.3.90.30");
    // An empty code leaves every part empty, and ToString still writes the three separating dots.
    EXPECT_EQ(TCatec("").ToString(), "...");

    // With a state, the dots are dropped and a missing subdesdobro is filled with zeros to the
    // state's length: "00" for PE and eight zeros for AL, as in the lengths test.
    EXPECT_EQ(TCatec("3.3.90.30.01").ToString(UfPE, "2024"), "3390300100");
    EXPECT_EQ(TCatec("3.3.90.30.01").ToString(UfAL, "2024"), "3390300100000000");
    // an explicit subdesdobro stays, whatever the state's default length
    EXPECT_EQ(TCatec("3.3.90.30.01.7").ToString(UfAL, "2024"), "33903001" "7");
    // A non-numeric exercise does not stop the formatting.
    EXPECT_EQ(TCatec("3.3.90.30.00").ToString(UfPE, "x"), "3390300000");
}

TEST(TCodre, CutToTheStateLengthNeverPadded)
{
    // The dots are dropped and the code is cut to TamanhoCodre's length. PE gives 8 digits in both
    // 2018 and 2030, and SP gives 8 in 2018 and 10 in 2019.
    EXPECT_EQ(TCodre("1.1.1.2.50.1.1.1.00").ToString(UfPE, "2018"), "11125011");
    EXPECT_EQ(TCodre("1.1.1.2.50.1.1.1.00").ToString(UfPE, "2030"), "11125011");
    EXPECT_EQ(TCodre("1.1.1.2.50.1.1.1.00").ToString(UfSP, "2018"), "11125011");
    EXPECT_EQ(TCodre("1.1.1.2.50.1.1.1.00").ToString(UfSP, "2019"), "1112501110");
    // A shorter code stays as it is: "111" is not padded to 10.
    EXPECT_EQ(TCodre("1.1.1").ToString(UfSP, "2019"), "111");
}
