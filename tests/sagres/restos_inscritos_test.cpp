/*
 * Exercises the export of carried-over commitments and the export of their reversals.
 * FixtureRestos seeds allocation sheets and offers resto() and parcela(), which insert commitments
 * into DESPES and instalments into DESSUB. RestosInscritos adds a temporary installation whose
 * element and sub-element XML tables and orderer terms the checks consult. Each test inserts rows,
 * calls referencia() with the month and runs dm->RestosInscritos or dm->EstornoRestos. It then
 * compares the text file, split field by field through kLayoutRestos, and the sorted error lines.
 */
#include <gtest/gtest.h>

#include <QDir>

#include <memory>

#include "core/uTabelasTCE.h"
#include "fixture_despesa.h"
#include "installation.h"
#include "platform/packet.h"

using namespace despesa;

// Commitments of 2023 on carried-over allocations (BALCO 3211...), with the
// classification they were made under (CODLO_ANT, CFPRO_ANT, CATEC_ANT).
class FixtureRestos : public FixtureDespesa {
protected:
    void SetUp() override
    {
        FixtureDespesa::SetUp();
        // The tests expect sheet 1 (flag N) to be left out as a budget allocation. Sheets 7 and 8
        // are entity 1's carried-over sheets, and their sources 15000000 and 15400000 reappear in
        // the expected rows. The tests treat sheet 9 as another entity's.
        dotacao(1, 1, "0200301", "04", "122", "0001", "2001", "30", "N", "15000000");
        dotacao(7, 1, "0200301", "04", "122", "0001", "2001", "30", "S", "15000000", "321101");
        dotacao(8, 1, "0200301", "04", "122", "0001", "2001", "30", "S", "15400000", "321102");
        dotacao(9, 2, "0200301", "04", "122", "0001", "2001", "30", "S", "15000000", "321101");
    }

    // The defaults describe an ordinary commitment, so each test names only what it varies. Rows
    // that keep the default produ expect kServicos as their description.
    struct Resto {
        int pkemp, nempg, ficha, codif;
        const char* data;
        double valor;
        const char* codlo = "0200301";
        const char* cfpro = "04.122.0001.2001";
        const char* catec = "3.3.90.30.07";
        const char* tpem = "OR";
        const char* licit = nullptr;
        const char* proclic = nullptr;
        const char* produ = kDescricaoLonga;
        // Zero is written as NULL, meaning no linked commitment. Reversals set it to the PKEMP
        // they reverse.
        int pkempa = 0;
    };

    void resto(const Resto& e)
    {
        // A null pointer becomes a null QVariant, so the column is stored NULL. Setting produ =
        // nullptr is how a test gets the required-description error, or NAO INFORMADO in a
        // reversal.
        auto texto = [](const char* v) { return v ? QVariant(QString::fromUtf8(v)) : QVariant(); };
        exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, LICIT, PROCLIC, PRODU, CODLO_ANT, "
             "CFPRO_ANT, CATEC_ANT, PKEMPA) VALUES (:PK, :N, :F, :C, :D, :V, :T, :L, :PR, :PRODU, :LO, :CF, :CA, :PA)",
             {{"PK", e.pkemp}, {"N", e.nempg}, {"F", e.ficha}, {"C", e.codif},
              {"D", QDate::fromString(e.data, Qt::ISODate)}, {"V", e.valor}, {"T", e.tpem}, {"L", texto(e.licit)},
              {"PR", texto(e.proclic)}, {"PRODU", texto(e.produ)}, {"LO", texto(e.codlo)}, {"CF", texto(e.cfpro)},
              {"CA", texto(e.catec)}, {"PA", e.pkempa ? QVariant(e.pkempa) : QVariant()}});
    }

    // An instalment liquidated on `liquidacao` and, when `pago`, paid on `pagamento`.
    void parcela(int pkemp, int numsub, const char* liquidacao, double valor, const char* pagamento = nullptr,
                 double pago = 0)
    {
        // Without a payment date, both DTPAG and VAPAG are NULL whatever pago holds.
        exec("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, DTPAG, VAPAG) VALUES (:P, :N, :D, :V, :DP, :VP)",
             {{"P", pkemp}, {"N", numsub}, {"D", QDate::fromString(liquidacao, Qt::ISODate)}, {"V", valor},
              {"DP", pagamento ? QVariant(QDate::fromString(pagamento, Qt::ISODate)) : QVariant()},
              {"VP", pagamento ? QVariant(pago) : QVariant()}});
    }
};

