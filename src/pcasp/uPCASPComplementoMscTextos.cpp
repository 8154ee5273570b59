// The SQL pieces of the MSC information complements, each exactly as the
// balance queries of the court expect it, blanks included: select pieces
// S1-S22 (there is no S3), join pieces L1-L22 and group pieces G1-G17 up to
// 2021; select pieces T1-T9, the join M1 and group pieces H1-H8 from 2022.

#include "pcasp/uPCASPComplementoMsc.h"

#include <QHash>

#include <iterator>

#include "platform/errors.h"

namespace pcasp {

namespace {

// One named SQL piece. Several texts repeat derived columns whose rules must stay identical
// wherever they appear. From 2022, FR is the first four characters of A.FONRO and CO is the next
// four, or NULL when those are blank or zero: '15000001' gives FR '1500' and CO '0001', while
// '15000000' gives CO NULL. Up to 2021, CF is A.COMPFR_STN, or NULL when that is NULL or reads as
// integer 0. A rule changed in a select piece must change the same way in its group piece, or the
// grouped query no longer matches its columns.
struct Fragmento {
    // The lookup key, matched exactly and case-sensitively, so "S1" and "s1" differ. Each name
    // must appear only once. The hash is filled in array order and QHash::insert replaces an
    // earlier value, so a repeated name would silently keep only the later text. Within the level
    // joins, L2 to L5 differ only in how many leading characters of A.CODRE they keep before
    // appending '00': 8, 10, 12 and 14, which matches the 8 to 11 level rows of kJuncoes for the
    // first exercise group. A code '111250011' under L2 becomes '11125001'||'00'.
    const char* nome;
    // The SQL text, handed back exactly as written, because its blanks and punctuation are part of
    // the contract. Select pieces (S, T) end in a comma and blank so the caller can append further
    // columns. Group pieces (G, H) start with a blank and comma so they extend a GROUP BY list
    // that has already begun. Join pieces start with a blank so they can follow a table name or
    // another join, which is how GetComplementoMsc appends L22 to a level join. Losing one of
    // these characters only shows up as invalid SQL once the piece is spliced in.
    const char* texto;
};

// Each select piece has a group piece that repeats its non-aggregated expressions in the same
// order, and the type tables in uPCASPComplementoMsc.cpp pair them. For example, type 5 in 2018
// takes S5 (" C.CONTA_MATRIZ AS PO, A.FONTE_STN FR, ") with G4 (" ,C.CONTA_MATRIZ, A.FONTE_STN ").
// Changing an expression in one piece without the matching change in its partner makes the grouped
// query reject the select. Aliases C, D, E, F and RE are opened by join pieces, but A, B and X are
// not, so they must be tables of the query these pieces are placed into. Row order does not matter
// for lookup.
constexpr Fragmento kFragmentos[] = {
    {"S1", " C.CONTA_MATRIZ AS PO, "},
    {"S2",
     " C.CONTA_MATRIZ AS PO, case when (a.balco like '1%' or a.balco like '2%') then (case coa"
     "lesce(a.isf, X.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null end FP"
     ",  "},
    {"S4",
     " C.CONTA_MATRIZ AS PO, case when (a.balco like '1%' or a.balco like '2%') then (case coa"
     "lesce(a.isf, X.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null end FP"
     ", A.FONTE_STN FR, "},
    {"S5", " C.CONTA_MATRIZ AS PO, A.FONTE_STN FR, "},
    {"S6", " C.CONTA_MATRIZ AS PO, A.FONTE_STN FR, D.CONTA_MATRIZ AS NR, "},
    {"S7",
     " C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, SUBSTRING(D.CONTA_MATRIZ"
     " FROM 1 FOR 8) AS ND, "},
    {"S8",
     " C.CONTA_MATRIZ AS PO, case when (a.balco like '1%' or a.balco like '2%') then (case coa"
     "lesce(a.isf, X.IDENTIFICADOR_SUP_FINAN)  when 'F' then '1' else '2' end) else null end F"
     "P, '0' AS DC, A.FONTE_STN AS FR,  "},
    {"S9",
     " C.CONTA_MATRIZ AS PO, case when (a.balco like '1%' or a.balco like '2%') then (case coa"
     "lesce(a.isf, X.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null end FP"
     ", '0' DC, "},
    {"S10",
     " C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, A.CDCATEC_STN AS ND, CAS"
     "E WHEN A.TIPO_MSC = 'ED' THEN '1' WHEN A.TIPO_MSC = 'SD' THEN '2' END AS ES, "},
    {"S11",
     " C.CONTA_MATRIZ AS PO, case when (a.balco like '1%' or a.balco like '2%') then (case coa"
     "lesce(a.isf, X.IDENTIFICADOR_SUP_FINAN)  when 'F' then '1' else '2' end) else null end F"
     "P, A.FONTE_STN AS FR,  case when B.CONTA_MATRIZ like '21%' THEN '1' when B.CONTA_MATRIZ "
     "like '22%' AND coalesce(a.isf, X.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1' else null end D"
     "C, "},
    {"S12",
     " C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, A.CDCATEC_STN AS ND, CAS"
     "E WHEN A.TIPO_MSC = 'ED' THEN '1' WHEN A.TIPO_MSC = 'SD' THEN '2' END AS ES, A.ANO_DOC A"
     "S AI, "},
    {"S13",
     " C.CONTA_MATRIZ AS PO, A.FONTE_STN FR, CASE WHEN CAST(COALESCE(A.COMPFR_STN, '0') AS INT"
     "EGER) = 0 THEN NULL ELSE A.COMPFR_STN END CF, D.CONTA_MATRIZ AS NR, "},
    {"S14",
     " C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, CASE WHEN CAST(COALESCE("
     "A.COMPFR_STN, '0') AS INTEGER) = 0 THEN NULL ELSE A.COMPFR_STN END CF, A.CDCATEC_STN AS "
     "ND, CASE WHEN A.TIPO_MSC = 'ED' THEN '1' WHEN A.TIPO_MSC = 'SD' THEN '2' END AS ES, "},
    {"S15",
     " C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, CASE WHEN CAST(COALESCE("
     "A.COMPFR_STN, '0') AS INTEGER) = 0 THEN NULL ELSE A.COMPFR_STN END CF, A.CDCATEC_STN AS "
     "ND, CASE WHEN A.TIPO_MSC = 'ED' THEN '1' WHEN A.TIPO_MSC = 'SD' THEN '2' END AS ES, A.AN"
     "O_DOC AS AI, "},
    {"S16",
     " C.CONTA_MATRIZ AS PO, case when (a.balco like '1%' or a.balco like '2%') then (case coa"
     "lesce(a.isf, X.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null end FP"
     ",  case when exists (select first 1 x.balco from stn_sql x where x.ANEXO = 'RGF02' AND x"
     ".ITEM <=19 AND x.BALCO LIKE '2%' AND x.EXERCICIO=(select first 1 cadcli.mexer from cadcl"
     "i) and x.balco = a.balco) then null else 1 end DC, "},
    {"S17",
     " C.CONTA_MATRIZ AS PO, case when (a.balco like '1%' or a.balco like '2%') then (case coa"
     "lesce(a.isf, X.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null end FP"
     ", A.FONTE_STN FR, CASE   WHEN CAST(COALESCE(A.COMPFR_STN, '0') AS INTEGER) = 0 THEN NULL"
     "   ELSE A.COMPFR_STN END CF, "},
    {"S18",
     " C.CONTA_MATRIZ AS PO, A.FONTE_STN FR, CASE   WHEN CAST(COALESCE(A.COMPFR_STN, '0') AS I"
     "NTEGER) = 0 THEN NULL   ELSE A.COMPFR_STN END CF, "},
    {"S19",
     " C.CONTA_MATRIZ AS PO, A.FONTE_STN FR, CASE WHEN CAST(COALESCE(A.COMPFR_STN, '0') AS INT"
     "EGER) = 0 THEN NULL ELSE A.COMPFR_STN END CF, COALESCE(D.CONTA_MATRIZ, RE.CONTA_MATRIZ) "
     "AS NR, "},
    {"S20",
     " C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, CASE WHEN CAST(COALESCE("
     "A.COMPFR_STN, '0') AS INTEGER) = 0 THEN NULL ELSE A.COMPFR_STN END CF, A.CDCATEC_STN AS "
     "ND, "},
    {"S21",
     " C.CONTA_MATRIZ AS PO, case when (a.balco like '1%' or a.balco like '2%') then (case coa"
     "lesce(a.isf, X.IDENTIFICADOR_SUP_FINAN)  when 'F' then '1' else '2' end) else null end F"
     "P, A.FONTE_STN AS FR,  case when exists (select first 1 x.balco from stn_sql x where x.A"
     "NEXO = 'RGF02' AND x.ITEM <=19 AND x.BALCO LIKE '2%' AND x.EXERCICIO=(select first 1 cad"
     "cli.mexer from cadcli) and x.balco = a.balco) then null else 1 end DC, "},
    {"S22",
     " C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, CASE WHEN CAST(COALESCE("
     "A.COMPFR_STN, '0') AS INTEGER) = 0 THEN NULL ELSE A.COMPFR_STN END CF, A.CDCATEC_STN AS "
     "ND, A.ANO_DOC AS AI, "},
    {"L1", " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG "},
    {"L2",
     " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN RECTAB D ON D.CODRENUMERO = subst"
     "ring(A.CODRE FROM 1 FOR 8)||'00' "},
    {"L3",
     " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN RECTAB F ON F.CODRENUMERO = subst"
     "ring(A.CODRE FROM 1 FOR 10)||'00'  LEFT JOIN RECTAB D ON D.CODRE = F.CODRE_ORIGEM "},
    {"L4",
     " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN RECTAB F ON F.CODRENUMERO = subst"
     "ring(A.CODRE FROM 1 FOR 12)||'00'  LEFT JOIN RECTAB D ON D.CODRE = F.CODRE_ORIGEM "},
    {"L5",
     " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN RECTAB F ON F.CODRENUMERO = subst"
     "ring(A.CODRE FROM 1 FOR 14)||'00'  LEFT JOIN RECTAB D ON D.CODRE = F.CODRE_ORIGEM "},
    {"L6",
     " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN TABCATEC D ON D.CATEC = A.CDCATEC"
     "  LEFT JOIN TABFUNCAOSUBFUNCAO E ON E.FUNCAO = A.CDFUNCAO AND E.SUBFUNCAO = A.CDSUBFUNCA"
     "O "},
    {"L7",
     " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN RECTAB D ON D.CODRENUMERO =  CASE"
     "                                         WHEN A.CODRE LIKE '9%' AND A.CODRE NOT LIKE '99"
     "9%' THEN (SELECT FIRST 1 SUBSTRING(REPLACE(Z.CODRE, '.', '') FROM 1 FOR 8)||'00' FROM RE"
     "CORC_DEDUCOES Z WHERE Z.COD_TCE = A.CODRE )                                         WHEN"
     " (A.CODRE LIKE '999%') THEN A.CODRE ||'0'                                         ELSE  "
     "substring(A.CODRE from 1 for 8)||'00'  END AND D.VALIDO = 'S'"},
    {"L8",
     " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN RECTAB D ON D.CODRENUMERO =  CASE"
     "                                         WHEN A.CODRE LIKE '97%' THEN replace(A.CODRE, '"
     "9', '1') ||'00'                                         WHEN (A.CODRE LIKE '9%') AND (A."
     "CODRE NOT LIKE '97%') AND (A.CODRE NOT LIKE '999%') THEN substring(A.CODRE from 2 for 8)"
     " ||'00'                                         WHEN (A.CODRE LIKE '999%') THEN A.CODRE "
     "||'0'                                         ELSE  substring(A.CODRE from 1 for 8)||'00"
     "'  END AND D.VALIDO = 'S'"},
    {"L9",
     " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN RECTAB F ON F.CODRENUMERO = CASE "
     "                                        WHEN A.CODRE LIKE '97%' THEN replace(A.CODRE, '9"
     "', '1') ||'0000'                                         WHEN (A.CODRE LIKE '9%') AND (A"
     ".CODRE NOT LIKE '97%') AND (A.CODRE NOT LIKE '999%') THEN substring(A.CODRE from 2 for 8"
     ") ||'0000'                                         WHEN (A.CODRE LIKE '999%') THEN A.COD"
     "RE ||'0'                                         ELSE  substring(A.CODRE from 1 for 8)||"
     "'0000' END AND F.VALIDO = 'S'  LEFT JOIN RECTAB D ON D.CODRE = F.CODRE_ORIGEM "},
    {"L10",
     " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN RECTAB F ON F.CODRENUMERO = CASE "
     "                                        WHEN A.CODRE LIKE '97%' THEN replace(A.CODRE, '9"
     "', '1') ||'00'                                         WHEN (A.CODRE LIKE '9%') AND (A.C"
     "ODRE NOT LIKE '97%') AND (A.CODRE NOT LIKE '999%') THEN substring(A.CODRE from 2 for 12)"
     " ||'00'                                         WHEN (A.CODRE LIKE '999%') THEN A.CODRE "
     "||'0'                                         ELSE  substring(A.CODRE from 1 for 12)||'0"
     "0' END AND F.VALIDO = 'S'  LEFT JOIN RECTAB D ON D.CODRE = F.CODRE_ORIGEM "},
    {"L11",
     " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN RECTAB F ON F.CODRENUMERO = CASE "
     "                                        WHEN A.CODRE LIKE '97%' THEN replace(A.CODRE, '9"
     "', '1') ||'00'                                         WHEN (A.CODRE LIKE '9%') AND (A.C"
     "ODRE NOT LIKE '97%') AND (A.CODRE NOT LIKE '999%') THEN substring(A.CODRE from 2 for 14)"
     " ||'00'                                         WHEN (A.CODRE LIKE '999%') THEN A.CODRE "
     "||'0'                                         ELSE  substring(A.CODRE from 1 for 14)||'0"
     "0' END AND F.VALIDO = 'S'  LEFT JOIN RECTAB D ON D.CODRE = F.CODRE_ORIGEM "},
    {"L12",
     " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN TABFUNCAOSUBFUNCAO E ON E.FUNCAO "
     "= A.CDFUNCAO AND E.SUBFUNCAO = A.CDSUBFUNCAO "},
    {"L13",
     " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN RECTAB D ON D.CODRENUMERO =  CASE"
     "                                         WHEN A.CODRE LIKE '9%' AND A.CODRE NOT LIKE '99"
     "9%' THEN (SELECT FIRST 1 SUBSTRING(REPLACE(Z.CODRE, '.', '') FROM 1 FOR 8)||'00' FROM RE"
     "CORC_DEDUCOES Z WHERE Z.COD_TCE = A.CODRE )                                         WHEN"
     " (A.CODRE LIKE '999%') THEN A.CODRE ||'0'                                         ELSE  "
     "substring(A.CODRE from 1 for 8)||'00'  END AND D.VALIDO = 'S' AND D.CONTA_MATRIZ IS NOT "
     "NULL "},
    {"L14",
     " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN RECTAB D ON D.CODRENUMERO =  CASE"
     "                                         WHEN A.CODRE LIKE '97%' THEN replace(A.CODRE, '"
     "9', '1') ||'00'                                         WHEN (A.CODRE LIKE '9%') AND (A."
     "CODRE NOT LIKE '97%') AND (A.CODRE NOT LIKE '999%') THEN substring(A.CODRE from 2 for 8)"
     " ||'00'                                         WHEN (A.CODRE LIKE '999%') THEN A.CODRE "
     "||'0'                                         ELSE  substring(A.CODRE from 1 for 8)||'00"
     "'  END AND D.VALIDO = 'S' AND D.CONTA_MATRIZ IS NOT NULL "},
    {"L15",
     " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN RECTAB F ON F.CODRENUMERO = CASE "
     "                                        WHEN A.CODRE LIKE '97%' THEN replace(A.CODRE, '9"
     "', '1') ||'0000'                                         WHEN (A.CODRE LIKE '9%') AND (A"
     ".CODRE NOT LIKE '97%') AND (A.CODRE NOT LIKE '999%') THEN substring(A.CODRE from 2 for 8"
     ") ||'0000'                                         WHEN (A.CODRE LIKE '999%') THEN A.COD"
     "RE ||'0'                                         ELSE  substring(A.CODRE from 1 for 10)|"
     "|'00' END AND F.VALIDO = 'S' AND F.CONTA_MATRIZ IS NOT NULL  LEFT JOIN RECTAB D ON D.COD"
     "RE = F.CODRE_ORIGEM "},
    {"L16",
     " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN RECTAB F ON F.CODRENUMERO = CASE "
     "                                        WHEN A.CODRE LIKE '97%' THEN replace(A.CODRE, '9"
     "', '1') ||'0000'                                         WHEN (A.CODRE LIKE '9%') AND (A"
     ".CODRE NOT LIKE '97%') AND (A.CODRE NOT LIKE '999%') THEN substring(A.CODRE from 2 for 8"
     ") ||'0000'                                         WHEN (A.CODRE LIKE '999%') THEN A.COD"
     "RE ||'0'                                         ELSE  substring(A.CODRE from 1 for 8)||"
     "'0000' END AND F.VALIDO = 'S' AND F.CONTA_MATRIZ IS NOT NULL  LEFT JOIN RECTAB D ON D.CO"
     "DRE = F.CODRE_ORIGEM "},
    {"L17",
     " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN RECTAB F ON F.CODRENUMERO = CASE "
     "                                        WHEN A.CODRE LIKE '97%' THEN replace(A.CODRE, '9"
     "', '1') ||'00'                                         WHEN (A.CODRE LIKE '9%') and (sub"
     "string(a.codre from 10 for 1) <> '') AND (A.CODRE NOT LIKE '97%') AND (A.CODRE NOT LIKE "
     "'999%') THEN substring(A.CODRE from 2 for 12) ||'00'                                    "
     "     WHEN (A.CODRE LIKE '9%') and (substring(a.codre from 10 for 1) = '') AND (A.CODRE N"
     "OT LIKE '97%') AND (A.CODRE NOT LIKE '999%') THEN substring(A.CODRE from 2 for 12) ||'00"
     "0000'                                         WHEN (A.CODRE LIKE '999%') THEN A.CODRE ||"
     "'0'                                         ELSE  substring(A.CODRE from 1 for 12)||'00'"
     " END AND F.VALIDO = 'S' AND F.CONTA_MATRIZ IS NOT NULL  LEFT JOIN RECTAB D ON D.CODRE = "
     "F.CODRE_ORIGEM "},
    {"L18",
     " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN RECTAB F ON F.CODRENUMERO = CASE "
     "                                        WHEN A.CODRE LIKE '97%' THEN replace(A.CODRE, '9"
     "', '1') ||'00'                                         WHEN (A.CODRE LIKE '9%') AND (A.C"
     "ODRE NOT LIKE '97%') AND (A.CODRE NOT LIKE '999%') THEN substring(A.CODRE from 2 for 12)"
     " ||'00'                                         WHEN (A.CODRE LIKE '999%') THEN A.CODRE "
     "||'0'                                         ELSE  substring(A.CODRE from 1 for 12)||'0"
     "0' END AND F.VALIDO = 'S' AND F.CONTA_MATRIZ IS NOT NULL  LEFT JOIN RECTAB D ON D.CODRE "
     "= F.CODRE_ORIGEM "},
    {"L19",
     " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN RECTAB F ON F.CODRENUMERO = CASE "
     "                                        WHEN A.CODRE LIKE '97%' THEN replace(A.CODRE, '9"
     "', '1') ||'00'                                         WHEN (A.CODRE LIKE '9%') AND (A.C"
     "ODRE NOT LIKE '97%') AND (A.CODRE NOT LIKE '999%') THEN substring(A.CODRE from 2 for 14)"
     " ||'00'                                         WHEN (A.CODRE LIKE '999%') THEN A.CODRE "
     "||'0'                                         ELSE  substring(A.CODRE from 1 for 14)||'0"
     "0' END AND F.VALIDO = 'S' AND F.CONTA_MATRIZ IS NOT NULL  LEFT JOIN RECTAB D ON D.CODRE "
     "= F.CODRE_ORIGEM "},
    {"L20",
     " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN RECTAB D ON D.CODRENUMERO =  CASE"
     "                                         WHEN A.CODRE LIKE '97%' THEN replace(A.CODRE, '"
     "9', '1') ||'00'                                         WHEN (A.CODRE LIKE '9%') AND (A."
     "CODRE NOT LIKE '97%') AND (A.CODRE NOT LIKE '999%') THEN substring(A.CODRE from 2 for 8)"
     " ||'00'                                         WHEN (A.CODRE LIKE '999%') THEN (SELECT "
     "(SELECT H.NUMERO FROM PEGA_NUMERO(Y.CODRE_ORIGEM) H) FROM RECTAB Y WHERE Y.CODRENUMERO ="
     " A.CODRE)                                         ELSE  substring(A.CODRE from 1 for 8)|"
     "|'00'  END AND D.VALIDO = 'S' AND D.CONTA_MATRIZ IS NOT NULL "},
    {"L21",
     " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN RECTAB F ON F.CODRENUMERO = CASE "
     "                                        WHEN A.CODRE LIKE '97%' THEN replace(A.CODRE, '9"
     "', '1') ||'00'                                         WHEN (A.CODRE LIKE '9%') and (sub"
     "string(a.codre from 10 for 1) <> '') AND (A.CODRE NOT LIKE '97%') AND (A.CODRE NOT LIKE "
     "'999%') THEN substring(A.CODRE from 2 for 12) ||'0000'                                  "
     "       WHEN (A.CODRE LIKE '9%') and (substring(a.codre from 10 for 1) = '') AND (A.CODRE"
     " NOT LIKE '97%') AND (A.CODRE NOT LIKE '999%') THEN substring(A.CODRE from 2 for 12) ||'"
     "000000'                                         WHEN (A.CODRE LIKE '999%') THEN A.CODRE "
     "||'0'                                         ELSE  substring(A.CODRE from 1 for 12)||'0"
     "0' END AND F.VALIDO = 'S' AND F.CONTA_MATRIZ IS NOT NULL  LEFT JOIN RECTAB D ON D.CODRE "
     "= F.CODRE_ORIGEM "},
    {"L22", " LEFT JOIN RECTAB RE ON RE.CODRE = D.CODRE_ORIGEM "},
    {"G1", " ,C.CONTA_MATRIZ "},
    {"G2",
     " ,C.CONTA_MATRIZ, case when (a.balco like '1%' or a.balco like '2%') then (case coalesce"
     "(a.isf, X.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null END "},
    {"G3",
     " ,C.CONTA_MATRIZ, case when (a.balco like '1%' or a.balco like '2%') then (case coalesce"
     "(a.isf, X.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null END, A.FONT"
     "E_STN "},
    {"G4", " ,C.CONTA_MATRIZ, A.FONTE_STN "},
    {"G5", " ,C.CONTA_MATRIZ, A.FONTE_STN, D.CONTA_MATRIZ "},
    {"G6", " ,C.CONTA_MATRIZ, E.CONTA_MATRIZ, A.FONTE_STN, SUBSTRING(D.CONTA_MATRIZ FROM 1 FOR 8) "},
    {"G7",
     " ,C.CONTA_MATRIZ, E.CONTA_MATRIZ, A.FONTE_STN, A.CDCATEC_STN, CASE WHEN A.TIPO_MSC = 'ED"
     "' THEN '1' WHEN A.TIPO_MSC = 'SD' THEN '2' END "},
    {"G8",
     " ,C.CONTA_MATRIZ, case when (a.balco like '1%' or a.balco like '2%') then (case coalesce"
     "(a.isf, X.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null END, A.FONT"
     "E_STN, case when B.CONTA_MATRIZ like '21%' THEN '1' when B.CONTA_MATRIZ like '22%' AND c"
     "oalesce(a.isf, X.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1' else null end "},
    {"G9",
     " ,C.CONTA_MATRIZ, E.CONTA_MATRIZ, A.FONTE_STN, A.CDCATEC_STN, CASE WHEN A.TIPO_MSC = 'ED"
     "' THEN '1' WHEN A.TIPO_MSC = 'SD' THEN '2' END, A.ANO_DOC "},
    {"G10",
     " ,C.CONTA_MATRIZ, A.FONTE_STN, CASE WHEN CAST(COALESCE(A.COMPFR_STN, '0') AS INTEGER) = "
     "0 THEN NULL ELSE A.COMPFR_STN END, D.CONTA_MATRIZ "},
    {"G11",
     " ,C.CONTA_MATRIZ, E.CONTA_MATRIZ, A.FONTE_STN, CASE WHEN CAST(COALESCE(A.COMPFR_STN, '0'"
     ") AS INTEGER) = 0 THEN NULL ELSE A.COMPFR_STN END, A.CDCATEC_STN, CASE WHEN A.TIPO_MSC ="
     " 'ED' THEN '1' WHEN A.TIPO_MSC = 'SD' THEN '2' END "},
    {"G12",
     " ,C.CONTA_MATRIZ, E.CONTA_MATRIZ, A.FONTE_STN, CASE WHEN CAST(COALESCE(A.COMPFR_STN, '0'"
     ") AS INTEGER) = 0 THEN NULL ELSE A.COMPFR_STN END, A.CDCATEC_STN, CASE WHEN A.TIPO_MSC ="
     " 'ED' THEN '1' WHEN A.TIPO_MSC = 'SD' THEN '2' END, A.ANO_DOC "},
    {"G13",
     " ,C.CONTA_MATRIZ, case when (a.balco like '1%' or a.balco like '2%') then (case coalesce"
     "(a.isf, X.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null END, A.FONT"
     "E_STN, CASE   WHEN CAST(COALESCE(A.COMPFR_STN, '0') AS INTEGER) = 0 THEN NULL   ELSE A.C"
     "OMPFR_STN END "},
    {"G14",
     " ,C.CONTA_MATRIZ, A.FONTE_STN, CASE   WHEN CAST(COALESCE(A.COMPFR_STN, '0') AS INTEGER) "
     "= 0 THEN NULL   ELSE A.COMPFR_STN END "},
    {"G15",
     " ,C.CONTA_MATRIZ, A.FONTE_STN, CASE WHEN CAST(COALESCE(A.COMPFR_STN, '0') AS INTEGER) = "
     "0 THEN NULL ELSE A.COMPFR_STN END, COALESCE(D.CONTA_MATRIZ, RE.CONTA_MATRIZ) "},
    {"G16",
     " ,C.CONTA_MATRIZ, E.CONTA_MATRIZ, A.FONTE_STN, CASE WHEN CAST(COALESCE(A.COMPFR_STN, '0'"
     ") AS INTEGER) = 0 THEN NULL ELSE A.COMPFR_STN END, A.CDCATEC_STN "},
    {"G17",
     " ,C.CONTA_MATRIZ, E.CONTA_MATRIZ, A.FONTE_STN, CASE WHEN CAST(COALESCE(A.COMPFR_STN, '0'"
     ") AS INTEGER) = 0 THEN NULL ELSE A.COMPFR_STN END, A.CDCATEC_STN, A.ANO_DOC "},
    {"T1",
     " CASE WHEN C.TIPO = 1 THEN '10131' WHEN C.TIPO = 2 THEN '20231' WHEN C.TIPO = 8 THEN '10"
     "132' ELSE '10131' END AS PO, "},
    {"T2",
     " CASE WHEN C.TIPO = 1 THEN '10131' WHEN C.TIPO = 2 THEN '20231' WHEN C.TIPO = 8 THEN '10"
     "132' ELSE '10131' END AS PO, case when (a.balco like '1%' or a.balco like '2%') then (ca"
     "se coalesce(a.isf, B.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null "
     "end FP,  "},
    {"T3",
     " CASE WHEN C.TIPO = 1 THEN '10131' WHEN C.TIPO = 2 THEN '20231' WHEN C.TIPO = 8 THEN '10"
     "132' ELSE '10131' END  AS PO, case when (a.balco like '1%' or a.balco like '2%') then (c"
     "ase coalesce(a.isf, B.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null"
     " end FP, '0' DC, "},
    {"T4",
     " CASE WHEN C.TIPO = 1 THEN '10131' WHEN C.TIPO = 2 THEN '20231' WHEN C.TIPO = 8 THEN '10"
     "132' ELSE '10131' END  AS PO, case when (a.balco like '1%' or a.balco like '2%') then (c"
     "ase coalesce(a.isf, B.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null"
     " end FP, SUBSTRING(A.FONRO FROM 1 FOR 4) FR, CASE   WHEN CAST(SUBSTRING(COALESCE(A.FONRO"
     ", '00000000') FROM 5 FOR 4) AS varchar(4)) = '' THEN NULL   WHEN CAST(SUBSTRING(COALESCE"
     "(A.FONRO, '00000000') FROM 5 FOR 4) AS INTEGER) = 0 THEN NULL   ELSE SUBSTRING(A.FONRO F"
     "ROM 5 FOR 4) END CO, "},
    {"T5",
     "  CASE WHEN C.TIPO = 1 THEN '10131' WHEN C.TIPO = 2 THEN '20231' WHEN C.TIPO = 8 THEN '1"
     "0132' ELSE '10131' END AS PO, SUBSTRING(A.FONRO FROM 1 FOR 4) FR, CASE   WHEN CAST(SUBST"
     "RING(COALESCE(A.FONRO, '00000000') FROM 5 FOR 4) AS varchar(4)) = '' THEN NULL   WHEN CA"
     "ST(SUBSTRING(COALESCE(A.FONRO, '00000000') FROM 5 FOR 4) AS INTEGER) = 0 THEN NULL   ELS"
     "E SUBSTRING(A.FONRO FROM 5 FOR 4) END CO, "},
    {"T6",
     " CASE WHEN C.TIPO = 1 THEN '10131' WHEN C.TIPO = 2 THEN '20231' WHEN C.TIPO = 8 THEN '10"
     "132' ELSE '10131' END PO,  SUBSTRING(A.FONRO FROM 1 FOR 4) FR, CASE   WHEN CAST(SUBSTRIN"
     "G(COALESCE(A.FONRO, '00000000') FROM 5 FOR 4) AS varchar(4)) = '' THEN NULL   WHEN CAST("
     "SUBSTRING(COALESCE(A.FONRO, '00000000') FROM 5 FOR 4) AS INTEGER) = 0 THEN NULL   ELSE S"
     "UBSTRING(A.FONRO FROM 5 FOR 4) END CO, SUBSTRING(A.CODRE FROM 1 FOR 8) AS NR, "},
    {"T7",
     " CASE WHEN C.TIPO = 1 THEN '10131' WHEN C.TIPO = 2 THEN '20231' WHEN C.TIPO = 8 THEN '10"
     "132' ELSE '10131' END as PO, A.CDFUNCAO||A.CDSUBFUNCAO AS FS, SUBSTRING(A.FONRO FROM 1 F"
     "OR 4) FR, CASE   WHEN CAST(SUBSTRING(COALESCE(A.FONRO, '00000000') FROM 5 FOR 4) AS varc"
     "har(4)) = '' THEN NULL   WHEN CAST(SUBSTRING(COALESCE(A.FONRO, '00000000') FROM 5 FOR 4)"
     " AS INTEGER) = 0 THEN NULL   ELSE SUBSTRING(A.FONRO FROM 5 FOR 4) END CO, A.CDCATEC AS N"
     "D, "},
    {"T8",
     " CASE WHEN C.TIPO = 1 THEN '10131' WHEN C.TIPO = 2 THEN '20231' WHEN C.TIPO = 8 THEN '10"
     "132' ELSE '10131' END AS PO, case when (a.balco like '1%' or a.balco like '2%') then (ca"
     "se coalesce(a.isf, B.IDENTIFICADOR_SUP_FINAN)  when 'F' then '1' else '2' end) else null"
     " end FP, SUBSTRING(A.FONRO FROM 1 FOR 4) FR,  case when A.BALCO like '21%' THEN '1' when"
     " A.BALCO like '22%' AND coalesce(a.isf, B.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1' else n"
     "ull end DC, "},
    {"T9",
     " CASE WHEN C.TIPO = 1 THEN '10131' WHEN C.TIPO = 2 THEN '20231' WHEN C.TIPO = 8 THEN '10"
     "132' ELSE '10131' END AS PO, A.CDFUNCAO||A.CDSUBFUNCAO AS FS, SUBSTRING(A.FONRO FROM 1 F"
     "OR 4) FR, CASE   WHEN CAST(SUBSTRING(COALESCE(A.FONRO, '00000000') FROM 5 FOR 4) AS varc"
     "har(4)) = '' THEN NULL   WHEN CAST(SUBSTRING(COALESCE(A.FONRO, '00000000') FROM 5 FOR 4)"
     " AS INTEGER) = 0 THEN NULL   ELSE SUBSTRING(A.FONRO FROM 5 FOR 4) END CO, A.CDCATEC AS N"
     "D, A.ANO_DOC AS AI, "},
    {"H1",
     " ,CASE WHEN C.TIPO = 1 THEN '10131' WHEN C.TIPO = 2 THEN '20231' WHEN C.TIPO = 8 THEN '1"
     "0132' ELSE '10131' END  "},
    {"H2",
     " ,CASE WHEN C.TIPO = 1 THEN '10131' WHEN C.TIPO = 2 THEN '20231' WHEN C.TIPO = 8 THEN '1"
     "0132' ELSE '10131' END , case when (a.balco like '1%' or a.balco like '2%') then (case c"
     "oalesce(a.isf, B.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null END "},
    {"H3",
     " ,CASE WHEN C.TIPO = 1 THEN '10131' WHEN C.TIPO = 2 THEN '20231' WHEN C.TIPO = 8 THEN '1"
     "0132' ELSE '10131' END , case when (a.balco like '1%' or a.balco like '2%') then (case c"
     "oalesce(a.isf, B.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null END,"
     " SUBSTRING(A.FONRO FROM 1 FOR 4), CASE   WHEN CAST(SUBSTRING(COALESCE(A.FONRO, '00000000"
     "') FROM 5 FOR 4) AS varchar(4)) = '' THEN NULL   WHEN CAST(SUBSTRING(COALESCE(A.FONRO, '"
     "00000000') FROM 5 FOR 4) AS INTEGER) = 0 THEN NULL   ELSE SUBSTRING(A.FONRO FROM 5 FOR 4"
     ") END "},
    {"H4",
     " , CASE WHEN C.TIPO = 1 THEN '10131' WHEN C.TIPO = 2 THEN '20231' WHEN C.TIPO = 8 THEN '"
     "10132' ELSE '10131' END, SUBSTRING(A.FONRO FROM 1 FOR 4), CASE   WHEN CAST(SUBSTRING(COA"
     "LESCE(A.FONRO, '00000000') FROM 5 FOR 4) AS varchar(4)) = '' THEN NULL   WHEN CAST(SUBST"
     "RING(COALESCE(A.FONRO, '00000000') FROM 5 FOR 4) AS INTEGER) = 0 THEN NULL   ELSE SUBSTR"
     "ING(A.FONRO FROM 5 FOR 4) END "},
    {"H5",
     " ,CASE WHEN C.TIPO = 1 THEN '10131' WHEN C.TIPO = 2 THEN '20231' WHEN C.TIPO = 8 THEN '1"
     "0132' ELSE '10131' END , SUBSTRING(A.FONRO FROM 1 FOR 4), CASE   WHEN CAST(SUBSTRING(COA"
     "LESCE(A.FONRO, '00000000') FROM 5 FOR 4) AS varchar(4)) = '' THEN NULL   WHEN CAST(SUBST"
     "RING(COALESCE(A.FONRO, '00000000') FROM 5 FOR 4) AS INTEGER) = 0 THEN NULL   ELSE SUBSTR"
     "ING(A.FONRO FROM 5 FOR 4) END, SUBSTRING(A.CODRE FROM 1 FOR 8) "},
    {"H6",
     " ,CASE WHEN C.TIPO = 1 THEN '10131' WHEN C.TIPO = 2 THEN '20231' WHEN C.TIPO = 8 THEN '1"
     "0132' ELSE '10131' END, A.CDFUNCAO, A.CDSUBFUNCAO,SUBSTRING(A.FONRO FROM 1 FOR 4), CASE "
     "  WHEN CAST(SUBSTRING(COALESCE(A.FONRO, '00000000') FROM 5 FOR 4) AS varchar(4)) = '' TH"
     "EN NULL   WHEN CAST(SUBSTRING(COALESCE(A.FONRO, '00000000') FROM 5 FOR 4) AS INTEGER) = "
     "0 THEN NULL   ELSE SUBSTRING(A.FONRO FROM 5 FOR 4) END, A.CDCATEC "},
    {"H7",
     " ,CASE WHEN C.TIPO = 1 THEN '10131' WHEN C.TIPO = 2 THEN '20231' WHEN C.TIPO = 8 THEN '1"
     "0132' ELSE '10131' END, case when (a.balco like '1%' or a.balco like '2%') then (case co"
     "alesce(a.isf, B.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null END, "
     "SUBSTRING(A.FONRO FROM 1 FOR 4), case when A.BALCO like '21%' THEN '1' when A.BALCO like"
     " '22%' AND coalesce(a.isf, B.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1' else null end "},
    {"H8",
     " ,CASE WHEN C.TIPO = 1 THEN '10131' WHEN C.TIPO = 2 THEN '20231' WHEN C.TIPO = 8 THEN '1"
     "0132' ELSE '10131' END, A.CDFUNCAO, A.CDSUBFUNCAO, SUBSTRING(A.FONRO FROM 1 FOR 4), CASE"
     "   WHEN CAST(SUBSTRING(COALESCE(A.FONRO, '00000000') FROM 5 FOR 4) AS varchar(4)) = '' T"
     "HEN NULL   WHEN CAST(SUBSTRING(COALESCE(A.FONRO, '00000000') FROM 5 FOR 4) AS INTEGER) ="
     " 0 THEN NULL   ELSE SUBSTRING(A.FONRO FROM 5 FOR 4) END, A.CDCATEC, A.ANO_DOC "},
    {"M1", " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG "},
};

} // namespace

// Looks up a piece by name and returns its text untouched, because callers build SQL by
// concatenating several results. The name is not trimmed or case-folded, so " S1" or "s1" fails.
// Both GetComplementoMsc functions pass only names taken from their own tables, plus the literals
// "L22" and "M1". A name added to one of those tables must therefore also be added to kFragmentos,
// or every query of that type and mode throws at run time.
QString FragmentoMsc(const QString& nome)
{
    // The lambda builds the hash on the first call, and the hash is then kept for the life of the
    // program. The language guarantees this initialisation runs only once, even if the first calls
    // come from several threads at the same time. After that, every lookup only reads an
    // unchanging hash. If building it throws, for example on allocation failure, the static stays
    // uninitialised and the next call tries again.
    static const QHash<QString, QString> tabela = [] {
        // The hash is filled in a local and only then returned, so the static never holds a partly
        // filled table. With all names distinct it ends with 78 entries.
        QHash<QString, QString> t;
        // Walks the array in order, converting each name and text with fromLatin1, so any text
        // added here must stay within Latin-1 to come out unchanged. If two rows shared a name,
        // insert would overwrite the first with the second, so the later row wins and nothing
        // reports the clash. Comparing tabela.size() with QuantidadeFragmentosMsc() would reveal
        // such a duplicate.
        for (const Fragmento& f : kFragmentos)
            t.insert(QString::fromLatin1(f.nome), QString::fromLatin1(f.texto));
        return t;
    }();
    // constFind is used instead of value() or operator[] because those return an empty QString for
    // an unknown key. An empty piece would be spliced into the SQL without complaint, giving a
    // query that silently lacks columns, joins or grouping instead of failing here with the name
    // that was asked for.
    const auto it = tabela.constFind(nome);
    // On a miss this throws platform::Error with the requested name appended to the message, so
    // asking for "S3" gives a message ending in "S3". Nothing is added to the table. Neither
    // GetComplementoMsc function catches the exception, so it propagates past them to their
    // callers.
    if (it == tabela.constEnd())
        throw platform::Error(QStringLiteral("Fragmento MSC desconhecido: ") + nome);
    // Returns the stored text. QString shares its data implicitly, so handing out the same piece
    // many times stays cheap until a caller modifies its own copy.
    return *it;
}

// Reports how many rows kFragmentos has. The count comes from the array itself at compile time, so
// it follows any row added or removed. It counts rows, not distinct names: with all names distinct
// it is 78 (21 select, 22 join and 17 group pieces up to 2021; 9 select, 1 join and 8 group pieces
// from 2022). A duplicated name would make it larger than the number of pieces FragmentoMsc can
// find.
int QuantidadeFragmentosMsc()
{
    // std::size on a built-in array yields its element count as a constant expression, and the
    // cast to int loses nothing for a table of this size.
    return int(std::size(kFragmentos));
}

} // namespace pcasp
