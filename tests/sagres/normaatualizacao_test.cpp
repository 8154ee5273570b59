/*
 * Checks the monthly decree file: decreto inserts CADDECRETO rows, referencia picks the month,
 * NormaAtualizacao writes NormaAtualizacao.txt, and each test compares the records, STATUS_TXT and
 * the error log.
 */
#include <gtest/gtest.h>

#include "fixture_orcamento.h"

using namespace orcamento;

class NormaAtualizacaoArquivo : public FixtureOrcamento {
protected:
    void decreto(const char* numero, const char* lei, const char* data)
    {
        // A null law binds a null LEI, and the date is parsed as ISO, so "2024-03-10" becomes 10
        // March 2024.
        exec("INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES (:N, :L, :D)",
             {{"N", numero}, {"L", lei ? QVariant(lei) : QVariant()},
              {"D", QDate::fromString(QString::fromLatin1(data), Qt::ISODate)}});
    }
};

TEST_F(NormaAtualizacaoArquivo, DecreesOfTheMonthWithTheirLawOrTheBudgetLaw)
{
    // Decree 13/2024 has no law of its own, so its record takes this budget law, written
    // "134520232". Decree 5/2024 is dated February and is left out of March.
    exec("INSERT INTO PARAMORC (LEI) VALUES ('1.345/2023')");
    decreto("12/2024", "1.400/2024", "2024-03-10");
    decreto("13/2024", nullptr, "2024-03-20");
    decreto("5/2024", "1.400/2024", "2024-02-10");
    referencia("03");
    dm->NormaAtualizacao(erros);

    EXPECT_EQ(registros(arquivo("NormaAtualizacao.txt")),
              ordenados({Z + "2024" + "122024202" + "140020242" + "10032024" + "1" + Z,
                         Z + "2024" + "132024202" + "134520232" + "20032024" + "1" + Z}));
    EXPECT_EQ(dm->STATUS_TXT, "1");
    EXPECT_EQ(erros.RecordCount(), 0);
}

TEST_F(NormaAtualizacaoArquivo, ADecreeWithoutAnyLaw)
{
    decreto("13/2024", nullptr, "2024-03-20");
    // With neither a decree law nor a budget law, both law fields are written "000002024" and each
    // decree logs one error. The unnumbered decree is logged under the key "VÁZIO".
    decreto("", nullptr, "2024-03-21");
    referencia("03");
    dm->NormaAtualizacao(erros);

    EXPECT_EQ(registros(arquivo("NormaAtualizacao.txt")),
              ordenados({Z + "2024" + "132024202" + "000002024" + "20032024" + "1" + Z,
                         Z + "2024" + "000002024" + "000002024" + "21032024" + "1" + Z}));
    EXPECT_EQ(dm->STATUS_TXT, "0");
    QStringList log = linhasErro();
    log.sort();
    EXPECT_EQ(log, QStringList({"13|DECRETOS|13/2024|NUMERO DA LEI INVALIDO",
                                QString::fromUtf8("13|DECRETOS|VÁZIO|NUMERO DA LEI INVALIDO")}));

    // April has no decrees, so the file is empty and STATUS_TXT becomes "3".
    referencia("04");
    dm->NormaAtualizacao(erros);
    EXPECT_EQ(arquivo("NormaAtualizacao.txt"), QByteArray());
    EXPECT_EQ(dm->STATUS_TXT, "3");
}
