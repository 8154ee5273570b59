/*
 * Tests the data module's writer of the funding-source relationship file. Each test inserts FONRO
 * rows through fonte, sets reference 03 and runs RelacionamentoFonteRecurso with the fixture's
 * error log. It then checks the file bytes, STATUS_TXT, ARQUIVOEXPORTAR and the log rows. The
 * three cases are accepted and refused codes mixed, no usable code at all, and a checker that
 * cannot start.
 */
#include <gtest/gtest.h>

#include "fixture_sagres.h"

using namespace registro_esperado;

class FonteRecurso : public FixtureSagres {
protected:
    void fonte(int chave, const char* codigo, const char* nome)
    {
        // The name is read as UTF-8 so accented names reach the database intact; the expected
        // records show them upper-cased with the accents removed.
        exec("INSERT INTO FONRO (PK_FONRO, FONRO, DESCRICAO) VALUES (:K, :F, :D)",
             {{"K", chave}, {"F", codigo}, {"D", QString::fromUtf8(nome)}});
    }
};

TEST_F(FonteRecurso, KeepsOnlyTheCodesTheCheckerAccepts)
{
    fonte(1, "15000000", "Recursos não vinculados de impostos");
    fonte(2, "15001001", "ABC");                          // accepted, name too short
    fonte(3, "15030000", "Fonte fora da lista oficial");  // not in the official list of PE
    fonte(4, "35000000", "Primeiro dígito inválido");
    fonte(5, "1500", "Código curto");                     // not eight characters
    // The expected record shows this key as its first six digits, 123456, in the six-character key
    // field.
    fonte(1234567, "16600000", "Outros recursos vinculados à saúde");
    referencia("03");
    dm->RelacionamentoFonteRecurso(erros);

    // Each record is Z, the six-digit key, the name padded to 80, the eight-digit code, Z and CR
    // LF; the rows with codes 15030000, 35000000 and 1500 produce no record.
    EXPECT_EQ(arquivo("RelacionamentoFonteRecurso.txt"),
              Z + "000001" + pad("RECURSOS NAO VINCULADOS DE IMPOSTOS", 80) + "15000000" + Z + CRLF
                  + Z + "000002" + pad("ABC", 80) + "15001001" + Z + CRLF
                  + Z + "123456" + pad("OUTROS RECURSOS VINCULADOS A SAUDE", 80) + "16600000" + Z + CRLF);
    EXPECT_EQ(dm->STATUS_TXT, "0");
    EXPECT_TRUE(dm->ARQUIVOEXPORTAR);
    // The short name still yields its record, but also one log row with SEQ 42, the file's title
    // and the offending name.
    EXPECT_EQ(linhasErro(),
              QStringList{QString::fromUtf8("42|RELACIONAMENTO DAS FONTES DE RECURSO|DESCRIÇÃO: ABC|"
                                            "NOME DADO A FONTE DE RECURSO É MUITO CURTO, DEVE TER DE 5 A 80 CARACTERES")});
    erros.First();
    EXPECT_EQ(erros.FieldByName("SOLUCAO").AsString(),
              QString::fromUtf8("INFORME NO MÓDULO CONTAS NO MENU \"CADASTROS AUXILIARES\"> \"5- FONTES DE RECURSOS(FONRO)\""));
}

TEST_F(FonteRecurso, WithoutEightDigitCodesTheFileIsEmptyButCountsAsExported)
{
    fonte(1, "1500", "Código curto");
    referencia("03");
    dm->RelacionamentoFonteRecurso(erros);
    EXPECT_EQ(arquivo("RelacionamentoFonteRecurso.txt"), QByteArray());
    // With no record written the status is "3", yet ARQUIVOEXPORTAR stays true.
    EXPECT_EQ(dm->STATUS_TXT, "3");
    EXPECT_TRUE(dm->ARQUIVOEXPORTAR);
}

TEST_F(FonteRecurso, ACheckerThatCannotStartIsReportedNotSilent)
{
    // A database of several entities refuses a checker without an entity number.
    exec("INSERT INTO CADCLI (EMPRESA, EST, MEXER, CGC) VALUES (2, 'PE', '2024', '22.222.222/0001-22')");
    fonte(1, "15000000", "Recursos não vinculados de impostos");
    referencia("03");
    dm->RelacionamentoFonteRecurso(erros);
    // A writer that fails leaves no file behind (nor replaces an earlier one).
    EXPECT_FALSE(QFile::exists(dm->CaminhoTXT + "RelacionamentoFonteRecurso.txt"));
    // The status stays "0" here, so the failure shows only through the single log row naming the
    // checker class.
    EXPECT_EQ(dm->STATUS_TXT, "0");
    ASSERT_EQ(erros.RecordCount(), 1);
    erros.First();
    EXPECT_EQ(erros.FieldByName("SEQ").AsInteger(), 42);
    EXPECT_TRUE(erros.FieldByName("ERRO").AsString().contains(QStringLiteral("TVerificacoesCadastro")));
}
