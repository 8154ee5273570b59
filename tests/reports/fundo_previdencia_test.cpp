// The pension fund's budget execution and accounting follow-up over small
// fixtures of March 2023 whose figures are worked out by hand.

#include <QRegularExpression>

#include "fixture_relatorios.h"
#include "reports/uDm_FunPrev_I.h"
#include "reports/uDm_FunPrev_II.h"

using namespace reports;

namespace {

class FundoPrevidencia : public FixtureRelatorios {
protected:
    template <class M>
    M& prepara(M& m)
    {
        m.GravaConexao(&conexao);
        m.DTAINICIO = "01.03.2023";
        m.DTAFIM = "31.03.2023";
        m.ArquivoPdf = pasta.filePath(QStringLiteral("saida.pdf"));
        return m;
    }
    void receita(int ficha, const char* codre, const char* tipo, const char* extra = "N")
    {
        exec("INSERT INTO RECDIS (FICHA, CODRE, EXTRA, TIPO) VALUES (:F, :C, :E, :T)",
             {{"F", ficha}, {"C", codre}, {"E", extra}, {"T", tipo}});
    }
    void arrecada(int nlanc, int ficha, const char* data, double valor)
    {
        exec("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (:N, :F, :D, :V)",
             {{"N", nlanc}, {"F", ficha}, {"D", QDate::fromString(data, "dd/MM/yyyy")}, {"V", valor}});
    }
    void despesa(int ficha, const char* catec, const char* tipo, const char* extra = "N")
    {
        exec("INSERT INTO DESDIS (FICHA, CATEC, EXTRA, TIPO) VALUES (:F, :C, :E, :T)",
             {{"F", ficha}, {"C", catec}, {"E", extra}, {"T", tipo}});
    }
    void empenho(int pkemp, int ficha, const char* data, double valor)
    {
        exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (:P, :F, :D, :V)",
             {{"P", pkemp}, {"F", ficha}, {"D", QDate::fromString(data, "dd/MM/yyyy")}, {"V", valor}});
    }
    void conta(const char* balco, const char* titco)
    {
        exec("INSERT INTO CONPLA (BALCO, TITCO) VALUES (:B, :T)", {{"B", balco}, {"T", titco}});
    }
    static std::optional<QVariantMap> linha(const platform::report::MemoryTable& t, const QString& campo, const QString& valor)
    {
        for (int i = 0; i < t.rowCount(); ++i)
            if (t.row(i).value(campo).toString() == valor)
                return t.row(i);
        return std::nullopt;
    }
};

TEST_F(FundoPrevidencia, CaptionIndentationByLevel)
{
    const struct { const char* conta; int blancos; } receitas[] = {
        {"1000.00.00", 0}, {"1200.00.00", 2}, {"1210.00.00", 4}, {"1210.29.00", 6}, {"1210.29.07", 8}};
    for (const auto& r : receitas)
        EXPECT_EQ(RecuoReceita(QString::fromLatin1(r.conta)).size(), r.blancos) << r.conta;
    const struct { const char* conta; int blancos; } despesas[] = {
        {"3.0.00.00", 0}, {"3.1.00.00", 2}, {"3.1.90.00", 4}, {"3.1.90.01", 6}};
    for (const auto& d : despesas)
        EXPECT_EQ(RecuoDespesa(QString::fromLatin1(d.conta)).size(), d.blancos) << d.conta;
}

