// The financial trial balance TC-01 over a small diary of March 2023 whose
// figures are worked out by hand below, and its variant by economic group
// over revenue, payment and cash rows.

#include <QDate>
#include <QRegularExpression>

#include <utility>
#include <vector>

#include "fixture_relatorios.h"
#include "reports/uDmAnexo_I.h"

using reports::TdmAnexo_I;

namespace {

class AnexoI : public FixtureRelatorios {
protected:
    void SetUp() override
    {
        FixtureRelatorios::SetUp();
        modulo.GravaConexao(&conexao);
        modulo.DTAINICIO = "01.03.2023";
        modulo.DTAFIM = "31.03.2023";
        modulo.FormTag = 3;
    }
    void TearDown() override
    {
        modulo.GravaConexao(nullptr);
        FixtureRelatorios::TearDown();
    }

    // The diary of the budget variant.
    void diarioDeMarco()
    {
        diario("221101", "10/03/2023", 0, 1000);
        diario("221101", "12/03/2023", 100, 0);
        diario("221101", "15/02/2023", 0, 300);          // February: outside
        diario("221102", "15/03/2023", 0, 500);
        diario("221107", "20/03/2023", 0, 2000, "36");   // closing entry: left out
        diario("221201", "05/03/2023", 0, 400);
        diario("221900", "06/03/2023", 50, 0);
        diario("241101", "10/03/2023", 0, 70);
        diario("243101", "11/03/2023", 20, 120);
        diario("233101", "12/03/2023", 30, 5);
        diario("244101", "13/03/2023", 0, 60);
        diario("234101", "14/03/2023", 15, 0);
        diario("211101", "15/03/2023", 700, 0);
        diario("211110", "16/03/2023", 300, 20);
        diario("211112", "02/03/2023", 250, 0);
        diario("231101", "17/03/2023", 90, 0);
        diario("251101", "01/01/2023", 1000, 0, "1");
        diario("251101", "20/02/2023", 0, 200);
        diario("251101", "10/03/2023", 50, 0);
        diario("251101", "31/03/2023", 0, 30);           // on the last day: counts
        diario("251101", "01/04/2023", 77, 0);           // April: outside
        diario("251102", "01/01/2023", 5000, 0, "1");
        diario("251102", "15/03/2023", 0, 1000);
        diario("251103", "01/02/2023", 100, 0);
        diario("251105", "01/01/2023", 300, 0, "1");
        diario("251105", "28/02/2023", 10, 0, "36");     // balances keep every kind
    }

