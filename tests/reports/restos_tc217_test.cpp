// The restos a pagar annexes of Resolução TC 217 (IV-A to IV-D, V-A, V-B)
// over a small fixture of exercise 2023 whose figures are worked out by hand
// beside each case.

#include <QDate>

#include "fixture_relatorios.h"
#include "platform/report/layout_xml.h"
#include "reports/uDespachoAnexos.h"
#include "reports/uDm_Anexo_TC217.h"
#include "reports/uPeriodoAnexos.h"

using namespace reports;

namespace {

class RestosTC217 : public FixtureRelatorios {
protected:
    void SetUp() override
    {
        FixtureRelatorios::SetUp();
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA MUNICIPAL', 1)");
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (3, 'FUNDO DE PREVIDENCIA', 8)");
        exec("INSERT INTO VINCODIGO (PK_VINCODIGO, VINGRUPO, VINCODIGO, TIPO) VALUES (1, '001', '000', 'R')");
        exec("INSERT INTO VINCODIGO (PK_VINCODIGO, VINGRUPO, VINCODIGO, TIPO) VALUES (2, '101', '000', 'U')");
        exec("INSERT INTO FONRO (PK_FONRO, FONRO, DESCRICAO) VALUES (1, '15000000', 'RECURSOS LIVRES')");
        exec("INSERT INTO FONRO (PK_FONRO, FONRO, DESCRICAO) VALUES (2, '15400000', 'TRANSFERENCIAS DO FUNDEB')");
        for (const auto& [f, n] : {std::pair{"10", "Saúde"}, {"12", "Educação"}, {"04", "Administração"}, {"09", "Previdência"}})
            exec("INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES (:F, :N)", {{"F", f}, {"N", QString::fromUtf8(n)}});
        for (const char* s : {"301", "361", "122", "272"})
            exec("INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES (:S, 'SUB')", {{"S", s}});
        exec("INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'FORNECEDOR UM')");
    }

    // A sheet of the exercise (EXTRA 'N') or of carried-over commitments
    // (BALCO 3211..., RPROC 'S' processed).
    void ficha(int ficha, int empresa, const char* cfpro, const char* vingrupo, const QVariant& tipo,
               const QVariant& balco = {}, const QVariant& rproc = {})
    {
        exec("INSERT INTO DESDIS (FICHA, EMPRESA, CFPRO, EXTRA, TIPO, VINGRUPO, VINCODIGO, FONRO, BALCO, RPROC) "
             "VALUES (:FI, :E, :C, :X, :T, :V, '000', :FO, :B, :R)",
             {{"FI", ficha}, {"E", empresa}, {"C", cfpro}, {"X", balco.isNull() ? "N" : "S"}, {"T", tipo},
              {"V", vingrupo}, {"FO", QString(vingrupo) == "101" ? "15400000" : "15000000"}, {"B", balco}, {"R", rproc}});
    }
    void empenho(int pkemp, int nempg, int ficha, const char* data, double valor, const QVariant& cfproAnt = {},
                 const QVariant& original = {})
    {
        exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CFPRO_ANT, PKEMPA, VINGRUPO, VINCODIGO) "
             "VALUES (:P, :N, :F, 1, :D, :V, :C, :O, '001', '000')",
             {{"P", pkemp}, {"N", nempg}, {"F", ficha}, {"D", QDate::fromString(data, "dd/MM/yyyy")}, {"V", valor},
              {"C", cfproAnt}, {"O", original}});
    }
    void parcela(int pkemp, int numsub, const char* liquidacao, double valor, const QVariant& pagamento = {},
                 const QVariant& pago = {})
    {
        exec("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, DTPAG, VAPAG) VALUES (:P, :N, :D, :V, :DP, :VP)",
             {{"P", pkemp}, {"N", numsub}, {"D", QDate::fromString(liquidacao, "dd/MM/yyyy")}, {"V", valor},
              {"DP", pagamento.isNull() ? QVariant() : QVariant(QDate::fromString(pagamento.toString(), "dd/MM/yyyy"))},
              {"VP", pago}});
    }

    template <class M>
    M& prepara(M& m, int mes = 3)
    {
        m.GravaConexao(&conexao);
        m.FormTag = mes;
        m.mes = NomeMes(mes);
        m.ArquivoPdf = pasta.filePath(QStringLiteral("saida.pdf"));
        return m;
    }

    // Function-12 Fundeb 60 % commitment of 1.000,00 of 10 March, liquidated
    // 600,00 on the 15th and paid 200,00 on the 31st; an own-resource
    // function-10 commitment of 300,00; a function-04 one of 500,00 of
    // 1 February.
    void exercicio()
    {
        ficha(1, 1, "12.361.0003.2004", "101", "FM");
        ficha(2, 1, "10.301.0004.2005", "001", QVariant());
        ficha(3, 1, "04.122.0002.2002", "001", QVariant());
        empenho(1, 101, 1, "10/03/2023", 1000);
        parcela(1, 1, "15/03/2023", 600, "31/03/2023", 200);
        empenho(2, 102, 2, "05/03/2023", 300);
        empenho(3, 103, 3, "01/02/2023", 500);
    }

    // Carried-over processed commitment 20 of 2.000,00 (liquidated in
    // December 2022) paid 1.500,00 on 10 March and cancelled 300,00 on 20
    // March; processed commitment 21 of 800,00 only paid 800,00; not
    // processed commitment 22 of 400,00 untouched.
    void restos()
    {
        ficha(10, 1, "", "001", QVariant(), "321101", "S");
        ficha(11, 1, "", "001", QVariant(), "321102", "N");
        empenho(20, 20, 10, "10/11/2022", 2000, "04.122.0002.2002");
        parcela(20, 1, "10/12/2022", 2000, "10/03/2023", 1500);
        empenho(23, 20, 10, "20/03/2023", -300, "04.122.0002.2002", 20);
        empenho(21, 21, 10, "12/11/2022", 800, "04.122.0002.2002");
        parcela(21, 1, "12/12/2022", 800, "15/02/2023", 800);
        empenho(22, 22, 11, "14/11/2022", 400, "04.122.0002.2002");
    }

    static std::optional<QVariantMap> linhaDo(const platform::report::MemoryTable& t, int pkemp)
    {
        for (int i = 0; i < t.rowCount(); ++i)
            if (t.row(i).value("PKEMP").toInt() == pkemp)
                return t.row(i);
        return std::nullopt;
    }
    QStringList paginas() const { return textoPdf(pasta.filePath("saida.pdf")).split(QLatin1Char('\f'), Qt::SkipEmptyParts); }
};

