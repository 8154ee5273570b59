#include <gtest/gtest.h>

#include "semeadura_banco.h"

class SemeiaRR : public BancoSemeadura {};

TEST_F(SemeiaRR, YearCases)
{
    const CasoEstado casos[] = {
        {"2017", {0, 0, 0, 0, 0, 0}, {}},
        {"2018", {0, 43, 0, 0, 0, 0}, {}},
        {"2020", {2, 52, 0, 6, 0, 0}, {}},
        {"2021", {2, 54, 0, 6, 0, 0}, {}},
        {"2022", {3, 78, 26, 1, 42, 42}, {}},
        {"2023", {3, 86, 28, 1, 42, 42}, {}},
        {"2024", {3, 88, 28, 1, 42, 42}, {}},
    };
    for (const CasoEstado& caso : casos) {
        SCOPED_TRACE(caso.ano);
        auto c = rodaCaso("RR", caso);
        const QString ano = caso.ano;
        if (ano == "2020") {
            EXPECT_EQ(linhas(*c, "SELECT FONRO FROM FONRO ORDER BY PK_FONRO"),
                      QStringList({"0000", "2019", "2018", "2017", "2016", "2015"}));
            EXPECT_EQ(mapa(*c, "SELECT FONRO, DESCRICAO FROM FONRO").value("2019"), "Recursos de 2019 Não Comprometidos (Livres)");
            EXPECT_EQ(mapa(*c, "SELECT FONGRUPO, FONGRUPODESC FROM FONGRUPO").value("112"), "Transferências do FUNDEB 60%");
        }
        if (ano == "2022") {
            EXPECT_EQ(mapa(*c, "SELECT FONCODIGO, FONCODIGODESC FROM FONCODIGO").value("2124"),
                      "Benefícios Previdenciários - Ministério Público de Contas - Fundo em Repartição (Plano Previdenciário)");
        }
        if (ano == "2024") {
            const auto grupos = mapa(*c, "SELECT VINGRUPO, VINGRUPONOME FROM VINGRUPO");
            EXPECT_EQ(grupos.value("500"), "REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL - RPPS");
            EXPECT_EQ(mapa(*c, "SELECT VINCODIGO.VINGRUPO, VINCODIGONOME FROM VINCODIGO").value("230"), "FUNDEB 70%");
            EXPECT_EQ(mapa(*c, "SELECT FONCODIGO, FONCODIGODESC || TIPO || VINCULADO FROM FONCODIGO").value("0000"), "Não se aplicaPS");
            // 720 and 721 come between 719 and 749.
            EXPECT_EQ(linhas(*c, "SELECT FONGRUPO FROM FONGRUPO WHERE FONGRUPO BETWEEN '719' AND '749' ORDER BY PK_FONGRUPO"),
                      QStringList({"719", "720", "721", "749"}));
        }
    }
}

TEST_F(SemeiaRR, From2024TheMarkerIsGroup721)
{
    // A database seeded for 2023 gets 720 and 721 in 2024; 2022 with its
    // marker stored writes nothing.
    entidade("RR", "2023");
    auto c = cria();
    c->ATUALIZA_FONTES();
    c.reset();
    exec("UPDATE CADCLI SET MEXER = '2024'");
    c = cria();
    c->ATUALIZA_FONTES();
    EXPECT_EQ(conta(*c, "FONGRUPO"), 88);

    novoBanco();
    entidade("RR", "2022");
    exec("INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO, DB) VALUES (-1, '715', -1)");
    c = cria();
    c->ATUALIZA_FONTES();
    EXPECT_EQ(contagens(*c), QList<int>({0, 1, 0, 0, 0, 0}));
}
