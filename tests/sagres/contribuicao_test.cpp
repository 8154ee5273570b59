/*
 * Checks the writers of the employer and insured social security contribution files against rows
 * put straight into MORVA_CPP and MORVA_CPS. Each test inserts rows, sets the reference month,
 * runs one writer of the shared dm object and compares the bytes written, STATUS_TXT and the error
 * log. SetUp widens the entity filter before every test. The patronal helper binds a null to each
 * amount column the caller leaves out.
 */
#include <gtest/gtest.h>

#include "fixture_sagres.h"

using namespace registro_esperado;

class Contribuicao : public FixtureSagres {
protected:
    void SetUp() override
    {
        FixtureSagres::SetUp();
        // The town hall's unit also keeps rows without an entity.
        dm->FILTRO_EMPRESA = QStringLiteral(" AND (TABEMPRESA.EMPRESA IN (1) OR TABEMPRESA.EMPRESA IS NULL) ");
    }

    void patronal(const QVariant& empresa, const char* mes, int regime, int folha, const QVariantMap& valores)
    {
        QVariantMap p = valores;
        p[QStringLiteral("E")] = empresa;
        p[QStringLiteral("M")] = mes;
        p[QStringLiteral("R")] = regime;
        p[QStringLiteral("F")] = folha;
        // Every named placeholder in the insert must be bound, so an amount not given in valores
        // is bound to a null QVariant; a row then sets only the columns its test is about.
        for (const char* c : {"VLBASECALC", "VLREMUN", "VLDEVIDO", "VLCONTAB", "VLBENEFICIO", "VLRECOLHIDO",
                              "VLRECOLHIDO_MULTAS"})
            if (!p.contains(c))
                p.insert(c, QVariant());
        exec("INSERT INTO MORVA_CPP (EMPRESA, MES, TPREGIME, DESCREGIME, TPFOLHA, DESCFOLHA, VLBASECALC, VLREMUN, "
             "VLDEVIDO, VLCONTAB, VLBENEFICIO, VLRECOLHIDO, VLRECOLHIDO_MULTAS) VALUES (:E, :M, :R, 'REGIME', :F, "
             "'FOLHA', :VLBASECALC, :VLREMUN, :VLDEVIDO, :VLCONTAB, :VLBENEFICIO, :VLRECOLHIDO, :VLRECOLHIDO_MULTAS)",
             p);
    }
};

TEST_F(Contribuicao, EmployerContributionsOrderedByRegimeAndPayroll)
{
    patronal(1, "03", 2, 1, {{"VLBASECALC", 1000.5}, {"VLREMUN", 1000.5}, {"VLDEVIDO", 210.11},
                             {"VLBENEFICIO", 0.0}, {"VLRECOLHIDO", -50.0}});
    patronal(1, "03", 1, 2, {{"VLBASECALC", 200.0}});
    // A null entity is kept only because of the widened filter; regime 12 sorts after regime 2 and
    // is written as "1".
    patronal(QVariant(), "03", 12, 1, {{"VLRECOLHIDO_MULTAS", 3.25}});
    patronal(1, "03", 1, 1, {{"VLBASECALC", 300.0}});
    patronal(2, "03", 1, 1, {{"VLBASECALC", 999.0}});   // another entity
    patronal(1, "04", 1, 1, {{"VLBASECALC", 999.0}});   // another month
    referencia("03");
    dm->ContribuicaoPrevidenciariaPatronal(erros);

    // A null amount and an explicit 0.0 both become ZERO, and the paid -50.0 comes out as 50,00
    // with no sign.
    const QByteArray esperado =
        // regime, payroll, base, remuneration, due, booked, benefits, paid, fines
        Z + "1" + "1" + "0000000000300,00" + ZERO + ZERO + ZERO + ZERO + ZERO + ZERO + Z + CRLF
        + Z + "1" + "2" + "0000000000200,00" + ZERO + ZERO + ZERO + ZERO + ZERO + ZERO + Z + CRLF
        + Z + "2" + "1" + "0000000001000,50" + "0000000001000,50" + "0000000000210,11" + ZERO + ZERO
            + "0000000000050,00" + ZERO + Z + CRLF
        // a two-character regime keeps its first character
        + Z + "1" + "1" + ZERO + ZERO + ZERO + ZERO + ZERO + ZERO + "0000000000003,25" + Z + CRLF;
    EXPECT_EQ(arquivo("ContribuicaoPrevidenciariaPatronal.txt"), esperado);
    // Four records of 128 bytes each, line ends included.
    EXPECT_EQ(esperado.size(), 4 * 128);
    // "1" marks a file written with records; the other tests show "3" for an empty file and "0"
    // for one that failed.
    EXPECT_EQ(dm->STATUS_TXT, "1");
    EXPECT_TRUE(dm->ARQUIVOEXPORTAR);
}

