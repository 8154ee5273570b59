/*
 * Tests the planning files that Orcamento, UnidadeOrcamentaria, Programas and Acao write for one
 * month of 2024. Each test inserts rows, picks the month with referencia and runs a writer with
 * the shared error table. It then checks the file bytes, STATUS_TXT, ARQUIVOEXPORTAR and the log
 * lines. Unidades and Programas add their rows in SetUp. March sends only rows inserted in March,
 * while January sends all of them. Text fields come out upper-cased without accents and padded
 * with spaces.
 */
#include <gtest/gtest.h>

#include "fixture_orcamento.h"

using namespace registro_esperado;

// The town hall (1) and the council (2), the town hall's files.
using Planejamento = FixtureOrcamento;

TEST_F(Planejamento, OrcamentoIsOneRecordOf67BytesWithoutLineEnd)
{
    // Only 'NV' rows are used: the 'AL' PPA row dated 2020 never appears in the record.
    exec("INSERT INTO PPA_CADASTRO (TIPO_LANC, MODULO, LEI, DTAPROV) VALUES ('NV', 'PPA', '1.234/2023', '2023-06-15')");
    exec("INSERT INTO PPA_CADASTRO (TIPO_LANC, MODULO, LEI, DTAPROV) VALUES ('NV', 'LDO', '55/2023', '2023-07-01')");
    exec("INSERT INTO PPA_CADASTRO (TIPO_LANC, MODULO, LEI, DTAPROV) VALUES ('AL', 'PPA', '9', '2020-01-01')");
    exec("INSERT INTO PARAMORC (LEI) VALUES ('789')");
    referencia("03");
    dm->Orcamento(erros);

    // The PPA approval date appears twice, and the budget law '789' is written "007892024". The
    // record has no CRLF, so its length is exactly 67.
    const QByteArray esperado = Z + "2024" + "15062023" + "007892024" + "01072023" + "552023202"
        + "15062023" + "123420232" + Z;
    EXPECT_EQ(arquivo("Orcamento.txt"), esperado);
    EXPECT_EQ(esperado.size(), 67);
    EXPECT_EQ(dm->STATUS_TXT, "1");
    EXPECT_TRUE(dm->ARQUIVOEXPORTAR);
    EXPECT_EQ(erros.RecordCount(), 0);
}

TEST_F(Planejamento, OrcamentoChecks)
{
    // PPA approved two years before the exercise, LDO without law, no budget law.
    exec("INSERT INTO PPA_CADASTRO (TIPO_LANC, MODULO, LEI, DTAPROV) VALUES ('NV', 'PPA', '10', '2022-06-15')");
    // The LDO without a law and the missing budget law are both written "000002024", and PPA law
    // '10' is written "000102024". Only the PPA date and the budget law are logged; the missing
    // LDO law is not.
    exec("INSERT INTO PPA_CADASTRO (TIPO_LANC, MODULO, LEI, DTAPROV) VALUES ('NV', 'LDO', NULL, '2023-07-01')");
    referencia("03");
    dm->Orcamento(erros);

    EXPECT_EQ(arquivo("Orcamento.txt"), Z + "2024" + "15062022" + "000002024" + "01072023" + "000002024"
                                            + "15062022" + "000102024" + Z);
    EXPECT_EQ(dm->STATUS_TXT, "0");
    EXPECT_EQ(linhasErro(), QStringList({QString::fromUtf8("1|PPA/LDO|VÁZIO|DATA DA APROVAÇÃO DO PPA INVALIDA"),
                                         QString::fromUtf8("1|ORÇAMENTO|VÁZIO|NUMERO DA LEI ORÇAMENTARIA INVALIDO")}));
}

