/*
 * Exercises the commitment writers. `Empenhos` writes 645-byte records to Empenhos.txt, and
 * `EmpenhoEstorno` and `EmpenhoReforco` write reversals and reinforcements. SetUp makes a
 * temporary installation with a table-definition folder and writes the court's element and
 * sub-element tables into it. It adds six allocations, and expense orderers for unit 0200301 (open
 * term) and 0200401 (term ended 2024-02-29). Each test adds commitments, sets the reference month
 * and runs a writer. The checks split fields with `kLayoutEmpenhos` and cover `STATUS_TXT` and the
 * error lines, which follow commitment order.
 */
#include <gtest/gtest.h>

#include <QDir>

#include <memory>

#include "core/uTabelasTCE.h"
#include "fixture_despesa.h"
#include "installation.h"
#include "platform/packet.h"

using namespace despesa;

namespace {

// Field widths of one Empenhos record; they add up to 645. The tests use zero-based indexes: 13 is
// the sub-element, 14 the modality, 15 the number, 19 the 510-byte description, 20 the creditor,
// 21 the tender and 23 the orderer's CPF.
const QList<int> kLayoutEmpenhos = {6, 4, 10, 2, 3, 4, 6, 1, 6, 1, 1, 2, 2, 3, 2, 7, 1, 8, 16, 510, 14, 9, 8, 11, 2, 6};

} // namespace

class Empenhos : public FixtureDespesa {
protected:
    void SetUp() override
    {
        FixtureDespesa::SetUp();
        // Creates the installation and fills `tabdef`. It must succeed before `tabelasDoTribunal`
        // writes into that folder, so a fatal failure here ends SetUp.
        ASSERT_NO_FATAL_FAILURE(CriaInstalacaoTabdef(instalacao, tabdef));
        tabelasDoTribunal();

        // Arguments: sheet, entity, unit, function, subfunction, program, action, element,
        // extra-budgetary mark and source. Sheet 3 has no element or source, sheet 4 is
        // extra-budgetary, sheet 5 belongs to entity 2, and sheet 6 has no source.
        dotacao(1, 1, "0200301", "04", "122", "0001", "2001", "30", "N", "15000000");
        dotacao(2, 1, "0200301", "12", "361", "0002", "1001", "00", "N", "15400000");
        dotacao(3, 1, "0200401", "10", "301", "0003", "0005", nullptr, "N", nullptr);
        dotacao(4, 1, "0200301", "04", "122", "0001", "2001", "30", "S", "15000000");
        dotacao(5, 2, "0200301", "04", "122", "0001", "2001", "30", "N", "15000000");
        dotacao(6, 1, "0200301", "04", "122", "0001", "2001", "30", "N", nullptr);
        // The agent's CPF is expected in records as the digits only, "11122233344".
        exec("INSERT INTO QUIVA_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (1, '111.222.333-44', 'Ordenador')");
        // The orderer's term is open (no end date); the other unit's ended before March.
        exec("INSERT INTO QUIVA_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
             "VALUES (1, 1, '0200301', '2024-01-01', NULL)");
        // This term ends before March, so sheet 3's commitment gets "00000000000" as orderer and a
        // "SEM ORDENADOR" error.
        exec("INSERT INTO QUIVA_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
             "VALUES (3, 1, '0200401', '2024-01-01', '2024-02-29')");
    }

    void TearDown() override
    {
        FixtureDespesa::TearDown();
        // The installation is released only after the fixture's own teardown has run.
        instalacao.reset();
    }

    // The court's element table (loaded by the run) and sub-element table
    // (loaded by the writer) in the table-definition folder.
    void tabelasDoTribunal()
    {
        // Every packet field is declared 256 long.
        auto campo = [](const char* nome) {
            platform::PacketField f;
            f.name = QString::fromLatin1(nome);
            f.size = 256;
            return f;
        };
        platform::DataPacket elementos;
        elementos.fields = {campo("CODIGO"), campo("DESCRICAO")};
        for (const char* codigo : {"11", "30", "39", "52"})
            elementos.rows.append({0, {QString::fromLatin1(codigo), QStringLiteral("x")}});
        platform::writeXmlPacketFile(tabdef + "MORVA_ELEMENTODESP_2020.XML", elementos);
        // The element table is loaded into `dm->cdsElemXML` here. The sub-element file is only
        // written, so removing it before a run changes what the writer finds.
        ASSERT_TRUE(CarregaTabelaTCE(dm->cdsElemXML, TabelaTCE::ElementoDespesa, tabdef));

        platform::DataPacket subs;
        subs.fields = {campo("ELEMENTO"), campo("SUB"), campo("DESCRICAO")};
        // Three element/sub pairs. Only the sub-element column and the SUBELEMENTO errors change
        // when this file is removed.
        subs.rows = {{0, {"30", "01", "a"}}, {0, {"39", "999", "b"}}, {0, {"11", "1", "c"}}};
        platform::writeXmlPacketFile(tabdef + "MORVA_SUBELEMDESP_2020.XML", subs);
    }