TEST_F(FundoPrevidencia, BudgetLinesForThePeriodAndToDate)
{
    exec("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1200.00.00.00', 'Contribuições')");
    exec("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1210.29.07.00', 'Contribuição do Servidor')");
    exec("INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.1.90.01.00', 'APOSENTADORIAS')");
    receita(1, "1210.29.07.00", "PR");
    receita(2, "1321.00.01.00", "PR");
    receita(3, "1210.29.07.00", "OD");   // not the fund's
    receita(4, "1922.10.00.00", "PR");   // no line of the fund's chart reads it
    receita(5, "1920.01.00.00", "PR");
    arrecada(1, 1, "10/01/2023", 100);
    arrecada(2, 1, "10/03/2023", 250);
    arrecada(3, 2, "15/03/2023", 40);
    arrecada(4, 3, "10/03/2023", 999);
    arrecada(5, 4, "12/03/2023", 50);
    arrecada(6, 5, "13/03/2023", 7);
    despesa(10, "3.1.90.01.00", "PR");
    despesa(11, "3.1.90.05.00", "PR");
    despesa(12, "3.3.90.47.00", "PR");
    empenho(1, 10, "05/03/2023", 1000);
    empenho(2, 10, "05/02/2023", 500);
    empenho(3, 11, "06/03/2023", 70);
    empenho(4, 12, "07/03/2023", 3);

    TdmFunPrev_I m;
    prepara(m).abre();
    // Each TOTAL is the sum of its part's top lines.
    const struct { const char* conta; const char* nome; double mes, acumulado; } receitas[] = {
        {"1000.00.00", "", 297, 397},
        {"1200.00.00", "  Contribuições", 250, 350},
        {"1210.29.00", "      ", 250, 350},             // no name: the blanks only
        {"1210.29.07", "        Contribuição do Servidor", 250, 350},
        {"1321.00.00", "     (Rend. Aplicação)", 40, 40},
        {"1920.00.00", "    ", 7, 7},
        {"1922.00.00", "    ", 0, 0},
        {"2000.00.00", "", 0, 0},
        {"TOTAL", "", 297, 397},
    };
    for (const auto& r : receitas) {
        const auto l = linha(m.qrRec, "CONTA", r.conta);
        ASSERT_TRUE(l) << r.conta;
        EXPECT_EQ(l->value("NOME").toString(), QString::fromUtf8(r.nome)) << r.conta;
        EXPECT_DOUBLE_EQ(l->value("VALMES").toDouble(), r.mes) << r.conta;
        EXPECT_DOUBLE_EQ(l->value("VALACU").toDouble(), r.acumulado) << r.conta;
    }
    EXPECT_EQ(m.qrRec.rowCount(), 23);
    const struct { const char* conta; double mes, acumulado; } despesas[] = {
        {"3.0.00.00", 1073, 1573}, {"3.1.00.00", 1070, 1570}, {"3.1.90.01", 1000, 1500},
        {"3.1.90.05", 70, 70}, {"3.3.00.00", 3, 3}, {"3.3.90.47", 3, 3}, {"4.0.00.00", 0, 0},
        {"TOTAL", 1073, 1573}};
    for (const auto& d : despesas) {
        const auto l = linha(m.qrDes, "CONTA", d.conta);
        ASSERT_TRUE(l) << d.conta;
        EXPECT_DOUBLE_EQ(l->value("VALMES").toDouble(), d.mes) << d.conta;
        EXPECT_DOUBLE_EQ(l->value("VALACU").toDouble(), d.acumulado) << d.conta;
    }
    EXPECT_EQ(linha(m.qrDes, "CONTA", "3.1.90.01")->value("NOME").toString(), "      APOSENTADORIAS");

    m.imprime();
    const QString t = textoPdf(pasta.filePath("saida.pdf")).simplified();
    EXPECT_TRUE(t.contains(QString::fromUtf8("FUNDO DE PREVIDÊNCIA SOCIAL - EXECUÇÃO ORÇAMENTÁRIA")));
    EXPECT_TRUE(t.contains(QString::fromUtf8("01/03/2023 até 31/03/2023")));
    EXPECT_TRUE(t.contains("TOTAL 297,00 397,00"));
    EXPECT_TRUE(t.contains("MARIA TESOUREIRA"));
}

