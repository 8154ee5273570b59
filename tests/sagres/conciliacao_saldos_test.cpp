/*
 * Sets up bank and cash accounts, plus per-test movements and reconciliation items, and checks
 * three exports: reconciliation items, opening balances and monthly balances, each a fixed-width
 * file with one line per record. SetUp inserts six accounts for entity 1 and one for entity 2 and
 * sets March as the reference month. The conta, movimento and item helpers insert one row each,
 * taking keys from function-local static counters. linhas reads a written file back as its
 * non-empty lines. Tests cover the success status "1", the empty-file status "3" and a failed
 * query that leaves "0".
 */
#include <gtest/gtest.h>

#include "fixture_despesa.h"

using namespace despesa;

// Bank and cash accounts of entity 1 (and one of entity 2, filtered out),
// their movements and reconciliation items, for March 2024.
class ConciliacaoSaldos : public FixtureDespesa {
protected:
    void SetUp() override
    {
        FixtureDespesa::SetUp();
        conta("12.345-6", 1, "311201", "1", 1500.50, "2020-01-02");
        conta("34.567-8", 1, "311203", "2", 0, "2024-03-01");
        conta("23.456-7", 1, "311202", "1", -20, "2024-04-10");   // opened after March
        conta("CAIXA", 1, "311101", "1", 100, "2020-01-02");
        conta("CAIXA2", 1, "311101", "1", 50.25, "2020-01-02");    // same cash code: summed
        conta("CAIXA3", 1, "311102", "1", -30, "2020-01-02");      // another cash code
        conta("99.999-9", 2, "311201", "1", 999, "2020-01-02");    // another entity
        referencia("03");
    }

    void conta(const char* numero, int empresa, const char* balco, const char* classe, double saldo, const char* desde)
    {
        // The counter is static, so keys keep rising across every test in the process instead of
        // restarting at 1.
        static int pk = 0;
        exec("INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, BALCO, CLASSPI, EMPRESA, SALDOINICIAL, DTLAN) "
             "VALUES (:C, :PK, '001', :B, :CL, :E, :S, :D)",
             {{"C", numero}, {"PK", ++pk}, {"B", balco}, {"CL", classe}, {"E", empresa}, {"S", saldo},
              {"D", QDateTime(QDate::fromString(desde, Qt::ISODate), QTime(0, 0))}});
    }

    // A movement; a null credit or debit is sent as NULL.
    void movimento(const char* numero, const char* data, QVariant credito, QVariant debito)
    {
        static int reg = 0;
        // A default QVariant for credit or debit binds as SQL NULL.
        exec("INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT) VALUES (:R, :C, :D, :CR, :DE)",
             {{"R", ++reg}, {"C", numero}, {"D", QDate::fromString(data, Qt::ISODate)}, {"CR", credito}, {"DE", debito}});
    }

    void item(const char* numero, int grupo, const char* nome, const char* data, QVariant cheque, double credito,
              double debito)
    {
        static int id = 0;
        exec("INSERT INTO CONCILIACAO (ID, CONTA, GRUPO, NOME, DTLAN, CHEQN, CREDI, DEBIT) "
             "VALUES (:ID, :C, :G, :N, :D, :CH, :CR, :DE)",
             {{"ID", ++id}, {"C", numero}, {"G", grupo}, {"N", QString::fromUtf8(nome)},
              {"D", QDate::fromString(data, Qt::ISODate)}, {"CH", cheque}, {"CR", credito}, {"DE", debito}});
    }

    QList<QByteArray> linhas(const QString& nome)
    {
        QList<QByteArray> lista;
        for (const QByteArray& linha : arquivo(nome).split('\n'))
            if (!linha.isEmpty())
                lista << linha.chopped(1);
        return lista;
    }
};

