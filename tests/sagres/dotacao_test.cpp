/*
 * Exercises the allocation writer `dm->Dotacao`, which produces Dotacao.txt. SetUp registers
 * units, actions and elements, then adds allocation rows that each trigger one rule: summing,
 * element "00", an element missing from the table, excluded rows and bad function codes. Each test
 * sets the reference month, runs the writer, and checks the records, the SQL date filter,
 * `STATUS_TXT`, `ARQUIVOEXPORTAR` and the error lines. March sends rows inserted in March, January
 * sends every allocation whatever its date, and a month with none gives an empty file, status "3"
 * and no errors.
 */
#include <gtest/gtest.h>

#include "fixture_orcamento.h"

using namespace orcamento;

namespace {

// Thirty-eight '0' bytes that close every expected record; each record is checked to be 110 bytes
// long.
const QByteArray Z38(38, '0');

} // namespace

class DotacaoArquivo : public FixtureOrcamento {
protected:
    void SetUp() override
    {
        FixtureOrcamento::SetUp();
        unidade("0200101");
        unidade("0200301");
        // The records expect action "2001" written as "002001" followed by "2", and "1001" as
        // "001001" followed by "1".
        acao("2001", "2");
        acao("1001", "1");
        acao("0005", "4");
        // Only these three elements are registered. Sheet 4's "77" is absent and raises the
        // element error, while sheet 3's "00" is written as "99" without one.
        elementos({"11", "30", "39"});
        // Two sheets of one classification are summed.
        dotacao({.ficha = 1, .dotac = 1000.5});
        // Sheet 1 takes the fixture's default date and still passes the March filter. So 1000.50 +
        // 500 becomes one record holding "0000000001500,50": a comma decimal separator, two
        // decimals, zero-padded to 16.
        dotacao({.ficha = 2, .dotac = 500, .dtInserir = "2024-03-11"});
        // Element "00": written "99", no error.
        dotacao({.ficha = 3, .codlo = "0200301", .funcao = "12", .subfuncao = "361", .programa = "0003",
                 .projativ = "1001", .natureza = "4.4.90.00", .fonro = "15400000", .dotac = 2000});
        // An element the court's table lacks, an invalid function, no source.
        dotacao({.ficha = 4, .funcao = "35", .projativ = "0005", .natureza = "3.3.90.77", .fonro = nullptr,
                 .dotac = 300, .dtInserir = "2024-03-15"});
        // Registered in January: sent by the January file only.
        dotacao({.ficha = 5, .natureza = "3.1.90.11", .dotac = 100, .dtInserir = "2024-01-05"});
        // Never sent: extra-budgetary, another entity, no function.
        dotacao({.ficha = 6, .dotac = 7, .extra = "S"});
        // Entity 2 is not the run's entity, so this sheet is never written.
        dotacao({.ficha = 7, .empresa = 2, .dotac = 8});
        // A null function keeps the sheet out of every month's file, and no function error is
        // raised for it.
        dotacao({.ficha = 8, .funcao = nullptr, .dotac = 9});
        // Function codes of sheets whose unit is not registered: checked, not written.
        dotacao({.ficha = 9, .codlo = "0999999", .funcao = "29", .dotac = 1});
        dotacao({.ficha = 11, .codlo = "0999999", .funcao = "99", .dotac = 1});
        // Of these three unregistered-unit sheets, only "29" shows up in March's errors; "99" and
        // "28" pass the function check.
        dotacao({.ficha = 12, .codlo = "0999999", .funcao = "28", .dotac = 1});
        // A function code that is not a number.
        dotacao({.ficha = 10, .funcao = "AB", .natureza = "3.3.90.30", .dotac = 10});
    }

    // Builds the expected function-code error line, with the entity fixed at 1. For example,
    // erroFuncao(4, "35") puts 4 after FICHA and 35 after FUNCAO in quotes.
    static QString erroFuncao(int ficha, const char* funcao)
    {
        return QString::fromUtf8("6|DOTAÇÃO|\"ENTIDADE \"1, \"FICHA. \"%1, \"FUNCAO. \"%2|"
                                 "CODIGO DA FUNÇÃO INVÁLIDO-CONFORME TABELA INTERNA 05 DO ROV-AD")
            .arg(ficha)
            .arg(QLatin1String(funcao));
    }
};

