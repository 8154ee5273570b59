#include <gtest/gtest.h>

#include "semeadura_banco.h"

class SemeiaBA : public BancoSemeadura {};

TEST_F(SemeiaBA, YearCases)
{
    const CasoEstado casos[] = {
        {"2019", {0, 0, 0, 0, 0, 0}, {}},
        {"2021", {0, 0, 1, 0, 0, 0}, {}},
        {"2023", {3, 86, 1, 28, 0, 0}, {"FONRO:2122"}},
        {"2024", {3, 88, 1, 28, 0, 0}, {"FONRO:2122"}},
    };
    for (const CasoEstado& caso : casos) {
        SCOPED_TRACE(caso.ano);
        auto c = rodaCaso("BA", caso);
        if (caso.linhas[2] == 0)
            continue;
        EXPECT_EQ(linhas(*c, "SELECT FONCODIGO, TIPO, FONCODIGODESC, VINCULADO FROM FONCODIGO"),
                  QStringList({"55|P|TRANSFERÊNCIA ESPECIAL DA UNIÃO - EMENDAS|N"}));
        if (caso.linhas[0] == 0)
            continue;
        const auto grupos = mapa(*c, "SELECT FONGRUPO, FONGRUPODESC FROM FONGRUPO");
        EXPECT_EQ(grupos.value("605"), "Assistência financeira da União destinada à complementação ao pagamento dos pisos salariais para profissionais da enfermagem.");
        EXPECT_EQ(grupos.value("899"), "Outros Recursos Vinculados");
        const auto fonro = mapa(*c, "SELECT FONRO, DESCRICAO FROM FONRO");
        EXPECT_EQ(fonro.value("0"), "Não se Aplica");
        EXPECT_EQ(fonro.value("3220"), "Identificação das Transferências dos Estados decorrentes de emendas parlamentares de bancada");
    }
}

TEST_F(SemeiaBA, TheGroupMarkerChain)
{
    // 2023 with 605 stored: no group is written; 2024 with 605 but without
    // 704 and 721: the whole list.
    entidade("BA", "2023");
    exec("INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO, DB) VALUES (-1, '605', 7)");
    auto c = cria();
    c->ATUALIZA_FONTES();
    EXPECT_EQ(conta(*c, "FONGRUPO"), 1);
    c.reset();
    exec("UPDATE CADCLI SET MEXER = '2024'");
    c = cria();
    c->ATUALIZA_FONTES();
    EXPECT_EQ(conta(*c, "FONGRUPO"), 88);   // another entity's 605 is seen and edited
}
