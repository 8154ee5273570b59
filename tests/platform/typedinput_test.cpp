// The typed-value readers follow the regional settings they are given: the
// separators of the amounts and the order of the date's parts.

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/errors.h"
#include "platform/typedinput.h"
#include "testdb.h"

using namespace platform;

TEST(ValoresDigitados, OtherRegionalSettings)
{
    FormatSettings americano = FormatSettings::brazilian();
    americano.decimalSeparator = '.';
    americano.thousandSeparator = ',';
    americano.shortDateFormat = "yyyy-mm-dd";
    americano.dateSeparator = '-';

    struct Valor {
        const char* texto;
        bool lido;
        double valor;
    };
    for (const Valor& v : {Valor{"1,234.56", true, 1234.56}, Valor{"1234.56", true, 1234.56},
                           Valor{".5", true, 0.5}, Valor{"1.234,56", false, 0}, Valor{"12,34", false, 0}}) {
        double lido = 0;
        EXPECT_EQ(ReadTypedAmount(QString::fromLatin1(v.texto), lido, americano), v.lido) << v.texto;
        if (v.lido) {
            EXPECT_DOUBLE_EQ(lido, v.valor) << v.texto;
        }
    }

    struct Data {
        const char* texto;
        QDate data;   // null: refused
    };
    for (const Data& d : {Data{"2024-02-29", {2024, 2, 29}}, Data{"20240229", {2024, 2, 29}},
                          Data{"24-3-1", {2024, 3, 1}}, Data{"2023-02-29", {}}, Data{"29-02-2024", {}},
                          Data{"2024-02", {}}}) {
        QDate lida;
        EXPECT_EQ(ReadTypedDate(QString::fromLatin1(d.texto), lida, americano), d.data.isValid()) << d.texto;
        if (d.data.isValid()) {
            EXPECT_EQ(lida, d.data) << d.texto;
        }
    }
    EXPECT_EQ(TypedDateText(QDate(2024, 3, 1), americano), "2024-03-01");
    EXPECT_EQ(TypedDateText(QDate(2024, 3, 1), FormatSettings::brazilian()), "01/03/2024");
}

TEST(ValoresDigitados, WholeNumbers)
{
    struct Caso {
        const char* texto;
        bool lido;
        qint64 valor;
    };
    for (const Caso& c : {Caso{"42", true, 42}, Caso{" -7 ", true, -7}, Caso{"+3", true, 3},
                          Caso{"9223372036854775807", true, 9223372036854775807LL}, Caso{"9223372036854775808", false, 0},
                          Caso{"1.000", false, 0}, Caso{"$1F", false, 0}, Caso{"-", false, 0}, Caso{"+-1", false, 0}}) {
        qint64 lido = 0;
        EXPECT_EQ(ReadTypedWholeNumber(QString::fromLatin1(c.texto), lido), c.lido) << c.texto;
        if (c.lido) {
            EXPECT_EQ(lido, c.valor) << c.texto;
        }
    }
}

