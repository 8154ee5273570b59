/*
 * Checks the March liquidation and payment extracts against exact expected lines.
 * LiquidacaoPagamentos builds allocations on one unit, labelled as another entity's,
 * extra-budgetary and carried over from 2023. It adds six commitments whose descriptions test
 * cleaning, absence and truncation. Its helpers insert liquidations and payment rows. Each test
 * runs its extract for month 03, checks the file and STATUS_TXT, then runs May, which has nothing
 * to report.
 */
#include <gtest/gtest.h>

#include "fixture_despesa.h"

using namespace despesa;

class LiquidacaoPagamentos : public FixtureDespesa {
protected:
    void SetUp() override
    {
        FixtureDespesa::SetUp();
        dotacao(1, 1, "0200301", "04", "122", "0001", "2001", "30", "N", "15000000");
        dotacao(4, 1, "0200301", "04", "122", "0001", "2001", "30", "S", "15000000");
        dotacao(5, 2, "0200301", "04", "122", "0001", "2001", "30", "N", "15000000");
        // A carried-over commitment's allocation.
        dotacao(7, 1, "0200301", "04", "122", "0001", "2001", "30", "N", "15000000", "321101");
        empenho({.pkemp = 1, .nempg = 15, .ficha = 1, .codif = 1, .data = "2024-03-01", .valor = 2000, .produ = kDescricao});
        empenho({.pkemp = 2, .nempg = 16, .ficha = 1, .codif = 1, .data = "2024-03-01", .valor = 10, .produ = nullptr,
                 .fonro = "15400000"});
        // These 600 characters exceed the 510-character field. The expected line shows them
        // upper-cased and cut to 510.
        static const QByteArray longa(600, 'a');
        empenho({.pkemp = 3, .nempg = 17, .ficha = 1, .codif = 1, .data = "2024-03-01", .valor = 20,
                 .produ = longa.constData()});
        empenho({.pkemp = 4, .nempg = 18, .ficha = 7, .codif = 1, .data = "2023-11-01", .valor = 30});
        empenho({.pkemp = 5, .nempg = 19, .ficha = 4, .codif = 1, .data = "2024-03-01", .valor = 30});
        empenho({.pkemp = 6, .nempg = 20, .ficha = 5, .codif = 1, .data = "2024-03-01", .valor = 30});
    }

    // numsuba 0 binds NULL. The test passes 1 only for its reversal, which the extract leaves out.
    void liquidacao(int pkemp, int numsub, double valor, const char* data, int numsuba = 0)
    {
        exec("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, VADEM, DATAE) VALUES (:P, :N, :A, :V, :D)",
             {{"P", pkemp}, {"N", numsub}, {"A", numsuba ? QVariant(numsuba) : QVariant()}, {"V", valor},
              {"D", QDate::fromString(data, Qt::ISODate)}});
    }

    void pagamento(int id, int pkemp, int nempg, int numsub, const char* data, double valor, const char* conta = "12.345-6")
    {
        exec("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA, CONTAD, CHEQN, "
             "TIPODOCFINAN, EMPRESA) VALUES (:ID, :ID, 1, :P, :N, :S, :D, :V, :C, 1, '000123', '01', 1)",
             {{"ID", id}, {"P", pkemp}, {"N", nempg}, {"S", numsub}, {"D", QDate::fromString(data, Qt::ISODate)},
              {"V", valor}, {"C", conta}});
    }
};

