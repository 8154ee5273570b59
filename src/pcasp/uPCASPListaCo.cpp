// The CO code lists ("código de acompanhamento") offered for a fund source:
// built from the source, the kind of entry, the nature or function, the
// indicator and the exercise, then loaded into the caller's list control.

#include "pcasp/uPCASPListaCo.h"

#include <QComboBox>
#include <QRegularExpression>

#include <functional>

#include "pcasp/uPCASP.h"
#include "platform/format.h"
#include "platform/text.h"
#include "platform/ui/listas.h"

namespace pcasp {

// Builds the table once, on the first call, and hands out the same list from then on. Lookups take
// the first entry that matches both code and `antiga`. That matters because 1111, 1121, 1123,
// 2111, 2121 and 2123 each have two entries: one with the current caption and one with the older
// caption (`antiga` true).
const QList<EntradaCo>& EntradasCo()
{
    struct Linha {
        const char* codigo;
        const char* legenda;
        bool antiga;
    };
    // Captions are decoded as UTF-8 because several of them carry accented letters. Codes are
    // plain digits, so Latin-1 is enough for them.
    static const Linha linhas[] = {
    {"0", "0000-Não se Aplica", false},
    {"1001", "1001-Identificação das despesas com manutenção e desenvolvimento do ensino", false},
    {"1002", "1002-Identificação das despesas com ações e serviços públicos de saúde", false},
    {"1070", "1070-Identificação do percentual aplicado no pagamento da remuneração dos profissionais da educação básica em efetivo exercício", false},
    {"1111", "1111-Benefícios previdenciários - Poder Executivo – Fundo em Capitalização (Plano Previdenciário)", false},
    {"1111", "1111-Plano Previdênciario - Poder Executivo", true},
    {"1121", "1121-Benefícios previdenciários - Poder Legislativo – Fundo em Capitalização (Plano Previdenciário)", false},
    {"1121", "1121-Plano Previdênciario - Poder Legislativo", true},
    {"1122", "1122-Benefícios previdenciários - Tribunal de Contas – Fundo em Capitalização (Plano Previdenciário)", false},
    {"1123", "1123-Benefícios previdenciários - Tribunal de Contas dos Municípios – Fundo em Capitalização (Plano Previdenciário)", false},
    {"1123", "1123-Plano Previdênciario - Tribunal de Contas dos Municípios", true},
    {"1124", "1124-Benefícios previdenciários - Ministério Público de Contas – Fundo em Capitalização (Plano Previdenciário)", false},
    {"1125", "1125-Benefícios previdenciários - Ministério Público de Contas dos Municípios – Fundo em Capitalização (Plano Previdenciário)", false},
    {"1131", "1131-Benefícios previdenciários - Tribunal de Justiça – Fundo em Capitalização (Plano Previdenciário)", false},
    {"1132", "1132-Benefícios previdenciários - Tribunal de Justiça Militar – Fundo em Capitalização (Plano Previdenciário)", false},
    {"1141", "1141-Benefícios previdenciários - Ministério Público – Fundo em Capitalização (Plano Previdenciário)", false},
    {"1151", "1151-Benefícios previdenciários - Defensoria Pública - Fundo em Capitalização (Plano Previdenciário)", false},
    {"2111", "2111-Benefícios previdenciários - Poder Executivo - Fundo em Repartição (Plano Financeiro)", false},
    {"2111", "2111-Plano Financeiro - Poder Executivo", true},
    {"2121", "2121-Benefícios previdenciários - Poder Legislativo - Fundo em Repartição (Plano Financeiro)", false},
    {"2121", "2121-Plano Financeiro - Poder Legislativo", true},
    {"2122", "2122-Benefícios previdenciários - Tribunal de Contas - Fundo em Repartição (Plano Financeiro)", false},
    {"2123", "2123-Benefícios previdenciários - Tribunal de Contas dos Municípios - Fundo em Repartição (Plano Financeiro)", false},
    {"2123", "2123-Plano Financeiro - Tribunal de Contas dos Municípios", true},
    {"2124", "2124-Benefícios previdenciários - Ministério Público de Contas - Fundo em Repartição (Plano Financeiro)", false},
    {"2125", "2125-Benefícios previdenciários - Ministério Público de Contas dos Municípios - Fundo em Repartição (Plano Financeiro)", false},
    {"2131", "2131-Benefícios previdenciários - Tribunal de Justiça - Fundo em Repartição (Plano Financeiro)", false},
    {"2132", "2132-Benefícios previdenciários - Tribunal de Justiça Militar - Fundo em Repartição (Plano Financeiro)", false},
    {"2141", "2141-Benefícios previdenciários - Ministério Público - Fundo em Repartição (Plano Financeiro)", false},
    {"2151", "2151-Benefícios previdenciários - Defensoria Pública - Fundo em Repartição (Plano Financeiro)", false},
    {"3110", "3110-Transf.União Emenda Parlam. individual", false},
    {"3120", "3120-Transf.União Emenda Parlam. bancada", false},
    {"3210", "3210-Transf.Estados Emenda Parlam. individual", false},
    {"3220", "3220-Transf.Estados Emenda Parlam. bancada", false},
    };
    // The function-local static is initialised once, and C++ guarantees that even when calls come
    // from several threads. The reference stays valid until the program ends.
    static const QList<EntradaCo> entradas = [] {
        QList<EntradaCo> e;
        for (const Linha& l : linhas)
            e.append({QString::fromLatin1(l.codigo), QString::fromUtf8(l.legenda), l.antiga});
        return e;
    }();
    return entradas;
}

// Compared against `Argumentos::F`, the three characters that follow the first character of the
// source. A source listed here gets none of the federal amendment codes 3110/3120 from the rules
// that consult this list.
const QStringList& FontesExcluidasEmendaUniao()
{
    static const QStringList fontes = {
        "500", "501", "502", "540", "541", "542", "543", "544", "550", "551", "552", "553", "571", "572", "574",
        "576", "621", "622", "632", "633", "634", "701", "702", "705", "710", "718", "750", "751", "753", "754",
        "755", "756", "757", "758", "760", "800", "801", "802", "803", "860", "861", "862", "869", "880"};
    return fontes;
}

// Consulted by the rules only from 2023 on. A source listed here gets none of the state amendment
// codes 3210/3220.
const QStringList& FontesExcluidasEmendaEstados()
{
    static const QStringList fontes = {
        "500", "501", "502", "540", "541", "542", "543", "544", "550", "551", "552", "553", "570", "572",
        "574", "600", "601", "602", "603", "604", "621", "622", "631", "633", "662", "700", "702", "704",
        "706", "707", "708", "709", "712", "713", "714", "718", "750", "751", "752", "753", "755", "756",
        "757", "758", "760", "800", "801", "802", "803", "860", "861", "862", "869", "880", "898"};
    return fontes;
}

} // namespace pcasp

