// Pará and Pernambuco: fund-source details written into FONRO while a count
// finds the year's marker missing.

#include "semeadura_estado.h"

#include "checker/ListaCodigos.h"

namespace {

QStringList codigos(const char* notacao)
{
    return checker::codigosEmOrdem(QString::fromUtf8(notacao));
}

// Empty fixtures that group the PA and PE tests over the shared SemeiaEstado helpers.
class SemeiaPA : public SemeiaEstado {};
class SemeiaPE : public SemeiaEstado {};

TEST_F(SemeiaPA, CasosPorAno)
{
    // FONRO '1001' is a 2018 code. Stored alone with any text, it makes the 2018 case expect only
    // that one row, so the block is skipped.
    const char* const umaLinha = "INSERT INTO FONRO (PK_FONRO, FONRO, DESCRICAO) VALUES (9001, '1001', 'X')";
    // 2018 writes 86 FONRO rows: 43 four-character codes such as 1001, and 43 longer ones such as
    // 20012017. 25000000 is absent after the 2022 run but written by 2023. Stored alone it stops
    // 2024. 2024 expects 216 rows, one fewer than 2023's 217.
    const std::vector<Caso> casos = {
        {"2018", {}, {0, 0, 0, 86, 0, 0},
         {{"SELECT DESCRICAO FROM FONRO WHERE FONRO = '1001'", "Recursos Ordinários"},
          {"SELECT DESCRICAO FROM FONRO WHERE FONRO = '20012017'", "Recursos Ordinários - Exerc.Ant."},
          {"SELECT DESCRICAO FROM FONRO WHERE FONRO = '24102017'",
           "Recursos vinculados ao RPPS - Plano Previdenciário - Exerc.Ant."},
          {"SELECT COUNT(*) FROM FONRO WHERE CHAR_LENGTH(FONRO) = 4", "43"}},
         {"TABELA DE FONTE DE RECURSO FOI ATUALIZADA DE ACORDO COM O ECONTAS!"},
         SemeiaEstado::todosAceitos({{"FONRO", codigos("1121 21212017 29702017 29802017 29902017")}})},
        {"2018", {umaLinha}, {0, 0, 0, 1, 0, 0}, {}},
        // The counts read every entity's rows.
        {"2018", {"INSERT INTO FONRO (PK_FONRO, FONRO, DESCRICAO, DB) VALUES (9001, '1001', 'X', 2)"},
         {0, 0, 0, 1, 0, 0}, {}},
        {"2019", {}, {0, 0, 0, 0, 0, 0}, {}},
        {"2020", {}, {0, 0, 0, 151, 0, 0},
         {{"SELECT DESCRICAO FROM FONRO WHERE FONRO = '99999999'", "Inválido!"},
          {"SELECT DESCRICAO FROM FONRO WHERE FONRO = '10010000'", "Recursos Ordinários"},
          // No official text known: the code.
          {"SELECT DESCRICAO FROM FONRO WHERE FONRO = '11111111'", "11111111"}},
         {},
         SemeiaEstado::todosAceitos({{"FONRO", {"99999999"}}})},
        {"2020", {"INSERT INTO FONRO (PK_FONRO, FONRO, DESCRICAO) VALUES (9001, '99999999', 'X')"},
         {0, 0, 0, 1, 0, 0}, {}},
        {"2021", {}, {0, 0, 0, 185, 0, 0}, {{"SELECT COUNT(*) FROM FONRO WHERE FONRO = '29400002'", "1"}}, {},
         SemeiaEstado::todosAceitos()},
        {"2022", {}, {0, 0, 0, 189, 0, 0},
         {{"SELECT DESCRICAO FROM FONRO WHERE FONRO = '28990000'", "Outros Recursos Vinculados"},
          {"SELECT DESCRICAO FROM FONRO WHERE FONRO = '15000000'", "Recursos não vinculados de Impostos"},
          {"SELECT COUNT(*) FROM FONRO WHERE FONRO = '25000000'", "0"}},
         {}, SemeiaEstado::todosAceitos()},
        // Over the 2022 list: its rows are edited, the codes 2023 lacks stay.
        {"2023",
         {"INSERT INTO FONRO (PK_FONRO, FONRO, DESCRICAO) VALUES (9001, '15000000', 'ANTIGO')",
          "INSERT INTO FONRO (PK_FONRO, FONRO, DESCRICAO) VALUES (9002, '17490010', 'DE 2022')"},
         {0, 0, 0, 217, 0, 0},
         {{"SELECT DESCRICAO FROM FONRO WHERE FONRO = '15000000'", "Recursos não vinculados de Impostos"},
          {"SELECT DESCRICAO FROM FONRO WHERE FONRO = '25000000'", "Recursos não Vinculados de Impostos"},
          {"SELECT DESCRICAO FROM FONRO WHERE FONRO = '17490010'", "DE 2022"}}},
        {"2024", {"INSERT INTO FONRO (PK_FONRO, FONRO, DESCRICAO) VALUES (9001, '25000000', 'X')"},
         {0, 0, 0, 1, 0, 0}, {}},
        {"2024", {}, {0, 0, 0, 216, 0, 0}, {}, {},
         SemeiaEstado::todosAceitos({{"FONRO", codigos("17003210 17003220 17003230 17013210 17013220")}})},
    };
    // Runs each PA case; the 2019 case expects no block at all.
    for (const Caso& c : casos)
        confere(QStringLiteral("PA"), c);
}

// Only 2021 has a PE block among the years checked; 2020 and 2022 expect all six counts at zero.
TEST_F(SemeiaPE, CasosPorAno)
{
    const std::vector<Caso> casos = {
        // Three-character codes, which the validators of 2021 refuse.
        {"2021", {}, {0, 0, 0, 61, 0, 0},
         {{"SELECT DESCRICAO FROM FONRO WHERE FONRO = '112'", "Transferências do FUNDEB 60% "},
          {"SELECT DESCRICAO FROM FONRO WHERE FONRO = '212'",
           "Transferências  Fundo a Fundo de Recursos do SUS Provenientes dos Governos Municipais"},
          {"SELECT DESCRICAO FROM FONRO WHERE FONRO = '980'", "Recursos não Classificados - a Classificar"},
          {"SELECT COUNT(*) FROM FONRO WHERE CHAR_LENGTH(FONRO) <> 3", "0"}},
         {},
         SemeiaEstado::todosAceitos(
             {{"FONRO", codigos("001 090-092 111-117 120-125 130 140 150-152 190 211-215 218-220 230 240 250 290 "
                                "311-312 390 410 420 430 450 510 520 530-531 540 610 620 630 910 920 930 940-941 "
                                "950 971-972 979-980 990")}})},
        // A row of another entity of the same database is enough.
        {"2021", {"INSERT INTO FONRO (PK_FONRO, FONRO, DESCRICAO, DB) VALUES (9001, '001', 'X', 2)"},
         {0, 0, 0, 1, 0, 0}, {}},
        {"2020", {}, {0, 0, 0, 0, 0, 0}, {}},
        {"2022", {}, {0, 0, 0, 0, 0, 0}, {}},
    };
    // Each PE case runs under the entity state PE.
    for (const Caso& c : casos)
        confere(QStringLiteral("PE"), c);
}

} // namespace
