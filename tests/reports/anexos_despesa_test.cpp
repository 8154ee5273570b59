// The supplements and reductions annex (TC-10) and the additional-credits
// table (TC-16) over amendments of February to April 2023, run for March.

#include "fixture_relatorios.h"
#include "platform/format.h"
#include "platform/report/layout.h"
#include "platform/report/layout_xml.h"
#include "platform/report/measure.h"
#include "reports/uAnexosDespesa.h"

using namespace reports;

namespace {

class AnexosDespesa : public FixtureRelatorios {
protected:
    void SetUp() override
    {
        FixtureRelatorios::SetUp();
        exec("INSERT INTO TABPODER (PODER, NOME) VALUES ('02', 'PODER EXECUTIVO')");
        exec("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '006', 'SECRETARIA DE SAUDE')");
        exec("INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('0200601', 'FUNDO MUNICIPAL DE SAUDE')");
        exec("INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.30.00', 'MATERIAL DE CONSUMO')");
        exec("INSERT INTO PARAMORC (LEI, DTLEI) VALUES ('1.345/2022', '2022-12-20')");
        for (int ficha : {1, 2, 3})
            exec(QStringLiteral("INSERT INTO DESDIS (FICHA, CODLO, PODER, ORGAO, CATEC, DOTAC, EXTRA) "
                                "VALUES (%1, '0200601', '02', '006', '3.3.90.30.00', %2, 'N')")
                     .arg(ficha).arg(ficha == 2 ? 0 : 1000));
        emenda(1, "2023-02-10", "D1", "1", 200);
        emenda(1, "2023-03-05", "D2", "2", 300);
        emenda(2, "2023-03-06", "D3", "2", 400);    // new record: special credit
        emenda(1, "2023-03-07", "D2", "1", -50);
        emenda(1, "2023-03-08", "D4", "3", 10);
        emenda(3, "2023-04-02", "D5", "4", 999);    // April: outside
        modulo.GravaConexao(&conexao);
        modulo.FormTag = 3;
        modulo.mes = QString::fromUtf8("Março");
        modulo.ArquivoPdf = pasta.filePath("saida.pdf");
    }
    void TearDown() override
    {
        modulo.GravaConexao(nullptr);
        FixtureRelatorios::TearDown();
    }
    void emenda(int ficha, const char* data, const char* decreto, const char* ie, double valor)
    {
        exec("INSERT INTO DESALD (NLANC, FICHA, DTLAN, DECRETO, IE, VALOR) VALUES (0, :F, :D, :DEC, :IE, :V)",
             {{"F", ficha}, {"D", QDate::fromString(data, Qt::ISODate)}, {"DEC", decreto}, {"IE", ie}, {"V", valor}});
    }
    TdmAnexoConsulta x{ConfiguracaoAnexo_X()};
    TdmAnexoConsulta& modulo = x;
};

} // namespace

