// The extra-budgetary, cash and bank, payment and personnel annexes and the
// covering letter over small fixtures of March 2023 whose figures are worked
// out by hand beside each case.

#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

#include "fixture_relatorios.h"
#include "platform/errors.h"
#include "reports/UAnexo_Oficio.h"
#include "reports/UAnexo_XVII.h"
#include "reports/uDespachoAnexos.h"
#include "reports/uDm_Anexo_Oficio.h"
#include "reports/uDmAnexosExtraCaixa.h"
#include "reports/uDmAnexosPagamentos.h"
#include "platform/report/layout.h"

using namespace reports;

namespace {

// Checks the cash, bank, extra-budgetary, payment and personnel annexes and the covering letter
// (TC-04, TC-07, TC-12 to TC-15, TC-17, TC-18), plus their dialogs and catalogue entries.
// CaixaPagamentos adds insert helpers for journal entries (CONDIA), bank accounts (DESCON), banks,
// cash movements (ORDCAI) and a shared payment scenario. Its prepara attaches a module to the
// fixture's connection with March 2023 and saida.pdf. Each test seeds rows, then calls abre to
// fill a module's in-memory tables or imprime to also write the PDF, and compares both against
// hand-worked figures. RazaoBancoCaixa and DetalhamentoContas add shared seeds in their own SetUp.
class CaixaPagamentos : public FixtureRelatorios {
protected:
    // Connects the module to the fixture with the March period.
    template <class M>
    M& prepara(M& m, int mes = 3)
    {
        m.GravaConexao(&conexao);
        m.DTAINICIO = "01.03.2023";
        m.DTAFIM = "31.03.2023";
        // FormTag takes the month number. Tests also pass 0 for a free period, 12 for December and
        // 13 for the whole year.
        m.FormTag = mes;
        m.mes = QStringLiteral("Março");
        // Every module prints to the same saida.pdf, so pdf() reads whichever module printed last.
        // TC-15 writes its term to saida-2.pdf as well.
        m.ArquivoPdf = pasta.filePath(QStringLiteral("saida.pdf"));
        // Returned so a test can chain prepara(m).abre().
        return m;
    }

    void diarioTitulo(const QString& balco, const QString& data, const QVariant& debito, const QVariant& credito,
                      int empresa = 1)
    {
        // The entry number comes from generator GEN_CONDIA. A null debito or credito leaves that
        // column empty, which the balances must treat as zero.
        exec("INSERT INTO CONDIA (NLANC, BALCO, TITCO, DATAE, DEBIT, CREDI, EMPRESA, IE) "
             "VALUES (GEN_ID(GEN_CONDIA, 1), :B, :T, :D, :DE, :CR, :E, '4')",
             {{"B", balco}, {"T", "CONTA " + balco}, {"D", QDate::fromString(data, "dd/MM/yyyy")},
              {"DE", debito}, {"CR", credito}, {"E", empresa}});
    }

    void conta(const QString& conta, const QString& banco, int empresa, const QString& recur)
    {
        // Each account is tied to a bank code in BANCOS and an entity. PK_DESCON and BALCO are the
        // same for every account.
        exec("INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, RECUR, BALCO, EMPRESA) VALUES (:C, 0, :B, :R, '311102', :E)",
             {{"C", conta}, {"B", banco}, {"R", recur}, {"E", empresa}});
    }

    void bancos()
    {
        exec("INSERT INTO BANCOS (BANCO, NOME, SIGLA) VALUES ('001', 'BANCO DO BRASIL', 'BB')");
        exec("INSERT INTO BANCOS (BANCO, NOME, SIGLA) VALUES ('104', 'CAIXA ECONOMICA', 'CEF')");
    }

    void movimento(int reg, const QString& conta, const QString& data, const QVariant& debito, const QVariant& credito,
                   const QString& ligacao = {}, int chave = 0)
    {
        // ligacao names the ORDCAI column that receives chave: ORDCRE, CHEQORD or NTRANSF. With no
        // link the key lands in CONTAD, and the ledger tests expect such an entry to count in the
        // earlier balance but never be listed. The name is spliced into the SQL, so only column
        // names are passed.
        QString coluna = ligacao.isEmpty() ? QStringLiteral("CONTAD") : ligacao;
        exec(QStringLiteral("INSERT INTO ORDCAI (REG, CONTA, DTLAN, DEBIT, CREDI, NOME, %1) "
                            "VALUES (:R, :C, :D, :DE, :CR, :N, :K)").arg(coluna),
             {{"R", reg}, {"C", conta}, {"D", QDate::fromString(data, "dd/MM/yyyy")}, {"DE", debito},
              {"CR", credito}, {"N", QStringLiteral("HIST %1").arg(reg)}, {"K", chave}});
    }

    // Payment order 100 (5 March) pays commitments 11, 12 (instalment 1)
    // and 13 of three documents by cheque 500 of account 1001-1; order 101
    // (2 March) pays commitment 14 through cheques 501 (2002-2) and 502
    // (1001-1).
    void pagamentos()
    {
        exec("INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'FORNECEDOR UM')");
        exec("INSERT INTO DESFOR (CODIF, NOME) VALUES (2, 'FORNECEDOR DOIS')");
        exec("INSERT INTO DESDIS (FICHA, EXTRA, CATEC, PROJATIV) VALUES (1, 'N', '3.3.90.39', '2001')");
        // Commitments PKEMP 1 to 4 are numbered 11 to 14, each worth 1000 with document "NF i" and
        // process "PROC-i". Only the fourth belongs to supplier 2.
        for (int i = 1; i <= 4; ++i)
            exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, DOCUM, PROC, VENCI, SUBEM) "
                 "VALUES (:P, :N, 1, :F, '2023-03-01', 1000, :D, :PR, '2023-03-04', 0)",
                 {{"P", i}, {"N", 10 + i}, {"F", i == 4 ? 2 : 1}, {"D", QStringLiteral("NF %1").arg(i)},
                  {"PR", QStringLiteral("PROC-%1").arg(i)}});
        exec("INSERT INTO ORDPAG (ORDPG, CODIF, DTPAG, PRODU) VALUES (100, 1, '2023-03-05', 'Compra de material de expediente')");
        exec("INSERT INTO ORDPAG (ORDPG, CODIF, DTPAG, PRODU) VALUES (101, 2, '2023-03-02', 'Serviço de limpeza')");
        exec("INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN) VALUES (500, 100, '1001-1', '000123')");
        // Cheque 502 is inserted before 501. TC-12 and TC-13 expect order 101 to show cheque
        // 000124 of 2002-2 (key 501), so the pick goes by key, not by insertion order.
        exec("INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN) VALUES (502, 101, '1001-1', '000125')");
        exec("INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA, CHEQN) VALUES (501, 101, '2002-2', '000124')");
        struct R { int id, ordpg, pkemp; QVariant numsub; const char* data; double valor; };
        // Order 100 pays 100 + 120 + 80 = 300 on 5 March, with commitment 12 as instalment 1.
        // Order 101 pays 40 on 2 March, making 340 in all.
        const R rateio[] = {{1, 100, 1, {}, "2023-03-05", 100}, {2, 100, 2, 1, "2023-03-05", 120},
                            {3, 100, 3, {}, "2023-03-05", 80}, {4, 101, 4, {}, "2023-03-02", 40}};
        for (const R& r : rateio)
            exec("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (:I, :O, :P, :S, :D, :V)",
                 {{"I", r.id}, {"O", r.ordpg}, {"P", r.pkemp}, {"S", r.numsub},
                  {"D", QDate::fromString(r.data, "yyyy-MM-dd")}, {"V", r.valor}});
    }

    static double num(const platform::report::MemoryTable& t, int linha, const char* campo)
    {
        // A null field reads as 0.0 here, so tests that need "empty" check isNull on the row
        // instead.
        return t.row(linha).value(QLatin1String(campo)).toDouble();
    }
    static QString txt(const platform::report::MemoryTable& t, int linha, const char* campo)
    {
        return t.row(linha).value(QLatin1String(campo)).toString().trimmed();
    }
    // The PDF's text with runs of blanks made one.
    QString pdf(const QString& nome = QStringLiteral("saida.pdf")) const
    {
        // simplified() joins lines and collapses blank runs, so a printed row can be matched as
        // one string.
        return textoPdf(pasta.filePath(nome)).simplified();
    }
};