namespace {

using pcasp::EntradaCo;

// The two parallel lists being built; `algum` tells whether a rule added.
struct ListaCo {
    // Parallel lists: index i of `legendas` and index i of `codigos` describe the same entry. They
    // are only ever appended together, so their lengths always match.
    QStringList legendas, codigos;
    bool algum = false;

    // Looks up the entry by code and caption age and appends it once. It does not remove
    // duplicates, so a code asked for twice appears twice. An unknown pair appends nothing, for
    // example ("1122", true), which has no older caption.
    void adiciona(const QString& codigo, bool antiga = false, bool contaComoRegra = true)
    {
        for (const EntradaCo& e : pcasp::EntradasCo()) {
            if (e.codigo == codigo && e.antiga == antiga) {
                legendas << e.legenda;
                codigos << e.codigo;
                break;
            }
        }
        // Set even when no entry matched, so a rule that asks for a code counts as a hit. The
        // opening "0" of `listaCo` passes false here, so the default entry alone never makes the
        // result true.
        algum = algum || contaComoRegra;
    }
    // The list form always counts as a rule.
    void adiciona(const QStringList& codigos_, bool antiga = false)
    {
        for (const QString& c : codigos_)
            adiciona(c, antiga);
    }
};

// The values the rules compare, derived from the arguments.
struct Argumentos {
    // Example with source "1-540": the copy without dots is "1-540", so F = "-54" and F2 = "-5".
    // The digits-only copy is "1540", so Fd = "540". A source shorter than four characters gives
    // shorter or empty parts, because `mid` and `left` clip instead of failing.
    QString F, Fd, F2, N2, N3, N6, N7, Nd4, Fn;
    int ano = 0;
    int indicador = 0;

