// Annex XVI of Resolução TC 217 (resources tied to health and education by
// source) over a small fixture of March 2023 whose figures are worked out by
// hand.

#include "fixture_relatorios.h"
#include "reports/uDm_Anexo_XVIII.h"

using namespace reports;

namespace {

class AnexoXVI : public FixtureRelatorios {
protected:
    TdmAnexo_XVIII& prepara(TdmAnexo_XVIII& m)
    {
        m.GravaConexao(&conexao);
        m.DTAINICIO = "01.03.2023";
        m.DTAFIM = "31.03.2023";
        m.ArquivoPdf = pasta.filePath(QStringLiteral("saida.pdf"));
        return m;
    }
    void fonte(int pk, const char* fonro)
    {
        exec("INSERT INTO FONRO (PK_FONRO, FONRO, DESCRICAO) VALUES (:P, :F, 'FONTE')", {{"P", pk}, {"F", fonro}});
    }
    void receita(int ficha, const char* codre, const char* fonro, int nlanc, const char* data, double valor)
    {
        exec("UPDATE OR INSERT INTO RECDIS (FICHA, CODRE, EXTRA, FONRO) VALUES (:F, :C, 'N', :FO) MATCHING (FICHA)",
             {{"F", ficha}, {"C", codre}, {"FO", fonro}});
        exec("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (:N, :F, :D, :V)",
             {{"N", nlanc}, {"F", ficha}, {"D", QDate::fromString(data, "dd/MM/yyyy")}, {"V", valor}});
    }
    void despesa(int ficha, const char* fonro, const QVariant& extra, int pkemp, double valor)
    {
        exec("INSERT INTO DESDIS (FICHA, FONRO, EXTRA) VALUES (:F, :FO, :X)", {{"F", ficha}, {"FO", fonro}, {"X", extra}});
        exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (:P, :F, '2023-03-05', :V)",
             {{"P", pkemp}, {"F", ficha}, {"V", valor}});
    }
    static std::optional<QVariantMap> linha(const platform::report::MemoryTable& t, const QString& grupo, const QString& nome)
    {
        for (int i = 0; i < t.rowCount(); ++i)
            if (t.row(i).value("GRUPO").toString() == grupo && t.row(i).value("FONTENOME").toString() == nome)
                return t.row(i);
        return std::nullopt;
    }

    // SUS custeio (12140000) with receipts of 500 and -800; Fundeb 40 %
    // (11130000) received 1.000, committed 600, liquidated 400, paid 150;
    // health and education agreements; SUS state (12130000) not registered.
    void movimento()
    {
        fonte(1, "12140000");
        fonte(2, "11130000");
        fonte(3, "12200000");
        fonte(4, "11250000");
        receita(1, "1718.03.11.00", "12140000", 1, "10/03/2023", 500);
        receita(1, "1718.03.11.00", "12140000", 2, "20/03/2023", -800);
        receita(2, "1758.01.11.00", "11130000", 3, "12/03/2023", 1000);
        receita(2, "1758.01.11.00", "11130000", 4, "12/02/2023", 7000);   // outside the period
        despesa(10, "11130000", "N", 1, 600);
        exec("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 1, '2023-03-10', 400)");
        exec("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (1, 1, 1, 1, '2023-03-20', 150)");
        // Sheets without the EXTRA flag: counted in SUS, not in agreements.
        despesa(11, "12140000", QVariant(), 2, 200);
        despesa(12, "12200000", QVariant(), 3, 300);
    }
};

