/*
 * Checks how the PB fund tables are seeded, using the database fixture. YearCases runs each year
 * through rodaCaso with six expected counts, then reads chosen rows for that year as text joined
 * by '|'. MarkersOf2023And2024 shows that a stored group 605 stops the 2023 run but not the 2024
 * run.
 */
#include <gtest/gtest.h>

#include "semeadura_banco.h"

class SemeiaPB : public BancoSemeadura {};

TEST_F(SemeiaPB, YearCases)
{
    const CasoEstado casos[] = {
        {"2017", {0, 0, 0, 0, 0, 0}, {}},
        {"2019", {0, 2, 37, 0, 0, 0}, {}},
        {"2021", {0, 2, 58, 0, 0, 0}, {}},
        {"2022", {3, 83, 26, 1, 42, 42}, {}},
        {"2023", {3, 86, 28, 1, 42, 42}, {}},
        {"2024", {3, 88, 28, 1, 42, 42}, {}},
    };
    for (const CasoEstado& caso : casos) {
        SCOPED_TRACE(caso.ano);
        auto c = rodaCaso("PB", caso);
        const QString ano = caso.ano;
        // Maps each code to its description, then '|', then TIPO and VINCULADO joined. So '|PN'
        // below means TIPO P and VINCULADO N.
        const auto codigos = mapa(*c, "SELECT FONCODIGO, FONCODIGODESC || '|' || TIPO || VINCULADO FROM FONCODIGO");
        if (ano == "2019") {
            EXPECT_EQ(linhas(*c, "SELECT FONGRUPO, FONTIPO, FONGRUPODESC FROM FONGRUPO ORDER BY 1"),
                      QStringList({"1|1|Recursos do Exercício Corrente ", "2|91|Recursos de Exercícios Anteriores"}));
            EXPECT_EQ(linhas(*c, "SELECT COUNT(*) FROM FONCODIGO WHERE TIPO = 'S'").value(0), "4");
            EXPECT_EQ(linhas(*c, "SELECT COUNT(*) FROM FONCODIGO WHERE VINCULADO = 'N'").value(0), "11");
            EXPECT_EQ(codigos.value("980"), "Recursos não classificados – a classificar|PN");
        }
        if (ano == "2021") {
            EXPECT_EQ(linhas(*c, "SELECT COUNT(*) FROM FONCODIGO WHERE VINCULADO = 'N'").value(0), "13");
            EXPECT_EQ(codigos.value("151"), "Transferências do FUNDEB - Remuneração de Depósitos Bancários|PS");
        }
        if (ano == "2022") {
            EXPECT_TRUE(codigos.value("2124").endsWith("(Plano Previdenciário)|PS"));
        }
        if (ano == "2023") {
            EXPECT_TRUE(codigos.value("2124").endsWith("(Plano Financeiro)|PS"));
        }
        if (ano == "2024") {
            EXPECT_EQ(mapa(*c, "SELECT FONGRUPO, FONGRUPODESC FROM FONGRUPO").value("721"),
                      "Transferências da União Referentes a Cessão Onerosa de Petróleo – Lei  nº 13.885/2019");
            EXPECT_EQ(mapa(*c, "SELECT VINGRUPO, VINGRUPONOME FROM VINGRUPO").value("116"),
                      "Recursos Desvinculados nos termos do art. 76-B do ADCT da CF/88.");
        }
    }
}

TEST_F(SemeiaPB, MarkersOf2023And2024)
{
    entidade("PB", "2023");
    // Group 605 stops 2023: the expected counts keep only this one row.
    exec("INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO, DB) VALUES (-1, '605', -1)");
    auto c = cria();
    c->ATUALIZA_FONTES();
    EXPECT_EQ(contagens(*c), QList<int>({0, 1, 0, 0, 0, 0}));
    c.reset();
    // The year is switched in CADCLI between two objects. The second run then matches the 2024
    // counts of YearCases, so 605 does not stop 2024.
    exec("UPDATE CADCLI SET MEXER = '2024'");
    c = cria();
    c->ATUALIZA_FONTES();
    EXPECT_EQ(contagens(*c), QList<int>({3, 88, 28, 1, 42, 42}));
}
