/*
 * Tests the field-formatting helpers of the SAGRES export: padding and cutting, character filters,
 * text normalization, digits-only numbers with and without sign, amounts under either decimal
 * separator, dates, account and agency digits, and the nature indicator. Amount tests depend on
 * the global regional settings. They first build a Regional guard, which sets the settings for the
 * test's scope and restores them when the test ends. The table-driven tests walk arrays of Caso
 * entries and stream the input of a failing entry.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QString>

#include "platform/format.h"
#include "sagres/ArquivoSagres.h"
#include "sagres/CampoValor.h"
#include "sagres/uFormatacaoSagres.h"

using namespace sagres;

namespace {

// Pins the regional settings for one test and restores them afterwards.
class Regional {
public:
    // Starts from the Brazilian settings and overrides only the separators. The thousand separator
    // is always the other one: a ',' decimal gets '.', and any other decimal gets ','.
    explicit Regional(QChar decimal)
        : m_old(platform::formatSettings())
    {
        // The remaining fields of the Brazilian settings stay as they are, so only the separators
        // differ between the comma and point tests.
        platform::FormatSettings fs = platform::FormatSettings::brazilian();
        fs.decimalSeparator = decimal;
        fs.thousandSeparator = decimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
        platform::setFormatSettings(fs);
    }
    // The destructor runs even when an ASSERT ends the test early, so a later test never inherits
    // these separators.
    ~Regional() { platform::setFormatSettings(m_old); }
private:
    // Captured in the initializer, before the constructor body changes anything.
    platform::FormatSettings m_old;
};

// One table row: the input, the width the function takes (0 where the function has none), and the
// expected text.
struct Caso {
    QString entrada;
    int largura;
    QString esperado;
};

} // namespace

// EspacosADireita pads with blanks or cuts to the width, and gives empty text for a width of zero
// or below. ZerosAEsquerda only pads. ZerosAEsquerdaCorta cuts from the right, so "12345" at width
// 3 keeps "123". ZerosADireita pads on the right and also cuts.
TEST(FormatacaoSagres, PaddingAndCutting)
{
    EXPECT_EQ(EspacosADireita(6, ""), "      ");
    EXPECT_EQ(EspacosADireita(3, "ABCDE"), "ABC");
    EXPECT_EQ(EspacosADireita(5, "AB"), "AB   ");
    EXPECT_EQ(EspacosADireita(0, "AB"), "");
    EXPECT_EQ(EspacosADireita(-2, "AB"), "");

    EXPECT_EQ(ZerosAEsquerda("12345", 3), "12345");
    EXPECT_EQ(ZerosAEsquerda("7", 3), "007");
    EXPECT_EQ(ZerosAEsquerdaCorta("12345", 3), "123");
    EXPECT_EQ(ZerosAEsquerdaCorta("7", 3), "007");
    EXPECT_EQ(ZerosAEsquerdaCorta("7", 0), "");
    EXPECT_EQ(ZerosADireita("7", 3), "700");
    EXPECT_EQ(ZerosADireita("12345", 3), "123");
    EXPECT_EQ(ZerosADireita("7", -1), "");
}

TEST(FormatacaoSagres, CharacterFilters)
{
    // Every non-digit goes, including the blank and the letter, so "12.345-6/7 a" becomes
    // "1234567".
    EXPECT_EQ(SomenteDigitos("12.345-6/7 a"), "1234567");
    EXPECT_EQ(SomenteDigitos("abc"), "");
    EXPECT_EQ(TiraQuebrasDeLinha("A\r\nB\nC\rD"), "ABCD");
    EXPECT_EQ(TiraAcentos(QString::fromUtf8("áâãàäå ÁÂÃÀÄÅ éêèë ÉÊÈË íîìï ÍÎÌÏ óôõòö ÓÔÕÒÖ "
                                            "úûùü ÚÛÙÜ ç Ç ñ Ñ ýÿ Ý")),
              "aaaaaa AAAAAA eeee EEEE iiii IIII ooooo OOOOO uuuu UUUU c C n N yy Y");
    // Letters outside the table pass unchanged.
    EXPECT_EQ(TiraAcentos(QString::fromUtf8("øæß")), QString::fromUtf8("øæß"));
}

TEST(FormatacaoSagres, NormalizaTexto)
{
    // The order of steps shows in the results: the bullet is removed only after blanks were
    // collapsed, so "a • b" keeps two blanks.
    const Caso casos[] = {
        // quotes and slash become blanks, the en dash goes, blanks collapse,
        // accents go, upper case, ends trimmed
        {QString::fromUtf8("  d'água – rua São João/PE "), 0, "D AGUA RUA SAO JOAO PE"},
        // the bullet goes after the blanks were collapsed
        {QString::fromUtf8("a • b"), 0, "A  B"},
        // runs of blanks: 2..4 -> 1, 5..8 -> 2
        {"a  b", 0, "A B"},
        {"a    b", 0, "A B"},
        {"a     b", 0, "A  B"},
        {"a        b", 0, "A  B"},
        // hyphen, grave, acute, underscore removed; double quote and backslash blank
        {QString::fromUtf8("x-y`z´w_v"), 0, "XYZWV"},
        {"a\"b\\c", 0, "A B C"},
        // a carriage return is a blank, a line feed stays inside
        {"a\rb", 0, "A B"},
        {"a\nb", 0, "A\nB"},
        {"\t a \n", 0, "A"},
        // only a-z are upper-cased
        {QString::fromUtf8("øæß"), 0, QString::fromUtf8("øæß")},
    };
    // Streaming the input names the failing row, since all rows share one EXPECT.
    for (const Caso& c : casos)
        EXPECT_EQ(NormalizaTexto(c.entrada), c.esperado) << c.entrada.toStdString();
}

TEST(FormatacaoSagres, NumeroSemPontos)
{
    // Digits and the comma survive, and the width counts the comma. "1.234,56" leaves "1234,56", 7
    // characters, and 9 zeros fill it to 16. A longer result is not cut: "1.234/2023" stays at 8
    // characters for width 5. The minus is dropped.
    const Caso casos[] = {
        {"1.234,56", 16, "0000000001234,56"},
        {"12-3", 6, "000123"},
        {"", 6, "000000"},
        {"1234567", 5, "1234567"},
        {"1.234/2023", 5, "12342023"},
        {"12 34", 6, "001234"},
        {"-5,00", 6, "005,00"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(NumeroSemPontos(c.entrada, c.largura), c.esperado) << c.entrada.toStdString();

    // A '-' anywhere marks the number negative. The sign takes the first position and zeros fill
    // up to the width: "12-3" at width 6 gives "-" + "00123".
    const Caso comSinal[] = {
        {"-5,00", 6, "-05,00"},
        {"5,00", 6, "005,00"},
        {"-1.234,50", 16, "-000000001234,50"},
        {"12-3", 6, "-00123"},
    };
    for (const Caso& c : comSinal)
        EXPECT_EQ(NumeroSemPontosComSinal(c.entrada, c.largura), c.esperado) << c.entrada.toStdString();
}

TEST(FormatacaoSagres, AmountsWithCommaSeparator)
{
    // Comma decimal, point thousands, for the rest of this test.
    Regional pt(QLatin1Char(','));
    EXPECT_EQ(ValorFixoTexto(1234.5, 2), "1234,50");
    EXPECT_EQ(ValorFixoTexto(-1234.5, 2), "-1234,50");
    // Rounding is half away from zero: 0.005 gives "0,01", and the negative case gives "-0,01".
    EXPECT_EQ(ValorFixoTexto(0.005, 2), "0,01");    // half away from zero
    EXPECT_EQ(ValorFixoTexto(-0.005, 2), "-0,01");
    EXPECT_EQ(ValorFixoTexto(1.005, 2), "1,00");    // 18 digits: 1.00499999999999989
    // The usual chain for an amount field: fixed text with two decimals, digits and comma padded
    // to 16, then blanks to 16, which changes nothing when the text is already 16 long.
    EXPECT_EQ(EspacosADireita(16, NumeroSemPontos(ValorFixoTexto(1234.5, 2), 16)),
              "0000000001234,50");
    EXPECT_EQ(NumeroSemPontosComSinal(ValorFixoTexto(-1234.5, 2), 16), "-000000001234,50");
    EXPECT_DOUBLE_EQ(Arredonda(2.675, 2), 2.67);   // 2.67499999999999982
    EXPECT_DOUBLE_EQ(Arredonda(2.5, 0), 3.0);
    EXPECT_DOUBLE_EQ(Arredonda(-2.5, 0), -3.0);
}

// An amount field holds 16 characters; a larger amount is refused, never
// cut to a wrong figure (before, 12345678901234,56 was written as
// "12345678901234,5").
TEST(FormatacaoSagres, AnAmountLargerThanItsFieldIsRefused)
{
    Regional pt(QLatin1Char(','));
    // The largest unsigned amount that fits is 13 digits, a comma and 2 decimals, 16 characters.
    EXPECT_EQ(CampoValor(9999999999999.99), "9999999999999,99");
    EXPECT_EQ(CampoValor(-9999999999999.99), "9999999999999,99");   // the sign is lost
    // With a sign the minus takes one of the 16 positions, leaving 12 integer digits.
    EXPECT_EQ(CampoValorComSinal(-999999999999.99), "-999999999999,99");
    // Each text is the amount as the refusal message prints it. 9999999999999.996 rounds up to
    // 10000000000000,00, which is 17 characters, so it is refused.
    const struct {
        double valor;
        bool comSinal;
        const char* texto;
    } recusados[] = {
        {12345678901234.56, false, "12345678901234,56"},
        {-12345678901234.56, false, "-12345678901234,56"},
        {10000000000000.0, false, "10000000000000,00"},
        {9999999999999.996, false, "10000000000000,00"},
        {1e20, false, "1E20"},
        {-1000000000000.0, true, "-1000000000000,00"},
    };
    for (const auto& r : recusados) {
        SCOPED_TRACE(r.texto);
        // Reaching ADD_FAILURE means no RegistroRecusado was thrown.
        try {
            (void)(r.comSinal ? CampoValorComSinal(r.valor) : CampoValor(r.valor));
            ADD_FAILURE() << "not refused";
        } catch (const RegistroRecusado& e) {
            // The message places the amount's text into its %1, and the refusal must also carry a
            // non-empty solution.
            EXPECT_EQ(e.message(), QString::fromUtf8("O valor %1 não cabe nas 16 posições do campo de valor do arquivo.")
                                       .arg(QLatin1String(r.texto)));
            EXPECT_FALSE(e.solucao().isEmpty());
        }
    }
}

TEST(FormatacaoSagres, AmountsWithPointSeparator)
{
    // Point decimal, comma thousands.
    Regional en(QLatin1Char('.'));
    EXPECT_EQ(ValorFixoTexto(1234.5, 2), "1234.50");
    // The separator goes with the dots.
    EXPECT_EQ(NumeroSemPontos(ValorFixoTexto(1234.5, 2), 16), "0000000000123450");
    // Rounding here does not depend on the separator: 1234.567 gives 1234.57.
    EXPECT_DOUBLE_EQ(Arredonda(1234.567, 2), 1234.57);
}

TEST(FormatacaoSagres, Dates)
{
    // Day number 0 is 30.12.1899, and an invalid QDate prints the same. 5 March 2024 is day 45356,
    // and the fraction .75 is dropped.
    EXPECT_EQ(DataDDMMAAAA(0.0), "30121899");
    EXPECT_EQ(DataDDMMAAAA(QDate()), "30121899");
    EXPECT_EQ(DataDDMMAAAA(QDate(2024, 3, 5)), "05032024");
    EXPECT_EQ(DataDDMMAAAA(45356.75), "05032024");   // the time of day is ignored
    EXPECT_DOUBLE_EQ(ValorData(QDate(2024, 3, 5)), 45356.0);

    // Zero and the invalid QDate count as no date, yet -1.0 is a valid day.
    EXPECT_FALSE(DataValida(0.0));
    EXPECT_FALSE(DataValida(QDate()));
    EXPECT_TRUE(DataValida(QDate(2024, 2, 29)));
    EXPECT_TRUE(DataValida(-1.0));                     // 29.12.1899
    EXPECT_FALSE(DataValida(3e6));                     // past the year 9999
    EXPECT_FALSE(DataValida(-700000.0));               // before the year 1

    // Arguments are month then year. February follows leap years, as 2024 against 2023 shows.
    EXPECT_EQ(UltimoDiaDoMes(2, 2024), 29);
    EXPECT_EQ(UltimoDiaDoMes(2, 2023), 28);
    EXPECT_EQ(UltimoDiaDoMes(12, 2023), 31);
    EXPECT_EQ(UltimoDiaDoMes(4, 2024), 30);
}

TEST(FormatacaoSagres, AccountAndAgency)
{
    EXPECT_EQ(UltimoCaractereMaiusculo("12x"), "X");
    EXPECT_EQ(UltimoCaractereMaiusculo(""), "");
    // Separators go and a letter check digit is upper-cased. An input ending in a blank gives
    // empty text.
    EXPECT_EQ(NumeroComDigito("12.345-x"), "12345X");
    EXPECT_EQ(NumeroComDigito("12.345-6"), "123456");
    EXPECT_EQ(NumeroComDigito(""), "");
    EXPECT_EQ(NumeroComDigito("123 "), "");

    // The check digit after the last "-" is kept.
    const Caso agencias[] = {
        {"1234-5", 0, "012345"},
        {"12345-6", 0, "123456"},
        {"123", 0, "001230"},
        {"1.234-5", 0, "012345"},
        {"1234-", 0, "012340"},
        {"123456-7", 0, "123457"},
        {"", 0, "000000"},
    };
    // The part before the last '-' is zero-padded or cut to 5 digits and followed by the check
    // digit, or by '0' when there is none: "123" becomes "00123" + "0", and "123456-7" becomes
    // "12345" + "7".
    for (const Caso& c : agencias)
        EXPECT_EQ(AgenciaComDigito(c.entrada), c.esperado) << c.entrada.toStdString();
}

TEST(FormatacaoSagres, IndicadorNatureza)
{
    using platform::Currency;
    struct CasoNatureza {
        QString natureza;
        QString conta;
        double valor;
        QString esperado;
    };
    // Decision order: a negative amount gives "1" and a positive one gives "0". At zero, nature
    // "C" gives "1" and any other non-empty nature gives "0". With no nature, the account's first
    // digit decides: 1, 3, 5 and 7 give "0", 2, 4, 6 and 8 give "1", and 9 or an empty account
    // leaves the field blank.
    const CasoNatureza casos[] = {
        {"", "111", -0.01, "1"},    // negative amount
        {"C", "111", 5, "0"},       // positive amount decides before the nature
        {"C", "211", 0, "1"},       // zero amount: the nature
        {"D", "211", 0, "0"},
        {"X", "211", 0, "0"},
        {"", "111", 0, "0"},        // zero amount, no nature: the class
        {"", "211", 0, "1"},
        {"", "3", 0, "0"}, {"", "4", 0, "1"}, {"", "5", 0, "0"},
        {"", "6", 0, "1"}, {"", "7", 0, "0"}, {"", "8", 0, "1"},
        {"", "9", 0, ""},          // nothing decides: a blank field
        {"", "", 0, ""},
    };
    // The amount goes through Currency::fromDouble, so -0.01 arrives as a negative Currency value.
    for (const CasoNatureza& c : casos)
        EXPECT_EQ(IndicadorNatureza(c.natureza, c.conta, Currency::fromDouble(c.valor)), c.esperado)
            << c.natureza.toStdString() << "/" << c.conta.toStdString() << "/" << c.valor;
}
