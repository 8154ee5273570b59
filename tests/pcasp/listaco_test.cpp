// CO code lists: the entries and source sets, the rules by year, kind,
// source, nature or function and indicator, and each kind of target.

#include <gtest/gtest.h>

#include <QComboBox>

#include "contexto_fixture.h"
#include "pcasp/uPCASPListaCo.h"
#include "platform/ui/listas.h"

using pcaspteste::contexto;

namespace {

// These are the ten codes that follow "0" when the capitalisation set is offered, in the order the
// list calls add them.
const QStringList kCapitalizacao = {"1111", "1121", "1122", "1123", "1124", "1125", "1131", "1132", "1141", "1151"};
// These are the ten repartition codes. When both sets are offered they come after the
// capitalisation codes.
const QStringList kReparticao = {"2111", "2121", "2122", "2123", "2124", "2125", "2131", "2132", "2141", "2151"};

// Pairs the codes a list call left in its target with the boolean the call returned.
struct Resposta {
    QStringList codigos;
    bool resultado;
};

Resposta receita(const char* ano, const QString& fonte, const QString& tipo, const QString& funcao,
                 const QString& natureza, int indicador = 0)
{
    // The list starts with a stale entry, so each case shows whether the call replaced it. A false
    // result with {"0"} or {} still means the old entry was dropped.
    QStringList lista{"velho"};
    // Every case runs in a PE context; only the year changes.
    const bool r = contexto("PE", ano)->ListaCoReceita(&lista, fonte, tipo, funcao, natureza, indicador);
    return {lista, r};
}

Resposta despesa(const char* ano, const QString& fonte, int indicador = 0)
{
    // ComboValores hands back, through Valores(), the codes it was given, and those are what the
    // cases compare.
    platform::ui::ComboValores combo;
    const bool r = contexto("PE", ano)->ListaCoDespesa(&combo, fonte, indicador);
    return {combo.Valores(), r};
}

} // namespace

TEST(ListaCo, EntriesAndSourceSets)
{
    const QList<pcasp::EntradaCo>& entradas = pcasp::EntradasCo();
    // There are 34 entries, and the loop checks that 6 of them are flagged antiga.
    EXPECT_EQ(entradas.size(), 34);
    int antigas = 0;
    for (const pcasp::EntradaCo& e : entradas) {
        antigas += e.antiga ? 1 : 0;
        // An entry's code is the first four characters of its caption, so "1111-Plano..." gives
        // "1111". The exception is captions starting with 0000, whose code is "0".
        EXPECT_EQ(e.codigo, e.legenda.startsWith("0000") ? QString("0") : e.legenda.left(4));
    }
    EXPECT_EQ(antigas, 6);
    // The two exclusion lists hold 44 and 55 sources. removeDuplicates returns how many it
    // removed, so the zeros below mean neither list has a duplicate.
    EXPECT_EQ(pcasp::FontesExcluidasEmendaUniao().size(), 44);
    EXPECT_EQ(pcasp::FontesExcluidasEmendaEstados().size(), 55);
    EXPECT_EQ(QStringList(pcasp::FontesExcluidasEmendaUniao()).removeDuplicates(), 0);
    EXPECT_EQ(QStringList(pcasp::FontesExcluidasEmendaEstados()).removeDuplicates(), 0);
    // Checks the two constants above: twenty codes in all.
    EXPECT_EQ(kCapitalizacao.size() + kReparticao.size(), 20);
    // captions quoted as they are: en dash before "Fundo" in the capitalisation
    // captions, a hyphen in the repartition ones, "Previdênciario" in the old ones
    EXPECT_TRUE(entradas.at(4).legenda.contains(QString::fromUtf8("Executivo – Fundo")));
    // This old entry's code is 1111, the same as the first capitalisation code, so old and current
    // entries can share a code.
    EXPECT_EQ(entradas.at(5).legenda, QString::fromUtf8("1111-Plano Previdênciario - Poder Executivo"));
}