    // The month's commitments of the checks below, and rows the file leaves out.
    void empenhosDoMes()
    {
        // Commitment 15 with a long description and tender "15/23", which is written as
        // "000152023".
        empenho({.pkemp = 1, .nempg = 15, .ficha = 1, .codif = 1, .data = "2024-03-05", .valor = 1234.5,
                 .desdobro = "01", .licit = "PREGAO ELETRONICO", .proclic = "15/23", .produ = kDescricao});
        // A null description becomes "NADA INFORMADO" padded to 510 and raises the history-length
        // error. This commitment also raises the creditor document error.
        empenho({.pkemp = 2, .nempg = 16, .ficha = 2, .codif = 2, .data = "2024-03-06", .valor = 98765.43,
                 .tpem = "ES", .natureza = "3.1.90.11", .desdobro = "03", .produ = nullptr});
        // "15/2023" with DISPENSA is expected as nine blanks, and the commitment's own source
        // "15000001" is written instead of the sheet's.
        empenho({.pkemp = 3, .nempg = 17, .ficha = 1, .codif = 2, .data = "2024-03-07", .valor = 500,
                 .natureza = "3.3.90.39", .desdobro = "07", .licit = "DISPENSA", .proclic = "15/2023",
                 .fonro = "15000001", .reforco = ""});
        // Sheet 3 lies in unit 0200401, so this record has no orderer and the source "000000  ".
        // Type "XX" is written as a blank and "123456/23" as "234562023".
        empenho({.pkemp = 4, .nempg = 18, .ficha = 3, .codif = 3, .data = "2024-03-08", .valor = 10, .tpem = "XX",
                 .natureza = "3.3.90.36", .desdobro = "02", .licit = "CONCORRENCIA PUBLICA", .proclic = "123456/23"});
        empenho({.pkemp = 5, .nempg = 19, .ficha = 1, .codif = 1, .data = "2024-03-09", .valor = 20, .tpem = "GL",
                 .natureza = "3.3.90.52", .desdobro = "01", .licit = "TOMADA DE PRECOS", .proclic = "15/A",
                 .produ = "Compra de material de escritório"});
        // Sheet 6 has no source, which raises the source error; with no sub-element value, the
        // record gets "999".
        empenho({.pkemp = 6, .nempg = 20, .ficha = 6, .codif = 1, .data = "2024-03-10", .valor = 30, .tpem = "AD",
                 .licit = "CONVITE"});
        empenho({.pkemp = 7, .nempg = 21, .ficha = 1, .codif = 1, .data = "2024-03-11", .valor = 40, .tpem = "RD",
                 .desdobro = "AB", .licit = "LEILAO", .proclic = "9/24"});
        // A reinforcement, a reversal, extra-budgetary, another entity, other months, no amount.
        empenho({.pkemp = 8, .nempg = 22, .ficha = 1, .codif = 1, .data = "2024-03-12", .valor = 50, .reforco = "S", .pkempa = 1});
        empenho({.pkemp = 9, .nempg = 15, .ficha = 1, .codif = 1, .data = "2024-03-13", .valor = -100, .pkempa = 1});
        empenho({.pkemp = 10, .nempg = 23, .ficha = 4, .codif = 1, .data = "2024-03-05", .valor = 10});
        empenho({.pkemp = 11, .nempg = 24, .ficha = 5, .codif = 1, .data = "2024-03-05", .valor = 10});
        empenho({.pkemp = 12, .nempg = 25, .ficha = 1, .codif = 1, .data = "2024-04-01", .valor = 10});
        empenho({.pkemp = 13, .nempg = 26, .ficha = 1, .codif = 1, .data = "2024-02-29", .valor = 10});
        empenho({.pkemp = 14, .nempg = 27, .ficha = 1, .codif = 1, .data = "2024-03-14", .valor = 0});
    }