TEST_F(ConciliacaoSaldos, ReconciliationItemsNumberedInOrder)
{
    // Expected output uppercases names, drops accents, replaces an empty name with "SEM DESCRICAO"
    // and pads to 150. Groups map to codes 1 to 2, 2 to 5, 3 to 3 and 4 to 4. The last digit is 1
    // for a debit and 4 for a credit.
    item("12.345-6", 1, "Cheque emitido não compensado", "2024-03-20", "000123", 0, 500);
    item("12.345-6", 2, "Depósito não creditado", "2024-03-20", "S/N", 80.10, 0);
    item("12.345-6", 4, "", "2024-03-05", QVariant(), 12, 0);
    item("12.345-6", 3, "Tarifa bancária", "2024-03-20", "TAR-9", 0, 7.5);
    item("34.567-8", 1, "Cheque", "2024-03-01", "000777", 0, 1000);
    // Not sent: groups 0 and 5, a zero amount, another month, a cash account, another entity.
    item("12.345-6", 5, "Grupo cinco", "2024-03-10", "1", 100, 0);
    item("12.345-6", 0, "Grupo zero", "2024-03-10", "1", 100, 0);
    item("12.345-6", 1, "Valor zero", "2024-03-10", "1", 0, 0);
    item("12.345-6", 1, "Fevereiro", "2024-02-28", "1", 0, 10);
    item("CAIXA", 1, "Caixa", "2024-03-10", "1", 0, 10);
    item("99.999-9", 1, "Camara", "2024-03-10", "1", 0, 10);
    dm->ConciliacaoBancaria(erros);

    const QByteArray zeros11 = "00000000000";
    const QList<QByteArray> esperado = {
        // account 12.345-6: 5 March, then 20 March by group descending (3, 2, 1: codes 3, 5, 2)
        Z + "000000123456" + "00000001" + "4" + pad("SEM DESCRICAO", 150) + "05032024" + zeros11 + "0000000000012,00" + "1" + "4" + Z,
        Z + "000000123456" + "00000002" + "3" + pad("TARIFA BANCARIA", 150) + "20032024" + zeros11 + "0000000000007,50" + "1" + "1" + Z,
        Z + "000000123456" + "00000003" + "5" + pad("DEPOSITO NAO CREDITADO", 150) + "20032024" + zeros11 + "0000000000080,10" + "1" + "4" + Z,
        Z + "000000123456" + "00000004" + "2" + pad("CHEQUE EMITIDO NAO COMPENSADO", 150) + "20032024" + zeros11 + "0000000000500,00" + "1" + "1" + Z,
        Z + "000000345678" + "00000005" + "2" + pad("CHEQUE", 150) + "01032024" + zeros11 + "0000000001000,00" + "2" + "1" + Z,
    };
    EXPECT_EQ(linhas("ConciliacaoBancaria.txt"), esperado);
    EXPECT_EQ(esperado[0].size(), 220);
    // A written file ends with status "1" and sets ARQUIVOEXPORTAR.
    EXPECT_EQ(dm->STATUS_TXT, "1");
    EXPECT_TRUE(dm->ARQUIVOEXPORTAR);

    // May has no items, so the file is empty with status "3" and no error.
    referencia("05");
    dm->ConciliacaoBancaria(erros);
    EXPECT_EQ(arquivo("ConciliacaoBancaria.txt"), QByteArray());
    EXPECT_EQ(dm->STATUS_TXT, "3");
    EXPECT_EQ(erros.RecordCount(), 0);
}

TEST_F(ConciliacaoSaldos, OpeningBalancesBankAccountsAndCashCodes)
{
    // Opening balances include 23.456-7, opened in April, but not entity 2's account.
    dm->SaldoInicial(erros);
    QList<QByteArray> esperado = {
        Z + "000000123456" + "0000000001500,50" + "1" + Z,
        Z + "000000234567" + "0000000000020,00" + "1" + Z,   // negative: written without its sign
        Z + "000000345678" + "0000000000000,00" + "2" + Z,
        Z + "000000000000" + "0000000000150,25" + "1" + Z,   // CAIXA + CAIXA2 (311101)
        Z + "000000000000" + "0000000000030,00" + "1" + Z,   // CAIXA3 (311102), without its sign
    };
    QList<QByteArray> lidas = linhas("SaldoInicial.txt");
    std::sort(esperado.begin(), esperado.end());
    std::sort(lidas.begin(), lidas.end());
    EXPECT_EQ(lidas, esperado);
    EXPECT_EQ(esperado[0].size(), 41);
    EXPECT_EQ(dm->STATUS_TXT, "1");

    // "Não Exportar Arquivos Iniciais" empties the file.
    dm->camposValidacao.CheckInicialAtivado = true;
    dm->SaldoInicial(erros);
    EXPECT_EQ(arquivo("SaldoInicial.txt"), QByteArray());
    EXPECT_EQ(dm->STATUS_TXT, "3");
}

