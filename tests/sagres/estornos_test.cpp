/*
 * Exercises the reversal writers for payments and liquidations, plus the liquidation of
 * carried-over commitments. SetUp adds allocations and commitments from 2024 and late 2023, sets
 * link columns on every commitment, gives commitments 4 and 8 the previous unit 0100201, adds a
 * bank account row and selects March. `parcela` adds DESSUB sub-commitments and `pagamento` adds
 * RATEIO_PAGAMENTO rows. The year's own files use 214-byte lines with seven-digit numbers.
 * Carried-over files use 217-byte lines with year 2023, the previous unit and ten-digit numbers.
 * Comparisons sort the lines, except where file order is checked.
 */
#include <gtest/gtest.h>

#include "fixture_despesa.h"

using namespace despesa;

// Payment and liquidation reversals of the year's own commitments and of
// carried-over ones (allocation 7, BALCO 3211...), March 2024.
class Estornos : public FixtureDespesa {
protected:
    void SetUp() override
    {
        FixtureDespesa::SetUp();
        dotacao(1, 1, "0200301", "04", "122", "0001", "2001", "30", "N", "15000000");
        dotacao(4, 1, "0200301", "04", "122", "0001", "2001", "30", "S", "15000000");
        dotacao(5, 2, "0200301", "04", "122", "0001", "2001", "30", "N", "15000000");
        // Sheets 7 and 8 pass "321101" as an eleventh argument; their commitments are the
        // carried-over ones.
        dotacao(7, 1, "0200301", "04", "122", "0001", "2001", "30", "N", "15000000", "321101");
        dotacao(8, 1, "0200301", "04", "122", "0001", "2001", "30", "N", nullptr, "321101");   // no source
        empenho({.pkemp = 1, .nempg = 15, .ficha = 1, .codif = 1, .data = "2024-03-01", .valor = 2000});
        empenho({.pkemp = 5, .nempg = 19, .ficha = 4, .codif = 1, .data = "2024-03-01", .valor = 30});
        empenho({.pkemp = 6, .nempg = 20, .ficha = 5, .codif = 1, .data = "2024-03-01", .valor = 30});
        // An eight-digit number: the year's own liquidation reversal writes "1234567", while
        // carried-over files write "0012345678".
        empenho({.pkemp = 7, .nempg = 12345678, .ficha = 1, .codif = 1, .data = "2024-03-01", .valor = 500});
        // Carried over.
        empenho({.pkemp = 4, .nempg = 18, .ficha = 7, .codif = 1, .data = "2023-11-01", .valor = 300, .produ = nullptr,
                 .fonro = "1500"});
        // Static storage keeps this 600-byte buffer valid for as long as the pointer handed to
        // `empenho` can be read. The writer cuts it to 510 'A's.
        static const QByteArray longa(600, 'a');
        empenho({.pkemp = 8, .nempg = 12345678, .ficha = 7, .codif = 1, .data = "2023-10-01", .valor = 200,
                 .produ = longa.constData(), .fonro = "15000000"});
        empenho({.pkemp = 9, .nempg = 30, .ficha = 8, .codif = 1, .data = "2023-09-01", .valor = 100});
        exec("UPDATE DESPES SET VINGRUPO = '001', VINCODIGO = '000'");
        // Commitments 4 and 8 are reported under unit "0000100201". Commitment 9 (number 30) keeps
        // "0000200301".
        exec("UPDATE DESPES SET CODLO_ANT = '0100201' WHERE PKEMP IN (4, 8)");
        // The bank account matches the CONTA that `pagamento` inserts.
        exec("INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, BALCO, EMPRESA) VALUES ('12.345-6', 1, '001', '311201', 1)");
        referencia("03");
    }