TEST_F(Planejamento, OrcamentoWithoutRegistrationOrWhenInitialFilesAreLeftOut)
{
    // With no PPA_CADASTRO row, the file is empty, ARQUIVOEXPORTAR is false and one error is
    // logged.
    referencia("03");
    dm->Orcamento(erros);
    EXPECT_EQ(arquivo("Orcamento.txt"), QByteArray());
    EXPECT_EQ(dm->STATUS_TXT, "3");
    EXPECT_FALSE(dm->ARQUIVOEXPORTAR);
    EXPECT_EQ(linhasErro(), QStringList{QString::fromUtf8("1|PPA/LDO|VÁZIO|CADASTRO NÃO ENCONTRADO")});

    exec("INSERT INTO PPA_CADASTRO (TIPO_LANC, MODULO, LEI, DTAPROV) VALUES ('NV', 'PPA', '10', '2023-06-15')");
    // With the initial files left out, the file stays empty even though a PPA row now exists. The
    // error count stays at 1, so this run logs nothing new.
    dm->camposValidacao.CheckInicialAtivado = true;
    dm->Orcamento(erros);
    EXPECT_EQ(arquivo("Orcamento.txt"), QByteArray());
    EXPECT_EQ(dm->STATUS_TXT, "3");
    EXPECT_EQ(erros.RecordCount(), 1);
}

class Unidades : public Planejamento {
protected:
    void SetUp() override
    {
        Planejamento::SetUp();
        // Unit 0201 has sheets for entities 1 and 2 but yields one line. 0204's only sheet is
        // extra-budgetary and 0202 was inserted in January, so neither goes out in March.
        exec("INSERT INTO TABUNIDADE (CODLO, NOME, DT_INSERIR) VALUES ('0201', :N, '2024-03-10')",
             {{"N", QString::fromUtf8("Secretaria de Saúde")}});
        exec("INSERT INTO TABUNIDADE (CODLO, NOME, DT_INSERIR) VALUES ('0202', 'Gabinete', '2024-01-05')");
        exec("INSERT INTO TABUNIDADE (CODLO, NOME, DT_INSERIR) VALUES ('0203', '', '2024-03-20')");
        exec("INSERT INTO TABUNIDADE (CODLO, NOME, DT_INSERIR) VALUES ('0204', 'Sem dotacao', '2024-03-20')");
        exec("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (1, 1, '0201', 'N')");
        exec("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (2, 1, '0202', 'N')");
        exec("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (3, 1, '0203', 'N')");
        exec("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (4, 2, '0201', 'N')");
        exec("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (5, 1, '0204', 'S')");
        // A commitment carried over from 2023 under a unit that no longer exists.
        exec("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (9, 1, 'S', '321101')");
        // Sheet 9 has no CODLO. Its carried-over commitment's CODLO_ANT '0909' is the unit that
        // only January sends, with an empty name.
        exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CODLO_ANT) "
             "VALUES (1, 1, 9, 1, '2023-12-10', 100, '0909')");
    }
};

TEST_F(Unidades, MarchSendsTheUnitsRegisteredInMarch)
{
    referencia("03");
    dm->UnidadeOrcamentaria(erros);
    // "Secretaria de Saúde" becomes "SECRETARIA DE SAUDE". The empty name of 0203 still yields a
    // line as well as an error.
    EXPECT_EQ(arquivo("UnidadeOrcamentaria.txt"),
              Z + "0000000201" + pad("SECRETARIA DE SAUDE", 50) + "000201" + Z + CRLF
                  + Z + "0000000203" + pad("", 50) + "000201" + Z + CRLF);
    EXPECT_EQ(dm->STATUS_TXT, "0");
    EXPECT_EQ(linhasErro(), QStringList{"2|UNIDADE ORCAMENTARIA|(0203)|DENOMINACAO DA UNIDADE ORCAMENTARIA INVALIDO"});
    // In March the writer leaves this date filter in FILTRA_DATA. In January it stays empty.
    EXPECT_EQ(dm->FILTRA_DATA, " AND (T.DT_INSERIR >= :DTINI AND T.DT_INSERIR<= :DTFIM)");
}

