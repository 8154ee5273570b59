/*
 * Exercises three writers over one month of payments on commitments of the previous year.
 * PagamentosRestos writes one line per payment. ItemPagamentosRestos writes one line per payment
 * item, with amount, account, cheque, bank, resource source, document kind and PIX key.
 * RetencaoRestos writes one line per kind of withholding on each commitment. SetUp builds
 * allocations, commitments, accounts, payments and withholdings and sets the month to March.
 * RetencaoRestos finds a withholding's payment only through items that ItemPagamentosRestos wrote
 * earlier in the same run and month, so the order of those calls matters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "fixture_despesa.h"

using namespace despesa;

// Payments in March 2024 of commitments of 2023 on carried-over allocations,
// from a bank account, the cash account "311101" and another cash account.
class PagamentosRestos : public FixtureDespesa {
protected:
    void SetUp() override
    {
        FixtureDespesa::SetUp();
        // Allocations 7, 8 and 9 supply the resource source seen in the item lines: commitments on
        // 7 write "15000000", on 8 "15400000", and on 9, which has none, "00000000".
        dotacao(1, 1, "0200301", "04", "122", "0001", "2001", "30", "N", "15000000");
        dotacao(7, 1, "0200301", "04", "122", "0001", "2001", "30", "S", "15000000", "321101");
        dotacao(8, 1, "0200301", "04", "122", "0001", "2001", "30", "S", "15400000", "321102");
        dotacao(9, 1, "0200301", "04", "122", "0001", "2001", "30", "S", nullptr, "321101");
        compromisso(1, 101, 7, "0200301", "2023-10-05");
        compromisso(2, 102, 8, "0200301", "2023-11-20");
        compromisso(3, 103, 9, nullptr, "2023-08-01");   // no unit, no resource source
        compromisso(4, 104, 7, "0200301", "2023-07-01");
        compromisso(5, 105, 1, "0200301", "2024-02-01");   // this year's commitment

        tiposDocumentoFinanceiro();
        // In the expected items, 'CAIXA' and '99.001' behave as cash accounts. '12.345-6' is the
        // bank account whose bank, agency and number fill the bank fields.
        exec("INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, AGENCIA, BALCO, CLASSPI) VALUES ('CAIXA', 1, '000', NULL, '311101', '2')");
        exec("INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, AGENCIA, BALCO, CLASSPI) VALUES ('12.345-6', 2, '001', '1234-5', '311201', '1')");
        exec("INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, AGENCIA, BALCO, CLASSPI) VALUES ('99.001', 3, '000', NULL, '311102', '3')");
        exec("INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_TCE) VALUES ('CAIXA', 1, '11111010101')");
        exec("INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_TCE) VALUES ('12.345-6', 1, '11111190601')");
        exec("INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_TCE) VALUES ('99.001', 1, '11111010102')");

        // Every payment below defaults to 12 March 2024, which is why each PagamentosRestos line
        // carries "12032024".
        pagamento({1, 1, 101, 100, "12.345-6", "123456", "01"});
        pagamento({2, 1, 101, 200, "12.345-6", "OB77", "02"});
        pagamento({3, 1, 101, 300, "12.345-6", "PIX", "04", " fornecedor@exemplo.com.br "});
        pagamento({4, 2, 102, 40, "CAIXA", "DINHEIRO", "05"});
        pagamento({5, 2, 102, 60, "99.001", "TED1", "03"});
        pagamento({6, 2, 102, 70.25, "12.345-6", "TED2", "03"});
        pagamento({7, 3, 103, 15, "12.345-6", "X", "03"});
        // Left out: a reversal, April, this year's commitment, no amount.
        pagamento({8, 1, 101, -20, "12.345-6", "X", "03"});
        pagamento({9, 1, 101, 25, "12.345-6", "X", "03", nullptr, "2024-04-02"});
        pagamento({10, 5, 105, 10, "12.345-6", "X", "03"});
        pagamento({11, 1, 101, 0, "12.345-6", "X", "03"});

        // In the expected withholding lines, sheet 50 gives kind "01", sheet 51 kind "02" and
        // sheet 52 kind "05".
        exec("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE) VALUES (50, 1, '1113.05.01.00')");
        exec("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE) VALUES (51, 1, '1112.04.31.00')");
        exec("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE) VALUES (52, 1, '1118.01.00.00')");
        // This negative amount comes out as 30,00 with entry kind "2". Positive amounts carry "1".
        retencao(52, 1, "2024-03-12", -30);
        retencao(50, 2, "2024-03-12", 12.5);
        retencao(51, 3, "2024-03-12", 9.99);
        // Commitment 104 has no payment, so its withholding line always keeps the payment id
        // "0000000".
        retencao(50, 4, "2024-03-20", 8);      // no payment in the month
        retencao(50, 5, "2024-03-20", 3);      // this year's commitment
        retencao(50, 4, "2024-04-20", 4);
        retencao(52, 1, "2024-04-02", 5);
        // Two kinds on one commitment in March: 102 withholds the service tax
        // and the income tax, 101 another withholding reversed and the
        // service tax.
        retencao(51, 2, "2024-03-12", 7.25);
        retencao(50, 1, "2024-03-12", 6);
        referencia("03");
    }

    // Inserts one commitment with fixed CODIF 1, amount 5000 and kind 'OR'. A null codlo binds a
    // null CODLO_ANT; the writers then write "0000000000" and report a missing unit.
    void compromisso(int pkemp, int nempg, int ficha, const char* codlo, const char* data)
    {
        exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, CODLO_ANT, DOCUM) "
             "VALUES (:P, :N, :F, 1, :D, 5000, 'OR', :C, 'NF 1')",
             {{"P", pkemp}, {"N", nempg}, {"F", ficha}, {"D", QDate::fromString(data, Qt::ISODate)},
              {"C", codlo ? QVariant(QString::fromLatin1(codlo)) : QVariant()}});
    }

    // Fields without defaults must be given in each braced initializer. pix and data default to no
    // PIX key and 12 March 2024.
    struct Pagamento {
        int id, pkemp, nempg;
        double valor;
        const char* conta;
        const char* cheqn;
        const char* tipo;
        const char* pix = nullptr;
        const char* data = "2024-03-12";
    };

    // Every row is order 1, item 1, NUMSUB 0, CONTAD 1 and entity 1. Only id, commitment, date,
    // amount, account, cheque, document kind and PIX key vary.
    void pagamento(const Pagamento& p)
    {
        exec("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA, CONTAD, CHEQN, "
             "TIPODOCFINAN, DESFOR_PIX, EMPRESA) VALUES (:ID, 1, 1, :P, :N, 0, :D, :V, :C, 1, :CH, :T, :PIX, 1)",
             {{"ID", p.id}, {"P", p.pkemp}, {"N", p.nempg}, {"D", QDate::fromString(p.data, Qt::ISODate)},
              {"V", p.valor}, {"C", p.conta}, {"CH", p.cheqn}, {"T", p.tipo},
              {"PIX", p.pix ? QVariant(QString::fromLatin1(p.pix)) : QVariant()}});
    }

    // Every withholding has NUMSUB '1'. The sheet selects the withholding kind and pkemp selects
    // the commitment.
    void retencao(int ficha, int pkemp, const char* data, double valor)
    {
        exec("INSERT INTO RECEIT (NLANC, FICHA, PKEMP, NUMSUB, DTLAN, VAREC) VALUES (:L, :F, :P, '1', :D, :V)",
             {{"L", ++m_nlanc}, {"F", ficha}, {"P", pkemp}, {"D", QDate::fromString(data, Qt::ISODate)}, {"V", valor}});
    }

    // Counter for RECEIT.NLANC, pre-incremented so the first row gets 1. Each test gets a fresh
    // fixture, so it restarts at 0.
    int m_nlanc = 0;
};

TEST_F(PagamentosRestos, PaymentsFromBankAndCashAccountsWithUnitCheck)
{
    // Payments 1 to 7 each give one line, in id order. Payments 8 to 11 give none.
    dm->PagamentosRestos(erros);

    const QByteArray e101 = Z + "2023" + "0000200301" + "0000000101";
    const QByteArray e102 = Z + "2023" + "0000200301" + "0000000102";
    const QByteArray e103 = Z + "2023" + "0000000000" + "0000000103";
    const QByteArray dia = "12032024";
    const QByteArray esperado = e101 + "0000001" + dia + Z + CRLF + e101 + "0000002" + dia + Z + CRLF
        + e101 + "0000003" + dia + Z + CRLF + e102 + "0000004" + dia + Z + CRLF + e102 + "0000005" + dia + Z + CRLF
        + e102 + "0000006" + dia + Z + CRLF + e103 + "0000007" + dia + Z + CRLF;
    EXPECT_EQ(arquivo("PagamentosRestos.txt"), esperado);
    // Each line is 51 bytes plus CRLF, so seven payments make 371 bytes.
    EXPECT_EQ(esperado.size(), 7 * (51 + 2));
    EXPECT_EQ(dm->STATUS_TXT, "0");
    EXPECT_EQ(linhasErro(),
              QStringList({QString::fromUtf8("26|PAGAMENTOSRESTOS|EMPENHO: 103|UNINADE NÃO INFORMADA NO CADASTRO DO EMPENHO")}));

    // May has no payments, so STATUS_TXT becomes "3".
    referencia("05");
    dm->PagamentosRestos(erros);
    EXPECT_EQ(dm->STATUS_TXT, "3");
}

TEST_F(PagamentosRestos, ItemsWithDocumentKindsCashAccountsAndPixKeys)
{
    dm->ItemPagamentosRestos(erros);

    const QByteArray e101 = Z + "2023" + "0000200301" + "0000000101";
    const QByteArray e102 = Z + "2023" + "0000200301" + "0000000102";
    const QByteArray e103 = Z + "2023" + "0000000000" + "0000000103";
    // Built from bank '001', agency '1234-5' and account '12.345-6': the agency comes out as
    // "012345" and the account as "000000123456".
    const QByteArray banco = "001" + QByteArray("012345") + "000000123456";
    const QByteArray semBanco(21, ' ');
    const QByteArray semCheque(6, ' ');
    const QByteArray semDebito(11, ' ');
    const QByteArray semPix(77, ' ');
    const QByteArray conta = "000000123456";
    const QByteArray caixa = "000000000000";
    const QByteArray item = "0000001";
    // Payment 1 keeps its cheque "123456", with no debit or bank fields. Payment 2 has no cheque;
    // its CHEQN "OB77" is zero-padded to eleven bytes and followed by the bank fields. Payment 3's
    // PIX key loses its surrounding spaces and is padded to 77 bytes.
    const QByteArray esperado =
        e101 + "0000001" + "0000000000100,00" + conta + "123456" + semDebito + semBanco + "15000000" + "1" + item + "02    " + semPix + Z + CRLF
        + e101 + "0000002" + "0000000000200,00" + conta + semCheque + "0000000OB77" + banco + "15000000" + "1" + item + "03    " + semPix + Z + CRLF
        + e101 + "0000003" + "0000000000300,00" + conta + semCheque + semDebito + semBanco + "15000000" + "1" + item + "05    "
            + pad("fornecedor@exemplo.com.br", 77) + Z + CRLF
        // Cash accounts: account "000000000000" and classification "1".
        + e102 + "0000004" + "0000000000040,00" + caixa + semCheque + semDebito + semBanco + "15400000" + "1" + item + "04    " + semPix + Z + CRLF
        + e102 + "0000005" + "0000000000060,00" + caixa + semCheque + semDebito + semBanco + "15400000" + "1" + item + "04    " + semPix + Z + CRLF
        + e102 + "0000006" + "0000000000070,25" + conta + semCheque + semDebito + banco + "15400000" + "1" + item + "01    " + semPix + Z + CRLF
        + e103 + "0000007" + "0000000000015,00" + conta + semCheque + semDebito + banco + "00000000" + "1" + item + "01    " + semPix + Z + CRLF;
    EXPECT_EQ(arquivo("ItemPagamentosRestos.txt"), esperado);
    // Each item line is 208 bytes plus CRLF.
    EXPECT_EQ(esperado.size(), 7 * (208 + 2));
    EXPECT_EQ(dm->STATUS_TXT, "0");
    // Both checks of commitment 103 fail; the second finds the first's row.
    EXPECT_EQ(linhasErro(), QStringList({QString::fromUtf8(
                                "27|PAGAMENTOS RESTOS|EMPENHO: 103|RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDOS")}));
}

TEST_F(PagamentosRestos, WithholdingsFindTheirPaymentAmongTheItemsOfTheSameRun)
{
    const QByteArray e101 = Z + "2023" + "0000200301" + "0000000101";
    const QByteArray e102 = Z + "2023" + "0000200301" + "0000000102";
    const QByteArray e103 = Z + "2023" + "0000000000" + "0000000103";
    const QByteArray e104 = Z + "2023" + "0000200301" + "0000000104";
    // Builds the expected March lines with or without the payment ids that this run's items
    // supply. The first payment is 1 for e101, 4 for e102 and 7 for e103.
    auto esperado = [&](bool comPagamentos) {
        auto pag = [&](const char* id) { return comPagamentos ? QByteArray(id) : QByteArray("0000000"); };
        QList<QByteArray> linhas = {
            // One line per kind, each with its own amount and entry kind.
            e101 + pag("0000001") + "0000000000030,00" + "05" + "2" + Z,
            e101 + pag("0000001") + "0000000000006,00" + "01" + "1" + Z,
            e102 + pag("0000004") + "0000000000012,50" + "01" + "1" + Z,
            e102 + pag("0000004") + "0000000000007,25" + "02" + "1" + Z,
            e103 + pag("0000007") + "0000000000009,99" + "02" + "1" + Z,
            e104 + "0000000" + "0000000000008,00" + "01" + "1" + Z,
        };
        // Sorted because the file is compared as sorted lines, so the writer's output order does
        // not matter.
        std::sort(linhas.begin(), linhas.end());
        return linhas;
    };

    // Without file 27 in this run no payment is known.
    dm->RetencaoRestos(erros);
    EXPECT_EQ(linhasOrdenadas("RetencaoRestos.txt"), esperado(false));
    EXPECT_EQ(dm->STATUS_TXT, "1");

    // Writing the items first lets the next RetencaoRestos find the payment of each commitment.
    dm->ItemPagamentosRestos(erros);
    dm->RetencaoRestos(erros);
    const QList<QByteArray> marco = esperado(true);
    EXPECT_EQ(linhasOrdenadas("RetencaoRestos.txt"), marco);
    // Each withholding line is 62 bytes without its line end.
    EXPECT_EQ(marco.first().size(), 62);

    // April: March's items are never used for April's withholdings.
    referencia("04");
    // April's withholdings are 5 on sheet 52 for commitment 101 and 4 on sheet 50 for commitment
    // 104. Until April's items are written, 101 has no payment id.
    dm->RetencaoRestos(erros);
    EXPECT_EQ(linhasOrdenadas("RetencaoRestos.txt"),
              QList<QByteArray>({e101 + "0000000" + "0000000000005,00" + "05" + "1" + Z,
                                 e104 + "0000000" + "0000000000004,00" + "01" + "1" + Z}));
    // After April's items, commitment 101 finds payment 9, dated 2 April. Commitment 104 still has
    // none.
    dm->ItemPagamentosRestos(erros);
    dm->RetencaoRestos(erros);
    EXPECT_EQ(linhasOrdenadas("RetencaoRestos.txt"),
              QList<QByteArray>({e101 + "0000009" + "0000000000005,00" + "05" + "1" + Z,
                                 e104 + "0000000" + "0000000000004,00" + "01" + "1" + Z}));

    // A month without withholdings.
    referencia("06");
    // June has no withholdings, so STATUS_TXT becomes "3".
    dm->RetencaoRestos(erros);
    EXPECT_EQ(dm->STATUS_TXT, "3");
}
