/*
 * Checks the pure helpers that derive fields of commitment records: tender number and kind,
 * commitment type, creditor document, CPF, cleaned history text and sub-element. Most helpers take
 * their table as a parameter. Each such test runs the same input through the Empenhos and Restos
 * tables to show where these differ. Only the sub-element look-up needs data, which it reads from
 * an in-memory ClientDataSet.
 */
#include <gtest/gtest.h>

#include "platform/dataset/clientdataset.h"
#include "sagres/ArquivoSagres.h"
#include "sagres/CpfOrdenador.h"
#include "sagres/DescricaoHistorico.h"
#include "sagres/DocumentoCredor.h"
#include "sagres/Licitacao.h"
#include "sagres/SubElemento.h"
#include "sagres/TipoEmpenho.h"

using namespace sagres;

TEST(NumeroLicitacao, TwoDigitYearsByCenturyTableAndFourDigitYearsAsTheyAre)
{
    struct Caso {
        const char* numlic;
        const char* empenhos;
        const char* restos;
    };
    // For "15/23" the number is padded to five digits as 00015 and, under the Empenhos table, the
    // year becomes 2023, giving 000152023; the Restos table does not place "2" in a century, so
    // only 15 is left. A number without a slash is padded to nine digits, and an empty one stays
    // empty.
    const Caso casos[] = {
        {"", "", ""},
        {"123", "000000123", "000000123"},
        {"15/23", "000152023", "15"},          // "2" is a 21st-century year only in the commitment table
        {"123456/13", "234562013", "234562013"},   // last five characters of the number
        {"123/98", "001231998", "001231998"},
        {"123/15", "001232015", "001232015"},
        {"15/2023", "000152023", "000152023"},     // four-digit year used as it is
        {"123456/2015", "234562015", "234562015"},
        {"15/A", "15", "15"},                      // no year: the number alone
        {"15/", "15", "15"},
        {"15/ 13 ", "000152013", "000152013"},     // the year is trimmed
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numlic);
        EXPECT_EQ(NumeroLicitacao(QString::fromLatin1(c.numlic), kSeculosEmpenhos), QLatin1String(c.empenhos));
        EXPECT_EQ(NumeroLicitacao(QString::fromLatin1(c.numlic), kSeculosRestos), QLatin1String(c.restos));
    }
}

TEST(ModalidadeLicitacao, FirstTextFoundCaseSensitive)
{
    struct Caso {
        const char* licit;
        const char* empenhos;
        const char* restos;
    };
    // A match is a substring search that keeps case, so "Pregão" matches no entry and falls to the
    // default "9"; the two tables differ only for dispensa and inexigibilidade here.
    const Caso casos[] = {
        {"PREGAO ELETRONICO", "0", "0"},
        {"CONCORRENCIA PUBLICA", "1", "1"},
        {"TOMADA DE PRECOS", "2", "2"},
        {"CONVITE", "3", "3"},
        {"CONCURSO", "4", "4"},
        {"LEILAO", "5", "5"},
        {"DISPENSA DE LICITACAO", "9", "6"},
        {"INEXIGIBILIDADE", "9", "8"},
        {"DISPENSA APOS PREGAO DESERTO", "0", "0"},   // the table's order decides
        {"Pregão", "9", "9"},
        {"", "9", "9"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.licit);
        EXPECT_EQ(ModalidadeLicitacao(QString::fromUtf8(c.licit), kModalidadesEmpenhos), QLatin1String(c.empenhos));
        EXPECT_EQ(ModalidadeLicitacao(QString::fromUtf8(c.licit), kModalidadesRestos), QLatin1String(c.restos));
    }
}

TEST(TipoEmpenho, ByTable)
{
    // Trailing blanks in the type code are ignored, as "RD " shows; a code missing from the table
    // gives an empty string.
    EXPECT_EQ(TipoEmpenho("OR", kTiposEmpenhos), "1");
    EXPECT_EQ(TipoEmpenho("AD", kTiposEmpenhos), "1");
    EXPECT_EQ(TipoEmpenho("ES", kTiposEmpenhos), "2");
    EXPECT_EQ(TipoEmpenho("RD ", kTiposEmpenhos), "2");
    EXPECT_EQ(TipoEmpenho("GL", kTiposEmpenhos), "3");
    EXPECT_EQ(TipoEmpenho("EX", kTiposEmpenhos), "");
    EXPECT_EQ(TipoEmpenho("EX", kTiposRestos), "1");
    EXPECT_EQ(TipoEmpenho("XX", kTiposRestos), "");
    EXPECT_EQ(TipoEmpenho("", kTiposEmpenhos), "");
}

TEST(DocumentoCredor, PersonnelSupplierDocumentOrCode)
{
    // NaturezaDespesa joins the four parts with dots, and NaturezaDePessoal is tested on that
    // dotted form.
    EXPECT_EQ(NaturezaDespesa("3", "1", "90", "11"), "3.1.90.11");
    EXPECT_TRUE(NaturezaDePessoal("3.1.90.92"));
    EXPECT_FALSE(NaturezaDePessoal("3.1.90.13"));
    EXPECT_FALSE(NaturezaDePessoal("3.3.90.11"));

    struct Caso {
        const char* natureza;
        const char* insmf;
        int exercicio;
        const char* documento;
        bool semDocumento;
    };
    // Personnel natures give fourteen zeros whatever the document; other natures keep only the
    // document's digits, padded left to fourteen, so a CPF becomes 00012345678909. With no digit
    // at all, 2024 pads the supplier code "427" instead and 2010 gives all nines, and semDocumento
    // is true for just these cases.
    const Caso casos[] = {
        {"3.1.90.11", "", 2024, "00000000000000", false},
        {"3.1.90.01", "12.345.678/0001-90", 2024, "00000000000000", false},
        {"3.3.90.39", "12.345.678/0001-90", 2024, "12345678000190", false},
        {"3.3.90.36", "123.456.789-09", 2024, "00012345678909", false},
        {"3.3.90.39", "", 2024, "00000000000427", true},     // the supplier's code
        {"3.3.90.39", " - ", 2024, "00000000000427", true},
        {"3.3.90.39", "", 2010, "99999999999999", true},
        {"3.3.90.39", "12.345.678/0001-90", 2010, "12345678000190", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.natureza) + " " + c.insmf);
        const DocumentoCredor d = DocumentoDoCredor(QLatin1String(c.natureza), QLatin1String(c.insmf), "427", c.exercicio);
        EXPECT_EQ(d.documento, QLatin1String(c.documento));
        EXPECT_EQ(d.semDocumento, c.semDocumento);
    }
}

