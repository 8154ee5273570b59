// Yearly commitments sheet: the rows of the fixture's year worked out by hand
// (dates by committed, liquidated and paid amount), CNPJ/CPF by its digits,
// tender and contract texts, the kinds of commitment and the category mask.

#include "fixture_planilhas.h"
#include "reports/uDm_Anexo_Anuais.h"

namespace {

const QDate kInicio(2024, 1, 1);
const QDate kFim(2024, 12, 31);

class PlanilhaEmpenhos : public FixturePlanilhas {
protected:
    void SetUp() override
    {
        FixturePlanilhas::SetUp();
        despesas();
        dm.GravaConexao(&conexao);
    }
    QList<QStringList> linhas(int tipo = 3, const QString& categoria = {}, QDate inicio = kInicio)
    {
        dm.radioIndex = tipo;
        dm.categoria = categoria;
        return linhasDaFonte(dm, inicio, kFim);
    }
    static QStringList empenhos(const QList<QStringList>& linhas)
    {
        QStringList numeros;
        for (const QStringList& l : linhas)
            if (!numeros.contains(l.at(0)))
                numeros << l.at(0);
        return numeros;
    }
    TdmAnexo_ANUAIS dm;
};

TEST_F(PlanilhaEmpenhos, EachEventDateUnderItsAmountAndTheCommitmentsColumns)
{
    const QList<QStringList> l = linhas();
    ASSERT_EQ(l.size(), 6);
    ASSERT_EQ(l.at(0).size(), 29);
    // Commitment 100: committed, liquidated, paid, one row each.
    const QStringList classificacao = {"02", "001", "04", "122", "0001", "2001", "11", "01", "001", "000"};
    struct Linha { QString sub, emissao, liquidacao, pagto, v, liq, p; };
    const Linha esperadas[] = {{"0", "d:05/03/2024", "", "", "n:1000.00", "n:0.00", "n:0.00"},
                               {"1", "", "d:10/03/2024", "", "n:0.00", "n:1000.00", "n:0.00"},
                               {"1", "", "", "d:15/03/2024", "n:0.00", "n:0.00", "n:1000.00"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QStringList& r = l.at(i);
        EXPECT_EQ(r.at(0), "100");
        EXPECT_EQ(r.at(1), esperadas[i].sub);
        EXPECT_EQ(r.at(3), esperadas[i].emissao);
        EXPECT_EQ(r.at(4), esperadas[i].liquidacao);
        EXPECT_EQ(r.at(5), esperadas[i].pagto);
        EXPECT_EQ(r.mid(18, 3), (QStringList{esperadas[i].v, esperadas[i].liq, esperadas[i].p}));
        EXPECT_EQ(r.at(2), "OR");
        EXPECT_EQ(r.at(6), "123.456.789-01");
        EXPECT_EQ(r.at(7), "ANA");
        EXPECT_EQ(r.mid(8, 10), classificacao);
        EXPECT_EQ(r.at(21), " 12/2024 ");
        EXPECT_EQ(r.at(22), " 0005/24 ");
        EXPECT_EQ(r.mid(23, 5), (QStringList{"000123", "001", "1234", "C1", "12345-6"}));
        EXPECT_EQ(r.at(28), "Folha\r\nde março");
    }
    // Commitment 101 and its reversal on its own date (negative committed).
    EXPECT_EQ(l.at(3).mid(0, 7), (QStringList{"101", "0", "ES", "d:20/04/2024", "", "", "12.345.678/0001-90"}));
    EXPECT_EQ(l.at(4).at(3), "d:25/04/2024");
    EXPECT_EQ(l.at(4).at(18), "n:-50.00");
    EXPECT_EQ(l.at(3).at(21), "");   // no tender
    // Commitment 103: supplier document stored with its punctuation (14).
    EXPECT_EQ(l.at(5).mid(0, 2), (QStringList{"103", "0"}));
    EXPECT_EQ(l.at(5).at(6), "123.456.789-01");
}

// The document's digits are counted, whatever punctuation it was typed with.
TEST_F(PlanilhaEmpenhos, SupplierDocumentByItsDigits)
{
    struct Caso { const char* insmf; const char* celula; };
    for (const Caso& c : {Caso{"12345678901", "123.456.789-01"}, Caso{"12345678000190", "12.345.678/0001-90"},
                          Caso{"12.345.678/0001-90", "12.345.678/0001-90"}, Caso{"123.456.789-01", "123.456.789-01"},
                          Caso{"12345678/0001-90", "12.345.678/0001-90"}, Caso{" 123 456 789 01 ", "123.456.789-01"},
                          Caso{"1234567890", ""}, Caso{"12.345.678/0001-9", ""}, Caso{"", ""}})
        EXPECT_EQ(TdmAnexo_ANUAIS::FormataDocumento(c.insmf), c.celula) << c.insmf;

    // Commitment 102's supplier is stored "12.345.678/0001-90".
    const QList<QStringList> restos = linhas(2, {}, QDate(2023, 1, 1));
    ASSERT_FALSE(restos.isEmpty());
    EXPECT_EQ(restos.at(0).at(0), "102");
    EXPECT_EQ(restos.at(0).at(6), "12.345.678/0001-90");
}

TEST_F(PlanilhaEmpenhos, KindsOfCommitmentAndThePeriod)
{
    EXPECT_EQ(empenhos(linhas(0)), (QStringList{"100", "101"}));
    EXPECT_EQ(empenhos(linhas(1)), QStringList{"103"});
    EXPECT_EQ(empenhos(linhas(2, {}, QDate(2023, 1, 1))), QStringList{"102"});
    EXPECT_EQ(empenhos(linhas(3, {}, QDate(2023, 1, 1))), (QStringList{"100", "101", "102", "103"}));
    EXPECT_TRUE(linhas(3, {}, QDate(2025, 1, 1)).isEmpty());
}

TEST_F(PlanilhaEmpenhos, CategoryMask)
{
    // The untouched mask (dots only) adds no condition: commitments without
    // a category are listed too.
    EXPECT_EQ(empenhos(linhas(3, " . .  .  .  ", QDate(2023, 1, 1))), (QStringList{"100", "101", "102", "103"}));
    // "3.1.9" typed: any category 3.1.9? of the mask's shape.
    EXPECT_EQ(empenhos(linhas(3, "3.1.9 .  .  ")), QStringList{"100"});
    // Falls back to the carried-over category when DESDIS has none.
    EXPECT_EQ(empenhos(linhas(3, "3.3.90.30.00", QDate(2023, 1, 1))), QStringList{"102"});
    // The pattern is bound: a quote is only a character that matches nothing.
    EXPECT_TRUE(linhas(3, "3' OR '1'='1").isEmpty());

    QVariantMap parametros;
    EXPECT_EQ(TdmAnexo_ANUAIS::filtro(" . .  .  .  ", 3, parametros), QString());
    EXPECT_EQ(TdmAnexo_ANUAIS::filtro("3.1.9 .  .  ", 0, parametros),
              " AND DESDIS.EXTRA='N' AND  COALESCE(DESPES.CATEC, DESPES.CATEC_ANT) LIKE :CATEGORIA ");
    EXPECT_EQ(parametros.value("CATEGORIA").toString(), "3.1.9_.__.__%");
}

} // namespace
