#include <gtest/gtest.h>

#include "semeadura_banco.h"

class SemeiaSE : public BancoSemeadura {};

TEST_F(SemeiaSE, YearCases)
{
    const CasoEstado casos[] = {
        {"2019", {0, 0, 0, 0, 0, 0}, {}},
        {"2021", {0, 0, 0, 194, 0, 0}, {}},
        {"2022", {0, 0, 0, 297, 0, 0}, {}},
        {"2024", {0, 0, 0, 333, 0, 0}, {}},
    };
    for (const CasoEstado& caso : casos) {
        SCOPED_TRACE(caso.ano);
        auto c = rodaCaso("SE", caso);
        const auto fonro = mapa(*c, "SELECT FONRO, DESCRICAO FROM FONRO");
        const QString ano = caso.ano;
        if (ano == "2021") {
            EXPECT_EQ(fonro.value("10015173"), "Exercício Corrente - Auxílio Financeiro LC 173/2020");
            EXPECT_EQ(fonro.value("29903110"), "Exercícios Anteriores - Transferências da União decorrentes de emendas parlamentares individuais.");
        }
        if (ano == "2022") {
            EXPECT_EQ(fonro.value("15500000"), "Exercício Corrente - Transferência do Salário-Educação");
            EXPECT_EQ(fonro.value("95421070"), "Recursos Condicionados - Identificação do percentual aplicado no pagamento da remuneração dos profissionais da educação básica em efetivo exercício");
        }
        if (ano == "2024") {
            EXPECT_EQ(fonro.value("16593220"), "Exercício Corrente - Transferências dos Estados decorrentes de emendas parlamentares de bancada");
            EXPECT_EQ(fonro.value("25500000"), "Transferência do Salário-Educação");
            EXPECT_EQ(fonro.value("15000000"), "Exercício Corrente - Recursos não Vinculados de Impostos");
        }
    }
}

TEST_F(SemeiaSE, The2023ListOverThe2022OneAndItsMarker)
{
    entidade("SE", "2022");
    auto c = cria();
    c->ATUALIZA_FONTES();
    c.reset();
    exec("UPDATE CADCLI SET MEXER = '2023'");
    c = cria();
    c->ATUALIZA_FONTES();
    EXPECT_EQ(conta(*c, "FONRO"), 333);
    // With the marker stored nothing is written any more.
    exec("UPDATE FONRO SET DESCRICAO = 'editada'");
    c->ATUALIZA_FONTES();
    EXPECT_EQ(linhas(*c, "SELECT COUNT(*) FROM FONRO WHERE DESCRICAO <> 'editada'").value(0), "0");
}