TEST_F(Unidades, JanuarySendsEveryUnit)
{
    referencia("01");
    dm->UnidadeOrcamentaria(erros);
    EXPECT_EQ(arquivo("UnidadeOrcamentaria.txt"),
              Z + "0000000201" + pad("SECRETARIA DE SAUDE", 50) + "000201" + Z + CRLF
                  + Z + "0000000202" + pad("GABINETE", 50) + "000201" + Z + CRLF
                  + Z + "0000000203" + pad("", 50) + "000201" + Z + CRLF
                  + Z + "0000000909" + pad("", 50) + "000201" + Z + CRLF);
    // 0909 is logged under the key "VÁZIO" because no TABUNIDADE row holds it.
    EXPECT_EQ(linhasErro(),
              QStringList({"2|UNIDADE ORCAMENTARIA|(0203)|DENOMINACAO DA UNIDADE ORCAMENTARIA INVALIDO",
                           QString::fromUtf8("2|UNIDADE ORCAMENTARIA|VÁZIO|CÓDIGO DA UNIDADE ORÇAMENTÁRIA "
                                             "INEXISTENTE NO EXERCÍCIO ATUAL")}));
    EXPECT_TRUE(dm->FILTRA_DATA.isEmpty());
}

class Programas : public Planejamento {
protected:
    void SetUp() override
    {
        Planejamento::SetUp();
        auto programa = [&](const char* codigo, const QString& nome, const char* data) {
            exec("INSERT INTO TABPROGRAMA (PROGRAMA, NOME, DT_INSERIR) VALUES (:P, :N, :D)",
                 {{"P", codigo}, {"N", nome}, {"D", QDate::fromString(data, Qt::ISODate)}});
        };
        // Only 0001 and 0004 have objectives, and 0004's are blank.
        programa("0001", QString::fromUtf8("Programa de Saúde"), "2024-03-05");
        // This 80-character name comes out as 69 'A' and a space, filling the 70-byte field.
        programa("0002", QString(80, 'a'), "2024-03-06");
        programa("0003", "Antigo", "2024-01-10");
        // The CRLF inside this name becomes two spaces.
        programa("0004", "Linha um\r\nlinha dois", "2024-03-07");
        programa("0005", "", "2024-03-08");
        exec("INSERT INTO PPATABPROGRAMAS (PROGRAMA, OBJETIVOS) VALUES ('0001', :O)",
             {{"O", QString::fromUtf8("Cuidar da população")}});
        exec("INSERT INTO PPATABPROGRAMAS (PROGRAMA, OBJETIVOS) VALUES ('0004', '  ')");
    }
};

TEST_F(Programas, MarchSendsTheProgrammesRegisteredInMarch)
{
    referencia("03");
    dm->Programas(erros);
    // A programme without objectives, or with only spaces, gets "NADA INFORMADO" padded to 150
    // bytes.
    const QByteArray nada = pad("NADA INFORMADO", 150);
    EXPECT_EQ(arquivo("Programas.txt"),
              Z + "0001" + pad("PROGRAMA DE SAUDE", 70) + pad("CUIDAR DA POPULACAO", 150) + Z + CRLF
                  + Z + "0002" + QByteArray(69, 'A') + " " + nada + Z + CRLF
                  + Z + "0004" + pad("LINHA UM  LINHA DOIS", 70) + nada + Z + CRLF
                  + Z + "0005" + pad("", 70) + nada + Z + CRLF);
    EXPECT_EQ(dm->STATUS_TXT, "0");
    // The empty name of 0005 is logged, but its line is still written. Programme 0003, from
    // January, is left out.
    EXPECT_EQ(linhasErro(), QStringList{QString::fromUtf8("3|PROGRAMAS|VÁZIO|DENOMINACAO DO PROGRAMA INVALIDO")});
}