TEST_F(AnexosDespesa, SupplementsAndReductionsOfTheMonthAndTheYearReductionsPositive)
{
    platform::report::MemoryTable t;
    modulo.Consulta(t);
    ASSERT_EQ(t.rowCount(), 2) << "records 1 and 2; record 3 moves only in April";
    const QVariantMap& um = t.row(0);
    EXPECT_EQ(um.value("FICHA").toInt(), 1);
    EXPECT_DOUBLE_EQ(um.value("SUPLEPOSPER").toDouble(), 310);
    EXPECT_DOUBLE_EQ(um.value("SUPLENEGPER").toDouble(), 50);
    EXPECT_DOUBLE_EQ(um.value("SUPLEPOSATU").toDouble(), 510);
    EXPECT_DOUBLE_EQ(um.value("SUPLENEGATU").toDouble(), 50);
    modulo.imprime();
    const QString texto = textoPdf(modulo.ArquivoPdf);
    for (const char* esperado : {"ANEXO TC-10", "SUPLEMENTAÇÕES E REDUÇÕES ORÇAMENTÁRIAS", "Março/2023",
                                 "FUNDO MUNICIPAL DE SAUDE", "MATERIAL DE CONSUMO", "710,00", "910,00", "50,00",
                                 "TOTAL GERAL", "ANA CONTADORA", "MARIA TESOUREIRA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_FALSE(texto.contains("-50,00")) << "reductions print positive";

    // "13 - Anual": the period is the year, April's credit too.
    modulo.FormTag = 13;
    modulo.Consulta(t);
    ASSERT_EQ(t.rowCount(), 3);
    EXPECT_DOUBLE_EQ(t.row(0).value("SUPLEPOSPER").toDouble(), 510);
    EXPECT_DOUBLE_EQ(t.row(0).value("SUPLEPOSATU").toDouble(), 510);
    EXPECT_DOUBLE_EQ(t.row(0).value("SUPLENEGPER").toDouble(), 50);
    EXPECT_DOUBLE_EQ(t.row(2).value("SUPLEPOSPER").toDouble(), 999);
}

TEST_F(AnexosDespesa, AdditionalCreditsOneLinePerMonthAndKind)
{
    TdmAnexoConsulta xvi(ConfiguracaoAnexo_XVI());
    xvi.GravaConexao(&conexao);
    xvi.FormTag = 3;
    xvi.mes = QString::fromUtf8("Março");
    xvi.ArquivoPdf = pasta.filePath("xvi.pdf");
    platform::report::MemoryTable t;
    xvi.Consulta(t);
    ASSERT_EQ(t.rowCount(), 4);
    // Ordered by month, kind, decree; the special credit on the new record.
    EXPECT_EQ(t.row(1).value("DECRETO").toString(), "D2");
    EXPECT_EQ(t.row(2).value("DECRETO").toString(), "D3");
    EXPECT_DOUBLE_EQ(t.row(1).value("SUPLEMENTAR").toDouble(), 300);
    EXPECT_TRUE(t.row(1).value("ESPECIAL").isNull());
    EXPECT_DOUBLE_EQ(t.row(2).value("ESPECIAL").toDouble(), 400);
    EXPECT_TRUE(t.row(2).value("SUPLEMENTAR").isNull());
    xvi.imprime();
    const QString texto = textoPdf(xvi.ArquivoPdf);
    for (const char* esperado : {"ANEXO TC-16", "1.345/2022", "20/12/2022", "Anulação", "Excesso",
                                 "Superávit Financeiro", "700,00", "300,00", "400,00", "VILA NOVA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_FALSE(texto.contains("Sem Movimento")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("999,00"));

    xvi.FormTag = 1;   // January: nothing
    xvi.imprime();
    const QString vazio = textoPdf(xvi.ArquivoPdf);
    EXPECT_TRUE(vazio.contains(QString::fromUtf8("Sem Movimento no Período")));
    EXPECT_TRUE(vazio.contains("JOAO PREFEITO"));
    xvi.GravaConexao(nullptr);
}

TEST(EspecieCredito, KindTexts)
{
    const char* const esperado[] = {"", "Anulação", "Excesso", "Superávit Financeiro", "Operação Crédito",
                                    "Superávit de Previsão", ""};
    for (int ie = 0; ie <= 6; ++ie)
        EXPECT_EQ(EspecieCredito(QString::number(ie)), QString::fromUtf8(esperado[ie])) << ie;
    EXPECT_EQ(EspecieCredito({}), QString());
}

TEST_F(AnexosDespesa, EvolutionAndExecutionTenFiguresForMarchAndTheWholeYear)
{
    exec("UPDATE DESDIS SET CFPRO = '10.301.0004.2005.2005' WHERE FICHA IN (1, 3)");
    exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (1, 1, '2023-02-10', 400)");
    exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (2, 1, '2023-03-10', 250)");
    exec("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, DTLAN, VALOR) VALUES (1, 1, 1, '2023-02-20', 100)");
    exec("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, DTLAN, VALOR) VALUES (2, 2, 2, '2023-03-20', 150)");
    TdmAnexoConsulta xi(ConfiguracaoAnexo_XI());
    xi.GravaConexao(&conexao);
    xi.FormTag = 3;
    xi.mes = QString::fromUtf8("Março");
    xi.ArquivoPdf = pasta.filePath("xi.pdf");
    platform::report::MemoryTable t;
    xi.Consulta(t);
    ASSERT_EQ(t.rowCount(), 2) << "records with a functional code";
    struct Figura { const char* campo; double marco; double anual; };
    const Figura figuras[] = {
        {"DOTAC", 1000, 1000},           {"SUPLEMES", 260, 460},       {"SUPLEMENTACAOACU", 460, 460},
        {"DOTACAOATU", 1460, 1460},      {"EMPMES", 250, 650},         {"EMPACU", 650, 650},
        {"SALDODISPONIVEL", 810, 810},   {"PAGOSMES", 150, 250},       {"PAGOSACU", 250, 250},
        {"RESTOSPAGAR", 400, 400},
    };
    for (const Figura& f : figuras)
        EXPECT_DOUBLE_EQ(t.row(0).value(f.campo).toDouble(), f.marco) << f.campo;
    // A record without movement up to the month: its appropriation only.
    EXPECT_TRUE(t.row(1).value("EMPACU").isNull());
    EXPECT_DOUBLE_EQ(t.row(1).value("DOTACAOATU").toDouble(), 1000);
    xi.imprime();
    const QString texto = textoPdf(xi.ArquivoPdf);
    for (const char* esperado : {"ANEXO TC-11", "EVOLUÇÃO E EXECUÇÃO", "Março/2023", "1.460,00", "810,00", "TOTAL GERAL",
                                 "VILA NOVA", "JOAO PREFEITO"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    // The place and date line reads "VILA NOVA, <weekday>, <date>".
    EXPECT_TRUE(texto.simplified().contains(
        "VILA NOVA, " + platform::FormatDateTime("dddddd", QDate::currentDate().startOfDay())))
        << texto.toStdString();

    xi.FormTag = 13;   // "13 - Anual": the period is the year, in the month columns too
    xi.mes = "Anual";
    xi.Consulta(t);
    for (const Figura& f : figuras)
        EXPECT_DOUBLE_EQ(t.row(0).value(f.campo).toDouble(), f.anual) << f.campo;
    EXPECT_DOUBLE_EQ(t.row(1).value("SUPLEMENTACAOACU").toDouble(), 999);
    xi.GravaConexao(nullptr);
}

TEST_F(AnexosDespesa, ExpenseByCategorySevenAmountsReserveOnlyInItsColumn)
{
    // Record 1: March commitment 400 with a 100 annulment, a reserve of 70
    // and an instalment liquidated in March, 120 of it paid.
    exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CATEC, DATAE, VADEM, TPEM, SUBEM) "
         "VALUES (1, 1, 1, '3.3.90.30.00', '2023-03-05', 400, 'OR', 1)");
    exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CATEC, DATAE, VADEM, TPEM, PKEMPA) "
         "VALUES (2, 1, 1, '3.3.90.30.00', '2023-03-10', -100, 'OR', 1)");
    exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CATEC, DATAE, VADEM, TPEM) "
         "VALUES (3, 2, 1, '3.3.90.30.00', '2023-03-03', 70, 'RD')");
    exec("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG, DTPAG) VALUES (1, 1, '2023-03-15', 300, 120, '2023-03-20')");
    TdmAnexoConsulta v(ConfiguracaoAnexo_V());
    v.GravaConexao(&conexao);
    v.FormTag = 3;
    v.mes = QString::fromUtf8("Março");
    v.ArquivoPdf = pasta.filePath("v.pdf");
    platform::report::MemoryTable t;
    v.Consulta(t);
    ASSERT_EQ(t.rowCount(), 1) << "one unit and category (records 1 to 3 share them)";
    // Appropriations 1000 + 0 + 1000; supplements 200 (Feb) + 310 and 400 (Mar) - 50.
    struct Valor { const char* campo; double esperado; };
    const Valor valores[] = {
        {"DOTAC", 2000}, {"DOTACAOATU", 2860}, {"EMPMES", 300}, {"EMPACU", 300}, {"SALDODISPONIVEL", 2560},
        {"PAGOSMES", 120}, {"PAGOSACU", 120}, {"EMPRESERVA", 70}, {"RESTOSPAGAR", 180},
    };
    for (const Valor& x : valores)
        EXPECT_DOUBLE_EQ(t.row(0).value(x.campo).toDouble(), x.esperado) << x.campo;
    v.imprime();
    const QString texto = textoPdf(v.ArquivoPdf);
    for (const char* esperado : {"ANEXO TC-05", "MATERIAL DE CONSUMO", "Total Unidade", "TOTAL GERAL", "2.860,00",
                                 "2.560,00", "Valor Reservado", "70,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    v.GravaConexao(nullptr);
}

// TC-05 sums by unit and category what TC-11 sums by record: the budget
// commitments of the exercise. A commitment of the year before carried on
// an extra-budgetary record of the same unit and category (its month,
// October, is in the exercise too; the record names a function, so TC-11
// lists it), its cancellation in March and a reserve of the year before
// count in neither, in the month, up to it or for the whole year.
TEST_F(AnexosDespesa, ExpenseByCategoryCommitsWhatTheEvolutionAnnexCommits)
{
    exec("UPDATE DESDIS SET CFPRO = '10.301.0004.2005.2005'");
    exec("INSERT INTO DESDIS (FICHA, CODLO, PODER, ORGAO, CATEC, DOTAC, EXTRA, BALCO, CFPRO) "
         "VALUES (9, '0200601', '02', '006', '3.3.90.30.00', 0, 'S', '321101', '10.301.0004.2005.2005')");
    const struct { int pkemp; int ficha; const char* data; double valor; const char* tpem; } empenhos[] = {
        {1, 1, "2023-03-05", 400, "OR"}, {2, 3, "2023-10-02", 250, "OR"},
        {3, 9, "2022-10-20", 90, "OR"},   // carried over
        {4, 9, "2023-03-12", -30, "OR"},  // its cancellation
        {5, 1, "2022-12-20", 70, "RD"},
    };
    for (const auto& e : empenhos)
        exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CATEC, DATAE, VADEM, TPEM, SUBEM) "
             "VALUES (:P, :P, :F, '3.3.90.30.00', :D, :V, :T, 0)",
             {{"P", e.pkemp}, {"F", e.ficha}, {"D", QDate::fromString(e.data, Qt::ISODate)}, {"V", e.valor},
              {"T", e.tpem}});
    TdmAnexoConsulta v(ConfiguracaoAnexo_V()), xi(ConfiguracaoAnexo_XI());
    auto soma = [](const platform::report::MemoryTable& t, const char* campo) {
        double s = 0;
        for (int i = 0; i < t.rowCount(); ++i)
            s += t.row(i).value(campo).toDouble();
        return s;
    };
    const struct { int mes; double noMes; double ateOMes; } casos[] = {{3, 400, 400}, {10, 250, 650}, {13, 650, 650}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mes);
        platform::report::MemoryTable porCategoria, porFicha;
        for (TdmAnexoConsulta* m : {&v, &xi}) {
            m->GravaConexao(&conexao);
            m->FormTag = c.mes;
        }
        v.Consulta(porCategoria);
        xi.Consulta(porFicha);
        EXPECT_DOUBLE_EQ(soma(porCategoria, "EMPMES"), c.noMes);
        EXPECT_DOUBLE_EQ(soma(porCategoria, "EMPACU"), c.ateOMes);
        EXPECT_DOUBLE_EQ(soma(porCategoria, "EMPRESERVA"), 0);
        for (const char* campo : {"EMPMES", "EMPACU", "SALDODISPONIVEL"})
            EXPECT_DOUBLE_EQ(soma(porCategoria, campo), soma(porFicha, campo)) << campo;
        for (TdmAnexoConsulta* m : {&v, &xi})
            m->GravaConexao(nullptr);
    }
}