// The fund's first quarter of 2023: budget collections and commitments in
// each month (an annulment and a reversal in March), beside what is no
// budget execution of the exercise: a commitment of November 2022 carried
// over on an extra-budgetary sheet of the fund and its partial cancellation
// in March, a collection on an extra-budgetary sheet of the fund and one
// dated in the year before.
class ExecucaoDoFundo : public FundoPrevidencia {
protected:
    void SetUp() override
    {
        FundoPrevidencia::SetUp();
        receita(1, "1210.29.07.00", "PR");
        receita(2, "1210.29.07.00", "PR", "S");
        arrecada(1, 1, "28/12/2022", 999);
        arrecada(2, 1, "10/01/2023", 100);
        arrecada(3, 1, "10/02/2023", 200);
        arrecada(4, 1, "10/03/2023", 250);
        arrecada(5, 1, "20/03/2023", -30);
        arrecada(6, 2, "15/03/2023", 444);
        despesa(10, "3.1.90.01.00", "PR");
        despesa(11, "3.3.90.39.00", "PR");
        despesa(961, "3.3.90.39.00", "PR", "S");
        empenho(1, 961, "17/11/2022", 5836.20);
        empenho(2, 10, "10/01/2023", 1000);
        empenho(3, 10, "15/02/2023", 500);
        empenho(4, 11, "12/02/2023", 300);
        empenho(5, 10, "05/03/2023", 250);
        empenho(6, 10, "20/03/2023", -50);
        empenho(7, 961, "10/03/2023", -800);
    }
    // FP-I's lines of a period, revenue then expense.
    QList<QVariantMap> linhas(const char* inicio, const char* fim)
    {
        TdmFunPrev_I m;
        prepara(m);
        m.DTAINICIO = QString::fromLatin1(inicio);
        m.DTAFIM = QString::fromLatin1(fim);
        m.abre();
        QList<QVariantMap> l;
        for (const platform::report::MemoryTable* t : {&m.qrRec, &m.qrDes})
            for (int i = 0; i < t->rowCount(); ++i)
                l << t->row(i);
        return l;
    }
    static double valor(const QList<QVariantMap>& linhas, const char* conta, const char* campo)
    {
        for (const QVariantMap& l : linhas)
            if (l.value("CONTA").toString() == QLatin1String(conta))
                return l.value(QLatin1String(campo)).toDouble();
        ADD_FAILURE() << "no line " << conta;
        return 0;
    }
};

// "Até o Mês" of March is what January, February and March each show "No
// Mês", line by line: it runs from the exercise's first day and reads budget
// records only, as the months do.
TEST_F(ExecucaoDoFundo, ToDateIsTheSumOfTheExercisesMonths)
{
    // January's period starts on the 2nd, as the catalogue gives it.
    const QList<QVariantMap> meses[] = {linhas("02.01.2023", "31.01.2023"), linhas("01.02.2023", "28.02.2023"),
                                        linhas("01.03.2023", "31.03.2023")};
    const QList<QVariantMap>& marco = meses[2];
    ASSERT_EQ(marco.size(), 23 + 18);   // the revenue's lines and the expense's, each with its TOTAL
    for (int i = 0; i < marco.size(); ++i) {
        const QString conta = marco[i].value("CONTA").toString();
        double soma = 0;
        for (const QList<QVariantMap>& mes : meses) {
            ASSERT_EQ(mes[i].value("CONTA").toString(), conta);
            soma += mes[i].value("VALMES").toDouble();
        }
        EXPECT_NEAR(marco[i].value("VALACU").toDouble(), soma, 0.001) << conta.toStdString() << ", line " << i;
    }
    // By hand: the budget records of the quarter only.
    const struct { const char* conta; double mes, acumulado; } casos[] = {
        {"1210.29.07", 220, 520}, {"3.1.90.01", 200, 1700}, {"3.3.90.39", 0, 300}};
    for (const auto& c : casos) {
        EXPECT_DOUBLE_EQ(valor(marco, c.conta, "VALMES"), c.mes) << c.conta;
        EXPECT_DOUBLE_EQ(valor(marco, c.conta, "VALACU"), c.acumulado) << c.conta;
    }
}

// For "13 - Anual" both columns cover the year: each line prints the same
// amount in both.
TEST_F(ExecucaoDoFundo, TheYearsColumnsAreEqual)
{
    const QList<QVariantMap> ano = linhas("02.01.2023", "31.12.2023");
    ASSERT_FALSE(ano.isEmpty());
    for (const QVariantMap& l : ano)
        EXPECT_NEAR(l.value("VALMES").toDouble(), l.value("VALACU").toDouble(), 0.001)
            << l.value("CONTA").toString().toStdString();
    EXPECT_DOUBLE_EQ(valor(ano, "3.0.00.00", "VALACU"), 2000);
    EXPECT_DOUBLE_EQ(valor(ano, "1000.00.00", "VALACU"), 520);
}