TEST_F(RestosTC217, CutOffCountsPaymentsOfTheLastDay)
{
    EXPECT_EQ(ArgumentoCalculaApagar(QDate(2023, 3, 31)), QDate(2023, 4, 1));
    EXPECT_EQ(ArgumentoCalculaApagar(QDate(2023, 12, 31)), QDate(2024, 1, 1));
    exercicio();
    TdmAnexo_TC5 m(AnexoIVA());
    prepara(m).abre();
    ASSERT_EQ(m.cdsREL.rowCount(), 3);
    const auto l = linhaDo(m.cdsREL, 1);
    ASSERT_TRUE(l);
    // 600 liquidated - 200 paid on the 31st; 1.000 - 600 not liquidated.
    EXPECT_DOUBLE_EQ(l->value("PROCESSADO").toDouble(), 400);
    EXPECT_DOUBLE_EQ(l->value("NPROCESSADO").toDouble(), 400);
    EXPECT_EQ(l->value("DATALIQ").toDate(), QDate(2023, 3, 15));
    EXPECT_EQ(l->value("TIPO_RECUR").toString().trimmed(), "Fundeb 60%");
    EXPECT_EQ(l->value("NOME_FUNCAO").toString(), QString::fromUtf8("12 - Educação"));
    // Functions 10, 12, then the others.
    EXPECT_EQ(m.cdsREL.row(0).value("FUNCAO").toString(), "10");
    EXPECT_EQ(m.cdsREL.row(0).value("TIPO_RECUR").toString().trimmed(), "PREFEITURA MUNICIPAL - Recursos próprios");
    EXPECT_EQ(m.cdsREL.row(1).value("FUNCAO").toString(), "12");
    EXPECT_EQ(m.cdsREL.row(2).value("FUNCAO").toString(), "04");
}

TEST_F(RestosTC217, AnnexIVAPrintsEachFunctionOnItsOwnPage)
{
    exercicio();
    TdmAnexo_TC5 m(AnexoIVA());
    prepara(m).imprime();
    const QStringList p = paginas();
    ASSERT_EQ(p.size(), 3);
    EXPECT_TRUE(p[0].contains(QString::fromUtf8("10 - Saúde")));
    EXPECT_TRUE(p[1].contains(QString::fromUtf8("12 - Educação")));
    EXPECT_TRUE(p[1].contains("Fundeb 60%"));
    EXPECT_TRUE(p[1].simplified().contains("15/03/2023 12.361.0003.2004 FORNECEDOR UM 400,00 400,00"));
    EXPECT_TRUE(p[2].contains(QString::fromUtf8("04 - Administração")));
    // Totals: processed 400; not processed 300 + 400 + 500.
    EXPECT_TRUE(p[2].simplified().contains(
        QString::fromUtf8("TOTAL DOS RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS 400,00 1.200,00")));
    for (const QString& pagina : p) {
        EXPECT_TRUE(pagina.contains("ANEXO IV-A"));
        EXPECT_TRUE(pagina.contains(QString::fromUtf8("Março/2023")));
    }
}