    std::unique_ptr<testsupport::TempInstallation> instalacao;
    QString tabdef;
};

// The date is written as DDMMYYYY ("05032024"), the amount as "0000000001234,50", and `kDescricao`
// in its cleaned form padded to 510.
TEST_F(Empenhos, RecordOf645Characters)
{
    empenho({.pkemp = 1, .nempg = 15, .ficha = 1, .codif = 1, .data = "2024-03-05", .valor = 1234.5,
             .desdobro = "01", .licit = "PREGAO ELETRONICO", .proclic = "15/23", .produ = kDescricao});
    referencia("03");
    dm->Empenhos(erros);

    const QByteArray esperado = Z + "2024" + "0000200301" + "04" + "122" + "0001" + "002001" + "2" + Z + "3" + "3"
        + "90" + "30" + "001" + "00" + "0000015" + "1" + "05032024" + "0000000001234,50" + pad(kDescricaoLimpa, 510)
        + "12345678000190" + "000152023" + "15000000" + "11122233344" + "30" + Z + CRLF;
    EXPECT_EQ(arquivo("Empenhos.txt"), esperado);
    // 645 bytes plus CRLF.
    EXPECT_EQ(esperado.size(), 645 + 2);
    EXPECT_EQ(dm->STATUS_TXT, "1");
    EXPECT_TRUE(dm->ARQUIVOEXPORTAR);
    EXPECT_EQ(erros.RecordCount(), 0);
    // With no MEXER override, `dm->ANO` is 2024.
    EXPECT_EQ(dm->ANO, "2024");
}

TEST_F(Empenhos, TenderModalityCreditorOrdererDescriptionAndSubElement)
{
    empenhosDoMes();
    referencia("03");
    dm->Empenhos(erros);

    // Splits each record by `kLayoutEmpenhos` so that fields can be checked by index.
    const auto r = registros("Empenhos.txt", kLayoutEmpenhos);
    ASSERT_EQ(r.size(), 7);
    const QByteArray nada = pad("NADA INFORMADO", 510);
    const QByteArray semOrdenador = "00000000000";
    const QByteArray cpf = "11122233344";
    struct Esperado {
        QByteArray empenho, tipoAcao, elementoDotacao, subElemento, modalidade, tipo, credor, licitacao, fonte, ordenador;
    };
    const Esperado esperados[] = {
        {"0000015", "2", "30", "001", "00", "1", "12345678000190", "000152023", "15000000", cpf},
        {"0000016", "1", "99", "001", "09", "2", "00000000000000", "         ", "15400000", cpf},
        {"0000017", "2", "30", "999", "09", "1", "00000000000002", "         ", "15000001", cpf},
        {"0000018", "9", "99", "999", "01", " ", "00012345678909", "234562023", "000000  ", semOrdenador},
        {"0000019", "2", "30", "999", "02", "3", "12345678000190", "000000015", "15000000", cpf},
        {"0000020", "2", "30", "999", "03", "1", "12345678000190", "000000000", "000000  ", cpf},
        {"0000021", "2", "30", "999", "05", "2", "12345678000190", "000092024", "15000000", cpf},
    };
    for (int i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(i);
        const Esperado& e = esperados[i];
        EXPECT_EQ(r[i][15], e.empenho);
        EXPECT_EQ(r[i][7], e.tipoAcao);
        EXPECT_EQ(r[i][12], e.elementoDotacao);
        EXPECT_EQ(r[i][13], e.subElemento);
        EXPECT_EQ(r[i][14], e.modalidade);
        EXPECT_EQ(r[i][16], e.tipo);
        EXPECT_EQ(r[i][20], e.credor);
        EXPECT_EQ(r[i][21], e.licitacao);
        EXPECT_EQ(r[i][22], e.fonte);
        EXPECT_EQ(r[i][23], e.ordenador);
    }
    EXPECT_EQ(r[1][19], nada);
    EXPECT_EQ(r[1][18], "0000000098765,43");
    EXPECT_EQ(r[1][24], "11");
    EXPECT_EQ(r[3][2], "0000200401");
    EXPECT_EQ(r[3][24], "36");
    EXPECT_EQ(r[4][19], pad("COMPRA DE MATERIAL DE ESCRITORIO", 510));

    EXPECT_EQ(dm->STATUS_TXT, "0");
    // The errors appear in commitment order. Commitment 18 alone yields three: the element, the
    // orderer of unit 0200401, and the sub-element.
    EXPECT_EQ(linhasErro(),
              QStringList({QString::fromUtf8("14|EMPENHOS|16|HISTÓRIO MENOR QUE 50 CARACTERES"),
                           "14|EMPENHOS|2|CPF/CNPJ DO CREDOR INVALIDO",
                           QString::fromUtf8("14|EMPENHOS|EMPENHO: 18|ELEMENTO DE DESPESA INVÁLIDO"),
                           QString::fromUtf8("14|EMPENHOS|0200401|UNIDADE ORÇ. SEM ORDENADOR DE DESPESA"),
                           QString::fromUtf8("14|EMPENHOS|18|SUBELEMENTO INFORMADO NO EMPENHO - [3.3.90.36 (999) ] "
                                             "NÃO É VÁLIDO"),
                           QString::fromUtf8("14|EMPENHOS|19|HISTÓRIO MENOR QUE 50 CARACTERES"),
                           QString::fromUtf8("14|EMPENHOS|EMPENHO: 20|FONTE DE RECURSO DE DESPESA INVÁLIDO"),
                           QString::fromUtf8("14|EMPENHOS|21|SUBELEMENTO INFORMADO NO EMPENHO - [3.3.90.30 (999) ] "
                                             "NÃO É VÁLIDO")}));
}