TEST(ListaCoReceita, RulesByYearKindAndArguments)
{
    // One ListaCoReceita call: year, source, kind, function, nature and indicator go in; the
    // expected codes and result come out.
    struct Caso {
        const char* ano;
        const char* fonte;
        const char* tipo;
        const char* funcao;
        const char* natureza;
        int indicador;
        QStringList codigos;
        bool resultado;
    };
    // Before 2022, "0" is last for 1.410 and 1.420 but first for 1.940 and 2.001. From 2022 on, a
    // false result can still leave {"0"}, as with kind X or with 1.621 in 2022. The expense kind
    // in 2022 shows how function and indicator combine: 1.500 with function 12 and indicator 8
    // gives 1001 plus the first two codes of each set, while 1.502 with function 10 gives 1002.
    const Caso casos[] = {
        // before 2022 only the source counts
        {"2021", "1.410.0000", "R", "", "", 0, {"1111", "1121", "1123", "0"}, true},
        {"2021", "1.420.0000", "D", "12", "", 8, {"2111", "2121", "2123", "0"}, true},
        {"2021", "1.550.0000", "", "", "", 0, {"3110"}, true},
        {"2021", "1.940.0000", "R", "", "", 0, {"0", "3110", "3120"}, true},
        {"2021", "1.970.0000", "R", "", "", 0, {}, false},
        {"2021", "2.001.0000", "R", "", "", 0, {"0", "3110", "3120"}, true},
        // from 2022, a kind neither "R" nor "D"
        {"2022", "1.500.0000", "X", "12", "1.1.1", 8, {"0"}, false},
        // revenue
        {"2022", "1.621.0000", "R", "", "2.4.1.1.51.9.0", 0, {"0"}, false},
        {"2023", "1.621.0000", "R", "", "2.4.1.1.51.9.0", 0, {"0", "3110", "3120", "3210", "3220"}, true},
        {"2022", "1.500.0000", "R", "", "1.1.1.2.50", 8, {"0", "1001", "1002", "2111", "2121"}, true},
        {"2022", "1.500.0000", "R", "", "1.7.1.9.61", 0, {"0", "1001", "1002"}, true},
        {"2022", "1.718.0000", "R", "", "1.7.1.9.62", 0, {"0", "1001"}, true},
        {"2022", "1.800.0000", "R", "", "1.9.9", 0, {"0", "1111", "1121"}, true},
        {"2022", "1.801.0000", "R", "", "1.9.9", 0, {"0", "2111", "2121"}, true},
        {"2022", "1.540.0000", "R", "", "1.7.1.5", 0, {"0", "1070"}, true},
        {"2022", "1.700.0000", "R", "", "1.3.2.1", 0, {"0", "3110", "3120"}, true},
        {"2023", "1.710.0000", "R", "", "1.3.2.1.02.0", 0, {"0", "3210", "3220"}, true},
        {"2022", "1.711.0000", "R", "", "1.9.9", 0, {"0", "1001", "1002"}, true},
        // expense kind of ListaCoReceita
        {"2022", "1.500.0000", "D", "12", "", 8, {"0", "1001", "1111", "1121", "2111", "2121"}, true},
        {"2022", "1.502.0000", "D", "10", "", 0, {"0", "1002"}, true},
        {"2022", "1.718.0000", "D", "12", "", 0, {"0", "1001"}, true},
        {"2022", "1.543.0000", "D", "", "", 0, {"0", "1070"}, true},
        {"2022", "1.660.0000", "D", "", "", 0, {"0", "3110", "3120"}, true},
        {"2023", "1.600.0000", "D", "", "", 0, {"0", "3110", "3120"}, true},
        {"2023", "1.999.0000", "D", "", "", 0, {"0", "3110", "3120", "3210", "3220"}, true},
    };
    // Each failure message names its case by year, source, kind and nature.
    for (const Caso& c : casos) {
        const Resposta r = receita(c.ano, c.fonte, c.tipo, c.funcao, c.natureza, c.indicador);
        EXPECT_EQ(r.codigos, c.codigos) << c.ano << " " << c.fonte << " " << c.tipo << " " << c.natureza;
        EXPECT_EQ(r.resultado, c.resultado) << c.ano << " " << c.fonte << " " << c.tipo << " " << c.natureza;
    }
}

