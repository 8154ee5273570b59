#pragma once
// São Paulo (AUDESP): fund-source groups and application codes. Codes are in
// the court tables' notation (see checker::codigosEmOrdem); a group written
// alone stands for its default application code "000".

namespace checker::seeding::sp {

// FONGRUPO, the same keys and types in both lists; the 2021 list differs in
// the text of 08 only.
inline constexpr const char* kGrupos = "01-08 19 91-98";
inline constexpr const char* kGruposComTipo = "01-07 91-97";   // FONTIPO = the code read as a number
struct Texto {
    const char* codigo;
    const char* texto;
};
inline constexpr Texto kTextosGrupos[] = {
    {"01", "TESOURO"},
    {"19", "RECURSOS EXTRAORÇAMENTÁRIO"},
    {"91", "TESOURO-exercícios anteriores"},
    {"98", "EMENDAS PARLAMENTARES INDIVIDUAIS-exercícios anteriores"},
};
inline constexpr const char* kGrupo08Lista2023 = "EMENDAS PARL. INDIVIDUAIS/LEGIS.MUNIC.";
inline constexpr const char* kGrupo08Lista2021 = "EMENDAS PARLAMENTARES INDIVIDUAIS";

// Application codes: group (code, code ...).
inline constexpr const char* kAplicacoes2023 =
    "100 110-112 120 121 130 131 140 141 190 200-207 210-213 220 221 230-233 240-243 250-253 "
    "260 (000, 701, 702, 703) 261 (000, 001, 002, 003) 262 (000, 001, 002, 003) "
    "263 (000, 001, 002, 003) 264-269 271 (000, 001, 002, 003) 272 (000, 001, 002, 003) "
    "273 (000, 001, 002, 003) 274 (000, 001, 002, 003) 280-288 291-305 307-313 320 330 340 350 "
    "351 360 361 400 410 411 420 430 440 450 460 470 500 510 511 601-606 690 700 800 801 900 901";
inline constexpr const char* kAplicacoes2021 =
    "100 110 111 120 121 130 131 140 141 190 200-207 210-213 220 221 230-233 240-243 "
    "260 (000, 701, 702) 261 (000, 001, 002) 262 (000, 001, 002) 263 (000, 001, 002) 264-269 "
    "271 (000, 001, 002) 272 (000, 001, 002) 273 (000, 001, 002) 274 (000, 001, 002) 280-288 "
    "291-305 307-312 320 330 340 350 351 360 361 400 410 411 420 430 440 450 460 470 500 510 511 "
    "600-606 610-618 620-622 700 800 900";
// The rows that give an application-code name, and those that give a detail.
inline constexpr const char* kComNome2023 =
    "100 112 130 190 200 210 212 213 220 230 240 260 (000, 701, 702, 703) 261 (000, 001, 002, 003) "
    "262 (001, 002, 003) 263 (001, 002, 003) 271 (001, 002, 003) 272 (001, 002, 003) "
    "273 (001, 002, 003) 274 (001, 002, 003) 300 301 303 304 305 308 309 400 500 800 801 900 901";
inline constexpr const char* kComNome2021 =
    "100 130 190 200 210 212 213 220 230 240 260 (000, 701, 702) 261 (000, 001, 002) "
    "262 (001, 002) 263 (001, 002) 271 (001, 002) 272 (001, 002) 273 (001, 002) 274 (001, 002) "
    "300 301 303 304 305 308 309 400 500 600";
inline constexpr const char* kComDetalhe2023 = "302 307 351 361 603-606";
inline constexpr const char* kComDetalhe2021 = "302 307 351 361 603-606 800 900";

// Quoted texts: group name, code name, detail (empty: not quoted here).
struct TextoAplicacao {
    const char* grupo;
    const char* codigo;
    const char* nomeGrupo;
    const char* nomeCodigo;
    const char* detalhe;
};
inline constexpr TextoAplicacao kTextosAplicacoes2023[] = {
    {"190", "000", "MOVIMENTAÇÕES EXTRAORÇAMENTÁRIAS GERAL", "MOVIMENTAÇÕES EXTRAORÇAMENTÁRIAS DETALHADA", ""},
    {"260", "000", "EDUCAÇÃO-FUNDEB", "EDUCAÇÃO-FUNDEB-Conv/entidades/fundos", ""},
    {"260", "701", "EDUCAÇÃO-FUNDEB", "FUNDEB-Complementação da União-VAAF", ""},
    {"260", "702", "EDUCAÇÃO-FUNDEB", "FUNDEB-Complementação da União-VAAT", ""},
    {"260", "703", "EDUCAÇÃO-FUNDEB", "FUNDEB-Complementação da União-VAAR", ""},
    {"302", "000", "ATENÇÃO DE MÉDIA/ALTA COMPLEX.AMBUL/HOSP", "",
     "ATENÇÃO DE MÉDIA E ALTA COMPLEXIDADE AMBULATORIAL E HOSPITALAR - Convênios/Entidades/Fundos"},
    {"601", "000", "RPPS - PLANO FINANCEIRO", "", ""},
    {"690", "000", "RPPS - TAXA ADMINISTRAÇÃO", "", ""},
    {"800", "000", "TRANSF.UNIÃO DECORRENTES EMENDA PARL.IND",
     "TRANSF.UNIÃO DEC. EMENDA PARL.IND-Convênios/entidades/fundos", ""},
};
inline constexpr TextoAplicacao kTextosAplicacoes2021[] = {
    {"190", "000", "MOVIMENTAÇÕES EXTRAORÇAMENTÁRIA", "MOVIMENTAÇÕES EXTRAORÇAMENTÁRIAS DETALHADA", ""},
    {"260", "000", "EDUCAÇÃO-FUNDEB", "EDUCAÇÃO-FUNDEB-Conv/entidades/fundos", ""},
    {"260", "701", "EDUCAÇÃO-FUNDEB", "FUNDEB-Complementação da União-VAAF", ""},
    {"260", "702", "EDUCAÇÃO-FUNDEB", "FUNDEB-Complementação da União-VAAT", ""},
    {"302", "000", "ATENÇÃO DE MÉDIA/ALTA COMPLEX.AMBUL/HOSP", "",
     "ATENÇÃO DE MÉDIA E ALTA COMPLEXIDADE AMBULATORIAL E HOSPITALAR - Convênios/Entidades/Fundos"},
    {"601", "000", "RPPS - PLANO FINANCEIRO", "", ""},
    {"800", "000", "TRANSF.UNIÃO DECORRENTES EMENDA PARL.IND", "",
     "TRANSFERÊNCIAS DA UNIÃO DECORRENTES DE EMENDAS PARLAMENTARES INDIVIDUAIS - Convênios/Entidades/Fundos"},
};

inline constexpr const char* kSondaTaxaAdm = "SELECT VINGRUPO FROM VINCODIGO WHERE VINGRUPO = '690' ";
inline constexpr const char* kSondaPlanoFinanceiro = "SELECT VINGRUPO FROM VINCODIGO WHERE VINGRUPO = '601' ";
inline constexpr const char* kSondaVaaf =
    "SELECT VINGRUPO FROM VINCODIGO WHERE VINGRUPO = '260' AND VINCODIGO = '701' AND VINCODIGONOME LIKE '%VAAF%' ";
inline constexpr const char* kSondaEmendaParl =
    "SELECT VINGRUPO FROM VINCODIGO WHERE VINGRUPO = '800' AND VINCODIGO = '000' AND VINCODIGONOME LIKE '%PARL.IND%' ";
inline constexpr const char* kNomeAnteriorGrupos =
    "UPDATE VINGRUPO SET NOME_ANT= VINGRUPONOME WHERE NOME_ANT IS NULL ";
inline constexpr const char* kNomeAnteriorCodigos =
    "UPDATE VINCODIGO SET NOME_ANT= VINCODIGONOME WHERE NOME_ANT IS NULL ";

} // namespace checker::seeding::sp