    // Commitments behind both "Empenhos a Pagar".
    void empenhos()
    {
        exec("INSERT INTO DESDIS (FICHA, EXTRA, GRUPO) VALUES (1, 'N', '3')");
        exec("INSERT INTO DESDIS (FICHA, EXTRA) VALUES (2, 'S')");
        // March commitment without instalments, 300 paid in March.
        exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, SUBEM, VAPAG, DTPAG) VALUES (1, 1, '2023-03-05', 1000, 0, 300, '2023-03-20')");
        // March commitment with an instalment of 200 paid in March.
        exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, SUBEM) VALUES (2, 1, '2023-03-10', 500, 1)");
        exec("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG, DTPAG) VALUES (2, 1, '2023-03-15', 500, 200, '2023-03-25')");
        // February commitment, 250 paid in March.
        exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, SUBEM, VAPAG, DTPAG) VALUES (3, 1, '2023-02-10', 800, 0, 250, '2023-03-05')");
        // January commitment, instalment liquidated in February, 150 paid in March.
        exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, SUBEM) VALUES (4, 1, '2023-01-15', 600, 1)");
        exec("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG, DTPAG) VALUES (4, 1, '2023-02-20', 600, 150, '2023-03-10')");
        // Extra-budgetary record: never counted.
        exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, SUBEM, VAPAG, DTPAG) VALUES (5, 2, '2023-03-05', 999, 0, 999, '2023-03-06')");
    }

    // Small books of 2023 kept as an office keeps them: each event in the
    // tables the function and group variants read and in the diary the
    // budget variant reads. A bank account opened with 5.000,00; a tax
    // collected in February, March and April; commitments of January to
    // April paid whole or by instalments, in their month or later, one not
    // paid.
    void livros()
    {
        exec("INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO DO BRASIL')");
        exec("INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, BALCO) VALUES ('B1', 1, '001', '311201')");
        exec("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112.50.01.00', 'IPTU')");
        exec("INSERT INTO RECDIS (FICHA, CODRE, EXTRA) VALUES (10, '1112.50.01.00', 'N')");
        exec("INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('04', 'ADMINISTRACAO')");
        exec("INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('3', 'OUTRAS DESPESAS CORRENTES')");
        exec("INSERT INTO DESDIS (FICHA, EXTRA, FUNCAO, GRUPO) VALUES (1, 'N', '04', '3')");
        caixa("2023-01-01", 5000, 0);
        diario("251102", "01/01/2023", 5000, 0, "1");
        int nlanc = 0;
        for (const auto& [data, valor] : {std::pair{"2023-02-10", 800.0}, {"2023-03-15", 1200.0}, {"2023-04-05", 300.0}}) {
            exec("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (:L, 10, :D, :V)",
                 {{"L", ++nlanc}, {"D", QDate::fromString(data, Qt::ISODate)}, {"V", valor}});
            caixa(data, valor, 0);
            lancamento("251102", "221101", data, valor);
        }
        struct Pagamento {
            const char* data;
            double valor;
        };
        const struct {
            int pkemp;
            const char* data;
            double valor;
            bool parcelas;   // paid by instalments (DESSUB), or whole
            std::vector<Pagamento> pagamentos;
        } empenhados[] = {
            {1, "2023-01-20", 1000, false, {{"2023-03-05", 1000}}},
            {2, "2023-02-15", 600, true, {{"2023-02-25", 200}, {"2023-03-20", 250}}},
            {3, "2023-03-10", 900, false, {{"2023-03-25", 900}}},
            {4, "2023-03-28", 400, false, {}},
            {5, "2023-04-10", 300, true, {{"2023-04-12", 300}}},
        };
        int id = 0;
        for (const auto& e : empenhados) {
            const QDate data = QDate::fromString(e.data, Qt::ISODate);
            exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, SUBEM) VALUES (:P, 1, :D, :V, :S)",
                 {{"P", e.pkemp}, {"D", data}, {"V", e.valor}, {"S", e.parcelas ? 1 : 0}});
            lancamento("211104", "242101", e.data, e.valor);
            int numsub = 0;
            for (const Pagamento& p : e.pagamentos) {
                const QDate pago = QDate::fromString(p.data, Qt::ISODate);
                if (e.parcelas)
                    exec("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG, DTPAG) VALUES (:P, :N, :D, :V, :V, :DP)",
                         {{"P", e.pkemp}, {"N", ++numsub}, {"D", pago}, {"V", p.valor}, {"DP", pago}});
                else
                    exec("UPDATE DESPES SET VAPAG = :V, DTPAG = :D WHERE PKEMP = :P",
                         {{"P", e.pkemp}, {"V", p.valor}, {"D", pago}});
                exec("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (:I, :I, :P, :N, :D, :V)",
                     {{"I", ++id}, {"P", e.pkemp}, {"N", qMax(numsub, 1)}, {"D", pago}, {"V", p.valor}});
                caixa(p.data, 0, p.valor);
                lancamento("242101", "251102", p.data, p.valor);
            }
        }
    }
    // A movement of the bank account: money in (CREDI) or out (DEBIT).
    void caixa(const char* data, double entra, double sai)
    {
        exec("INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT) VALUES (:R, 'B1', :D, :C, :DE)",
             {{"R", ++m_registros}, {"D", QDate::fromString(data, Qt::ISODate)}, {"C", entra}, {"DE", sai}});
    }
    // A diary entry: `debito` debited and `credito` credited with `valor`.
    void lancamento(const QString& debito, const QString& credito, const char* data, double valor)
    {
        const QString dia = QDate::fromString(data, Qt::ISODate).toString("dd/MM/yyyy");
        diario(debito, dia, valor, 0);
        diario(credito, dia, 0, valor);
    }
    int m_registros = 0;

    double valor(const reports::TabelaBalancete& t, const QString& balco, int coluna)
    {
        const int linha = t.localiza(balco);
        EXPECT_GE(linha, 0) << balco.toStdString();
        return t.valor(linha, coluna);
    }

    TdmAnexo_I modulo;
};

} // namespace

