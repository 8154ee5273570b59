/*
 * Tests three revenue and extra-budgetary writers on the expense fixture. ReceitaOrcamentaria sums
 * the month's RECEIT entries per budget revenue code. ReceitaExtra sums them per extra-budgetary
 * revenue sheet. DespesaExtra sums the month's payments per extra-budgetary expense sheet. SetUp
 * also creates a temporary installation whose tabdef folder can receive the court's expense code
 * table from tabelaDespesaExtra. Each test checks the sorted lines, STATUS_TXT and the error log.
 */
#include <gtest/gtest.h>

#include <QDir>

#include <memory>

#include "fixture_despesa.h"
#include "installation.h"
#include "platform/packet.h"

using namespace despesa;

class Receitas : public FixtureDespesa {
protected:
    void SetUp() override
    {
        FixtureDespesa::SetUp();
        ASSERT_NO_FATAL_FAILURE(CriaInstalacaoTabdef(instalacao, tabdef));
        exec("INSERT INTO EXTRA (EXTRA, EMPRESA) VALUES (1, 1)");
        exec("INSERT INTO EXTRA (EXTRA, EMPRESA) VALUES (2, 1)");
        exec("INSERT INTO EXTRA (EXTRA, EMPRESA) VALUES (3, 2)");
    }

    void TearDown() override
    {
        FixtureDespesa::TearDown();
        // The installation is released only after the base fixture has torn down.
        instalacao.reset();
    }

    void ficha(int ficha, int empresa, const char* codre, const char* extra, const char* fonro,
               const char* codTce = nullptr, const char* expTce = nullptr, int fichaExtra = 0)
    {
        // Null text arguments bind null columns, and a zero fichaExtra binds a null FICHA_EXTRA.
        auto texto = [](const char* v) { return v ? QVariant(QString::fromLatin1(v)) : QVariant(); };
        exec("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, FONRO, VINGRUPO, VINCODIGO, COD_TCE, EXP_TCE, "
             "FICHA_EXTRA) VALUES (:F, :E, :C, :X, :FO, '001', '000', :T, :EX, :FX)",
             {{"F", ficha}, {"E", empresa}, {"C", codre}, {"X", extra}, {"FO", texto(fonro)}, {"T", texto(codTce)},
              {"EX", texto(expTce)}, {"FX", fichaExtra ? QVariant(fichaExtra) : QVariant()}});
    }

    void receita(int ficha, const char* data, double valor, int fichaDeduz = 0)
    {
        // A zero fichaDeduz binds a null FICHADEDUZ. A non-zero value ties the entry to another
        // sheet as a deduction.
        exec("INSERT INTO RECEIT (NLANC, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (:L, :F, :FD, :D, :V)",
             {{"L", ++m_nlanc}, {"F", ficha}, {"FD", fichaDeduz ? QVariant(fichaDeduz) : QVariant()},
              {"D", QDate::fromString(data, Qt::ISODate)}, {"V", valor}});
    }

    // An extra-budgetary sheet of expense and one payment of `valor` on `data`.
    void fichaDespesaExtra(int ficha, int empresa, const char* codTce, const char* expTce, int fichaExtra)
    {
        exec("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, COD_TCE, EXP_TCE, FICHA_EXTRA) "
             "VALUES (:F, :E, 'S', '321801', :T, :X, :FX)",
             {{"F", ficha}, {"E", empresa}, {"T", codTce}, {"X", expTce}, {"FX", fichaExtra}});
        // The commitment uses the sheet number as both PKEMP and NEMPG, which is how pagamento()
        // reaches it.
        exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM) VALUES (:P, :P, :F, 1, '2024-03-01', 1000, 'EX')",
             {{"P", ficha}, {"F", ficha}});
    }

    void pagamento(int ficha, const char* data, double valor, const char* cheqn = "OB1")
    {
        // Each payment takes the next ID and points at the commitment whose PKEMP and NEMPG equal
        // the sheet number.
        exec("INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA, CONTAD, CHEQN, EMPRESA) "
             "VALUES (:ID, :P, :P, 1, :D, :V, '12.345-6', 1, :C, 1)",
             {{"ID", ++m_idPagamento}, {"P", ficha}, {"D", QDate::fromString(data, Qt::ISODate)}, {"V", valor},
              {"C", cheqn}});
    }

    void tabelaDespesaExtra(const QStringList& codigos)
    {
        // Two string columns, CODIGO and DESCRICAO; each code becomes a row with description "x".
        platform::DataPacket tabela;
        tabela.fields = {{"CODIGO", platform::FieldType::String, 256}, {"DESCRICAO", platform::FieldType::String, 256}};
        for (const QString& codigo : codigos)
            tabela.rows.append({0, {codigo, QStringLiteral("x")}});
        platform::writeXmlPacketFile(tabdef + "MORVA_DESPESAEXT_2015.XML", tabela);
    }

    std::unique_ptr<testsupport::TempInstallation> instalacao;
    QString tabdef;
    // Counters for NLANC and the payment ID, restarted at 0 by each test's fresh fixture.
    int m_nlanc = 0;
    int m_idPagamento = 0;
};