    // A `numsuba` of 0 stores NULL, meaning an ordinary entry. A non-zero value names the
    // sub-commitment the entry refers to.
    void parcela(int pkemp, int numsub, double valor, const char* data, int numsuba = 0)
    {
        exec("INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, VADEM, DATAE) VALUES (:P, :N, :A, :V, :D)",
             {{"P", pkemp}, {"N", numsub}, {"A", numsuba ? QVariant(numsuba) : QVariant()}, {"V", valor},
              {"D", QDate::fromString(data, Qt::ISODate)}});
    }

    // The ID fills both ID and ORDPG. The cheque defaults to "000123"; "DESCONTO" marks a row the
    // reversal file leaves out.
    void pagamento(int id, int pkemp, int nempg, int numsub, const char* data, double valor,
                   const char* cheque = "000123")
    {
        exec("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA, CONTAD, CHEQN, "
             "EMPRESA) VALUES (:ID, :ID, 1, :P, :N, :S, :D, :V, '12.345-6', 1, :CH, 1)",
             {{"ID", id}, {"P", pkemp}, {"N", nempg}, {"S", numsub}, {"D", QDate::fromString(data, Qt::ISODate)},
              {"V", valor}, {"CH", cheque}});
    }

    // Drops empty pieces and removes the last byte ("\r") of each line.
    QList<QByteArray> linhas(const QString& nome)
    {
        QList<QByteArray> lista;
        for (const QByteArray& linha : arquivo(nome).split('\n'))
            if (!linha.isEmpty())
                lista << linha.chopped(1);
        return lista;
    }

    const QByteArray nada150 = pad("NADA INFORMADO", 150);
};

// On 12/03: -40 + -10.50 = "0000000000050,50". The -3 DESCONTO row and the carried-over,
// extra-budgetary, other-entity and April rows are left out. The 20/03 row forms its own line.
TEST_F(Estornos, PaymentReversalsOfTheYearsOwnCommitments)
{
    pagamento(1, 1, 15, 1, "2024-03-10", 100);                // a payment
    pagamento(2, 1, 15, 1, "2024-03-12", -40);
    pagamento(3, 1, 15, 1, "2024-03-12", -10.5);              // same date: summed
    pagamento(4, 1, 15, 1, "2024-03-20", -5);                 // another date
    pagamento(5, 1, 15, 1, "2024-03-12", -3, "DESCONTO");
    pagamento(6, 4, 18, 1, "2024-03-12", -7);                 // carried over
    pagamento(7, 5, 19, 1, "2024-03-12", -7);                 // extra-budgetary
    pagamento(8, 6, 20, 1, "2024-03-12", -7);                 // another entity
    pagamento(9, 1, 15, 1, "2024-04-01", -9);                 // April
    dm->PagamentoEstorno(erros);

    const QByteArray inicio = Z + "2024" + "0000200301" + "0000015" + "0000001";
    const QList<QByteArray> esperado = {
        inicio + "12032024" + "0000000000050,50" + nada150 + Z,
        inicio + "20032024" + "0000000000005,00" + nada150 + Z,
    };
    QList<QByteArray> lidas = linhas("PagamentoEstorno.txt");
    std::sort(lidas.begin(), lidas.end());
    EXPECT_EQ(lidas, esperado);
    EXPECT_EQ(esperado[0].size(), 214);
    EXPECT_EQ(dm->STATUS_TXT, "1");

    referencia("05");
    // May has no reversal, so the status is "3" and no error is logged.
    dm->PagamentoEstorno(erros);
    EXPECT_EQ(dm->STATUS_TXT, "3");
    EXPECT_EQ(erros.RecordCount(), 0);
}