TEST_F(AnexoI, BudgetVariantForMarchAsWorkedOutByHand)
{
    diarioDeMarco();
    empenhos();
    modulo.anexoI_financeiro_orcamentario();
    const auto& r = modulo.qrReceita;
    const auto& d = modulo.qrDespesa;

    struct Caso { const reports::TabelaBalancete* tabela; const char* balco; int coluna; double esperado; };
    const Caso casos[] = {
        // Column by code length; credits less debits on the receipts' 22 and 24.
        {&r, "22", 3, 1750},   {&r, "2211", 2, 1400}, {&r, "221101", 1, 900}, {&r, "221102", 1, 500},
        {&r, "221107", 1, 0},  {&r, "2212", 2, 400},  {&r, "2219", 2, -50},
        {&r, "241", 2, 70},
        {&r, "242", 2, 1000},  // committed 1500 in March, less 300 and 200 paid within it
        {&r, "243", 2, 125},   // credits of 243 and 233 alone
        {&r, "244", 2, 60},
        {&r, "24", 3, 1255},   // 70 + 1000 + 125 + 60
        {&r, "25", 3, 6210},   {&r, "251", 2, 6210},  {&r, "251101", 1, 800}, {&r, "251102", 1, 5100},
        {&r, "251105", 1, 310},
        // Payments: debits less credits; 233 and 234 debits alone.
        {&d, "21", 3, 1230},   {&d, "211101", 1, 700}, {&d, "211110", 1, 280}, {&d, "211112", 1, 250},
        {&d, "231", 2, 90},
        {&d, "232", 2, 400},   // 250 + 150 paid in March for earlier commitments
        {&d, "233", 2, 50},    {&d, "234", 2, 15},
        {&d, "23", 3, 555},
        {&d, "25", 3, 5230},   {&d, "251101", 1, 820}, {&d, "251102", 1, 4100}, {&d, "251105", 1, 310},
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(valor(*c.tabela, c.balco, c.coluna), c.esperado) << c.balco << " col " << c.coluna;

    // A value sits in one column only.
    EXPECT_DOUBLE_EQ(valor(r, "22", 2), 0);
    EXPECT_DOUBLE_EQ(valor(r, "22", 1), 0);
    EXPECT_DOUBLE_EQ(valor(r, "221101", 2), 0);
    // Totals are the group column only.
    EXPECT_DOUBLE_EQ(modulo.TotRec, 1750 + 1255 + 6210);
    EXPECT_DOUBLE_EQ(modulo.TotDes, 1230 + 555 + 5230);
    // Rows and titles as listed: 28 functions between "ORÇAMENTÁRIO" and the extra rows.
    EXPECT_EQ(r.quantidade(), 27);
    EXPECT_EQ(d.quantidade(), 1 + 28 + 14);
    EXPECT_EQ(d.linha(10).value("NOME_CONTA").toString(), " Saúde");
}

// "Empenhos a Pagar" over a period, a month chosen or not: what the period
// committed less what of it was paid within it (receipts), and what was
// paid in it for commitments of the exercise dated before it (payments). A
// month chosen whose dates were typed over takes the dates, as the diary's
// rows do.
TEST_F(AnexoI, CommitmentsToPayOverAnyPeriodAsForAMonth)
{
    diarioDeMarco();
    empenhos();
    const struct {
        int mes;
        const char* inicio;
        const char* fim;
        double aPagar;     // receipts, 242
        double pagos;      // payments, 232
    } casos[] = {
        // March typed: as March chosen.
        {0, "01.03.2023", "31.03.2023", 1500 - 300 - 200, 250 + 150},
        // 6 to 20 March: committed 500 (10 March), its instalment paid on
        // the 25th; paid 300 of 5 March's and 150 of January's.
        {0, "06.03.2023", "20.03.2023", 500, 300 + 150},
        {3, "06.03.2023", "20.03.2023", 500, 300 + 150},
        // February and March: committed 1000 + 500 + 800, paid 300 + 200 +
        // 250 of them; January's instalment paid in March.
        {0, "01.02.2023", "31.03.2023", 2300 - 750, 150},
        // The year, typed or "13 - Anual": committed 1000 + 500 + 800 + 600,
        // paid 300 + 200 + 250 + 150; nothing dated before it.
        {0, "02.01.2023", "31.12.2023", 2900 - 900, 0},
        {13, "02.01.2023", "31.12.2023", 2900 - 900, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 a %3").arg(c.mes).arg(c.inicio, c.fim).toStdString());
        modulo.FormTag = c.mes;
        modulo.DTAINICIO = c.inicio;
        modulo.DTAFIM = c.fim;
        modulo.anexoI_financeiro_orcamentario();
        EXPECT_DOUBLE_EQ(valor(modulo.qrReceita, "242", 2), c.aPagar);
        EXPECT_DOUBLE_EQ(valor(modulo.qrDespesa, "232", 2), c.pagos);
    }
    // March typed: the extra-budgetary totals as for March chosen.
    modulo.FormTag = 0;
    modulo.DTAINICIO = "01.03.2023";
    modulo.DTAFIM = "31.03.2023";
    modulo.anexoI_financeiro_orcamentario();
    EXPECT_DOUBLE_EQ(valor(modulo.qrReceita, "24", 3), 1255);
    EXPECT_DOUBLE_EQ(valor(modulo.qrDespesa, "23", 3), 555);
}

// The month is March of the exercise (2023), to its last day: another year's
// March is no commitment of the month, and a commitment or instalment of
// 2022 paid in March 2023 is no payment of "earlier months".
TEST_F(AnexoI, CommitmentsToPayTakeTheMonthOfTheExerciseToItsLastDay)
{
    exec("INSERT INTO DESDIS (FICHA, EXTRA) VALUES (1, 'N')");
    const char* const linhas[] = {
        // Committed on the last day of March, 15 paid that day.
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, SUBEM, VAPAG, DTPAG) VALUES (1, 1, '2023-03-31', 40, 0, 15, '2023-03-31')",
        // March of 2022, not paid; April: neither counts.
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, SUBEM) VALUES (2, 1, '2022-03-10', 700, 1)",
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, SUBEM) VALUES (3, 1, '2023-04-01', 60, 1)",
        // January 2022, paid in March 2023: carried over, not of this exercise.
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, SUBEM, VAPAG, DTPAG) VALUES (4, 1, '2022-01-10', 90, 0, 90, '2023-03-05')",
        // Last day of February, paid on the last day of March.
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, SUBEM, VAPAG, DTPAG) VALUES (5, 1, '2023-02-28', 25, 0, 25, '2023-03-31')",
        // Instalments: February's paid on 1 March counts; one paid in April does not.
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, SUBEM) VALUES (6, 1, '2023-02-01', 100, 1)",
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG, DTPAG) VALUES (6, 1, '2023-02-28', 35, 35, '2023-03-01')",
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG, DTPAG) VALUES (6, 2, '2023-03-02', 5, 5, '2023-04-01')",
        // February's commitment, an instalment liquidated and paid in March:
        // a payment of an earlier month's commitment.
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, SUBEM) VALUES (8, 1, '2023-02-20', 80, 1)",
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG, DTPAG) VALUES (8, 1, '2023-03-03', 80, 80, '2023-03-09')",
        // An instalment of 2022 paid in March 2022.
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, SUBEM) VALUES (7, 1, '2022-02-10', 55, 1)",
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, VAPAG, DTPAG) VALUES (7, 1, '2022-02-20', 55, 55, '2022-03-15')",
    };
    for (const char* sql : linhas)
        exec(QString::fromLatin1(sql));
    modulo.anexoI_financeiro_orcamentario();
    EXPECT_DOUBLE_EQ(valor(modulo.qrReceita, "242", 2), 40 - 15);
    EXPECT_DOUBLE_EQ(valor(modulo.qrDespesa, "232", 2), 25 + 35 + 80);
}

