/*
 * Checks the revenue-relationship export. The fixture fills RECTAB with codes and RECDIS with
 * sheets of entity 1, and adds one deduction. Each test sets the reference month, runs
 * dm->RelacionamentoReceitaOrcamentaria() and compares RelacionamentoReceitaOrcamentaria.txt byte
 * for byte, along with STATUS_TXT.
 */
#include <gtest/gtest.h>

#include "fixture_orcamento.h"

using namespace orcamento;

class RelacionamentoReceitaArquivo : public FixtureOrcamento {
protected:
    void SetUp() override
    {
        FixtureOrcamento::SetUp();
        codigo("1112.50.01.00", "IPTU - Principal", "11125001000");
        codigo("1112.04.00.00", "ISS", "1112040000");
        codigo("1721.01.02.00", "Cota-Parte do FPM", "172101020");
        codigo("1321.00.11.00", "Sem ficha", "132100110");          // no sheet
        codigo("1713.50.00.00", "Invalida", "171350000", "N");      // not valid
        codigo("9510.17.21.01", "Deducao", "951017210");            // begins with 9
        // Sheets are numbered 1 to 6 in list order. So 1112.04.00.00 gets sheets 2 and 3, yet the
        // expected file lists it once. The deduction below points at sheet 4, the sheet of
        // 1721.01.02.00.
        int ficha = 0;
        for (const char* c : {"1112.50.01.00", "1112.04.00.00", "1112.04.00.00", "1721.01.02.00",
                              "9510.17.21.01", "1713.50.00.00"})
            exec("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (:F, 1, :C, 'N')",
                 {{"F", ++ficha}, {"C", c}});
        exec("INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, VALOR) "
             "VALUES (4, '9510.17.21.01.00', '1721.01.02.00', 1)");
    }

    void codigo(const char* codre, const char* nome, const char* origem, const char* valido = "S")
    {
        exec("INSERT INTO RECTAB (CODRE, NOMRE, CODRE_ORIGEM, VALIDO) VALUES (:C, :N, :O, :V)",
             {{"C", codre}, {"N", nome}, {"O", origem}, {"V", valido}});
    }
};

TEST_F(RelacionamentoReceitaArquivo, RevenueCodesAndDeductionsInCodeOrder)
{
    referencia("03");
    // Kept so the last check can show that the run leaves ARQUIVOEXPORTAR as it found it.
    const bool exportou = dm->ARQUIVOEXPORTAR;
    dm->RelacionamentoReceitaOrcamentaria();
    // Rows come in code order. Codes without a sheet, codes marked not valid and the code starting
    // with 9 get no row of their own. The deduction adds a row after the FPM row and carries the
    // FPM name.
    EXPECT_EQ(arquivo("RelacionamentoReceitaOrcamentaria.txt"),
              Z + "11120400000" + pad("ISS.......", 80) + pad("11120400", 11) + Z + CRLF
                  + Z + "11125001000" + pad("IPTU PRINCIPAL", 80) + pad("11125001", 11) + Z + CRLF
                  + Z + "17210102000" + pad("COTAPARTE DO FPM", 80) + pad("17210102", 11) + Z + CRLF
                  + Z + "97210102000" + pad("COTAPARTE DO FPM", 80) + pad("972101020", 11) + Z + CRLF);
    EXPECT_EQ(dm->STATUS_TXT, "1");
    EXPECT_EQ(dm->ARQUIVOEXPORTAR, exportou);
}

TEST_F(RelacionamentoReceitaArquivo, ACouncilAmongTheEntitiesEmptiesTheFile)
{
    dm->FILTRO_EMPRESA = QStringLiteral(" AND (TABEMPRESA.EMPRESA IN (1,2)) ");
    referencia("03");
    dm->RelacionamentoReceitaOrcamentaria();
    EXPECT_EQ(arquivo("RelacionamentoReceitaOrcamentaria.txt"), QByteArray());
    EXPECT_EQ(dm->STATUS_TXT, "3");
}