// ---------------------------------------------------------------- TC-04

TEST_F(CaixaPagamentos, ExtraBudgetaryBalanceSixColumnsAndTotal)
{
    // Only records marked 'S' are extra-budgetary. Account 211101 of record 3 must stay out of the
    // listing.
    exec("INSERT INTO DESDIS (FICHA, EXTRA, BALCO) VALUES (1, 'S', '321101')");
    exec("INSERT INTO DESDIS (FICHA, EXTRA, BALCO) VALUES (2, 'S', '321102')");
    exec("INSERT INTO DESDIS (FICHA, EXTRA, BALCO) VALUES (3, 'N', '211101')");
    // 321101: before March credits 500, debits 200; March credits 300,
    // debits 1000: 500 - 200 + 300 - 1000 = -400, a debit balance.
    diarioTitulo("321101", "10/01/2023", 200, QVariant());
    diarioTitulo("321101", "10/02/2023", QVariant(), 500);
    diarioTitulo("321101", "10/03/2023", QVariant(), 300);
    diarioTitulo("321101", "20/03/2023", 1000, QVariant());
    diarioTitulo("321101", "01/04/2023", 9999, QVariant());    // April: outside
    // 321102: before March credits 100; March credits 50: 150 credit.
    diarioTitulo("321102", "15/02/2023", 0, 100);
    diarioTitulo("321102", "31/03/2023", 0, 50);
    diarioTitulo("211101", "10/03/2023", 70, 0);               // budget account: not listed

    // abre fills qrAnalitico without printing. The rows come out in account order.
    TdmAnexo_IV m;
    prepara(m).abre();
    ASSERT_EQ(m.qrAnalitico.rowCount(), 2);
    EXPECT_EQ(txt(m.qrAnalitico, 0, "BALCO"), "321101");
    // Before March 321101 is a credit balance of 500 - 200, 321102 one of
    // 100: printed under "Credor", nothing under "Devedor".
    EXPECT_TRUE(m.qrAnalitico.row(0).value("ANTCRE").isNull());
    // 321101's balance before March, 500 - 200 = 300, is expected in ANTDEB.
    EXPECT_DOUBLE_EQ(num(m.qrAnalitico, 0, "ANTDEB"), 300);
    EXPECT_TRUE(m.qrAnalitico.row(1).value("ANTCRE").isNull());
    EXPECT_DOUBLE_EQ(num(m.qrAnalitico, 1, "ANTDEB"), 100);
    // March on 321101: 300 credited and 1000 debited, so 500 - 200 + 300 - 1000 = -400, expected
    // as 400 in ATUCRED.
    EXPECT_DOUBLE_EQ(num(m.qrAnalitico, 0, "INSCRICAO"), 300);
    EXPECT_DOUBLE_EQ(num(m.qrAnalitico, 0, "BAIXA"), 1000);
    EXPECT_DOUBLE_EQ(num(m.qrAnalitico, 0, "ATUCRED"), 400);   // printed under "Devedor"
    EXPECT_TRUE(m.qrAnalitico.row(0).value("ATUDEV").isNull());
    // 321102: 100 + 50 = 150, expected in ATUDEV.
    EXPECT_DOUBLE_EQ(num(m.qrAnalitico, 1, "ATUDEV"), 150);
    EXPECT_TRUE(m.qrAnalitico.row(1).value("ATUCRED").isNull());

    m.imprime();
    const QString texto = pdf();
    EXPECT_TRUE(texto.contains("BALANCETE EXTRA ORÇAMENTARIO")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("01/03/2023 até 31/03/2023"));
    // Opening 400 credit, 350 credited and 1.000 debited: closing 400 debit
    // and 150 credit, 250 debit net either way.
    EXPECT_TRUE(texto.contains("Total Geral 0,00 400,00 350,00 1.000,00 400,00 150,00")) << texto.toStdString();
}

// ---------------------------------------------------------------- TC-07