TEST_F(Programas, JanuarySendsEveryProgrammeAndAnEmptyMonthNone)
{
    referencia("01");
    dm->Programas(erros);
    // January sends all five programmes, each 236 bytes plus CRLF.
    EXPECT_EQ(arquivo("Programas.txt").count("\r\n"), 5);
    EXPECT_EQ(arquivo("Programas.txt").size(), 5 * (236 + 2));

    referencia("04");
    dm->Programas(erros);
    EXPECT_EQ(arquivo("Programas.txt"), QByteArray());
    EXPECT_EQ(dm->STATUS_TXT, "3");
}

TEST_F(Planejamento, AcaoMarch)
{
    auto acao = [&](const char* codigo, const QString& nome, const char* tipo, const char* data) {
        exec("INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, DT_INSERIR) VALUES (:P, :N, :T, :D)",
             {{"P", codigo}, {"N", nome}, {"T", tipo}, {"D", QDate::fromString(data, Qt::ISODate)}});
    };
    // Kinds 1 and 2 are kept as they are; kinds 4 and 5 come out as "9".
    acao("1001", QString::fromUtf8("Construção de escola"), "1", "2024-03-01");
    acao("2001", QString::fromUtf8("Manutenção\r\ngeral"), "2", "2024-03-02");
    acao("0005", "", "4", "2024-03-03");
    // Action 2002 is from February, so it is left out in March.
    acao("2002", "Velha", "2", "2024-02-01");
    acao("3001", "Reserva", "5", "2024-03-04");
    // Action 1001 is on two sheets but yields one line.
    exec("INSERT INTO DESORC (FICHA, PROJATIV) VALUES (1, '1001')");
    exec("INSERT INTO DESORC (FICHA, PROJATIV) VALUES (2, '1001')");
    referencia("03");
    dm->Acao(erros);
    // Lines are ordered by code, zero-padded to six bytes. The CRLF in a name becomes two spaces.
    EXPECT_EQ(arquivo("Acao.txt"),
              Z + "000005" + pad("", 70) + "9" + Z + CRLF
                  + Z + "001001" + pad("CONSTRUCAO DE ESCOLA", 70) + "1" + Z + CRLF
                  + Z + "002001" + pad("MANUTENCAO  GERAL", 70) + "2" + Z + CRLF
                  + Z + "003001" + pad("RESERVA", 70) + "9" + Z + CRLF);
    EXPECT_EQ(linhasErro(), QStringList{"4|ACAO|0005|DENOMINACAO DA ACAO INVALIDA"});
    EXPECT_EQ(dm->STATUS_TXT, "0");
}

TEST_F(Planejamento, AWriterThatFailsLogsItAndLeavesStatusZero)
{
    referencia("03");
    // The output folder does not exist: the file cannot be created.
    dm->CaminhoTXT = saida() + "falta/" + dm->PREFIXO;
    dm->Programas(erros);
    EXPECT_EQ(dm->STATUS_TXT, "0");
    ASSERT_EQ(erros.RecordCount(), 1);
    EXPECT_EQ(linhasErro().first().left(19), QString::fromUtf8("3|PROGRAMAS.TXT|VÁZ"));

    // A query that fails part-way: no file is left; the failure is logged.
    exec("INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, DT_INSERIR) VALUES ('1001', 'A', '1', '2024-03-01')");
    referencia("03");
    // This date literal cannot be parsed as a date, so the query fails. No Acao.txt is left
    // behind, and the new error brings the count to 2 because erros still holds the earlier one.
    // ComErro is set.
    dm->sDtFim = QStringLiteral("'99.99.2024'");
    dm->Acao(erros);
    EXPECT_EQ(dm->STATUS_TXT, "0");
    EXPECT_FALSE(QFile::exists(dm->CaminhoTXT + "Acao.txt"));
    EXPECT_EQ(erros.RecordCount(), 2);
    EXPECT_TRUE(dm->ComErro);
}
