/*
 * Supplies constant SQL probes, space-separated code lists and code/text pairs for Mato Grosso do
 * Sul. The lists are written as single codes or hyphenated ranges such as 500-502. Each probe
 * selects rows of FONGRUPO, FONCODIGO or VINGRUPO. Some probes need an exact row count, kept in a
 * matching kLinhas constant. Several probes look for a text that one of the Texto arrays here also
 * holds, so a text and its probe have to change together.
 */
#pragma once
// Mato Grosso do Sul (SICOM): the national lists from 2023; from 2019 to
// 2022 the state's two-digit codes and application groups, each list with a
// probe of its own.

namespace checker::seeding::ms {

// Pairs a code with its text; both members point to string literals in the arrays below.
struct Texto {
    const char* codigo;
    const char* texto;
};

// ---- from 2023
inline constexpr const char* kMarcador2023 = "SELECT fongrupo FROM fonGrupo WHERE fonGrupo = '605'";
// Group 720 lies in the 700-721 range of kGrupos and is named again in kGruposDesde2024.
inline constexpr const char* kMarcador2024 = "SELECT fongrupo FROM fonGrupo WHERE fonGrupo = '720'";
inline constexpr Texto kIdentificadores[] = {{"1", "Recursos do Exercício Corrente"},
                                             {"2", "Recursos de Exercícios Anteriores"}};
// Hyphenated pairs mark ranges. The entries 720 and 721 sit inside 700-721 even though
// kGruposDesde2024 names them on their own.
inline constexpr const char* kGrupos =
    "500-502 540-544 550-553 569-576 599-605 621 622 631-636 659-662 665 669 700-721 749-761 "
    "799-803 860-862 869 880 898 899";
inline constexpr const char* kGruposDesde2024 = "720 721";
// TIPO "P", VINCULADO "S".
inline constexpr const char* kCodigos =
    "1001 1002 1070 1111 1121 2111 2121 3110 3120 3210 3220 7336 7339 7350 7400 7407 0000";
// Its only entry, 7350, is also one of the kCodigos entries.
inline constexpr const char* kCodigosSo2023 = "7350";
// Only 0000 gets a text here; the other kCodigos entries have none in this namespace.
inline constexpr Texto kTextosCodigos[] = {{"0000", "Sem código de acompanhamento"}};

// ---- 2019 to 2022
inline constexpr const char* kSondaGrupos = "SELECT 1 FROM FONGRUPO WHERE FONGRUPO IN (1, 2)";
// Uses the same codes, 1 and 2, as kIdentificadores, but with different texts. kSondaGrupos finds
// a row when group 1 or 2 is present, comparing unquoted numbers.
inline constexpr Texto kGruposAte2022[] = {{"1", "Recursos do Tesouro - Exercício Corrente"},
                                           {"2", "Recursos do Tesouro - Exercícios Anteriores"}};

// Matches code 59 only when its uppercased description contains AGS; the text kTextosCodigos2022
// gives code 59 contains AGS.
inline constexpr const char* kSonda2022 =
    "SELECT 1 FROM FONCODIGO WHERE (FONCODIGO = '59') and upper(FONCODIGODESC) LIKE '%AGS%' ";
// Compares the uppercased description of code 54 with the whole kTextosCodigosComuns text for 54
// in capitals, so a change to that text must be made in both places.
inline constexpr const char* kSondaComuns =
    "SELECT 1 FROM FONCODIGO WHERE  FONCODIGO = '54' AND  UPPER(FONCODIGODESC) = 'TRANSFERÊNCIAS FUNDO A FUNDO DE RECURSOS DO SUS PROVENIENTES DOS GOVERNOS MUNICIPAIS'";
// Selects one row for each of the three codes present in the IN list.
inline constexpr const char* kSonda2020 = "SELECT 1 FROM FONCODIGO WHERE FONCODIGO IN ('07', '65', '68')";
// Equals the three values in the kSonda2020 IN list (07, 65, 68), all of which are in
// kCodigos2020.
inline constexpr int kLinhasSonda2020 = 3;
// Requires code 18 with a description equal to the kTextosCodigos2021 text for 18, not the longer
// kTextosCodigosComuns text for the same code.
inline constexpr const char* kSonda2021 =
    "SELECT 1 FROM FONCODIGO WHERE (FONCODIGO = '18') AND (FONCODIGODESC = 'Transferências do FUNDEB - Impostos 70%') ";
// TIPO "P"; VINCULADO "S" on the linked codes of each list, empty on the others.
inline constexpr const char* kCodigos2022 = "59 62-64 66";
// Both entries lie in kCodigos2022; 63, 64 and 66 are the codes left with an empty VINCULADO.
inline constexpr const char* kVinculados2022 = "59 62";
// By subject, not in code order.
inline constexpr const char* kCodigosComuns =
    "00 01 04 13 15 18 19 20 24 32 47 48 02 12 14 21 25 31 33 54 22 26 29 34 82 03 41 42 43 44 90 91 "
    "92 93 84 85 86 05 10 16 17 23 27 28 30 50 51 60 61 70 71 80 81 88 89 94";
// 18 and 19 also appear in kCodigos2021 and kVinculados2021.
inline constexpr const char* kVinculadosComuns = "18 19";
// 88 is also in kCodigosComuns, and kTextosCodigos2020 gives it a text different from the common
// one.
inline constexpr const char* kCodigos2020 = "07 65 75 76 88 68";
inline constexpr const char* kCodigos2021 = "18 19 47 48 52 53";
inline constexpr const char* kVinculados2021 = "18 19";
inline constexpr Texto kTextosCodigos2022[] = {{"59", "Transf.Gov.Federal dest.venc.AGS e ACE"}};
inline constexpr Texto kTextosCodigosComuns[] = {
    {"18", "Transferências do FUNDEB - (aplicação na remuneração e aperfeiçoamento dos profissionais do Magistério em efetivo exercício na Educação Básica – 60%)"},
    {"54", "Transferências Fundo a Fundo de Recursos do SUS provenientes dos Governos Municipais"},
    {"88", "Transferências de recurso do Estado não classificáveis nos itens anteriores"},
};
inline constexpr Texto kTextosCodigos2020[] = {{"88", "Outras Transferências de recursos do Estado"}};
inline constexpr Texto kTextosCodigos2021[] = {{"18", "Transferências do FUNDEB - Impostos 70%"}};

// Matches three quoted groups, which is the count kLinhasSondaAplicacoesAte2020 holds. Group 038
// lies in 036-038, and 075 and 076 lie in 074-076 of kAplicacoesAte2020.
inline constexpr const char* kSondaAplicacoesAte2020 =
    "SELECT 1 FROM VINGRUPO WHERE VINGRUPO IN ('038', '075', '076') ";
inline constexpr int kLinhasSondaAplicacoesAte2020 = 3;
// The IN list holds 21 groups: 083-087 (5), then 111, 121, 211 and 212 (4), then 310-312 (3) and
// 331-339 (9). kLinhasSondaAplicacoes2020 must equal that total.
inline constexpr const char* kSondaAplicacoes2020 =
    "SELECT 1 FROM VINGRUPO WHERE  VINGRUPO IN ('083', '084', '085', '086', '087', '111', '121', '211', '212', '310', '311', '312', '331', '332', '333', '334', '335', '336', '337', '338', '339') ";
inline constexpr int kLinhasSondaAplicacoes2020 = 21;
// Matches 036 only by the exact name in kTextosAplicacoes2021, so its "Depósit Banc" spelling must
// stay identical in both places.
inline constexpr const char* kSondaAplicacoes2021 =
    "SELECT 1 FROM VINGRUPO WHERE (VINGRUPO = '036') AND (VINGRUPONOME = 'Remuneração de Depósit Banc - FUNDEB 70%') ";
inline constexpr const char* kAplicacoesAte2020 =
    "002-017 019-021 023-025 027-029 031 032 036-038 049-053 056 057 071 072 074-076 501 502 515 000";
// 331-339 comes after 515, out of numeric order; these are the same nine codes
// kSondaAplicacoes2020 lists.
inline constexpr const char* kAplicacoes2020 = "002 083-087 111 121 211 212 310-312 515 331-339";
inline constexpr const char* kAplicacoes2021 =
    "002-007 018 019 021 023-025 027-029 031 032 036-053 056 071 072 074-076 083-087 111 121 211 212 "
    "310-312 334-341 501 502 515 000";
// 501 and 502 carry the same text.
inline constexpr Texto kTextosAplicacoes[] = {
    {"000", "Recursos que não se enquadram nos Detalhamentos anteriores"},
    {"501", "Recursos provenientes do FUNDERSUL"},
    {"502", "Recursos provenientes do FUNDERSUL"},
};
inline constexpr Texto kTextosAplicacoesAte2020[] = {
    {"002", "Programa Educação de Jovens e Adultos - PEJA"},
    {"036", "Remuneração de Depósitos Bancários - FUNDEB 60%"},
    {"515", "Recursos ordinários - DRM - (Desvinculação das Receitas dos Municípios)"},
};
inline constexpr Texto kTextosAplicacoes2020[] = {
    {"002", "Programa de Apoio aos Sistemas de Ensino para Atendimento à Educação de Jovens e Adultos -PEJA"},
    {"515", "DRM - Desvinculação das Receitas dos Municípios (Recursos ordinários)"},
    {"339", " Recursos para aplicação em ações emergenciais destinadas ao setor cultural (Lei nº 14.017/2020)"},
};
inline constexpr Texto kTextosAplicacoes2021[] = {{"036", "Remuneração de Depósit Banc - FUNDEB 70%"}};

} // namespace checker::seeding::ms
