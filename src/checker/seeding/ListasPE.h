/*
 * Supplies the 2021 SAGRES source list as three-digit codes and ranges, texts for six of them, and
 * a query counting every FONRO row into Q.
 */
#pragma once
// Pernambuco (SAGRES 2021): the fund-source details of an empty table.

namespace checker::seeding::pe {

// Ranges such as 090-092 sit beside single codes; all six kTextos2021 keys lie within this list.
inline constexpr const char* kFontes2021 =
    "001 090-092 111-117 120-125 130 140 150-152 190 211-215 218-220 230 240 250 290 311-312 390 "
    "410 420 430 450 510 520 530-531 540 610 620 630 910 920 930 940-941 950 971-972 979-980 990";

struct Texto {
    const char* codigo;
    const char* texto;
};
inline constexpr Texto kTextos2021[] = {
    {"001", "Recursos Ordinários"},
    {"091", "Recursos oriundos da Lei Complementar N. 173/20 para livre aplicação"},
    {"112", "Transferências do FUNDEB 60% "},
    {"212", "Transferências  Fundo a Fundo de Recursos do SUS Provenientes dos Governos Municipais"},
    {"410", "Recursos Vinculados ao RPPS - Plano Previdenciário - Entrada de Recursos"},
    {"980", "Recursos não Classificados - a Classificar"},
};

inline constexpr const char* kConta2021 = "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO ";

} // namespace checker::seeding::pe
