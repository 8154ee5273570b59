#include <gtest/gtest.h>

#include "semeadura_banco.h"

class SemeiaCE : public BancoSemeadura {};

TEST_F(SemeiaCE, YearCases)
{
    struct Caso {
        const char* ano;
        QList<int> linhas;           // FONINDUSO FONGRUPO FONCODIGO FONRO VINGRUPO VINCODIGO
        int fonroRecusados;          // by the fund-source validator of CE
        QStringList grupoRecusados;  // by the fund-source group validator
    };
    const Caso casos[] = {
        {"2017", {2, 0, 0, 132, 49, 49}, 70, {}},
        {"2019", {2, 0, 0, 62, 45, 49}, 0, {}},
        {"2021", {2, 0, 0, 132, 49, 49}, 18, {}},
        {"2022", {0, 71, 0, 180, 0, 0}, 1, {}},
        {"2023", {0, 85, 0, 202, 0, 0}, 0, {"898"}},
        {"2024", {0, 85, 0, 202, 0, 0}, 2, {"704", "898"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.ano);
        novoBanco();
        entidade("CE", caso.ano);
        auto c = cria();
        c->ATUALIZA_FONTES();
        EXPECT_EQ(contagens(*c), caso.linhas);
        EXPECT_EQ(c->Erros(), "");
        EXPECT_TRUE(caixas.boxes.isEmpty());
        EXPECT_EQ(recusados(*c, "FONRO", &TVerificacoesCadastro::VALIDA_FONRO_FR).size(), caso.fonroRecusados);
        EXPECT_EQ(recusados(*c, "FONGRUPO", &TVerificacoesCadastro::VALIDA_GRUPO_FR), caso.grupoRecusados);
        EXPECT_EQ(recusados(*c, "FONINDUSO", &TVerificacoesCadastro::VALIDA_IDUSO_FR), QStringList());

        // A second run adds nothing (the 2019 VINCODIGO step runs again and
        // finds its rows).
        c->ATUALIZA_FONTES();
        EXPECT_EQ(contagens(*c), caso.linhas);
        EXPECT_EQ(c->Erros(), "");
    }
}

TEST_F(SemeiaCE, TellingRows)
{
    entidade("CE", "2019");
    auto c = cria();
    c->ATUALIZA_FONTES();
    const auto grupos = mapa(*c, "SELECT VINGRUPO, VINGRUPONOME FROM VINGRUPO");
    EXPECT_EQ(grupos.value("410"), "Recursos vinculados ao RPPS - Plano Previdenciário - Poder Legislativo Municipal");
    EXPECT_EQ(grupos.value("420"), "Recursos vinculados ao RPPS - Plano Financeiro - Poder Legislativo Municipal");
    EXPECT_EQ(grupos.value("001"), "Recursos Ordinários");
    const auto codigos = mapa(*c, "SELECT VINGRUPO || '/' || VINCODIGO, VINCODIGONOME || '|' || COALESCE(PADRAO, '-') FROM VINCODIGO");
    EXPECT_EQ(codigos.value("410/000"), "Recursos vinculados ao RPPS - Plano Previdenciário - Poder Legislativo Municipal|S");
    EXPECT_EQ(codigos.value("420/131"), "Recursos vinculados ao RPPS - Plano Financeiro - Poder Executivo Estadual|-");
    const auto fonro = mapa(*c, "SELECT FONRO, DESCRICAO FROM FONRO");
    EXPECT_EQ(fonro.value("1990000003"), "FUNDEF");
    EXPECT_EQ(fonro.value("1410013102"), "Recursos vinculados ao RPPS - Plano Previdenciário - Poder Executivo Municipal - Compensação Financeira");
    EXPECT_EQ(linhas(*c, "SELECT FIRST 1 FONRO FROM FONRO ORDER BY PK_FONRO DESC").value(0), "1990000003");

    // Up to 2021 the use-2 twins; from 2022 the groups.
    novoBanco();
    entidade("CE", "2020");
    c = cria();
    c->ATUALIZA_FONTES();
    EXPECT_EQ(mapa(*c, "SELECT FONRO, DESCRICAO FROM FONRO").value("2990000003"), "FUNDEF-Exerc.Ant.");
    EXPECT_EQ(mapa(*c, "SELECT VINGRUPO, VINGRUPONOME FROM VINGRUPO").value("410"),
              "Recursos vinculados ao RPPS - Plano Previdenciário");
    novoBanco();
    entidade("CE", "2023");
    c = cria();
    c->ATUALIZA_FONTES();
    const auto fonro23 = mapa(*c, "SELECT FONRO, DESCRICAO FROM FONRO");
    EXPECT_EQ(fonro23.value("2502000000"), "Recursos não vinculados da compensação de impostos-Exerc. Anter.");
    const auto grupos23 = mapa(*c, "SELECT FONGRUPO, FONGRUPODESC || '|' || COALESCE(FONTIPO, '<null>') FROM FONGRUPO");
    EXPECT_EQ(grupos23.value("803"), "Recursos vinculados ao Sistema de Proteção Social dos Militares (SPSM)|<null>");
    EXPECT_EQ(grupos23.value("500"), "Recursos não vinculados de Impostos|<null>");
}

TEST_F(SemeiaCE, MarkersAndCarriedOverTables)
{
    // 2022 with its FONRO marker stored: the FONRO step is skipped, the
    // groups are written.
    entidade("CE", "2022");
    exec("INSERT INTO FONRO (PK_FONRO, FONRO, DB) VALUES (-1, '1500000000', -1)");
    auto c = cria();
    c->ATUALIZA_FONTES();
    EXPECT_EQ(conta(*c, "FONRO"), 1);
    EXPECT_EQ(conta(*c, "FONGRUPO"), 71);

    // A table seeded for 2022 that reaches 2023: stored codes are updated,
    // the new ones added, none twice.
    novoBanco();
    entidade("CE", "2022");
    c = cria();
    c->ATUALIZA_FONTES();
    c.reset();
    exec("UPDATE CADCLI SET MEXER = '2023'");
    c = cria();
    c->ATUALIZA_FONTES();
    EXPECT_EQ(conta(*c, "FONRO"), 202);
    EXPECT_EQ(conta(*c, "FONGRUPO"), 85);
    EXPECT_EQ(c->Erros(), "");
}

TEST_F(SemeiaCE, AFailingStepEndsTheRun)
{
    // FONRO closed to the program's user: the FONRO probe fails.
    entidade("CE", "2019");
    {
        testsupport::OpenDb dono(banco, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        dono.exec("REVOKE ALL ON FONRO FROM PUBLIC");
    }
    auto c = cria();
    c->ATUALIZA_FONTES();
    ASSERT_EQ(caixas.boxes.size(), 1) << c->Erros().toStdString();
    EXPECT_TRUE(caixas.boxes[0].text.startsWith("Atualizando Fontes \rErro: ")) << caixas.boxes[0].text.toStdString();
    EXPECT_EQ(c->Erros(), caixas.boxes[0].text);
    EXPECT_EQ(conta(*c, "VINGRUPO"), 45);   // the steps before stay
    EXPECT_EQ(conta(*c, "VINCODIGO"), 49);
    EXPECT_FALSE(c->cdsAux().Active());
}
