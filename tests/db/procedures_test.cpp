/*
 * Runs the accounting database's stored procedures and its key assignment against known rows. The
 * AccountingDb fixture gives each test its own new database in a temporary folder, so tables and
 * generators start empty and expected keys such as 1, 2, 3 hold. Each test inserts rows through
 * exec, then queries a selectable procedure at several dates and compares the result with figures
 * worked out from those inserts. The CONCILIA test also checks every day of two months against a
 * plain SQL query that derives the same columns.
 */
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "testdb.h"

using testsupport::OpenDb;

namespace {

// A fresh accounting database per test.
class AccountingDb : public ::testing::Test {
protected:
    // An ASSERT failure in SetUp stops the test before its body runs, so test bodies can use m_db
    // without checking it.
    void SetUp() override
    {
        const QString file = testsupport::freshAccountingDb(m_dir.path());
        ASSERT_FALSE(file.isEmpty());
        m_db = std::make_unique<OpenDb>(file);
        ASSERT_TRUE(m_db->isOpen()) << m_db->lastError().toStdString();
    }

    // Runs the statements in order without checking each outcome; a statement that fails shows up
    // only through the expectations that follow.
    void exec(const QStringList& statements)
    {
        for (const QString& sql : statements)
            m_db->exec(sql);
    }

    // m_dir is declared before m_db so it is destroyed after it: the database is closed before the
    // temporary folder is removed.
    QTemporaryDir m_dir;
    std::unique_ptr<OpenDb> m_db;
};

}  // namespace

