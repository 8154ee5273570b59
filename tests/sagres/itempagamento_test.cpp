/*
 * Checks the payment-item and withholding extracts against exact expected bytes, on a database
 * filled through the fixture's helpers. ItensRetencoes adds allocations and commitments that both
 * kinds of test share, plus helpers for withholdings and the revenue entries that collect them.
 * ItemPagamento adds financial document kinds, accounts with their detail lines and a helper for
 * payment items. Each test inserts rows, picks a reference month, runs one extract and compares
 * the written file and STATUS_TXT. The classification of document descriptions is also tested
 * directly, with no rows.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fixture_despesa.h"
#include "sagres/TipoDocFinanceiro.h"

using namespace despesa;

class ItensRetencoes : public FixtureDespesa {
protected:
    void SetUp() override
    {
        FixtureDespesa::SetUp();
        // Sheets 1, 4 and 7 share one unit and programme. By the tests' own labels, sheet 4 (flag
        // S) holds the extra-budgetary commitment and sheet 7, with the extra 321101 argument, the
        // one carried over from 2023.
        dotacao(1, 1, "0200301", "04", "122", "0001", "2001", "30", "N", "15000000");
        dotacao(4, 1, "0200301", "04", "122", "0001", "2001", "30", "S", "15000000");
        dotacao(7, 1, "0200301", "04", "122", "0001", "2001", "30", "N", "15000000", "321101");
        // Commitments 15 and 16 are this year's. 16 carries its own source 15400000, which the
        // expected lines print in place of the allocation's 15000000. The extracts leave out 18
        // (sheet 7, November 2023) and 19 (sheet 4).
        empenho({.pkemp = 1, .nempg = 15, .ficha = 1, .codif = 1, .data = "2024-03-01", .valor = 2000});
        empenho({.pkemp = 2, .nempg = 16, .ficha = 1, .codif = 1, .data = "2024-03-01", .valor = 2000, .fonro = "15400000"});
        empenho({.pkemp = 4, .nempg = 18, .ficha = 7, .codif = 1, .data = "2023-11-01", .valor = 30});
        empenho({.pkemp = 5, .nempg = 19, .ficha = 4, .codif = 1, .data = "2024-03-01", .valor = 30});
    }

    // A withholding of sub-commitment `numsub` of commitment `pkemp` to sheet
    // `ficha`, and a revenue entry that collects one.
    void retencao(int id, int pkemp, const char* numsub, int ficha, double valor, const char* comp)
    {
        // COMP is read as whether to report: the withholding test's row with N gives no line.
        exec("INSERT INTO DESCSUB (ID, PKEMP, NUMSUB, FICHA, VALOR, COMP) VALUES (:ID, :P, :N, :F, :V, :C)",
             {{"ID", id}, {"P", pkemp}, {"N", numsub}, {"F", ficha}, {"V", valor}, {"C", comp}});
    }
    // The date string is parsed as ISO into a QDate. VAREC may be negative, as for an annulment.
    void receita(int nlanc, int ficha, int pkemp, const char* numsub, const char* data, double valor)
    {
        exec("INSERT INTO RECEIT (NLANC, FICHA, PKEMP, NUMSUB, DTLAN, VAREC) VALUES (:L, :F, :P, :N, :D, :V)",
             {{"L", nlanc}, {"F", ficha}, {"P", pkemp}, {"N", numsub}, {"D", QDate::fromString(data, Qt::ISODate)},
              {"V", valor}});
    }
};

class ItemPagamento : public ItensRetencoes {
protected:
    void SetUp() override
    {
        ItensRetencoes::SetUp();
        tiposDocumentoFinanceiro();
        // CAIXA has bank 000, no agency and class 2; 12.345-6 has bank 001 with agency 1234-5;
        // 99.001 has bank 000 and class 1. In every expected line the class is the digit printed
        // after the source.
        exec("INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, AGENCIA, BALCO, CLASSPI) VALUES ('CAIXA', 1, '000', NULL, '311101', '2')");
        exec("INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, AGENCIA, BALCO, CLASSPI) VALUES ('12.345-6', 2, '001', '1234-5', '311201', '1')");
        exec("INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, AGENCIA, BALCO, CLASSPI) VALUES ('99.001', 3, '000', NULL, '311102', '1')");
        exec("INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_TCE) VALUES ('CAIXA', 1, '11111010101')");
        exec("INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_TCE) VALUES ('12.345-6', 1, '11111190601')");
        exec("INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_TCE) VALUES ('99.001', 1, '11111010102')");
    }

    struct Item {
        int id, item, pkemp, nempg;
        double valor;
        const char* conta;
        const char* cheqn;
        const char* tipo;
        const char* pix = nullptr;
        const char* data = "2024-03-12";
        int contad = 1;
    };

    void item(const Item& i)
    {
        // Every row is bound to payment order 1, instalment 1 and entity 1. A null pix binds SQL
        // NULL, not an empty string.
        exec("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA, CONTAD, CHEQN, "
             "TIPODOCFINAN, DESFOR_PIX, EMPRESA) VALUES (:ID, 1, :IT, :P, :N, 1, :D, :V, :C, :CD, :CH, :T, :PIX, 1)",
             {{"ID", i.id}, {"IT", i.item}, {"P", i.pkemp}, {"N", i.nempg}, {"D", QDate::fromString(i.data, Qt::ISODate)},
              {"V", i.valor}, {"C", i.conta}, {"CD", i.contad}, {"CH", i.cheqn}, {"T", i.tipo},
              {"PIX", i.pix ? QVariant(QString::fromLatin1(i.pix)) : QVariant()}});
    }
};

TEST_F(ItemPagamento, DocumentKindsAccountsAndPixKeys)
{
    // Items 1 and 2 share item number 1 on commitment 15, so one line carries 100 + 50.25 =
    // 150.25, written 0000000000150,25 with a decimal comma.
    item({1, 1, 1, 15, 100, "12.345-6", "123456", "01"});
    item({2, 1, 1, 15, 50.25, "12.345-6", "123456", "01", nullptr, "2024-03-20"});   // summed with the first
    // With kind 02, CHEQN OB77 leaves the 6-character cheque column blank. It appears zero-padded
    // to 11 as 0000000OB77, and the bank block is filled.
    item({3, 2, 1, 15, 200, "12.345-6", "OB77", "02"});
    // The expected line holds the key without its surrounding spaces, padded to 77.
    item({4, 3, 1, 15, 300, "12.345-6", "PIX", "04", " fornecedor@exemplo.com.br "});
    item({5, 4, 1, 15, 40, "CAIXA", "DINHEIRO", "05"});
    item({6, 5, 1, 15, 60, "99.001", "TED1", "03"});
    item({7, 6, 1, 15, 70, "12.345-6", "TED2", "03"});
    // Commitment 16 starts its item column again at 0000001.
    item({8, 1, 2, 16, 80.5, "12.345-6", "PIX", "04", "123e4567-e89b-12d3-a456-426614174000"});
    // Left out: a discount, no amount, a reversal, extra-budgetary, carried
    // over, an account without detail line, an unknown document kind, April.
    item({9, 9, 1, 15, 10, "12.345-6", "DESCONTO", "01"});
    // Zero and negative amounts are dropped without error rows, as RecordCount 0 below shows.
    item({10, 10, 1, 15, 0, "12.345-6", "X", "01"});
    item({11, 11, 1, 15, -20, "12.345-6", "X", "01"});
    item({12, 12, 5, 19, 10, "12.345-6", "X", "01"});
    item({13, 13, 4, 18, 10, "12.345-6", "X", "01"});
    item({14, 14, 1, 15, 10, "12.345-6", "X", "01", nullptr, "2024-03-12", 2});
    item({15, 15, 1, 15, 10, "12.345-6", "X", "09"});
    item({16, 16, 1, 15, 10, "12.345-6", "X", "01", nullptr, "2024-04-01"});
    // Month 03. Item 16, dated 1 April, falls outside it.
    referencia("03");
    dm->ItemPagamento(erros);

    const QByteArray e15 = Z + "2024" + "0000200301" + "0000015" + "0000001";
    const QByteArray e16 = Z + "2024" + "0000200301" + "0000016" + "0000001";
    // Bank 001, agency 1234-5 reduced to digits and zero-padded to 6 (012345), account 12.345-6
    // padded to 12 (000000123456): 3 + 6 + 12 = 21 characters, the width of semBanco.
    const QByteArray banco = "001" + QByteArray("012345") + "000000123456";
    const QByteArray semBanco(21, ' ');
    const QByteArray semCheque(6, ' ');
    const QByteArray semDebito(11, ' ');
    const QByteArray semPix(77, ' ');
    const QByteArray conta = "000000123456";
    // The printed kind, space-padded to 6, differs from the stored code. 01 prints 02, 02 prints
    // 03 and 04 prints 05. 05 on CAIXA prints 04. 03 prints 04 on 99.001 but 01, with the bank
    // block, on 12.345-6.
    const QByteArray esperado =
        e15 + "0000000000150,25" + conta + "123456" + semDebito + semBanco + "15000000" + "1" + "0000001" + "02    " + semPix + Z + CRLF
        + e15 + "0000000000200,00" + conta + semCheque + "0000000OB77" + banco + "15000000" + "1" + "0000002" + "03    " + semPix + Z + CRLF
        + e15 + "0000000000300,00" + conta + semCheque + semDebito + semBanco + "15000000" + "1" + "0000003" + "05    "
            + pad("fornecedor@exemplo.com.br", 77) + Z + CRLF
        + e15 + "0000000000040,00" + "000000000000" + semCheque + semDebito + semBanco + "15000000" + "2" + "0000004" + "04    " + semPix + Z + CRLF
        + e15 + "0000000000060,00" + "000000099001" + semCheque + semDebito + semBanco + "15000000" + "1" + "0000005" + "04    " + semPix + Z + CRLF
        + e15 + "0000000000070,00" + conta + semCheque + semDebito + banco + "15000000" + "1" + "0000006" + "01    " + semPix + Z + CRLF
        + e16 + "0000000000080,50" + conta + semCheque + semDebito + semBanco + "15400000" + "1" + "0000001" + "05    "
            + pad("123e4567-e89b-12d3-a456-426614174000", 77) + Z + CRLF;
    EXPECT_EQ(arquivo("ItemPagamento.txt"), esperado);
    // Seven lines of 205 characters, each plus CRLF.
    EXPECT_EQ(esperado.size(), 7 * (205 + 2));
    EXPECT_EQ(dm->STATUS_TXT, "1");
    EXPECT_EQ(erros.RecordCount(), 0);

    // May has no items, and STATUS_TXT becomes 3 instead of 1.
    referencia("05");
    dm->ItemPagamento(erros);
    EXPECT_EQ(dm->STATUS_TXT, "3");
}

TEST(TipoDocFinanceiro, DescriptionsClassifiedUpperCasedFirstMatchWins)
{
    // Upper-casing makes cheque avulso match. CHEQUE VIA PIX gives 2 and debito por pix gives 3,
    // so the earlier match beats PIX. Débito stays unmatched, since its É is not E.
    const struct { const char* descr; const char* classe; } casos[] = {
        {"CHEQUE", "2"}, {"cheque avulso", "2"}, {"ORDEM BANCARIA - DEBITO EM CONTA", "3"}, {"Débito", ""},
        {"Pix", "5"}, {"CHEQUE VIA PIX", "2"}, {"debito por pix", "3"}, {"TRANSFERENCIA ELETRONICA", ""}, {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(sagres::ClasseTipoDocFinanceiro(QString::fromUtf8(c.descr)), QLatin1String(c.classe)) << c.descr;
}

// The kinds are read once per run: a description changed between two files
// of one run does not split the run, the next run sees it. A code with a
// quote stays one literal in the query.
TEST_F(ItemPagamento, KindsReadOncePerRunCodesQuoted)
{
    // The doubled quote stores the code 9'. The item's expected kind 05 shows that the lookup
    // found it.
    exec("INSERT INTO TIPO_DOC_FINANCEIRO (CODIGO, DESCR) VALUES ('9''', 'Pagamento via pix')");
    item({1, 1, 1, 15, 100, "12.345-6", "X", "9'", "chave"});
    referencia("03");
    const QByteArray pix = "0000001" + QByteArray("05    ") + pad("chave", 77);
    dm->ItemPagamento(erros);
    EXPECT_TRUE(arquivo("ItemPagamento.txt").contains(pix));
    // The description changes after the first run, yet the second run still prints 05.
    exec("UPDATE TIPO_DOC_FINANCEIRO SET DESCR = 'Outro' WHERE CODIGO = '9'''");
    dm->ItemPagamento(erros);
    EXPECT_TRUE(arquivo("ItemPagamento.txt").contains(pix));
    // Once the kinds are forgotten, the next run reads Outro and prints 01.
    dm->EsqueceTiposDocFinanceiro();
    dm->ItemPagamento(erros);
    EXPECT_TRUE(arquivo("ItemPagamento.txt").contains("0000001" + QByteArray("01    ")));
    EXPECT_EQ(dm->STATUS_TXT, "1");
}

TEST_F(ItensRetencoes, WithholdingsWithKindsSignsAndEntryKinds)
{
    // In the expected lines each sheet's revenue code sets the two-digit entry kind: 1113.05.01.00
    // prints 01, 1112.04.31.00 prints 02 and 1121.99.00.00 prints 05.
    exec("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE) VALUES (50, 1, '1113.05.01.00')");
    exec("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE) VALUES (51, 1, '1112.04.31.00')");
    exec("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE) VALUES (52, 1, '1121.99.00.00')");
    retencao(1, 1, "1", 50, 12.5, "S");
    receita(1, 50, 1, "1", "2024-03-12", 12.5);
    // Collected and annulled in the month: sent once, its entries' net zero.
    retencao(2, 1, "2", 51, 30, "S");
    receita(2, 51, 1, "2", "2024-03-13", 30);
    receita(3, 51, 1, "2", "2024-03-14", -30);
    // Negative, without instalment number.
    retencao(3, 2, "", 52, -12.5, "S");
    receita(4, 52, 2, "", "2024-03-15", -12.5);
    // Left out: not to report, extra-budgetary, April.
    retencao(4, 1, "3", 50, 99, "N");
    receita(5, 50, 1, "3", "2024-03-16", 99);
    // Commitment 5 sits on the extra-budgetary sheet 4.
    retencao(5, 5, "1", 50, 7, "S");
    receita(6, 50, 5, "1", "2024-03-16", 7);
    // An April entry for the first withholding adds nothing to March.
    receita(7, 50, 1, "1", "2024-04-02", 12.5);
    referencia("03");
    dm->Retencao(erros);

    const QByteArray inicio = Z + "2024" + "0000200301";
    // The last digit tracks the net of each withholding's March entries: 12.50 gives 1, 30 − 30 =
    // 0 gives 0 and −12.50 gives 2. The minus sign takes the first of the 16 amount characters,
    // and the empty instalment prints 0000001.
    const QByteArray esperado = inicio + "0000015" + "0000001" + "0000000000012,50" + "01" + "1" + Z + CRLF
        + inicio + "0000015" + "0000002" + "0000000000030,00" + "02" + "0" + Z + CRLF
        + inicio + "0000016" + "0000001" + "-000000000012,50" + "05" + "2" + Z + CRLF;
    EXPECT_EQ(arquivo("Retencao.txt"), esperado);
    // Three lines of 59 characters, each plus CRLF.
    EXPECT_EQ(esperado.size(), 3 * (59 + 2));
    EXPECT_EQ(dm->STATUS_TXT, "1");

    referencia("05");
    dm->Retencao(erros);
    EXPECT_EQ(dm->STATUS_TXT, "3");
}

// A withholding is sent once whatever revenue entries collect it in the
// month: one entry; the entry reversed and made again (+X, -X, +X); the
// collection in two parts; and, for two withholdings of one sheet, entries
// made again too. Each gives the line of one entry.
TEST_F(ItensRetencoes, AWithholdingIsSentOnceWhateverItsEntriesInTheMonth)
{
    exec("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE) VALUES (51, 1, '1113.03.11.00')");
    // A scenario's rows for sub-commitment 1 of commitment 15, inserted before a March run.
    struct Caso {
        const char* nome;
        std::vector<double> retencoes;     // the sub-commitment's withholdings to sheet 51
        std::vector<double> lancamentos;   // its revenue entries in March
    };
    const Caso casos[] = {
        {"one entry", {2121.88}, {2121.88}},
        {"reversed and made again", {2121.88}, {2121.88, -2121.88, 2121.88}},
        {"collected in two entries", {2121.88}, {1000, 1121.88}},
        {"two withholdings, collected twice", {2000, 121.88}, {2121.88, 2121.88, -2121.88}},
    };
    // Every scenario must yield this single line: amount 2121.88 and kind 02 from revenue code
    // 1113.03.11.00.
    const QByteArray umLancamento =
        Z + "2024" + "0000200301" + "0000015" + "0000001" + "0000000002121,88" + "02" + "1" + Z + CRLF;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The previous scenario's rows are cleared so that each run sees only its own.
        exec("DELETE FROM DESCSUB");
        exec("DELETE FROM RECEIT");
        int id = 0;
        // With two withholdings of 2000 and 121.88, the line still shows one amount, 2121.88.
        for (const double valor : c.retencoes)
            retencao(++id, 1, "1", 51, valor, "S");
        int nlanc = 0;
        for (const double valor : c.lancamentos)
            receita(++nlanc, 51, 1, "1", "2024-03-12", valor);
        referencia("03");
        dm->Retencao(erros);
        EXPECT_EQ(arquivo("Retencao.txt"), umLancamento);
        EXPECT_EQ(dm->STATUS_TXT, "1");
    }
}
