// The conditions of the education and health groups. A condition has a first
// part over the entry table (first alias) and a second part over the table
// with the previous exercise's classification (second alias). Both parts are
// made by the same pieces from a `Lado`, which knows how its side names the
// function, the subfunction and the function-and-program code, and whether
// the part opens with the account test of the first alias.

#include "pcasp/uPCASPGruposEnsino.h"

#include <QStringList>

#include "pcasp/uPCASPFiltrosComuns.h"
#include "pcasp/uPCASPListas.h"

namespace pcasp {

namespace {

// Describes one side of a condition. The first side reads the current function columns of the
// entry table. The second side reads the previous exercise's CFPRO_ANT and can start with the
// account test.
struct Lado {
    QString t;            // alias of this side's columns
    // Holds the first alias even on the second side, because the account test always looks at the
    // entry table.
    QString conta;        // the first alias, for the account test
    bool anterior = false;   // second part: classification of the previous exercise
    bool testaConta = true;  // second part opens with the account test

    QString col(const QString& coluna) const { return t + '.' + coluna; }
    // With t = "b" on the second side this gives "b.CFPRO_ANT".
    QString cfpro() const { return t + (anterior ? ".CFPRO_ANT" : ".CFPRO"); }
    // The function test: FUNCAO = '12' on the first side, the code's prefix
    // on the second.
    QString funcao(const QString& coluna, const QString& codigo) const
    {
        // With code "12", the first side gives "a.FUNCAO = '12'" and the second gives "b.CFPRO_ANT
        // LIKE '12%'".
        return anterior ? t + ".CFPRO_ANT LIKE '" + codigo + "%'" : col(coluna) + " = '" + codigo + "'";
    }
    // On the second side the subfunction is characters 4 to 6 of CFPRO_ANT, so "12.365…" gives
    // "365".
    QString subfuncao() const { return anterior ? "SUBSTRING(" + t + ".CFPRO_ANT FROM 4 FOR 3)" : col("SUBFUNCAO"); }
    // "FUNCAO IS NOT NULL and " on the first side only.
    QString funcaoNaoNula() const { return anterior ? QString() : col("FUNCAO") + " IS NOT NULL and "; }
    // The part's opening parenthesis, followed on the second side by the
    // account test of the first alias.
    QString abre() const
    {
        // Each part builder closes the parenthesis opened here, so the account test and the rest
        // of the part stay grouped as one term.
        return (anterior && testaConta) ? "(" + conta + ".BALCO LIKE '3211%' AND " : QStringLiteral("(");
    }
};

// ------------------------------------------------ functions and sources

QString funcoesInfantil(const Lado& l, const QString& tipo)
{
    const QString cf = l.cfpro();
    // `tipo` narrows the stage: "CR" for creche and "PE" for pre-school.
    return "(" + cf + " LIKE '12.365%' OR " + cf + " LIKE '12.367%' or " + cf + " LIKE '12.368%' or " + cf
           + " LIKE '12.122%') AND (" + l.col("TIPO_ZUNK") + " IN ('" + tipo + "'))";
}

QString funcoesFundamental(const Lado& l)
{
    const QString cf = l.cfpro();
    // Subfunctions 361 and 366 count for any type, while 367, 368 and 122 count only with
    // TIPO_ZUNK 'EF'.
    return "((" + cf + " LIKE '12.361%') OR (" + cf + " LIKE '12.366%') OR ((" + cf + " LIKE '12.367%' or " + cf
           + " LIKE '12.368%' or " + cf + " LIKE '12.122%') AND (" + l.col("TIPO_ZUNK") + " = 'EF')))";
}

QString likes(const Lado& l, const QStringList& padroes)
{
    QStringList termos;
    for (const QString& p : padroes)
        termos << "(" + l.col("FONTE_STN") + " LIKE '" + p + "%')";
    // Terms are joined without outer parentheses, so each caller wraps the result.
    return termos.join(QStringLiteral(" OR "));
}

QString fontesProprias(const Lado& l, int ano)
{
    const QString f = l.col("FONTE_STN");
    // From 2022, 500 or 502 with complement 1001. In 2020 and 2021 the source must start with
    // "1.111", and earlier "_.111" allows any first digit. Before 2022, 001 with TIPO_MSC 'ED'
    // also counts.
    if (ano >= 2022)
        return "((" + likes(l, {"_.500"}) + " OR " + likes(l, {"_.502"}) + ") AND COALESCE(" + l.col("COMPFR_STN")
               + ",0) = 1001)";
    const QString proprio = ano >= 2020 ? QStringLiteral("1.111") : QStringLiteral("_.111");
    return "(" + likes(l, {proprio}) + " OR (" + f + " LIKE '_.001%' AND " + l.col("TIPO_MSC") + " = 'ED'))";
}

QString fontesFundebProf(const Lado& l, int ano)
{
    if (ano >= 2022)
        return "((" + l.col("FONTE_STN") + " LIKE '_.54%') AND COALESCE(" + l.col("COMPFR_STN") + ",0) = 1070)";
    QStringList padroes = {"_.112", "_.114", "_.116.0060", "_.117.0060"};
    // 2021 adds 118 and 129.0060 to the four older patterns.
    if (ano == 2021)
        padroes << "_.118" << "_.129.0060";
    return "(" + likes(l, padroes) + ")";
}

QString fontesFundebOutros(const Lado& l, int ano, bool fundamental)
{
    // From 2022 the fundamental stage takes any complement other than 1070, while creche and
    // pre-school need complement 0, with null counted as 0.
    if (ano >= 2022)
        return fundamental ? l.col("FONTE_STN") + " LIKE '_.54%' AND COALESCE(" + l.col("COMPFR_STN") + ",0) <> 1070"
                           : "((" + l.col("FONTE_STN") + " LIKE '_.54%') AND COALESCE(" + l.col("COMPFR_STN")
                                 + ",0) = 0)";
    QStringList padroes = {"_.113", "_.115", "_.116.0040", "_.117.0040"};
    if (ano == 2021)
        padroes << "_.119" << "_.129.0040";
    return "(" + likes(l, padroes) + ")";
}

// Groups 0 to 2 and 4 to 9: functions AND sources.
QString conjuncao(const Lado& l, int grupo, int ano)
{
    // Groups 0 to 2 map to their stage directly. Groups 4 to 9 cycle through the stages: 4, 5, 6
    // give 0, 1, 2, and 7, 8, 9 give 0, 1, 2 again.
    const int etapa = grupo <= 2 ? grupo : (grupo - 4) % 3;   // creche, pre-school, fundamental
    const QString funcoes = etapa == 0   ? funcoesInfantil(l, "CR")
                            : etapa == 1 ? funcoesInfantil(l, "PE")
                                         : funcoesFundamental(l);
    QString fontes;
    // Groups 0 to 2 use own sources, 4 to 6 Fundeb professional and 7 to 9 Fundeb others. Only
    // group 9 takes the fundamental form of the last one.
    if (grupo <= 2)
        fontes = fontesProprias(l, ano);
    else if (grupo <= 6)
        fontes = fontesFundebProf(l, ano);
    else
        fontes = fontesFundebOutros(l, ano, grupo == 9);
    return l.abre() + funcoes + " AND " + fontes + ")";
}

// ------------------------------------------------ group 3

const QStringList kVinculadoAte2021 = {"120", "121", "122", "123", "124", "125", "130", "140", "150", "190"};
// Thirteen source codes used from 2022 on.
const QStringList kVinculadoDesde2022 = {"550", "551", "552", "553", "569", "570", "571",
                                         "572", "573", "574", "575", "576", "599"};

QString ensinoVinculado(const Lado& l, int ano)
{
    const QString f12 = l.funcao("FUNCAO", "12");
    const QString sub = l.subfuncao();
    const QString f = l.col("FONTE_STN");
    QStringList fontes;
    // From 2021 three alternatives are ORed. The first is subfunctions 365, 367, 368, 122 or 306
    // with types CR, PE or EF and a linked source. The second is subfunctions 362 to 364 with any
    // source. The third is 122 or 306 with types EM, ES or EP.
    if (ano >= 2021) {
        for (const QString& c : ano >= 2022 ? kVinculadoDesde2022 : kVinculadoAte2021)
            fontes << f + " LIKE '_." + c + "%'";
        fontes << (ano >= 2022 ? "(((" + f + " LIKE '_.500%') OR (" + f + " LIKE '_.502%')) AND COALESCE("
                                     + l.col("COMPFR_STN") + ",0) = 0)"
                               : "(" + f + " LIKE '_.001%' AND COALESCE(" + l.col("TIPO_MSC") + ",'N') = 'N')");
        return l.abre() + f12 + " AND " + sub + " IN ('365','367','368','122','306') AND " + l.col("TIPO_ZUNK")
               + " IN ('CR', 'PE', 'EF') AND (" + fontes.join(QStringLiteral(" OR ")) + ") OR (" + f12 + " AND "
               + sub + " IN ('362','363','364')) OR (" + f12 + " AND " + sub + " IN ('122','306') AND "
               + l.col("TIPO_ZUNK") + " IN ('EM', 'ES', 'EP')))";
    }
    for (const QString& c : kVinculadoAte2021)
        fontes << f + " LIKE '_." + c + "%'";
    const QString base = f12 + " AND (" + fontes.join(QStringLiteral(" OR ")) + ")";
    // Only 2020 adds the branch for other subfunctions paid from 1.111, or from 1.001 with 'ED'.
    // Years up to 2019 keep only the function-and-source base.
    if (ano == 2020)
        return l.abre() + base + " OR (" + f12 + " AND " + sub
               + " NOT IN ('361','365','366','367','368','122') AND (" + f + " LIKE '1.111%') OR (" + f
               + " LIKE '1.001%' AND " + l.col("TIPO_MSC") + " = 'ED')) )";
    return l.abre() + base + ")";
}

// ------------------------------------------------ group 10

const char* const kLigacaoCovidModelo =
    "exists (select z.vingrupo from vincodigo z where z.vingrupo = $.vingrupo and z.vincodigo = $.vincodigo "
    "and upper(filtropadrao) = 'COVID19')";
const char* const kCodigoCovid =
    "exists (select z.evgrupo from evcodigo z where z.evgrupo = ~.evgrupo and z.evcodigo = ~.evcodigo "
    "and upper(z.filtropadrao) = 'COVID19')";

QString ligacaoCovid(char lado)
{
    // The model carries '$' so the side can be chosen here; the chosen '@' or '~' is then filled
    // by comAlias.
    return QString::fromLatin1(kLigacaoCovidModelo).replace(QLatin1Char('$'), QLatin1Char(lado));
}

// COVID is built as a whole rather than as two Lado parts, because which aliases are set decides
// the model. For MT and RS with neither alias set the model stays empty, and so does the result.
QString covid19(const QString& estado, const QString& a, const QString& b)
{
    const bool temA = aliasDefinido(a), temB = aliasDefinido(b);
    QString modelo;
    if (estado == QLatin1String("MT")) {
        // With both aliases set, coalesce takes the second alias's FONRO and falls back to the
        // first when it is null.
        if (temA && temB)
            modelo = "((coalesce(~.FONRO,@.FONRO) IN (72000,73000,74000,75000,76000)) or (coalesce(~.FONRO,@.FONRO) "
                     "IN (77000,80000) and exists(select first 1 xf.fonro from fonro xf where xf.fonro = "
                     "coalesce(~.FONRO,@.FONRO) and xf.filtropadrao = 'COVID19')))";
        else if (temB)
            modelo = "((~.FONRO IN (72000,73000,74000,75000,76000)) or (~.FONRO IN (77000,80000) and "
                     "exists(select first 1 xf.fonro from fonro xf where xf.fonro = ~.FONRO and xf.filtropadrao = "
                     "'COVID19')) OR (exists(select zX.evgrupo from evcodigo zX where zX.evgrupo = ~.evgrupo and "
                     "zX.evcodigo = ~.evcodigo and upper(zX.filtropadrao) = 'COVID19')))";
        else if (temA)
            modelo = "((@.FONRO IN (72000,73000,74000,75000,76000)) OR (@.FONRO IN (77000,80000) and exists "
                     "(select first 1 xf.fonro from fonro xf where xf.fonro = @.FONRO and xf.filtropadrao = "
                     "'COVID19')) )";
        return comAlias(modelo, a, b);
    }
    if (estado == QLatin1String("RS")) {
        if (temA && temB)
            modelo = "((coalesce(~.FONRO,@.FONRO) IN (3140,3150,3160)) or (exists(select z.evgrupo from evcodigo z "
                     "where z.evgrupo = ~.evgrupo and z.evcodigo = ~.evcodigo and upper(z.filtropadrao) = 'COVID19' "
                     "and upper(z.filtropadrao) = 'COVID19')) )";
        else if (temB)
            modelo = "(~.FONRO IN (3140,3150,3160) )";
        else if (temA)
            modelo = "(@.FONRO IN (3140,3150,3160) )";
        return comAlias(modelo, a, b);
    }
    const QString codigo = QString::fromLatin1(kCodigoCovid);
    // When the second alias is set, the linkage test moves to it and the evcodigo COVID test is
    // added. Otherwise the test uses the first alias whether or not it is set.
    if (temB) {
        const QString ligacao = ligacaoCovid('~');
        if (estado == QLatin1String("SP"))
            modelo = "((" + ligacao + ") OR (~.vingrupo = '312') OR (" + codigo + "))";
        else if (estado == QLatin1String("RN"))
            modelo = "((" + ligacao + ") OR (~.foncodigo = '919') or (" + codigo + "))";
        else
            modelo = "((" + ligacao + ") or (" + codigo + "))";
    } else {
        const QString ligacao = ligacaoCovid('@');
        if (estado == QLatin1String("SP"))
            modelo = "((" + ligacao + ") OR (@.vingrupo = '312'))";
        else if (estado == QLatin1String("RN"))
            modelo = "((" + ligacao + ") OR (@.FONCODIGO = '919'))";
        else
            modelo = "(" + ligacao + ")";
    }
    return comAlias(modelo, a, b);
}

// ------------------------------------------------ groups 11 to 15

QString saudeProprios(const Lado& l, int ano)
{
    const QString f = l.col("fonte_stn");
    // From 2022, 1.500 or 1.502 with complement 1002. In 2020 and 2021, 1.211, or 1.001 with 'SD'.
    // Earlier, the first digit may be anything.
    const QString f10 = l.funcao("funcao", "10");
    if (ano >= 2022)
        return l.abre() + f10 + " and (((" + f + " like '1.500%') or (" + f + " like '1.502%')) AND COALESCE("
               + l.col("COMPFR_STN") + ",0) = 1002 ))";
    if (ano >= 2020)
        return l.abre() + f10 + " and (" + f + " like '1.211%' or (" + f + " like '1.001%' and " + l.col("tipo_msc")
               + " = 'SD') ))";
    return l.abre() + f10 + " and (" + f + " like '_.211%' or (" + f + " like '_.001%' and " + l.col("tipo_msc")
           + " = 'SD')))";
}

QString saudeVinculado(const Lado& l, int ano)
{
    const QString f = l.col("fonte_stn");
    auto like = [&](const QString& p) { return "(" + f + " like '" + p + "%')"; };
    QStringList alt;
    // From 2022 there are 15 codes, plus 500 or 502 with complement 0 (null counted as 0) and
    // 2.500 or 2.502 with complement 1002.
    if (ano >= 2022) {
        for (const char* c : {"600", "601", "602", "603", "621", "622", "631", "632", "633", "634", "635", "636",
                              "659", "707", "604"})
            alt << like("_." + QString::fromLatin1(c));
        alt << "(((" + f + " like '_.500%') OR (" + f + " like '_.502%')) and coalesce(" + l.col("COMPFR_STN")
                   + ", 0) = 0 )"
            << "(((" + f + " like '2.500%') OR (" + f + " like '2.502%')) and coalesce(" + l.col("COMPFR_STN")
                   + ", 0) = 1002 )";
        return l.abre() + l.funcao("funcao", "10") + " and (" + alt.join(QStringLiteral(" or ")) + " ) )";
    }
    for (const char* c : {"212", "213", "214", "215", "220", "230", "240", "250", "290"})
        alt << like("_." + QString::fromLatin1(c));
    if (ano >= 2020) {
        alt << "(" + f + " like '_.001%' and coalesce(" + l.col("tipo_msc") + ", 'N') = 'N')" << like("2.211");
        // Source 560 is added only on the first side, so the previous-exercise part never matches
        // it.
        if (!l.anterior)
            alt << like("_.560");
        alt << "(" + f + " like '2.001%' and coalesce(" + l.col("tipo_msc") + ", 'N') = 'SD')";
        return l.abre() + l.funcao("funcao", "10") + " and (" + alt.join(QStringLiteral(" or ")) + " ))";
    }
    return l.abre() + l.funcao("funcao", "10") + " and (" + alt.join(QStringLiteral(" or ")) + "))";
}

QString naoVinculado(const Lado& l, int ano)
{
    const QString f = l.col("fonte_stn");
    // From 2022, '_.50_%' accepts sources 500 to 509, and only with complement 0. Earlier, 001,
    // 090 or 910 with TIPO_MSC 'N', where null counts as 'N'.
    if (ano >= 2022)
        return l.abre() + l.funcaoNaoNula() + "(" + f + " like '_.50_%' OR " + f + " like '_.880%') and coalesce("
               + l.col("compfr_stn") + ", '0') = '0')";
    return l.abre() + l.funcaoNaoNula() + "(" + f + " like '_.001%' OR " + f + " like '_.090%' OR " + f
           + " like '_.910%') and coalesce(" + l.col("tipo_msc") + ", 'N') = 'N')";
}

QString emenda(const Lado& l, const QString& codigo)
{
    // The amendment kind is read only from the complement code: 3110 for individual, 3120 for
    // bancada.
    return l.abre() + l.funcaoNaoNula() + l.col("compfr_stn") + " = '" + codigo + "')";
}

// One part of a group (all groups but 10).
QString parte(const Lado& l, int grupo, int ano)
{
    switch (grupo) {
    case grEnsinoVinculado:
        return ensinoVinculado(l, ano);
    case grSaudeProprios:
        return saudeProprios(l, ano);
    case grSaudeVinculado:
        return saudeVinculado(l, ano);
    case grRecursoNaoVinculado:
        return naoVinculado(l, ano);
    case grEmendaIndividual:
        return emenda(l, "3110");
    case grEmendaBancada:
        return emenda(l, "3120");
    default:
        // Numbers from 0 to 9 that no named case matched go to conjuncao; anything else gives an
        // empty part.
        return (grupo >= 0 && grupo <= 9) ? conjuncao(l, grupo, ano) : QString();
    }
}

} // namespace

QString CondicaoGrupoEnsino(const QString& estado, int ano, const QString& a, const QString& b, int grupo)
{
    // COVID is resolved before the range check, so it never goes through `parte`.
    if (grupo == grCovid19)
        return covid19(estado, a, b);
    // Numbers below 0 or above grEmendaBancada give an empty condition, which montaFiltro turns
    // into an empty filter.
    if (grupo < 0 || grupo > grEmendaBancada)
        return {};
    QStringList partes;
    if (aliasDefinido(a))
        partes << parte(Lado{a, a, false, true}, grupo, ano);
    if (aliasDefinido(b)) {
        // Linked education of 2021 on has no account test in its second part.
        const bool testaConta = !(grupo == grEnsinoVinculado && ano >= 2021);
        partes << parte(Lado{b, a, true, testaConta}, grupo, ano);
    }
    // With neither alias set there are no parts and the result is empty; with both, the two parts
    // are ORed.
    return partes.join(QStringLiteral(" OR "));
}

} // namespace pcasp