namespace {

// Record 1 in March: commitment 400 with its instalments liquidated in March
// (300 and 50; 120 paid in March, 50 in April), its annulment of 100, a
// reserve of 70 and a February commitment of 50 liquidated in February and
// paid in March. Record 3: a January commitment of 500 paid in March and a
// March commitment of 100 liquidated in March. Record 2 (a new record) gets
// the special credit of 400.
class BalanceteDespesa : public AnexosDespesa {
protected:
    void SetUp() override
    {
        AnexosDespesa::SetUp();
        exec("INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('2005', 'MANUTENCAO DO FUNDO')");
        exec("INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('1010', 'PROJETO POSTO')");
        exec("INSERT INTO TABACAO (ACAO, PROJATIV, NOME) VALUES ('1010', '1010', 'CONSTRUCAO DE POSTO')");
        exec("UPDATE DESDIS SET CFPRO = '10.301.0004.2005.0000', PROJATIV = '2005', ACAO = '0000' WHERE FICHA IN (1, 3)");
        exec("UPDATE DESDIS SET CFPRO = '10.301.0004.3010.1010', PROJATIV = '1010', ACAO = '1010' WHERE FICHA = 2");
        empenho(1, 1, 1, "2023-03-05", 400, "OR", 1);
        empenho(2, 1, 1, "2023-03-10", -100, "OR", 1);
        empenho(3, 2, 1, "2023-03-03", 70, "RD", 0);
        empenho(4, 3, 1, "2023-02-10", 50, "OR", 0, "2023-02-15", 50, "2023-03-02");
        empenho(5, 5, 3, "2023-01-10", 500, "OR", 0, "2023-01-20", 500, "2023-03-05");
        empenho(6, 6, 3, "2023-03-01", 100, "OR", 0, "2023-03-02");
        exec("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG, DTPAG) VALUES (1, 1, '2023-03-15', 300, 120, '2023-03-20')");
        exec("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG, DTPAG) VALUES (1, 2, '2023-03-25', 50, 50, '2023-04-03')");
    }
    void empenho(int pkemp, int nempg, int ficha, const char* data, double valor, const char* tpem, int subem,
                 const char* liquidacao = nullptr, double pago = 0, const char* pagamento = nullptr)
    {
        auto dataOuNula = [](const char* d) { return d ? QVariant(QDate::fromString(d, Qt::ISODate)) : QVariant(QMetaType(QMetaType::QDate)); };
        exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CATEC, DATAE, VADEM, TPEM, SUBEM, DTLIQ, VAPAG, DTPAG) "
             "VALUES (:P, :N, :F, '3.3.90.30.00', :D, :V, :T, :S, :L, :VP, :DP)",
             {{"P", pkemp}, {"N", nempg}, {"F", ficha}, {"D", QDate::fromString(data, Qt::ISODate)}, {"V", valor},
              {"T", tpem}, {"S", subem}, {"L", dataOuNula(liquidacao)}, {"VP", pago}, {"DP", dataOuNula(pagamento)}});
    }
};

