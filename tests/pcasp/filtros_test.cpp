// Fiscal-grouping filters and the education and health group conditions:
// captions, the list frame, chosen conditions by band and alias, and every
// condition run once on Firebird over tables with the named columns.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "contexto_fixture.h"
#include "pcasp/uPCASPUF.h"
#include "testdb.h"

using pcaspteste::contexto;

namespace {

// Reads the item texts in row order, to compare what a filter wrote into the box.
QStringList itens(const QListWidget& caixa)
{
    QStringList t;
    for (int i = 0; i < caixa.count(); ++i)
        t << caixa.item(i)->text();
    return t;
}

// The indexes must exist in the box, because item() gives null for a row that does not exist.
void marca(QListWidget& caixa, std::initializer_list<int> indices)
{
    for (const int i : indices)
        caixa.item(i)->setCheckState(Qt::Checked);
}

} // namespace

TEST(FiltroRecursoLivre, NineteenStatesWithACondition)
{
    // Of the 27 states, 19 return a condition for alias "C" and 8 return an empty string, PE among
    // them.
    int com = 0, sem = 0;
    for (const QString& uf : ListaUf())
        (contexto(uf, "2024")->GetFiltroRecursoLivre("C").isEmpty() ? sem : com)++;
    EXPECT_EQ(com, 19);
    EXPECT_EQ(sem, 8);
    EXPECT_EQ(contexto("PE", "2024")->GetFiltroRecursoLivre("C"), "");
    // The alias is written in front of each column, "C." here and "x." for MS.
    EXPECT_EQ(contexto("GO", "2024")->GetFiltroRecursoLivre("C"),
              "((CAST(C.FONCODIGO AS INTEGER) IN (0,5,16,17,89)) OR (CAST(C.FONCODIGO AS INTEGER) IN "
              "(90,91,92,93) AND C.VINGRUPO IN ('024','028','032')))");
    EXPECT_EQ(contexto("MS", "2024")->GetFiltroRecursoLivre("x"), "( CAST(x.FONCODIGO AS INTEGER) IN (0,1) )");
}

TEST(FiltroTransferencias, FillsCheckedAndSingleGroups)
{
    auto ctx = contexto("PE", "2021");
    QListWidget caixa;
    // The stale item shows that filling replaces the list instead of adding to it.
    caixa.addItem("velho");
    // Group 4 fills the box with three unchecked captions and returns no condition.
    EXPECT_EQ(ctx->GetFiltroTransferencias("a", 4, &caixa), "");
    EXPECT_EQ(itens(caixa), (QStringList{"COVID-19", QString::fromUtf8("Transf.União Emenda Parlam. individual"),
                                         QString::fromUtf8("Transf.União Emenda Parlam. bancada")}));
    for (int i = 0; i < caixa.count(); ++i)
        EXPECT_EQ(caixa.item(i)->checkState(), Qt::Unchecked);

    // Group 3 builds its condition from the checked rows, so nothing checked gives an empty
    // string.
    EXPECT_EQ(ctx->GetFiltroTransferencias("a", 3, &caixa), "");   // nothing checked
    // Rows 1 and 2 are the two amendment captions. Their conditions, compfr_stn 3110 and 3120, are
    // joined with OR.
    marca(caixa, {1, 2});
    EXPECT_EQ(ctx->GetFiltroTransferencias("a", 3, &caixa),
              "((a.compfr_stn = '3110') OR (a.compfr_stn = '3120'))");
    // An object that is not a QListWidget, or null, gives group 3 nothing to read.
    QObject outro;
    EXPECT_EQ(ctx->GetFiltroTransferencias("a", 3, &outro), "");
    EXPECT_EQ(ctx->GetFiltroTransferencias("a", 3, nullptr), "");
    // Group 1 is a fixed condition that needs no box. Group 7 has none.
    EXPECT_EQ(ctx->GetFiltroTransferencias("a", 1, nullptr), "((a.compfr_stn = '3110'))");
    EXPECT_EQ(ctx->GetFiltroTransferencias("a", 7, nullptr), "");
}