TEST(ListaCoDespesa, RulesByYearSourceAndIndicator)
{
    // In 2023, source 1.501 with indicator 8 offers both sets, capitalisation first. With
    // indicator 0 only "0" remains and the call returns false.
    EXPECT_EQ(despesa("2023", "1.501.0000", 8).codigos, QStringList{"0"} + kCapitalizacao + kReparticao);
    EXPECT_TRUE(despesa("2023", "1.501.0000", 8).resultado);
    EXPECT_EQ(despesa("2023", "1.501.0000", 0).codigos, QStringList{"0"});
    EXPECT_FALSE(despesa("2023", "1.501.0000", 0).resultado);
    // In 2022 the sources give: 1.500 → 1001 and 1002; 1.718 → only 1001; 1.800 → the
    // capitalisation set; 1.801 → the repartition set; any other source → the 3110 and 3120 pair.
    EXPECT_EQ(despesa("2022", "1.500.0000", 0).codigos, (QStringList{"0", "1001", "1002"}));
    EXPECT_EQ(despesa("2022", "1.718.0000", 0).codigos, (QStringList{"0", "1001"}));
    EXPECT_EQ(despesa("2022", "1.800.0000", 0).codigos, QStringList{"0"} + kCapitalizacao);
    EXPECT_EQ(despesa("2022", "1.801.0000", 0).codigos, QStringList{"0"} + kReparticao);
    EXPECT_EQ(despesa("2022", "1.999.0000", 0).codigos, (QStringList{"0", "3110", "3120"}));
    // From 2023, the fallback for other sources adds 3210 and 3220.
    EXPECT_EQ(despesa("2023", "1.999.0000", 0).codigos, (QStringList{"0", "3110", "3120", "3210", "3220"}));
    // Before 2022, ListaCoDespesa yields no code at all, even with indicator 8, and returns false.
    EXPECT_EQ(despesa("2021", "1.500.0000", 8).codigos, QStringList{});
    EXPECT_FALSE(despesa("2021", "1.500.0000", 8).resultado);
}

TEST(ListaCo, EmptySourceOrBadYearLeavesTheTargetAlone)
{
    // Sources that are empty, blank, or only dots and spaces count as empty. The call returns
    // false and the combo keeps its old item.
    for (const char* fonte : {"", "   ", "...", ". ."}) {
        platform::ui::ComboValores combo;
        combo.defineItens({"antigo"}, {"9"});
        EXPECT_FALSE(contexto("PE", "2022")->ListaCoDespesa(&combo, fonte, 8)) << fonte;
        EXPECT_EQ(combo.Itens(), QStringList{"antigo"});
    }
    TPCASP semExercicio;   // the year is no number: false, nothing loaded
    QStringList lista{"antigo"};
    // Unlike the cleared lists in the year cases, the stale entry survives here.
    EXPECT_FALSE(semExercicio.ListaCoReceita(&lista, "1.500.0000", "R", "", "", 8));
    EXPECT_EQ(lista, QStringList{"antigo"});
}