TEST(CpfOrdenador, DigitsOrNothing)
{
    // Only digits are kept, padded left to eleven; input with no digit gives an empty string, not
    // zeros.
    EXPECT_EQ(CpfOrdenador("111.222.333-44"), "11122233344");
    EXPECT_EQ(CpfOrdenador("1234"), "00000001234");
    EXPECT_EQ(CpfOrdenador(""), "");
    EXPECT_EQ(CpfOrdenador("   -  "), "");
}

TEST(DescricaoHistorico, CleanedCutOrDefault)
{
    // The line break stays for the record builder, which makes a blank of
    // each of its characters: the words stay apart, as in the COP file,
    // whose history reaches the builder as it is.
    EXPECT_EQ(DescricaoHistorico(QString::fromUtf8("Aquisição de\r\nmaterial - 'escritório'"), 510),
              "AQUISICAO DE \nMATERIAL ESCRITORIO");
    const QString historico = QStringLiteral("AQUISICAO DE\r\nMATERIAL");
    // MontaRegistro pads to the width of 24 and blanks each line-break character, so the record
    // equals the one built from the raw text.
    EXPECT_EQ(MontaRegistro({{24, DescricaoHistorico(historico, 510)}}), "AQUISICAO DE  MATERIAL  ");
    EXPECT_EQ(MontaRegistro({{24, DescricaoHistorico(historico, 510)}}), MontaRegistro({{24, historico}}));
    // Text longer than the limit is cut to 510 characters.
    EXPECT_EQ(DescricaoHistorico(QString(600, 'a'), 510), QString(510, 'A'));
    EXPECT_EQ(DescricaoOuPadrao("", 510, "NADA INFORMADO"), "NADA INFORMADO");
    // The default is used when nothing is left after cleaning, not only for empty input.
    EXPECT_EQ(DescricaoOuPadrao("\r\n - ", 510, "NADA INFORMADO"), "NADA INFORMADO");
    EXPECT_EQ(DescricaoOuPadrao("x", 510, "NADA INFORMADO"), "X");
}

TEST(SubElemento, FromDesdobro)
{
    EXPECT_EQ(SubElementoDoDesdobro("3.3.90.30", ""), "999");
    EXPECT_EQ(SubElementoDoDesdobro("3.3.90.30", "  "), "999");
    EXPECT_EQ(SubElementoDoDesdobro("3.1.90.11", "03"), "001");
    EXPECT_EQ(SubElementoDoDesdobro("3.1.90.11", "07"), "999");
    EXPECT_EQ(SubElementoDoDesdobro("3.3.90.30", "07"), "007");
    EXPECT_EQ(SubElementoDoDesdobro("3.3.90.30", "AB"), "0AB");
}

TEST(SubElemento, LookUpComparesNumbers)
{
    // An in-memory table with the ELEMENTO, SUB and DESCRICAO columns the look-up reads.
    platform::ClientDataSet tabela;
    tabela.AddFieldDef("ELEMENTO", platform::FieldType::String, 2);
    tabela.AddFieldDef("SUB", platform::FieldType::String, 3);
    tabela.AddFieldDef("DESCRICAO", platform::FieldType::String, 256);
    tabela.CreateDataSet();
    auto linha = [&](const char* elemento, const char* sub) {
        tabela.Append();
        tabela.FieldByName("ELEMENTO").setValue(QString::fromLatin1(elemento));
        tabela.FieldByName("SUB").setValue(QString::fromLatin1(sub));
        tabela.Post();
    };
    linha("30", "01");
    linha("5", "007");
    linha("39", "999");
    linha("11", "1");

    struct Caso {
        const char* elemento;
        const char* sub;
        const char* resultado;
        bool invalido;
    };
    // Element and sub-element are compared as numbers, so "001" finds "01" and "05" finds "5". A
    // pair not found falls back to 999, which is invalid unless the element has its own 999 row. A
    // sub-element that is not a number and an empty element are both invalid.
    const Caso casos[] = {
        {"30", "001", "001", false},   // "01" in the table
        {"05", "007", "007", false},   // "5" in the table
        {"11", "001", "001", false},
        {"39", "007", "999", false},   // defaulted: (39, 999) exists
        {"30", "002", "999", true},    // missing, no (30, 999)
        {"52", "001", "999", true},
        {"30", "0AB", "999", true},    // not a number: no look-up
        {"", "999", "999", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.elemento) + "/" + c.sub);
        const SubElementoVerificado v = VerificaSubElemento(tabela, QLatin1String(c.elemento), QLatin1String(c.sub));
        EXPECT_EQ(v.subElemento, QLatin1String(c.resultado));
        EXPECT_EQ(v.invalido, c.invalido);
    }
}