// March: sheets 1 and 2 are summed, sheet 5 (January) and sheets 6–8 are left out, and error lines
// are collected without stopping the file.
TEST_F(DotacaoArquivo, MarchSendsTheAllocationsRegisteredInMarch)
{
    referencia("03");
    dm->Dotacao(erros);

    // Sheet 4 has no source, so its source is written as "00000000". "AB" is written as-is even
    // though it raises a function error.
    const QList<QByteArray> esperado = {
        Z + "2024" + "0000200101" + "04" + "122" + "0002" + "002001" + "2" + "15000000" + "000000" + "3" + "3"
            + "90" + "39" + "0000000001500,50" + Z38,
        Z + "2024" + "0000200101" + "35" + "122" + "0002" + "000005" + "9" + "00000000" + "000000" + "3" + "3"
            + "90" + "77" + "0000000000300,00" + Z38,
        Z + "2024" + "0000200101" + "AB" + "122" + "0002" + "002001" + "2" + "15000000" + "000000" + "3" + "3"
            + "90" + "30" + "0000000000010,00" + Z38,
        Z + "2024" + "0000200301" + "12" + "361" + "0003" + "001001" + "1" + "15400000" + "000000" + "4" + "4"
            + "90" + "99" + "0000000002000,00" + Z38,
    };
    const QList<QByteArray> escrito = registros(arquivo("Dotacao.txt"));
    // Passing `esperado` through `ordenados` means the comparison does not depend on the order the
    // list is typed in.
    EXPECT_EQ(escrito, ordenados(esperado));
    for (const QByteArray& r : escrito)
        EXPECT_EQ(r.size(), 110);
    // Any month other than January adds the DT_INSERIR range to the extra-budgetary condition.
    EXPECT_EQ(dm->FILTRA_DATA, " AND (D.DT_INSERIR>= :DTINI AND D.DT_INSERIR<= :DTFIM) AND (D.EXTRA = 'N') ");
    // Errors were recorded, so the status is "0", yet `ARQUIVOEXPORTAR` stays true because records
    // were written.
    EXPECT_EQ(dm->STATUS_TXT, "0");
    EXPECT_TRUE(dm->ARQUIVOEXPORTAR);
    // The element error while writing; then the function check, by sheet.
    EXPECT_EQ(linhasErro(),
              QStringList({QString::fromUtf8("5|DOTAÇÃO|CATEC: 3.3.90.77  - UNIDADE: 0200101|ELEMENTO DE DESPESA INVÁLIDO"),
                           erroFuncao(4, "35"), erroFuncao(9, "29"), erroFuncao(10, "AB")}));
}

TEST_F(DotacaoArquivo, JanuarySendsEveryBudgetAllocation)
{
    referencia("01");
    dm->Dotacao(erros);

    const QList<QByteArray> escrito = registros(arquivo("Dotacao.txt"));
    // Five records: March's four classifications plus sheet 5, registered on 2024-01-05.
    ASSERT_EQ(escrito.size(), 5);
    EXPECT_TRUE(escrito.contains(Z + "2024" + "0000200101" + "04" + "122" + "0002" + "002001" + "2" + "15000000"
                                 + "000000" + "3" + "1" + "90" + "11" + "0000000000100,00" + Z38));
    // January drops the date range and keeps only the extra-budgetary condition.
    EXPECT_EQ(dm->FILTRA_DATA, " AND (D.EXTRA = 'N') ");
}

TEST_F(DotacaoArquivo, AMonthWithoutAllocationsLeavesAnEmptyFileAndChecksNoFunction)
{
    referencia("05");
    dm->Dotacao(erros);
    EXPECT_EQ(arquivo("Dotacao.txt"), QByteArray());
    EXPECT_EQ(dm->STATUS_TXT, "3");
    EXPECT_FALSE(dm->ARQUIVOEXPORTAR);
    // No sheet is selected, so not even sheets 4, 9 and 10 produce a function error.
    EXPECT_EQ(erros.RecordCount(), 0);
}