namespace {

// Widths of the fields that campos() splits a line into; they add up to 688, the line length
// checked below. Index 13 (width 3) is the sub-element, 15 (width 10) the commitment number and 19
// (width 510) the description.
const QList<int> kLayoutRestos = {6, 4, 10, 2, 3, 4, 6, 1, 6, 1, 1, 2, 2, 3, 2, 10, 1, 8, 16, 510, 14, 8, 16, 16, 11, 9, 2, 8, 6};

// The description expected for each commitment left at the default produ, upper-cased and padded
// to 510.
const QByteArray kServicos = "SERVICOS DE MANUTENCAO PREDIAL DAS ESCOLAS DA REDE MUNICIPAL";

} // namespace

class RestosInscritos : public FixtureRestos {
protected:
    void SetUp() override
    {
        FixtureRestos::SetUp();
        // ASSERT_NO_FATAL_FAILURE ends SetUp if the installation fails, before tabdef is used in a
        // path.
        ASSERT_NO_FATAL_FAILURE(CriaInstalacaoTabdef(instalacao, tabdef));

        // The element table is loaded into dm->cdsElemXML here. The sub-element table is only
        // written as a file, and a test that deletes that file gets sub-elements taken from the
        // classification.
        platform::DataPacket elementos;
        elementos.fields = {{"CODIGO", platform::FieldType::String, 256}, {"DESCRICAO", platform::FieldType::String, 256}};
        for (const char* codigo : {"11", "30", "39"})
            elementos.rows.append({0, {QString::fromLatin1(codigo), QStringLiteral("x")}});
        platform::writeXmlPacketFile(tabdef + "MORVA_ELEMENTODESP_2020.XML", elementos);
        ASSERT_TRUE(CarregaTabelaTCE(dm->cdsElemXML, TabelaTCE::ElementoDespesa, tabdef));
        platform::DataPacket subs;
        subs.fields = {{"ELEMENTO", platform::FieldType::String, 256}, {"SUB", platform::FieldType::String, 256},
                       {"DESCRICAO", platform::FieldType::String, 256}};
        // The pairs 30/999, 39/005 and 11/1 turn classifications ending .30.07, .39.05 and .11.03
        // into 999, 005 and 001. 4.4.90.52.00 matches no pair and is logged as not valid.
        subs.rows = {{0, {"30", "999", "a"}}, {0, {"39", "005", "b"}}, {0, {"11", "1", "c"}}};
        platform::writeXmlPacketFile(tabdef + "MORVA_SUBELEMDESP_2020.XML", subs);

        // Written as 11122233344 in the rows of unit 0200301, the unit with the open term.
        exec("INSERT INTO QUIVA_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (1, '111.222.333-44', 'Ordenador')");
        // An open term (no end date) and a term that ended before the opening date.
        exec("INSERT INTO QUIVA_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
             "VALUES (1, 1, '0200301', '2023-01-01', NULL)");
        // Neither term of unit 0200401 applies in January, so that row expects a blank CPF and the
        // missing-orderer error.
        exec("INSERT INTO QUIVA_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
             "VALUES (3, 1, '0200401', '2023-01-01', '2023-12-31')");
        // A term that starts after the opening date does not count.
        exec("INSERT INTO QUIVA_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
             "VALUES (2, 1, '0200401', '2024-01-02', '2024-12-31')");
    }

    // The installation is released after the base teardown, so it still exists while the base
    // fixture tears down.
    void TearDown() override
    {
        FixtureRestos::TearDown();
        instalacao.reset();
    }

    std::unique_ptr<testsupport::TempInstallation> instalacao;
    QString tabdef;
};

