#include <gtest/gtest.h>

#include <QString>

#include "checker/Verificacoes_Cadastro.h"
#include "platform/errors.h"

using checker::validaFonroFr;

namespace {

struct Caso {
    const char* uf;
    const char* ano;
    QString codigo;
    bool valido;
};

void confere(const Caso& c)
{
    EXPECT_EQ(validaFonroFr(c.uf, c.ano, c.codigo), c.valido)
        << c.uf << " " << c.ano << " '" << c.codigo.toStdString() << "'";
}

} // namespace

TEST(ValidaFonroFr, Pernambuco)
{
    const Caso casos[] = {
        {"PE", "2021", "10010000", true},
        {"PE", "2021", "14100231", true},
        {"PE", "2021", "15000000", false},   // a 2022 code
        {"PE", "2021", "20010000", false},   // first digit 2
        {"PE", "2022", "25001001", true},
        {"PE", "2022", "95401070", true},
        {"PE", "2022", "17003120", true},
        {"PE", "2022", "15750000", false},
        {"PE", "2023", "15750000", true},
        {"PE", "2025", "15750000", true},
        {"PE", "2023", "17210000", false},
        {"PE", "2024", "17210000", true},
        {"PE", "2020", "10010000", false},   // before the first list
        {"PE", "2019", "15000000", false},
        {"PE", "2022", "", false},
        {"PE", "2022", "        ", false},
        {"PE", "2020", "", false},
        {"PE", "2022", "01500000", false},   // value 1500000
        {"PE", "2020", "1500A000", false},   // the year decides before the code
        {"PE", "xxxx", "", false},           // a blank code decides before the year
    };
    for (const Caso& c : casos)
        confere(c);
    EXPECT_THROW(validaFonroFr("PE", "2022", "1500A000"), platform::ConversionError);
    EXPECT_THROW(validaFonroFr("PE", "2022", "15000000 "), platform::ConversionError);
    EXPECT_THROW(validaFonroFr("PE", "", "15000000"), platform::ConversionError);
}

TEST(ValidaFonroFr, StatesWithoutListsBeforeTheirFirstYear)
{
    const Caso casos[] = {
        {"GO", "2024", "", true},            // no rules
        {"SP", "2024", "ABC", true},
        {"", "2024", "1", true},
        {"pe", "2024", "", true},            // compared exactly
        {"BA", "2022", "", true},
        {"BA", "2023", "", false},
        {"MG", "2022", "", true},
        {"MG", "2023", "", false},
        {"MG", "2023", "7001", true},
        {"PI", "2023", "9999", true},
        {"PI", "2023", "0", false},
        {"AL", "2021", "", true},
        {"AL", "2021", "XYZ", true},
        // left open by the rules: refused
        {"PA", "2017", "11110000", false},
        {"MA", "2017", "0", false},
        {"SE", "2019", "15000000", false},
        {"RS", "2023", "", false},
    };
    for (const Caso& c : casos)
        confere(c);
}

TEST(ValidaFonroFr, RioGrandeDoSulAndAlagoas)
{
    const Caso casos[] = {
        {"RS", "2023", "0", true},
        {"RS", "2023", "000", true},
        {"RS", "2023", "7", false},
        {"RS", "2023", "12", false},
        {"RS", "2023", "1001", true},
        {"RS", "2023", "3220", true},
        {"RS", "2023", "2122", false},
        {"RS", "2022", "", true},
        {"AL", "2022", "15001001", true},
        {"AL", "2022", "35000000", false},   // first digit 3
        {"AL", "2022", "1500ABCD", false},   // the complement does not convert
        {"AL", "2022", "15000000", true},
        {"AL", "2022", "15050000", false},   // source 505
        {"AL", "2022", "", false},
    };
    for (const Caso& c : casos)
        confere(c);
    EXPECT_THROW(validaFonroFr("AL", "2022", "1A000000"), platform::ConversionError);
}

TEST(ValidaFonroFr, ParaMaranhaoRondoniaCeara)
{
    const Caso casos[] = {
        {"PA", "2018", "11110000", true},
        {"PA", "2018", "21110000", true},    // 0 is before 2018
        {"PA", "2018", "21112018", false},   // 2018 is not before 2018
        {"PA", "2018", "21112017", true},
        {"PA", "2018", "2111", false},       // blank complement: the year itself
        {"PA", "2018", "29700000", false},   // source 970 only with first digit 1
        {"PA", "2018", "", false},
        {"PA", "2019", "14100621", true},
        {"PA", "2024", "17210000", true},
        {"MA", "2022", "0", true},
        {"MA", "2022", "1001", false},
        {"MA", "2023", "", true},
        {"MA", "2023", "anything", true},
        {"MA", "2021", "", false},
        {"MA", "2021", "1991", true},
        {"CE", "2023", "2880000000", true},
        {"CE", "2023", "1540107000", true},
        {"CE", "2019", "", false},
        {"RO", "2015", "0", false},
        {"RO", "2020", "104", true},
        {"RO", "2020", "9999", true},
        {"RO", "2020", "105", false},
        {"RO", "2024", "7006", true},
        {"MT", "2016", "60000", true},
        {"MT", "2024", "1001750", true},
        {"MT", "2023", "1001750", false},
        {"SE", "2023", "18981401", true},
        {"SE", "2022", "18981401", false},
    };
    for (const Caso& c : casos)
        confere(c);
}