TEST_F(Empenhos, WithoutTheSubElementTableNothingIsSought)
{
    // Removing the file before the run leaves the writer no sub-element table to consult.
    ASSERT_TRUE(QFile::remove(tabdef + "MORVA_SUBELEMDESP_2020.XML"));
    empenhosDoMes();
    referencia("03");
    dm->Empenhos(erros);

    const auto r = registros("Empenhos.txt", kLayoutEmpenhos);
    ASSERT_EQ(r.size(), 7);
    // With no table the value passes through zero-padded to three: "07" becomes "007" and "AB"
    // becomes "0AB", and a commitment with none still gets "999".
    const QByteArray subs[] = {"001", "001", "007", "002", "001", "999", "0AB"};
    for (int i = 0; i < r.size(); ++i)
        EXPECT_EQ(r[i][13], subs[i]) << i;
    for (const QString& linha : linhasErro())
        EXPECT_FALSE(linha.contains("SUBELEMENTO")) << linha.toStdString();
}

TEST_F(Empenhos, UpTo2010ASupplierWithoutDocumentIsSentAsNines)
{
    // MEXER '2010' makes `dm->ANO` "2010", and creditor 2, which has no document, is written as
    // fourteen '9's instead of raising an error.
    exec("UPDATE CADCLI SET MEXER = '2010'");
    empenho({.pkemp = 3, .nempg = 17, .ficha = 1, .codif = 2, .data = "2024-03-07", .valor = 500,
             .natureza = "3.3.90.39", .desdobro = "07", .licit = "DISPENSA"});
    referencia("03");
    dm->Empenhos(erros);
    const auto r = registros("Empenhos.txt", kLayoutEmpenhos);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][20], "99999999999999");
    EXPECT_EQ(dm->ANO, "2010");
    EXPECT_EQ(dm->STATUS_TXT, "1");
    EXPECT_EQ(erros.RecordCount(), 0);
}

// A second orderer for 0200301 whose term covers March overlaps the open one, so the writer cannot
// pick a single orderer.
TEST_F(Empenhos, TwoOrderersOnTheSameDateFailTheWriterVisibly)
{
    exec("INSERT INTO QUIVA_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (2, '555.666.777-88', 'Outro')");
    exec("INSERT INTO QUIVA_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
         "VALUES (2, 2, '0200301', '2024-03-01', '2024-03-31')");
    empenhosDoMes();
    referencia("03");
    dm->Empenhos(erros);
    // A writer that fails leaves no file behind (nor replaces an earlier one).
    EXPECT_FALSE(QFile::exists(dm->CaminhoTXT + "Empenhos.txt"));
    EXPECT_EQ(dm->STATUS_TXT, "0");
    ASSERT_EQ(erros.RecordCount(), 1);
    erros.First();
    // The failure is logged as a single row with SEQ 14 and type "EMPENHOS.TXT".
    EXPECT_EQ(erros.FieldByName("SEQ").AsInteger(), 14);
    EXPECT_EQ(erros.FieldByName("TIPO").AsString().trimmed(), "EMPENHOS.TXT");
}