TEST_F(AnexoI, GroupVariantCountsACashAccountWhoseDebitsAreAllNull)
{
    exec("INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO DO BRASIL')");
    exec("INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, BALCO) VALUES ('CX', 1, '001', '311101')");
    exec("INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, BALCO) VALUES ('B1', 2, '001', '311201')");
    // The cash account has credits only: its debit sum is null.
    exec("INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT) VALUES (1, 'CX', '2023-02-10', 500, NULL)");
    exec("INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT) VALUES (2, 'B1', '2023-02-05', 1000, 200)");
    exec("INSERT INTO ORDCAI (REG, CONTA, DTLAN, CREDI, DEBIT) VALUES (3, 'B1', '2023-03-10', 100, 0)");
    exec("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112.50.01.00', 'IPTU')");
    exec("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('2188.01.00.00', 'INSS RETIDO')");
    exec("INSERT INTO RECDIS (FICHA, CODRE, EXTRA) VALUES (10, '1112.50.01.00', 'N')");
    exec("INSERT INTO RECDIS (FICHA, CODRE, EXTRA) VALUES (11, '2188.01.00.00', 'S')");
    exec("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (1, 10, '2023-03-10', 1000)");
    exec("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (2, 11, '2023-03-11', 50)");
    exec("INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('0', 'NENHUM')");
    exec("INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('1', 'PESSOAL')");
    exec("INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('3', 'OUTRAS DESPESAS CORRENTES')");
    exec("INSERT INTO DESDIS (FICHA, EXTRA, GRUPO, FUNCAO) VALUES (1, 'N', '3', '10')");
    exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (1, 1, '2023-03-05', 1000)");
    exec("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, DTLAN, VALOR) VALUES (1, 1, 1, '2023-03-20', 300)");

    modulo.anexoI_financeiro_funcao_ou_grupo("G");
    const auto& r = modulo.qrReceita;
    const auto& d = modulo.qrDespesa;
    EXPECT_DOUBLE_EQ(valor(r, "311101", 2), 500) << "credits count although no debit exists";
    EXPECT_DOUBLE_EQ(valor(r, "311102", 2), 800);
    EXPECT_DOUBLE_EQ(valor(r, "31", 3), 1300);
    EXPECT_DOUBLE_EQ(valor(d, "311101", 2), 500);
    EXPECT_DOUBLE_EQ(valor(d, "311102", 2), 900);
    EXPECT_DOUBLE_EQ(valor(d, "31", 3), 1400);
    EXPECT_DOUBLE_EQ(valor(r, "1", 3), 1000);
    EXPECT_DOUBLE_EQ(valor(r, "11", 2), 1000);
    EXPECT_DOUBLE_EQ(valor(r, "99", 3), 50);
    EXPECT_DOUBLE_EQ(valor(r, "999", 2), 50);
    EXPECT_EQ(r.linha(r.localiza("999")).value("NOME_CONTA").toString(), "  INSS RETIDO");
    EXPECT_DOUBLE_EQ(valor(d, "0000", 3), 300);
    EXPECT_DOUBLE_EQ(valor(d, "00003", 2), 300);
    EXPECT_DOUBLE_EQ(valor(d, "00001", 2), 0);
    EXPECT_LT(d.localiza("00000"), 0) << "group 0 is not listed";
    // The withholding coded "2188..." is extra-budgetary: it counts once,
    // under "EXTRA-ORÇAMENTÁRIA", and not again as capital revenue.
    EXPECT_DOUBLE_EQ(valor(r, "2", 3), 0);
    EXPECT_DOUBLE_EQ(modulo.TotRec, 1000 + 50 + 1300);
    EXPECT_DOUBLE_EQ(modulo.TotDes, 300 + 1400);
}