TEST(FiltroTransferencias, CovidGroupByStateAliasAndYear)
{
    // The vincodigo link of the COVID group, written with alias a.
    const QString ligacao = "exists (select z.vingrupo from vincodigo z where z.vingrupo = a.vingrupo and "
                            "z.vincodigo = a.vincodigo and upper(filtropadrao) = 'COVID19')";
    struct Caso {
        const char* uf;
        const char* ano;
        const char* alias;
        QString esperado;
    };
    // MT and RS test FONRO lists, SP and RN add an OR alternative to the link, and PE in 2022 adds
    // FONTE_STN patterns. A blank alias is used as it stands, which gives " .vingrupo".
    const Caso casos[] = {
        {"MT", "2021", "a", "((a.FONRO IN (72000,73000,74000,75000,76000,77000,80000) ))"},
        {"RS", "2021", "a", "((a.FONRO IN (3140,3150,3160) ))"},
        {"MT", "2021", " ", "((exists (select z.vingrupo from vincodigo z where z.vingrupo =  .vingrupo and "
                            "z.vincodigo =  .vincodigo and upper(filtropadrao) = 'COVID19')))"},
        {"SP", "2021", "a", "(((" + ligacao + ") OR (a.vingrupo = '312')))"},
        {"RN", "2021", "a", "(((" + ligacao + ") OR (a.FONCODIGO = '919')))"},
        {"PE", "2021", "a", "((" + ligacao + "))"},
        {"PE", "2022", "a", "((((" + ligacao + ")) OR a.FONTE_STN LIKE '_.602%' OR a.FONTE_STN LIKE '_.603%' ))"},
    };
    // Transfer group 0 is the COVID group, and no box is passed.
    for (const Caso& c : casos)
        EXPECT_EQ(contexto(c.uf, c.ano)->GetFiltroTransferencias(c.alias, 0, nullptr), c.esperado)
            << c.uf << " " << c.ano << " '" << c.alias << "'";
}