class RazaoBancoCaixa : public CaixaPagamentos {
protected:
    void SetUp() override
    {
        // Account 1001-1 belongs to bank 001 and entity 1, and 2002-2 to bank 104 and entity 2.
        // Credit orders 1 (0,01) and 2 (50) back the ORDCRE movements below.
        CaixaPagamentos::SetUp();
        bancos();
        conta("1001-1", "001", 1, "FPM");
        conta("2002-2", "104", 2, "FUNDEB");
        pagamentos();
        exec("INSERT INTO ORDCRE (ORDCRE, DTLAN, CONTA, VALOR) VALUES (1, '2023-03-05', '1001-1', 0.01)");
        exec("INSERT INTO ORDCRE (ORDCRE, DTLAN, CONTA, VALOR) VALUES (2, '2023-03-15', '2002-2', 50)");
        // Earlier balance of 1001-1: its debits are all empty, 1.234.567,89.
        movimento(1, "1001-1", "10/02/2023", QVariant(), 1234567.00, "ORDCRE", 1);
        // An unlinked movement: it is never listed, yet its 0,89 completes the earlier balance of
        // 1234567,89.
        movimento(2, "1001-1", "20/02/2023", QVariant(), 0.89);
        // March on 1001-1: +0,01 (credit order), -300 (cheque of order
        // 100), -67,90 (transfer); a movement with no link is left out.
        movimento(10, "1001-1", "05/03/2023", QVariant(), 0.01, "ORDCRE", 1);
        movimento(11, "1001-1", "05/03/2023", 300, QVariant(), "CHEQORD", 500);
        movimento(12, "1001-1", "10/03/2023", 67.90, QVariant(), "NTRANSF", 7);
        movimento(13, "1001-1", "12/03/2023", 5, QVariant());
        // 2002-2 has no earlier movement: +50 from 0.
        movimento(20, "2002-2", "15/03/2023", QVariant(), 50, "ORDCRE", 2);
    }
};

