#include <gtest/gtest.h>

#include "fixture_sagres.h"

// Expected records are written out field by field from the court layouts.
namespace {

using registro_esperado::registros;
using registro_esperado::Z;

} // namespace

class Transferencias : public FixtureSagres {
protected:
    void SetUp() override
    {
        FixtureSagres::SetUp();
        // The town hall and a second entity under its unit code, the council
        // (type 2) and a fund.
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 201, 1)");
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CAMARA', 202, 2)");
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (3, 'FUNDO', 203, 3)");
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (4, 'AUTARQUIA', 201, 4)");
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (5, 'SEM CODIGO', NULL, 3)");
        detalhe("A1", 1, "15000000");
        detalhe("A2", 1, "15001001");
        detalhe("A3", 1, nullptr);
        detalhe("A4", 1, "17000000");
        // Granted by the unit 201.
        transferencia(1, 2, "A1", 1, "A2", 1, "2024-03-05", 185000);
        transferencia(1, 2, "A1", 1, "A2", 1, "2024-03-20", -5000);     // reversal to the council: type 1 too
        transferencia(1, 3, "A1", 1, "A3", 1, "2024-03-06", 96000);
        transferencia(1, 3, "A1", 1, "A3", 1, "2024-03-27", -1000.5);   // reversal: type 4
        transferencia(1, 4, "A1", 1, "A4", 1, "2024-03-10", 50);        // same unit code: not reported
        transferencia(1, 3, "A1", 1, "A3", 1, "2024-04-02", 7);         // April
        transferencia(1, 5, "A1", 1, "A3", 1, "2024-03-10", 8);         // entity without a code
        // Received by the unit 201.
        transferencia(2, 1, "A2", 1, "A1", 1, "2024-03-05", 300);       // from the council: type 1
        transferencia(3, 1, "A3", 1, "A1", 1, "2024-03-08", -20);
        transferencia(3, 1, "A3", 1, "A1", 1, "2024-03-09", 70);
        transferencia(3, 4, "A3", 1, "A4", 1, "2024-03-09", 30);        // into the other entity of 201
        transferencia(3, 1, "A3", 1, "A1", 9, "2024-03-09", 40);        // account detail unknown: not reported
        transferencia(3, 1, "A3", 1, "A3", 1, "2024-03-31", 5);         // source unknown
    }

    void detalhe(const char* conta, int contad, const char* fonro)
    {
        exec("INSERT INTO DESCON_DETALHE (CONTA, CONTAD, FONRO) VALUES (:C, :D, :F)",
             {{"C", conta}, {"D", contad}, {"F", fonro ? QVariant(fonro) : QVariant()}});
    }

    void transferencia(int origem, int destino, const char* contaOrigem, int detalheOrigem,
                       const char* contaDestino, int detalheDestino, const char* data, double valor)
    {
        exec("INSERT INTO TRANSFENTIDADE (ID, ENTIDADEORIGEM, ENTIDADEDESTINO, CONTAORIGEM, CONTADORIGEM, "
             "CONTADESTINO, CONTADDESTINO, DTLAN, VALOR) VALUES (:ID, :O, :D, :CO, :DO, :CD, :DD, :DT, :V)",
             {{"ID", ++m_id}, {"O", origem}, {"D", destino}, {"CO", contaOrigem}, {"DO", detalheOrigem},
              {"CD", contaDestino}, {"DD", detalheDestino},
              {"DT", QDate::fromString(QString::fromLatin1(data), Qt::ISODate)}, {"V", valor}});
    }

    int m_id = 0;
};

TEST_F(Transferencias, GrantedByTheUnitWithTypesOneFourAndFive)
{
    referencia("03", "201");
    dm->TransferenciaConcedida(erros);
    // Granting unit, receiving unit, type, amount without sign, source.
    EXPECT_EQ(registros(arquivo("TransferenciaConcedida.txt")),
              (QList<QByteArray>{
                  Z + "000201" + "000202" + "1" + "0000000180000,00" + "15000000" + Z,
                  Z + "000201" + "000203" + "4" + "0000000001000,50" + "15000000" + Z,
                  Z + "000201" + "000203" + "5" + "0000000096000,00" + "15000000" + Z,
              }));
    EXPECT_EQ(dm->STATUS_TXT, "1");
    EXPECT_TRUE(dm->ARQUIVOEXPORTAR);
}

TEST_F(Transferencias, ReceivedByTheUnitSummedByPairTypeAndSource)
{
    referencia("03", "201");
    dm->TransferenciaRecebida(erros);
    // Receiving unit, granting unit, type, amount, source (eight zeros when unknown).
    const QList<QByteArray> esperado = {
        Z + "000201" + "000202" + "1" + "0000000000300,00" + "15000000" + Z,
        Z + "000201" + "000203" + "4" + "0000000000020,00" + "15000000" + Z,
        Z + "000201" + "000203" + "5" + "0000000000005,00" + "00000000" + Z,
        Z + "000201" + "000203" + "5" + "0000000000030,00" + "17000000" + Z,
        Z + "000201" + "000203" + "5" + "0000000000070,00" + "15000000" + Z,
    };
    EXPECT_EQ(registros(arquivo("TransferenciaRecebida.txt")), esperado);
    EXPECT_EQ(esperado.first().size() + 2, 51);   // 49 characters and the line end
    EXPECT_EQ(dm->STATUS_TXT, "1");
}

TEST_F(Transferencias, UnitCodeIsComparedAsText)
{
    // Leading zeros name the same unit.
    referencia("03", "0201");
    dm->TransferenciaConcedida(erros);
    EXPECT_EQ(registros(arquivo("TransferenciaConcedida.txt")).size(), 3);
    // An empty or non-numeric unit code selects nothing, without a failure.
    for (const char* unidade : {"", "2O1", "201' OR '1'='1"}) {
        referencia("03", QString::fromLatin1(unidade));
        dm->TransferenciaRecebida(erros);
        EXPECT_EQ(arquivo("TransferenciaRecebida.txt"), QByteArray()) << unidade;
        EXPECT_EQ(dm->STATUS_TXT, "3") << unidade;
    }
    EXPECT_EQ(erros.RecordCount(), 0);
}