TEST_F(ConciliacaoSaldos, MonthlyBalancesWithTheSignedCashTotal)
{
    movimento("12.345-6", "2024-03-05", 1000.0, QVariant());
    movimento("12.345-6", "2024-03-10", QVariant(), 1250.75);
    movimento("12.345-6", "2024-04-02", 10.0, QVariant());     // after the period
    movimento("CAIXA", "2024-03-01", 200.0, QVariant());       // credits only
    movimento("CAIXA2", "2024-02-15", QVariant(), 350.0);      // debits only
    movimento("99.999-9", "2024-03-01", 5.0, 0.0);
    // The bank figure is the movements up to the period's end without the opening balance: 1000 -
    // 1250.75 = -250.75, written as 250,75; the April credit is excluded. CAIXA2's February debit
    // counts, giving 200 - 350 = -150 for cash.
    dm->SaldoMensal(erros);

    const QList<QByteArray> esperado = {
        Z + "000000123456" + "0000000000250,75" + "1" + Z,   // overdrawn: without its sign
        Z + "000000345678" + "0000000000000,00" + "2" + Z,
        // 200 - 350 + 0: a missing credit or debit sum counts as 0
        Z + "000000000000" + "-000000000150,00" + "1" + Z,
    };
    EXPECT_EQ(linhas("SaldoMensal.txt"), esperado);
    EXPECT_EQ(dm->STATUS_TXT, "1");
    EXPECT_TRUE(dm->ARQUIVOEXPORTAR);

    // A positive cash total has no sign.
    movimento("CAIXA3", "2024-03-20", 400.0, QVariant());
    dm->SaldoMensal(erros);
    EXPECT_EQ(linhas("SaldoMensal.txt").value(2), Z + "000000000000" + "0000000000250,00" + "1" + Z);
    EXPECT_EQ(erros.RecordCount(), 0);
}

TEST_F(ConciliacaoSaldos, OnlyCashAccountsGiveAnEmptyMonthlyFile)
{
    // Entity 3 gets only a cash account; with the company filter limited to it the file is empty,
    // the status is "3" and ARQUIVOEXPORTAR stays false.
    exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (3, 'FUNDO', 203, 3)");
    conta("CAIXA9", 3, "311101", "1", 10, "2020-01-02");
    movimento("CAIXA9", "2024-03-01", 10.0, QVariant());
    dm->FILTRO_EMPRESA = QStringLiteral(" AND (TABEMPRESA.EMPRESA IN (3)) ");
    dm->ARQUIVOEXPORTAR = false;
    dm->SaldoMensal(erros);
    EXPECT_EQ(arquivo("SaldoMensal.txt"), QByteArray());
    EXPECT_EQ(dm->STATUS_TXT, "3");
    EXPECT_FALSE(dm->ARQUIVOEXPORTAR);
}

TEST_F(ConciliacaoSaldos, AFailureIsLoggedAndLeavesStatusZero)
{
    // An unparsable end date makes the query fail: one error with code 31 is logged, the status
    // stays "0" and ComErro is set.
    dm->sDtFim = QStringLiteral("'99.99.2024'");
    dm->SaldoMensal(erros);
    EXPECT_EQ(dm->STATUS_TXT, "0");
    ASSERT_EQ(erros.RecordCount(), 1);
    EXPECT_TRUE(linhasErro().value(0).startsWith(QString::fromUtf8("31|SALDOMENSAL.TXT|VÁZIO|")));
    EXPECT_TRUE(dm->ComErro);
}
