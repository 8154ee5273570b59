/*
 * Checks PrevisaoReceita, which writes one 49-byte line plus CRLF per revenue code of entity 1
 * with a forecast, summing the sheets of each code. Deductions from RECORC_DEDUCOES add lines only
 * in January.
 */
#include <gtest/gtest.h>

#include "fixture_orcamento.h"

using namespace orcamento;

class PrevisaoReceitaArquivo : public FixtureOrcamento {
protected:
    void SetUp() override
    {
        FixtureOrcamento::SetUp();
        for (const char* codigo : {"1112.50.01.00", "1721.01.02.00", "9510.17.21.01", "1321.00.11.00"})
            exec("INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES (:C, 'Receita', 'S')", {{"C", codigo}});
        ficha(1, 1, "1112.50.01.00", 420000.5);
        // Sheets 1 and 2 share a code, so the forecast is 420000.5 + 100 = 420100.50, written
        // "0000000420100,50".
        ficha(2, 1, "1112.50.01.00", 100);               // summed with sheet 1
        ficha(3, 1, "1721.01.02.00", 14200000);
        ficha(4, 1, "9510.17.21.01", -2840000);          // the deduction's own sheet: left out
        ficha(5, 2, "1112.50.01.00", 50);                // another entity
        ficha(6, 1, "1321.00.11.00", 0);                 // no forecast
        ficha(7, 1, "1321.00.11.00", 70, "S");           // extra-budgetary
        // In January this deduction adds a line of 2840000,00 under the code "91517210102". Sheet
        // 4 itself never goes out.
        exec("INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, VALOR) "
             "VALUES (3, '9510.17.21.01.00', '1721.01.02.00', 2840000)");
    }

    void ficha(int numero, int empresa, const char* codre, double previsao, const char* extra = "N")
    {
        exec("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR) VALUES (:F, :E, :C, :X, :T)",
             {{"F", numero}, {"E", empresa}, {"C", codre}, {"X", extra}, {"T", previsao}});
    }

    // Expected lines shared by the tests: the summed code of sheets 1 and 2, and sheet 3.
    const QByteArray iptu = Z + "2024" + "11125001000" + "0000000420100,50" + "000201" + Z;
    const QByteArray fpm = Z + "2024" + "17210102000" + "0000014200000,00" + "000201" + Z;
};

TEST_F(PrevisaoReceitaArquivo, JanuaryCarriesTheForecastAndTheDeductions)
{
    referencia("01");
    dm->PrevisaoReceita(erros);
    EXPECT_EQ(arquivo("PrevisaoReceita.txt"),
              iptu + CRLF + fpm + CRLF + Z + "2024" + "91517210102" + "0000002840000,00" + "000201" + Z + CRLF);
    EXPECT_EQ(dm->STATUS_TXT, "1");
    EXPECT_TRUE(dm->ARQUIVOEXPORTAR);
}

TEST_F(PrevisaoReceitaArquivo, OtherMonthsCarryTheForecastOnly)
{
    referencia("03");
    dm->PrevisaoReceita(erros);
    EXPECT_EQ(arquivo("PrevisaoReceita.txt"), iptu + CRLF + fpm + CRLF);
    EXPECT_EQ(iptu.size(), 49);
}

TEST_F(PrevisaoReceitaArquivo, LeavingTheInitialFilesOutEmptiesTheFileWithStatusOne)
{
    referencia("03");
    // Leaving the initial files out gives an empty file, yet STATUS_TXT is "1" and ARQUIVOEXPORTAR
    // is false.
    dm->camposValidacao.CheckInicialAtivado = true;
    dm->PrevisaoReceita(erros);
    EXPECT_EQ(arquivo("PrevisaoReceita.txt"), QByteArray());
    EXPECT_EQ(dm->STATUS_TXT, "1");
    EXPECT_FALSE(dm->ARQUIVOEXPORTAR);
}
