/*
 * Checks the funded-debt writers against SAGRES_DIVIDA rows inserted by the divida helper, whose
 * subtype is always '01'. Here DividaFundada writes the 2024 rows of types 1 and 2, and
 * DividaFundadaOutraOperacao writes the type 3 row. Two other writers are run to show they leave
 * empty files.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "fixture_sagres.h"
#include "platform/text.h"

using namespace registro_esperado;

class Divida : public FixtureSagres {
protected:
    void divida(int seq, const char* ano, const char* tipo, const char* lei, const QVariant& dtlei,
                const char* contrato, const QString& credor, double saldo, double inscricao, double baixa)
    {
        exec("INSERT INTO SAGRES_DIVIDA (SEQUENCIAL, ANO, TIPO, SUBTIPO, LEI, DTLEI, CONTRATO, CREDOR, VLR_SALDO, "
             "VLR_INSCRICAO, VLR_BAIXA) VALUES (:S, :A, :T, '01', :L, :D, :C, :CR, :V1, :V2, :V3)",
             {{"S", seq}, {"A", ano}, {"T", tipo}, {"L", lei}, {"D", dtlei}, {"C", contrato}, {"CR", credor},
              {"V1", saldo}, {"V2", inscricao}, {"V3", baixa}});
    }
};

TEST_F(Divida, FundedDebtOfTheExerciseByType)
{
    divida(1, "2024", "1", "1.250/2019", QDate(2019, 5, 14), "0456789-12", "Caixa", 1850000, 0, 240000);
    // A law with more than nine digits keeps its first nine; a missing law date is day zero.
    divida(2, "2024", "2", "12.345.678.901", QVariant(), "2022/0031", "INSS", 640000, 35000, 60000);
    divida(3, "2023", "1", "1", QDate(2019, 1, 1), "1", "Outro ano", 1, 1, 1);
    divida(4, "2024", "3", "77", QDate(2020, 2, 3), "88", "Banco", 10, 20, 30);
    referencia("03");
    dm->DividaFundada();

    // Law and contract keep only digits, left-aligned in nine places, and dates read day, month,
    // year. Type 1 fills the first group of three amounts with balance, inscription and write-off,
    // and type 2 fills the second group; the 2023 row and the type 3 row are left out.
    const QList<QByteArray> esperado = {
        Z + "2024" + "1" + "12502019 " + "14052019" + "045678912" + "0000001850000,00" + ZERO + "0000000240000,00"
            + ZERO + ZERO + ZERO + Z,
        Z + "2024" + "2" + "123456789" + "30121899" + "20220031 " + ZERO + ZERO + ZERO + "0000000640000,00"
            + "0000000035000,00" + "0000000060000,00" + Z,
    };
    EXPECT_EQ(registros(arquivo("DividaFundada.txt")), esperado);
    // Each record, without its line end, is 139 bytes.
    EXPECT_EQ(esperado.first().size(), 139);
    EXPECT_EQ(dm->STATUS_TXT, "1");
    EXPECT_TRUE(dm->ARQUIVOEXPORTAR);
}

TEST_F(Divida, OtherOperationsKeepTheCreditorAsStored)
{
    divida(4, "2024", "3", "77", QDate(2020, 2, 3), "88",
           QString::fromUtf8("Caixa Econômica 'Federal'\nAgência Sé"), 10, 20.5, 30);
    divida(1, "2024", "1", "1", QDate(2019, 1, 1), "1", "Tipo 1", 1, 1, 1);
    referencia("03");
    dm->DividaFundadaOutraOperacao();

    // The creditor's line break becomes a blank while accents and quotes stay; the name is encoded
    // as Windows-1252 and padded to 80, and the type 1 row is not written.
    const QByteArray esperado = Z + "2024" + "3" + "77       " + "03022020" + "88       "
        + pad(platform::toWin1252(QString::fromUtf8("Caixa Econômica 'Federal' Agência Sé")), 80)
        + "0000000000010,00" + "0000000000020,50" + "0000000000030,00" + Z + CRLF;
    EXPECT_EQ(arquivo("DividaFundadaOutraOperacao.txt"), esperado);
    EXPECT_EQ(esperado.size(), 171 + 2);
    EXPECT_EQ(dm->STATUS_TXT, "1");
}

TEST_F(Divida, TheTwoEmptyQueryWritersLeaveEmptyFiles)
{
    exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 201, 1)");
    referencia("03");
    dm->RemuneracaoAgentesEletivos();
    // Both writers produce empty files with STATUS_TXT "3" even with an entity registered, and
    // ARQUIVOEXPORTAR stays false.
    EXPECT_EQ(arquivo("RemuneracaoAgentesEletivos.txt"), QByteArray());
    EXPECT_EQ(dm->STATUS_TXT, "3");
    dm->ContribuicaoPrevidenciaria();
    EXPECT_EQ(arquivo("ContribuicaoPrevidenciaria.txt"), QByteArray());
    EXPECT_EQ(dm->STATUS_TXT, "3");
    EXPECT_FALSE(dm->ARQUIVOEXPORTAR);
}