// The function and group variants break their two payment totals down:
// "ORÇAMENTÁRIO" into the lines of the functions or groups, which take budget
// records only (a carried-over commitment's record names the function of its
// unit), and "EXTRA-ORÇAMENTÁRIA" into a line per record paid, also one
// without a budget unit (a deposit withheld), named after its account.
TEST_F(AnexoI, FunctionAndGroupLinesAddUpToTheirTotals)
{
    exec("INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('04', 'ADMINISTRACAO')");
    exec("INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('10', 'SAUDE')");
    exec("INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('3', 'OUTRAS DESPESAS CORRENTES')");
    exec("INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('0200101', 'GABINETE DO PREFEITO')");
    exec("INSERT INTO CONPLA (BALCO, TITCO) VALUES ('321801', 'INSS Retido')");
    exec("INSERT INTO DESDIS (FICHA, EXTRA, FUNCAO, GRUPO, CODLO) VALUES (1, 'N', '04', '3', '0200101')");
    exec("INSERT INTO DESDIS (FICHA, EXTRA, FUNCAO, GRUPO, CODLO) VALUES (2, 'N', '10', '3', '0200101')");
    exec("INSERT INTO DESDIS (FICHA, EXTRA, FUNCAO, CODLO, BALCO) VALUES (901, 'S', '04', '0200101', '321101')");
    exec("INSERT INTO DESDIS (FICHA, EXTRA, BALCO) VALUES (801, 'S', '321801')");
    const struct { int pkemp; int ficha; const char* data; double pago; } pagos[] = {
        {1, 1, "2023-03-05", 300}, {2, 2, "2023-03-06", 120},
        {3, 901, "2022-12-10", 200},   // carried over, paid in March
        {4, 801, "2023-02-20", 80},    // the INSS withheld, deposited in March
    };
    for (const auto& p : pagos) {
        exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (:P, :F, :D, :V)",
             {{"P", p.pkemp}, {"F", p.ficha}, {"D", QDate::fromString(p.data, Qt::ISODate)}, {"V", p.pago}});
        exec("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, DTLAN, VALOR) VALUES (:P, :P, :P, '2023-03-20', :V)",
             {{"P", p.pkemp}, {"V", p.pago}});
    }
    // The sum of the lines under a total: those whose code extends its code.
    auto linhas = [](const reports::TabelaBalancete& t, const QString& total, const QString& prefixo) {
        double s = 0;
        for (int i = 0; i < t.quantidade(); ++i) {
            const QString balco = t.linha(i).value("BALCO").toString();
            if (balco.startsWith(prefixo) && balco != total)
                s += t.valor(i, 2);
        }
        return s;
    };
    for (const char* tipo : {"F", "G"}) {
        SCOPED_TRACE(tipo);
        modulo.anexoI_financeiro_funcao_ou_grupo(QString::fromLatin1(tipo));
        const auto& d = modulo.qrDespesa;
        EXPECT_DOUBLE_EQ(valor(d, "0000", 3), 420);
        EXPECT_DOUBLE_EQ(linhas(d, "0000", "0000"), 420) << "functions or groups";
        EXPECT_DOUBLE_EQ(valor(d, "99", 3), 280);
        EXPECT_DOUBLE_EQ(linhas(d, "99", "9900"), 280) << "extra-budgetary records";
        QStringList nomes;
        for (int i = 0; i < d.quantidade(); ++i)
            if (d.linha(i).value("BALCO").toString() == "9900")
                nomes << d.linha(i).value("NOME_CONTA").toString();
        nomes.sort();
        EXPECT_EQ(nomes.join('|').toStdString(), "  GABINETE DO PREFEITO|  INSS Retido");
    }
    EXPECT_DOUBLE_EQ(valor(modulo.qrDespesa, "00003", 2), 420);
    modulo.anexoI_financeiro_funcao_ou_grupo("F");
    EXPECT_DOUBLE_EQ(valor(modulo.qrDespesa, "000004", 2), 300) << "the carried-over payment is extra-budgetary";
    EXPECT_DOUBLE_EQ(valor(modulo.qrDespesa, "000010", 2), 120);
}