TEST_F(RazaoBancoCaixa, RunningBalanceRestartsPerAccountWithExactCents)
{
    TdmAnexo_VII m;
    prepara(m).abre();
    const QList<QVariantMap> linhas = linhasDe(*m.qrContas);
    // Entries 10, 11 and 12 of 1001-1, then 20 of 2002-2. Unlinked entry 13 is absent.
    ASSERT_EQ(linhas.size(), 4);
    struct Esperado { const char* conta; int reg; double saldo; double anterior; };
    // Credits raise the balance and debits lower it: 1234567,89 + 0,01 = 1234567,90, then - 300 =
    // 1234267,90, then - 67,90 = 1234200,00. The balance restarts from 0 for 2002-2.
    const Esperado esperado[] = {{"1001-1", 10, 1234567.90, 1234567.89},
                                 {"1001-1", 11, 1234267.90, 1234567.89},
                                 {"1001-1", 12, 1234200.00, 1234567.89},
                                 {"2002-2", 20, 50.00, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(linhas[i].value("CONTA").toString().trimmed(), esperado[i].conta);
        EXPECT_EQ(linhas[i].value("REG").toInt(), esperado[i].reg);
        EXPECT_DOUBLE_EQ(linhas[i].value("SALDOATUAL").toDouble(), esperado[i].saldo);
        EXPECT_DOUBLE_EQ(linhas[i].value("SALDOANTERIOR").toDouble(), esperado[i].anterior);
    }
    // Order 100 paid three commitments of three documents: every line kept.
    EXPECT_EQ(linhas[1].value("EMPSUB").toString(), "11/\n12/1\n13/");
    EXPECT_EQ(linhas[1].value("DOCUM").toString(), "NF 1\nNF 2\nNF 3");
    // A credit order's row has no commitments, so EMPSUB is an empty string.
    EXPECT_EQ(linhas[0].value("EMPSUB").toString(), "");

    m.imprime();
    const QString texto = pdf();
    EXPECT_TRUE(texto.contains("RAZÃO DE BANCO/CAIXA"));
    EXPECT_TRUE(texto.contains("Saldo Anterior: 1.234.567,89 +")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Saldo Atual: 1.234.267,90 +"));   // footer of 5 March
    EXPECT_TRUE(texto.contains("Saldo Atual: 1.234.200,00 +"));   // footer of 10 March
    // Debits 300 + 67,90 = 367,90, and the only credit is 0,01.
    EXPECT_TRUE(texto.contains("Débitos = 367,90 Créditos = 0,01")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Saldo Anterior = 1.234.567,89 Saldo Atual = 1.234.200,00"));
    EXPECT_TRUE(texto.contains("Saldo Anterior: 0,00 +"));
    EXPECT_TRUE(texto.contains("Saldo Anterior = 0,00 Saldo Atual = 50,00"));
    EXPECT_TRUE(texto.contains("12/1"));
    EXPECT_TRUE(texto.contains("NF 3"));
    EXPECT_FALSE(texto.contains("HIST 13"));
}

TEST_F(RazaoBancoCaixa, RunsWithoutAMonth)
{
    TdmAnexo_VII m;
    // Month 0 with a one-day period: only the two 5 March entries are read.
    prepara(m, 0);
    m.DTAINICIO = "05.03.2023";
    m.DTAFIM = "05.03.2023";
    m.abre();
    const QList<QVariantMap> linhas = linhasDe(*m.qrContas);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[1].value("EMPSUB").toString(), "11/\n12/1\n13/");
}

// What the ledger's one statement of three branches gave (the reference of
// the rows read account by account): each entry as a payment cheque and as a
// credit order's or transfer's entry, the same row once.
const char* const kRazaoEmUmaConsulta =
    "select oc.conta, CAST(ch.ORDPG AS INTEGER) as ORDPG, oc.reg from ordcai oc "
    "inner join cheqord ch on ch.cheqord = oc.cheqord inner join ordpag op on op.ordpg = ch.ordpg "
    "inner join desfor df on df.codif = op.codif inner join descon dc on dc.conta = oc.conta "
    "inner join bancos bc on bc.banco = dc.banco WHERE OC.DTLAN >= :DTINI AND OC.DTLAN <= :DTFIM "
    "UNION select oc.conta, CAST(0 AS INTEGER), oc.reg from ORDCAI OC inner join ORDCRE CR on CR.ORDCRE = OC.ORDCRE "
    "inner join descon dc on dc.conta = oc.conta inner join bancos bc on bc.banco = dc.banco "
    "WHERE OC.DTLAN >= :DTINI AND OC.DTLAN <= :DTFIM "
    "UNION select oc.conta, CAST(0 AS INTEGER), oc.reg from ORDCAI OC inner join descon dc on dc.conta = oc.conta "
    "inner join bancos bc on bc.banco = dc.banco WHERE OC.DTLAN >= :DTINI AND OC.DTLAN <= :DTFIM "
    "AND NTRANSF IS NOT NULL order by 1, 3, 2";

TEST_F(RazaoBancoCaixa, EachEntryOnceForEachOfItsLinksInAccountAndEntryOrder)
{
    // Order 0 makes entry 31's cheque row collapse into the same values as its credit-order row,
    // so it is listed once.
    exec("INSERT INTO ORDPAG (ORDPG, CODIF, DTPAG) VALUES (0, 1, '2023-03-06')");
    // Supplier 99 does not exist, so entry 32 (cheque 504) is expected to be left out.
    exec("INSERT INTO ORDPAG (ORDPG, CODIF, DTPAG) VALUES (102, 99, '2023-03-06')");   // no such supplier
    exec("INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA) VALUES (503, 0, '1001-1')");
    exec("INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA) VALUES (504, 102, '1001-1')");
    exec("INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA) VALUES (505, 101, '2002-2')");
    // Bank 999 is not in BANCOS, so entry 40 on this account is expected to be left out.
    conta("0500-5", "999", 1, "SEM BANCO");   // its bank is not registered
    // Order 103's payments, kept in another order than the lines print in:
    // by commitment, the one without instalment first; its discount and its
    // payment of April are not lines.
    exec("INSERT INTO ORDPAG (ORDPG, CODIF, DTPAG) VALUES (103, 1, '2023-03-07')");
    exec("INSERT INTO CHEQORD (CHEQORD, ORDPG, CONTA) VALUES (506, 103, '2002-2')");
    struct R { int id, pkemp; QVariant numsub; const char* data; const char* cheque; };
    // Order 103's payments. The expected lines are commitment 11, then 13 without instalment, then
    // 13/1 and 13/2. The row whose cheque field reads DESCONTO and the April payment give no line.
    const R rateio[] = {{10, 3, 2, "2023-03-07", "000200"}, {11, 1, {}, "2023-03-07", "000200"},
                        {12, 3, 1, "2023-03-07", "000200"}, {13, 3, {}, "2023-03-07", "000200"},
                        {14, 2, {}, "2023-03-07", "DESCONTO"}, {15, 4, {}, "2023-04-07", "000201"}};
    for (const R& r : rateio)
        exec("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, DTLAN, VALOR, CHEQN) "
             "VALUES (:I, 103, :P, :S, :D, 10, :C)",
             {{"I", r.id}, {"P", r.pkemp}, {"S", r.numsub}, {"D", QDate::fromString(r.data, "yyyy-MM-dd")},
              {"C", r.cheque}});
    // Entry 21 pays cheque 506 of order 103 and must list that order's commitments.
    movimento(21, "2002-2", "07/03/2023", 40, QVariant(), "CHEQORD", 506);
    // Adds a cheque movement, then sets a second link column on the same ORDCAI row, so one entry
    // carries two links.
    auto ambos = [this](int reg, const QString& conta, const QString& data, int cheque, const char* outro, int chave) {
        movimento(reg, conta, data, 10, QVariant(), "CHEQORD", cheque);
        exec(QStringLiteral("UPDATE ORDCAI SET %1 = :K WHERE REG = :R").arg(QLatin1String(outro)),
             {{"K", chave}, {"R", reg}});
    };
    ambos(30, "1001-1", "06/03/2023", 500, "NTRANSF", 8);   // a cheque of order 100 and a transfer
    ambos(31, "1001-1", "06/03/2023", 503, "ORDCRE", 1);    // order 0 and a credit order: the same row
    movimento(32, "1001-1", "06/03/2023", 4, QVariant(), "CHEQORD", 504);   // order without supplier
    movimento(5, "1001-1", "25/03/2023", 1, QVariant(), "NTRANSF", 9);      // an earlier key, a later day
    movimento(40, "0500-5", "06/03/2023", 1, QVariant(), "NTRANSF", 10);
    movimento(41, "2002-2", "01/04/2023", 1, QVariant(), "CHEQORD", 505);   // April
    movimento(42, "2002-2", "28/02/2023", 1, QVariant(), "CHEQORD", 505);   // February

    TdmAnexo_VII m;
    prepara(m).abre();
    const QList<QVariantMap> linhas = linhasDe(*m.qrContas);
    using Linha = std::tuple<QString, int, int>;   // account, entry, payment order
    std::vector<Linha> lidas;
    for (const QVariantMap& l : linhas)
        lidas.emplace_back(l.value("CONTA").toString(), l.value("REG").toInt(), l.value("ORDPG").toInt());
    // Rows are ordered by account and then by entry key, not by date: entry 5 of 25 March comes
    // first. Entry 30 appears once for order 100 and once for its transfer.
    const std::vector<Linha> esperadas = {
        {"1001-1", 5, 0},  {"1001-1", 10, 0}, {"1001-1", 11, 100}, {"1001-1", 12, 0},
        {"1001-1", 30, 100}, {"1001-1", 30, 0}, {"1001-1", 31, 0}, {"2002-2", 20, 0}, {"2002-2", 21, 103}};
    EXPECT_EQ(lidas, esperadas);

    std::vector<Linha> pelaUniao;
    platform::Query q(conexao);
    // The reference statement over the same March period. Its rows must equal the module's rows
    // when both are sorted.
    q.setSql(QString::fromLatin1(kRazaoEmUmaConsulta));
    q.setParam("DTINI", QDate(2023, 3, 1));
    q.setParam("DTFIM", QDate(2023, 3, 31));
    for (q.open(); !q.eof(); q.next())
        pelaUniao.emplace_back(q.value(0).toString(), q.value(2).toInt(), q.value(1).toInt());
    // The statement orders an entry's two rows no further: compare them as a set.
    std::vector<Linha> a = lidas, b = pelaUniao;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);

    // Both rows of entry 30 move the balance, and the payment's row lists
    // its commitments.
    EXPECT_DOUBLE_EQ(linhas[5].value("SALDOATUAL").toDouble(), linhas[3].value("SALDOATUAL").toDouble() - 20);
    EXPECT_EQ(linhas[4].value("EMPSUB").toString(), "11/\n12/1\n13/");
    EXPECT_EQ(linhas[5].value("EMPSUB").toString(), "");
    // Row 8 is entry 21, listing order 103's four payment lines with their documents.
    EXPECT_EQ(linhas[8].value("EMPSUB").toString(), "11/\n13/\n13/1\n13/2");
    EXPECT_EQ(linhas[8].value("DOCUM").toString(), "NF 1\nNF 3\nNF 3\nNF 3");
}

TEST_F(RazaoBancoCaixa, FirstPageIsLaidOutBeforeTheLastAccountsEntriesAreRead)
{
    // Enough entries in each account for pages of their own.
    for (int i = 0; i < 300; ++i) {
        // 300 movements per account, enough for more than ten pages.
        movimento(1000 + i, "1001-1", "20/03/2023", QVariant(), 1, "NTRANSF", i);
        movimento(2000 + i, "2002-2", "20/03/2023", QVariant(), 1, "NTRANSF", i);
    }
    TdmAnexo_VII m;
    prepara(m).abre();
    platform::report::Report relatorio(QStringLiteral("relatorio"));
    m.CarregaLayout(relatorio, QStringLiteral("FrmAnexo_VII"));
    // The report is laid out from the module's qrContas directly, as printing would do.
    relatorio.data = m.qrContas.get();
    // A page sink that runs the callback once, when the first page is completed, and counts every
    // page.
    struct Paginas : platform::report::PageSink {
        std::function<void()> primeira;
        int paginas = 0;
        void addPage(platform::report::Page&&) override
        {
            if (paginas++ == 0)
                primeira();
        }
    } paginas;
    // Counter of ORDCAI reads taken before layout, so that the later differences count only
    // layout's own reads.
    const qint64 antes = leiturasDe(QStringLiteral("ORDCAI"));
    qint64 naPrimeira = -1;
    paginas.primeira = [&] { naPrimeira = leiturasDe(QStringLiteral("ORDCAI")) - antes; };
    platform::report::layoutReport(relatorio, paginas);
    const qint64 todas = leiturasDe(QStringLiteral("ORDCAI")) - antes;
    EXPECT_GT(paginas.paginas, 10);
    // Layout has to read at least the 600 inserted entries overall.
    EXPECT_GE(todas, 600);
    EXPECT_GT(naPrimeira, 0);
    // When the first page is ready, fewer than a quarter of the reads may have happened, so rows
    // must be read as pages are laid out rather than all beforehand.
    EXPECT_LT(naPrimeira, todas / 4) << "entradas lidas antes da primeira página";
}

// ---------------------------------------------------------------- TC-12, TC-13

TEST_F(RazaoBancoCaixa, PaymentsByDayAndCommitmentWithTheFirstChequesAccount)
{
    TdmAnexo_XII m;
    prepara(m).abre();
    ASSERT_EQ(m.cdsEmpenhos.rowCount(), 4);
    // Ordered by payment day and then by commitment: 14 was paid on 2 March and 11 to 13 on 5
    // March. Commitment 14's account is that of order 101's lowest-keyed cheque.
    const int empenhos[] = {14, 11, 12, 13};
    const char* contas[] = {"2002-2", "1001-1", "1001-1", "1001-1"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m.cdsEmpenhos.row(i).value("NEMPG").toInt(), empenhos[i]);
        EXPECT_EQ(txt(m.cdsEmpenhos, i, "CONTA"), contas[i]);
    }
    m.imprime();
    const QString texto = pdf();
    EXPECT_TRUE(texto.contains("RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS"));
    EXPECT_TRUE(texto.contains("02 PROC-4 14 01/03/2023 3.3.90.39 2001 2002-2 04/03/2023 02/03/2023 FORNECEDOR DOIS 40,00"))
        << texto.toStdString();
    // 300 + 40 = 340.
    EXPECT_TRUE(texto.contains("TOTAL GERAL 340,00"));
    EXPECT_TRUE(texto.contains("JOAO PREFEITO"));
}

