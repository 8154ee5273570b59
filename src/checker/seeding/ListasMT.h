/*
 * Supplies SQL and lists for the Mato Grosso fund-source tables: a FONRO row count, three DELETE
 * statements, five marker queries and, per year-block, identifiers, groups, codes, details and
 * texts. Each DELETE removes a row of FONINDUSO, FONGRUPO or FONCODIGO only when its key appears
 * in none of PPA_ACOES, DESCON, RECORC and DESORC. Each marker selects a row holding a code or
 * text that one block's lists contain. Examples are detail 021000 with its B/C text, code 37 with
 * its C text, and code 720 of E.
 */
#pragma once
// Mato Grosso (APLIC): year-block A (2018 and earlier) on its own, then B
// (2019), C (2020), D (2023) and E (2024 and later). 2021 and 2022 write
// nothing.

namespace checker::seeding::mt {

// Pairs a code with its text; an empty text "" marks entries given no text.
struct Texto {
    const char* codigo;
    const char* texto;
};
// Group entry with a tipo string between code and text; kGruposA is its only array here.
struct Grupo {
    const char* codigo;
    const char* tipo;
    const char* texto;
};

// Returns the number of FONRO rows as an integer column named Q.
inline constexpr const char* kContaA = "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO  ";
inline constexpr const char* kLimpaIdentificadores =
    "DELETE FROM FONINDUSO where FONINDUSO NOT IN (SELECT FONINDUSO FROM PPA_ACOES)  AND FONINDUSO NOT IN (SELECT FONINDUSO FROM DESCON)  AND FONINDUSO NOT IN (SELECT FONINDUSO FROM RECORC)  AND FONINDUSO NOT IN (SELECT FONINDUSO FROM DESORC) ";
inline constexpr const char* kLimpaGrupos =
    "DELETE FROM FONGRUPO where FONGRUPO NOT IN (SELECT FONGRUPO FROM PPA_ACOES)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESCON)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM RECORC)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESORC) ";
inline constexpr const char* kLimpaCodigos =
    "DELETE FROM FONCODIGO where FONCODIGO NOT IN (SELECT FONCODIGO FROM PPA_ACOES)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESCON)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM RECORC)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESORC) ";
// Detail 021000 is the one kTextosDetalhesBC names "Atenção Especializada"; the query compares its
// uppercased DESCRICAO with that text in capitals.
inline constexpr const char* kMarcadorB =
    "SELECT * FROM FONRO WHERE FONRO = '021000' AND UPPER(DESCRICAO) = 'ATENÇÃO ESPECIALIZADA'";
// Code 37 is in both kCodigosB and kCodigosC, so the text decides. The query matches the
// kTextosCodigosC text for 37 in capitals, while kTextosCodigosB gives 37 no text.
inline constexpr const char* kMarcadorC =
    "SELECT * FROM FONCODIGO WHERE FONCODIGO = '37'  AND UPPER(FONCODIGODESC) = 'TRANSFERÊNCIAS DA UNIÃO REFERENTE À CESSÃO ONEROSA - PRÉ-SAL - LEI N. 13.885/2019'";
// Prefix match only: the kTextosCodigosDE text for 502 begins "Recursos não", which uppercased
// starts with RECURSOS N.
inline constexpr const char* kMarcadorD502 =
    "SELECT * FROM FONCODIGO WHERE FONCODIGO = '502'  AND UPPER(FONCODIGODESC) LIKE 'RECURSOS N%'";
// Same kind of check for 501, whose kTextosCodigosDE text begins "Outros Recursos não".
inline constexpr const char* kMarcadorD501 =
    "SELECT * FROM FONCODIGO WHERE FONCODIGO = '501'  AND UPPER(FONCODIGODESC) LIKE 'OUTROS RECURSOS N%'";
// Checks only the code. 720 falls in the 700-721 range of kCodigosE but outside the 700-719 range
// of kCodigosD.
inline constexpr const char* kMarcadorE =
    "SELECT * FROM FONCODIGO WHERE FONCODIGO = '720' ";

// ---- A (2018 and earlier)
inline constexpr Texto kIdentificadoresA[] = {
    {"0", "Recursos não destinados à contrapartida"}, {"1", ""}, {"2", ""}, {"3", ""}, {"4", ""}, {"5", ""}};
// Adds identifiers 6 and 9 to the 0-5 of kIdentificadoresA; both carry texts.
inline constexpr Texto kIdentificadoresA2016[] = {
    {"6", "Contrapartida - Outros Convênios"}, {"9", "Outras Contrapartidas"}};
// The middle member is the tipo string. The group codes 1, 3 and 9 here differ from kGruposBC (1,
// 3) and kGruposDE (1, 2, 9).
inline constexpr Grupo kGruposA[] = {{"1", "1", "Recursos do Tesouro - Exercício Corrente"},
                                     {"3", "91", "Recursos do Tesouro - Exercícios Anteriores"},
                                     {"9", "3", "Recursos Condicionados"}};
// In code order; some codes only from 2016, others only up to 2015. TIPO
// "S" on 90-94; VINCULADO "N" on every code of the block.
inline constexpr const char* kCodigosA = "00-04 12-19 21-27 29 30 41-43 50-54 80 81 90-94";
// Both ranges lie inside kCodigosA: 25-27 within 21-27, and 50-54 exactly.
inline constexpr const char* kCodigosDesde2016 = "25-27 50-54";
// Each entry is also in kCodigosA: 03 and 04 within 00-04, 80 alone, and 94 within 90-94.
inline constexpr const char* kCodigosAte2015 = "03 04 80 94";
// Includes 94, one code more than kCodigosTipoSBE.
inline constexpr const char* kCodigosTipoSA = "90-94";
inline constexpr Texto kTextosCodigosA[] = {
    {"00", "Recursos Ordinários"},
    {"30", "Recursos do Fundo de Transporte e Habitação – FETHAB"},
    {"81", "Valores Restituíveis"},
    {"94", "Remuneração de Depósitos Bancários"},
};
// kTextosDetalhesA keys such as 002000 and 015000 are a three-digit value from a range here
// followed by 000, whereas 000000 and 999999 are written out whole.
inline constexpr const char* kDetalhesA =
    "000000 002-021 (000) 023-025 (000) 027-029 (000) 031 (000) 032 (000) 036 (000) 037 (000) "
    "049-059 (000) 999999";
inline constexpr Texto kTextosDetalhesA[] = {
    {"000000", "Sem Detalhamento da Destinação de Recursos"},
    {"002000", "Programa Educação de Jovens e Adultos - PEJA"},
    {"003000", "Apoio a Pessoa Idosa - API"},
    {"004000", "Programa de Atenção à Criança - PAC"},
    {"005000", "Programa Pessoa Portadora de Deficiência Física - PPD"},
    {"008000", "Piso de Atenção Básica - PAB"},
    {"009000", "Piso de Atenção Básica Ampliada - PABA"},
    {"014000", "Carências Nutricionais"},
    {"015000", "Vigilância Sanitária"},
    {"999999", "Outros"},
};

// ---- B (2019) and C (2020)
inline constexpr Texto kIdentificadoresBC[] = {
    {"0", "Recursos não destinados à contrapartida"}, {"1", ""}, {"2", ""}, {"3", ""}, {"4", ""},
    {"5", ""}, {"6", ""}, {"9", "Outras Contrapartidas"}};
inline constexpr Texto kGruposBC[] = {{"1", "Recursos do Exercício Corrente"},
                                      {"3", "Recursos de Exercícios Anteriores"}};
// TIPO "S" on 90-93.
inline constexpr const char* kCodigosB = "00-02 12 15-19 21-27 29-32 37 41-47 50-54 81-84 90-94";
// Differs from kCodigosB only in 29-37, which adds 33-36.
inline constexpr const char* kCodigosC = "00-02 12 15-19 21-27 29-37 41-47 50-54 81-84 90-94";
// Stops at 93, so 94 stays outside this range, unlike kCodigosTipoSA.
inline constexpr const char* kCodigosTipoSBE = "90-93";
inline constexpr Texto kTextosCodigosB[] = {
    {"24", "Transferências de Convênios - Outros (não relacionados à Educação/Saúde/Assist. Social)"}};
// Code 24 gets a longer text here than in kTextosCodigosB.
inline constexpr Texto kTextosCodigosC[] = {
    {"24", "Outras Transferências de Convênios ou Contratos de Repasse da União (não relacionados à Educação/Saúde/Assist. Social)"},
    {"37", "Transferências da União referente à Cessão Onerosa - Pré-Sal - Lei n. 13.885/2019"}};
inline constexpr const char* kDetalhesB =
    "000000 002-023 (000) 029 (000) 031 (000) 032 (000) 036-038 (000) 049-061 (000) 070000";
// Equals kDetalhesB plus 071-074 (000), 111000 and 112000.
inline constexpr const char* kDetalhesC =
    "000000 002-023 (000) 029 (000) 031 (000) 032 (000) 036-038 (000) 049-061 (000) 070000 "
    "071-074 (000) 111000 112000";
// Detail 000000 gets an empty text here, while kTextosDetalhesA gives it a text.
inline constexpr Texto kTextosDetalhesBC[] = {{"000000", ""}, {"021000", "Atenção Especializada"}};

// ---- D (2023) and E (2024 and later)
inline constexpr Texto kIdentificadoresDE[] = {
    {"1", "Recursos Livres (Não Vinculados)"}, {"2", ""}, {"3", ""}, {"4", ""}, {"5", ""},
    {"6", ""}, {"7", ""}, {"8", "Recursos Extraorçamentários"}, {"9", "Outras Vinculações"}};
inline constexpr Texto kGruposDE[] = {{"1", "Recursos do Exercício Corrente"},
                                      {"2", "Recursos de Exercícios Anteriores"},
                                      {"9", "Recursos Condicionados"}};
// TIPO "P".
inline constexpr const char* kCodigosD =
    "500-502 540-544 550-553 569-576 599-605 621 622 631-636 659-662 665 669 700-719 749-761 "
    "799-803 860-862 869 880 898 899";
// Same as kCodigosD except 700-721 in place of 700-719, which brings the marker code 720 and code
// 721 into this block.
inline constexpr const char* kCodigosE =
    "500-502 540-544 550-553 569-576 599-605 621 622 631-636 659-662 665 669 700-721 749-761 "
    "799-803 860-862 869 880 898 899";
inline constexpr Texto kTextosCodigosDE[] = {
    {"500", "Recursos não Vinculados de Impostos"},
    {"501", "Outros Recursos não Vinculados"},
    {"502", "Recursos não vinculados da compensação de impostos"}};
// Seven-digit details; ranges such as 0000600-0000605 keep the leading zeros at both ends.
inline constexpr const char* kDetalhesD =
    "0000000 0000600-0000605 0000609 0000700 0000701 0000750 0000800-0000804 0000901 1001000 1002000 "
    "1070000 1111000 1121000 2111000 2121000 3110000 3110800 3120000 3120800 3210000 3220000";
// Compared with kDetalhesD, drops 0000604 and adds 0000699, 1001750 and 1002750.
inline constexpr const char* kDetalhesE =
    "0000000 0000600-0000603 0000605 0000609 0000699 0000700 0000701 0000750 0000800-0000804 0000901 "
    "1001000 1001750 1002000 1002750 1070000 1111000 1121000 2111000 2121000 3110000 3110800 3120000 "
    "3120800 3210000 3220000";
// 1001750 is only in kDetalhesE.
inline constexpr Texto kTextosDetalhesDE[] = {
    {"0000000", "Sem código de acompanhamento"},
    {"1001000", "Identificação das despesas com manutenção e desenvolvimento do ensino"},
    {"1001750", "Recursos de emendas parlamentares municipais - Aplicados em MDE"}};

} // namespace checker::seeding::mt
