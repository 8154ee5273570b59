#pragma once
// Maranhão (TCE-MA): year-blocks A (2018) to G (2024 and later). Each starts
// with a count of a row that the same year-block writes.

namespace checker::seeding::ma {

struct Texto {
    const char* codigo;
    const char* texto;
};
struct Grupo {
    const char* codigo;
    const char* tipo;
    const char* texto;
};

inline constexpr const char* kContaA =
    "SELECT CAST(COUNT(FONCODIGO) AS INTEGER) Q FROM FONCODIGO WHERE FONCODIGO='90'";
inline constexpr const char* kContaB =
    "SELECT CAST(COUNT(FONCODIGO) AS INTEGER) Q FROM FONCODIGO WHERE FONCODIGO='35' AND UPPER(FONCODIGODESC) LIKE '%CESSÃO ONEROSA DO BÔNUS DE ASSINATURA DO PRÉ-SAL%'  ";
inline constexpr const char* kContaC =
    "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO=135000000 AND UPPER(DESCRICAO) = 'CESSÃO ONEROSA DO BÔNUS DE ASSINATURA DO PRÉ-SAL'  AND (EXISTS(SELECT 1 FROM FONCODIGO WHERE FONCODIGO = 35))";
inline constexpr const char* kContaD =
    "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO=1118 AND UPPER(DESCRICAO) = 'TRANSFERÊNCIAS DO FUNDEB 70% – COMPLEMENTAÇÃO DA UNIÃO - VAAT' ";
inline constexpr const char* kContaE =
    "SELECT CAST(COUNT(FONGRUPO) AS INTEGER) Q FROM FONGRUPO WHERE FONGRUPO='717' AND UPPER(FONGRUPODESC) like '%FINANCEIRA%' ";
inline constexpr const char* kContaF =
    "SELECT CAST(COUNT(FONGRUPO) AS INTEGER) Q FROM FONGRUPO WHERE FONGRUPO='605' ";
// From 2024 the count asks for a group first listed that year.
inline constexpr const char* kContaG = "SELECT CAST(COUNT(FONGRUPO) AS INTEGER) Q FROM FONGRUPO WHERE FONGRUPO='721' ";

// A: the bank accounts take the codes of their details, then the codes no one uses go.
inline constexpr const char* kContaTomaGrupo =
    "UPDATE DESCON  SET FONGRUPO=(SELECT FIRST 1 DT.FONGRUPO FROM DESCON_DETALHE DT WHERE DT.CONTA=DESCON.CONTA) where DESCON.FONGRUPO NOT IN (SELECT FONGRUPO FROM DESCON_DETALHE D WHERE D.CONTA=DESCON.CONTA) AND EXISTS (SELECT 1 FROM DESCON_DETALHE DT WHERE DT.CONTA=DESCON.CONTA) ";
inline constexpr const char* kContaTomaCodigo =
    "UPDATE DESCON  SET FONCODIGO=(SELECT FIRST 1 DT.FONCODIGO FROM DESCON_DETALHE DT WHERE DT.CONTA=DESCON.CONTA) where DESCON.FONCODIGO NOT IN (SELECT FONCODIGO FROM DESCON_DETALHE D WHERE D.CONTA=DESCON.CONTA) AND EXISTS (SELECT 1 FROM DESCON_DETALHE DT WHERE DT.CONTA=DESCON.CONTA) ";
inline constexpr const char* kContaTomaDetalhe =
    "UPDATE DESCON  SET FONRO=(SELECT FIRST 1 DT.FONRO FROM DESCON_DETALHE DT WHERE DT.CONTA=DESCON.CONTA) where DESCON.FONRO NOT IN (SELECT FONRO FROM DESCON_DETALHE D WHERE D.CONTA=DESCON.CONTA) AND EXISTS (SELECT 1 FROM DESCON_DETALHE DT WHERE DT.CONTA=DESCON.CONTA) ";
inline constexpr const char* kLimpaGrupos =
    "DELETE FROM FONGRUPO where FONGRUPO NOT IN (SELECT FONGRUPO FROM PPA_ACOES)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM EXTRA)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESCON_DETALHE)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM RECORC)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESORC) ";
inline constexpr const char* kLimpaCodigos =
    "DELETE FROM FONCODIGO where FONCODIGO NOT IN (SELECT FONCODIGO FROM PPA_ACOES)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM EXTRA)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESCON_DETALHE)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM RECORC)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESORC) ";
inline constexpr const char* kLimpaDetalhes =
    "DELETE FROM FONRO where  FONRO NOT IN (SELECT FONRO FROM DESCON_DETALHE)  AND FONRO NOT IN (SELECT FONRO FROM RECORC)  AND FONRO NOT IN (SELECT FONRO FROM DESORC) ";

// Groups of A and B (C and D write the first two).
inline constexpr Grupo kGrupos[] = {
    {"1", "1", "Recursos do tesouro exercício corrente"},
    {"2", "2", "Recursos de outras fontes exercício corrente"},
    {"3", "2", "Recursos do tesouro exercícios anteriores"},
    {"6", "2", "Recursos de outras fontes exercícios anteriores"},
    {"9", "2", "Recursos condicionados"},
};
// TIPO "S" on 90-93, "P" on the others; VINCULADO "N" on the free codes.
inline constexpr const char* kCodigosA = "00-03 05 12-19 22-25 29-31 40 90-93";
inline constexpr const char* kCodigosB = "00-05 12-19 22-25 29-33 35 40 90-93";
inline constexpr const char* kCodigosCD = "00-05 12-19 22-25 29-35 40 90-93";
inline constexpr const char* kCodigosTipoS = "90-93";
inline constexpr const char* kNaoVinculadosA = "00 40";
inline constexpr const char* kNaoVinculadosB = "00 35 40";
inline constexpr const char* kNaoVinculadosCD = "00 40";
inline constexpr Texto kTextosCodigos[] = {
    {"00", "Recursos Ordinários"},
    {"35", "Cessão Onerosa do Bônus de Assinatura do Pré-Sal"},
    {"40", "Receitas Extra-Orçamentárias"},
    {"90", "Operações de Créditos Internas"},
};
inline constexpr Texto kTextosCodigosCD[] = {
    {"31", "Transferências de Recursos do Estado para a Assistência Social "},
    {"33", "Outros Recursos Vinculados à Educação"},
    {"34", "Transferências Fundo a Fundo de Recursos do SUS"},
};

inline constexpr const char* kDetalhesA = "0 8-16 21-28 49-57";
inline constexpr const char* kDetalhesB = "0-2 10 15 16 21-28 49-57 99";
inline constexpr Texto kTextosDetalhesAB[] = {{"0", "Sem detalhamento"}, {"99", "Outras aplicações"}};
inline constexpr const char* kDetalhesC =
    "0100000000 0101000000 0102000000 0105000015 0105000016 0114000001 0114000002 0115000049-0115000059 "
    "0116000000 0117000000 0118000000 0119000000 0122000054-0122000057 0123000054-0123000057 "
    "0124000054-0124000057 0125000054-0125000057 0129000000 0130000000 0131000000 0132000000 "
    "0133000000 0134000000 0135000000 0135000001 0135000099 0140000000 0190000021-0190000024 "
    "0191000025-0191000028 0192000000 0193000000 0200000000 0203000000 0204000000 0212000000 "
    "0213000000 0224000054 0224000055 0292000000 0293000000";
inline constexpr Texto kTextosDetalhesC[] = {
    {"0100000000", "Recursos Ordinários"},
    {"0135000000", "Cessão Onerosa do Bônus de Assinatura do Pré-Sal"},
};
// D: "1" + each source, then "2" + each source but 991 and 992.
inline constexpr const char* kFontesD =
    "001 090 111-115 118-125 129 130 140 150-152 190 199 211-215 220 230 240 250 290 311 312 390 410 "
    "420 430 450 510 520 530 540 610 620 630 910 920 930 940 950 961 962 971 972 979 980 990-992";
inline constexpr const char* kFontesSoCorrenteD = "991 992";
inline constexpr Texto kTextosDetalhesD[] = {
    {"1001", "Recursos Ordinários - Recursos do Exercício Corrente"},
    {"2001", "Recursos Ordinários - Recursos de Exercícios Anteriores"},
    {"1118", "Transferências do FUNDEB 70% – Complementação da União - VAAT"},
    {"1991", "Cessão Onerosa do Bônus de Assinatura do Pré-Sal"},
};

// E to G: use identifiers and three-digit groups without FONTIPO.
inline constexpr Texto kIdentificadoresEG[] = {
    {"1", "Recursos do Exercício Corrente"},
    {"2", "Recursos de Exercícios Anteriores"},
    {"9", "Recursos Recursos condicionado"},
};
inline constexpr const char* kGruposE =
    "500 501 540-544 550-553 569-576 599-604 621 622 631-636 659-661 665 669 700-710 715-719 749-761 "
    "799-803 860-862 869 880 898 899";
inline constexpr const char* kGruposF =
    "500-502 540-544 550-553 569-576 599-605 621 622 631-636 659-662 665 669 700-719 749-761 "
    "799-803 860-862 869 880 898 899";
inline constexpr const char* kGruposG =
    "500-502 540-544 550-553 569-576 599-605 621 622 631-636 659-662 665 669 700-721 749-761 "
    "799-803 860-862 869 880 898 899";
inline constexpr Texto kTextosGruposE[] = {
    {"500", "Recursos não vinculados de Impostos"},
    {"717", "Assistência Financeira Transporte Coletivo - Art. 5º, Inciso IV, EC nº 123/2022"},
};
inline constexpr Texto kTextosGruposFG[] = {
    {"500", "Recursos não Vinculados de Impostos"},
    {"605", "Assistência financeira da União destinada à complementação ao pagamento dos pisos salariais para profissionais da enfermagem"},
};

} // namespace checker::seeding::ma