TEST_F(RazaoBancoCaixa, PaymentsByOrderWithChequeAndObject)
{
    TdmAnexo_XIII m;
    prepara(m).abre();
    ASSERT_EQ(m.cdsEmpenhos.rowCount(), 4);
    // Order 101 is expected first, with its lowest-keyed cheque 000124 on 2002-2.
    EXPECT_EQ(m.cdsEmpenhos.row(0).value("ORDPG").toInt(), 101);
    EXPECT_EQ(txt(m.cdsEmpenhos, 0, "CHEQN"), "000124");
    EXPECT_EQ(txt(m.cdsEmpenhos, 0, "CONTA"), "2002-2");
    m.imprime();
    const QString texto = pdf();
    EXPECT_TRUE(texto.contains("Compra de material de expediente"));
    EXPECT_TRUE(texto.contains("000123"));
    EXPECT_TRUE(texto.contains("TOTAL GERAL 340,00")) << texto.toStdString();
}

// ---------------------------------------------------------------- TC-14

TEST_F(CaixaPagamentos, PersonnelByOrganWithAnOrganWithoutMovement)
{
    exec("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('01', '002', 'SECRETARIA DE SAUDE')");
    exec("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('01', '003', 'GABINETE DO PREFEITO')");
    // Records 1 and 2 carry the two personnel categories, for organs 002 and 003. Record 3 is no
    // personnel, so its 777 must not be counted.
    exec("INSERT INTO DESDIS (FICHA, EXTRA, PODER, ORGAO, CATEC) VALUES (1, 'N', '01', '002', '3.1.90.11')");
    exec("INSERT INTO DESDIS (FICHA, EXTRA, PODER, ORGAO, CATEC) VALUES (2, 'N', '01', '003', '3.1.90.13')");
    exec("INSERT INTO DESDIS (FICHA, EXTRA, PODER, ORGAO, CATEC) VALUES (3, 'N', '01', '002', '3.3.90.39')");
    // Personnel of 01002: committed 1000 in February and 500 in March;
    // paid 300 in February and 200 in March. Ficha 3 is no personnel.
    exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (1, 1, '2023-02-05', 1000)");
    exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (2, 1, '2023-03-05', 500)");
    exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (3, 3, '2023-03-05', 777)");
    exec("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, DTLAN, VALOR) VALUES (1, 1, 1, '2023-02-28', 300)");
    exec("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, DTLAN, VALOR) VALUES (2, 2, 2, '2023-03-20', 200)");
    exec("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, DTLAN, VALOR) VALUES (3, 3, 3, '2023-03-20', 777)");

    TdmAnexo_XIV m;
    prepara(m).abre();
    ASSERT_EQ(m.QrDesDis.rowCount(), 2);
    EXPECT_EQ(txt(m.QrDesDis, 0, "ORGAO"), "01002");
    // Organ 01002: committed 500 in March and 1000 + 500 to date; paid 200 in March and 300 + 200
    // to date.
    EXPECT_DOUBLE_EQ(num(m.QrDesDis, 0, "EMP_NO_MES"), 500);
    EXPECT_DOUBLE_EQ(num(m.QrDesDis, 0, "EMP_ATE_MES"), 1500);
    EXPECT_DOUBLE_EQ(num(m.QrDesDis, 0, "PAG_NO_MES"), 200);
    EXPECT_DOUBLE_EQ(num(m.QrDesDis, 0, "PAG_ATE_MES"), 500);
    EXPECT_EQ(txt(m.QrDesDis, 1, "ORGAO"), "01003");
    // Organ 01003 has a personnel record but no movement, so it is listed with every amount null.
    for (const char* c : {"EMP_NO_MES", "EMP_ATE_MES", "PAG_NO_MES", "PAG_ATE_MES"})
        EXPECT_TRUE(m.QrDesDis.row(1).value(c).isNull()) << c;

    m.imprime();
    const QString texto = pdf();
    EXPECT_TRUE(texto.contains("Março/2023"));
    EXPECT_TRUE(texto.contains("01002 SECRETARIA DE SAUDE 500,00 1.500,00 200,00 500,00")) << texto.toStdString();
    // The organ without movement prints its name with empty columns before the TOTAL.
    EXPECT_TRUE(texto.contains("01003 GABINETE DO PREFEITO TOTAL")) << texto.toStdString();
}

