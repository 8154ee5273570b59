#pragma once
// Minas Gerais (SICOM): the lists of year-blocks A to D (2022 and earlier)
// and E (2023 and later).

namespace checker::seeding::mg {

struct Texto {
    const char* codigo;
    const char* texto;
};

// ---- A to D
inline constexpr const char* kGrupo060 = "060";
inline constexpr const char* kNomeGrupo060 = "TRANSF.UNIÃO-BÔNUS ASS.CONTR. PART.PROD.";
inline constexpr const char* kContaA = "SELECT CAST(COUNT(FONGRUPO) AS INTEGER) Q FROM FONGRUPO WHERE FONGRUPO='23' ";
inline constexpr const char* kContaB = "SELECT CAST(COUNT(VINGRUPO) AS INTEGER) Q FROM VINGRUPO WHERE VINGRUPO='062' ";
inline constexpr const char* kContaC = "SELECT CAST(COUNT(VINGRUPO) AS INTEGER) Q FROM VINGRUPO WHERE VINGRUPO='030' ";
inline constexpr const char* kContaD = "SELECT CAST(COUNT(VINGRUPO) AS INTEGER) Q FROM VINGRUPO WHERE VINGRUPO='034' ";

inline constexpr const char* kLimpaIdentificadores =
    "DELETE FROM FONINDUSO where FONINDUSO NOT IN (SELECT FONINDUSO FROM PPA_ACOES)            AND FONINDUSO NOT IN (SELECT FONINDUSO FROM DESCON) AND FONINDUSO NOT IN (SELECT FONINDUSO FROM DESCON_DETALHE)            AND FONINDUSO NOT IN (SELECT FONINDUSO FROM DESDIS) AND FONINDUSO NOT IN (SELECT FONINDUSO FROM DESORC)            AND FONINDUSO NOT IN (SELECT FONINDUSO FROM EXTRA) AND FONINDUSO NOT IN (SELECT FONINDUSO FROM RECDIS)            AND FONINDUSO NOT IN (SELECT FONINDUSO FROM RECORC)";
inline constexpr const char* kLimpaGrupos =
    "DELETE FROM FONGRUPO where FONGRUPO NOT IN (SELECT FONGRUPO FROM PPA_ACOES)            AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESCON) AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESCON_DETALHE)            AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESDIS) AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESORC)            AND FONGRUPO NOT IN (SELECT FONGRUPO FROM EXTRA) AND FONGRUPO NOT IN (SELECT FONGRUPO FROM RECDIS)            AND FONGRUPO NOT IN (SELECT FONGRUPO FROM RECORC)";
inline constexpr const char* kLimpaCodigos =
    "DELETE FROM FONCODIGO where FONCODIGO NOT IN (SELECT FONCODIGO FROM PPA_ACOES)            AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESCON) AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESCON_DETALHE)            AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESDIS) AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESORC)            AND FONCODIGO NOT IN (SELECT FONCODIGO FROM EXTRA) AND FONCODIGO NOT IN (SELECT FONCODIGO FROM RECDIS)            AND FONCODIGO NOT IN (SELECT FONCODIGO FROM RECORC)";

inline constexpr Texto kIdentificadoresAD[] = {
    {"0", "ORDINÁRIO"}, {"1", "SAÚDE"}, {"2", "EDUCAÇÃO"}, {"3", "ASSISTÊNCIA SOCIAL"}, {"4", "DEMAIS VÍNCULOS"}};
inline constexpr const char* kGruposAD = "00 10-14 20-25 30-32 40";
inline constexpr Texto kTextosGruposAD[] = {
    {"00", "RECURSOS ORDINÁRIOS"}, {"23", "SEEMG"}, {"40", "DEMAIS RECURSOS VINCULADOS"}};
// TIPO "P", VINCULADO "N".
inline constexpr Texto kCodigosAD[] = {
    {"01", "RECURSOS DO EXERCÍCIO"}, {"02", "RECURSOS DO EXERCÍCIO ANTERIOR"}};

inline constexpr const char* kContaAplicacoes088 =
    "SELECT CAST(COUNT(VINCODIGO) AS INTEGER) Q FROM VINCODIGO WHERE VINGRUPO='088' ";
inline constexpr const char* kLimpaAplicacoesPadrao =
    "DELETE FROM VINCODIGO WHERE VINGRUPO||VINCODIGO NOT IN (SELECT VINGRUPO||VINCODIGO FROM EXTRA) AND PADRAO='S' ";
inline constexpr const char* kLimpaAplicacoesSemUso =
    "DELETE FROM VINCODIGO WHERE VINGRUPO||VINCODIGO NOT IN (SELECT VINGRUPO||VINCODIGO FROM EXTRA) AND VINGRUPO||VINCODIGO NOT IN (SELECT VINGRUPO||VINCODIGO FROM DESCON) AND VINGRUPO||VINCODIGO NOT IN (SELECT VINGRUPO||VINCODIGO FROM RECORC) AND VINGRUPO||VINCODIGO NOT IN (SELECT VINGRUPO||VINCODIGO FROM DESORC) ";
inline constexpr const char* kLimpaGruposAplicacao =
    "DELETE FROM VINGRUPO WHERE VINGRUPO NOT IN (SELECT VINGRUPO FROM VINCODIGO)";

inline constexpr const char* kAplicacoesA = "000-003 012 013 016-019 022-024 029 042-058 088-093";
inline constexpr const char* kAplicacoesB = "000-003 005-008 012 013 016-019 022-024 029 042-047 053-062 088-093";
inline constexpr const char* kAplicacoesC =
    "000-003 005-008 012 013 016-019 022-024 029 030 042-047 053-068 088-093";
inline constexpr const char* kAplicacoesD = "000-008 012 013 016-024 029-036 042-047 053-093";
// Texts shared by the lists, then those that change between them.
inline constexpr Texto kTextosAplicacoes[] = {
    {"060", "TRANSF.UNIÃO-BÔNUS ASS.CONTR. PART.PROD."},
    {"062", "TRANSF.P/.APLIC.ACOES.EMERG.SETOR.CULTUR"},
    {"030", "TRANSF. ACORDO JUDICIAL -BARRAGEM FUNDÃO"},
    {"034", "TRANSF.DEST.SETOR CULT.LC 195/22-ART 8º DEMAIS"},
    {"088", "DISP. CX DE RP VINC. SAÚDE POST. CANC."},
    {"093", "OUTRAS RECEITAS NÃO PRIMÁRIAS"},
};
inline constexpr Texto kTextosAplicacoesAB[] = {
    {"000", "RECURSOS ORDINÁRIOS"}, {"018", "FUNDEB 60%"}, {"019", "FUNDEB 40%"}};
inline constexpr Texto kTextosAplicacoesC[] = {
    {"000", "RECURSOS ORDINÁRIOS"}, {"018", "FUNDEB 70%"}, {"019", "FUNDEB 30%"}};
inline constexpr Texto kTextosAplicacoesD[] = {
    {"000", "RECURSOS NÃO VINCULADOS DE IMPOSTOS"}, {"018", "FUNDEB 70%"}, {"019", "FUNDEB 30%"}};

// ---- E
inline constexpr const char* kPresencaE[] = {
    "select * from FONRO where FONRO = '1001' ",
    "select FONGRUPO from FONGRUPO where FONGRUPO = '605' ",
    "select * from FONGRUPO where FONGRUPO = '502' ",
    "select * from FONCODIGO where FONCODIGO = '030' ",
    "select * from FONCODIGO where FONCODIGO = '051' ",
};
// From 2024 the chain also asks for the first group of that year's list.
inline constexpr const char* kPresenca2024 = "select FONGRUPO from FONGRUPO where FONGRUPO = '721' ";

inline constexpr Texto kIdentificadoresE[] = {
    {"1", "Recursos do Exercício Corrente"}, {"2", "Recursos de Exercícios Anteriores"}};
inline constexpr const char* kGruposE =
    "500-502 540-544 550-553 569-576 599-605 621 622 631-636 659-662 665 669 700-712 714-721 "
    "749-756 758 759 761 799-802 862 869 898 899";
inline constexpr const char* kGruposAte2023 = "704";      // written only up to 2023
inline constexpr const char* kGruposDesde2024 = "720 721"; // written only from 2024
inline constexpr Texto kTextosGruposE[] = {
    {"500", "Recursos não Vinculados de Impostos"},
    {"502", "Recursos não vinculados da compensação de impostos"},
    {"605", "Assistência financeira da União destinada à complementação ao pagamento dos pisos salariais para profissionais da enfermagem."},
    {"704", "Transferências da União Referentes a Compensações Financeiras pela Exploração de Recursos Naturais"},
    {"720", "Transferência da União referentes às participações na exploração de Petróleo e Gás Natural destinadas ao FEP - Lei 9.478/1997"},
    {"721", "Transferências da União referentes a Cessão Onerosa de Petróleo – Lei nº 13.885/2019"},
    {"899", "Outros Recursos Vinculados"},
};
// TIPO "P" but 000 ("S"); VINCULADO "S" on the linked codes, else "N".
inline constexpr const char* kCodigosE = "001-007 010 012 014-051 000";
inline constexpr const char* kCodigosVinculadosE = "001-007 010 012";
inline constexpr Texto kTextosCodigosE[] = {
    {"001", "Transferências de Recursos para o Programa Estadual de Transporte Escolar (PTE)"},
    {"002", "Serviços de Saúde"},
    {"003", "Serviços Educacionais"},
    {"000", "Não se Aplica"},
};
inline constexpr const char* kDetalhesE =
    "0000 1001 1002 1070 1111 1121 2111 2121 3110 3120 3210 3220 7000 7001";
inline constexpr Texto kTextosDetalhesE[] = {
    {"0000", "Não se Aplica"},
    {"1001", "Identificação das despesas com manutenção e desenvolvimento do ensino"},
    {"1002", "Identificação das despesas com ações e serviços públicos de saúde"},
};
inline constexpr const char* kGrupo999 = "999";
inline constexpr const char* kNome999 = "A definir";

} // namespace checker::seeding::mg
