#include <gtest/gtest.h>

#include "semeadura_banco.h"

class SemeiaTO : public BancoSemeadura {};

TEST_F(SemeiaTO, YearCases)
{
    const CasoEstado casos[] = {
        {"2021", {0, 0, 0, 0, 0, 0}, {}},
        {"2022", {3, 73, 37, 1, 0, 0}, {}},
        {"2023", {3, 87, 37, 1, 0, 0}, {}},
        {"2026", {3, 87, 37, 1, 0, 0}, {}},
    };
    for (const CasoEstado& caso : casos) {
        SCOPED_TRACE(caso.ano);
        auto c = rodaCaso("TO", caso);
        if (caso.linhas[0] == 0)
            continue;
        const auto grupos = mapa(*c, "SELECT FONGRUPO, FONGRUPODESC || '|' || COALESCE(FONTIPO, '-') FROM FONGRUPO");
        EXPECT_EQ(grupos.value("500"), "Recursos não vinculados de Impostos|-");
        const auto codigos = mapa(*c, "SELECT FONCODIGO, FONCODIGODESC || '|' || TIPO || VINCULADO FROM FONCODIGO");
        EXPECT_EQ(codigos.value("0000"), "SEM MARCADOR|PN");
        EXPECT_EQ(codigos.value("9020"), "Enfrentamento Covid-19 (Estado)|PN");
        EXPECT_EQ(linhas(*c, "SELECT FONRO, COALESCE(DESCRICAO, '-') FROM FONRO"), QStringList({"0|-"}));
        if (QString(caso.ano) == "2023") {
            EXPECT_EQ(grupos.value("721"), "Transferências da União Referentes a Cessão Onerosa de Petróleo - Lei nº 13.885/2019|-");
        }
    }
}

TEST_F(SemeiaTO, MarkersPerTable)
{
    // A use identifier 9 with another text counts as missing; a table
    // seeded for 2022 keeps its 704 in 2023.
    entidade("TO", "2022");
    exec("INSERT INTO FONINDUSO (PK_FONINDUSO, FONINDUSO, DESCRICAO, DB) VALUES (-1, '9', 'outro', -1)");
    auto c = cria();
    c->ATUALIZA_FONTES();
    EXPECT_EQ(mapa(*c, "SELECT FONINDUSO, DESCRICAO FROM FONINDUSO").value("9"), "Recursos Condicionados");
    c.reset();
    exec("UPDATE CADCLI SET MEXER = '2023'");
    c = cria();
    c->ATUALIZA_FONTES();
    EXPECT_EQ(conta(*c, "FONGRUPO"), 88);
    EXPECT_EQ(conta(*c, "FONINDUSO"), 3);
}

TEST_F(SemeiaTO, AFailureIsReportedAndTheRunGoesOn)
{
    entidade("TO", "2022");
    {
        testsupport::OpenDb dono(banco, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        dono.exec("REVOKE ALL ON FONCODIGO FROM PUBLIC");
    }
    auto c = cria();
    c->ATUALIZA_FONTES();
    ASSERT_EQ(caixas.boxes.size(), 1);
    EXPECT_TRUE(caixas.boxes[0].text.startsWith(
        "Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com o SICAP 2022! \r\rERRO:"))
        << caixas.boxes[0].text.toStdString();
    EXPECT_EQ(c->Erros(), caixas.boxes[0].text);
    EXPECT_EQ(caixas.boxes[0].icon, platform::ui::Icon::Error);
    EXPECT_EQ(conta(*c, "FONGRUPO"), 73);   // the steps before stay
    EXPECT_EQ(conta(*c, "FONRO"), 0);
    EXPECT_FALSE(c->cdsAux().Active());
}
