/*
 * Seeds a budget fixture with actions, expense elements, decrees, six allocations and a set of
 * amendments, then runs the data module's budget-update export and checks the written records,
 * their width, the status text and the error log. SetUp must run in order: actions and elements
 * first, then decrees, then allocations, then amendments, which refer to allocations by ficha and
 * to decrees by number. The alteracao helper numbers each amendment from a per-fixture counter.
 * The first test expects only March amendments of entity 1; the second expects an empty April file
 * with status "3".
 */
#include <gtest/gtest.h>

#include "fixture_orcamento.h"

using namespace orcamento;

class AtualizacaoOrcamentariaArquivo : public FixtureOrcamento {
protected:
    void SetUp() override
    {
        FixtureOrcamento::SetUp();
        // Each action code is given a type, and the expected records show the code padded to six
        // digits followed by a digit: 2001 with type 2 gives 002001 then 2, 9999 (type 5) gives
        // 009999 then 0, and 0001 (type 3) gives 000001 then 9.
        acao("2001", "2");
        acao("1001", "1");
        acao("0001", "3");
        acao("9999", "5");
        elementos({"39", "51"});
        // All decrees are dated in March except 5/2024, dated in February; its amendment is
        // expected to be absent from the March file.
        exec("INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES ('12/2024', '1.400/2024', '2024-03-10')");
        exec("INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES ('13/2024', NULL, '2024-03-20')");
        exec("INSERT INTO CADDECRETO (DECRETO, LEI, DTLAN) VALUES ('5/2024', NULL, '2024-02-10')");
        // With an initial amount.
        dotacao({.ficha = 1, .dotac = 1000});
        // A new allocation (special credit): no initial amount.
        dotacao({.ficha = 2, .codlo = "0200301", .funcao = "12", .subfuncao = "361", .programa = "0003",
                 .projativ = "1001", .natureza = "4.4.90.51", .fonro = "15400000"});
        // Reserve: action type 5, no element.
        dotacao({.ficha = 3, .codlo = "0200201", .funcao = "99", .subfuncao = "999", .programa = "9999",
                 .projativ = "9999", .natureza = "9.9.99.", .dotac = 500});
        // Unknown element and no source; debt action (type 3).
        dotacao({.ficha = 4, .codlo = "0200201", .funcao = "28", .subfuncao = "843", .programa = "0002",
                 .projativ = "0001", .natureza = "3.3.90.77", .fonro = nullptr, .dotac = 200});
        // Known element, no source.
        dotacao({.ficha = 5, .codlo = "0200501", .funcao = "15", .subfuncao = "451", .programa = "0005",
                 .natureza = "3.3.90.39", .fonro = nullptr, .dotac = 10});
        // Another entity's.
        dotacao({.ficha = 6, .empresa = 2, .dotac = 10});

        // Each amendment takes an allocation, a decree, a change type IE and a signed value. The
        // expected rows show the value unsigned and a two-digit code that depends on IE, sign and
        // initial amount: a positive IE 1 gives 04 on ficha 1 (initial 1000) but 08 on ficha 2
        // (none), and a negative IE 1 gives 11 on both.
        alteracao(1, "12/2024", "1", 300);
        alteracao(1, "13/2024", "1", -100);
        alteracao(2, "12/2024", "1", 80000);
        alteracao(2, "13/2024", "1", -10);
        alteracao(3, "13/2024", "8", -50);
        alteracao(3, "12/2024", "2", 20);
        alteracao(4, "12/2024", "7", 40);
        alteracao(5, "12/2024", "4", 7);
        // Cancelling movements (sum 0), another month, another entity.
        alteracao(1, "12/2024", "3", 5);
        // The +5 and -5 share allocation, decree and IE, and no IE 3 row is expected, so they must
        // net out.
        alteracao(1, "12/2024", "3", -5);
        // Dated 2024-02-10, outside the March reference month.
        alteracao(1, "5/2024", "1", 999, "2024-02-10");
        // Ficha 6 belongs to entity 2, so this amendment is expected to be left out.
        alteracao(6, "12/2024", "1", 50);
    }

    void alteracao(int ficha, const char* decreto, const char* ie, double valor, const char* data = "2024-03-15")
    {
        // nlanc is incremented before the insert, so the first amendment gets NLANC 1 and each
        // later one the next integer.
        exec("INSERT INTO DESALD (NLANC, FICHA, DTLAN, DECRETO, IE, VALOR) VALUES (:N, :F, :D, :DE, :IE, :V)",
             {{"N", ++nlanc}, {"F", ficha}, {"D", QDate::fromString(QString::fromLatin1(data), Qt::ISODate)},
              {"DE", decreto}, {"IE", ie}, {"V", valor}});
    }

