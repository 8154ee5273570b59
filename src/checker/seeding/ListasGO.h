#pragma once
// Goiás: groups, two-digit codes and application groups from 2021.

namespace checker::seeding::go {

struct Texto {
    const char* codigo;
    const char* texto;
};
struct Grupo {
    const char* codigo;
    const char* tipo;
    const char* texto;
};

inline constexpr const char* kMarcador2022 = "SELECT * FROM FONCODIGO WHERE FONCODIGO = '95'";
inline constexpr const char* kMarcador2023 = "SELECT * FROM FONCODIGO WHERE FONCODIGO = '87'";
inline constexpr const char* kMarcadorGrupo098 = "SELECT * FROM VINGRUPO WHERE VINGRUPO = '098'";

inline constexpr Grupo kGrupos[] = {{"1", "1", "Recursos do Tesouro - Exercício Corrente"},
                                    {"2", "91", "Recursos do Tesouro - Exercícios Anteriores"}};
// TIPO "P", VINCULADO "N".
inline constexpr const char* kCodigos2021 = "00-06 08 10 12-32 50 51 58 70-86 89-94";
inline constexpr const char* kCodigos2022 = "00-13 15-33 35-44 50 51 58 70-86 90-93 95 98";
inline constexpr const char* kCodigos2023 = "00-13 15-33 35-44 50 51 58 70-87 90-93 95 98";
inline constexpr const char* kAplicacoes2021 =
    "000 002-017 019-021 023-025 027-029 031 032 036 037 049-053 056-065 071-084";
inline constexpr const char* kAplicacoes2022 =
    "000 002-017 019-021 023-025 027-029 031 032 036 037 049-053 056-065 071-089 091-097";

inline constexpr Texto kTextosCodigos2021[] = {
    {"00", "Recursos Ordinários"},
    {"89", "Outras Receitas Primárias"},
    {"94", "Outras Receitas Não-Primárias"},
};
inline constexpr Texto kTextosCodigos2022[] = {
    {"00", "Recursos Não Vinculados de Impostos"},
    {"87", "Transferências do FUNDEB  - Complementação da União - VAAR"},
    {"95", "Piso de Atenção Primária em Saúde "},
};
inline constexpr Texto kTextosAplicacoes[] = {
    {"000", "Recur. não referentes aos outros códigos"},
    {"092", "Tranf.Setor Cult,LC195/22-ART.5-Audiovis"},
    {"097", "Assistência financeira para complementação piso - enfermagem"},
};

} // namespace checker::seeding::go