class ContabilFundo : public FundoPrevidencia {
protected:
    void plano()
    {
        conta("310000", "FINANCEIRO");
        conta("311000", "DISPONIVEL");
        conta("311100", "CAIXA");
        conta("320000", "PASSIVO FINANCEIRO");
        conta("321000", "OBRIGACOES");
        conta("321100", "RESTOS A PAGAR");
    }
};

TEST_F(ContabilFundo, BalancesParentsAndClassTotals)
{
    plano();
    diario("311101", "10/03/2023", 1000, 0);
    diario("311101", "20/03/2023", 0, 200);
    diario("311101", "10/02/2023", 500, 0);
    diario("311100", "05/03/2023", 100, 0);   // a parent-level account of the diary
    diario("321101", "15/03/2023", 0, 300);
    diario("391101", "31/03/2023", 400, 0);

    TdmFunPrev_II m;
    prepara(m).abre();
    // Asset rows: 310000, 311000, 311100 (once), 311101, then the uncovered
    // liability line.
    QStringList contas;
    for (int i = 0; i < m.qrAtivo.rowCount(); ++i)
        contas << m.qrAtivo.row(i).value("BALCO").toString();
    EXPECT_EQ(contas, QStringList({"310000", "311000", "311100", "311101", "391101"}));
    EXPECT_EQ(linha(m.qrAtivo, "BALCO", "311000")->value("TITCO").toString(), "  DISPONIVEL");
    EXPECT_EQ(linha(m.qrAtivo, "BALCO", "311100")->value("TITCO").toString(), "    CAIXA");
    // Prefix 31: 1000 - 200 + 100 in March; + 500 to date.
    EXPECT_DOUBLE_EQ(linha(m.qrAtivo, "BALCO", "310000")->value("DEVMES").toDouble(), 900);
    EXPECT_DOUBLE_EQ(linha(m.qrAtivo, "BALCO", "310000")->value("DEVACU").toDouble(), 1400);
    EXPECT_DOUBLE_EQ(linha(m.qrAtivo, "BALCO", "311101")->value("DEVMES").toDouble(), 800);
    const auto descoberto = linha(m.qrAtivo, "TITCO", "PASSIVO REAL DESCOBERTO");
    ASSERT_TRUE(descoberto);
    EXPECT_DOUBLE_EQ(descoberto->value("DEVMES").toDouble(), 400);
    EXPECT_FALSE(linha(m.qrPassivo, "TITCO", QString::fromUtf8("ATIVO REAL LÍQUIDO")));
    EXPECT_DOUBLE_EQ(linha(m.qrPassivo, "BALCO", "321101")->value("CREMES").toDouble(), 300);
    // Sum: class 31 (900) + uncovered 400; class 32 300.
    const auto soma = linha(m.qrPassivo, "TITCO", "SOMA: ");
    ASSERT_TRUE(soma);
    EXPECT_DOUBLE_EQ(soma->value("DEVMES").toDouble(), 1300);
    EXPECT_DOUBLE_EQ(soma->value("DEVACU").toDouble(), 1800);
    EXPECT_DOUBLE_EQ(soma->value("CREMES").toDouble(), 300);
}

