// Yearly revenue sheet: the health share, the FUNDEB deduction, the net
// amount, codes "9510" left out and an annulment, figures by hand.

#include "fixture_planilhas.h"
#include "reports/uDm_Anexo_anuais_II.h"

namespace {

TEST_F(FixturePlanilhas, RevenueSheetFiguresByHand)
{
    receitas();
    Tdm_Anexo_anuais_II dm;
    dm.GravaConexao(&conexao);
    const QList<QStringList> l = linhasDaFonte(dm, QDate(2024, 1, 1), QDate(2024, 12, 31));
    ASSERT_EQ(l.size(), 4);   // the "9510" deduction is not listed
    const QList<QStringList> esperadas = {
        // two "1721.01.02" entries of 10/02: each gets 15 % of 1,500.00; the one
        // listed in RECORC_DEDUCOES loses 20 % more; its FUNDEB deduction 200.00
        {"1721.01.02.00", " 09/02/2024", " 10/02/2024", "", "FPM 1º decêndio", "1.000,00", "0,00", "200,00", "225,00",
         "575,00", "001", "1234", "C1", "1_1_500", "i:1"},
        {"1721.01.02.01", " 10/02/2024", " 10/02/2024", "", "FPM adicional", "500,00", "0,00", "0,00", "225,00",
         "275,00", "001", "1234", "C1", "__", "i:1"},
        {"1112.50.01.00", " 05/04/2024", " 05/04/2024", "", "IPTU", "300,00", "0,00", "0,00", "0,00", "300,00", "001",
         "1234", "C1", "__", "i:1"},
        // the annulment: its own date as annulment date, the amount negated
        {"1112.50.01.00", " 10/04/2024", " 10/04/2024", " 10/04/2024", "Restituição\nde IPTU", "-80,00", "80,00", "0,00",
         "0,00", "-80,00", "001", "1234", "C1", "__", "i:1"},
    };
    for (int i = 0; i < esperadas.size(); ++i)
        EXPECT_EQ(l.at(i), esperadas.at(i)) << i;
    EXPECT_EQ(dm.titulos().size(), 15);
    EXPECT_TRUE(linhasDaFonte(dm, QDate(2024, 5, 1), QDate(2024, 5, 31)).isEmpty());
}

} // namespace
