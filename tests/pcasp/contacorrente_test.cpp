/*
 * Tests pcasp::ContaCorrente and the catalogues it dispatches to. PE's key expressions, column
 * names and select texts are checked by type and year band. Types and modes a catalogue does not
 * list return the passed result unchanged. States with no catalogue of their own get the default
 * answers. Each listed state gets, through the dispatch, exactly what its catalogue function gives
 * when called directly. A TPCASP rules context built over a data access with empty answers is also
 * checked to answer for its own state and exercise.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

#include "pcasp/uPCASP.h"
#include "pcasp/uPCASPContaCorrente.h"
#include "platform/errors.h"

// Expected texts are copied from the court catalogue as published, blanks included.
namespace {

// The ISF code that PE's keys embed. It takes the stored ISF, or the plan's value when the stored
// one is null, and gives '1' for 'F', '2' for 'P' and '99' otherwise.
const QString kCodigoISF = QStringLiteral(
    "CASE   WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1'   WHEN "
    "coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'P' THEN '2' ELSE '99' END");

// pe() passes no starting result, so a call that gets no answer returns an invalid QVariant.
QVariant pe(const char* ano, int tipo, const char* modo)
{
    return pcasp::ContaCorrente(QStringLiteral("PE"), QString::fromLatin1(ano), tipo, QString::fromLatin1(modo));
}

// A rules context read from empty tables: the state's own plan.
class SemDados : public IPCASPDataAccess {
public:
    // Both queries answer with an empty DataPacket and record nothing.
    platform::DataPacket ExecutaSQLPCASP(const QString&) override { return {}; }
    platform::DataPacket ExecutaSQL(const QString&) override { return {}; }
};

} // namespace

TEST(ContaCorrentePE, KeyExpressionsByTypeAndYear)
{
    struct Caso {
        const char* ano;
        int tipo;
        QString chave;
    };
    // As the year grows, the keys move from VINCODIGO.VINCODIGO_TCE to
    // CONDIA_TCE.VINGRUPO||VINCODIGO and then to CONDIA_TCE.FONRO. The type 3 cases from 2018 also
    // cut CODRE to its first 8 characters before padding with '000' and taking the rightmost 11.
    const Caso casos[] = {
        {"2024", 0, "CONDIA_TCE.UG||CONDIA_TCE.BALCO||" + kCodigoISF + "  AS ISF "},
        {"2024", 1, kCodigoISF},
        {"2014", 2, "REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)"
                    "||VINCODIGO.VINCODIGO_TCE),'.','') "},
        {"2020", 2, "REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)"
                    "||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)),'.','') "},
        {"2021", 2, "REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)"
                    "||(CONDIA_TCE.FONRO)),'.','') "},
        {"2014", 3, "REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)|| VINCODIGO.VINCODIGO_TCE), '.', '')"},
        {"2017", 3, "REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)), '.', '')"},
        {"2018", 3, "REPLACE((RIGHT(substring(CONDIA_TCE.CODRE from 1 for 8)||'000',11)||(CONDIA_TCE.VINGRUPO||"
                    "CONDIA_TCE.VINCODIGO)), '.', '')"},
        {"2024", 3, "REPLACE((RIGHT(substring(CONDIA_TCE.CODRE from 1 for 8)||'000',11)||(CONDIA_TCE.FONRO)), '.', '')"},
        {"2013", 4, "REPLACE((CONDIA_TCE.ANO_DOC||CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC "
                    "from 1 for 9)||VINCODIGO.VINCODIGO_TCE),'.','') "},
        {"2015", 4, "REPLACE((CONDIA_TCE.ANO_DOC||CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC "
                    "from 1 for 9)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)),'.','') "},
        {"2022", 4, "REPLACE((CONDIA_TCE.ANO_DOC||CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC "
                    "from 1 for 9)||(CONDIA_TCE.FONRO)),'.','') "},
        {"2014", 5, "REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)"
                    "||VINCODIGO.VINCODIGO_TCE||CONDIA_TCE.ANO_DOC),'.','') "},
        {"2019", 5, "REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)"
                    "||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)||CONDIA_TCE.ANO_DOC),'.','') "},
        {"2021", 5, "REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)"
                    "||(CONDIA_TCE.FONRO)||CONDIA_TCE.ANO_DOC),'.','') "},
        {"2024", 6, "REPLACE(( RIGHT(('000'||CONDIA_TCE.BANCO),3)    || RIGHT(('000000'||CONDIA_TCE.AGENCIA),5) || "
                    "RIGHT(('0'||CONDIA_TCE.DVAGENCIA),1) ||  RIGHT(('00000000000'||CONDIA_TCE.CONTA_XML),11) || "
                    "RIGHT(('0'||CONDIA_TCE.DVCONTA_XML),1) || " + kCodigoISF + "),'.','') "},
        {"2014", 7, "VINCODIGO.VINCODIGO_TCE "},
        {"2015", 7, "(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO) "},
        {"2021", 7, "(CONDIA_TCE.FONRO) "},
    };
    // Mode "G" returns the key as one string. The message names the year and type so the cases can
    // be told apart.
    for (const Caso& c : casos)
        EXPECT_EQ(pe(c.ano, c.tipo, "G").toString(), c.chave) << c.ano << " type " << c.tipo;
}

TEST(ContaCorrentePE, ColumnsAndSelectLists)
{
    // Type 6 names the bank, branch and account parts, with their check digits, that its key pads
    // with RIGHT.
    EXPECT_EQ(pe("2024", 6, "A").toStringList(),
              QStringList({"UG", "BALCO", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML", "ISF"}));
    EXPECT_EQ(pe("2020", 3, "A").toStringList(), QStringList({"UG", "BALCO", "CODRE", "VINGRUPO", "VINCODIGO"}));
    EXPECT_EQ(pe("2021", 3, "A").toStringList(), QStringList({"UG", "BALCO", "CODRE", "FONRO"}));
    // Type 5 from 2021: the names carry CDCATEC, the select list does not.
    EXPECT_EQ(pe("2021", 5, "A").toStringList(),
              QStringList({"UG", "BALCO", "ANO_DOC", "CDFUNCAO", "CDSUBFUNCAO", "CDCATEC", "FONRO"}));
    EXPECT_EQ(pe("2021", 5, "S").toString(),
              "CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.ANO_DOC, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, "
              "CONDIA_TCE.FONRO ");
    EXPECT_EQ(pe("2024", 0, "S").toString(),
              "CONDIA_TCE.UG,CONDIA_TCE.BALCO,COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ");
    // For 2010, type 7 separates UG and BALCO with ", ", unlike the other PE texts above.
    EXPECT_EQ(pe("2010", 7, "S").toString(), "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO ");
}

TEST(ContaCorrentePE, UnlistedTypesAndModesLeaveTheResultAlone)
{
    // A non-empty starting value makes an untouched result visible. It is checked for types 8 and
    // -1 in every mode, and for type 2 with lowercase, unknown or empty modes.
    const QVariant entrada(QStringLiteral("como veio"));
    for (const int tipo : {8, -1})
        for (const char* modo : {"A", "S", "G"})
            EXPECT_EQ(pcasp::ContaCorrente("PE", "2024", tipo, modo, entrada), entrada) << tipo << modo;
    for (const char* modo : {"a", "X", "g", ""})
        EXPECT_EQ(pcasp::ContaCorrente("PE", "2024", 2, modo, entrada), entrada) << modo;
    // With no starting result the value stays invalid, so PE has no type 9 key in mode "G".
    EXPECT_FALSE(pe("2024", 9, "G").isValid());
}

TEST(ContaCorrente, DispatchByPlanState)
{
    // States without a catalogue of their own: the default, whatever the type.
    for (const char* uf : {"DF", "CE", "RN", ""}) {
        // For states with no catalogue of their own, the default gives UG, BALCO and ISF for type
        // 3. It also gives a key for type 42 with exercise "x", so neither of these calls throws.
        EXPECT_EQ(pcasp::ContaCorrente(uf, "2024", 3, "A").toStringList(), QStringList({"UG", "BALCO", "ISF"})) << uf;
        EXPECT_EQ(pcasp::ContaCorrente(uf, "x", 42, "G").toString(),
                  "CONDIA_TCE.UG||CONDIA_TCE.BALCO||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)");
        EXPECT_EQ(pcasp::ContaCorrente(uf, "2024", 1, "S").toString(),
                  "CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ");
    }
    // SP and GO answer no key; the result stays as passed.
    for (const char* uf : {"SP", "GO"})
        EXPECT_FALSE(pcasp::ContaCorrente(uf, "2024", 2, "G").isValid()) << uf;
    // The plan state is compared exactly.
    EXPECT_EQ(pcasp::ContaCorrente("pe", "2024", 7, "G").toString().left(25), "CONDIA_TCE.UG||CONDIA_TCE");
}

TEST(ContaCorrente, BandedTypesNeedANumericExercise)
{
    // Type 1's key has no year band, so an empty exercise is answered. Type 2 has to convert the
    // exercise and throws.
    EXPECT_EQ(pe("", 1, "G").toString(), kCodigoISF);   // no year band
    EXPECT_THROW(pe("", 2, "G"), platform::Error);
}

TEST(ContaCorrente, TheRulesContextAnswersForItsPlanStateAndExercise)
{
    // One data access with empty answers is shared by all three contexts.
    auto dados = std::make_shared<SemDados>();
    TPCASP pernambuco(QStringLiteral("PE"), QStringLiteral("2015"), dados, 1);
    // GetContaCorrente uses the context's own state and exercise, here PE in 2015, and gives the
    // 2015 type 7 key seen above.
    EXPECT_EQ(pernambuco.GetContaCorrente(7, QStringLiteral("G")).toString(),
              "(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO) ");
    // Before 2014 PE used the default plan, whose rules give no key.
    TPCASP antigo(QStringLiteral("PE"), QStringLiteral("2013"), dados, 1);
    EXPECT_FALSE(antigo.GetContaCorrente(7, QStringLiteral("G")).isValid());
    TPCASP distrito(QStringLiteral("DF"), QStringLiteral("2024"), dados, 1);
    // DF answers type 5 with the same three default names it gives for type 3.
    EXPECT_EQ(distrito.GetContaCorrente(5, QStringLiteral("A")).toStringList(), QStringList({"UG", "BALCO", "ISF"}));
}

TEST(ContaCorrente, EachPlanStateReachesItsCatalogue)
{
    using Catalogo = void (*)(const pcasp::ContextoContaCorrente&, int, const QString&, QVariant&);
    // Every state with a catalogue, with GO mapped to SP's function. The entries must match
    // Catalogo, which fills the result in place.
    const struct {
        const char* uf;
        Catalogo catalogo;
    } estados[] = {
        {"AC", pcasp::ContaCorrenteAC}, {"AM", pcasp::ContaCorrenteAM}, {"BA", pcasp::ContaCorrenteBA},
        {"MT", pcasp::ContaCorrenteMT}, {"MG", pcasp::ContaCorrenteMG}, {"PA", pcasp::ContaCorrentePA},
        {"PB", pcasp::ContaCorrentePB}, {"PR", pcasp::ContaCorrentePR}, {"PI", pcasp::ContaCorrentePI},
        {"RO", pcasp::ContaCorrenteRO}, {"RR", pcasp::ContaCorrenteRR}, {"SE", pcasp::ContaCorrenteSE},
        {"SP", pcasp::ContaCorrenteSP}, {"GO", pcasp::ContaCorrenteSP},
    };
    // The default type 3 select text, used below to show that no listed state falls back to it.
    QVariant padrao;
    pcasp::ContaCorrentePadrao(3, "S", padrao);
    for (const auto& e : estados) {
        const pcasp::ContextoContaCorrente contexto{e.uf, "2024", " CONDIA_TCE.FONRO "};
        // "TCES" is outside "A", "S" and "G", so it checks that an untouched "antes" matches too.
        for (const char* modo : {"A", "S", "G", "TCES"}) {
            QVariant direto = QStringLiteral("antes");
            // The direct call writes into direto in place. The dispatched call starts from "antes"
            // and must end with the same value.
            e.catalogo(contexto, 3, modo, direto);
            EXPECT_EQ(pcasp::ContaCorrente(contexto, 3, modo, QStringLiteral("antes")), direto) << e.uf << modo;
        }
        // Differing from the default text shows that each state reaches a catalogue of its own for
        // type 3.
        EXPECT_NE(pcasp::ContaCorrente(contexto, 3, "S"), padrao) << e.uf;
    }
    // PE answers through its own catalogue too.
    EXPECT_EQ(pcasp::ContaCorrente("PE", "2024", 3, "A").toStringList(), QStringList({"UG", "BALCO", "CODRE", "FONRO"}));
}