    Argumentos(const QString& fonte, const QString& natureza, const QString& funcao, int ano_, int indicador_)
        : ano(ano_), indicador(indicador_)
    {
        const QString semPontos = QString(fonte).remove(QLatin1Char('.'));
        const QString digitos = QString(fonte).remove(QRegularExpression(QStringLiteral("[^0-9]")));
        F = semPontos.mid(1, 3);
        Fd = digitos.mid(1, 3);
        F2 = semPontos.mid(1, 2);
        const QString nat = QString(natureza).remove(QLatin1Char('.'));
        N2 = nat.left(2);
        N3 = nat.left(3);
        N6 = nat.left(6);
        N7 = nat.left(7);
        Nd4 = QString(natureza).remove(QRegularExpression(QStringLiteral("[^0-9]"))).left(4);
        Fn = funcao.left(2);
    }
    bool fonteEm(const QStringList& fontes) const { return fontes.contains(F); }
    // Own sources 500, 501 and 502 with indicator 8 count as both capitalisation and repartition,
    // so they receive both pension code families.
    bool proprios500() const { return fonteEm({"500", "501", "502"}) && indicador == 8; }
    bool capitalizacao() const { return F == "800" || proprios500(); }
    bool reparticao() const { return F == "801" || proprios500(); }
};

// Only the expense list uses these full lists. The revenue rules add just the Executive and
// Legislative codes of each family.
const QStringList kCapitalizacao = {"1111", "1121", "1122", "1123", "1124", "1125", "1131", "1132", "1141", "1151"};
const QStringList kReparticao = {"2111", "2121", "2122", "2123", "2124", "2125", "2131", "2132", "2141", "2151"};

// Before 2022 `listaCo` adds no opening "0", so this function adds it itself wherever one is
// wanted. Sources 410 and 420 get the older captions.
void receitaAte2022(ListaCo& l, const Argumentos& a)
{
    if (a.F == "410") {
        l.adiciona({"1111", "1121", "1123"}, true);
        l.adiciona("0");
    } else if (a.F == "420") {
        l.adiciona({"2111", "2121", "2123"}, true);
        l.adiciona("0");
    } else if (a.F == "550") {
        l.adiciona("3110");
    } else if (a.F2 == "97") {
        // no code for these sources
    } else {
        // Sources whose second and third characters are "97" get nothing at all, so the operation
        // returns false.
        l.adiciona({"0", "3110", "3120"});
    }
}

void receitaDeReceita(ListaCo& l, const Argumentos& a)
{
    // Nd4 is the first four digits of the nature. Example: nature "1.7.1.5.50" gives "1715", and
    // with Fd "540" the code 1070 is added.
    if ((a.Nd4 == "1715" || a.Nd4 == "1751") && QStringList{"540", "541", "542"}.contains(a.Fd))
        l.adiciona("1070");

    const bool desde2023 = a.ano >= 2023;
    // Every clause after the first two needs 2023 or later. The exclusion list applies only to the
    // 171/241 natures.
    const bool emendaUniao = ((a.N3 == "171" || a.N3 == "241") && !a.fonteEm(pcasp::FontesExcluidasEmendaUniao()))
                             || (a.N3 == "132" && a.F == "700")
                             || (desde2023 && a.N7 == "2411519" && a.F == "621")
                             || (desde2023 && (a.N7 == "1321020" || a.N7 == "1321010") && a.F == "706")
                             || (desde2023 && a.N7 == "1321010" && a.F == "660");
    if (emendaUniao)
        l.adiciona({"3110", "3120"});

    const bool emendaEstados = desde2023
                               && (((a.N3 == "172" || a.N3 == "242")
                                    && !a.fonteEm(pcasp::FontesExcluidasEmendaEstados()))
                                   || (a.N7 == "2411519" && a.F == "621")
                                   || ((a.N7 == "1321020" || a.N7 == "1321010") && a.F == "706")
                                   || (a.N7 == "1321020" && a.F == "710"));
    if (emendaEstados)
        l.adiciona({"3210", "3220"});

    static const QStringList n6Educacao = {"171151", "171152", "172953", "172150", "172151", "172152", "132101"};
    const bool fd500 = a.Fd == "500" || a.Fd == "502";
    // The three branches exclude each other, so capitalisation is tried only when neither
    // education branch matched. Repartition is tested independently afterwards. Example: F "500",
    // indicator 8, N3 "111": 1001 and 1002 are added, 1111/1121 are skipped, and 2111/2121 are
    // still added.
    if (((a.N3 == "111" || a.N2 == "95" || n6Educacao.contains(a.N6)) && fd500) || a.F == "711") {
        l.adiciona({"1001", "1002"});
    } else if ((a.N6 == "171961" || a.N6 == "171962") && (fd500 || a.Fd == "718")) {
        l.adiciona("1001");
        if (fd500)
            l.adiciona("1002");
    } else if (a.capitalizacao()) {
        l.adiciona({"1111", "1121"});
    }
    if (a.reparticao())
        l.adiciona({"2111", "2121"});
}

void receitaDeDespesa(ListaCo& l, const Argumentos& a)
{
    // The function decides between education (12, giving 1001) and health (10, giving 1002). Any
    // other function adds neither code.
    if (a.F == "500" || a.F == "502") {
        if (a.Fn == "12")
            l.adiciona("1001");
        if (a.Fn == "10")
            l.adiciona("1002");
    }
    if (a.F == "718" && a.Fn == "12")
        l.adiciona("1001");
    if (a.F == "711")
        l.adiciona({"1001", "1002"});
    if (a.fonteEm({"540", "541", "542", "543"}))
        l.adiciona("1070");
    if (a.capitalizacao())
        l.adiciona({"1111", "1121"});
    if (a.reparticao())
        l.adiciona({"2111", "2121"});
    // Every source not excluded gets the federal amendment codes. The state codes come only from
    // 2023 on.
    if (!a.fonteEm(pcasp::FontesExcluidasEmendaUniao()))
        l.adiciona({"3110", "3120"});
    if (a.ano >= 2023 && !a.fonteEm(pcasp::FontesExcluidasEmendaEstados()))
        l.adiciona({"3210", "3220"});
}

// Uses neither nature nor function; the caller passes both empty.
void despesaDesde2022(ListaCo& l, const Argumentos& a)
{
    if (a.fonteEm({"500", "502", "711"}))
        l.adiciona({"1001", "1002"});
    if (a.F == "718")
        l.adiciona("1001");
    if (a.fonteEm({"540", "541", "542", "543"}))
        l.adiciona("1070");
    if (a.capitalizacao())
        l.adiciona(kCapitalizacao);
    if (a.reparticao())
        l.adiciona(kReparticao);
    if (!a.fonteEm(pcasp::FontesExcluidasEmendaUniao()))
        l.adiciona({"3110", "3120"});
    if (a.ano >= 2023 && !a.fonteEm(pcasp::FontesExcluidasEmendaEstados()))
        l.adiciona({"3210", "3220"});
}

// Which kinds of target an operation loads.
struct AlvosAceitos {
    // Whether a plain `QComboBox` target is filled.
    bool comboSimples;
    // Whether a `QStringList*` target receives the codes.
    bool listaCodigos;
    QStringList colunas;   // field names of the grid column, upper case
};

// Tried in this order: code list, value combo, plain combo, grid. The value combo receives
// captions and codes whatever the flags say. A plain combo is cleared and given captions only.
// Only the first grid column whose upper-cased field name is listed gets the captions as its pick
// list. A null object matches no cast, so nothing is loaded.
void carregaAlvo(const AlvoCo& alvo, const ListaCo& l, const AlvosAceitos& aceitos)
{
    if (QStringList* const* lista = std::get_if<QStringList*>(&alvo)) {
        // A null pointer, or a code list this operation does not accept, leaves the target
        // untouched. The call still returns normally.
        if (*lista && aceitos.listaCodigos)
            **lista = l.codigos;
        return;
    }
    QObject* objeto = std::get<QObject*>(alvo);
    if (auto* combo = dynamic_cast<platform::ui::ComboValores*>(objeto)) {
        combo->defineItens(l.legendas, l.codigos);
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(objeto); combo && aceitos.comboSimples) {
        combo->clear();
        combo->addItems(l.legendas);
        return;
    }
    if (auto* grade = dynamic_cast<platform::ui::GradeColunas*>(objeto)) {
        for (platform::ui::ColunaComLista& coluna : grade->Columns) {
            if (aceitos.colunas.contains(coluna.FieldName.toUpper())) {
                coluna.PickList = l.legendas;
                break;
            }
        }
    }
}

// The frame of both operations: an empty source gives false at once; any
// failure gives false (the target untouched when it came before loading).
bool listaCo(const AlvoCo& alvo, const QString& fonte, const QString& exercicio, const AlvosAceitos& aceitos,
             const std::function<void(ListaCo&, int ano)>& regras)
{
    // Any exception raised while building or loading becomes false.
    try {
        // A source made only of dots or blanks counts as empty. The call returns false without
        // touching the target.
        if (platform::trimWin(QString(fonte).remove(QLatin1Char('.'))).isEmpty())
            return false;
        ListaCo l;
        const int ano = platform::StrToInt(exercicio);
        // From 2022 on, "0" heads every list without counting as a hit. A list holding only "0" is
        // still loaded, but the call returns false.
        if (ano >= 2022)
            l.adiciona("0", false, false);
        regras(l, ano);
        // The target is loaded even when no rule matched. A combo, for example, ends up holding
        // just "0", or nothing at all before 2022.
        carregaAlvo(alvo, l, aceitos);
        return l.algum;
    } catch (...) {
        return false;
    }
}

} // namespace