TEST_F(Receitas, BudgetRevenueWithDeductionsKindsAndEntityFilter)
{
    exec("INSERT INTO RECTAB (CODRE, VALIDO) VALUES ('1721.01.02.00', 'S')");
    exec("INSERT INTO RECTAB (CODRE, VALIDO) VALUES ('1112.50.01.00', 'N')");
    ficha(1, 1, "1112.50.01.00", "N", "15000000");
    ficha(2, 1, "1721.01.02.00", "N", "15000000");
    ficha(3, 1, "9510.17.21.01", "N", "15400000");    // the deductions' own sheet: left out of the revenue
    ficha(4, 2, "1112.50.01.00", "N", "15000000");    // another entity
    ficha(5, 1, "1321.00.11.00", "N", "15000000");
    ficha(6, 1, "9720.00.00.00", "N", "15000000");
    ficha(7, 1, "2188.01.01.00", "S", "15000000");    // extra-budgetary
    exec("INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE) VALUES (2, '9510.17.21.01.00', '1721.01.02.00')");
    exec("INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE) VALUES (1, '9510.11.12.50.00', '1112.50.01.00')");
    // Sheet 1 sums its two March entries, 100.5 + 200 = 300.50. The April entry is left out.
    receita(1, "2024-03-04", 100.5);
    receita(1, "2024-03-20", 200);
    receita(1, "2024-04-01", 999);
    receita(2, "2024-03-10", 1000);
    // This deduction goes out on its own line, 200,00 with kind "2", under the code shown in the
    // expected lines.
    receita(3, "2024-03-10", -200, 2);   // FUNDEB deduction of the FPM
    receita(3, "2024-03-10", -30, 1);    // deduction of an invalid revenue code: left out
    // A negative total on an ordinary code goes out as kind "2" with the absolute value, 50,00.
    receita(5, "2024-03-11", -50);       // annulment only: negative
    receita(6, "2024-03-12", -20);       // "97..." negative stays kind 1
    receita(4, "2024-03-12", 77);
    receita(7, "2024-03-12", 66);
    referencia("03");
    dm->ReceitaOrcamentaria(erros);

    const QByteArray fim = "000201" + QByteArray("15000000") + Z;
    const QList<QByteArray> esperado = {
        Z + "11125001000" + "1" + "0000000000300,50" + fim,
        Z + "13210011000" + "2" + "0000000000050,00" + fim,
        Z + "17210102000" + "1" + "0000000001000,00" + fim,
        Z + "91517210102" + "2" + "0000000000200,00" + fim,
        Z + "97200000000" + "1" + "0000000000020,00" + fim,
    };
    EXPECT_EQ(linhasOrdenadas("ReceitaOrcamentaria.txt"), esperado);
    // Each line is 54 bytes without its line end.
    EXPECT_EQ(esperado.first().size(), 54);
    EXPECT_EQ(dm->STATUS_TXT, "1");
    EXPECT_TRUE(dm->ARQUIVOEXPORTAR);

    // May has no entries, so the file is empty and STATUS_TXT becomes "3".
    referencia("05");
    dm->ReceitaOrcamentaria(erros);
    EXPECT_EQ(dm->STATUS_TXT, "3");
    EXPECT_TRUE(arquivo("ReceitaOrcamentaria.txt").isEmpty());
}

TEST_F(Receitas, ExtraBudgetaryRevenueSignsZeroSumsAndCourtCodePadding)
{
    ficha(10, 1, "2188.01.01.00", "S", nullptr, "12345", "S", 1);
    ficha(11, 1, "2188.01.02.00", "S", nullptr, "20000055", "S", 2);
    ficha(12, 1, "2188.01.03.00", "S", nullptr, "20000056", "N", 1);   // not exported
    ficha(13, 1, "2188.01.04.00", "S", nullptr, "777", "S", 1);        // sums to zero
    ficha(14, 1, "1112.50.01.00", "N", "15000000", "888", "S", 1);     // budget revenue
    // Sheet 10 gives 500 - 120.25 = 379.75 with kind "1". Its February entry is left out.
    receita(10, "2024-03-02", 500);
    receita(10, "2024-03-03", -120.25);
    // Sheet 11 sums to -40, written as 40,00 with kind "2".
    receita(11, "2024-03-04", -40);
    receita(12, "2024-03-05", 10);
    receita(13, "2024-03-06", 100);
    // Sheet 13 sums to 0 and gives no line.
    receita(13, "2024-03-07", -100);
    receita(14, "2024-03-08", 5);
    receita(10, "2024-02-28", 1);
    referencia("03");
    dm->ReceitaExtra(erros);

    // In this file the court code is zero-padded on the left to eight bytes, so "12345" becomes
    // "00012345".
    const QList<QByteArray> esperado = {
        Z + "1" + "0000000000379,75" + "000201" + "00012345" + Z,
        Z + "2" + "0000000000040,00" + "000201" + "20000055" + Z,
    };
    EXPECT_EQ(linhasOrdenadas("ReceitaExtra.txt"), esperado);
    EXPECT_EQ(esperado.first().size(), 43);
    EXPECT_EQ(dm->STATUS_TXT, "1");
    EXPECT_EQ(erros.RecordCount(), 0);
}