// A payment reversed and made again in the month, as the tables hold it: the
// apportionment rows pay, reverse (a negative row) and pay again, and the
// diary posts the reversal as the entry of the payment it reverses with its
// amounts negative. Every variant then prints the month's extra-budgetary
// receipts and payments once: the budget variant reads the credits of the
// deposits as receipts and their debits as payments, so a reversal posted as
// a credit would count there as a receipt beside the payment it reverses.
TEST_F(AnexoI, AReversedPaymentIsPaidOnceInEveryVariant)
{
    exec("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('2188.01.01.00', 'INSS RETIDO DE TERCEIROS')");
    exec("INSERT INTO RECDIS (FICHA, CODRE, EXTRA) VALUES (11, '2188.01.01.00', 'S')");
    exec("INSERT INTO DESDIS (FICHA, EXTRA, BALCO) VALUES (801, 'S', '321801')");
    exec("INSERT INTO DESDIS (FICHA, EXTRA, BALCO) VALUES (901, 'S', '321101')");
    // Withheld in March: 50.
    exec("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (1, 11, '2023-03-10', 50)");
    diario("243101", "10/03/2023", 0, 50);
    diario("251102", "10/03/2023", 50, 0);
    // The INSS of February, 80, paid on the 15th, reversed on the 16th and
    // paid again on the 17th; a carried-over commitment, 30, paid on the
    // 20th and reversed on the 21st.
    exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (1, 801, '2023-03-15', 80)");
    exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (2, 901, '2022-11-10', 30)");
    const struct { int id; int pkemp; const char* data; double valor; const char* conta; } pagos[] = {
        {1, 1, "2023-03-15", 80, "233101"}, {2, 1, "2023-03-16", -80, "233101"}, {3, 1, "2023-03-17", 80, "233101"},
        {4, 2, "2023-03-20", 30, "231101"}, {5, 2, "2023-03-21", -30, "231101"},
    };
    for (const auto& p : pagos) {
        exec("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, DTLAN, VALOR) VALUES (:I, :I, :P, :D, :V)",
             {{"I", p.id}, {"P", p.pkemp}, {"D", QDate::fromString(p.data, Qt::ISODate)}, {"V", p.valor}});
        const QString data = QDate::fromString(p.data, Qt::ISODate).toString("dd/MM/yyyy");
        diario(p.conta, data, p.valor, 0);
        diario("251102", data, 0, p.valor);
    }

    modulo.anexoI_financeiro_orcamentario();
    EXPECT_DOUBLE_EQ(valor(modulo.qrReceita, "243", 2), 50);
    EXPECT_DOUBLE_EQ(valor(modulo.qrReceita, "24", 3), 50);
    EXPECT_DOUBLE_EQ(valor(modulo.qrDespesa, "233", 2), 80);
    EXPECT_DOUBLE_EQ(valor(modulo.qrDespesa, "231", 2), 0);
    EXPECT_DOUBLE_EQ(valor(modulo.qrDespesa, "23", 3), 80);
    for (const char* tipo : {"F", "G"}) {
        SCOPED_TRACE(tipo);
        modulo.anexoI_financeiro_funcao_ou_grupo(QString::fromLatin1(tipo));
        EXPECT_DOUBLE_EQ(valor(modulo.qrReceita, "99", 3), 50);
        EXPECT_DOUBLE_EQ(valor(modulo.qrDespesa, "99", 3), 80);
    }
}