TEST(FiltroVinculos, CaptionsBandsAndGroupsWithoutCondition)
{
    QListWidget caixa;
    auto ctx = contexto("PE", "2021");
    // Group 9 only fills the box with eight captions and returns an empty string.
    EXPECT_EQ(ctx->GetFiltroVinculos("a", 9, &caixa), "");
    EXPECT_EQ(itens(caixa),
              (QStringList{QString::fromUtf8("Ensino R.Próprios (25%)"), "Ensino Vinculado (100%)",
                           QString::fromUtf8("Fundeb Magistério"), "Fundeb Outros", "COVID-19",
                           QString::fromUtf8("Saúde R.Próprios (15%)"), QString::fromUtf8("Saúde Vínculado (100%)"),
                           QString::fromUtf8("Recurso não Vinculado")}));
    // Counting " OR " separators: six alternatives in 2021 give five, and four in 2020 give three.
    EXPECT_EQ(ctx->GetFiltroVinculos("a", 3, nullptr).count(" OR "), 5);              // six alternatives
    EXPECT_EQ(contexto("PE", "2020")->GetFiltroVinculos("a", 3, nullptr).count(" OR "), 3);   // four
    // From 2022 the conditions use FONTE_STN patterns, and group 3 also tests COMPFR_STN.
    EXPECT_EQ(contexto("PE", "2022")->GetFiltroVinculos("a", 3, nullptr),
              "((a.FONTE_STN LIKE '_.54%' AND COALESCE(a.COMPFR_STN,0) <> 1070))");
    EXPECT_EQ(contexto("PE", "2022")->GetFiltroVinculos("a", 1, nullptr),
              "((a.FONTE_STN LIKE '_.550%' OR a.FONTE_STN LIKE '_.551%' OR a.FONTE_STN LIKE '_.552%' OR "
              "a.FONTE_STN LIKE '_.553%' OR a.FONTE_STN LIKE '_.569%' OR a.FONTE_STN LIKE '_.570%' OR "
              "a.FONTE_STN LIKE '_.571%' OR a.FONTE_STN LIKE '_.572%' OR a.FONTE_STN LIKE '_.574%' OR "
              "a.FONTE_STN LIKE '_.573%' OR a.FONTE_STN LIKE '_.599%'))");
    EXPECT_EQ(contexto("PE", "2020")->GetFiltroVinculos("a", 6, nullptr),
              "(((a.fonte_stn like '_.212%') or (a.fonte_stn like '_.213%') or (a.fonte_stn like '_.214%') or "
              "(a.fonte_stn like '_.215%') or (a.fonte_stn like '_.220%') or (a.fonte_stn like '_.230%') or "
              "(a.fonte_stn like '_.240%') or (a.fonte_stn like '_.250%') or (a.fonte_stn like '_.290%') or "
              "(a.fonte_stn like '2.211%') or (a.fonte_stn like '_.560%') or (a.fonte_stn like '2.001%' and "
              "coalesce(a.tipo_msc, 'N') = 'SD') ))");
    // linkage group 4 applies the FONRO rule whatever the alias
    EXPECT_EQ(contexto("MT", "2021")->GetFiltroVinculos("", 4, nullptr),
              "((.FONRO in (72000,73000,74000,75000,76000,77000,80000)))");
    EXPECT_EQ(ctx->GetFiltroVinculos("a", 12, nullptr), "");
    // Rows 0 and 7 are the first and last captions. Group 8 joins their two conditions with OR, in
    // row order.
    marca(caixa, {0, 7});
    EXPECT_EQ(ctx->GetFiltroVinculos("a", 8, &caixa),
              "(((a.FONTE_STN LIKE '_.111%') OR (a.FONTE_STN LIKE '_.001%' AND a.TIPO_MSC = 'ED')) OR "
              "(a.CONTA IS NOT NULL and (a.fonte_stn like '_.001%' OR a.fonte_stn like '_.090%' OR "
              "a.fonte_stn like '_.910%') and coalesce(a.tipo_msc, 'N') = 'N'))");
}

TEST(FiltroEnsino, CaptionsFillAndLists)
{
    // Counts the non-empty captions from group 0 up to grPreencher; 16 have one.
    int legendas = 0;
    for (int g = 0; g <= grPreencher; ++g)
        legendas += DescricaoGrupoRecurso(g).isEmpty() ? 0 : 1;
    EXPECT_EQ(legendas, 16);
    EXPECT_EQ(DescricaoGrupoRecurso(grFundebProfFundamental), QString::fromUtf8("Fundeb Prof .Educação Básica - Fundamental"));
    EXPECT_EQ(DescricaoGrupoRecurso(grSaudeVinculado), QString::fromUtf8("Saúde Vínculado(100%)"));

    auto ctx = contexto("PE", "2022");
    QListWidget caixa;
    // grPreencher fills the box with those 16 captions and returns no condition.
    EXPECT_EQ(ctx->GetFiltroEnsino("a", "b", grPreencher, &caixa), "");
    ASSERT_EQ(caixa.count(), 16);
    EXPECT_EQ(caixa.item(15)->text(), QString::fromUtf8("Transf.União Emenda Parlam. bancada"));
    // Rows 14 and 15 are the two amendment groups. grMarcados joins their conditions, each with
    // the a.FUNCAO test.
    marca(caixa, {14, 15});
    const QString marcados = ctx->GetFiltroEnsino("a", "", grMarcados, &caixa);
    EXPECT_EQ(marcados, "((a.FUNCAO IS NOT NULL and a.compfr_stn = '3110') OR "
                        "(a.FUNCAO IS NOT NULL and a.compfr_stn = '3120'))");
    // a list of group numbers: pseudo groups and unknown numbers are skipped
    EXPECT_EQ(ctx->GetFiltroEnsino("a", "", grMarcados, QList<int>{14, 16, 15, 40}), marcados);
    // An empty list gives an empty string.
    EXPECT_EQ(ctx->GetFiltroEnsino("a", "", grMarcados, QList<int>{}), "");
    // the other filters take no list of numbers
    EXPECT_EQ(ctx->GetFiltroEnsino("", "", 0, &caixa), "");
}