class DespesaExtra : public Receitas {
protected:
    void SetUp() override
    {
        Receitas::SetUp();
        // Both entities are selected, so sheet 23 of entity 2 goes out with "000202" where entity
        // 1's sheets have "000201".
        dm->FILTRO_EMPRESA = QStringLiteral(" AND (TABEMPRESA.EMPRESA IN (1,2)) ");
        fichaDespesaExtra(20, 1, "20000055", "S", 1);
        fichaDespesaExtra(21, 1, "12345", "S", 2);
        fichaDespesaExtra(22, 1, "20000057", "N", 1);   // not exported
        fichaDespesaExtra(23, 2, "12345", "S", 3);      // the same bad code in another court unit
        fichaDespesaExtra(24, 1, "20000056", "S", 1);
        // Sheet 20 gives 300 + 200.1 = 500.10. The payment with CHEQN "DESCONTO" and the April
        // payment are left out.
        pagamento(20, "2024-03-05", 300);
        pagamento(20, "2024-03-06", 200.1);
        pagamento(20, "2024-03-07", 50, "DESCONTO");
        pagamento(20, "2024-04-01", 10);
        pagamento(21, "2024-03-08", 75);
        pagamento(22, "2024-03-08", 10);
        pagamento(23, "2024-03-09", 60);
        // Sheet 24 sums to 100 - 130 = -30, written as 30,00 with kind "2".
        pagamento(24, "2024-03-02", 100);
        pagamento(24, "2024-03-03", -130);
        referencia("03");
    }

    // In this file the court code is padded on the right with spaces, so "12345" becomes "12345
    // ".
    const QList<QByteArray> esperado = {
        Z + "1" + "0000000000060,00" + "000202" + "12345   " + Z,
        Z + "1" + "0000000000075,00" + "000201" + "12345   " + Z,
        Z + "1" + "0000000000500,10" + "000201" + "20000055" + Z,
        Z + "2" + "0000000000030,00" + "000201" + "20000056" + Z,
    };
};

TEST_F(DespesaExtra, CourtTableFileChecksCodesOncePerCode)
{
    tabelaDespesaExtra({"20000055"});
    dm->DespesaExtra(erros);

    EXPECT_EQ(linhasOrdenadas("DespesaExtra.txt"), esperado);
    EXPECT_EQ(esperado.first().size(), 43);
    EXPECT_EQ(dm->STATUS_TXT, "0");
    QStringList log = linhasErro();
    log.sort();
    // Code 12345 is on two sheets yet is logged once. 20000056 is logged because the table lists
    // only 20000055.
    EXPECT_EQ(log, QStringList({QString::fromUtf8("23|DESPESA EXTRA|CÓDIGO TCE: 12345|CÓDIGO TCE INVÁLIDO"),
                                QString::fromUtf8("23|DESPESA EXTRA|CÓDIGO TCE: 20000056|CÓDIGO TCE INVÁLIDO")}));
}

TEST_F(DespesaExtra, WithoutTheTableFileTheBuiltInCodesAreChecked)
{
    ASSERT_FALSE(QFile::exists(tabdef + "MORVA_DESPESAEXT_2015.XML"));
    dm->DespesaExtra(erros);

    EXPECT_EQ(linhasOrdenadas("DespesaExtra.txt"), esperado);
    EXPECT_EQ(dm->STATUS_TXT, "0");
    // Without the table file, 20000055 and 20000056 pass and only 12345 is logged.
    EXPECT_EQ(linhasErro(), QStringList({QString::fromUtf8("23|DESPESA EXTRA|CÓDIGO TCE: 12345|CÓDIGO TCE INVÁLIDO")}));
    // The writer reads the table; it never writes it.
    EXPECT_FALSE(QFile::exists(tabdef + "MORVA_DESPESAEXT_2015.XML"));
}
