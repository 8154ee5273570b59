/*
 * Supplies three marker queries on FONCODIGO, the group, code and detail lists, and texts for some
 * codes and details, all zero-padded to four digits. Each marker selects the row of one code: 0502
 * is in both code lists, and 0720 only in kCodigos2024. 0605 is in both, as the top of 0599-0605.
 */
#pragma once
// Rio Grande do Sul: groups, four-digit codes and details from 2023.

namespace checker::seeding::rs {

struct Texto {
    const char* codigo;
    const char* texto;
};

inline constexpr const char* kMarcador2023 = "SELECT FONCODIGO FROM FONCODIGO WHERE FONCODIGO = '0502' ";
inline constexpr const char* kMarcador2024 = "SELECT FONCODIGO FROM FONCODIGO WHERE FONCODIGO = '0720' ";
inline constexpr const char* kMarcadorEnfermagem = "SELECT FONCODIGO FROM FONCODIGO WHERE FONCODIGO = '0605' ";

// Without FONTIPO.
inline constexpr Texto kGrupos[] = {{"1", "Recursos do Exercício Corrente"},
                                    {"2", "Recursos de Exercícios Anteriores"},
                                    {"9", "Recursos Condicionados"}};
// TIPO "P", VINCULADO "N".
inline constexpr const char* kCodigos2023 =
    "0500-0502 0540-0544 0550-0553 0569-0576 0599-0605 0621 0622 0631-0636 0659-0662 0665 0669 "
    "0700-0719 0749-0761 0799-0803 0860-0862 0869 0880 0898 0899";
// Differs from kCodigos2023 only in 0700-0721, which adds 0720 and 0721; kTextosCodigos names
// both.
inline constexpr const char* kCodigos2024 =
    "0500-0502 0540-0544 0550-0553 0569-0576 0599-0605 0621 0622 0631-0636 0659-0662 0665 0669 "
    "0700-0721 0749-0761 0799-0803 0860-0862 0869 0880 0898 0899";
// One detail list for both years; the kTextosDetalhes keys 0000 and 3220 are in it.
inline constexpr const char* kDetalhes =
    "0000 1001 1002 1070 1111 1121-1125 1131 1132 1141 1151 2111 2121-2125 2131 2132 2141 2151 "
    "3110 3120 3210 3220";
// 0720 and 0721 get texts here but appear only in kCodigos2024.
inline constexpr Texto kTextosCodigos[] = {
    {"0502", "Recursos não vinculados da compensação de impostos"},
    {"0605", "Assistência financeira da União destinada à complementação ao pagamento dos pisos salariais para profissionais da enfermagem."},
    {"0720", "Transferências da União Referentes às participações na exploração de Petróleo e Gás Natural destinadas ao FEP - Lei 9.478/1997"},
    {"0721", "Transferências da União Referentes a Cessão Onerosa de Petróleo – Lei nº 13.885/2019"},
    {"0753", "Recursos Provenientes de Taxas, Contribuições e Preços Públicos"},
};
inline constexpr Texto kTextosDetalhes[] = {
    {"0000", "Não se aplica"},
    {"3220", "Identificação das Transferências dos Estados decorrentes de emendas parlamentares de bancada"},
};

} // namespace checker::seeding::rs