TEST_F(Estornos, LiquidationReversalsOwnAndCarriedOver)
{
    parcela(1, 1, 1000, "2024-03-08");
    // Sub-commitment 2 reverses 100 of sub 1 and is written as "0000002" with 21/03.
    parcela(1, 2, -100, "2024-03-21", 1);
    // Two entries referring to the reversal: they must not multiply its sum.
    parcela(1, 4, 30, "2024-03-25", 2);
    // These two entries point at sub 2. The expected amount stays 100.00, so a join over them must
    // not repeat it.
    parcela(1, 5, 10, "2024-03-26", 2);
    parcela(1, 6, -1, "2024-04-02", 1);                       // April
    parcela(7, 1, 500, "2024-03-02");
    // Commitment 12345678's reversal is written with "1234567".
    parcela(7, 2, -50, "2024-03-15", 1);                      // number longer than 7
    parcela(5, 1, -7, "2024-03-15");                          // extra-budgetary
    parcela(6, 1, -7, "2024-03-15");                          // another entity
    parcela(4, 1, 300, "2024-03-03");
    parcela(4, 2, -30, "2024-03-04", 1);                      // carried over
    parcela(8, 1, 200, "2024-03-05");
    parcela(8, 2, -20, "2024-03-06", 1);
    dm->LiquidacaoEstorno(erros);
    // Running twice still gives two lines, so the second run does not add to the first file.
    dm->LiquidacaoEstorno(erros);   // a second call gives the same file

    QList<QByteArray> esperado = {
        Z + "2024" + "0000200301" + "0000015" + "0000002" + "21032024" + "0000000000100,00" + nada150 + Z,
        Z + "2024" + "0000200301" + "1234567" + "0000002" + "15032024" + "0000000000050,00" + nada150 + Z,
    };
    QList<QByteArray> lidas = linhas("LiquidacaoEstorno.txt");
    std::sort(esperado.begin(), esperado.end());
    std::sort(lidas.begin(), lidas.end());
    EXPECT_EQ(lidas, esperado);
    EXPECT_EQ(esperado[0].size(), 214);
    EXPECT_EQ(dm->STATUS_TXT, "1");

    dm->LiquidacaoRestosEstorno(erros);
    // Only commitments 4 and 8 are carried over: -30 on 04/03 and -20 on 06/03, numbered with ten
    // digits under unit 0100201.
    esperado = {
        Z + "2023" + "0000100201" + "0000000018" + "0000002" + "04032024" + "0000000000030,00" + nada150 + Z,
        Z + "2023" + "0000100201" + "0012345678" + "0000002" + "06032024" + "0000000000020,00" + nada150 + Z,
    };
    lidas = linhas("LiquidacaoRestosEstorno.txt");
    std::sort(lidas.begin(), lidas.end());
    EXPECT_EQ(lidas, esperado);
    EXPECT_EQ(esperado[0].size(), 217);
    EXPECT_EQ(dm->STATUS_TXT, "1");

    referencia("02");
    dm->LiquidacaoEstorno(erros);
    // February has no reversal, so the status is "3" and the file is empty.
    EXPECT_EQ(arquivo("LiquidacaoEstorno.txt"), QByteArray());
    EXPECT_EQ(dm->STATUS_TXT, "3");
    EXPECT_EQ(erros.RecordCount(), 0);
}

TEST_F(Estornos, LiquidationsOfCarriedOverCommitments)
{
    parcela(4, 1, 300, "2024-03-03");
    // Reversals of carried-over commitments belong in LiquidacaoRestosEstorno, so this one is not
    // written here.
    parcela(4, 2, -30, "2024-03-04", 1);                      // a reversal: file 44
    parcela(8, 1, 200, "2024-03-05");
    parcela(1, 1, 1000, "2024-03-08");                        // the year's own: file 17
    parcela(8, 3, 15, "2024-04-05");                          // April
    dm->LiquidacaoRestos(erros);

    // A fixed block of "9" followed by 44 '0's, expected between the amount and the source.
    const QByteArray fixos = "9" + QByteArray(44, '0');
    // Source "1500" is written as "001500  ", and a null description as "NADA INFORMADO" padded to
    // 510. Each line is 630 bytes.
    QList<QByteArray> esperado = {
        Z + "2023" + "0000100201" + "0000000018" + "0000001" + "03032024" + "0000000000300,00" + fixos
            + "001500  " + pad("NADA INFORMADO", 510) + Z,
        Z + "2023" + "0000100201" + "0012345678" + "0000001" + "05032024" + "0000000000200,00" + fixos
            + "15000000" + QByteArray(510, 'A') + Z,
    };
    QList<QByteArray> lidas = linhas("LiquidacaoRestos.txt");
    std::sort(lidas.begin(), lidas.end());
    EXPECT_EQ(lidas, esperado);
    EXPECT_EQ(esperado[0].size(), 630);
    EXPECT_EQ(dm->STATUS_TXT, "1");
}