TEST_F(AccountingDb, KeysSentAsZeroNullOrTemporaryGetRealKeys)
{
    // Each table's primary-key column and one other column that the insert fills with the row's
    // number.
    struct Case { const char* table; const char* key; const char* other; };
    const Case cases[] = {
        {"QUIVA_AGENTEPOLITICO", "CODIGO", "NOME"},
        {"QUIVA_GESTOR", "CODIGO", "UNIDADE"},
        {"QUIVA_ORDENADOR", "CODIGO", "UNIDADE"},
        {"QUIVA_RESPOSANVEL", "CODIGO", "NOME"},
        {"LOG_DB", "PK_LOG_DB", "USUARIO"},
        {"FONRO", "PK_FONRO", "FONRO"},
        {"VINCODIGO", "PK_VINCODIGO", "VINGRUPO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const bool pair = QString(c.table) == "VINCODIGO";  // its code pair must stay unique
        int n = 0;
        // Each table gets three rows whose keys are sent as 0, NULL and a negative number. The
        // expected 1, 2, 3 show that each one is replaced by the next generated key. For
        // VINCODIGO, the first statement reads INSERT INTO VINCODIGO (PK_VINCODIGO, VINGRUPO,
        // VINCODIGO) VALUES (0, '1', '001').
        for (const char* sent : {"0", "NULL", "-3"}) {
            ++n;
            m_db->exec(QString("INSERT INTO %1 (%2, %3%4) VALUES (%5, '%6'%7)")
                           .arg(c.table, c.key, c.other, pair ? ", VINCODIGO" : "", sent,
                                QString::number(n), pair ? QString(", '00%1'").arg(n) : QString()));
        }
        QSqlQuery query(m_db->db());
        ASSERT_TRUE(query.exec(QString("SELECT %1 FROM %2 ORDER BY %1").arg(c.key, c.table)));
        QList<int> keys;
        while (query.next())
            keys << query.value(0).toInt();
        EXPECT_EQ(keys, (QList<int>{1, 2, 3}));
    }
}

TEST_F(AccountingDb, CalculaApagarGivesCommittedLessPaidAtTheDate)
{
    // Commitment 1 is 1000, reinforced by 200 and reduced by 100, which makes 1100. Its
    // sub-commitment of 600 is paid 500 on 10.02.2024. Commitment 4 is 300.
    exec({"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM) "
          "VALUES (1, 10, 7, 3, '10.01.2024', 1000, 'OR')",
          "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, REFORCO, PKEMPA) "
          "VALUES (2, 10, 7, 3, '15.01.2024', 200, 'OR', 'S', 1)",
          "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, PKEMPA) "
          "VALUES (3, 10, 7, 3, '20.01.2024', -100, 'OR', 1)",
          "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, DTPAG, VAPAG) "
          "VALUES (1, 1, '01.02.2024', 600, '10.02.2024', 500)",
          // Paid in full: never payable after its payment.
          "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM) "
          "VALUES (4, 11, 7, 3, '10.01.2024', 300, 'OR')",
          "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, DTPAG, VAPAG) "
          "VALUES (4, 1, '11.01.2024', 300, '12.01.2024', 300)"});

    struct Case { const char* date; int rows; double vadem, processado, nprocessado; };
    // On 01.01.2024 nothing is committed yet. On 11.01.2024 commitments 1 and 4 are open, and
    // commitment 1 still stands at 1000 with nothing liquidated. On 01.03.2024 only commitment 1
    // remains. 1100 less the 500 paid gives 600. The 600 liquidated less the 500 paid gives 100
    // processed. 1100 less the 600 liquidated gives 500 not processed.
    const Case cases[] = {
        {"01.01.2024", 0, 0, 0, 0},
        {"11.01.2024", 2, 1000, 0, 1000},
        {"01.03.2024", 1, 600, 100, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        QSqlQuery query(m_db->db());
        ASSERT_TRUE(query.exec(QString("SELECT FICHA, PKEMP, CODIF, VADEM, PROCESSADO, NPROCESSADO "
                                       "FROM CALCULA_APAGAR('%1') ORDER BY PKEMP").arg(c.date)));
        int rows = 0;
        while (query.next()) {
            // Only the first row, commitment 1 by the ORDER BY, is checked field by field; later
            // rows are only counted.
            if (rows++ > 0)
                continue;
            EXPECT_EQ(query.value(0).toInt(), 7);
            EXPECT_EQ(query.value(1).toInt(), 1);
            EXPECT_EQ(query.value(2).toInt(), 3);
            EXPECT_DOUBLE_EQ(query.value(3).toDouble(), c.vadem);
            EXPECT_DOUBLE_EQ(query.value(4).toDouble(), c.processado);
            EXPECT_DOUBLE_EQ(query.value(5).toDouble(), c.nprocessado);
        }
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(AccountingDb, ReceitaNivelGivesLevelsForecastAndCollections)
{
    // Sheet 1 forecasts 5000 under 1112.50.01.00; sheet 2 is extra-budgetary. Sheet 1's
    // collections fall before the period, inside it, on its last day and after it.
    exec({"INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112.00.00.00', 'Impostos sobre o Patrimônio')",
          "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112.50.01.00', 'IPTU - Principal')",
          "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR) VALUES (1, 1, '1112.50.01.00', 'N', 5000)",
          "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR) VALUES (2, 1, '2188.01.00.00', 'S', 0)",
          "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (1, 1, '15.01.2024', 100)",
          "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (2, 1, '05.02.2024', 200)",
          "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (3, 1, '29.02.2024', -50)",
          "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (4, 1, '01.03.2024', 999)"});
    QSqlQuery query(m_db->db());
    ASSERT_TRUE(query.exec("SELECT FICHA, N1, N4, N6, N8, NOME4, NOME7, ORCADA_INICIAL, MES, ATUAL "
                           "FROM RECEITA_NIVEL('01.02.2024', '29.02.2024')"));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 1);
    // The expected N1 and N4 are the revenue code cut after its first and fourth digits and padded
    // with zeros. NOME4 is the RECTAB name of 1112.00.00.00.
    EXPECT_EQ(query.value(1).toString(), "1000.00.00.00");
    EXPECT_EQ(query.value(2).toString(), "1112.00.00.00");
    EXPECT_EQ(query.value(3).toString(), "1112.50.01.00");
    EXPECT_EQ(query.value(4).toString(), "1112500100000");
    EXPECT_EQ(query.value(5).toString(), QString::fromUtf8("Impostos sobre o Patrimônio"));
    EXPECT_EQ(query.value(6).toString(), "IPTU - Principal");
    EXPECT_DOUBLE_EQ(query.value(7).toDouble(), 5000);
    // MES sums collections inside the period: 200 - 50 = 150. ATUAL also counts January's 100 but
    // not March's 999: 100 + 200 - 50 = 250.
    EXPECT_DOUBLE_EQ(query.value(8).toDouble(), 150);
    EXPECT_DOUBLE_EQ(query.value(9).toDouble(), 250);
    EXPECT_FALSE(query.next()) << "extra-budgetary sheets are not budget revenue";
}

TEST_F(AccountingDb, ConciliaListsItemsOpenAtTheDateWithTheBookBalance)
{
    // Account 12345-6 opens at 1000, then moves +500 on 10.01 and -200 on 20.01. The cheque of
    // 15.01 stays open, and the bank credit of 16.01 is settled on 25.01.
    exec({"INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, BALCO, SALDOINICIAL) VALUES ('12345-6', 0, '001', '311201', 1000)",
          "INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT) VALUES (0, '12345-6', '10.01.2024', 500, 0)",
          "INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT) VALUES (0, '12345-6', '20.01.2024', 0, 200)",
          "INSERT INTO CONCILIACAO (ID, CONTA, GRUPO, NOME, DTLAN, CHEQN, CREDI, DEBIT) "
          "VALUES (0, '12345-6', 1, 'Cheque não compensado', '15.01.2024', '000123', 0, 80)",
          "INSERT INTO CONCILIACAO (ID, CONTA, GRUPO, NOME, DTLAN, CHEQN, CREDI, DEBIT, DTBAIXA) "
          "VALUES (0, '12345-6', 4, 'Crédito do banco', '16.01.2024', 'DOC', 30, 0, '25.01.2024')"});
    struct Case { const char* date; int items; double balance; };
    // On 14.01 neither item exists yet. On 20.01 both are open, and the balance is 1000 + 500 -
    // 200 = 1300. On 31.01 the credit settled on 25.01 drops out while the balance stays 1300,
    // since each row carries its account's balance.
    for (const Case& c : {Case{"14.01.2024", 0, 0}, Case{"20.01.2024", 2, 1300}, Case{"31.01.2024", 1, 1300}}) {
        SCOPED_TRACE(c.date);
        QSqlQuery query(m_db->db());
        ASSERT_TRUE(query.exec(QString("SELECT CONTA, GRUPO, NOME, DTLAN, CHEQN, CREDI, DEBIT, SALDO "
                                       "FROM CONCILIA('%1')").arg(c.date)));
        int items = 0;
        while (query.next()) {
            ++items;
            EXPECT_EQ(query.value(0).toString(), "12345-6");
            EXPECT_DOUBLE_EQ(query.value(7).toDouble(), c.balance);
        }
        EXPECT_EQ(items, c.items);
    }
}

// Four accounts whose items are entered out of account order: one with
// several items on one day, one registered without movements, one with
// movements but no registration; items settled before, on and after dates.
TEST_F(AccountingDb, ConciliaGivesEachItemItsAccountsBalanceAtTheDate)
{
    exec({"INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, BALCO, SALDOINICIAL) "
          "VALUES ('12.345-6', 0, '001', '311201', 1000)",
          "INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, BALCO, SALDOINICIAL) "
          "VALUES ('23.456-7', 0, '001', '311201', 250.75)",
          "INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, BALCO) VALUES ('45.678-9', 0, '104', '311201')",
          "INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT) VALUES (0, '12.345-6', '02.01.2024', 500, 0)",
          "INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT) VALUES (0, '12.345-6', '15.01.2024', 0, 200)",
          "INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT) VALUES (0, '12.345-6', '15.01.2024', NULL, 30.10)",
          "INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT) VALUES (0, '12.345-6', '01.02.2024', 1000, 0)",
          "INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT) VALUES (0, '23.456-7', '10.01.2024', 100.25, 0)",
          "INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT) VALUES (0, '23.456-7', '20.02.2024', 0, 50)",
          "INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT) VALUES (0, '34.567-8', '05.01.2024', 70, 0)",
          "INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT) VALUES (0, '34.567-8', '31.01.2024', NULL, 20)"});
    struct Item {
        const char* conta;
        int grupo;
        const char* nome;
        const char* data;
        double credito, debito;
        const char* baixa;   // the day it was settled; null while open
    };
    // The items are entered out of account order, so the result's ordering is tested too. The item
    // settled on its own entry day never appears, because a listed item must be entered on or
    // before the date and settled after it.
    const Item itens[] = {
        {"23.456-7", 1, "cheque 001", "15.01.2024", 0, 40, nullptr},
        {"12.345-6", 1, "cheque 111", "15.01.2024", 0, 80, nullptr},
        {"12.345-6", 3, "tarifa", "15.01.2024", 0, 7.5, nullptr},
        {"34.567-8", 2, "depósito", "10.01.2024", 70, 0, "12.01.2024"},
        {"12.345-6", 1, "cheque 105", "05.01.2024", 0, 30, "16.01.2024"},
        {"12.345-6", 4, "crédito do banco", "15.01.2024", 12, 0, nullptr},
        {"45.678-9", 1, "cheque 900", "20.01.2024", 0, 9, nullptr},
        {"23.456-7", 2, "depósito 2", "20.02.2024", 50, 0, nullptr},
        {"34.567-8", 3, "tarifa 2", "31.01.2024", 0, 5, nullptr},
        {"12.345-6", 1, "cheque 140", "31.01.2024", 0, 100, "05.02.2024"},
        {"45.678-9", 3, "baixado no dia", "22.01.2024", 0, 3, "22.01.2024"},
    };
    // A null baixa becomes the SQL NULL literal, and any other value becomes a quoted date.
    for (const Item& i : itens)
        m_db->exec(QStringLiteral("INSERT INTO CONCILIACAO (ID, CONTA, GRUPO, NOME, DTLAN, CHEQN, CREDI, DEBIT, "
                                  "DTBAIXA) VALUES (0, '%1', %2, '%3', '%4', 'DOC', %5, %6, %7)")
                       .arg(i.conta)
                       .arg(i.grupo)
                       .arg(QString::fromUtf8(i.nome), i.data)
                       .arg(i.credito)
                       .arg(i.debito)
                       .arg(i.baixa ? QStringLiteral("'%1'").arg(i.baixa) : QStringLiteral("NULL")));

    // Reads eight columns of each row as text joined by '|'. The procedure and the reference query
    // are therefore compared as strings and must render each value alike.
    const auto linhas = [this](const QString& sql) {
        QSqlQuery query(m_db->db());
        EXPECT_TRUE(query.exec(sql)) << sql.toStdString();
        QStringList lista;
        while (query.next()) {
            QStringList colunas;
            for (int c = 0; c < 8; ++c)
                colunas << query.value(c).toString();
            lista << colunas.join(QLatin1Char('|'));
        }
        return lista;
    };
    // Formats the date the way the inserts write dates and calls CONCILIA with it.
    const auto procedimento = [&](const QDate& data) {
        return linhas(QStringLiteral("SELECT CONTA, GRUPO, NOME, DTLAN, CHEQN, CREDI, DEBIT, SALDO FROM CONCILIA('%1')")
                          .arg(data.toString(QStringLiteral("dd.MM.yyyy"))));
    };

    // At the end of January, worked out by hand.
    QStringList contasESaldos;
    // Keeps the account, item name and balance of each row for the hand-checked list below.
    for (const QString& linha : procedimento(QDate(2024, 1, 31))) {
        const QStringList c = linha.split(QLatin1Char('|'));
        contasESaldos << c[0] + QLatin1Char(' ') + c[2] + QLatin1Char(' ') + c[7];
    }
    EXPECT_EQ(contasESaldos, (QStringList{
                                 "12.345-6 cheque 111 1269.9",   // 1000 + 500 - 200 - 30,10
                                 "12.345-6 tarifa 1269.9",
                                 QString::fromUtf8("12.345-6 crédito do banco 1269.9"),
                                 "12.345-6 cheque 140 1269.9",
                                 "23.456-7 cheque 001 351",      // 250,75 + 100,25
                                 "34.567-8 tarifa 2 50",         // no registration: 70 - 20
                                 "45.678-9 cheque 900 0",        // registered without a balance or movements
                             }));

    // Every day of the two months, against each item's balance summed for
    // the item alone.
    for (QDate data(2024, 1, 1); data <= QDate(2024, 2, 29); data = data.addDays(1)) {
        SCOPED_TRACE(data.toString(Qt::ISODate).toStdString());
        const QString dia = data.toString(QStringLiteral("dd.MM.yyyy"));
        // The reference query takes each account's opening balance, or 0 when none is registered,
        // plus its movements up to the day with NULL amounts read as 0. The sum is rounded to two
        // places. It lists the items entered by that day and not settled on or before it, ordered
        // by account, date and ID.
        EXPECT_EQ(procedimento(data),
                  linhas(QStringLiteral(
                             "SELECT C.CONTA, C.GRUPO, C.NOME, C.DTLAN, C.CHEQN, COALESCE(C.CREDI, 0), "
                             "COALESCE(C.DEBIT, 0), "
                             "ROUND((SELECT COALESCE(MAX(D.SALDOINICIAL), 0) FROM DESCON D WHERE D.CONTA = C.CONTA) "
                             "+ (SELECT COALESCE(SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)), 0) FROM ORDCAI O "
                             "WHERE O.CONTA = C.CONTA AND O.DTLAN <= CAST('%1' AS DATE)), 2) "
                             "FROM CONCILIACAO C WHERE C.DTLAN <= CAST('%1' AS DATE) "
                             "AND (C.DTBAIXA IS NULL OR C.DTBAIXA > CAST('%1' AS DATE)) "
                             "ORDER BY C.CONTA, C.DTLAN, C.ID")
                             .arg(dia)));
    }
}

TEST_F(AccountingDb, SetContextoAndGenPk)
{
    // The value stored by SET_CONTEXTO is read back from the USER_SESSION namespace.
    m_db->exec("EXECUTE PROCEDURE SET_CONTEXTO('_DB', '-1')");
    EXPECT_EQ(m_db->scalar("SELECT RDB$GET_CONTEXT('USER_SESSION', '_DB') FROM RDB$DATABASE").toString(), "-1");

    // The table name matches regardless of case: both calls advance one sequence, giving 1 and
    // then 2.
    EXPECT_EQ(m_db->scalar("SELECT ID FROM GEN_PK('despes', 1)").toInt(), 1);
    EXPECT_EQ(m_db->scalar("SELECT ID FROM GEN_PK('DESPES', 1)").toInt(), 2);
    // A name that is no generator's is refused, whatever it holds.
    QSqlQuery query(m_db->db());
    // The doubled quote puts a quote inside the name. The check passes if the statement fails or
    // returns no row.
    EXPECT_FALSE(query.exec("SELECT ID FROM GEN_PK('X'' OR 1=1', 1)") && query.next());
}