// ---------------------------------------------------------------- TC-15

class DetalhamentoContas : public CaixaPagamentos {
protected:
    void SetUp() override
    {
        // Entities 1 and 2 share audit unit 10, and entity 3 has 20. Each account belongs to one
        // entity.
        CaixaPagamentos::SetUp();
        bancos();
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA', 10)");
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'FUNDO DE SAUDE', 10)");
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (3, 'CAMARA', 20)");
        conta("1001-1", "001", 1, "FPM");
        conta("1001-2", "001", 2, "SUS");
        conta("2002-2", "104", 3, "DUODECIMO");
        // Up to 31 March: 1001-1 1000 - 250,50 = 749,50; 1001-2 200;
        // 2002-2 only a debit of 1000 (its credits empty) = -1000.
        movimento(1, "1001-1", "10/01/2023", QVariant(), 1000);
        movimento(2, "1001-1", "31/03/2023", 250.50, QVariant());
        movimento(3, "1001-2", "15/03/2023", QVariant(), 200);
        movimento(4, "2002-2", "15/02/2023", 1000, QVariant());
        movimento(5, "1001-1", "01/04/2023", QVariant(), 5000);   // April: after the cut-off
    }

    // Goes the way the dispatcher does: PreencheModulo takes the chosen entity and the March
    // period from the request and dispatch, sets the module's filter and heading, and then the
    // module prints. Printing writes the table to saida.pdf and the term to saida-2.pdf.
    void roda(TdmAnexo_XV& m, TipoEntidade tipo, const QString& codigo, const QString& texto)
    {
        prepara(m);
        PedidoAnexo p;
        p.entidade = {tipo, codigo, texto};
        Despacho d;
        d.FormTag = 3;
        d.mes = QStringLiteral("Março");
        d.DtIniAnexos = "01.03.2023";
        d.DtFimAnexos = "31.03.2023";
        PreencheModulo(d, p, m, conexao, QStringLiteral("PREFEITURA MUNICIPAL DE VILA NOVA"));
        m.imprime();
    }
};

TEST_F(DetalhamentoContas, ConsolidatedNegativeTotalSpelledAsDebit)
{
    TdmAnexo_XV m;
    roda(m, TipoEntidade::Consolidado, "00", "00 - CONSOLIDADO");
    // 749,50 + 200 - 1000 = -50,50.
    EXPECT_DOUBLE_EQ(m.Total, -50.50);
    // The term spells out the magnitude in words and marks a negative total as "devedor".
    EXPECT_EQ(m.TextoTermo,
              QStringLiteral("         Em 31 de março de 2023, procedeu-se a apuração de saldo das operações registradas "
                             "até a data, que acusa a existência de R$ -50,50 ( cinquenta reais e cinquenta centavos "
                             "\"devedor\" ), conforme discriminamos no ANEXO TC-15 - Quadro de Detalhamento por Conta "
                             "Bancária que integra o PRESENTE TERMO."));
    EXPECT_TRUE(m.LocalData.startsWith("PE, ")) << m.LocalData.toStdString();
    EXPECT_TRUE(m.LocalData.contains("31 de março de 2023"));
    const QString tabela = pdf();
    EXPECT_TRUE(tabela.contains("PREFEITURA MUNICIPAL DE VILA NOVA (CONSOLIDADO)"));
    EXPECT_TRUE(tabela.contains("Março/2023"));
    // Totals per bank: BB 749,50 + 200 = 949,50 and CEF -1000.
    EXPECT_TRUE(tabela.contains("Total: BB 949,50")) << tabela.toStdString();
    EXPECT_TRUE(tabela.contains("Total: CEF -1.000,00"));
    EXPECT_TRUE(tabela.contains("TOTAL GERAL -50,50"));
    const QString termo = pdf("saida-2.pdf");
    EXPECT_TRUE(termo.contains("TERMO DE CONFERÊNCIA DE SALDO"));
    EXPECT_TRUE(termo.contains("\"devedor\"")) << termo.toStdString();
    EXPECT_TRUE(termo.contains("MARIA TESOUREIRA"));
}

TEST_F(DetalhamentoContas, AuditUnitAndOneEntityFilterTheirAccounts)
{
    TdmAnexo_XV unidade;
    roda(unidade, TipoEntidade::UnidadeAuditoria, "00010", "00010 - UNIDADE DEZ");
    // Audit unit 00010 resolves to the entities with CODAUDESP 10, joined as "1,2".
    EXPECT_EQ(unidade.Empresa, "1,2");
    EXPECT_DOUBLE_EQ(unidade.Total, 949.50);
    EXPECT_TRUE(unidade.TextoTermo.contains("R$ 949,50 ( novecentos e quarenta e nove reais e cinquenta centavos ), "))
        << unidade.TextoTermo.toStdString();
    EXPECT_EQ(unidade.cdsAnalitico.rowCount(), 2);

    TdmAnexo_XV entidade;
    // One entity keeps only its own account, 2002-2.
    roda(entidade, TipoEntidade::Entidade, "3", "03 - CAMARA");
    EXPECT_DOUBLE_EQ(entidade.Total, -1000);
    ASSERT_EQ(entidade.cdsAnalitico.rowCount(), 1);
    EXPECT_TRUE(pdf().contains("CAMARA"));
}

TEST_F(DetalhamentoContas, EntityListThatIsNoListOfNumbersStops)
{
    TdmAnexo_XV m;
    prepara(m);
    // Empresa is used as a list of entity numbers. A value that is not such a list must make abre
    // throw platform::Error.
    m.Empresa = "1) or (1=1";
    EXPECT_THROW(m.abre(), platform::Error);
}

