#include <gtest/gtest.h>

#include "semeadura_banco.h"

class SemeiaAL : public BancoSemeadura {};

TEST_F(SemeiaAL, YearCases)
{
    struct Caso {
        const char* ano;
        int fonro;
    };
    for (const Caso& caso : {Caso{"2021", 0}, Caso{"2022", 200}, Caso{"2025", 200}}) {
        SCOPED_TRACE(caso.ano);
        novoBanco();
        entidade("AL", caso.ano);
        auto c = cria();
        c->ATUALIZA_FONTES();
        EXPECT_EQ(conta(*c, "FONRO"), caso.fonro);
        EXPECT_TRUE(caixas.boxes.isEmpty());
        EXPECT_EQ(c->Erros(), "");
        if (caso.fonro == 0)
            continue;
        const auto fonro = mapa(*c, "SELECT FONRO, DESCRICAO FROM FONRO");
        EXPECT_EQ(fonro.value("15000000"), "Exercício Corrente - Recursos não Vinculados de Impostos");
        EXPECT_EQ(fonro.value("15001001"),
                  "Exercício Corrente - Identificação das despesas com manutenção e desenvolvimento do ensino");
        EXPECT_EQ(fonro.value("17070000"), "Transferências da União – inciso I do art. 5º da Lei Complementar 173/2020");
        EXPECT_EQ(fonro.value("27077071"), "Transferências da União – inciso I do art. 5º da Lei Complementar 173/2020");
        EXPECT_FALSE(fonro.contains("27070000"));
        EXPECT_EQ(fonro.value("28990000"), "Exercícios Anteriores - Outros Recursos Vinculados");
        EXPECT_EQ(fonro.value("15440000"), "Exercício Corrente - Recursos de Precatórios do FUNDEF");
        EXPECT_EQ(fonro.value("28001151"), "Exercícios Anteriores - Benefícios previdenciários - Defensoria Pública - "
                                           "Fundo em Capitalização (Plano Previdenciário)");
        // Every code has its text.
        EXPECT_EQ(linhas(*c, "SELECT COUNT(*) FROM FONRO WHERE DESCRICAO = FONRO").value(0), "0");

        // Cross-check with the fund-source validator of the state and year:
        // only 27077071 is refused.
        QStringList recusados;
        for (const QString& codigo : fonro.keys())
            if (!c->VALIDA_FONRO_FR(codigo))
                recusados << codigo;
        EXPECT_EQ(recusados, QStringList({"27077071"}));

        // A second run rewrites the texts and adds nothing; a user's text
        // of a listed code is set back.
        exec("UPDATE FONRO SET DESCRICAO = 'editada' WHERE FONRO = '15000000'");
        c->ATUALIZA_FONTES();
        EXPECT_EQ(conta(*c, "FONRO"), 200);
        EXPECT_EQ(mapa(*c, "SELECT FONRO, DESCRICAO FROM FONRO").value("15000000"),
                  "Exercício Corrente - Recursos não Vinculados de Impostos");
        EXPECT_FALSE(c->cdsAux().Active());
    }
}