TEST_F(RestosInscritos, JanuaryRecordsWithBalancesDerivationsAndChecks)
{
    // Processed in part: 5000 committed, 3000 liquidated, 1000 paid in 2023.
    resto({.pkemp = 1, .nempg = 101, .ficha = 7, .codif = 1, .data = "2023-10-05", .valor = 5000,
           .licit = "PREGAO PRESENCIAL", .proclic = "123/15"});
    // For 101: 5000 committed, 3000 liquidated and 1000 paid give 2000 liquidated but unpaid, then
    // 2000 not liquidated. These are the two amounts in its expected row, in that order.
    parcela(1, 1, "2023-12-10", 3000, "2023-12-20", 1000);
    // Supplier without document, project not registered, short description.
    resto({.pkemp = 2, .nempg = 102, .ficha = 8, .codif = 2, .data = "2023-11-20", .valor = 800,
           .cfpro = "04.122.0001.9999", .catec = "3.3.90.39.05", .tpem = "XX", .licit = "DISPENSA",
           .proclic = "7/23", .produ = "Servico de limpeza"});
    // Payroll of a unit without orderer at the opening date, no programme classification.
    resto({.pkemp = 3, .nempg = 103, .ficha = 7, .codif = 3, .data = "2023-09-01", .valor = 2500,
           .codlo = "0200401", .cfpro = "", .catec = "3.1.90.11.03", .tpem = "ES"});
    // A unit "99...": one error, no other check, blank creditor.
    resto({.pkemp = 4, .nempg = 104, .ficha = 8, .codif = 1, .data = "2023-12-01", .valor = 1200,
           .codlo = "9900001", .catec = "4.4.90.52.00", .tpem = "GL", .licit = "CONCORRENCIA", .proclic = "5/2022"});
    // Left out: a budget allocation, a commitment of the new year, one paid in
    // full, another entity.
    resto({.pkemp = 5, .nempg = 105, .ficha = 1, .codif = 1, .data = "2023-10-01", .valor = 100});
    resto({.pkemp = 6, .nempg = 106, .ficha = 7, .codif = 1, .data = "2024-01-10", .valor = 100});
    // The instalment below pays it in full, so nothing is left to carry over.
    resto({.pkemp = 7, .nempg = 107, .ficha = 7, .codif = 1, .data = "2023-10-01", .valor = 100});
    parcela(7, 1, "2023-10-02", 100, "2023-10-03", 100);
    resto({.pkemp = 8, .nempg = 108, .ficha = 9, .codif = 1, .data = "2023-10-01", .valor = 100});
    // Only January writes rows; the next test gets an empty file for March.
    referencia("01");
    dm->RestosInscritos(erros);

    // Traced from the inputs: PROCLIC 123/15 becomes 001232015 and 5/2022 becomes 000052022, while
    // 7/23 and NULL become nine blanks. The empty CFPRO of 103 becomes zeros. Amounts take 16
    // characters with a decimal comma.
    const QList<QByteArray> esperado = {
        Z + "2023" + "0000200301" + "04" + "122" + "0001" + "002001" + "2" + Z + "3" + "3" + "90" + "30" + "999" + "00"
            + "0000000101" + "1" + "05102023" + "0000000005000,00" + pad(kServicos, 510) + "12345678000190"
            + "15000000" + "0000000002000,00" + "0000000002000,00" + "11122233344" + "001232015" + "30" + "00000000" + Z,
        Z + "2023" + "0000200301" + "04" + "122" + "0001" + "009999" + "0" + Z + "3" + "3" + "90" + "39" + "005" + "06"
            + "0000000102" + " " + "20112023" + "0000000000800,00" + pad("SERVICO DE LIMPEZA", 510) + "00000000000002"
            + "15400000" + "0000000000000,00" + "0000000000800,00" + "11122233344" + QByteArray(9, ' ') + "39"
            + "00000000" + Z,
        Z + "2023" + "0000200401" + "00" + "000" + "0000" + "000000" + "0" + Z + "3" + "1" + "90" + "11" + "001" + "09"
            + "0000000103" + "2" + "01092023" + "0000000002500,00" + pad(kServicos, 510) + "00000000000000"
            + "15000000" + "0000000000000,00" + "0000000002500,00" + QByteArray(11, ' ') + QByteArray(9, ' ') + "11"
            + "00000000" + Z,
        Z + "2023" + "0009900001" + "04" + "122" + "0001" + "002001" + "2" + Z + "4" + "4" + "90" + "52" + "000" + "01"
            + "0000000104" + "3" + "01122023" + "0000000001200,00" + pad(kServicos, 510) + QByteArray(14, ' ')
            + "15400000" + "0000000000000,00" + "0000000001200,00" + QByteArray(11, ' ') + "000052022" + "52"
            + "00000000" + Z,
    };
    const QList<QByteArray> linhas = linhasOrdenadas("RestosInscritos.txt");
    ASSERT_EQ(linhas.size(), esperado.size());
    for (int i = 0; i < linhas.size(); ++i) {
        // Because 688 is the sum of kLayoutRestos, a wrong width anywhere shows up here.
        EXPECT_EQ(linhas[i].size(), 688);
        // Comparing split fields points a failure at the field that differs, and i names the row.
        EXPECT_EQ(campos(linhas[i], kLayoutRestos), campos(esperado[i], kLayoutRestos)) << i;
    }
    // The run writes rows yet ends with status 0 because errors were logged. ANO reads 2024 while
    // each row's year field reads 2023.
    EXPECT_EQ(dm->STATUS_TXT, "0");
    EXPECT_TRUE(dm->ARQUIVOEXPORTAR);
    EXPECT_EQ(dm->ANO, "2024");

    // Both lists are sorted, so the order in which the checks log does not matter.
    QStringList log = linhasErro();
    log.sort();
    QStringList esperadoLog = {
        QString::fromUtf8("24|RESTOS INSCRITOS|2|CPF/CNPJ CREDOR INVALIDO"),
        QString::fromUtf8("24|RESTOS INSCRITOS|EMPENHO: 102  - ENTIDADE: 1|EMPENHO - PROJETO ATIVIDADE INVALIDO(9999)"),
        QString::fromUtf8("24|RESTOS INSCRITOS|0200401|UNIDADE ORÇ. SEM ORDENADOR DE DESPESA"),
        QString::fromUtf8("24|RESTOS INSCRITOS|EMPENHO: 103  - ENTIDADE: 1|EMPENHO - FUNCAO, SUB, PROG,PROJATIV IVALIDO"),
        QString::fromUtf8("24|RESTOS INSCRITOS|EMPENHO: 104  - ENTIDADE: 1|EMPENHO/ENTIDADE - UNIDADE ORÇAMENTÁRIA INVÁLIDA"),
        QString::fromUtf8("24|RESTOS INSCRITOS|104|SUBELEMENTO INFORMADO NO EMPENHO - [4.4.90.52 (000) ] NÃO É VÁLIDO"),
    };
    esperadoLog.sort();
    EXPECT_EQ(log, esperadoLog);
}