TEST_F(RestosTC217, MonthWithoutAmountsPrintsOnePageWithTheNoDataMessage)
{
    exercicio();
    TdmAnexo_TC5 m(AnexoIVA());
    prepara(m, 1).imprime();
    const QStringList p = paginas();
    ASSERT_EQ(p.size(), 1);
    EXPECT_TRUE(p[0].contains("Nenhum registro encontrado."));
}

TEST_F(RestosTC217, PensionRegimeAnnexesListOnlyItsEntitiesByDate)
{
    exercicio();
    ficha(5, 3, "09.272.0007.2007", "001", "PR");
    empenho(5, 201, 5, "20/03/2023", 700);
    empenho(6, 202, 5, "02/03/2023", 90);
    parcela(6, 1, "03/03/2023", 90);
    TdmAnexo_TC5 m(AnexoIVB());
    prepara(m).abre();
    ASSERT_EQ(m.cdsREL.rowCount(), 2);
    EXPECT_EQ(m.cdsREL.row(0).value("NEMPG").toInt(), 202);
    EXPECT_EQ(m.cdsREL.row(1).value("NEMPG").toInt(), 201);
    EXPECT_DOUBLE_EQ(m.cdsREL.row(0).value("PROCESSADO").toDouble(), 90);
    EXPECT_DOUBLE_EQ(m.cdsREL.row(1).value("NPROCESSADO").toDouble(), 700);
    m.imprime();
    const QString t = textoPdf(pasta.filePath("saida.pdf")).simplified();
    EXPECT_TRUE(t.contains("ANEXO IV-B"));
    EXPECT_TRUE(t.contains(QString::fromUtf8("TOTAL DOS RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS DO RPPS 90,00 700,00")));
}

TEST_F(RestosTC217, CarriedOverAnnexesReadTheRecordsOfEarlierExercises)
{
    exercicio();
    restos();
    TdmAnexo_TC5 m(AnexoIVC());
    prepara(m).abre();
    // 20: 2.000 - 300 committed, 2.000 liquidated, 1.500 paid: 500 and -300;
    // 21 fully paid is gone; 22: 400 not processed.
    ASSERT_EQ(m.cdsREL.rowCount(), 2);
    const auto l20 = linhaDo(m.cdsREL, 20);
    const auto l22 = linhaDo(m.cdsREL, 22);
    ASSERT_TRUE(l20 && l22);
    EXPECT_DOUBLE_EQ(l20->value("PROCESSADO").toDouble(), 500);
    EXPECT_DOUBLE_EQ(l22->value("NPROCESSADO").toDouble(), 400);
    EXPECT_EQ(l20->value("DATALIQ").toDate(), QDate(2022, 12, 10));
    m.imprime();
    const QString t = textoPdf(pasta.filePath("saida.pdf"));
    EXPECT_TRUE(t.contains("ANEXO IV-C"));
    EXPECT_TRUE(t.contains(QString::fromUtf8("COM SALDOS A PAGAR ATÉ 31/12/ DO EXERCÍCIO")));

    TdmAnexo_TC5 d(AnexoIVD());
    prepara(d).abre();
    EXPECT_EQ(d.cdsREL.rowCount(), 0);   // none of the fund's
}