TEST_F(Estornos, PaymentReversalsOfCarriedOverCommitments)
{
    parcela(4, 1, 300, "2024-03-03");
    parcela(4, 2, -30, "2024-03-04", 1);
    parcela(8, 1, 200, "2024-03-05");
    parcela(9, 1, 100, "2024-03-01");
    parcela(1, 1, 1000, "2024-03-08");
    pagamento(20, 4, 18, 1, "2024-03-10", 270);               // the payment reversed below
    // Sub 2 refers to sub 1 and payment 20 paid sub 1, so the line carries "0000020".
    pagamento(21, 4, 18, 2, "2024-03-12", -25);               // reverses sub-commitment 1: payment 20
    // Nothing matches, so the payment number is "0000000".
    pagamento(22, 8, 12345678, 1, "2024-03-15", -20);         // refers to nothing: zeros
    pagamento(23, 9, 30, 1, "2024-03-16", -10);               // no resource source
    // Commitment 30 has two reversals but only one error row, and each date still gets its own
    // line.
    pagamento(24, 9, 30, 1, "2024-03-17", -5);                // the same commitment: one error row
    pagamento(25, 1, 15, 1, "2024-03-12", -40);               // the year's own: file 33
    pagamento(26, 4, 18, 2, "2024-04-12", -1);                // April
    dm->PagamentoRestoEstorno(erros);

    const QList<QByteArray> lidas = linhas("PagamentoRestoEstorno.txt");
    QList<QByteArray> numeros;
    for (const QByteArray& l : lidas)
        numeros << l.mid(20, 10);
    // The ten-digit number of each line, in file order, shows the file is ordered by commitment
    // number.
    EXPECT_EQ(numeros, QList<QByteArray>({"0000000018", "0000000030", "0000000030", "0012345678"}));   // by number

    QList<QByteArray> esperado = {
        Z + "2023" + "0000100201" + "0000000018" + "0000020" + "12032024" + "0000000000025,00" + nada150 + Z,
        Z + "2023" + "0000200301" + "0000000030" + "0000000" + "16032024" + "0000000000010,00" + nada150 + Z,
        Z + "2023" + "0000200301" + "0000000030" + "0000000" + "17032024" + "0000000000005,00" + nada150 + Z,
        Z + "2023" + "0000100201" + "0012345678" + "0000000" + "15032024" + "0000000000020,00" + nada150 + Z,
    };
    QList<QByteArray> ordenadas = lidas;
    std::sort(ordenadas.begin(), ordenadas.end());
    std::sort(esperado.begin(), esperado.end());
    EXPECT_EQ(ordenadas, esperado);
    EXPECT_EQ(esperado[0].size(), 217);
    // The sheet-8 commitment yields one error line, and its SOLUCAO text is checked next.
    EXPECT_EQ(linhasErro(), QStringList({QString::fromUtf8(
                                "35|ESTORNO PAGAMENTOS RESTOS|EMPENHO: 30|"
                                "RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDOS")}));
    erros.First();
    EXPECT_EQ(erros.FieldByName("SOLUCAO").AsString(),
              QString::fromUtf8("INFORME NESSE MÓDULO NO MENU \"RELACIONAMENTO DAS TABELAS\"> "
                                "\"RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO\""));
    // An error was logged, so the status is "0" even though lines were written.
    EXPECT_EQ(dm->STATUS_TXT, "0");
}