// Accepts code lists and grid columns COMPFR_STN or DESC_COMPFR_STN, but never a plain combo. From
// 2022 on, a Tipo other than "R" or "D" leaves only "0" and returns false.
bool TPCASP::ListaCoReceita(AlvoCo Alvo, const QString& Fonte, const QString& Tipo, const QString& Funcao,
                            const QString& Natureza, int Indicador)
{
    return listaCo(Alvo, Fonte, FExercicio, {false, true, {"COMPFR_STN", "DESC_COMPFR_STN"}},
                   [&](ListaCo& l, int ano) {
                       const Argumentos a(Fonte, Natureza, Funcao, ano, Indicador);
                       if (ano < 2022)
                           receitaAte2022(l, a);
                       else if (Tipo == QLatin1String("R"))
                           receitaDeReceita(l, a);
                       else if (Tipo == QLatin1String("D"))
                           receitaDeDespesa(l, a);
                   });
}

bool TPCASP::ListaCoDespesa(AlvoCo Alvo, const QString& Fonte, int Indicador)
{
    // Accepts plain combos and the COMPFR_STN column, but no code list. Before 2022 no rule runs,
    // so a combo target is cleared and the result is false.
    return listaCo(Alvo, Fonte, FExercicio, {true, false, {"COMPFR_STN"}}, [&](ListaCo& l, int ano) {
        if (ano >= 2022)
            despesaDesde2022(l, Argumentos(Fonte, QString(), QString(), ano, Indicador));
    });
}