TEST_F(RestosInscritos, OtherMonthsLeaveAnEmptyFileWithStatusOneAndJanuaryWithoutRowsThree)
{
    resto({.pkemp = 1, .nempg = 101, .ficha = 7, .codif = 1, .data = "2023-10-05", .valor = 5000});
    referencia("03");
    dm->RestosInscritos(erros);
    EXPECT_TRUE(arquivo("RestosInscritos.txt").isEmpty());
    EXPECT_EQ(dm->STATUS_TXT, "1");
    EXPECT_FALSE(dm->ARQUIVOEXPORTAR);

    // No commitment of entity 2 exists here, so January yields no rows: status 3 and an empty
    // error log.
    dm->FILTRO_EMPRESA = QStringLiteral(" AND (TABEMPRESA.EMPRESA IN (2)) ");
    referencia("01");
    dm->RestosInscritos(erros);
    EXPECT_TRUE(arquivo("RestosInscritos.txt").isEmpty());
    EXPECT_EQ(dm->STATUS_TXT, "3");
    EXPECT_EQ(erros.RecordCount(), 0);
}

TEST_F(RestosInscritos, DescriptionsAndSubElementsWithoutTheTable)
{
    // Without the sub-element table, the sub-element comes from CATEC 3.3.90.30.07 as 007.
    ASSERT_TRUE(QFile::remove(tabdef + "MORVA_SUBELEMDESP_2020.XML"));
    // 600 characters are cut to the field's 510, and no error is logged for it.
    const QByteArray longa = QByteArray(600, 'A');
    resto({.pkemp = 1, .nempg = 101, .ficha = 7, .codif = 1, .data = "2023-10-05", .valor = 10, .produ = longa.constData()});
    // Exactly 49 characters, one under the 50 the check asks for. It is logged and still written
    // upper-cased.
    resto({.pkemp = 2, .nempg = 102, .ficha = 7, .codif = 1, .data = "2023-10-05", .valor = 10,
           .produ = "Texto com quarenta e nove caracteres no historico"});
    // A NULL description writes 510 blanks and logs the required-field error.
    resto({.pkemp = 3, .nempg = 103, .ficha = 7, .codif = 1, .data = "2023-10-05", .valor = 10, .produ = nullptr});
    referencia("01");
    dm->RestosInscritos(erros);

    const QList<QByteArray> linhas = linhasOrdenadas("RestosInscritos.txt");
    ASSERT_EQ(linhas.size(), 3);
    QMap<QByteArray, QByteArray> descricao;
    for (const QByteArray& linha : linhas) {
        const QList<QByteArray> c = campos(linha, kLayoutRestos);
        descricao[c[15]] = c[19];
        EXPECT_EQ(c[13], "007");   // no table: the sub-element goes as derived
    }
    EXPECT_EQ(descricao["0000000101"], longa.left(510));
    EXPECT_EQ(descricao["0000000102"], pad("TEXTO COM QUARENTA E NOVE CARACTERES NO HISTORICO", 510));
    EXPECT_EQ(descricao["0000000103"], QByteArray(510, ' '));
    QStringList log = linhasErro();
    log.sort();
    EXPECT_EQ(log, QStringList({
                       QString::fromUtf8("24|RESTOS INSCRITOS|EMPENHO: 102  - ENTIDADE: 1|HISTÓRIO MENOR QUE 50 CARACTERES"),
                       QString::fromUtf8("24|RESTOS INSCRITOS|EMPENHO: 103  - ENTIDADE: 1|HISTÓRICO É DE PREENCHIMENTO OBRIGATÓRIO"),
                   }));
}