// The first part of each condition tests alias a. The second part tests a.BALCO together with b's
// previous-year columns such as CFPRO_ANT. A blank first alias leaves ".BALCO" in the text.
TEST(FiltroEnsino, ConditionsByBandAndAliases)
{
    // group 0 in 2022, both aliases
    EXPECT_EQ(contexto("PE", "2022")->GetFiltroEnsino("a", "b", 0, nullptr),
              "(((a.CFPRO LIKE '12.365%' OR a.CFPRO LIKE '12.367%' or a.CFPRO LIKE '12.368%' or a.CFPRO LIKE "
              "'12.122%') AND (a.TIPO_ZUNK IN ('CR')) AND (((a.FONTE_STN LIKE '_.500%') OR (a.FONTE_STN LIKE "
              "'_.502%')) AND COALESCE(a.COMPFR_STN,0) = 1001)) OR (a.BALCO LIKE '3211%' AND (b.CFPRO_ANT LIKE "
              "'12.365%' OR b.CFPRO_ANT LIKE '12.367%' or b.CFPRO_ANT LIKE '12.368%' or b.CFPRO_ANT LIKE "
              "'12.122%') AND (b.TIPO_ZUNK IN ('CR')) AND (((b.FONTE_STN LIKE '_.500%') OR (b.FONTE_STN LIKE "
              "'_.502%')) AND COALESCE(b.COMPFR_STN,0) = 1001)))");
    // group 4 in 2021, second alias only
    EXPECT_EQ(contexto("PE", "2021")->GetFiltroEnsino("", "b", 4, nullptr),
              "((.BALCO LIKE '3211%' AND (b.CFPRO_ANT LIKE '12.365%' OR b.CFPRO_ANT LIKE '12.367%' or "
              "b.CFPRO_ANT LIKE '12.368%' or b.CFPRO_ANT LIKE '12.122%') AND (b.TIPO_ZUNK IN ('CR')) AND "
              "((b.FONTE_STN LIKE '_.112%') OR (b.FONTE_STN LIKE '_.114%') OR (b.FONTE_STN LIKE '_.116.0060%') "
              "OR (b.FONTE_STN LIKE '_.117.0060%') OR (b.FONTE_STN LIKE '_.118%') OR (b.FONTE_STN LIKE "
              "'_.129.0060%'))))");
    // group 3: no account test in the second part from 2021, by the rule before
    const QString g3 = contexto("PE", "2022")->GetFiltroEnsino("a", "b", 3, nullptr);
    // No "3211" anywhere shows that group 3 from 2021 has no BALCO test in its second part.
    EXPECT_EQ(g3.count("3211"), 0);
    EXPECT_TRUE(g3.contains(" OR (b.CFPRO_ANT LIKE '12%' AND SUBSTRING(b.CFPRO_ANT FROM 4 FOR 3) IN "
                            "('365','367','368','122','306') AND b.TIPO_ZUNK IN ('CR', 'PE', 'EF')"));
    // In 2020 the second part still starts with the BALCO test.
    EXPECT_TRUE(contexto("PE", "2020")->GetFiltroEnsino("a", "b", 3, nullptr)
                    .contains(" OR (a.BALCO LIKE '3211%' AND b.CFPRO_ANT LIKE '12%' AND (b.FONTE_STN LIKE "));
    // With a blank second alias only the first part is built: the FUNCAO test and ten FONTE_STN
    // patterns.
    EXPECT_EQ(contexto("PE", "2019")->GetFiltroEnsino("a", "", 3, nullptr),
              "((a.FUNCAO = '12' AND (a.FONTE_STN LIKE '_.120%' OR a.FONTE_STN LIKE '_.121%' OR a.FONTE_STN LIKE "
              "'_.122%' OR a.FONTE_STN LIKE '_.123%' OR a.FONTE_STN LIKE '_.124%' OR a.FONTE_STN LIKE '_.125%' "
              "OR a.FONTE_STN LIKE '_.130%' OR a.FONTE_STN LIKE '_.140%' OR a.FONTE_STN LIKE '_.150%' OR "
              "a.FONTE_STN LIKE '_.190%')))");
    // group 12 of 2020/2021: the second part has no 560 alternative
    const QString g12 = contexto("PE", "2021")->GetFiltroEnsino("a", "b", 12, nullptr);
    // The single 560 pattern belongs to the first part.
    EXPECT_EQ(g12.count("_.560%"), 1);
    EXPECT_TRUE(g12.contains("(a.BALCO LIKE '3211%' AND b.CFPRO_ANT LIKE '10%' and ((b.fonte_stn like '_.212%')"));
    // group 13 and 14: no function test in the second part
    EXPECT_EQ(contexto("PE", "2024")->GetFiltroEnsino("a", "b", 14, nullptr),
              "((a.FUNCAO IS NOT NULL and a.compfr_stn = '3110') OR (a.BALCO LIKE '3211%' AND b.compfr_stn = "
              "'3110'))");
    // With a blank first alias, group 13 keeps only the second part, which starts with ".BALCO".
    EXPECT_EQ(contexto("PE", "2024")->GetFiltroEnsino("", "b", 13, nullptr),
              "((.BALCO LIKE '3211%' AND (b.fonte_stn like '_.50_%' OR b.fonte_stn like '_.880%') and "
              "coalesce(b.compfr_stn, '0') = '0'))");
    // any group but 10 with both aliases blank: empty
    for (int g = 0; g <= 15; ++g)
        if (g != grCovid19)
            EXPECT_EQ(contexto("PE", "2024")->GetFiltroEnsino(" ", "", g, nullptr), "") << g;
}