// The month is March of the exercise, to its last day, and "até o mês"
// starts on 1 January: another year's March and the last day of the year
// before are in no column; for the whole year "no mês" is the year.
TEST_F(CaixaPagamentos, PersonnelByOrganTakesTheMonthOfTheExercise)
{
    exec("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('01', '002', 'SECRETARIA DE SAUDE')");
    exec("INSERT INTO DESDIS (FICHA, EXTRA, PODER, ORGAO, CATEC) VALUES (1, 'N', '01', '002', '3.1.90.11')");
    exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (1, 1, '2023-03-31', 500)");
    exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (2, 1, '2023-01-01', 100)");
    exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (3, 1, '2022-03-10', 900)");
    exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (4, 1, '2022-12-31', 800)");
    exec("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, DTLAN, VALOR) VALUES (1, 1, 1, '2023-03-31', 300)");
    exec("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, DTLAN, VALOR) VALUES (2, 2, 3, '2022-03-15', 900)");
    exec("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, DTLAN, VALOR) VALUES (3, 3, 4, '2022-12-31', 800)");

    struct Caso { int mes; QVariant empNoMes; double empAteMes; QVariant pagNoMes; double pagAteMes; };
    // Month 3: committed 500 on 31 March, plus 100 on 1 January to date, while the 2022 rows count
    // nowhere. Month 13: the whole year, so "no mês" equals "até o mês".
    const Caso casos[] = {{3, 500.0, 600, 300.0, 300}, {13, 600.0, 600, 300.0, 300}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mes);
        TdmAnexo_XIV m;
        prepara(m, c.mes).abre();
        ASSERT_EQ(m.QrDesDis.rowCount(), 1);
        // Nullness is checked apart, because num reads a null value as 0.
        EXPECT_EQ(m.QrDesDis.row(0).value("EMP_NO_MES").isNull(), c.empNoMes.isNull());
        EXPECT_DOUBLE_EQ(num(m.QrDesDis, 0, "EMP_NO_MES"), c.empNoMes.toDouble());
        EXPECT_DOUBLE_EQ(num(m.QrDesDis, 0, "EMP_ATE_MES"), c.empAteMes);
        EXPECT_EQ(m.QrDesDis.row(0).value("PAG_NO_MES").isNull(), c.pagNoMes.isNull());
        EXPECT_DOUBLE_EQ(num(m.QrDesDis, 0, "PAG_NO_MES"), c.pagNoMes.toDouble());
        EXPECT_DOUBLE_EQ(num(m.QrDesDis, 0, "PAG_ATE_MES"), c.pagAteMes);
    }
}

// ---------------------------------------------------------------- TC-17

TEST_F(CaixaPagamentos, ExtraRevenueOnlyRegistrationOrWithWriteOff)
{
    // 321101 of entity 1: before March credits 400, debits 100; March
    // credits 250, debits 50.
    diarioTitulo("321101", "10/02/2023", 100, QVariant());
    diarioTitulo("321101", "12/02/2023", QVariant(), 400);
    diarioTitulo("321101", "10/03/2023", QVariant(), 250);
    diarioTitulo("321101", "11/03/2023", 50, QVariant());
    diarioTitulo("211101", "11/03/2023", 50, QVariant());   // not extra-budgetary revenue

    struct Caso { int processar; double anterior, atual; bool baixa; const char* totais; };
    // With processar 1 the debits write off: 400 - 100 = 300 before March, and 300 + 250 - 50 =
    // 500 at the end. With 0 the debits are ignored: 400, and 400 + 250 = 650. Only the first
    // prints a "Baixa" column.
    const Caso casos[] = {{1, 300, 500, true, "TOTAIS 300,00 250,00 50,00 500,00"},
                          {0, 400, 650, false, "TOTAIS 400,00 250,00 650,00"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.processar);
        TdmAnexo_XVII m;
        prepara(m);
        m.Opcoes.insert("processar", QString::number(c.processar));
        m.imprime();
        ASSERT_EQ(m.qrAnalitico.rowCount(), 1);
        EXPECT_DOUBLE_EQ(num(m.qrAnalitico, 0, "ANTERIOR"), c.anterior);
        EXPECT_DOUBLE_EQ(num(m.qrAnalitico, 0, "INSCRICAO"), 250);
        EXPECT_DOUBLE_EQ(num(m.qrAnalitico, 0, "ATUAL"), c.atual);
        const QString texto = pdf();
        EXPECT_TRUE(texto.contains(c.totais)) << texto.toStdString();
        EXPECT_EQ(texto.contains("Baixa"), c.baixa);
        EXPECT_FALSE(texto.contains("Sem Movimento no Período"));
    }
}

// ---------------------------------------------------------------- TC-18

TEST_F(CaixaPagamentos, CoveringLetterWithAndWithoutLetterhead)
{
    struct Caso { const char* timbrado; bool cabecalho; };
    // With timbrado "S" the letter is expected without the printed header (court name, annex code,
    // month/year, page number). With "N" the header is printed.
    for (const Caso c : {Caso{"S", false}, Caso{"N", true}}) {
        SCOPED_TRACE(c.timbrado);
        Tdm_Anexo_Oficio m;
        prepara(m, 12);
        m.Opcoes = {{"oficio", "045/2023"}, {"data", "15/01/2024"}, {"timbrado", c.timbrado}};
        m.imprime();
        const QString texto = pdf();
        EXPECT_TRUE(texto.contains("Ofício GP Nº 045/2023"));
        EXPECT_TRUE(texto.contains("VILA NOVA,")) << texto.toStdString();
        EXPECT_TRUE(texto.contains("15 de janeiro de 2024"));
        EXPECT_TRUE(texto.contains("mês de Dezembro do ano em curso."));
        EXPECT_TRUE(texto.contains("Inspetoria Regional de Ravirido - PE."));
        EXPECT_TRUE(texto.contains("JOAO PREFEITO"));
        EXPECT_EQ(texto.contains("TRIBUNAL DE CONTAS"), c.cabecalho);
        EXPECT_EQ(texto.contains("ANEXO TC-18"), c.cabecalho);
        EXPECT_EQ(texto.contains("Dezembro/2023"), c.cabecalho);
        // The letterhead numbers its page as every annex does.
        EXPECT_EQ(texto.contains("Página 1 de 1"), c.cabecalho) << texto.toStdString();
    }
    // Corpo takes the month label "NN - Nome" and writes the month's name into the body text.
    EXPECT_EQ(Tdm_Anexo_Oficio::Corpo("12 - Dezembro"),
              "          Em atenção a resolução TC nº 04/93, estamos encaminhando os Relatórios da Gestão "
              "Orçamentária e Financeira referentes ao mês de Dezembro do ano em curso.");
}

// The column where the line holding `trecho` starts in pdftotext's layout
// text (-1: no such line).
static int colunaDaLinha(const QString& texto, const QString& trecho)
{
    // Returns the index of the first non-blank character on the first line containing trecho.
    for (const QString& linha : texto.split(QLatin1Char('\n')))
        if (linha.contains(trecho))
            return int(linha.indexOf(QRegularExpression(QStringLiteral("\\S"))));
    return -1;
}

