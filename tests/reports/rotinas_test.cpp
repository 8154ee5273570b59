// The accounting-database routines the reports read: result columns and
// inclusive dates (a movement on the cut-off or last day counts).

#include <QDate>

#include "fixture_relatorios.h"

namespace {

// Fixture of the routine tests: runs SQL against the fixture's connection and loads the shared
// commitment that most cases read.
class Rotinas : public FixtureRelatorios {
protected:
    // Returns every row of the query as a map keyed by the upper-cased field name, so the tests
    // can look up "PKEMP" or "VADEM" whatever case the driver reports; each entry of `params` is
    // bound to the parameter of that name.
    QList<QVariantMap> linhas(const QString& sql, const QVariantMap& params = {})
    {
        platform::Query q(conexao);
        q.setSql(sql);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.setParam(it.key(), it.value());
        QList<QVariantMap> out;
        // open() runs the query and leaves it on the first row; eof() ends the loop at once when
        // nothing is returned.
        for (q.open(); !q.eof(); q.next()) {
            QVariantMap row;
            for (const QString& n : q.fieldNames())
                row.insert(n.toUpper(), q.value(n));
            out.append(row);
        }
        return out;
    }
    // Commitment 1 of 1000 on 2023-03-01 and a reversal of -100 (row 2, pointing at it through
    // PKEMPA). Two sub-entries follow: number 1 of 600, paid 400 on 2023-03-31, and number 2 of
    // 100 dated 2023-04-01, one day after the 2023-03-31 cut-off the tests use.
    void compromisso()
    {
        exec("INSERT INTO DESDIS (FICHA, EXTRA) VALUES (1, 'N')");
        exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, ELEMENTO, TPEM) "
             "VALUES (1, 10, 1, 7, '2023-03-01', 1000, '30', 'OR')");
        exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, PKEMPA) VALUES (2, 10, 1, 7, '2023-03-10', -100, 1)");
        exec("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG, DTPAG) VALUES (1, 1, '2023-03-15', 600, 400, '2023-03-31')");
        exec("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG, DTPAG) VALUES (1, 2, '2023-04-01', 100, 0, NULL)");
    }
};

} // namespace

TEST_F(Rotinas, SituationOfCommitmentsUpToTheDate)
{
    compromisso();
    // Rows are ordered, but the labels are sorted again below, so the check does not depend on the
    // LANC order.
    const auto r = linhas("SELECT * FROM CALCULA_SITUACAO(:D) ORDER BY PKEMP, NUMSUB, LANC", {{"D", QDate(2023, 3, 31)}});
    QStringList lancs;
    double vadem = 0, valiq = 0, vapag = 0;
    for (const QVariantMap& l : r) {
        lancs << l.value("LANC").toString().trimmed();
        // The reversal is stored under PKEMP 2 but is expected under the commitment it points to.
        EXPECT_EQ(l.value("PKEMP").toInt(), 1);
        vadem += l.value("VADEM").toDouble();
        valiq += l.value("VALIQ").toDouble();
        vapag += l.value("VAPAG").toDouble();
    }
    lancs.sort();
    EXPECT_EQ(lancs, QStringList({QString::fromUtf8("ANULAÇÃO"), "EMPENHO", "LIQUIDACAO", "PAGAMENTO"}));
    // 1000 - 100 = 900; the April sub-entry's 100 falls after the cut-off and adds nothing to any
    // sum.
    EXPECT_DOUBLE_EQ(vadem, 900);
    EXPECT_DOUBLE_EQ(valiq, 600);
    EXPECT_DOUBLE_EQ(vapag, 400) << "paid on the cut-off day";

    // The expected numbers fit together: 200 = 600 liquidated - 400 paid, 300 = 900 - 600 not
    // liquidated, and 500 = 200 + 300 still owed; the -100 reversal shows as VADEMANULA.
    const auto c = linhas("SELECT * FROM CALCULA_SITUACAO_COM_ANULACAO(:D)", {{"D", QDate(2023, 3, 31)}});
    ASSERT_EQ(c.size(), 1);
    EXPECT_DOUBLE_EQ(c[0].value("VADEM").toDouble(), 500);
    EXPECT_DOUBLE_EQ(c[0].value("PROCESSADO").toDouble(), 200);
    EXPECT_DOUBLE_EQ(c[0].value("NPROCESSADO").toDouble(), 300);
    EXPECT_DOUBLE_EQ(c[0].value("VAPAG").toDouble(), 400);
    EXPECT_DOUBLE_EQ(c[0].value("VADEMANULA").toDouble(), 100);
    EXPECT_DOUBLE_EQ(c[0].value("VAPAGANULA").toDouble(), 0);
}

