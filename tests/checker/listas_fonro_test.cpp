#include <gtest/gtest.h>

#include <QString>

#include <stdexcept>

#include "checker/ListasFonro.h"

using namespace checker;

// Every list stands for exactly the number of codes it declares, and every
// group heading's pair count matches its body.
TEST(ListasFonro, EveryListHasItsStatedCount)
{
    const auto& definicoes = definicoesListasFonro();
    EXPECT_EQ(definicoes.size(), 46);
    for (const DefinicaoLista& d : definicoes) {
        const ListaCodigos& lista = listaFonro(d.nome);
        EXPECT_EQ(lista.quantidade(), d.quantidade) << d.nome;
        for (const ListaCodigos::Grupo& g : lista.grupos()) {
            if (g.paresDeclarados >= 0) {
                EXPECT_EQ(g.paresContados, g.paresDeclarados) << d.nome;
            }
        }
    }
}

TEST(ListasFonro, NotationBuildsTheCodes)
{
    const ListaCodigos& pe2022 = listaFonro("PE 2022");
    for (qint64 codigo : {15000000LL, 25001001LL, 95401070LL, 17003120LL, 18990000LL})
        EXPECT_TRUE(pe2022.contem(codigo)) << codigo;
    for (qint64 codigo : {35000000LL, 15750000LL, 15001003LL, 15430000LL + 1070})
        EXPECT_FALSE(pe2022.contem(codigo)) << codigo;

    EXPECT_TRUE(listaFonro("CE 2023").contem(2880000000LL));
    EXPECT_TRUE(listaFonro("MA 2020").contem(105000016LL));
    EXPECT_TRUE(listaFonro("MA 2020").contem(135000099LL));
    EXPECT_FALSE(listaFonro("MA 2020").contem(135000002LL));
    EXPECT_TRUE(listaFonro("MT 2021").contem(25000));
    EXPECT_FALSE(listaFonro("MT 2021").contem(26000));
    EXPECT_TRUE(listaFonro("PA 2018 (characters 1 to 4 of the code)").contem(1970));
    EXPECT_FALSE(listaFonro("PA 2018 (characters 1 to 4 of the code)").contem(2970));
}

// What changes from one PE list to the next.
TEST(ListasFonro, PernambucoYearOnYear)
{
    const ListaCodigos& a2022 = listaFonro("PE 2022");
    const ListaCodigos& a2023 = listaFonro("PE 2023");
    const ListaCodigos& a2024 = listaFonro("PE 2024 and later");
    for (int fonte : {502, 575, 576, 604, 605, 636, 662, 708, 719}) {
        EXPECT_FALSE(a2022.contem(10000000LL + fonte * 10000LL)) << fonte;
        EXPECT_TRUE(a2023.contem(10000000LL + fonte * 10000LL)) << fonte;
    }
    EXPECT_TRUE(a2023.contem(97003220));
    EXPECT_FALSE(a2022.contem(97003220));
    for (int fonte : {720, 721}) {
        EXPECT_FALSE(a2023.contem(20000000LL + fonte * 10000LL));
        EXPECT_TRUE(a2024.contem(20000000LL + fonte * 10000LL));
    }
}

TEST(ListasFonro, MalformedNotationIsRefused)
{
    EXPECT_THROW(ListaCodigos(DefinicaoLista{"x", 0, kValores, "1 (0000)"}), std::logic_error);
    EXPECT_THROW(ListaCodigos(DefinicaoLista{"x", 0, kOitoDigitos, "digit 1: 500"}), std::logic_error);
    EXPECT_THROW(ListaCodigos(DefinicaoLista{"x", 0, kValores, "5-3"}), std::logic_error);
    EXPECT_THROW(listaFonro("XX 1999"), std::logic_error);
}
