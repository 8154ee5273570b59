/*
 * Checks the code validators and their data tables: list counts and contents, function and
 * subfunction codes, group and application pairs, the MA composition lists, and the OCA area
 * tables. The table-driven tests hand each row to confere as a lambda. confere expects either a
 * ConversionError or a boolean equal to whether the row's Esperado is V, and turns any other
 * platform::Error into a failure naming the row. contexto builds the Contexto in the order state,
 * exercise, cgc, plan flag. The plan flag is off and cgc empty unless a row gives them.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <QString>
#include <QStringList>

#include "esperado.h"

#include "checker/Aplicacao.h"
#include "checker/AreasOCA.h"
#include "checker/ComposicoesMA.h"
#include "checker/FuncaoSubfuncao.h"
#include "checker/ListasAplicacao.h"
#include "platform/errors.h"

using namespace checker;

namespace {

// The defaults keep most rows to state and exercise. Only some RR rows set the plan flag, and only
// one MG group row passes a cgc.
Contexto contexto(const char* uf, const char* mexer, bool plano = false, const char* cgc = "")
{
    return {QLatin1String(uf), QLatin1String(mexer), QLatin1String(cgc), plano};
}

// The call arrives as a lambda so that EXPECT_THROW and the try block can each run it. A non-Erro
// row runs it once. A throw that is not a platform::Error is not caught here and leaves the whole
// test.
template <typename Chamada>
void confere(Esperado esperado, Chamada chamada, const std::string& descricao)
{
    if (esperado == Erro) {
        EXPECT_THROW(chamada(), platform::ConversionError) << descricao;
        return;
    }
    try {
        EXPECT_EQ(chamada(), esperado == V) << descricao;
    } catch (const platform::Error& e) {
        ADD_FAILURE() << descricao << ": " << e.message().toStdString();
    }
}

// Collapses a list's values into a set, dropping order and repeats, so lists are compared by
// membership only.
QSet<qint64> conjunto(const ListaCodigos& lista)
{
    return QSet<qint64>(lista.valores().begin(), lista.valores().end());
}

} // namespace

// Each definition carries a name and an expected count, and the list found under that name must
// hold exactly that many codes. Every name returned by listasGrupoVinculoUsadas must then resolve
// in the application table without throwing. A name the group checks use but the table lacks is
// therefore caught here.
TEST(ListasAplicacao, EveryListHasItsCount)
{
    for (const TabelaListas* tabela : {&listasFuncao(), &listasAplicacao()}) {
        for (const DefinicaoLista& d : tabela->definicoes())
            EXPECT_EQ(tabela->lista(QString::fromUtf8(d.nome)).quantidade(), d.quantidade) << d.nome;
    }
    for (const QString& nome : listasGrupoVinculoUsadas())
        EXPECT_NO_THROW(listasAplicacao().lista(nome)) << nome.toStdString();
}

// Each subfunction list differs from the full list by exactly the codes the
// court names.
TEST(ListasAplicacao, SubfunctionListsDifferFromTheFullList)
{
    // sem holds the codes that are in F but missing from the named list. com holds the codes that
    // are in the list but missing from F.
    struct Diferenca {
        const char* lista;
        QSet<qint64> sem;
        QSet<qint64> com;
    };
    const Diferenca diferencas[] = {
        {"F1", {601, 602, 603, 604}, {}},
        {"F2", {601, 602, 603, 604, 847}, {}},
        {"F3", {602, 603}, {}},
        {"F4", {603, 604}, {}},
        {"F5", {847, 997}, {}},
        {"F6", {368, 847}, {779}},
        {"F7", {608, 609, 847}, {779}},
        {"F8", {608, 609, 847}, {}},
        {"F9", {847}, {}},
        {"F10", {368, 601, 602, 603, 604}, {}},
    };
    // F is the full list. Each subtract below works on a copy, because QSet::subtract changes the
    // set it is called on.
    const QSet<qint64> f = conjunto(listasFuncao().lista("F"));
    for (const Diferenca& d : diferencas) {
        const QSet<qint64> lista = conjunto(listasFuncao().lista(d.lista));
        // For F6 this means F minus F6 must be exactly {368, 847}, and F6 minus F exactly {779}.
        EXPECT_EQ(QSet<qint64>(f).subtract(lista), d.sem) << d.lista;
        EXPECT_EQ(QSet<qint64>(lista).subtract(f), d.com) << d.lista;
    }
}

TEST(FuncaoSubfuncao, TableOfCases)
{
    struct Caso {
        const char* uf;
        const char* mexer;
        bool plano;
        const char* x;
        Esperado esperado;
    };
    // The rows probe state-specific additions. 77 passes for MT, and for RR with the default plan,
    // but not for PE. An 11-digit text throws. A non-numeric exercise throws for RR but passes for
    // PE, so the year is expected to be converted only on the RR path.
    const Caso funcoes[] = {
        {"PE", "2024", false, "0", F}, {"PE", "2024", false, "00", F}, {"PE", "2024", false, "29", F},
        {"PE", "2024", false, "77", F}, {"MT", "2024", false, "77", V}, {"MT", "2024", false, "29", F},
        {"RR", "2024", true, "77", V}, {"RR", "2024", true, "0", V}, {"RR", "2013", false, "50", V},
        {"RR", "2014", false, "50", F}, {"RR", "2024", true, "", F}, {"RR", "2024", true, "abc", F},
        {"CE", "2024", false, "99", V}, {"SP", "2024", false, "1.0", V}, {"PE", "2024", false, "", F},
        {"PE", "ano", false, "12", V}, {"PE", "2024", false, "12345678901", Erro},
        {"RR", "ano", false, "12", Erro},
    };
    // The lambda captures c by reference. That is sound because confere calls it before the loop
    // moves on.
    for (const Caso& c : funcoes)
        confere(c.esperado, [&] { return validaFuncao(contexto(c.uf, c.mexer, c.plano), c.x); },
                std::string("funcao ") + c.uf + " " + c.mexer + " " + c.x);

    struct CasoSub {
        const char* uf;
        const char* mexer;
        bool plano;
        const char* x;
        const char* ano;
        Esperado esperado;
    };
    // The fifth field is the third argument of validaSubfuncao. For MS 601 it turns F into V when
    // it is "2019", and for PE a lone blank there throws.
    const CasoSub subfuncoes[] = {
        {"MS", "2024", false, "601", "", F}, {"MS", "2024", false, "601", "2019", V},
        {"MS", "2024", false, "602", "2019", V}, {"MS", "2024", false, "603", "2019", F},
        {"SP", "2022", false, "601", "", V}, {"SP", "2023", false, "601", "", F},
        {"PE", "2014", false, "847", "", F}, {"PE", "2013", false, "847", "", F}, {"CE", "2024", false, "847", "", V},
        {"MT", "2024", false, "779", "", V}, {"MT", "2015", false, "779", "", V}, {"PE", "2024", false, "779", "", F},
        {"RR", "2024", true, "779", "", V}, {"RR", "2024", false, "847", "", F},
        {"MT", "2016", false, "368", "", F}, {"MT", "2015", false, "368", "", V}, {"MG", "2020", false, "368", "", F},
        {"MG", "2019", false, "368", "", V}, {"RR", "2013", false, "847", "", V}, {"ES", "2013", false, "601", "", V},
        {"ES", "2014", false, "601", "", F}, {"PE", "2024", false, "0.31", "", V}, {"PE", "2024", false, "", "", F},
        {"PE", "2024", false, "031", " ", Erro}, {"PE", "ano", false, "031", "", Erro},
        {"BA", "2013", false, "601", "", V}, {"BA", "2014", false, "601", "", F},
    };
    for (const CasoSub& c : subfuncoes)
        confere(c.esperado, [&] { return validaSubfuncao(contexto(c.uf, c.mexer, c.plano), c.x, c.ano); },
                std::string("subfuncao ") + c.uf + " " + c.mexer + " " + c.x + " ano=" + c.ano);
}

// Each row runs two checks on the same text and expects a separate result from each. Empty or
// blank text can pass verificaGrupoVinculo while validaVingrupo rejects it. For example, CE 2024
// gives V then F for "", and V then V for "x".
TEST(Aplicacao, GroupTableOfCases)
{
    struct Caso {
        const char* uf;
        const char* mexer;
        bool plano;
        const char* x;
        Esperado verifica;
        Esperado valida;
        const char* cgc = "";
    };
    // Non-numeric text throws in both checks for SP. RN 2021 accepts "abc" in both, and RN 2019
    // throws for empty text in the first check only.
    const Caso casos[] = {
        {"CE", "2024", false, "", V, F}, {"CE", "2024", false, " ", V, F}, {"CE", "2024", false, "x", V, V},
        {"PI", "2012", false, "", V, F}, {"MG", "2024", false, "", V, F}, {"SP", "2024", false, "", F, F},
        {"GO", "2024", false, "", F, F}, {"RS", "2024", false, "", F, F}, {"MS", "2014", false, "", F, F},
        {"MS", "2013", false, "", V, F}, {"PE", "2024", false, " ", V, F},
        {"PI", "2016", false, "250", F, F}, {"PI", "2015", false, "250", V, V}, {"PI", "2017", false, "250", V, V},
        {"PI", "2021", false, "999", F, F}, {"PI", "2022", false, "999", V, V}, {"PI", "2020", false, "410", F, F},
        {"RR", "2015", true, "999", V, V}, {"RR", "2015", false, "999", F, F}, {"RR", "2022", false, "0", F, F},
        {"RR", "2022", false, "115", V, V},
        {"GO", "2019", false, "81", F, F}, {"GO", "2019", false, "500", V, V}, {"GO", "2019", false, "777", V, V},
        {"GO", "2020", false, "81", V, V}, {"GO", "2023", false, "97", V, V},
        {"RN", "2019", false, "", Erro, F}, {"RN", "2020", false, "961", V, V}, {"RN", "2019", false, "961", F, F},
        {"RN", "2021", false, "abc", V, V},
        {"ES", "2024", false, "0111", V, V}, {"ES", "2024", false, "110", F, F}, {"ES", "2024", false, "126", F, F},
        {"MS", "2019", false, "61", F, F}, {"MS", "2019", false, "75", V, V}, {"MS", "2020", false, "335", V, V},
        {"SP", "2017", false, "0", V, V}, {"SP", "2018", false, "0", F, F}, {"SP", "2023", false, "610", F, F},
        {"SP", "2022", false, "610", V, V}, {"RS", "2024", false, "10", F, F},
        {"MG", "2019", false, "", F, F}, {"MG", "2017", false, "", V, F, "21401757/0001-67"},
        {"MG", "2019", false, "59", F, F}, {"MG", "2021", false, "63", V, V}, {"MG", "2022", false, "10", F, F},
        {"SP", "2024", false, "abc", Erro, Erro},
    };
    for (const Caso& c : casos) {
        // Built once per row and shared by both lambdas, so both checks see the same context.
        const Contexto ctx = contexto(c.uf, c.mexer, c.plano, c.cgc);
        // The text is quoted in the description so that empty and blank inputs can be told apart
        // in a failure.
        const std::string d = std::string(c.uf) + " " + c.mexer + " \"" + c.x + "\"";
        confere(c.verifica, [&] { return verificaGrupoVinculo(ctx, c.x); }, "verifica " + d);
        confere(c.valida, [&] { return validaVingrupo(ctx, c.x); }, "vingrupo " + d);
    }
}

// The group and the code reach validaAplicacao as separate texts, so padding on either one can
// change the result.
TEST(Aplicacao, PairTableOfCases)
{
    struct Caso {
        const char* uf;
        const char* mexer;
        const char* grupo;
        const char* codigo;
        Esperado esperado;
    };
    // For SP 2023, group 110 accepts "000" and "0000" but not "001", and "0261" is rejected. A
    // non-numeric SP group throws, while RN 2021 accepts "x" with "y" and PE accepts two empty
    // texts.
    const Caso casos[] = {
        {"SP", "2023", "261", "003", V}, {"SP", "2023", "261", "004", F}, {"SP", "2022", "261", "003", F},
        {"SP", "2022", "274", "002", V}, {"SP", "2021", "271", "1", V}, {"SP", "2020", "261", "001", F},
        {"SP", "2023", "0261", "001", F}, {"SP", "2023", "110", "001", F}, {"SP", "2023", "110", "000", V},
        {"SP", "2023", "110", "0000", V}, {"SP", "2023", "100", "123", V}, {"SP", "2023", "", "000", F},
        {"SP", "2023", "100", " ", F},
        {"ES", "2024", "151", "030", V}, {"ES", "2024", "151", "031", F}, {"ES", "2024", "151", "000", F},
        {"ES", "2024", "111", "000", V}, {"ES", "2024", "125", "000", F}, {"ES", "2024", "125", "005", V},
        {"ES", "2024", "390", "90", V}, {"ES", "2024", "920", "30", F}, {"ES", "2024", "214", "210", V},
        {"ES", "2024", "90", "1", F},
        {"RN", "2019", "111", "116", V}, {"RN", "2019", "111", "000", V}, {"RN", "2019", "111", "0", F},
        {"RN", "2019", "111", "00", F}, {"RN", "2020", "560", "40", V}, {"RN", "2019", "560", "000", F},
        {"RN", "2020", "111", "116", F}, {"RN", "2021", "x", "y", V}, {"RN", "2021", " ", "y", F},
        {"RR", "2022", "0", "qualquer", F}, {"RR", "2022", "560", "qualquer", V}, {"RR", "2021", "0", "1", V},
        {"RR", "2021", " ", "1", F},
        {"PE", "2024", "", "", V}, {"SP", "2023", "abc", "000", Erro},
    };
    for (const Caso& c : casos)
        confere(c.esperado, [&] { return validaAplicacao(contexto(c.uf, c.mexer), c.grupo, c.codigo); },
                std::string(c.uf) + " " + c.mexer + " " + c.grupo + "/" + c.codigo);
}

// SP over the years: 0 passes the group check up to 2017 and is never an
// application; numbered groups take codes 1 to 2 (1 to 3 from 2023); group
// 600 is open up to 2022.
TEST(Aplicacao, SaoPauloOverTheYears)
{
    // The range starts before and ends after every year where a rule changes, so each boundary is
    // checked from both sides.
    for (int ano = 2014; ano <= 2025; ++ano) {
        const QString mexer = QString::number(ano);
        const Contexto ctx{QStringLiteral("SP"), mexer, QString(), false};
        EXPECT_EQ(verificaGrupoVinculo(ctx, "0"), ano <= 2017) << ano;
        EXPECT_FALSE(validaAplicacao(ctx, "0", "000")) << ano;
        EXPECT_EQ(validaAplicacao(ctx, "600", "123"), ano <= 2022) << ano;
        // Numbered groups are checked only from 2021 on. Earlier years test only group 0 and group
        // 600.
        if (ano < 2021)
            continue;
        for (const char* grupo : {"261", "262", "263", "271", "272", "273", "274"}) {
            for (int codigo = 1; codigo <= 4; ++codigo) {
                // Codes 1 and 2 always pass, 3 only from 2023, and 4 never. For example, 2022 with
                // code 3 expects false.
                const bool aceito = codigo <= 2 || (codigo == 3 && ano >= 2023);
                // The code is padded to three digits, so codigo 3 is sent as "003".
                EXPECT_EQ(validaAplicacao(ctx, grupo, QStringLiteral("%1").arg(codigo, 3, 10, QLatin1Char('0'))), aceito)
                    << ano << " " << grupo << " " << codigo;
            }
        }
    }
}

TEST(ComposicoesMA, ListsAndChecks)
{
    // The expected size of each of the three definitions. Each is checked both against the stored
    // count and against what leComposicoes actually reads, so a table and its declared count
    // cannot drift apart.
    const int quantidades[] = {56, 57, 73};
    ASSERT_EQ(definicoesComposicoes().size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(leComposicoes(definicoesComposicoes()[i]).size(), quantidades[i]);
        EXPECT_EQ(definicoesComposicoes()[i].quantidade, quantidades[i]);
    }
    // PE has no compositions in any year tested, and MA has none in 2017. MA 2030 gets the
    // 73-entry list.
    EXPECT_TRUE(composicoes("PE", "2019").isEmpty());
    EXPECT_TRUE(composicoes("MA", "2017").isEmpty());
    EXPECT_EQ(composicoes("MA", "2030").size(), 73);
    EXPECT_EQ(composicoes("MA", "2018").first(), "0.1.00.000000");
    EXPECT_EQ(composicoes("MA", "2018").last(), "0.2.93.000000");

    // composicaoValida takes the four parts by reference and rewrites them. d "49" comes back as
    // "000049" in 2019 but as "000000049" in 2020, so the padded width depends on the exercise.
    QString a = "0", b = "1", c = "15", d = "49";
    EXPECT_TRUE(composicaoValida("MA", "2019", a, b, c, d));
    EXPECT_EQ(d, "000049");
    a = "0", b = "1", c = "14", d = "8";
    EXPECT_FALSE(composicaoValida("MA", "2019", a, b, c, d));
    EXPECT_TRUE(composicaoValida("MA", "2018", a, b, c, d));
    // In 2020 a nine-digit d such as "115000049" passes with an empty a, and a is filled in as
    // "0".
    a = "", b = "1", c = "15", d = "115000049";
    EXPECT_TRUE(composicaoValida("MA", "2020", a, b, c, d));
    EXPECT_EQ(a, "0");
    a = "0", b = "1", c = "15", d = "49";
    EXPECT_FALSE(composicaoValida("MA", "2020", a, b, c, d));
    EXPECT_EQ(d, "000000049");
    // A c of "150" is rejected and left unchanged.
    a = "0", b = "1", c = "150", d = "49";
    EXPECT_FALSE(composicaoValida("MA", "2019", a, b, c, d));
    EXPECT_EQ(c, "150");
    // With a as "x" and the other parts empty, MA 2021 and PE with a non-numeric year both pass,
    // and b stays empty. MA with a non-numeric year throws instead.
    a = "x", b = "", c = "", d = "";
    EXPECT_TRUE(composicaoValida("MA", "2021", a, b, c, d));
    EXPECT_TRUE(composicaoValida("PE", "ano", a, b, c, d));
    EXPECT_EQ(b, "");
    EXPECT_THROW(composicaoValida("MA", "ano", a, b, c, d), platform::ConversionError);
}

// Lines are separated by \r, and every entry is followed by two spaces. A prefix such as "0.2."
// keeps only the entries that start with it. With no prefix, 56 entries at five a line give 11
// full lines plus one line holding only "0.2.93.000000".
TEST(ComposicoesMA, DisplayText)
{
    EXPECT_EQ(composicaoValidaString("PE", "2019", ""), "");
    EXPECT_EQ(composicaoValidaString("MA", "2018", "0.2."),
              "\r0.2.03.000000  0.2.12.000000  0.2.13.000000  0.2.92.000000  0.2.93.000000  ");
    const QStringList linhas = composicaoValidaString("MA", "2018", "").split('\r');
    EXPECT_EQ(linhas.size(), 12);   // 56 compositions, five a line
    EXPECT_EQ(linhas.first(), "0.1.00.000000  0.1.01.000000  0.1.02.000000  0.1.05.000015  0.1.05.000016  ");
    EXPECT_EQ(linhas.last(), "0.2.93.000000  ");
}

// 26 area rows and 6 sub-area rows are expected, and each row is looked up in both forms.
TEST(AreasOCA, EveryRowInBothFormsAndTheEdges)
{
    EXPECT_EQ(areasOCA().size(), 26);
    EXPECT_EQ(subAreasOCA().size(), 6);
    for (const LinhaAreaOCA& linha : areasOCA()) {
        // section('|', -1) takes the last subfunction, so "a|b|302" gives "302". Rows without
        // subfunctions are looked up with "999".
        const QString sub = linha.subfuncoes ? QString::fromLatin1(linha.subfuncoes).section('|', -1) : "999";
        const QStringList areas = QString::fromUtf8(linha.areas).split('|');
        // The "D" form must contain each full area text, and the "V" form each code before " - ".
        const QStringList d = carregaAreasOCA(linha.funcao, sub, "D");
        const QStringList v = carregaAreasOCA(linha.funcao, sub, "V");
        for (const QString& area : areas) {
            EXPECT_TRUE(d.contains(area)) << area.toStdString();
            EXPECT_TRUE(v.contains(area.section(" - ", 0, 0))) << area.toStdString();
        }
    }
    // Sub-area lookups must equal the stored list exactly and in order. The "V" form keeps only
    // the codes.
    for (const LinhaSubAreaOCA& linha : subAreasOCA()) {
        const QStringList sub = QString::fromUtf8(linha.subAreas).split('|');
        EXPECT_EQ(carregaSubAreasOCA(linha.area, "D"), sub);
        QStringList codigos;
        for (const QString& s : sub)
            codigos << s.section(" - ", 0, 0);
        EXPECT_EQ(carregaSubAreasOCA(linha.area, "V"), codigos);
    }
    EXPECT_EQ(carregaAreasOCA("10", "302", "V"), QStringList({"1.1", "1.2", "1.3", "1.7"}));
    EXPECT_EQ(carregaAreasOCA("08", "243", "V"), QStringList({"3.2", "3.3", "3.4"}));
    EXPECT_EQ(carregaAreasOCA("27", "001", "D"), QStringList({QString::fromUtf8("2.12 - Desporto e Lazer")}));
    EXPECT_TRUE(carregaAreasOCA("27", " ", "D").isEmpty());
    // The function code "4" without its leading zero finds nothing while "04" finds one area, and
    // the form letter is case sensitive: "d" gives an empty list.
    EXPECT_TRUE(carregaAreasOCA("4", "122", "D").isEmpty());
    EXPECT_TRUE(carregaAreasOCA("04", "122", "d").isEmpty());
    EXPECT_EQ(carregaAreasOCA("04", "122", "D").size(), 1);
    EXPECT_TRUE(carregaAreasOCA("10", "999", "D").isEmpty());
    EXPECT_TRUE(carregaSubAreasOCA("3.2", "D").isEmpty());
    EXPECT_TRUE(carregaSubAreasOCA(" ", "D").isEmpty());
}