TEST(FiltroEnsino, CovidGroupByStateAndAliases)
{
    // The link written with alias a. The RN case below shows the blank-alias form.
    const QString ligacaoA = "exists (select z.vingrupo from vincodigo z where z.vingrupo = a.vingrupo and "
                             "z.vincodigo = a.vincodigo and upper(filtropadrao) = 'COVID19')";
    struct Caso {
        const char* uf;
        const char* a;
        const char* b;
        QString esperado;
    };
    // MT checks part of its FONRO list directly and the rest through a fonro lookup. With both
    // aliases blank, MT and RS give nothing, while RN still gives a condition with bare
    // ".vingrupo". RS uses b when a is blank.
    const Caso casos[] = {
        {"MT", "a", "", "(((a.FONRO IN (72000,73000,74000,75000,76000)) OR (a.FONRO IN (77000,80000) and exists "
                        "(select first 1 xf.fonro from fonro xf where xf.fonro = a.FONRO and xf.filtropadrao = "
                        "'COVID19')) ))"},
        {"MT", "", "", ""},
        {"RS", "", "", ""},
        {"RS", "", "b", "((b.FONRO IN (3140,3150,3160) ))"},
        {"RS", "a", "", "((a.FONRO IN (3140,3150,3160) ))"},
        {"PE", "a", "", "((" + ligacaoA + "))"},
        {"SP", "a", "", "(((" + ligacaoA + ") OR (a.vingrupo = '312')))"},
        {"RN", "", "", "(((exists (select z.vingrupo from vincodigo z where z.vingrupo = .vingrupo and "
                       "z.vincodigo = .vincodigo and upper(filtropadrao) = 'COVID19')) OR (.FONCODIGO = '919')))"},
    };
    // Every case uses 2024 and the COVID group.
    for (const Caso& c : casos)
        EXPECT_EQ(contexto(c.uf, "2024")->GetFiltroEnsino(c.a, c.b, grCovid19, nullptr), c.esperado)
            << c.uf << " '" << c.a << "' '" << c.b << "'";
}