TEST_F(AnexoI, PrintsThePdfWithTitlesTotalsAndSignatures)
{
    diarioDeMarco();
    empenhos();
    modulo.ArquivoPdf = pasta.filePath("tc01.pdf");
    modulo.Opcoes.insert("variante", "0");
    modulo.imprime();
    const QString texto = textoPdf(modulo.ArquivoPdf);
    for (const char* esperado : {"ANEXO TC-01", "BALANCETE FINANCEIRO E ORÇAMENTÁRIO", "PREFEITURA MUNICIPAL DE VILA NOVA",
                                 "01/03/2023 até 31/03/2023", "RECEITA", "DESPESA", "Receita Tributária", "Encargos Especiais",
                                 "SALDO PARA O MES SEGUINTE", "9.215,00", "7.015,00", "ANA CONTADORA", "JOAO PREFEITO",
                                 "MARIA TESOUREIRA", "1.750,00", "5.230,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;

    modulo.Opcoes.insert("variante", "1");
    modulo.imprime();
    const QString funcao = textoPdf(modulo.ArquivoPdf);
    EXPECT_TRUE(funcao.contains(QString::fromUtf8("BALANCETE FINANCEIRO POR FUNÇÃO")));
    EXPECT_FALSE(funcao.contains("R$                R$                R$")) ;

    modulo.Opcoes.insert("variante", "7");
    EXPECT_THROW(modulo.imprime(), platform::Error);
}

// Over any period each side of the books adds up to the same total, in
// every variant: days within a month, a month typed or chosen, two months
// across their ends, a quarter, the year.
TEST_F(AnexoI, EveryPeriodBalancesInEveryVariant)
{
    livros();
    const struct {
        int mes;
        const char* inicio;
        const char* fim;
    } periodos[] = {
        {0, "06.03.2023", "20.03.2023"}, {0, "01.03.2023", "31.03.2023"}, {3, "01.03.2023", "31.03.2023"},
        {0, "15.02.2023", "15.04.2023"}, {0, "02.01.2023", "31.03.2023"}, {0, "02.01.2023", "31.12.2023"},
        {13, "02.01.2023", "31.12.2023"},
    };
    for (const auto& p : periodos) {
        modulo.FormTag = p.mes;
        modulo.DTAINICIO = p.inicio;
        modulo.DTAFIM = p.fim;
        for (const char* variante : {"O", "F", "G"}) {
            SCOPED_TRACE(QStringLiteral("%1 %2 a %3, %4").arg(p.mes).arg(p.inicio, p.fim, variante).toStdString());
            if (*variante == 'O')
                modulo.anexoI_financeiro_orcamentario();
            else
                modulo.anexoI_financeiro_funcao_ou_grupo(QString::fromLatin1(variante));
            EXPECT_GT(modulo.TotRec, 0);
            EXPECT_NEAR(modulo.TotRec, modulo.TotDes, 0.001);
        }
    }
    // 6 to 20 March, worked out: a tax of 1.200,00 and 4.600,00 carried in
    // (5.000,00 + 800,00 - 200,00 - 1.000,00); 900,00 committed and not paid
    // within the period, 250,00 paid of February's commitment; 5.550,00
    // carried out.
    modulo.FormTag = 0;
    modulo.DTAINICIO = "06.03.2023";
    modulo.DTAFIM = "20.03.2023";
    modulo.anexoI_financeiro_orcamentario();
    EXPECT_DOUBLE_EQ(valor(modulo.qrReceita, "242", 2), 900);
    EXPECT_DOUBLE_EQ(valor(modulo.qrDespesa, "232", 2), 250);
    EXPECT_DOUBLE_EQ(modulo.TotRec, 1200 + 900 + 4600);
    EXPECT_DOUBLE_EQ(valor(modulo.qrDespesa, "25", 3), 5550);
}

// A period typed that is a month prints what the month chosen prints, in
// every variant.
TEST_F(AnexoI, AMonthTypedPrintsTheMonthChosen)
{
    livros();
    modulo.ArquivoPdf = pasta.filePath("tc01.pdf");
    auto texto = [&](int mes, const char* variante) {
        modulo.FormTag = mes;
        modulo.Opcoes.insert("variante", variante);
        modulo.imprime();
        return textoPdf(modulo.ArquivoPdf).replace(QRegularExpression("[0-9]{2}:[0-9]{2}:[0-9]{2}"), "HH:MM:SS");
    };
    for (const char* variante : {"0", "1", "2"}) {
        SCOPED_TRACE(variante);
        const QString escolhido = texto(3, variante);
        EXPECT_TRUE(escolhido.contains("01/03/2023 até 31/03/2023"));
        EXPECT_EQ(texto(0, variante), escolhido);
    }
}