    int nlanc = 0;
};

TEST_F(AtualizacaoOrcamentariaArquivo, AmendmentsOfTheMonthWithTheirChangeTypes)
{
    referencia("03");
    // Errors found during the export are appended to erros, which linhasErro reads back below.
    dm->AtualizacaoOrcamentaria(erros);

    // Unit to source, the marker, the decree kind and number.
    const QByteArray f1 = "2024" + QByteArray("0000200101") + "04" + "122" + "0002" + "002001" + "2" + "15000000" + Z + "1";
    const QByteArray f2 = "2024" + QByteArray("0000200301") + "12" + "361" + "0003" + "001001" + "1" + "15400000" + Z + "1";
    const QByteArray f3 = "2024" + QByteArray("0000200201") + "99" + "999" + "9999" + "009999" + "0" + "15000000" + Z + "1";
    const QByteArray f4 = "2024" + QByteArray("0000200201") + "28" + "843" + "0002" + "000001" + "9" + "00000000" + Z + "1";
    const QByteArray f5 = "2024" + QByteArray("0000200501") + "15" + "451" + "0005" + "002001" + "2" + "00000000" + Z + "1";
    const QByteArray d12 = "122024202";
    const QByteArray d13 = "132024202";
    const QList<QByteArray> esperado = {
        Z + f1 + d12 + "04" + "3" + "3" + "90" + "39" + "0000000000300,00" + Z,   // IE 1, +, initial amount
        Z + f1 + d13 + "11" + "3" + "3" + "90" + "39" + "0000000000100,00" + Z,   // IE 1, -
        Z + f2 + d12 + "08" + "4" + "4" + "90" + "51" + "0000000080000,00" + Z,   // IE 1, +, new allocation
        Z + f2 + d13 + "11" + "4" + "4" + "90" + "51" + "0000000000010,00" + Z,   // IE 1, -, new allocation
        Z + f3 + d13 + "12" + "9" + "9" + "99" + "99" + "0000000000050,00" + Z,   // IE 8, -
        Z + f3 + d12 + "03" + "9" + "9" + "99" + "99" + "0000000000020,00" + Z,   // IE 2
        Z + f4 + d12 + "00" + "3" + "3" + "90" + "77" + "0000000000040,00" + Z,   // IE 7: no type
        Z + f5 + d12 + "01" + "3" + "3" + "90" + "39" + "0000000000007,00" + Z,   // IE 4
    };
    const QList<QByteArray> escrito = registros(arquivo("AtualizacaoOrcamentaria.txt"));
    EXPECT_EQ(escrito, ordenados(esperado));
    for (const QByteArray& r : escrito)
        EXPECT_EQ(r.size(), 90);
    // This run logs errors and ends with status "0".
    EXPECT_EQ(dm->STATUS_TXT, "0");

    // The unknown element's row gets only the element error (the source
    // error finds the same label and identifier).
    QStringList log = linhasErro();
    // Both lists are sorted so the check does not depend on the order in which errors are logged.
    log.sort();
    QStringList esperados = {
        QString::fromUtf8("12|ATUALIZACAO ORCAMENTARIA|DECRETO: 12/2024 - IE: 7|TIPO DE ALTERAÇÃO ORÇAMENTÁRIA INVÁLIDO"),
        QString::fromUtf8("5|DOTAÇÃO|CATEC: 3.3.90.77  - UNIDADE: 0200201|ELEMENTO DE DESPESA INVÁLIDO"),
        QString::fromUtf8("5|DOTAÇÃO|CATEC: 3.3.90.39  - UNIDADE: 0200501|FONTE DE RECURSO DE DESPESA INVÁLIDO"),
    };
    esperados.sort();
    EXPECT_EQ(log, esperados);
}

TEST_F(AtualizacaoOrcamentariaArquivo, AMonthWithoutAmendments)
{
    referencia("04");
    dm->AtualizacaoOrcamentaria(erros);
    EXPECT_EQ(arquivo("AtualizacaoOrcamentaria.txt"), QByteArray());
    // With no amendments in April the file is empty, the status is "3" and nothing is logged.
    EXPECT_EQ(dm->STATUS_TXT, "3");
    EXPECT_EQ(erros.RecordCount(), 0);
}