// The refusal tells a number out of the field's range from a text that is
// no number at all.
TEST(ValoresDigitados, WholeNumberRefusalNamesTheLimit)
{
    struct Caso {
        const char* texto;
        qint64 menor, maior;
        const char* recusa;   // empty: accepted
    };
    const Caso casos[] = {
        {"2147483647", INT32_MIN, INT32_MAX, ""},
        {" 42 ", 0, 99, ""},
        {"99999999999", INT32_MIN, INT32_MAX, "'99999999999' é um número grande demais: o maior valor aceito é 2147483647."},
        {"+100", 0, 99, "'+100' é um número grande demais: o maior valor aceito é 99."},
        {"99999999999999999999", INT64_MIN, INT64_MAX,
         "'99999999999999999999' é um número grande demais: o maior valor aceito é 9223372036854775807."},
        {"-40000", -32768, 32767, "'-40000' é um número pequeno demais: o menor valor aceito é -32768."},
        {"5", 10, 99, "'5' é um número pequeno demais: o menor valor aceito é 10."},
        {"-5", -20, -10, "'-5' é um número grande demais: o maior valor aceito é -10."},
        {"-99999999999999999999", INT64_MIN, INT64_MAX,
         "'-99999999999999999999' é um número pequeno demais: o menor valor aceito é -9223372036854775808."},
        {"1.000", INT32_MIN, INT32_MAX, "'1.000' não é um número inteiro válido. Digite somente algarismos."},
        {"12a", INT32_MIN, INT32_MAX, "'12a' não é um número inteiro válido. Digite somente algarismos."},
        {"-", INT32_MIN, INT32_MAX, "'-' não é um número inteiro válido. Digite somente algarismos."},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(WholeNumberRefusal(QString::fromLatin1(c.texto), c.menor, c.maior), QString::fromUtf8(c.recusa))
            << c.texto;
}

// An amount beyond what its field takes is told with the limit as the grids
// show amounts, never taken (the grid would show "1E20"); a text that is no
// amount asks for one.
TEST(ValoresDigitados, AmountRefusalNamesTheLimit)
{
    const AmountLimits contribuicao = {0, 999999999999.99};
    const QString noventaENove = QString(400, u'9');
    struct Caso {
        QString texto;
        AmountLimits limites;
        const char* recusa;   // empty: accepted
        double valor;
    };
    const Caso casos[] = {
        {"999.999.999.999,99", contribuicao, "", 999999999999.99},
        {" 1234,56 ", contribuicao, "", 1234.56},
        {"0", contribuicao, "", 0},
        {"99999999999999999999,99", contribuicao,
         "'99999999999999999999,99' é um valor grande demais: o maior valor aceito é 999.999.999.999,99.", 0},
        {"1.000.000.000.000", contribuicao,
         "'1.000.000.000.000' é um valor grande demais: o maior valor aceito é 999.999.999.999,99.", 0},
        {"-0,01", contribuicao, "'-0,01' é um valor pequeno demais: o menor valor aceito é 0,00.", 0},
        {"-5", {-2.5, 10}, "'-5' é um valor pequeno demais: o menor valor aceito é -2,50.", 0},
        {"1.234.56", contribuicao, "'1.234.56' não é um valor válido. Digite o valor como 1234,56 ou 1.234,56.", 0},
        {"9e99", contribuicao, "'9e99' não é um valor válido. Digite o valor como 1234,56 ou 1.234,56.", 0},
        {"12a", {}, "'12a' não é um valor válido. Digite o valor como 1234,56 ou 1.234,56.", 0},
        {"99999999999999999999,99", {}, "", 1e20},
    };
    for (const Caso& c : casos) {
        double lido = -1;
        EXPECT_EQ(AmountRefusal(c.texto, c.limites, &lido, FormatSettings::brazilian()), QString::fromUtf8(c.recusa))
            << c.texto.toStdString();
        if (!*c.recusa) {
            EXPECT_DOUBLE_EQ(lido, c.valor) << c.texto.toStdString();
        }
    }
    // Digits beyond any number are beyond the limit on the side of their
    // sign, or no amount where there is no limit.
    EXPECT_TRUE(AmountRefusal(noventaENove, contribuicao, nullptr, FormatSettings::brazilian()).endsWith(
        QString::fromUtf8("é um valor grande demais: o maior valor aceito é 999.999.999.999,99.")));
    EXPECT_TRUE(AmountRefusal("-" + noventaENove, contribuicao, nullptr, FormatSettings::brazilian()).endsWith(
        QString::fromUtf8("é um valor pequeno demais: o menor valor aceito é 0,00.")));
    EXPECT_TRUE(AmountRefusal(noventaENove, {}, nullptr, FormatSettings::brazilian())
                    .endsWith(QString::fromUtf8("não é um valor válido. Digite o valor como 1234,56 ou 1.234,56.")));
}

// The one rule of a typed period: refused only when its start comes after
// its end, naming both dates as the date fields show them; a missing date is
// the entry's own check.
TEST(ValoresDigitados, APeriodThatStartsAfterItEndsIsRefused)
{
    testsupport::pinBrazilianFormat();
    struct Caso { QDate inicio; QDate fim; const char* recusa; };
    const Caso casos[] = {
        {QDate(2024, 3, 31), QDate(2024, 3, 1), "O início do período (31/03/2024) é posterior ao fim (01/03/2024)."},
        {QDate(2025, 1, 1), QDate(2024, 12, 31), "O início do período (01/01/2025) é posterior ao fim (31/12/2024)."},
        {QDate(2024, 3, 1), QDate(2024, 3, 1), ""},
        {QDate(2024, 3, 1), QDate(2024, 3, 31), ""},
        {QDate(), QDate(2024, 3, 1), ""},
        {QDate(2024, 3, 31), QDate(), ""},
    };
    for (const Caso& c : casos) {
        const QString recusa = QString::fromUtf8(c.recusa);
        EXPECT_EQ(PeriodRefusal(c.inicio, c.fim), recusa) << c.recusa;
        if (recusa.isEmpty()) {
            EXPECT_NO_THROW(RequirePeriod(c.inicio, c.fim));
            continue;
        }
        try {
            RequirePeriod(c.inicio, c.fim);
            ADD_FAILURE() << "accepted: " << c.recusa;
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), recusa);
        }
    }
}
