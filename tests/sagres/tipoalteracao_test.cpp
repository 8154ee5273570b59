#include <gtest/gtest.h>

#include "sagres/TipoAlteracao.h"

using sagres::TipoAlteracao;

TEST(TipoAlteracao, TheCourtTableByKindInitialAmountAndSign)
{
    struct Caso {
        const char* ie;
        bool comDotacao;
        double valor;
        const char* tipo;
    };
    const Caso casos[] = {
        {"1", true, 10, "4"},   {"1", false, 10, "8"},  {"1", true, -10, "11"}, {"1", false, -10, "11"},
        {"2", true, 10, "3"},   {"2", false, 10, "9"},  {"2", true, -10, "3"},
        {"3", true, 10, "2"},   {"3", false, 10, "7"},
        {"4", true, -10, "1"},  {"4", false, -10, "6"},
        {"5", true, 10, "2"},   {"5", false, 10, "2"},
        {"8", true, 10, "13"},  {"8", false, -10, "12"}, {"9", false, 10, "13"}, {"9", true, -10, "12"},
        // No type: the file carries "00".
        {"6", true, 10, ""},    {"7", false, 10, ""},    {"", true, 10, ""},     {"A", true, 10, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TipoAlteracao(QString::fromLatin1(c.ie), c.comDotacao, c.valor), QLatin1String(c.tipo))
            << "IE " << c.ie << (c.comDotacao ? " with" : " without") << " initial amount, " << c.valor;
}
