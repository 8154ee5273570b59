/*
 * Tests the month's account-balance export and the current-account balance export, with its stored
 * copy in MORVA_SALDO_CC. The fixture registers three entities (two sharing unit code 201), a
 * small chart in CONPLA_TCE and a filter on entities 1 and 2. saldoMes() feeds the monthly totals
 * that SaldosContasContabeis reads, and lancamento() the daily entries that SaldosContasCorrentes
 * reads. lancamentosDeMarco() also installs a PE plan built on SemDados. Each test calls
 * referencia() before running an export, then checks the file, STATUS_TXT, the error log and,
 * through saldosGravados(), the stored rows.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include <memory>

#include "fixture_sagres.h"
#include "pcasp/uPCASP.h"
#include "platform/ui/messagebox.h"

using namespace registro_esperado;

namespace {

// A rules context read from empty tables: the state's own plan.
class SemDados : public IPCASPDataAccess {
public:
    // Every query returns an empty packet, whatever its SQL.
    platform::DataPacket ExecutaSQLPCASP(const QString&) override { return {}; }
    platform::DataPacket ExecutaSQL(const QString&) override { return {}; }
};

} // namespace

class Saldos : public FixtureSagres {
protected:
    void SetUp() override
    {
        FixtureSagres::SetUp();
        // Entities 1 and 2 share unit code 201, so their figures add into one record. Entity 3,
        // code 202, is the other unit the tests expect left out.
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 201, 1)");
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'AUTARQUIA', 201, 4)");
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (3, 'CAMARA', 202, 2)");
        // 100000000 takes no entries (N) and is dropped from both exports. 521100000, specified
        // (9), is the account of another type that the current-account run leaves out.
        conta("100000000", "D", "N", "");
        conta("111110100", "D", "S", "(3) Fonte de Recursos");
        conta("213110100", "C", "S", "");
        conta("218810101", "C", "S", "(3) Fonte de Recursos");
        conta("521100000", "D", "S", "(9) Outro");
        // The SOLUCAO text of the balance check lists these entities as ( 1,2 ).
        dm->FILTRO_EMPRESA = QStringLiteral(" AND (TABEMPRESA.EMPRESA IN (1,2)) ");
    }

    void conta(const char* balco, const char* dc, const char* escrituracao, const char* especific)
    {
        exec("INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, ESCRITURACAO, ESPECIFIC) VALUES (:B, 'CONTA', :DC, :E, :S)",
             {{"B", balco}, {"DC", dc}, {"E", escrituracao}, {"S", especific}});
    }

    // The export checks SALDO_FINAL against opening plus debits minus credits. When it differs, an
    // error is logged.
    void saldoMes(int ug, const char* mes, const char* balco, double inicial, double debito, double credito,
                  double final)
    {
        exec("INSERT INTO CONPLA_TCE_MES (UG, MES, BALCO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) "
             "VALUES (:U, :M, :B, :SI, :D, :C, :SF)",
             {{"U", ug}, {"M", mes}, {"B", balco}, {"SI", inicial}, {"D", debito}, {"C", credito}, {"SF", final}});
    }

    // In March, entries with IE 1 and 32 are the opening-type and closing ones left out. A null
    // codre or fonro is stored NULL and reported under key 99.
    void lancamento(int ug, const char* balco, const char* data, int ie, double debito, double credito,
                    const char* codre, const char* fonro)
    {
        exec("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, CODRE, FONRO) "
             "VALUES (:U, :B, :D, :IE, :DE, :CR, :CODRE, :FONRO)",
             {{"U", ug}, {"B", balco}, {"D", QDate::fromString(QString::fromLatin1(data), Qt::ISODate)}, {"IE", ie},
              {"DE", debito}, {"CR", credito}, {"CODRE", codre ? QVariant(codre) : QVariant()},
              {"FONRO", fonro ? QVariant(fonro) : QVariant()}});
    }

    // The month's current accounts of unit 201 (entities 1 and 2).
    void lancamentosDeMarco()
    {
        // The PE plan's keys are ones the balance query accepts. Later tests swap in SP, AC or MG
        // to make the run fail.
        dm->PCASP = std::make_shared<TPCASP>(QStringLiteral("PE"), QStringLiteral("2024"),
                                             std::make_shared<SemDados>(), 1);
        // Revenue 11125001 of source 15000000: opening 50, March debits 100 and credits 30.
        lancamento(1, "111110100", "2024-01-01", 1, 50, 0, "11125001", "15000000");
        // Entity 2 shares unit 201, so its debit of 100 joins entity 1's key.
        lancamento(2, "111110100", "2024-03-10", 10, 100, 0, "11125001", "15000000");
        lancamento(1, "111110100", "2024-03-15", 12, 0, 30, "11125001", "15000000");
        // An opening balance without March entries: no record.
        lancamento(1, "111110100", "2024-02-10", 10, 80, 0, "11125001", "15001001");
        // A current account whose key is null: reported under 99.
        lancamento(1, "111110100", "2024-03-11", 10, 0, 10, nullptr, nullptr);
        // An account without a current-account detail: key 99.
        lancamento(1, "213110100", "2024-02-11", 11, 0, 60, nullptr, nullptr);
        // 213110100 has an empty specification, so its entries go under key 99. February's credit
        // of 60 is the opening and March's 40 the movement.
        lancamento(1, "213110100", "2024-03-11", 11, 0, 40, nullptr, nullptr);
        // Left out: opening-type and closing entries in March, another unit,
        // an account of another type, an account that takes no entries.
        lancamento(1, "111110100", "2024-03-02", 1, 0, 1000, "11125001", "15000000");
        lancamento(1, "111110100", "2024-03-31", 32, 0, 1000, "11125001", "15000000");
        lancamento(3, "111110100", "2024-03-12", 10, 1000, 0, "11125001", "15000000");
        lancamento(1, "521100000", "2024-03-12", 10, 1000, 0, "11125001", "15000000");
        lancamento(1, "100000000", "2024-03-12", 10, 1000, 0, "11125001", "15000000");
    }

    // MORVA_SALDO_CC rows as "MES|BALCO|CONTACORRENTE|SI|DC|D|C|SF|DC".
    QStringList saldosGravados()
    {
        // Opens its own connection to banco to read what the export left stored.
        testsupport::OpenDb db(banco);
        QSqlQuery q(db.db());
        // Filtered on unit code 201 and year 2024, and ordered by month, account and key, so lists
        // compare regardless of insertion order.
        q.exec("SELECT MES, BALCO, CONTACORRENTE, SALDO_INICIAL, SALDO_INICIAL_DC, DEBITO, CREDITO, SALDO_FINAL, "
               "SALDO_FINAL_DC FROM MORVA_SALDO_CC WHERE EMPRESA = 201 AND EXERCICIO = '2024' ORDER BY 1, 2, 3");
        QStringList linhas;
        while (q.next()) {
            QStringList campos;
            // Nine columns, as in the SELECT, joined with |, so a row reads like
            // 03|111110100|99|0|0|0|10|-10|1.
            for (int i = 0; i < 9; ++i)
                campos << q.value(i).toString();
            linhas << campos.join('|');
        }
        return linhas;
    }
};

TEST_F(Saldos, AccountBalancesOfTheMonthByUnitCode)
{
    // Summed over unit 201: opening 50+10=60, debits 100, credits 30, closing 120+10=130, as in
    // the first expected record.
    saldoMes(1, "03", "111110100", 50, 100, 30, 120);
    saldoMes(2, "03", "111110100", 10, 0, 0, 10);        // same unit code: summed
    // A negative balance is written unsigned, 200,00 and 250,00, with indicator 1.
    saldoMes(1, "03", "213110100", -200, 0, 50, -250);
    // 0 + 0 − 10 gives −10, not 0, so this logs the single error row and the status becomes 0.
    saldoMes(1, "03", "218810101", 0, 0, 10, 0);         // closing does not follow
    saldoMes(3, "03", "218810101", 0, 0, 10, 0);         // another unit
    saldoMes(1, "03", "100000000", 5, 0, 0, 5);          // takes no entries
    saldoMes(1, "02", "111110100", 1, 1, 1, 1);          // another month
    referencia("03");
    dm->SaldosContasContabeis(erros);

    // As these rows show, a zero balance of 218810101, nature C, carries indicator 1.
    EXPECT_EQ(arquivo("SaldosContasContabeis.txt"),
              Z + "11111010000000000000" + "0000000000060,00" + "0" + "0000000000100,00" + "0000000000030,00"
                  + "0000000000130,00" + "0" + ZERO + ZERO + Z + CRLF
                  + Z + "21311010000000000000" + "0000000000200,00" + "1" + ZERO + "0000000000050,00"
                  + "0000000000250,00" + "1" + ZERO + ZERO + Z + CRLF
                  + Z + "21881010100000000000" + ZERO + "1" + ZERO + "0000000000010,00" + ZERO + "1" + ZERO + ZERO
                  + Z + CRLF);
    EXPECT_EQ(dm->STATUS_TXT, "0");
    EXPECT_EQ(linhasErro(),
              QStringList{QString::fromUtf8("45|SALDOS DAS CONTAS CONTÁBEIS|CONTA: 218810101|"
                                            "SALDO FINAL NÃO CONFERE COM O SALDO INICIAL - CRED + DEBIT")});
    erros.First();
    EXPECT_EQ(erros.FieldByName("SOLUCAO").AsString(),
              QStringLiteral("VERIFIQUE OS SALDOS DESSA CONTA PARA AS ENTIDADES ( 1,2 )"));
}

TEST_F(Saldos, AccountBalancesOfTheYearEnd)
{
    // Reference 13 combines months 13 and 14: opening 500 from 13, debits 10+20=30, credits 5 and
    // closing 525 from 14. Month 12 stays out.
    saldoMes(1, "13", "111110100", 500, 10, 5, 505);
    saldoMes(1, "14", "111110100", 505, 20, 0, 525);
    saldoMes(1, "12", "111110100", 7, 7, 7, 7);
    referencia("13");
    dm->SaldosContasContabeis(erros);
    EXPECT_EQ(arquivo("SaldosContasContabeis.txt"),
              Z + "11111010000000000000" + "0000000000500,00" + "0" + "0000000000030,00" + "0000000000005,00"
                  + "0000000000525,00" + "0" + ZERO + ZERO + Z + CRLF);
    EXPECT_EQ(dm->STATUS_TXT, "1");
}

TEST_F(Saldos, CurrentAccountClosingBalanceAndIndicator)
{
    lancamentosDeMarco();
    referencia("03", "201");
    dm->SaldosContasCorrentes(erros);

    // The first key joins the entries' revenue code 11125001 and source 15000000 with 000 between
    // them, padded to 30.
    const QList<QByteArray> esperado = {
        // debits 100, credits 30, opening 50: closing 120, indicator 0
        Z + "11111010000000000000" + pad("1112500100015000000", 30) + "0000000000050,00" + "0"
            + "0000000000100,00" + "0000000000030,00" + "0000000000120,00" + "0" + ZERO + ZERO + Z,
        // null key: 99; no opening balance, closing -10 written without sign, indicator 1
        Z + "11111010000000000000" + pad("99", 30) + ZERO + "0" + ZERO + "0000000000010,00"
            + "0000000000010,00" + "1" + ZERO + ZERO + Z,
        // no current-account detail: 99
        Z + "21311010000000000000" + pad("99", 30) + "0000000000060,00" + "1" + ZERO + "0000000000040,00"
            + "0000000000100,00" + "1" + ZERO + ZERO + Z,
    };
    EXPECT_EQ(registros(arquivo("SaldosContasCorrentes.txt")), esperado);
    EXPECT_EQ(esperado.first().size(), 160);
    EXPECT_EQ(dm->STATUS_TXT, "1");
    EXPECT_TRUE(dm->ARQUIVOEXPORTAR);
    // Stored rows keep the signs the file drops: −10, −60 and −100, each with indicator 1.
    EXPECT_EQ(saldosGravados(), QStringList({"03|111110100|1112500100015000000|50|0|100|30|120|0",
                                             "03|111110100|99|0|0|0|10|-10|1",
                                             "03|213110100|99|-60|1|0|40|-100|1"}));
}

TEST_F(Saldos, ASecondRunLeavesOneRowPerKey)
{
    lancamentosDeMarco();
    // An old March row and a February row: the run replaces the month's rows and leaves other
    // months alone.
    exec("INSERT INTO MORVA_SALDO_CC (EMPRESA, EXERCICIO, MES, BALCO, CONTACORRENTE, SALDO_FINAL) "
         "VALUES (201, '2024', '03', '111110100', 'ANTIGA', 1)");
    exec("INSERT INTO MORVA_SALDO_CC (EMPRESA, EXERCICIO, MES, BALCO, CONTACORRENTE, SALDO_FINAL) "
         "VALUES (201, '2024', '02', '111110100', 'FEVEREIRO', 1)");
    referencia("03", "201");
    dm->SaldosContasCorrentes(erros);
    const QStringList primeira = saldosGravados();
    referencia("03", "201");
    dm->SaldosContasCorrentes(erros);
    // The second run stores exactly what the first did, so a rerun does not duplicate keys.
    EXPECT_EQ(saldosGravados(), primeira);
    EXPECT_EQ(primeira.size(), 4);   // February's row and the three of March
    EXPECT_TRUE(primeira.first().startsWith("02|111110100|FEVEREIRO|"));
    EXPECT_EQ(dm->STATUS_TXT, "1");
}

TEST_F(Saldos, ARefusedRowKeepsThePreviousRowsOfTheMonth)
{
    lancamentosDeMarco();
    exec("INSERT INTO MORVA_SALDO_CC (EMPRESA, EXERCICIO, MES, BALCO, CONTACORRENTE, SALDO_FINAL) "
         "VALUES (201, '2024', '03', '111110100', 'ANTIGA', 1)");
    // The account twice in the chart with two natures: the same key twice.
    conta("213110100", "D", "S", "");
    // A second chart row for 213110100 with nature D makes the key repeat. The texts recorded
    // during the run hold only the refused key.
    platform::ui::RecordingSink caixas;
    referencia("03", "201");
    dm->SaldosContasCorrentes(erros);

    EXPECT_EQ(caixas.texts(), QStringList{"balco=213110100, CONTACORRENTE=99"});
    // Four records: the three keys plus the repeated 213110100 record.
    EXPECT_EQ(registros(arquivo("SaldosContasCorrentes.txt")).size(), 4);   // the file is complete
    EXPECT_EQ(dm->STATUS_TXT, "0");
    EXPECT_EQ(linhasErro(), QStringList{QString::fromUtf8("0|SALDOSCONTASCORRENTES.TXT|VÁZIO|"
                                                          "Saldos do mês não gravados: uma conta corrente foi recusada.")});
    // Only the pre-existing ANTIGA row remains; none of the month's new rows are stored.
    const QStringList gravados = saldosGravados();
    ASSERT_EQ(gravados.size(), 1);
    EXPECT_TRUE(gravados.first().startsWith("03|111110100|ANTIGA|"));
}

TEST_F(Saldos, JanuaryStartsOnTheSecondAndKeepsThatPeriod)
{
    lancamentosDeMarco();
    // Dated the first with IE 10 yet counted in the opening, so 50 + 3 = 53. The 4 dated the
    // second is January's movement, closing at 57.
    lancamento(1, "111110100", "2024-01-01", 10, 3, 0, "11125001", "15000000");   // counts as opening
    lancamento(1, "111110100", "2024-01-02", 10, 4, 0, "11125001", "15000000");
    referencia("01", "201");
    dm->SaldosContasCorrentes(erros);
    // The period start is kept as a quoted dd.MM.yyyy text.
    EXPECT_EQ(dm->sDtIni, "'02.01.2024'");
    EXPECT_EQ(registros(arquivo("SaldosContasCorrentes.txt")),
              QList<QByteArray>{Z + "11111010000000000000" + pad("1112500100015000000", 30) + "0000000000053,00"
                                + "0" + "0000000000004,00" + ZERO + "0000000000057,00" + "0" + ZERO + ZERO + Z});
}

TEST_F(Saldos, APlanWithoutKeysIsAFailureAndTouchesNoStoredRow)
{
    lancamentosDeMarco();
    // The SP plan gives no keys, so the run fails: no file, status 0, one error row, and the old
    // stored row is kept.
    dm->PCASP = std::make_shared<TPCASP>(QStringLiteral("SP"), QStringLiteral("2024"),
                                         std::make_shared<SemDados>(), 1);
    exec("INSERT INTO MORVA_SALDO_CC (EMPRESA, EXERCICIO, MES, BALCO, CONTACORRENTE, SALDO_FINAL) "
         "VALUES (201, '2024', '03', '111110100', 'ANTIGA', 1)");
    referencia("03", "201");
    dm->SaldosContasCorrentes(erros);
    EXPECT_FALSE(QFile::exists(dm->CaminhoTXT + "SaldosContasCorrentes.txt"));   // a failed writer leaves no file
    EXPECT_EQ(dm->STATUS_TXT, "0");
    EXPECT_EQ(linhasErro().size(), 1);
    EXPECT_EQ(saldosGravados().size(), 1);
}

// The plans of AC and MG answer the mode-"G" keys with texts the balance
// query cannot take. A March run reports that as the file's error row with
// status "0", stores nothing, and the account-balance file beside it is
// written as with any other plan.
TEST_F(Saldos, AMarchRunWithKeysTheQueryCannotTakeReportsTheErrorRow)
{
    lancamentosDeMarco();
    saldoMes(1, "03", "111110100", 50, 100, 30, 120);
    referencia("03", "201");
    // A run under the PE plan gives the account-balance file that each other state must reproduce
    // byte for byte.
    dm->SaldosContasContabeis(erros);
    const QByteArray contabeis = arquivo("SaldosContasContabeis.txt");
    ASSERT_EQ(dm->STATUS_TXT, "1");

    // AC's keys are item lists the database refuses; MG gives none for type 1.
    const struct {
        const char* uf;
        QString erro;
    } casos[] = {
        {"AC", QString::fromUtf8("O banco de dados recusou um comando do sistema.")},
        {"MG", QString::fromUtf8("O plano de contas do estado MG não define a conta corrente do tipo 1.")},
    };
    for (const auto& [uf, erro] : casos) {
        SCOPED_TRACE(uf);
        // Recreates the error log so the count below sees only this case's row.
        sagres::CriaLogErros(erros);
        // Reset so the ComErro check reflects this case alone.
        dm->ComErro = false;
        // Removing both files lets the existence and content checks speak for this run only.
        QFile::remove(dm->CaminhoTXT + "SaldosContasCorrentes.txt");
        QFile::remove(dm->CaminhoTXT + "SaldosContasContabeis.txt");
        dm->PCASP = std::make_shared<TPCASP>(QString::fromLatin1(uf), QStringLiteral("2024"),
                                             std::make_shared<SemDados>(), 1);
        referencia("03", "201");
        dm->SaldosContasContabeis(erros);
        EXPECT_EQ(dm->STATUS_TXT, "1");
        EXPECT_EQ(arquivo("SaldosContasContabeis.txt"), contabeis);

        referencia("03", "201");
        dm->SaldosContasCorrentes(erros);
        EXPECT_EQ(dm->STATUS_TXT, "0");
        EXPECT_TRUE(dm->ComErro);
        ASSERT_EQ(erros.RecordCount(), 1);
        erros.First();
        EXPECT_EQ(erros.FieldByName("SEQ").AsInteger(), 0);
        EXPECT_EQ(erros.FieldByName("TIPO").AsString().trimmed(), "SALDOSCONTASCORRENTES.TXT");
        EXPECT_TRUE(erros.FieldByName("ERRO").AsString().startsWith(erro));
        EXPECT_FALSE(QFile::exists(dm->CaminhoTXT + "SaldosContasCorrentes.txt"));
        // Nothing was stored earlier in this test, so an empty list shows the failed run stored
        // nothing.
        EXPECT_TRUE(saldosGravados().isEmpty());
    }
}