TEST_F(Empenhos, AMonthWithoutCommitments)
{
    empenhosDoMes();
    referencia("05");
    dm->Empenhos(erros);
    EXPECT_EQ(arquivo("Empenhos.txt"), QByteArray());
    EXPECT_EQ(dm->STATUS_TXT, "3");
    EXPECT_FALSE(dm->ARQUIVOEXPORTAR);
}

TEST_F(Empenhos, ReversalsAndReinforcements)
{
    // Commitment 15 is in February, so only the rows that refer to it through PKEMPA fall in
    // March.
    empenho({.pkemp = 1, .nempg = 15, .ficha = 1, .codif = 1, .data = "2024-02-05", .valor = 1000});
    // Reversals of 15: one of -150.00 without description; another, of a
    // commitment that does not exist, in two entries summed.
    empenho({.pkemp = 2, .nempg = 30, .ficha = 1, .codif = 1, .data = "2024-03-10", .valor = -150, .produ = nullptr, .pkempa = 1});
    empenho({.pkemp = 3, .nempg = 31, .ficha = 1, .codif = 1, .data = "2024-03-11", .valor = -20.25,
             .produ = kDescricao, .pkempa = 99});
    empenho({.pkemp = 4, .nempg = 31, .ficha = 1, .codif = 1, .data = "2024-03-11", .valor = -5, .produ = "outro", .pkempa = 99});
    // Reinforcement of 15 with a six-digit number; a positive commitment
    // without the mark is no reinforcement; extra-budgetary and April rows are left out.
    empenho({.pkemp = 5, .nempg = 123456, .ficha = 1, .codif = 1, .data = "2024-03-12", .valor = 300,
             .produ = "Reforço do empenho", .reforco = "S", .pkempa = 1});
    empenho({.pkemp = 6, .nempg = 40, .ficha = 1, .codif = 1, .data = "2024-03-12", .valor = 300, .pkempa = 1});
    empenho({.pkemp = 7, .nempg = 41, .ficha = 4, .codif = 1, .data = "2024-03-12", .valor = -300, .pkempa = 1});
    empenho({.pkemp = 8, .nempg = 42, .ficha = 1, .codif = 1, .data = "2024-04-12", .valor = 300, .reforco = "S", .pkempa = 1});
    // Set before the run; the reinforcement's six-digit number 123456 is expected as "0123456".
    dm->TipoNEMPG = "M";
    referencia("03");

    dm->EmpenhoEstorno(erros);
    // Splitting on '\n' leaves the "\r" on each line and an empty last piece, which sorts first.
    QList<QByteArray> estornos = arquivo("EmpenhoEstorno.txt").split('\n');
    std::sort(estornos.begin(), estornos.end());
    // Reversal 30 of commitment 15: -150 is written as "0000000000150,00", and the null
    // description as "NAO INFORMADO" padded to 150.
    const QByteArray estorno30 = Z + "2024" + "0000200301" + "0000015" + "0000030" + "10032024" + "0000000000150,00"
        + pad("NAO INFORMADO", 150) + Z + "\r";
    // PKEMPA 99 matches no commitment, so the original number is "0000000". Both entries of 31 are
    // summed (20.25 + 5 = 25.25), and the description is taken from the `kDescricao` entry, not
    // "outro".
    const QByteArray estorno31 = Z + "2024" + "0000200301" + "0000000" + "0000031" + "11032024" + "0000000000025,25"
        + pad(kDescricaoLimpa, 150) + Z + "\r";
    EXPECT_EQ(estornos, QList<QByteArray>({"", estorno31, estorno30}));   // sorted
    // 214 bytes plus the trailing "\r".
    EXPECT_EQ(estorno30.size(), 214 + 1);
    EXPECT_EQ(dm->STATUS_TXT, "1");

    // Only commitment 123456 is written. Commitment 40 lacks the mark, 41 is on extra-budgetary
    // sheet 4, and 42 is in April.
    dm->EmpenhoReforco(erros);
    EXPECT_EQ(arquivo("EmpenhoReforco.txt"), Z + "2024" + "0000200301" + "0000015" + "0123456" + "12032024"
                                                  + "0000000000300,00" + pad("REFORCO DO EMPENHO", 150) + Z + CRLF);
    EXPECT_EQ(dm->STATUS_TXT, "1");
    EXPECT_EQ(erros.RecordCount(), 0);

    referencia("05");
    dm->EmpenhoReforco(erros);
    // May has no reinforcement, so the status is "3".
    EXPECT_EQ(dm->STATUS_TXT, "3");
}
