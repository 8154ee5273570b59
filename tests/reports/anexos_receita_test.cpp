// The revenue trial balance (TC-02) and the comparison of forecast and
// collection (TC-08) over two revenue records in March 2023: IPTU with a
// forecast of 1000 and 600 + 500 collected, above the forecast, and a
// deduction with a forecast of -100 and -30 - 50 collected.

#include "fixture_relatorios.h"
#include "reports/uAnexosReceita.h"

using namespace reports;

namespace {

// Checks the revenue annexes TC-02, TC-03 and TC-08, all built by TdmAnexoConsulta from a
// different configuration, together with the free helpers DiferencasReceita, PeriodoBimestre and
// NivelSuperior. The fixture fills RECTAB with the code hierarchy, RECDIS with the two records and
// RECEIT with their collections. Each module test calls prepara to attach the fixture's
// connection, the March period and an output PDF. Consulta then fills a MemoryTable whose rows and
// totals are checked, and imprime writes the PDF, whose extracted text is searched for the worked
// figures. Each test ends by detaching the module with GravaConexao(nullptr).
class AnexosReceita : public FixtureRelatorios {
protected:
    void SetUp() override
    {
        FixtureRelatorios::SetUp();
        // Six nested IPTU levels, from the most general code down to the record's own code, plus
        // the deduction code. The reports emit one row per level, so these names fix the expected
        // row count of 7.
        const char* const nomes[][2] = {
            {"1000.00.00.00", "RECEITAS CORRENTES"},     {"1100.00.00.00", "RECEITA TRIBUTARIA"},
            {"1110.00.00.00", "IMPOSTOS"},               {"1112.00.00.00", "IMPOSTOS SOBRE O PATRIMONIO"},
            {"1112.50.00.00", "IPTU"},                   {"1112.50.01.00", "IPTU - PRINCIPAL"},
            {"9000.00.00.00", "DEDUCOES DA RECEITA"},
        };
        for (const auto& n : nomes)
            exec("INSERT INTO RECTAB (CODRE, NOMRE) VALUES (:C, :N)", {{"C", n[0]}, {"N", n[1]}});
        // Record 1 is the IPTU principal with a forecast (TOTOR) of 1000. Record 2 is the
        // deduction with -100, and only it carries VINGRUPO '001', which the link-filter test
        // selects.
        exec("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR) VALUES (1, 1, '1112.50.01.00', 'N', 1000)");
        exec("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR, VINGRUPO) "
             "VALUES (2, 1, '9000.00.00.00', 'N', -100, '001')");
        // Collections: record 1 gets 600 in February and 500 in March, and record 2 gets -30 and
        // -50. That gives March figures of 500 and -50, and year-to-date figures of 1100 and -80.
        receita(1, 1, "2023-02-10", 600);
        receita(2, 1, "2023-03-10", 500);
        receita(3, 2, "2023-02-10", -30);
        receita(4, 2, "2023-03-10", -50);
        receita(5, 1, "2023-04-01", 999);   // past the period
    }
    void receita(int nlanc, int ficha, const char* data, double valor)
    {
        // The ISO text is turned into a QDate so DTLAN receives a date value. A malformed string
        // would give an invalid QDate instead.
        exec("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (:L, :F, :D, :V)",
             {{"L", nlanc}, {"F", ficha}, {"D", QDate::fromString(data, Qt::ISODate)}, {"V", valor}});
    }
    // Everything a module needs before Consulta or imprime: the connection, the month, the month
    // name printed in the heading, the period in dd.MM.yyyy form (printed back as 01/03/2023 até
    // 31/03/2023) and a PDF path inside the fixture's folder.
    void prepara(TdmAnexoConsulta& m, const char* arquivo)
    {
        m.GravaConexao(&conexao);
        m.FormTag = 3;
        m.mes = QString::fromUtf8("Março");
        m.DTAINICIO = "01.03.2023";
        m.DTAFIM = "31.03.2023";
        m.ArquivoPdf = pasta.filePath(arquivo);
    }
};

// Expected NIVEL of the first six rows of both TC-02 and TC-08, top level first, so both tests
// index it by row.
const char* const kNiveisIptu[] = {"1000.00.00.00", "1100.00.00.00", "1110.00.00.00",
                                   "1112.00.00.00", "1112.50.00.00", "1112.50.01.00"};

} // namespace