// Every condition, for every state kind, band and alias case, runs once in
// a SELECT over tables that have the columns the conditions name.
TEST(FiltrosNoFirebird, EveryConditionRuns)
{
    // The fresh database lives in the temporary directory, which is removed when dir goes out of
    // scope.
    QTemporaryDir dir;
    const QString banco = testsupport::freshAccountingDb(dir.path());
    ASSERT_FALSE(banco.isEmpty());
    testsupport::OpenDb db(banco, "SYSDBA");
    // LANCA and ANTERIOR get the same columns, so a condition under either alias finds its
    // columns.
    const char* colunas =
        "(FONTE_STN VARCHAR(20), COMPFR_STN VARCHAR(4), TIPO_MSC VARCHAR(2), FONRO VARCHAR(10), "
        "VINGRUPO VARCHAR(3), VINCODIGO VARCHAR(3), FONCODIGO VARCHAR(4), FONGRUPO VARCHAR(4), "
        "CONTA VARCHAR(20), BALCO VARCHAR(20), CFPRO VARCHAR(20), CFPRO_ANT VARCHAR(20), FUNCAO VARCHAR(2), "
        "SUBFUNCAO VARCHAR(3), TIPO_ZUNK VARCHAR(2), EVGRUPO VARCHAR(3), EVCODIGO VARCHAR(3))";
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE LANCA ") + colunas));
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE ANTERIOR ") + colunas));
    ASSERT_TRUE(db.exec("CREATE TABLE EVCODIGO (EVGRUPO VARCHAR(3), EVCODIGO VARCHAR(3), FILTROPADRAO VARCHAR(20))"));
    // One row in each table keeps the cross join from being empty. Only whether each statement
    // runs is checked, not the counts.
    ASSERT_TRUE(db.exec("INSERT INTO LANCA (FONTE_STN, COMPFR_STN, FONRO, FONCODIGO, FONGRUPO, VINGRUPO, FUNCAO) "
                        "VALUES ('1.500.1001', '1001', '72000', '01', '1', '001', '12')"));
    ASSERT_TRUE(db.exec("INSERT INTO ANTERIOR (FONTE_STN, COMPFR_STN, FONRO) VALUES ('1.540', '1070', '3140')"));

    // Collects 9 states × 5 years × 60 calls = 2700 strings. The 60 calls are the free-resource
    // filter, transfer groups 0 to 2, linkage groups 0 to 7, and education groups 0 to 15 under
    // three alias pairs.
    QStringList condicoes;
    for (const QString& uf : {"PE", "MT", "RS", "SP", "RN", "GO", "BA", "PA", "MG"}) {
        for (const char* ano : {"2019", "2020", "2021", "2022", "2023"}) {
            auto ctx = contexto(uf, ano);
            condicoes << ctx->GetFiltroRecursoLivre("a");
            for (int g = 0; g <= 2; ++g)
                condicoes << ctx->GetFiltroTransferencias("a", g, nullptr);
            for (int g = 0; g <= 7; ++g)
                condicoes << ctx->GetFiltroVinculos("a", g, nullptr);
            for (int g = 0; g <= 15; ++g)
                for (const auto& [a, b] : {std::pair{"a", "b"}, {"a", ""}, {"", "b"}})
                    condicoes << ctx->GetFiltroEnsino(a, b, g, nullptr);
        }
    }
    int executadas = 0;
    for (const QString& c : condicoes) {
        // An empty string means the filter has no condition for that state, year or group.
        if (c.isEmpty())
            continue;
        // a is LANCA and b is ANTERIOR, matching the aliases passed above.
        const QString sql = "SELECT COUNT(*) FROM LANCA a CROSS JOIN ANTERIOR b WHERE " + c;
        // a blank first alias names ".BALCO": only conditions over both aliases run here
        if (sql.contains(" .") || sql.contains("(.") || sql.contains("=.")) continue;
        QSqlQuery q(db.db());
        // The Firebird error and the statement are printed, so a failing condition can be found.
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << "\n" << sql.toStdString();
        ++executadas;
    }
    // More than 500 of the collected strings must run, so the empty and blank-alias skips cannot
    // hide most of them.
    EXPECT_GT(executadas, 500);
}
