/*
 * Supplies SIGAP SQL and lists: three COUNT queries, one per marker code, two sets of clean-up
 * DELETEs, and per-year identifier, code and detail lists with a few texts. Each DELETE removes
 * rows of FONINDUSO, FONGRUPO, FONCODIGO or FONRO whose key appears in none of the tables its NOT
 * IN subqueries name. The 2023 set adds CADCONV_DETALHE to the identifier, group and code checks.
 * Its details check names six tables, against four in kLimpaDetalhes2022.
 */
#pragma once
// Rondônia (SIGAP): use identifiers, groups, codes and details from 2022. The
// year's marker code in FONCODIGO decides; the markers of 2023 ("721") and
// from 2024 ("722") are not in their lists, so those years clean up and
// write again at every run.

namespace checker::seeding::ro {

// Pairs a code with its text.
struct Texto {
    const char* codigo;
    const char* texto;
};

// Counts rows with code 722 into the column Ocorrencias; the trailing semicolon is part of the
// string.
inline constexpr const char* kMarcador2024 = "SELECT COUNT(0) Ocorrencias FROM foncodigo WHERE foncodigo = '722';";
inline constexpr const char* kMarcador2023 = "SELECT COUNT(0) Ocorrencias FROM foncodigo WHERE foncodigo = '721';";
// 604 lies in 599-604 of kCodigos2022 and also in the 599-605 range of kCodigos2023 and
// kCodigos2024.
inline constexpr const char* kMarcador2022 = "SELECT COUNT(0) Ocorrencias FROM foncodigo WHERE foncodigo = '604';";

// Clean-up from 2023: codes no registration uses.
inline constexpr const char* kLimpaIdentificadores2023 =
    " DELETE FROM FONINDUSO WHERE  FONINDUSO NOT IN (SELECT FONINDUSO FROM PPA_ACOES)  AND FONINDUSO NOT IN (SELECT FONINDUSO FROM DESCON)  AND FONINDUSO NOT IN (SELECT FONINDUSO FROM DESCON_DETALHE)  AND FONINDUSO NOT IN (SELECT FONINDUSO FROM CADCONV_DETALHE)  AND FONINDUSO NOT IN (SELECT FONINDUSO FROM DESDIS)  AND FONINDUSO NOT IN (SELECT FONINDUSO FROM DESORC)  AND FONINDUSO NOT IN (SELECT FONINDUSO FROM EXTRA)  AND FONINDUSO NOT IN (SELECT FONINDUSO FROM RECDIS)  AND FONINDUSO NOT IN (SELECT FONINDUSO FROM RECORC) ";
// Checks the same nine tables as kLimpaIdentificadores2023, applied to FONGRUPO.
inline constexpr const char* kLimpaGrupos2023 =
    " DELETE FROM FONGRUPO WHERE  FONGRUPO NOT IN (SELECT FONGRUPO FROM PPA_ACOES)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESCON)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESCON_DETALHE)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM CADCONV_DETALHE)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESDIS)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESORC)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM EXTRA)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM RECDIS)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM RECORC)";
inline constexpr const char* kLimpaCodigos2023 =
    " DELETE FROM FONCODIGO WHERE  FONCODIGO NOT IN (SELECT FONCODIGO FROM PPA_ACOES)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESCON)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESCON_DETALHE)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM CADCONV_DETALHE)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESDIS)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESORC)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM EXTRA)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM RECDIS)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM RECORC)";
// A detail row stays when any of six tables uses it; PPA_ACOES and EXTRA are not checked for
// FONRO.
inline constexpr const char* kLimpaDetalhes2023 =
    " DELETE FROM FONRO WHERE  FONRO NOT IN (SELECT FONRO FROM DESCON_DETALHE)  AND FONRO NOT IN (SELECT FONRO FROM CADCONV_DETALHE)  AND FONRO NOT IN (SELECT FONRO FROM RECDIS)  AND FONRO NOT IN (SELECT FONRO FROM DESDIS)  AND FONRO NOT IN (SELECT FONRO FROM RECORC)  AND FONRO NOT IN (SELECT FONRO FROM DESORC) ";
// Clean-up of 2022.
inline constexpr const char* kLimpaIdentificadores2022 =
    "DELETE FROM FONINDUSO WHERE FONINDUSO NOT IN (SELECT FONINDUSO FROM PPA_ACOES)            AND FONINDUSO NOT IN (SELECT FONINDUSO FROM DESCON) AND FONINDUSO NOT IN (SELECT FONINDUSO FROM DESCON_DETALHE)            AND FONINDUSO NOT IN (SELECT FONINDUSO FROM DESDIS) AND FONINDUSO NOT IN (SELECT FONINDUSO FROM DESORC)            AND FONINDUSO NOT IN (SELECT FONINDUSO FROM EXTRA) AND FONINDUSO NOT IN (SELECT FONINDUSO FROM RECDIS)            AND FONINDUSO NOT IN (SELECT FONINDUSO FROM RECORC)";
// Unlike kLimpaGrupos2023, leaves CADCONV_DETALHE out of the group check.
inline constexpr const char* kLimpaGrupos2022 =
    "DELETE FROM FONGRUPO WHERE FONGRUPO NOT IN (SELECT FONGRUPO FROM PPA_ACOES)            AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESCON) AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESCON_DETALHE)            AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESDIS) AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESORC)            AND FONGRUPO NOT IN (SELECT FONGRUPO FROM EXTRA) AND FONGRUPO NOT IN (SELECT FONGRUPO FROM RECDIS)            AND FONGRUPO NOT IN (SELECT FONGRUPO FROM RECORC)";
inline constexpr const char* kLimpaCodigos2022 =
    "DELETE FROM FONCODIGO WHERE FONCODIGO NOT IN (SELECT FONCODIGO FROM PPA_ACOES)            AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESCON) AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESCON_DETALHE)            AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESDIS) AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESORC)            AND FONCODIGO NOT IN (SELECT FONCODIGO FROM EXTRA) AND FONCODIGO NOT IN (SELECT FONCODIGO FROM RECDIS)            AND FONCODIGO NOT IN (SELECT FONCODIGO FROM RECORC)";
// Spares only details used by DESCON_DETALHE, RECORC, DESORC or CADCONV_DETALHE.
inline constexpr const char* kLimpaDetalhes2022 =
    "DELETE FROM FONRO WHERE FONRO NOT IN (SELECT FONRO FROM DESCON_DETALHE)            AND FONRO NOT IN (SELECT FONRO FROM RECORC)            AND FONRO NOT IN (SELECT FONRO FROM DESORC)            AND FONRO NOT IN (SELECT FONRO FROM CADCONV_DETALHE)";
// The 2022 details statement spares, besides the tables it names, the
// details that revenue and expense sheets use (as the later statement does).
inline constexpr const char* kLimpaDetalhes2022ComFichas =
    "DELETE FROM FONRO WHERE FONRO NOT IN (SELECT FONRO FROM DESCON_DETALHE)            AND FONRO NOT IN (SELECT FONRO FROM RECORC)            AND FONRO NOT IN (SELECT FONRO FROM DESORC)            AND FONRO NOT IN (SELECT FONRO FROM CADCONV_DETALHE)            AND FONRO NOT IN (SELECT FONRO FROM RECDIS)            AND FONRO NOT IN (SELECT FONRO FROM DESDIS)";

// Groups: the same three in every year, without FONTIPO.
inline constexpr Texto kGrupos[] = {{"1", "Recursos do Exercício Corrente"},
                                    {"2", "Recursos de Exercícios Anteriores"},
                                    {"9", "Recursos Condicionados"}};

// Single values rather than the 0-6 range of kIdentificadoresAte2023; keys 0 and 70 carry texts in
// kTextosIdentificadores2024.
inline constexpr const char* kIdentificadores2024 = "0 15 25 30 70";
// A range whose only text, for 0, is in kTextosIdentificadoresAte2023.
inline constexpr const char* kIdentificadoresAte2023 = "0-6";
// Differs from kCodigos2023 only in 700-721, which takes in 720 and 721. 721 is the 2023 marker
// code and gets a text in kTextosCodigos2024.
inline constexpr const char* kCodigos2024 =
    "500-502 540-544 550-553 569-576 599-605 621 622 631-636 659-662 665 669 700-721 749-761 "
    "799-803 860-862 869 880 898 899";
inline constexpr const char* kCodigos2023 =
    "500-502 540-544 550-553 569-576 599-605 621 622 631-636 659-662 665 669 700-719 749-761 "
    "799-803 860-862 869 880 898 899";
// Compared with 2023, it has no 502, stops at 604 and 661, and skips 712-714 and 719 in the 700s.
inline constexpr const char* kCodigos2022 =
    "500 501 540-544 550-553 569-576 599-604 621 622 631-636 659-661 665 669 700-711 715-718 "
    "749-761 799-803 860-862 869 880 898 899";
// VINCULADO: "N" on every code in 2022; from 2023 "N" on these, "S" on the rest.
inline constexpr const char* kNaoVinculados2023 = "500-502";
// 704 is the one non-linked code added in 2024.
inline constexpr const char* kNaoVinculados2024 = "500-502 704";
// Equals kDetalhes2023 plus 7001-7006.
inline constexpr const char* kDetalhes2024 =
    "0000 1001 1002 1070 1111 1121-1125 1131 1132 1141 1151 2111 2121-2125 2131 2132 2141 2151 "
    "3110 3120 3210 3220 7001-7006";
// Equals kDetalhes2022 plus 3210 and 3220.
inline constexpr const char* kDetalhes2023 =
    "0000 1001 1002 1070 1111 1121-1125 1131 1132 1141 1151 2111 2121-2125 2131 2132 2141 2151 "
    "3110 3120 3210 3220";
inline constexpr const char* kDetalhes2022 =
    "0000 1001 1002 1070 1111 1121-1125 1131 1132 1141 1151 2111 2121-2125 2131 2132 2141 2151 "
    "3110 3120";

inline constexpr Texto kTextosIdentificadoresAte2023[] = {{"0", "Recursos não destinados à contrapartida"}};
inline constexpr Texto kTextosIdentificadores2024[] = {
    {"0", "Recursos não vinculados"},
    {"70", "Transferências do fundeb - impostos e transferência de impostos - 70%"}};
// The 704 and 753 texts here differ from the ones used from 2023.
inline constexpr Texto kTextosCodigos2022[] = {
    {"573", "Royalties do Petróleo e Gás Natural Vinculados à Educação"},
    {"635", "Royalties do Petróleo e Gás Natural vinculados à Saúde"},
    {"704", "Transferência da União Referente a Royalties do Petróleo e Gás Natural"},
    {"753", "Recursos provenientes de taxas e contribuições"},
};
// From 2023 753 begins with a no-break space.
inline constexpr Texto kTextosCodigos2023[] = {
    {"704", "Transferências da União Referentes a Compensações Financeiras pela Exploração de Recursos Naturais"},
    {"753", "\u00A0Recursos Provenientes de Taxas, Contribuições e Preços Públicos"},
};
// Same as kTextosCodigos2023 plus 721, which only kCodigos2024 contains.
inline constexpr Texto kTextosCodigos2024[] = {
    {"704", "Transferências da União Referentes a Compensações Financeiras pela Exploração de Recursos Naturais"},
    {"721", "Transferências da União Referentes a Cessão Onerosa de Petróleo – Lei  nº 13.885/2019"},
    {"753", "\u00A0Recursos Provenientes de Taxas, Contribuições e Preços Públicos"},
};
// The single text, for 0000, serves all three detail lists, each of which starts with 0000.
inline constexpr Texto kTextosDetalhes[] = {{"0000", "Sem Detalhamento"}};

} // namespace checker::seeding::ro