TEST(ListaCo, EachKindOfTarget)
{
    auto ctx = contexto("PE", "2022");
    // value combo and its data-aware form: captions shown, codes as values
    platform::ui::ComboValoresDados dados;
    // The data-aware combo gets the same codes and captions as ComboValores; the first caption is
    // the 0000 one.
    EXPECT_TRUE(ctx->ListaCoReceita(&dados, "1.540.0000", "D", "", "", 0));
    EXPECT_EQ(dados.Valores(), (QStringList{"0", "1070"}));
    EXPECT_EQ(dados.Itens().first(), QString::fromUtf8("0000-Não se Aplica"));
    // a plain combo: ListaCoDespesa only
    QComboBox simples;
    simples.addItem("antigo");
    // ListaCoReceita returns true on a plain QComboBox but leaves it untouched, so the count stays
    // at 1.
    EXPECT_TRUE(ctx->ListaCoReceita(&simples, "1.540.0000", "D", "", "", 0));
    EXPECT_EQ(simples.count(), 1);
    // ListaCoDespesa replaces the combo's items rather than appending to them. The old item is
    // gone and the count of 2 is the 0000 caption followed by the 1070 one.
    EXPECT_TRUE(ctx->ListaCoDespesa(&simples, "1.540.0000", 0));
    ASSERT_EQ(simples.count(), 2);
    EXPECT_TRUE(simples.itemText(1).startsWith("1070-"));
    // a grid: the pick list of the first COMPFR_STN column, any case
    platform::ui::GradeColunas grade;
    // Column names are matched without regard to case, and only the first match is filled. The
    // compfr_stn column gets the two codes, the later COMPFR_STN keeps its own list, and FONTE is
    // untouched.
    grade.Columns = {{"FONTE", {"x"}}, {"compfr_stn", {"x"}}, {"COMPFR_STN", {"y"}}};
    EXPECT_TRUE(ctx->ListaCoDespesa(&grade, "1.540.0000", 0));
    EXPECT_EQ(grade.Columns[0].PickList, QStringList{"x"});
    EXPECT_EQ(grade.Columns[1].PickList.size(), 2);
    EXPECT_EQ(grade.Columns[2].PickList, QStringList{"y"});
    // ListaCoDespesa does not fill DESC_COMPFR_STN, but ListaCoReceita fills it with two entries,
    // so the two methods pick grid columns differently.
    platform::ui::GradeColunas descricao;
    descricao.Columns = {{"DESC_COMPFR_STN", {}}};
    ctx->ListaCoDespesa(&descricao, "1.540.0000", 0);
    EXPECT_TRUE(descricao.Columns[0].PickList.isEmpty());
    EXPECT_TRUE(ctx->ListaCoReceita(&descricao, "1.540.0000", "D", "", "", 0));
    EXPECT_EQ(descricao.Columns[0].PickList.size(), 2);
    // A grid with no matching column still gets true back and is left as it was.
    platform::ui::GradeColunas semColuna;
    semColuna.Columns = {{"FONTE", {"x"}}};
    EXPECT_TRUE(ctx->ListaCoDespesa(&semColuna, "1.540.0000", 0));
    EXPECT_EQ(semColuna.Columns[0].PickList, QStringList{"x"});
    // a code list: ListaCoReceita only; other objects and null are left alone
    QStringList codigos{"antigo"};
    // ListaCoDespesa ignores a QStringList target and still returns true.
    EXPECT_TRUE(ctx->ListaCoDespesa(&codigos, "1.540.0000", 0));
    EXPECT_EQ(codigos, QStringList{"antigo"});
    QObject outro;
    EXPECT_TRUE(ctx->ListaCoDespesa(&outro, "1.540.0000", 0));
    // A null target is not an error; the call returns true.
    EXPECT_TRUE(ctx->ListaCoDespesa(static_cast<QObject*>(nullptr), "1.540.0000", 0));
    // old captions before 2022
    platform::ui::ComboValores antigo;
    // In 2021 the captions come from the old entries, so the first one is the 1111 caption rather
    // than 0000.
    EXPECT_TRUE(contexto("PE", "2021")->ListaCoReceita(&antigo, "1.410.0000", "R", "", "", 0));
    EXPECT_EQ(antigo.Itens().first(), QString::fromUtf8("1111-Plano Previdênciario - Poder Executivo"));
}
