/*
 * Checks that platform::ValorPorExtenso spells amounts of money as Brazilian Portuguese words,
 * from cents up to billions, by comparing its result for each value in a table with the expected
 * text.
 */
#include <gtest/gtest.h>

#include "platform/format.h"

TEST(ValorPorExtenso, BrazilianAmountsInWords)
{
    struct Case {
        double value;
        // UTF-8 text, read with QString::fromUtf8 because some words carry accents such as
        // "milhão" and "três".
        const char* words;
    };
    // A case such as 0.125 expects "treze centavos", so a half cent must round up. An exact
    // million expects "de reais".
    const Case cases[] = {
        {0.01, "um centavo"},
        {0.5, "cinquenta centavos"},
        {1.00, "um real"},
        {2.00, "dois reais"},
        {21.50, "vinte e um reais e cinquenta centavos"},
        {100, "cem reais"},
        {101, "cento e um reais"},
        {115.01, "cento e quinze reais e um centavo"},
        {1000, "mil reais"},
        {1001, "mil e um reais"},
        {1100, "mil e cem reais"},
        {1234, "mil, duzentos e trinta e quatro reais"},
        {2000.14, "dois mil reais e quatorze centavos"},
        {999999.99, "novecentos e noventa e nove mil, novecentos e noventa e nove reais e noventa e nove centavos"},
        {1000000.00, "um milhão de reais"},
        {2000000, "dois milhões de reais"},
        {1000000.5, "um milhão de reais e cinquenta centavos"},
        {1000001, "um milhão e um reais"},
        {1001000, "um milhão e mil reais"},
        {1234567.89, "um milhão, duzentos e trinta e quatro mil, quinhentos e sessenta e sete reais "
                     "e oitenta e nove centavos"},
        {3000000000.0, "três bilhões de reais"},
        {1000100000.0, "um bilhão e cem mil reais"},
        {0.29, "vinte e nove centavos"},
        {0.125, "treze centavos"},
        {0, "zero reais"},
    };
    // Streaming the value makes a failure name the amount that went wrong.
    for (const auto& c : cases)
        EXPECT_EQ(platform::ValorPorExtenso(c.value), QString::fromUtf8(c.words)) << c.value;
}
