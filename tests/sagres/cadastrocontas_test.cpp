/*
 * Registers bank accounts with varied number, bank, branch, title and class values, then runs the
 * account-register export and checks the fixed-width records, the filter string left in
 * FILTRA_DATA and the error log. The conta helper inserts one DESCON row per call, with defaults
 * for the TCE code, insertion date and entity. Each test picks a month with referencia before
 * calling CadastroContas; the January test first calls atualizaTabelasDataInserir so that every
 * account of the entity falls inside the filter.
 */
#include <gtest/gtest.h>

#include "fixture_orcamento.h"

using namespace orcamento;

class CadastroContasArquivo : public FixtureOrcamento {
protected:
    void SetUp() override
    {
        FixtureOrcamento::SetUp();
        // The expected records show the derivation: "12.345-x" loses its dot and hyphen, is
        // uppercased and left-padded to 12 as 00000012345X, and branch "1234-5" becomes 012345.
        conta(1, "12.345-x", "001", "1234-5", "Movimento Geral", "1");
        // Bank "000" on this account is expected to log the bank-number error.
        conta(2, "5", "000", "", "Cx", "9");
        // A null class is written as a single space and logged as not informed.
        conta(3, "5-1", "104", "0987-1", "Conta", nullptr);
        // A branch without a check digit, "1234", is expected as 012340.
        conta(4, "15-1", "001", "1234", "Abc", "7");
        // Not sent: the cash account, an account of February, another entity's.
        conta(5, "CAIXA", "000", "", "Caixa Geral", "1", "111110100");
        conta(6, "99.999-9", "001", "1234-5", "Fevereiro", "1", "111111906", "2024-02-10");
        conta(7, "88.888-8", "001", "1234-5", "Camara", "1", "111111906", "2024-03-05", 2);
    }

    void conta(int pk, const char* numero, const char* banco, const char* agencia, const char* titulo,
               const char* classe, const char* balcoTce = "111111906", const char* data = "2024-03-05",
               int empresa = 1)
    {
        // BALCO is fixed at '311201'; a null class pointer becomes an empty QVariant, so CLASSPI
        // is stored as NULL.
        exec("INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, AGENCIA, RECUR, BALCO, BALCO_TCE, CLASSPI, EMPRESA, "
             "DT_INSERIR) VALUES (:C, :PK, :B, :A, :R, '311201', :T, :CL, :E, :D)",
             {{"C", numero}, {"PK", pk}, {"B", banco}, {"A", agencia}, {"R", titulo},
              {"T", balcoTce}, {"CL", classe ? QVariant(classe) : QVariant()}, {"E", empresa},
              {"D", QDate::fromString(QString::fromLatin1(data), Qt::ISODate)}});
    }
};

TEST_F(CadastroContasArquivo, MarchSendsTheAccountsRegisteredInMarchWithTheirChecks)
{
    referencia("03");
    dm->CadastroContas(erros);

    const QList<QByteArray> esperado = {
        Z + "00000012345X" + "001" + "012345" + pad("MOVIMENTO GERAL", 60) + "1" + "000201" + Z,
        Z + "000000000005" + "000" + "000000" + pad("CX", 60) + "9" + "000201" + Z,
        Z + "000000000051" + "104" + "009871" + pad("CONTA", 60) + " " + "000201" + Z,
        Z + "000000000151" + "001" + "012340" + pad("ABC", 60) + "7" + "000201" + Z,
    };
    const QList<QByteArray> escrito = registros(arquivo("CadastroContas.txt"));
    EXPECT_EQ(escrito, ordenados(esperado));
    for (const QByteArray& r : escrito)
        EXPECT_EQ(r.size(), 100);
    EXPECT_EQ(dm->STATUS_TXT, "0");
    // The filter drops cash accounts by TCE code prefix and keeps accounts whose DT_INSERIR falls
    // between the :DTINI and :DTFIM parameters.
    EXPECT_EQ(dm->FILTRA_DATA, " WHERE DESCON.BALCO_TCE NOT LIKE '111110100%' AND (DESCON.DT_INSERIR >= "
                               ":DTINI AND DESCON.DT_INSERIR<= :DTFIM)");

    // One row per account and identifier: the first failing check is kept;
    // the account number's identifier names the entity, so it is logged too.
    QStringList log = linhasErro();
    log.sort();
    QStringList esperados = {
        "7|CADASTRO DE CONTA BANCARIA|5|NUMERO DO BANCO INVALIDO",
        QString::fromUtf8("7|CADASTRO DE CONTA BANCARIA|5 ENTIDADE = 1|NÚMERO DA CONTA INVALIDO 5"
                          "(MENOR QUE 3 CARACTERES), CONSIDERAR NÚMEROS!"),
        QString::fromUtf8("7|CADASTRO DE CONTA BANCARIA|5-1 ENTIDADE = 1|NÚMERO DA CONTA INVALIDO 51"
                          "(MENOR QUE 3 CARACTERES), CONSIDERAR NÚMEROS!"),
        QString::fromUtf8("7|CADASTRO DE CONTA BANCARIA|5-1|CLASSIF. PE NÃO INFORMADA"),
        "7|CADASTRO DE CONTA BANCARIA|15-1|TITULO DA CONTA INVALIDO",
    };
    esperados.sort();
    EXPECT_EQ(log, esperados);
}

TEST_F(CadastroContasArquivo, ClassOutsideOneToSixAndAnEmptyMonth)
{
    // Account 2 gets a valid bank, branch and title and class 'X', so only the class check fails;
    // its new four-character number also avoids the length error.
    exec("UPDATE DESCON SET BANCO = '001', AGENCIA = '1', RECUR = 'Titulo', CLASSPI = 'X' WHERE PK_DESCON = 2");
    exec("UPDATE DESCON SET CONTA = '5555' WHERE PK_DESCON = 2");
    // Removing the other March accounts leaves the one class error as the only log line.
    exec("DELETE FROM DESCON WHERE PK_DESCON IN (1, 3, 4)");
    referencia("03");
    dm->CadastroContas(erros);
    EXPECT_EQ(linhasErro(), QStringList{QString::fromUtf8("7|CADASTRO DE CONTA BANCARIA|5555|CLASSIF. PE INVÁLIDA")});

    // No account was inserted in April, so the file is empty and the status is "3".
    referencia("04");
    dm->CadastroContas(erros);
    EXPECT_EQ(arquivo("CadastroContas.txt"), QByteArray());
    EXPECT_EQ(dm->STATUS_TXT, "3");
}

TEST_F(CadastroContasArquivo, JanuaryMarksEveryAccountSoAllAreSent)
{
    referencia("01");
    dm->atualizaTabelasDataInserir();
    dm->CadastroContas(erros);
    // Every account of the entity but the cash account.
    EXPECT_EQ(registros(arquivo("CadastroContas.txt")).size(), 5);
}