TEST_F(RestosTC217, PaidAndCancelledCarriedOverCommitments)
{
    restos();
    TdmAnexo_TC6 m(TdmAnexo_TC6::Relatorio::Pagos6A);
    prepara(m).abre();
    // 22 had no movement: its four sums are zero and the group is absent.
    ASSERT_EQ(m.cdsREL.rowCount(), 2);
    const auto l20 = linhaDo(m.cdsREL, 20);
    const auto l21 = linhaDo(m.cdsREL, 21);
    ASSERT_TRUE(l20 && l21);
    EXPECT_DOUBLE_EQ(l20->value("PAGOPROCESSADO").toDouble(), 1500);
    EXPECT_DOUBLE_EQ(l20->value("ANULAPROCESSADO").toDouble(), 300);
    EXPECT_DOUBLE_EQ(l21->value("PAGOPROCESSADO").toDouble(), 800);
    EXPECT_DOUBLE_EQ(l21->value("ANULAPROCESSADO").toDouble(), 0);

    // V-A lists both; V-B only the cancelled one (totals unchanged).
    EXPECT_EQ(m.LinhasDo(TdmAnexo_TC6::Relatorio::Pagos6A).rowCount(), 2);
    const auto cancelados = m.LinhasDo(TdmAnexo_TC6::Relatorio::Cancelados6B);
    ASSERT_EQ(cancelados.rowCount(), 1);
    EXPECT_EQ(cancelados.row(0).value("PKEMP").toInt(), 20);

    m.imprime6A();
    QString t = textoPdf(pasta.filePath("saida.pdf")).simplified();
    EXPECT_TRUE(t.contains("ANEXO V-A"));
    EXPECT_TRUE(t.contains("Valor pago R$"));
    EXPECT_TRUE(t.contains(QString::fromUtf8("EXERCÍCIOS ANTERIORES 2.300,00 0,00 PAGOS NO EXERCÍCIO")));
    m.imprime6B();
    t = textoPdf(pasta.filePath("saida.pdf")).simplified();
    EXPECT_TRUE(t.contains("ANEXO V-B"));
    EXPECT_TRUE(t.contains("Valor Cancelado R$"));
    EXPECT_TRUE(t.contains(QString::fromUtf8("EXERCÍCIOS ANTERIORES 300,00 0,00 CANCELADOS NO EXERCÍCIO")));
    EXPECT_FALSE(t.contains("800,00"));
}

// A function longer than a page goes on with its column heads.
TEST_F(RestosTC217, LongFunctionReprintsItsHeadsOnContinuedPages)
{
    // Functions 10 and 04 of 60 rows each: 10 on pages 1-2, 04 on a new
    // page 3 going on to page 4; the summary on page 5.
    ficha(2, 1, "10.301.0004.2005", "001", QVariant());
    ficha(3, 1, "04.122.0002.2002", "001", QVariant());
    for (int i = 0; i < 60; ++i) {
        empenho(100 + i, 500 + i, 2, "05/03/2023", 10);
        empenho(200 + i, 600 + i, 3, "06/03/2023", 20);
    }
    TdmAnexo_TC5 m(AnexoIVA());
    prepara(m).imprime();
    const QStringList p = paginas();
    ASSERT_EQ(p.size(), 5);
    EXPECT_TRUE(p[1].contains(QString::fromUtf8("10 - Saúde")));
    EXPECT_TRUE(p[1].contains(QString::fromUtf8("Não Processado")));
    EXPECT_TRUE(p[1].contains("programática"));
    EXPECT_TRUE(p[1].simplified().contains("533 05/03/2023"));
    EXPECT_TRUE(p[2].contains(QString::fromUtf8("04 - Administração")));
    EXPECT_TRUE(p[3].contains(QString::fromUtf8("04 - Administração")));
    EXPECT_TRUE(p[3].contains("programática"));
    EXPECT_TRUE(p.join(' ').simplified().contains(QString::fromUtf8("Subtotal da Função 04 - Administração 0,00 1.200,00")));
}

} // namespace

// The resolution's line belongs to the centred page header, between the
// court's lines and the annex, in type as large as the annex code.
TEST(CabecalhoTC217, ResolutionLineLaidOutInThePageHeader)
{
    for (const char* formulario : {"FrmAnexo_TC5A", "FrmAnexo_TC5B", "FrmAnexo_TC6", "FrmAnexo_XVIII"}) {
        SCOPED_TRACE(formulario);
        platform::report::Report r;
        platform::report::loadLayoutFile(r, QStringLiteral(":/forms/relatorios/%1.xml").arg(formulario));
        double acima = -1;
        for (const char* nome : {"lblTribunal", "lblEstado", "lblAnexoTC", "lblResolucao", "lblAnexo"}) {
            const platform::report::Component* c = r[QString::fromLatin1(nome)];
            ASSERT_NE(c, nullptr) << nome;
            EXPECT_GE(c->rect.top(), acima) << nome << " starts above the line before it";
            acima = c->rect.bottom();
            EXPECT_TRUE(c->alignment & Qt::AlignHCenter) << nome;
            EXPECT_NEAR(c->rect.left(), 0, 0.01) << nome;
            EXPECT_NEAR(c->rect.width(), r.page.printableWidth(), 0.01) << nome;
            EXPECT_GE(c->font.size, 8) << nome;
            EXPECT_EQ(r.pageHeader->component(QString::fromLatin1(nome)), c) << nome;
        }
    }
}