// The period runs from its first to its last day, both included, and "to
// date" from the first entry on: the last day of the year before and the last
// day of February count to date only, 1 April in neither. A parent row adds
// the accounts its code starts, not those of a sibling code.
TEST_F(ContabilFundo, PeriodAndToDateTakeTheirFirstAndLastDays)
{
    plano();
    diario("311101", "31/12/2022", 7, 0);
    diario("311101", "28/02/2023", 20, 0);
    diario("311101", "01/03/2023", 100, 0);
    diario("311101", "31/03/2023", 0, 30);
    diario("311101", "01/04/2023", 5000, 0);
    diario("312101", "15/03/2023", 400, 0);   // another group of the class
    TdmFunPrev_II m;
    prepara(m).abre();
    const struct { const char* balco; double mes, acumulado; } casos[] = {
        {"310000", 470, 497}, {"311000", 70, 97}, {"311100", 70, 97}, {"311101", 70, 97}};
    for (const auto& c : casos) {
        const std::optional<QVariantMap> l = linha(m.qrAtivo, "BALCO", c.balco);
        ASSERT_TRUE(l) << c.balco;
        EXPECT_DOUBLE_EQ(l->value("DEVMES").toDouble(), c.mes) << c.balco;
        EXPECT_DOUBLE_EQ(l->value("DEVACU").toDouble(), c.acumulado) << c.balco;
    }
}

TEST_F(ContabilFundo, ResultLineBySignOfTheResultAccount)
{
    plano();
    diario("311101", "10/03/2023", 1000, 0);
    diario("391101", "31/03/2023", 0, 250);
    diario("491101", "31/03/2023", 80, 0);
    TdmFunPrev_II m;
    prepara(m).abre();
    EXPECT_FALSE(linha(m.qrAtivo, "TITCO", "PASSIVO REAL DESCOBERTO"));
    const auto liquido = linha(m.qrPassivo, "TITCO", QString::fromUtf8("ATIVO REAL LÍQUIDO"));
    ASSERT_TRUE(liquido);
    EXPECT_DOUBLE_EQ(liquido->value("CREMES").toDouble(), 250);
    const auto deficit = linha(m.qrVarPas, "TITCO", QString::fromUtf8("RESULTADO PATRIMONIAL (Déficit)"));
    ASSERT_TRUE(deficit);
    EXPECT_DOUBLE_EQ(deficit->value("DEVMES").toDouble(), 80);
}

TEST_F(ContabilFundo, EmptyPeriodShowsTheSurplusLineWithZero)
{
    TdmFunPrev_II m;
    prepara(m).imprime();
    EXPECT_EQ(m.qrAtivo.rowCount(), 0);
    EXPECT_EQ(m.qrPassivo.rowCount(), 1);   // the sum only
    ASSERT_EQ(m.qrVarPas.rowCount(), 2);
    EXPECT_EQ(m.qrVarPas.row(0).value("TITCO").toString(), QString::fromUtf8("RESULTADO PATRIMONIAL (Superávit)"));
    EXPECT_DOUBLE_EQ(m.qrVarPas.row(0).value("CREMES").toDouble(), 0);
    const QString t = textoPdf(pasta.filePath("saida.pdf")).simplified();
    EXPECT_TRUE(t.contains(QString::fromUtf8("491101 RESULTADO PATRIMONIAL (Superávit) 0,00 0,00 0,00 0,00")));
    EXPECT_FALSE(t.contains("PASSIVO REAL DESCOBERTO"));
    EXPECT_FALSE(t.contains(QString::fromUtf8("ATIVO REAL LÍQUIDO")));
}

TEST_F(ContabilFundo, AssetHeadingOnTheFirstPageOnly)
{
    conta("330000", "PERMANENTE");
    for (int i = 1; i <= 600; ++i)
        exec("INSERT INTO CONDIA (NLANC, BALCO, TITCO, DEBIT, CREDI, DATAE) VALUES (:N, :B, 'CONTA', 10, 0, '2023-03-10')",
             {{"N", i}, {"B", QStringLiteral("33%1").arg(i, 4, 10, QLatin1Char('0'))}});
    TdmFunPrev_II m;
    prepara(m).imprime();
    const QStringList paginas = textoPdf(pasta.filePath("saida.pdf")).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(paginas.size(), 11);
    static const QRegularExpression rotulo(QStringLiteral("^\\s*ATIVO\\s*$"), QRegularExpression::MultilineOption);
    for (int i = 0; i < paginas.size(); ++i)
        EXPECT_EQ(paginas[i].contains(rotulo), i == 0) << "page " << i + 1;
}

} // namespace