struct Valor { const char* campo; double esperado; };

void confere(const QVariantMap& linha, const std::vector<Valor>& valores, const char* onde)
{
    for (const Valor& x : valores)
        EXPECT_DOUBLE_EQ(linha.value(x.campo).toDouble(), x.esperado) << onde << ' ' << x.campo;
}

} // namespace

TEST_F(BalanceteDespesa, FifteenAmountsPerRecordAndBothAPagarRules)
{
    TdmAnexoConsulta vi(ConfiguracaoAnexo_VI());
    vi.GravaConexao(&conexao);
    vi.FormTag = 3;
    vi.mes = QString::fromUtf8("Março");
    vi.ArquivoPdf = pasta.filePath("vi.pdf");
    platform::report::MemoryTable t;
    vi.Consulta(t);
    ASSERT_EQ(t.rowCount(), 3);
    ASSERT_EQ(t.row(0).value("FICHA").toInt(), 1) << "ordered by unit, functional code, category";
    ASSERT_EQ(t.row(1).value("FICHA").toInt(), 3);
    // Record 1: 1000 + 200 (Feb) + 310 - 50 (Mar); committed 400 + 70 in
    // March, 50 in February; liquidated 300 + 50 instalments in March, 50 in
    // February; paid 50 + 120 in March. A pagar do mês 350 - 50 - 120; do ano
    // 520 - 100 - 50 - 120.
    confere(t.row(0), {{"DOTAC", 1000}, {"SUPLEPOSMES", 310}, {"SUPLENEGMES", -50}, {"TOTALCREDITOS", 1460},
                       {"SALDODISPONIVEL", 1040}, {"EMPMES", 470}, {"LIQUIDADOMES", 350}, {"EMPANUMES", -100},
                       {"PAGOSMES", 170}, {"RESTOSPAGAR", 180}, {"EMPACU", 520}, {"LIQUIDADOACU", 400},
                       {"EMPANUACU", -100}, {"PAGOSACU", 170}, {"PAGTOEFETUAR", 250}},
            "ficha 1");
    // Record 3: liquidated 100, paid 500 in March: a negative "A Pagar do Mês".
    confere(t.row(1), {{"TOTALCREDITOS", 1000}, {"EMPMES", 100}, {"EMPACU", 600}, {"SALDODISPONIVEL", 400},
                       {"LIQUIDADOMES", 100}, {"PAGOSMES", 500}, {"RESTOSPAGAR", -400}, {"LIQUIDADOACU", 600},
                       {"PAGTOEFETUAR", 100}},
            "ficha 3");
    // Record 2: appropriation 0 and the special credit only.
    confere(t.row(2), {{"DOTAC", 0}, {"SUPLEPOSMES", 400}, {"TOTALCREDITOS", 400}, {"SALDODISPONIVEL", 400}},
            "ficha 2");
    EXPECT_TRUE(t.row(2).value("EMPACU").isNull());
    vi.imprime();
    const QString texto = textoPdf(vi.ArquivoPdf);
    for (const char* esperado : {"ANEXO TC-06", "BALANCETE DA DESPESA", "Março/2023", "MANUTENCAO DO FUNDO",
                                 "10.301.0004.2005.0000", "A Pagar do Mês", "A Pagar do Ano", "TOTAIS", "TOTAL GERAL",
                                 "1.460,00", "-400,00", "-220,00", "2.860,00", "ANA CONTADORA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;

    // April: 50 paid on record 1 and nothing liquidated, so nothing to pay of the month.
    vi.FormTag = 4;
    vi.Consulta(t);
    confere(t.row(0), {{"PAGOSMES", 50}, {"LIQUIDADOMES", 0}, {"RESTOSPAGAR", 0}, {"PAGTOEFETUAR", 200}}, "abril");
    vi.GravaConexao(nullptr);
}

// The month is that of the exercise, to its last day, and "up to the month"
// starts on 1 January: a commitment, instalment or supplement of another
// year's March, or one dated on the last day of the year before, is in no
// sum; for the whole year the month and up to it are the exercise, and
// nothing comes before it.
TEST_F(BalanceteDespesa, SumsTakeTheMonthOfTheExerciseToItsLastDay)
{
    // Committed, liquidated and paid on the last day of March 2023: counts.
    empenho(7, 7, 1, "2023-03-31", 7, "OR", 0, "2023-03-31", 7, "2023-03-31");
    // March 2022, liquidated and paid then; the last day of 2022, with an
    // instalment liquidated and paid in March 2022; a supplement of March 2022.
    empenho(8, 8, 1, "2022-03-10", 900, "OR", 0, "2022-03-11", 900, "2022-03-12");
    empenho(9, 9, 1, "2022-12-31", 800, "OR", 1);
    exec("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG, DTPAG) VALUES (9, 1, '2022-03-15', 60, 60, '2022-03-16')");
    emenda(1, "2022-03-20", "D9", "1", 600);

    TdmAnexoConsulta vi(ConfiguracaoAnexo_VI());
    vi.GravaConexao(&conexao);
    platform::report::MemoryTable t;
    struct Caso { int mes; std::vector<Valor> valores; };
    const Caso casos[] = {
        // Record 1 as in March before, plus the 7 of its last day.
        {3, {{"SUPLEPOSANT", 200}, {"SUPLEPOSMES", 310}, {"EMPMES", 477}, {"EMPACU", 527}, {"LIQUIDADOMES", 357},
             {"LIQUIDADOACU", 407}, {"PAGOSMES", 177}, {"PAGOSACU", 177}}},
        {12, {{"EMPMES", 0}, {"EMPACU", 527}, {"SUPLEPOSMES", 0}}},
        {13, {{"EMPMES", 527}, {"EMPACU", 527}, {"SUPLEPOSANT", 0}, {"SUPLENEGANT", 0}, {"SUPLEPOSMES", 510},
              {"SUPLENEGMES", -50}, {"TOTALCREDITOS", 1460}, {"LIQUIDADOMES", 407}, {"LIQUIDADOACU", 407},
              {"PAGOSMES", 227}, {"PAGOSACU", 227}}},
    };
    for (const Caso& c : casos) {
        vi.FormTag = c.mes;
        vi.Consulta(t);
        ASSERT_EQ(t.row(0).value("FICHA").toInt(), 1);
        confere(t.row(0), c.valores, qPrintable(QStringLiteral("mês %1").arg(c.mes)));
    }
    vi.GravaConexao(nullptr);
}

// A record without commitments, liquidations or payments prints its credits
// only: every zero amount of its three lines is blank, looked up or worked
// out alike.
TEST_F(BalanceteDespesa, RecordWithoutMovementPrintsItsCreditsOnly)
{
    TdmAnexoConsulta vi(ConfiguracaoAnexo_VI());
    vi.GravaConexao(&conexao);
    vi.FormTag = 3;
    platform::report::MemoryTable t;
    vi.Consulta(t);
    vi.GravaConexao(nullptr);
    ASSERT_EQ(t.row(2).value("FICHA").toInt(), 2);
    platform::report::MemoryTable semMovimento(t.fieldNames());
    semMovimento.append(t.row(2));
    platform::report::Report r;
    platform::report::loadLayoutFile(r, QStringLiteral(":/forms/relatorios/FrmAnexo_VI.xml"));
    r.data = &semMovimento;
    const platform::report::Document doc = platform::report::layoutReport(r);
    ASSERT_FALSE(doc.pages.isEmpty());
    QStringList impressos;
    for (const auto& c : r.detail->components) {
        if (c->kind != platform::report::ComponentKind::DataText || c->displayFormat.isEmpty())
            continue;
        for (const platform::report::Primitive* p : doc.pages[0].byComponent(c->name)) {
            EXPECT_NE(p->text, "0,00") << c->name.toStdString();
            if (!p->text.isEmpty())
                impressos.append(c->name + '=' + p->text);
        }
    }
    EXPECT_EQ(impressos, (QStringList{"detSUPLEPOSMES=400,00", "detTOTALCREDITOS=400,00", "detSALDODISPONIVEL=400,00"}));
}

TEST_F(BalanceteDespesa, AuthorisedAgainstRealisedAtTheCutOffDate)
{
    TdmAnexoConsulta ix(ConfiguracaoAnexo_IX());
    ix.GravaConexao(&conexao);
    ix.DTAINICIO = "01.01.2023";
    ix.DTAFIM = "31.03.2023";
    ix.mes = QString::fromUtf8("Março");
    ix.ArquivoPdf = pasta.filePath("ix.pdf");
    platform::report::MemoryTable t;
    ix.Consulta(t);
    ASSERT_EQ(t.rowCount(), 3);
    // Record 1: 1000 + 510 - 50; realised 400 - 100 + 70 + 50 (every
    // commitment up to the date). Record 3: April's 999 is past the date.
    confere(t.row(0), {{"ORCAMENTARIO", 1460}, {"EXTRAORCAMENTARIO", 0}, {"TOTAL", 1460}, {"REALIZADA", 420},
                       {"DIFERENCA", 1040}},
            "ficha 1");
    confere(t.row(1), {{"ORCAMENTARIO", 1000}, {"TOTAL", 1000}, {"REALIZADA", 600}, {"DIFERENCA", 400}}, "ficha 3");
    confere(t.row(2), {{"ORCAMENTARIO", 0}, {"EXTRAORCAMENTARIO", 400}, {"TOTAL", 400}, {"DIFERENCA", 400}}, "ficha 2");
    EXPECT_EQ(t.row(0).value("TITULOFUNCIONAL").toString(), "MANUTENCAO DO FUNDO");
    EXPECT_EQ(t.row(2).value("TITULOFUNCIONAL").toString(), "CONSTRUCAO DE POSTO");
    ix.imprime();
    const QString texto = textoPdf(ix.ArquivoPdf);
    for (const char* esperado : {"ANEXO TC-09", "COMPARATIVO DA DESPESA AUTORIZADA COM A REALIZADA", "Março/2023",
                                 "Total Orgão", "Total Local", "Total Funcional (Projeto/Atividade)",
                                 "Total Orçamentário", "2.460,00", "2.860,00", "1.020,00", "1.840,00",
                                 "CONSTRUCAO DE POSTO", "MARIA TESOUREIRA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_FALSE(texto.contains("Total Unidade")) << "the unit footer is hidden";
    EXPECT_FALSE(texto.contains("999,00"));

    ix.DTAFIM = "28.02.2023";   // the supplement of February only, the January commitment and February's
    ix.Consulta(t);
    confere(t.row(0), {{"ORCAMENTARIO", 1200}, {"REALIZADA", 50}, {"DIFERENCA", 1150}}, "fevereiro");
    ix.GravaConexao(nullptr);
}

TEST(TituloFuncional, ActionNameUnlessCharacters18To21AreZero)
{
    EXPECT_EQ(TituloFuncional("10.301.0004.2005.0000", "ACAO", "PROJETO"), "PROJETO");
    EXPECT_EQ(TituloFuncional("10.301.0004.2005.0001", "ACAO", "PROJETO"), "ACAO");
    EXPECT_EQ(TituloFuncional("", "ACAO", "PROJETO"), "ACAO") << "a short code has no zeros there";
}

// TC-11's column heads: the printed form's heads, each on its own line and
// inside its column (no caption wraps), repeated over the TOTAL GERAL; no
// unit total line without a name between the rows and the TOTAL GERAL.
TEST(LayoutAnexoXI, HeadsFitTheirColumnsWithTheSubProgramaHead)
{
    using namespace platform::report;
    Report r;
    loadLayoutFile(r, QStringLiteral(":/forms/relatorios/FrmAnexo_XI.xml"));
    Group* unidade = r.group("CODLO");
    ASSERT_NE(unidade, nullptr);
    EXPECT_EQ(unidade->footer, nullptr);
    auto cabecalhos = [](const Band& band) {
        QStringList textos;
        for (const auto& c : band.components) {
            EXPECT_NE(c->kind, ComponentKind::Memo) << c->name.toStdString() << ": a head that wraps";
            if (c->kind == ComponentKind::Label && c->font.bold) {
                EXPECT_LE(textWidthMm(c->font, c->text), c->rect.width() + 0.01) << c->text.toStdString();
                textos.append(c->text);
            }
        }
        return textos;
    };
    const QStringList grupo = cabecalhos(*unidade->header);
    for (const char* esperado : {"Função", "Sub-", "Projeto/", "Atividade", "Natureza", "da Despesa", "Inicial",
                                 "Alterações", "Despesa Empenhada", "Despesa Paga", "Atualizada", "Saldo de"})
        EXPECT_TRUE(grupo.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_EQ(grupo.count("Programa"), 2) << "Programa and Sub- Programa";
    EXPECT_EQ(grupo.count(QString::fromUtf8("Até o Mês")), 3);
    const QStringList resumo = cabecalhos(*r.summary);
    EXPECT_EQ(resumo.count(QString::fromUtf8("Até o Mês")), 3) << "the heads repeated over TOTAL GERAL";
    EXPECT_TRUE(resumo.contains("TOTAL GERAL"));
}