// Paragraphs written with leading blanks print indented: the letter's
// salutation (built-in text), its body and the addressee's lines (set by
// the program), and the TC-15 term.
TEST_F(DetalhamentoContas, LetterAndTermKeepTheirParagraphIndents)
{
    Tdm_Anexo_Oficio oficio;
    prepara(oficio, 3);
    oficio.Opcoes = {{"oficio", "7/2023"}, {"data", "05/04/2023"}, {"timbrado", "S"}};
    oficio.imprime();
    const QString carta = textoPdf(oficio.ArquivoPdf);
    // The subject line gives the left margin. The salutation, body and closing must sit at least
    // five columns further in, and the addressee's second line at least four.
    const int margem = colunaDaLinha(carta, "ASSUNTO: Encaminha");
    ASSERT_GE(margem, 0) << carta.toStdString();
    EXPECT_GE(colunaDaLinha(carta, "Senhor Inspetor"), margem + 5) << carta.toStdString();
    EXPECT_GE(colunaDaLinha(carta, QString::fromUtf8("Em atenção a resolução")), margem + 5) << carta.toStdString();
    EXPECT_GE(colunaDaLinha(carta, "Sem mais para o momento"), margem + 5) << carta.toStdString();
    EXPECT_EQ(colunaDaLinha(carta, "AO: Dr. Inspetor Regional"), margem);
    EXPECT_GE(colunaDaLinha(carta, "DD. Auditor de Contas"), margem + 4) << carta.toStdString();

    TdmAnexo_XV m;
    roda(m, TipoEntidade::Consolidado, "00", "00 - CONSOLIDADO");
    const QString termo = textoPdf(pasta.filePath("saida-2.pdf"));
    const QStringList linhas = termo.split(QLatin1Char('\n'));
    qsizetype i = 0;
    // Finds the term's opening line, so its indent can be compared with the continuation line
    // below it.
    while (i < linhas.size() && !linhas[i].contains(QString::fromUtf8("Em 31 de março de 2023")))
        ++i;
    ASSERT_LT(i + 1, linhas.size()) << termo.toStdString();
    const int primeira = colunaDaLinha(linhas[i], "Em 31");
    const int segunda = colunaDaLinha(linhas[i + 1], linhas[i + 1].trimmed());
    EXPECT_GE(primeira, segunda + 5) << termo.toStdString();
}

// 31/02 is not a date, so imprime must throw before any PDF file is created.
TEST_F(CaixaPagamentos, CoveringLetterDateThatDoesNotConvertStops)
{
    Tdm_Anexo_Oficio m;
    prepara(m, 3);
    m.Opcoes = {{"data", "31/02/2024"}};
    EXPECT_THROW(m.imprime(), std::exception);
    EXPECT_FALSE(QFile::exists(m.ArquivoPdf));
}

TEST(CatalogoCaixaPagamentos, LetterNeedsAMonthOfTheYearAndTheRowsAreInTheTable)
{
    PedidoAnexo p;
    p.relatorio = "TC-18";
    p.linhaMes = 13;
    p.inicio = "01/01/2023";
    p.fim = "31/12/2023";
    const Despacho d = DespachaAnexo(p);
    EXPECT_EQ(d.acao, Despacho::Recusa);
    EXPECT_EQ(d.mensagem, kMsgMes);
    const struct { const char* codigo; int item; } linhas[] = {
        {"TC-04", 3}, {"TC-07", 6}, {"TC-12", 11}, {"TC-13", 12}, {"TC-14", 13}, {"TC-15", 14}, {"TC-17", 16}, {"TC-18", 17}};
    for (const auto& l : linhas) {
        const LinhaRelatorio* r = RelatorioPorCodigo(QString::fromLatin1(l.codigo));
        ASSERT_NE(r, nullptr) << l.codigo;
        EXPECT_EQ(ItemDoRelatorio(r->codigo), l.item);
    }
}

} // namespace

// ---------------------------------------------------------------- dialogs

namespace {

TEST_F(CaixaPagamentos, ExtraRevenueDialogPrintsTheChosenKindAndCloses)
{
    diarioTitulo("321101", "10/03/2023", 50, 250);
    TdmAnexo_XVII m;
    prepara(m);
    TFrmAnexo_XVII dialogo(m);
    EXPECT_EQ(dialogo.windowTitle(), "FrmAnexo_XVII");
    // The dialog opens with index 1 selected. Choosing 0 and printing must pass 0 to the module
    // and accept the dialog.
    EXPECT_EQ(dialogo.processar(), 1);   // "Inscrição e Baixa" preselected
    dialogo.escolheProcessar(0);
    dialogo.BitImprimirClick();
    EXPECT_EQ(m.radioProcessarIndex, 0);
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    const QString texto = pdf();
    // Only the March entry exists: nothing before March, 250 credited and 250 at the end. The 50
    // debit does not count with index 0.
    EXPECT_TRUE(texto.contains("TOTAIS 0,00 250,00 250,00")) << texto.toStdString();   // debits ignored
    EXPECT_FALSE(texto.contains("Baixa"));
}

TEST_F(CaixaPagamentos, LetterDialogPrintsTheTypedValuesAndStaysOpen)
{
    Tdm_Anexo_Oficio m;
    prepara(m, 12);
    TFrmAnexo_Oficio dialogo(m);
    // The date field starts at today's date and the checkbox starts checked.
    EXPECT_EQ(dialogo.findChild<QLineEdit*>("MaskEdit1")->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_TRUE(dialogo.findChild<QCheckBox*>("CheckBox1")->isChecked());
    dialogo.findChild<QLineEdit*>("Edit2")->setText("7/2023");
    dialogo.findChild<QLineEdit*>("MaskEdit1")->setText("20/12/2023");
    dialogo.findChild<QCheckBox*>("CheckBox1")->setChecked(false);
    // Printing from this dialog returns true and leaves it open. It sets cbMesRef from FormTag 12,
    // and with the box unchecked the header (ANEXO TC-18) is printed.
    EXPECT_TRUE(dialogo.BitBtn1Click());
    EXPECT_EQ(dialogo.result(), 0);   // neither accepted nor rejected: still open
    EXPECT_EQ(m.cbMesRef, "12 - Dezembro");
    const QString texto = pdf();
    EXPECT_TRUE(texto.contains("Ofício GP Nº 7/2023"));
    EXPECT_TRUE(texto.contains("20 de dezembro de 2023"));
    EXPECT_TRUE(texto.contains("ANEXO TC-18"));
    EXPECT_TRUE(texto.contains("mês de Dezembro do ano em curso."));
}

} // namespace