// The expected difference goes in mais when the collection passes the forecast in the forecast's
// direction and in menos otherwise, with the other side null. For example, 1000/1100 gives mais
// 100 and 1000/700 gives menos 300. A deduction keeps its sign: -100/-130 gives mais -30. Equal
// values leave both sides null.
TEST(DiferencasReceita, SurplusShortfallAndDeductionRows)
{
    // The fields are QVariant so that "no difference" (null) can be told apart from 0.0 by
    // EXPECT_EQ.
    struct Caso { double previsto, atual; QVariant mais, menos; };
    const Caso casos[] = {
        {1000, 1100, 100.0, {}},      // collected above the forecast
        {1000, 700, {}, 300.0},       // below it
        {1000, 1000, {}, {}},
        {-100, -80, {}, -20.0},       // deduction smaller than forecast
        {-100, -130, -30.0, {}},      // deduction larger than forecast
        {0, 50, {}, -50.0},
    };
    for (const Caso& c : casos) {
        const Diferencas d = DiferencasReceita(c.previsto, c.atual);
        EXPECT_EQ(d.mais, c.mais) << c.previsto << ' ' << c.atual;
        EXPECT_EQ(d.menos, c.menos) << c.previsto << ' ' << c.atual;
    }
}

TEST_F(AnexosReceita, ComparisonOneRowPerLevelAndTheNetDifferenceUnderParaMais)
{
    TdmAnexoConsulta viii(ConfiguracaoAnexo_VIII());
    prepara(viii, "viii.pdf");
    platform::report::MemoryTable t;
    viii.Consulta(t);
    // Seven rows: the six IPTU levels, which all repeat the one record's figures, and the
    // deduction.
    ASSERT_EQ(t.rowCount(), 7) << "six levels of IPTU (levels 6 and 7 are one code) and the deduction";
    for (int i = 0; i < 6; ++i) {
        const QVariantMap& l = t.row(i);
        EXPECT_EQ(l.value("NIVEL").toString(), kNiveisIptu[i]);
        EXPECT_DOUBLE_EQ(l.value("PREVISTO").toDouble(), 1000);
        // MES is March alone (500). ATUAL is February plus March (600 + 500 = 1100); April's 999
        // falls after DTAFIM. So DIFMAIS = 1100 - 1000 = 100.
        EXPECT_DOUBLE_EQ(l.value("MES").toDouble(), 500);
        EXPECT_DOUBLE_EQ(l.value("ATUAL").toDouble(), 1100);
        EXPECT_DOUBLE_EQ(l.value("DIFMAIS").toDouble(), 100);
        EXPECT_TRUE(l.value("DIFMENOS").isNull());
    }
    EXPECT_EQ(t.row(0).value("NOME").toString(), "RECEITAS CORRENTES");
    const QVariantMap& deducao = t.row(6);
    EXPECT_EQ(deducao.value("NIVEL").toString(), "9000.00.00.00");
    // Deduction: -30 - 50 = -80 against a forecast of -100, giving DIFMENOS -20 and no DIFMAIS.
    EXPECT_DOUBLE_EQ(deducao.value("ATUAL").toDouble(), -80);
    EXPECT_DOUBLE_EQ(deducao.value("DIFMENOS").toDouble(), -20);
    EXPECT_TRUE(deducao.value("DIFMAIS").isNull());

    viii.imprime();
    const QString texto = textoPdf(viii.ArquivoPdf);
    // Totals: forecast 900, month 450, year 1020; 900 - 1020 = -120 under "PARA (+)".
    for (const char* esperado : {"ANEXO TC-08", "COMPARATIVO DA RECEITA ORÇADA COM A ARRECADADA",
                                 "01/03/2023 até 31/03/2023", "PARA (+)", "PARA (-)", "IPTU - PRINCIPAL",
                                 "DEDUCOES DA RECEITA", "TOTAIS", "900,00", "450,00", "1.020,00", "-120,00",
                                 "-20,00", "ANA CONTADORA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    // The other difference column is zero in the regional format, as every figure.
    EXPECT_TRUE(texto.simplified().contains("TOTAIS 900,00 450,00 1.020,00 -120,00 0,00")) << texto.toStdString();
    // No figure may appear in dot-decimal form, so a bare 0.00 would reveal a value printed
    // outside the regional format.
    EXPECT_FALSE(texto.contains("0.00"));
    EXPECT_FALSE(texto.contains("999,00"));
    // Detaches the module from the fixture's connection before the test ends.
    viii.GravaConexao(nullptr);
}

TEST_F(AnexosReceita, TrialBalanceLevelsTotalsOnceAndTheLinkFilter)
{
    TdmAnexoConsulta ii(ConfiguracaoAnexo_II());
    prepara(ii, "ii.pdf");
    platform::report::MemoryTable t;
    ii.Consulta(t);
    ASSERT_EQ(t.rowCount(), 7);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(t.row(i).value("NIVEL").toString(), kNiveisIptu[i]);
    // ARRECADAR is forecast minus collected: 1000 - 1100 = -100 on the IPTU rows, and -100 - (-80)
    // = -20 on the deduction.
    EXPECT_DOUBLE_EQ(t.row(5).value("ARRECADAR").toDouble(), -100);
    EXPECT_DOUBLE_EQ(t.row(6).value("ARRECADAR").toDouble(), -20);
    // Although the IPTU figures repeat on six level rows, the totals count them once: 1000 - 100 =
    // 900, 500 - 50 = 450 and 1100 - 80 = 1020.
    const QVariantMap totais = ii.Totais();
    EXPECT_DOUBLE_EQ(totais.value("PREVISTO").toDouble(), 900);
    EXPECT_DOUBLE_EQ(totais.value("MES").toDouble(), 450);
    EXPECT_DOUBLE_EQ(totais.value("ATUAL").toDouble(), 1020);
    ii.imprime();
    const QString texto = textoPdf(ii.ArquivoPdf);
    for (const char* esperado : {"ANEXO TC-02", "BALANCETE ORÇAMENTÁRIO DAS RECEITAS", "01/03/2023 até 31/03/2023",
                                 "Orçamentária", "Arrecadar", "1112.50.01.00", "TOTAIS", "900,00",
                                 "450,00", "1.020,00", "-120,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    // TC-02 prints no signature block, unlike TC-08 and TC-03.
    EXPECT_FALSE(texto.contains("ANA CONTADORA")) << "no signatures";

    ii.Vingrupo = "001";   // the records of one link only
    // The same table is queried again, and the test expects its old seven rows to be replaced, not
    // appended to.
    ii.Consulta(t);
    ASSERT_EQ(t.rowCount(), 1);
    EXPECT_EQ(t.row(0).value("NIVEL").toString(), "9000.00.00.00");
    // Totals follow the link filter, so only the deduction's forecast remains.
    EXPECT_DOUBLE_EQ(ii.Totais().value("PREVISTO").toDouble(), -100);
    ii.GravaConexao(nullptr);
}

// Six two-month periods of 2024. The first starts on 2 January, and February ends on the 29th
// because 2024 is a leap year. NivelSuperior holds for the top code and not for the second level.
TEST(PeriodoBimestre, SixBimestersTheFirstFromTheSecondOfJanuary)
{
    const char* const esperado[][2] = {{"2024-01-02", "2024-02-29"}, {"2024-03-01", "2024-04-30"},
                                       {"2024-05-01", "2024-06-30"}, {"2024-07-01", "2024-08-31"},
                                       {"2024-09-01", "2024-10-31"}, {"2024-11-01", "2024-12-31"}};
    for (int b = 1; b <= 6; ++b) {
        const auto [inicio, fim] = PeriodoBimestre(b, 2024);
        EXPECT_EQ(inicio.toString(Qt::ISODate), esperado[b - 1][0]) << b;
        EXPECT_EQ(fim.toString(Qt::ISODate), esperado[b - 1][1]) << b;
    }
    EXPECT_TRUE(NivelSuperior("1000.00.00.00"));
    EXPECT_FALSE(NivelSuperior("1100.00.00.00"));
}

// Goals of March (bimester 2): a top-level code with goals 80, 80, 90, 90 and
// 70 from May, a second-level code with 10 a month and the deduction with
// -10, -10, -20, -20. A collection of 7 on 1 January counts in the year but
// not in bimester 1.
TEST_F(AnexosReceita, GoalsOfTheBimesterTopLevelAmountsAndTheSummaryOfBimesters)
{
    exec("INSERT INTO PARAMORC (LEI, DTLEI) VALUES ('1.345/2022', '2022-12-20')");
    // Inserts one PREREC row per code: the list values are bound in order to M1..M12. Every call
    // here passes twelve values.
    auto metas = [this](const char* codre, double total, std::initializer_list<double> meses) {
        QVariantMap p{{"C", codre}, {"T", total}};
        int m = 0;
        for (double x : meses)
            p.insert(QStringLiteral("M%1").arg(++m), x);
        exec("INSERT INTO PREREC (CODRE, TOTAL, VJANEIRO, VFEVEREIRO, VMARCO, VABRIL, VMAIO, VJUNHO, VJULHO, VAGOSTO, "
             "VSETEMBRO, VOUTUBRO, VNOVEMBRO, VDEZEMBRO) VALUES (:C, :T, :M1, :M2, :M3, :M4, :M5, :M6, :M7, :M8, :M9, "
             ":M10, :M11, :M12)",
             p);
    };
    metas("1000.00.00.00", 1000, {80, 80, 90, 90, 70, 70, 70, 70, 70, 70, 70, 70});
    metas("1100.00.00.00", 500, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10});
    metas("9000.00.00.00", -100, {-10, -10, -20, -20, 0, 0, 0, 0, 0, 0, 0, 0});
    receita(6, 1, "2023-01-01", 7);
    TdmAnexoConsulta iii(ConfiguracaoAnexo_III());
    prepara(iii, "iii.pdf");
    iii.FormTag = 2;   // March
    platform::report::MemoryTable t;
    iii.Consulta(t);
    // One row per code with goals: top level, second level, then the deduction.
    ASSERT_EQ(t.rowCount(), 3);
    struct Valor { const char* campo; double esperado; };
    auto confere = [&t](int linha, std::initializer_list<Valor> valores) {
        for (const Valor& x : valores)
            EXPECT_DOUBLE_EQ(t.row(linha).value(x.campo).toDouble(), x.esperado) << linha << ' ' << x.campo;
    };
    // Collected 1 March to 30 April: 500 + 999; in the year 7 + 600 + 500 + 999.
    confere(0, {{"PREVISTO", 1000}, {"METABIM", 180}, {"METAANO", 900}, {"ARRECBIM", 1499}, {"ARRECANO", 2106},
                {"DIFBIM", 1319}, {"DIFANO", 1206}, {"IMPDIFBIM", 1319}});
    // Both IPTU codes sum the same record's collections, so ARRECBIM is 1499 on each. The goal is
    // 10 + 10, so DIFBIM = 1499 - 20.
    confere(1, {{"METABIM", 20}, {"ARRECBIM", 1499}, {"DIFBIM", 1479}});
    EXPECT_TRUE(t.row(1).value("IMPPREVISTO").isNull()) << "amounts on top-level rows only";
    // Deduction goals: March plus April = -40 and the year = -60. DIFBIM = -50 - (-40) = -10 and
    // DIFANO = -80 - (-60) = -20.
    confere(2, {{"METABIM", -40}, {"ARRECBIM", -50}, {"ARRECANO", -80}, {"DIFBIM", -10}, {"DIFANO", -20}});

    platform::report::MemoryTable resumo;
    // Bimester summary up to the chosen bimester, so two rows for bimester 2.
    iii.ConsultaSub(0, resumo);
    ASSERT_EQ(resumo.rowCount(), 2);
    // Bimester 1 (2 January to 28 February): goals 160 + 20 - 20, collected
    // 600 - 30; bimester 2: goals 180 + 20 - 40, collected 500 + 999 - 50.
    EXPECT_EQ(resumo.row(0).value("BIMESTRE").toString(), QString::fromUtf8("1º Bimestre"));
    EXPECT_DOUBLE_EQ(resumo.row(0).value("METABIM1").toDouble(), 160);
    EXPECT_DOUBLE_EQ(resumo.row(0).value("ARRECBIM1").toDouble(), 570);
    // DIFERENCA is collected minus goal: 570 - 160 = 410, and for bimester 2, 1449 - 160 = 1289.
    EXPECT_DOUBLE_EQ(resumo.row(0).value("DIFERENCA").toDouble(), 410);
    EXPECT_DOUBLE_EQ(resumo.row(1).value("METABIM1").toDouble(), 160);
    EXPECT_DOUBLE_EQ(resumo.row(1).value("ARRECBIM1").toDouble(), 1449);
    EXPECT_DOUBLE_EQ(resumo.row(1).value("DIFERENCA").toDouble(), 1289);

    iii.imprime();
    // Year collections add to 2106 + 2106 - 80 = 4132. The summary's columns total 160 + 160, 570
    // + 1449 = 2019 and 410 + 1289 = 1699. The deduction's negative difference prints in
    // parentheses as (10,00).
    const QString texto = textoPdf(iii.ArquivoPdf);
    // Totals add every row: goals of the bimester 180 + 20 - 40, collected 1499 + 1499 - 50.
    for (const char* esperado : {"ANEXO TC-03", "BALANCETE DE METAS DE ARRECADAÇÃO", "2º Bimestre de 2023",
                                 "Meta Bimestre", "1.319,00", "(10,00)", "2.948,00", "4.132,00", "Resumo",
                                 "1º Bimestre", "2º Bimestre", "410,00", "1.289,00", "1.699,00", "2.019,00",
                                 "ANA CONTADORA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_FALSE(texto.contains("1.479,00")) << "second-level row without amounts";
    iii.GravaConexao(nullptr);
}