TEST_F(LiquidacaoPagamentos, LiquidationsOfTheYearsOwnCommitments)
{
    liquidacao(1, 1, 1000, "2024-03-08");
    liquidacao(1, 2, 234.5, "2024-03-20");
    // The reversal, April, carried-over, extra-budgetary and other-entity liquidations are all
    // absent from the expected lines.
    liquidacao(1, 3, -100, "2024-03-21", 1);   // a reversal
    liquidacao(1, 4, 50, "2024-04-02");
    liquidacao(2, 1, 10, "2024-03-09");
    liquidacao(3, 1, 20, "2024-03-10");
    liquidacao(4, 1, 30, "2024-03-10");        // carried over
    liquidacao(5, 1, 30, "2024-03-10");        // extra-budgetary
    liquidacao(6, 1, 30, "2024-03-10");        // another entity
    referencia("03");
    dm->Liquidacao(erros);

    const QByteArray nove = "9" + QByteArray(44, '0');
    const QByteArray inicio = Z + "2024" + "0000200301";
    // Dates print as DDMMYYYY. A missing description prints NADA INFORMADO, and every line is 627
    // characters.
    const QList<QByteArray> esperado = {
        inicio + "0000015" + "0000001" + "08032024" + "0000000001000,00" + nove + pad(kDescricaoLimpa, 510) + "15000000" + Z,
        inicio + "0000015" + "0000002" + "20032024" + "0000000000234,50" + nove + pad(kDescricaoLimpa, 510) + "15000000" + Z,
        inicio + "0000016" + "0000001" + "09032024" + "0000000000010,00" + nove + pad("NADA INFORMADO", 510) + "15400000" + Z,
        inicio + "0000017" + "0000001" + "10032024" + "0000000000020,00" + nove + QByteArray(510, 'A') + "15000000" + Z,
    };
    // The lines are compared sorted, so this test does not check their order in the file.
    const QList<QByteArray> linhas = linhasOrdenadas("Liquidacao.txt");
    EXPECT_EQ(linhas, esperado);
    EXPECT_EQ(esperado[0].size(), 627);
    // Position 59 holds "9", positions 60 to 103 zeros.
    EXPECT_EQ(linhas.value(0).mid(58, 45), nove);
    // Four CRLF-ended lines, one for each reported liquidation.
    EXPECT_EQ(arquivo("Liquidacao.txt").count("\r\n"), 4);
    EXPECT_EQ(dm->STATUS_TXT, "1");

    referencia("05");
    dm->Liquidacao(erros);
    EXPECT_EQ(dm->STATUS_TXT, "3");
    EXPECT_EQ(erros.RecordCount(), 0);
}

TEST_F(LiquidacaoPagamentos, PaymentsOnePerCommitmentInstalmentAndDate)
{
    // Payments 1 and 2 share commitment, instalment and date, so the two accounts give one line.
    pagamento(1, 1, 15, 1, "2024-03-12", 600);
    pagamento(2, 1, 15, 1, "2024-03-12", 400, "CAIXA");   // the same payment from a second account
    pagamento(3, 1, 15, 2, "2024-03-25", 234.5);
    // The reversal gives no line. Commitment 16's only line comes from the compensation below.
    pagamento(4, 2, 16, 1, "2024-03-26", -10);           // a reversal
    pagamento(5, 4, 18, 1, "2024-03-15", 30);            // carried over: in this file
    pagamento(6, 5, 19, 1, "2024-03-15", 30);            // extra-budgetary
    pagamento(7, 6, 20, 1, "2024-03-15", 30);            // another entity
    pagamento(8, 1, 15, 3, "2024-04-01", 30);
    // A payment made by compensation through a revenue entry, without instalment number.
    exec("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE) VALUES (50, 1, '1113.05.01.00')");
    exec("INSERT INTO DESCSUB (ID, PKEMP, NUMSUB, FICHA, VALOR, COMP) VALUES (1, 2, '', 50, 5, 'S')");
    // Entries of −5 on 5 March and +5 on 6 March give one line dated 05032024 with instalment
    // 0000001.
    exec("INSERT INTO RECEIT (NLANC, FICHA, PKEMP, NUMSUB, DTLAN, VAREC) VALUES (1, 50, 2, '', '2024-03-05', -5)");
    exec("INSERT INTO RECEIT (NLANC, FICHA, PKEMP, NUMSUB, DTLAN, VAREC) VALUES (2, 50, 2, '', '2024-03-06', 5)");
    referencia("03");
    dm->Pagamentos(erros);

    const QByteArray inicio = Z + "2024" + "0000200301";
    // The lines run by date with the compensation first. Carried-over commitment 18 is included
    // here, unlike in the liquidation file.
    EXPECT_EQ(arquivo("Pagamentos.txt"), inicio + "0000016" + "0000001" + "05032024" + Z + CRLF
                                             + inicio + "0000015" + "0000001" + "12032024" + Z + CRLF
                                             + inicio + "0000018" + "0000001" + "15032024" + Z + CRLF
                                             + inicio + "0000015" + "0000002" + "25032024" + Z + CRLF);
    EXPECT_EQ((inicio + "0000016" + "0000001" + "05032024" + Z).size(), 48);
    EXPECT_EQ(dm->STATUS_TXT, "1");

    referencia("05");
    dm->Pagamentos(erros);
    // Nothing is dated May, so the file is written empty and the status is 3.
    EXPECT_EQ(arquivo("Pagamentos.txt"), QByteArray());
    EXPECT_EQ(dm->STATUS_TXT, "3");
}