TEST_F(FixtureRestos, CarriedOverReversalsOfTheMonth)
{
    // 101 and 102 are 2023 commitments on carried-over sheets. 103 is a 2024 commitment on sheet
    // 1, so its reversal stays out.
    resto({.pkemp = 1, .nempg = 101, .ficha = 7, .codif = 1, .data = "2023-10-05", .valor = 5000});
    resto({.pkemp = 2, .nempg = 102, .ficha = 8, .codif = 2, .data = "2023-11-20", .valor = 800});
    resto({.pkemp = 3, .nempg = 103, .ficha = 1, .codif = 2, .data = "2024-02-20", .valor = 800});
    // A negative amount linked to 101: the file writes 300,50 without sign, turns CR LF into two
    // spaces and upper-cases the text into 120 characters.
    resto({.pkemp = 10, .nempg = 501, .ficha = 7, .codif = 1, .data = "2024-03-10", .valor = -300.5,
           .produ = "Cancelamento parcial\r\ndo saldo", .pkempa = 1});
    // A NULL description is written as NAO INFORMADO.
    resto({.pkemp = 11, .nempg = 502, .ficha = 8, .codif = 2, .data = "2024-03-15", .valor = -100, .produ = nullptr,
           .pkempa = 2});
    // Left out: a reversal of this year's commitment, one in April, another entity.
    resto({.pkemp = 12, .nempg = 503, .ficha = 1, .codif = 2, .data = "2024-03-15", .valor = -10, .pkempa = 3});
    // Dated after the reference month 03, so this reversal stays out.
    resto({.pkemp = 13, .nempg = 504, .ficha = 7, .codif = 1, .data = "2024-04-01", .valor = -10, .pkempa = 1});
    resto({.pkemp = 14, .nempg = 505, .ficha = 9, .codif = 1, .data = "2024-03-15", .valor = -10});
    referencia("03");
    dm->EstornoRestos(erros);

    const QList<QByteArray> esperado = {
        Z + "2023" + "0000200301" + "0000000101" + "0000501" + "10032024" + "0000000000300,50"
            + pad("CANCELAMENTO PARCIAL  DO SALDO", 120) + "0" + Z,
        Z + "2023" + "0000200301" + "0000000102" + "0000502" + "15032024" + "0000000000100,00"
            + pad("NAO INFORMADO", 120) + "0" + Z,
    };
    EXPECT_EQ(linhasOrdenadas("EstornoRestos.txt"), esperado);
    EXPECT_EQ(esperado.first().size(), 188);
    EXPECT_EQ(dm->STATUS_TXT, "1");
    EXPECT_EQ(erros.RecordCount(), 0);

    // May has no reversals, so the status becomes 3 instead of 1.
    referencia("05");
    dm->EstornoRestos(erros);
    EXPECT_EQ(dm->STATUS_TXT, "3");
}