TEST_F(AnexoXVI, SourceRowsMergedByGroupKindAndName)
{
    movimento();
    TdmAnexo_XVIII m;
    prepara(m).abre();
    const auto t = m.LinhasOrdenadas();
    // Registered sources only: custeio, health agreements, Fundeb 40 %,
    // education agreements.
    ASSERT_EQ(t.rowCount(), 4);
    EXPECT_FALSE(linha(t, QString::fromUtf8("SAÚDE"), "Transf. SUS Governo Estadual"));

    auto fundeb = linha(t, QString::fromUtf8("EDUCAÇÃO"), "Transf. Fundeb 40%");
    ASSERT_TRUE(fundeb);
    EXPECT_DOUBLE_EQ(fundeb->value("RECEITA_TRANSF").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(fundeb->value("EMPENHADO").toDouble(), 600);
    EXPECT_DOUBLE_EQ(fundeb->value("LIQUIDADO").toDouble(), 400);
    EXPECT_DOUBLE_EQ(fundeb->value("PAGO").toDouble(), 150);
    EXPECT_EQ(fundeb->value("TIPO").toString(), "FNDE");

    const auto custeio = linha(t, QString::fromUtf8("SAÚDE"), QString::fromUtf8("Transf. SUS União - Bloco de Custeio"));
    ASSERT_TRUE(custeio);
    EXPECT_DOUBLE_EQ(custeio->value("RECEITA_TRANSF").toDouble(), 0);   // 500 - 800 < 0
    EXPECT_DOUBLE_EQ(custeio->value("EMPENHADO").toDouble(), 200);

    const auto conveniosSaude = linha(t, QString::fromUtf8("SAÚDE"), QString::fromUtf8("Transf. de Convênios"));
    const auto conveniosEducacao = linha(t, QString::fromUtf8("EDUCAÇÃO"), QString::fromUtf8("Transf. de Convênios"));
    ASSERT_TRUE(conveniosSaude && conveniosEducacao);
    EXPECT_DOUBLE_EQ(conveniosSaude->value("EMPENHADO").toDouble(), 0);
    EXPECT_EQ(conveniosSaude->value("IDGRUPO").toInt(), 1);
    EXPECT_EQ(conveniosEducacao->value("IDGRUPO").toInt(), 2);
    // Health first (SUS 1, agreements 3), then education (FNDE 4, agreements 5).
    EXPECT_EQ(t.row(0).value("FONTE").toString(), "12140000");
    EXPECT_EQ(t.row(1).value("FONTE").toString(), "12200000");
    EXPECT_EQ(t.row(2).value("FONTE").toString(), "11130000");
    EXPECT_EQ(t.row(3).value("FONTE").toString(), "11250000");
    EXPECT_FALSE(m.SemMovimentoEducacao);

    // A second merge of the same rows adds to them.
    m.qrAnexoXVIII.clear();
    m.qrAnexoXVIII.append({{"TIPO", "FNDE  "}, {"ID", 4}, {"FONTE", "11130000"}, {"FONTENOME", "Transf. Fundeb 40%"},
                           {"RECEITA_TRANSF", 5.0}, {"EMPENHADO", -9.0}, {"LIQUIDADO", 0.0}, {"PAGO", 1.0}});
    ASSERT_TRUE(m.GravarRegistrosAnexoXVIII(QString::fromUtf8("EDUCAÇÃO")).ok);
    const auto t2 = m.LinhasOrdenadas();
    ASSERT_EQ(t2.rowCount(), 4);
    fundeb = linha(t2, QString::fromUtf8("EDUCAÇÃO"), "Transf. Fundeb 40%");
    EXPECT_DOUBLE_EQ(fundeb->value("RECEITA_TRANSF").toDouble(), 1005);
    EXPECT_DOUBLE_EQ(fundeb->value("EMPENHADO").toDouble(), 600);
    EXPECT_DOUBLE_EQ(fundeb->value("PAGO").toDouble(), 151);
}

TEST_F(AnexoXVI, PrintedByGroupWithTotals)
{
    movimento();
    TdmAnexo_XVIII m;
    prepara(m).imprime();
    const QStringList p = textoPdf(pasta.filePath("saida.pdf")).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(p.size(), 3);   // health, education, the closing page
    const QString saude = p[0].simplified();
    const QString educacao = p[1].simplified();
    EXPECT_TRUE(saude.contains(QString::fromUtf8("Transf. SUS União - Bloco de Custeio 0,00 200,00 0,00 0,00")));
    EXPECT_TRUE(saude.contains(QString::fromUtf8("TOTAL DE RECURSOS VINCULADOS À SAÚDE 0,00 200,00 0,00 0,00")));
    EXPECT_TRUE(educacao.contains("Transf. Fundeb 40% 1.000,00 600,00 400,00 150,00"));
    EXPECT_TRUE(educacao.contains(QString::fromUtf8("Transf. de Convênios 0,00 0,00 0,00 0,00")));
    // The period as the catalogue hands it over, dots and all.
    EXPECT_TRUE(saude.contains(QString::fromUtf8("01.03.2023 á 31.03.2023"))) << saude.toStdString();
    EXPECT_FALSE(p[2].contains(QString::fromUtf8("Sem Movimento no Período")));
    EXPECT_TRUE(p[2].contains("ANA CONTADORA"));
}

TEST_F(AnexoXVI, WithoutEducationSourcesSaysSo)
{
    fonte(1, "12140000");
    TdmAnexo_XVIII m;
    prepara(m).imprime();
    EXPECT_TRUE(m.SemMovimentoEducacao);
    EXPECT_TRUE(textoPdf(pasta.filePath("saida.pdf")).contains(QString::fromUtf8("Sem Movimento no Período")));
}

// A block sums its own revenue codes, dots left out, a code under two of its
// prefixes once, over the days of the period, both ends included; a source
// registered twice (two entities) counts twice, as the sources table is
// joined. Committed amounts follow the sheet test of the block.
TEST_F(AnexoXVI, BlocksSumTheirCodesOverThePeriodOnce)
{
    fonte(1, "12120000");
    for (int entidade : {1, 2})
        exec("INSERT INTO FONRO (PK_FONRO, FONRO, DESCRICAO, DB) VALUES (:P, '12140000', 'CUSTEIO', :E)",
             {{"P", 1 + entidade}, {"E", entidade}});
    // SUS municipal: "1718031100" is under 17180311 and 171803.
    receita(1, "1718.03.11.00", "12120000", 1, "01/03/2023", 100);
    receita(1, "1718.03.11.00", "12120000", 2, "31/03/2023", 30);
    receita(1, "1718.03.11.00", "12120000", 3, "28/02/2023", 7);    // before the period
    receita(1, "1718.03.11.00", "12120000", 4, "01/04/2023", 999);  // after it
    receita(2, "1722.01.00.00", "12120000", 5, "10/03/2023", 50);   // no code of the block
    // SUS custeio, registered twice.
    receita(3, "2418.03.01.00", "12140000", 6, "15/03/2023", 10);
    despesa(10, "12140000", "N", 1, 40);
    despesa(11, "12140000", "S", 2, 500);                           // an extra-budgetary sheet

    TdmAnexo_XVIII m;
    prepara(m).abre();
    const auto t = m.LinhasOrdenadas();
    ASSERT_EQ(t.rowCount(), 2);
    const std::optional<QVariantMap> municipal = linha(t, QString::fromUtf8("SAÚDE"), "Transf. SUS Governos Municipais");
    const std::optional<QVariantMap> custeio = linha(t, QString::fromUtf8("SAÚDE"), QString::fromUtf8("Transf. SUS União - Bloco de Custeio"));
    ASSERT_TRUE(municipal && custeio);
    EXPECT_DOUBLE_EQ(municipal->value("RECEITA_TRANSF").toDouble(), 130);
    EXPECT_EQ(municipal->value("FONTE").toString(), "12120000");
    EXPECT_DOUBLE_EQ(custeio->value("RECEITA_TRANSF").toDouble(), 20);
    EXPECT_DOUBLE_EQ(custeio->value("EMPENHADO").toDouble(), 80);
    EXPECT_TRUE(m.SemMovimentoEducacao);
}

// An exercise of the national sources (2022 on): a sheet whose source is none
// of the lists' counts in the line its national source (FONTE_STN) stands
// for, Fundeb 60 % and 40 % told apart by the sheet's kind as annex IV-A
// does; the transfers received are its revenue of codes 17... and 24... (not
// the deduction that funds Fundeb). A sheet of one of the lists' codes still
// counts by its code alone. A line its sheets stand for is listed though its
// old code is not registered.
TEST_F(AnexoXVI, NationalSourcesCountInTheLinesTheyStandFor)
{
    fonte(1, "15400000");
    fonte(2, "16000000");
    fonte(3, "11130000");
    fonte(4, "15000000");
    auto nacional = [&](const char* tabela, int ficha, const char* fonteStn, const char* tipo) {
        exec(QStringLiteral("UPDATE %1 SET FONTE_STN = :S, TIPO = :T WHERE FICHA = :F").arg(QLatin1String(tabela)),
             {{"S", fonteStn}, {"T", tipo ? QVariant(tipo) : QVariant()}, {"F", ficha}});
    };
    receita(1, "1751.50.00.00", "15400000", 1, "10/03/2023", 1000);
    receita(2, "9510.17.21.01", "15400000", 2, "10/03/2023", -200);
    receita(3, "1713.50.00.00", "16000000", 3, "15/03/2023", 300);
    receita(4, "1758.01.11.00", "11130000", 4, "15/03/2023", 50);
    for (const int ficha : {1, 2, 4})
        nacional("RECDIS", ficha, "1.540", nullptr);
    nacional("RECDIS", 3, "1.600", nullptr);
    despesa(10, "15400000", "N", 1, 600);
    despesa(11, "15400000", "N", 2, 70);
    despesa(12, "16000000", "N", 3, 40);
    despesa(13, "15000000", "N", 4, 999);
    nacional("DESDIS", 10, "1.540", "FM");
    nacional("DESDIS", 11, "1.540", "FO");
    nacional("DESDIS", 12, "1.600", nullptr);
    nacional("DESDIS", 13, "1.500", nullptr);
    exec("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 1, '2023-03-10', 400)");
    exec("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (1, 1, 1, 1, '2023-03-20', 150)");

    TdmAnexo_XVIII m;
    prepara(m).abre();
    const auto t = m.LinhasOrdenadas();
    ASSERT_EQ(t.rowCount(), 3);
    const struct {
        const char* grupo;
        const char* nome;
        double receita, empenhado, liquidado, pago;
    } casos[] = {
        {"SAÚDE", "Transf. SUS União - Bloco de Custeio", 300, 40, 0, 0},
        {"EDUCAÇÃO", "Transf. Fundeb 60%", 1000, 600, 400, 150},
        {"EDUCAÇÃO", "Transf. Fundeb 40%", 50, 70, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::optional<QVariantMap> l = linha(t, QString::fromUtf8(c.grupo), QString::fromUtf8(c.nome));
        ASSERT_TRUE(l);
        EXPECT_DOUBLE_EQ(l->value("RECEITA_TRANSF").toDouble(), c.receita);
        EXPECT_DOUBLE_EQ(l->value("EMPENHADO").toDouble(), c.empenhado);
        EXPECT_DOUBLE_EQ(l->value("LIQUIDADO").toDouble(), c.liquidado);
        EXPECT_DOUBLE_EQ(l->value("PAGO").toDouble(), c.pago);
    }
}

} // namespace