TEST_F(Contribuicao, InsuredContributionsOfTheMonth)
{
    exec("INSERT INTO MORVA_CPS (EMPRESA, MES, TPREGIME, DESCREGIME, TPFOLHA, DESCFOLHA, VLBASECALC, VLRETIDO, "
         "VLCONTAB, VLRECOPRIN, VLRECOMTJUROS) VALUES (1, '03', 2, 'RPPS', 1, 'NORMAL', 5000, 700, 700.1, 699.99, NULL)");
    exec("INSERT INTO MORVA_CPS (EMPRESA, MES, TPREGIME, DESCREGIME, TPFOLHA, DESCFOLHA, VLBASECALC, VLRETIDO, "
         "VLCONTAB, VLRECOPRIN, VLRECOMTJUROS) VALUES (1, '03', 1, 'RGPS', 2, '13', 100, 9, 9, 9, 0.01)");
    referencia("03");
    dm->ContribuicaoPrevidenciariaSegurado(erros);
    // Rows come out by regime, so the second insert (regime 1) leads; 700.1 is written with two
    // decimals as 700,10 and the null interest as ZERO.
    EXPECT_EQ(arquivo("ContribuicaoPrevidenciariaSegurado.txt"),
              Z + "1" + "2" + "0000000000100,00" + "0000000000009,00" + "0000000000009,00" + "0000000000009,00"
                  + "0000000000000,01" + Z + CRLF
                  + Z + "2" + "1" + "0000000005000,00" + "0000000000700,00" + "0000000000700,10"
                  + "0000000000699,99" + ZERO + Z + CRLF);
    EXPECT_EQ(dm->STATUS_TXT, "1");

    referencia("04");
    dm->ContribuicaoPrevidenciariaSegurado(erros);
    // With no row for month 04 the file is rewritten empty, STATUS_TXT becomes "3" and no error
    // row is logged.
    EXPECT_EQ(arquivo("ContribuicaoPrevidenciariaSegurado.txt"), QByteArray());
    EXPECT_EQ(dm->STATUS_TXT, "3");
    EXPECT_EQ(erros.RecordCount(), 0);
}

// An amount the file cannot carry fails the file (an earlier file stays),
// and the error row names the record: entity, month, regime and payroll.
// Before, an amount beyond the database's cast failed the file with the key
// "VÁZIO", and one beyond the field was cut to a wrong figure.
TEST_F(Contribuicao, AnAmountTooLargeForTheFileNamesItsRecord)
{
    const struct {
        const char* caso;
        double valor;
        const char* erro;
    } casos[] = {
        {"beyond the database's cast", 99999999999999999999.99, "O valor de VLREMUN não cabe"},
        {"beyond the field", 12345678901234.56, "O valor 12345678901234,56 não cabe"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        // Each case starts from an empty table, so the good row with base 300 and the bad one are
        // the only records.
        exec("DELETE FROM MORVA_CPP");
        patronal(1, "03", 1, 1, {{"VLBASECALC", 300.0}});
        // The second row's remuneration is the case's value: 99999999999999999999.99 overflows the
        // database's cast, so the message names the column, while 12345678901234.56 has fourteen
        // integer digits where the field holds thirteen, so the message quotes the value as
        // written.
        patronal(1, "03", 2, 1, {{"VLBASECALC", 1.0}, {"VLREMUN", caso.valor}});
        referencia("03");
        // An earlier file is written first so the test can see that a failed run leaves it in
        // place.
        QFile antigo(dm->CaminhoTXT + "ContribuicaoPrevidenciariaPatronal.txt");
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        antigo.write("ANTIGO\r\n");
        antigo.close();
        // Run on every pass, as the check below that exactly one error line was logged needs.
        sagres::CriaLogErros(erros);
        dm->ContribuicaoPrevidenciariaPatronal(erros);

        EXPECT_EQ(dm->STATUS_TXT, "0");
        const QStringList linhas = linhasErro();
        ASSERT_EQ(linhas.size(), 1);
        // The error row names the failing record, not the good one before it, through entity,
        // month, regime and payroll.
        EXPECT_TRUE(linhas[0].startsWith(QString::fromUtf8(
                        "51|CONTRIBUICAOPREVIDENCIARIAPATRONAL.TXT|ENTIDADE 1, MÊS 03, REGIME 2, FOLHA 1|")
                                         + QString::fromUtf8(caso.erro)))
            << linhas[0].toStdString();
        EXPECT_EQ(arquivo("ContribuicaoPrevidenciariaPatronal.txt"), QByteArray("ANTIGO\r\n"));
    }
}
