#include <gtest/gtest.h>

#include "semeadura_banco.h"

class SemeiaRN : public BancoSemeadura {};

TEST_F(SemeiaRN, YearCases)
{
    const CasoEstado casos[] = {
        {"2018", {0, 0, 0, 0, 0, 0}, {}},
        {"2019", {2, 0, 0, 0, 54, 76}, {}},
        {"2020", {2, 0, 0, 0, 57, 63}, {"VINGRUPO:560"}},
        {"2021", {2, 57, 4, 0, 0, 0}, {}},
        {"2022", {3, 79, 20, 0, 0, 0}, {}},
        {"2023", {3, 84, 21, 0, 0, 0}, {}},
        {"2030", {3, 88, 21, 0, 0, 0}, {}},
    };
    for (const CasoEstado& caso : casos) {
        SCOPED_TRACE(caso.ano);
        auto c = rodaCaso("RN", caso);
        const QString ano = caso.ano;
        if (ano == "2019") {
            const auto grupos = mapa(*c, "SELECT VINGRUPO, VINGRUPONOME FROM VINGRUPO");
            EXPECT_EQ(grupos.value("410"), "Recursos vinculados ao RPPS - Plano Previdenciário - Defensoria Pública do Estado");
            EXPECT_EQ(grupos.value("420"), "Recursos vinculados ao RPPS - Plano Financeiro - Defensoria Pública do Estado");
            EXPECT_EQ(grupos.value("117"), "Transferências do FUNDEB – Complementação da União - Destinação 40%");
            // 117/000, written by the group step, is updated by the code step.
            EXPECT_EQ(mapa(*c, "SELECT VINGRUPO || '/' || VINCODIGO, VINCODIGONOME FROM VINCODIGO").value("117/000"),
                      "Transferências do FUNDEB - Complementação da União - Entrada de Recursos");
        }
        if (ano == "2021") {
            EXPECT_EQ(mapa(*c, "SELECT FONCODIGO, FONCODIGODESC FROM FONCODIGO").value("0000"), "Genérico");
        }
        if (ano == "2030") {
            EXPECT_EQ(mapa(*c, "SELECT FONCODIGO, FONCODIGODESC FROM FONCODIGO").value("0000"), "Não se aplica");
        }
    }
}

TEST_F(SemeiaRN, A2019DatabaseReaching2020And2024)
{
    entidade("RN", "2019");
    auto c = cria();
    c->ATUALIZA_FONTES();
    c.reset();
    exec("UPDATE CADCLI SET MEXER = '2020'");
    c = cria();
    c->ATUALIZA_FONTES();
    EXPECT_EQ(conta(*c, "VINGRUPO"), 57);
    EXPECT_EQ(conta(*c, "VINCODIGO"), 76 + 3 + 2);   // 560 961 962 defaults, 214/210 215/210

    novoBanco();
    entidade("RN", "2023");
    c = cria();
    c->ATUALIZA_FONTES();
    c.reset();
    exec("UPDATE CADCLI SET MEXER = '2024'");
    c = cria();
    c->ATUALIZA_FONTES();
    EXPECT_EQ(conta(*c, "FONGRUPO"), 88);
}
