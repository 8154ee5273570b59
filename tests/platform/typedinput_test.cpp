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
        // Without limits of its own an amount takes what a floating field
        // holds and the screens show without an exponent.
        {"99999999999999999999,99", {},
         "'99999999999999999999,99' é um valor grande demais: o maior valor aceito é 9.999.999.999.999,99.", 0},
        {"9.999.999.999.999,99", {}, "", 9999999999999.99},
        {"-9.999.999.999.999,99", {}, "", -9999999999999.99},
        {"-10000000000000", {}, "'-10000000000000' é um valor pequeno demais: o menor valor aceito é -9.999.999.999.999,99.", 0},
        // Two decimals at most: what is shown is what is stored.
        {"1,999", contribuicao, "'1,999' tem 3 casas decimais: o valor aceita no máximo 2.", 0},
        {"0,001", {}, "'0,001' tem 3 casas decimais: o valor aceita no máximo 2.", 0},
        {"1,990", contribuicao, "", 1.99},
        {"1,2345", {-2, 2, 4}, "", 1.2345},
        {"9,5", {0, 10, 0}, "'9,5' tem 1 casa decimal: o valor não leva casas decimais.", 0},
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
                    .endsWith(QString::fromUtf8("é um valor grande demais: o maior valor aceito é 9.999.999.999.999,99.")));
}

// The amounts a field takes come from where it is kept, unless its column
// declares less: a NUMERIC's precision and scale (at most the fifteen digits
// a double holds), a floating field's thirteen digits and two decimals; a
// column the court writes without a sign starts at 0.
TEST(ValoresDigitados, AmountLimitsComeFromTheStorage)
{
    struct Caso {
        const char* nome;
        TypedStorage guarda;
        TypedRule regra;
        AmountLimits esperado;
    };
    const Caso casos[] = {
        {"double", {FieldType::Float}, {}, {-9999999999999.99, 9999999999999.99, 2}},
        {"currency", {FieldType::Currency}, {}, {-9999999999999.99, 9999999999999.99, 2}},
        {"NUMERIC(15,2)", {FieldType::Bcd, 15, 2}, {}, {-9999999999999.99, 9999999999999.99, 2}},
        {"NUMERIC(9,2)", {FieldType::Bcd, 9, 2}, {}, {-9999999.99, 9999999.99, 2}},
        {"NUMERIC(18,4)", {FieldType::Bcd, 18, 4}, {}, {-99999999999.9999, 99999999999.9999, 4}},
        {"NUMERIC(4,1)", {FieldType::Bcd, 4, 1}, {}, {-999.9, 999.9, 1}},
        {"double without sign", {FieldType::Float}, {.noSign = true}, {0, 9999999999999.99, 2}},
        {"own limits", {FieldType::Float}, {.limits = AmountLimits{-5, 5, 2}}, {-5, 5, 2}},
        {"own limits without sign", {FieldType::Float}, {.noSign = true, .limits = AmountLimits{-5, 5, 2}},
         {0, 5, 2}},
    };
    for (const Caso& c : casos) {
        const AmountLimits l = AmountLimitsOf(c.guarda, c.regra);
        EXPECT_DOUBLE_EQ(l.min, c.esperado.min) << c.nome;
        EXPECT_DOUBLE_EQ(l.max, c.esperado.max) << c.nome;
        EXPECT_EQ(l.decimals, c.esperado.decimals) << c.nome;
    }
}

// One reading for every kind of field: a code is refused with a sign the
// court does not write or beyond its width, named; a text longer than its
// field is refused naming the width, never cut; an empty amount or number is
// no value.
TEST(ValoresDigitados, TypedRefusalByTheFieldsKind)
{
    const TypedStorage inteiro = {FieldType::Integer};
    const TypedRule codigoSagres = {.noSign = true, .width = 6};
    const TypedStorage codTce = {FieldType::String, 18};
    const TypedRule semSinal = {.noSign = true};
    struct Caso {
        QString texto;
        TypedStorage guarda;
        TypedRule regra;
        const char* recusa;   // empty: taken
        QVariant valor;
    };
    const Caso casos[] = {
        {"123456", inteiro, codigoSagres, "", qint64(123456)},
        {" 0000123 ", inteiro, codigoSagres, "", qint64(123)},
        {"-5", inteiro, codigoSagres, "'-5' tem sinal: o código é escrito sem sinal.", {}},
        {"+5", inteiro, codigoSagres, "'+5' tem sinal: o código é escrito sem sinal.", {}},
        {"1234567", inteiro, codigoSagres, "'1234567' tem 7 algarismos: o código aceita no máximo 6.", {}},
        {"12a", inteiro, codigoSagres, "'12a' não é um número inteiro válido. Digite somente algarismos.", {}},
        {"", inteiro, codigoSagres, "", {}},
        {"-5", inteiro, {}, "", qint64(-5)},
        {"99999999999", inteiro, {},
         "'99999999999' é um número grande demais: o maior valor aceito é 2147483647.", {}},
        {"2000005100000000000000000", codTce, semSinal,
         "'2000005100000000000000000' tem 25 caracteres: o campo aceita no máximo 18.", {}},
        {"200000510000000000", codTce, semSinal, "", "200000510000000000"},
        {"-20000051", codTce, semSinal, "'-20000051' tem sinal: o código é escrito sem sinal.", {}},
        {"-20000051", codTce, {}, "", "-20000051"},
        {"ABC", {FieldType::String, 2}, {}, "'ABC' tem 3 caracteres: o campo aceita no máximo 2.", {}},
        {"ABC", {FieldType::String, 10}, {.width = 2}, "'ABC' tem 3 caracteres: o campo aceita no máximo 2.", {}},
        {QString(300, u'X'), {FieldType::String, 256}, {},
         "'XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX…' tem 300 caracteres: o campo aceita no "
         "máximo 256.",
         {}},
        {"1,999", {FieldType::Float}, {}, "'1,999' tem 3 casas decimais: o valor aceita no máximo 2.", {}},
        {"-1,00", {FieldType::Float}, semSinal, "'-1,00' é um valor pequeno demais: o menor valor aceito é 0,00.", {}},
        {" ", {FieldType::Float}, semSinal, "", {}},
        {"1.234,5", {FieldType::Bcd, 15, 2}, {}, "", 1234.5},
        // A field that must hold a value is not emptied.
        {"", {FieldType::String, 4, 0, true}, semSinal, "O campo não pode ficar vazio.", {}},
        {" ", {FieldType::Integer, 0, 0, true}, {}, "O campo não pode ficar vazio.", {}},
        {"1", {FieldType::Integer, 0, 0, true}, {}, "", qint64(1)},
    };
    for (const Caso& c : casos) {
        QVariant valor = QStringLiteral("antes");
        const QString recusa = TypedRefusal(c.texto, c.guarda, c.regra, &valor, FormatSettings::brazilian());
        EXPECT_EQ(recusa, QString::fromUtf8(c.recusa)) << c.texto.toStdString();
        if (!*c.recusa) {
            EXPECT_EQ(valor, c.valor) << c.texto.toStdString();
        } else {
            EXPECT_EQ(valor, QStringLiteral("antes")) << c.texto.toStdString();
        }
    }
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