// A cancellation of a carried-over commitment registered under a number of
// its own (as the court's file of cancelled carried-over commitments sends
// it) belongs to the commitment it cancels: grouped by key, number and type,
// the commitment is one row, never a second one with a negative amount.
TEST_F(Rotinas, ReversalUnderItsOwnNumberIsReportedUnderItsCommitment)
{
    exec("INSERT INTO DESDIS (FICHA, EXTRA, BALCO) VALUES (1, 'S', '321102')");
    exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, ELEMENTO, TPEM) "
         "VALUES (13, 13, 1, 7, '2022-11-10', 1000, '39', 'OR')");
    // The reversal has its own PKEMP 300, NEMPG 202 and type ES. The single grouped row under
    // 13/13/OR checks that it is folded into commitment 13: 1000 - 250 = 750.
    exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, ELEMENTO, TPEM, PKEMPA) "
         "VALUES (300, 202, 1, 7, '2023-03-10', -250, '39', 'ES', 13)");
    exec("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG, DTPAG) VALUES (13, 1, '2023-04-05', 750, 750, '2023-04-09')");
    const auto r = linhas("SELECT PKEMP, NEMPG, TPEM, SUM(VADEM) AS VADEM, SUM(VALIQ) AS VALIQ, SUM(VAPAG) AS VAPAG "
                          "FROM CALCULA_SITUACAO(:D) GROUP BY 1, 2, 3",
                          {{"D", QDate(2023, 12, 31)}});
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value("PKEMP").toInt(), 13);
    EXPECT_EQ(r[0].value("NEMPG").toInt(), 13);
    EXPECT_EQ(r[0].value("TPEM").toString().trimmed(), "OR");
    EXPECT_DOUBLE_EQ(r[0].value("VADEM").toDouble(), 750);
    EXPECT_DOUBLE_EQ(r[0].value("VALIQ").toDouble(), 750);
    EXPECT_DOUBLE_EQ(r[0].value("VAPAG").toDouble(), 750);
}

TEST_F(Rotinas, PaymentsByOrderAndBankStatement)
{
    compromisso();
    // Both apportionments belong to order 77 on the last day of the period. The view reports one
    // row of 400, so the 5 marked 'DESCONTO' is left out.
    exec("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, DTLAN, VALOR, CONTA) VALUES (1, 77, 1, 1, '2023-03-31', 400, 'B1')");
    exec("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, DTLAN, VALOR, CHEQN) VALUES (2, 77, 1, 1, '2023-03-31', 5, 'DESCONTO')");
    const auto p = linhas("SELECT * FROM VIEWVAPAG_ORDPG(:I, :F)", {{"I", QDate(2023, 3, 1)}, {"F", QDate(2023, 3, 31)}});
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p[0].value("ORDPG").toInt(), 77);
    EXPECT_EQ(p[0].value("NEMPG").toInt(), 10);
    EXPECT_EQ(p[0].value("CODIF").toInt(), 7);
    EXPECT_DOUBLE_EQ(p[0].value("VAPAG").toDouble(), 400);

    exec("INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO DO BRASIL')");
    exec("INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, BALCO, SALDOINICIAL) VALUES ('B1', 1, '001', '311201', 1000)");
    exec("INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN) VALUES (1, 77, 'B1', '000077')");
    exec("INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN) VALUES (2, 77, 'B1', 'DESCONTO')");
    // The February credit is the only movement before March, so it alone makes SALDOA 500. The two
    // March debits then leave 500 - 400 - 5 = 95.
    exec("INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT) VALUES (1, 'B1', '2023-02-10', 500, NULL)");
    exec("INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT, CHEQORD) VALUES (2, 'B1', '2023-03-31', 0, 400, 1)");
    exec("INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT, CHEQORD) VALUES (3, 'B1', '2023-03-31', 0, 5, 2)");
    const QVariantMap periodo{{"I", QDate(2023, 3, 1)}, {"F", QDate(2023, 3, 31)}};
    // Wildcard account and bank with an empty last argument return both March debits.
    const auto todos = linhas("SELECT * FROM EXTRATO('%', '%', :I, :F, 'A', 'C', '')", periodo);
    ASSERT_EQ(todos.size(), 2);
    // The movements before March; the registered opening balance is not one.
    EXPECT_DOUBLE_EQ(todos[0].value("SALDOA").toDouble(), 500);
    EXPECT_DOUBLE_EQ(todos.last().value("SALDO").toDouble(), 95);
    EXPECT_EQ(todos[0].value("BANCONOME").toString().trimmed(), "BANCO DO BRASIL");
    // With 'D' as the last argument only cheque 000077 remains, so the 'DESCONTO' movement is
    // dropped.
    const auto semDesconto = linhas("SELECT * FROM EXTRATO('B1', '001', :I, :F, 'A', 'C', 'D')", periodo);
    ASSERT_EQ(semDesconto.size(), 1);
    EXPECT_EQ(semDesconto[0].value("CHEQN").toString().trimmed(), "000077");
    EXPECT_EQ(semDesconto[0].value("ORDPG").toInt(), 77);

    exec("INSERT INTO RECTAB (CODRE, NOMRE, CODRENUMERO) VALUES ('1112.50.01.00', 'IPTU', NULL)");
    // With CODRENUMERO NULL, the expected number is the code with its dots removed. value(0) on an
    // empty result yields an empty map, so a missing row fails the comparison rather than
    // crashing.
    EXPECT_EQ(linhas("SELECT NUMERO FROM PEGA_NUMERO('1112.50.01.00')").value(0).value("NUMERO").toString(), "1112500100");
}
