// The conta-corrente catalogue of AM: types 0 to 33, the same in every year.
// The key is the select list without its alias clauses (type 0 has none).

#include "pcasp/uPCASPContaCorrente.h"
#include "pcasp/uPCASPContaCorrenteLinhas.h"

namespace pcasp {

namespace {

using contacorrente::kDaquiEmDiante;
using contacorrente::kSempre;
using contacorrente::kPelaRegra;
using contacorrente::Linha;

// The table is a function-local static, built on first use and shared afterwards. Each row gives
// its types in braces, a band, the conta-corrente names as one comma-separated text, the select
// list and the key. Every row spans kSempre..kDaquiEmDiante, so no AM type depends on the year.
// Every row from type 1 on carries kPelaRegra in the key position, and type 0 carries nullptr.
const QList<Linha>& linhasAM()
{
    // Several select lists name DESFOR, RECTAB, DF_CONTR or DF_CONC columns, so any query that
    // uses them must join those tables. COALESCE and CASE entries keep their alias clause here,
    // and the key drops it. In type 19, TIPO_RECURSO is '2' when FICHA_DES is from 8000 up to but
    // not including 9000, else '1'. Example: 8500 gives '2', and 9000 or 7999 gives '1'.
    static const QList<Linha> tabela = {
        {{0}, kSempre, kDaquiEmDiante, "UG, BALCO, CODLO, ISF",
         " CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, COALESCE(CONDIA_TCE.ISF, "
         "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ",
         nullptr},
        {{1}, kSempre, kDaquiEmDiante, "UG, CODLO, FONCODIGO",
         " CONDIA_TCE.UG, CONDIA_TCE.FONCODIGO ",
         kPelaRegra},
        {{2}, kSempre, kDaquiEmDiante, "FONCODIGO, BANCO, AGENCIA, CONTA",
         "CONDIA_TCE.UG, CONDIA_TCE.FONCODIGO, CONDIA_TCE.BANCO, CONDIA_TCE.AGENCIA, CONDIA_TCE.CONTA ",
         kPelaRegra},
        {{3}, kSempre, kDaquiEmDiante, "BANCO, AGENCIA, CONTA",
         " CONDIA_TCE.UG, CONDIA_TCE.BANCO, CONDIA_TCE.AGENCIA, CONDIA_TCE.CONTA ",
         kPelaRegra},
        {{4}, kSempre, kDaquiEmDiante, "CODLO, CDCATEC",
         " CONDIA_TCE.UG, CONDIA_TCE.CDCATEC ",
         kPelaRegra},
        {{5}, kSempre, kDaquiEmDiante, "CODRE",
         "CONDIA_TCE.UG, CONDIA_TCE.CODRE ",
         kPelaRegra},
        {{6}, kSempre, kDaquiEmDiante, "UG, BALCO, CODLO, FORN_TIPO, FORN_IDENT, CODIF",
         " CONDIA_TCE.UG, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, DESFOR.NOME AS DESFOR_NOME, CONDIA_TCE.CODIF ",
         kPelaRegra},
        {{7}, kSempre, kDaquiEmDiante, "UG, BALCO, CODLO, FORN_TIPO, FORN_IDENT, CODIF, NUMLIC, LICIT",
         " CONDIA_TCE.UG, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, DESFOR.NOME AS DESFOR_NOME, "
         "CONDIA_TCE.LICIT, CONDIA_TCE.NUMLIC, CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC, CONDIA_TCE.CODIF ",
         kPelaRegra},
        {{8}, kSempre, kDaquiEmDiante, "UG, BALCO, CODLO, FORN_TIPO, FORN_IDENT, CODIF, DATA_XML",
         " CONDIA_TCE.UG, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, DESFOR.NOME AS DESFOR_NOME, "
         "CONDIA_TCE.CODIF, CONDIA_TCE.DATA_XML ",
         kPelaRegra},
        {{9}, kSempre, kDaquiEmDiante, "UG, BALCO, CODLO, FORN_TIPO, FORN_IDENT, CODIF, DATA_XML",
         " CONDIA_TCE.UG, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, DESFOR.NOME AS DESFOR_NOME, "
         "CONDIA_TCE.DATA_XML ",
         kPelaRegra},
        {{10}, kSempre, kDaquiEmDiante, "UG, BALCO, FORN_TIPO, FORN_IDENT, CODIF",
         " CONDIA_TCE.UG, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, DESFOR.NOME AS DESFOR_NOME ",
         kPelaRegra},
        {{11}, kSempre, kDaquiEmDiante, "UG, BALCO, FORN_TIPO, FORN_IDENT, CODIF",
         " CONDIA_TCE.UG, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, DESFOR.NOME AS DESFOR_NOME ",
         kPelaRegra},
        {{12}, kSempre, kDaquiEmDiante, "UG, BALCO, FORN_TIPO, FORN_IDENT, CODLO, NDOC",
         " CONDIA_TCE.UG, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, DESFOR.NOME AS DESFOR_NOME, "
         "CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC, CONDIA_TCE.CODIF, CONDIA_TCE.CODLO ",
         kPelaRegra},
        {{13}, kSempre, kDaquiEmDiante, "UG, BALCO, CONTRATO, ANO_CONTRATO, CONTRATO_ADIT, CONTRATO_ADIT_ANO, CODIF",
         " CONDIA_TCE.UG, COALESCE(CONDIA_TCE.CONTRATO, CONDIA_TCE.NUMCONTRATO) AS CONTRATO, "
         "CONDIA_TCE.ANO_CONTRATO, CONDIA_TCE.CONTRATO_ADIT, CONDIA_TCE.CONTRATO_ADIT_ANO, "
         "COALESCE(CONDIA_TCE.FORN_IDENT, DF_CONTR.AUDESP_NUMERO) AS FORN_IDENT, COALESCE(CONDIA_TCE.FORN_TIPO, "
         "DF_CONTR.CODTIP) AS FORN_TIPO, COALESCE(DESFOR.NOME, DF_CONTR.NOME) AS DESFOR_NOME ",
         kPelaRegra},
        {{14}, kSempre, kDaquiEmDiante,
         "UG, BALCO, CONTRATO, ANO_CONTRATO, CONTRATO_TIPO, CONTRATO_ADIT, CONTRATO_ADIT_ANO",
         " CONDIA_TCE.UG, COALESCE(CONDIA_TCE.CONTRATO, CONDIA_TCE.NUMCONTRATO) AS CONTRATO, "
         "CONDIA_TCE.ANO_CONTRATO, CONDIA_TCE.CONTRATO_TIPO, CONDIA_TCE.CONTRATO_ADIT, "
         "CONDIA_TCE.CONTRATO_ADIT_ANO ",
         kPelaRegra},
        {{15}, kSempre, kDaquiEmDiante, "UG, BALCO, CODRE",
         " CONDIA_TCE.UG, CONDIA_TCE.CODRE, RECTAB.NOMRE AS RECTAB_NOME ",
         kPelaRegra},
        {{16}, kSempre, kDaquiEmDiante, "UG, BALCO, FORN_TIPO, FORN_IDENT, CODIF",
         " CONDIA_TCE.UG, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT, DESFOR.NOME AS DESFOR_NOME, CONDIA_TCE.CODIF ",
         kPelaRegra},
        {{17}, kSempre, kDaquiEmDiante, "UG, BALCO, CODLO, FORN_TIPO, FORN_IDENT, CODIF, FONCODIGO",
         " CONDIA_TCE.UG, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.CODIF, CONDIA_TCE.FONCODIGO",
         kPelaRegra},
        {{18}, kSempre, kDaquiEmDiante, "UG, BALCO, FORN_TIPO, FORN_IDENT, CODIF",
         " CONDIA_TCE.UG, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.CODIF ",
         kPelaRegra},
        {{19}, kSempre, kDaquiEmDiante, "UG, BALCO, CODLO, FONCODIGO, CDFUNCAO, CDSUBFUNCAO, CDCATEC, ANO_DOC, NDOC",
         " CONDIA_TCE.UG, CONDIA_TCE.FONCODIGO, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, "
         " SUBSTRING(CONDIA_TCE.CDCATEC FROM 3 FOR 1) AS CATEC_GRUPO, CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC, CASE "
         "WHEN FICHA_DES >= 8000 AND FICHA_DES < 9000 THEN '2' ELSE '1' END AS TIPO_RECURSO ",
         kPelaRegra},
        {{20}, kSempre, kDaquiEmDiante, "UG, BALCO, ANO_CONV, NUMCONV, FORN_TIPO, FORN_IDENT",
         " CONDIA_TCE.UG, CONDIA_TCE.ANO_CONV, CONDIA_TCE.NUMCONV, DESFOR.NOME AS DESFOR_NOME ",
         kPelaRegra},
        {{21}, kSempre, kDaquiEmDiante, "UG, BALCO, ANO_CONV, NUMCONV, FORN_TIPO, FORN_IDENT",
         " CONDIA_TCE.UG, CONDIA_TCE.ANO_CONV, CONDIA_TCE.NUMCONV, DESFOR.NOME AS DESFOR_NOME ",
         kPelaRegra},
        {{22}, kSempre, kDaquiEmDiante, "UG, BALCO, ANO_CONV, NUMCONV, FORN_TIPO, FORN_IDENT",
         " CONDIA_TCE.UG, CONDIA_TCE.ANO_CONV, CONDIA_TCE.NUMCONV, COALESCE(DESFOR.NOME, DF_CONC.NOME) AS "
         "DESFOR_NOME ",
         kPelaRegra},
        {{23}, kSempre, kDaquiEmDiante, "UG, BALCO, ANO_CONV, NUMCONV, FORN_TIPO, FORN_IDENT",
         " CONDIA_TCE.UG, CONDIA_TCE.ANO_CONV, CONDIA_TCE.NUMCONV, DESFOR.NOME AS DESFOR_NOME ",
         kPelaRegra},
        {{24}, kSempre, kDaquiEmDiante, "UG, BALCO, ANO_CONV, NUMCONV, FORN_TIPO, FORN_IDENT",
         " CONDIA_TCE.UG, CONDIA_TCE.ANO_CONV, CONDIA_TCE.NUMCONV, DESFOR.NOME AS DESFOR_NOME ",
         kPelaRegra},
        {{25}, kSempre, kDaquiEmDiante, "UG, BALCO, ANO_CONV, NUMCONV, FORN_TIPO, FORN_IDENT",
         " CONDIA_TCE.UG, CONDIA_TCE.ANO_CONV, CONDIA_TCE.NUMCONV, DESFOR.NOME AS DESFOR_NOME ",
         kPelaRegra},
        {{26}, kSempre, kDaquiEmDiante, "UG, BALCO, FORN_TIPO, FORN_IDENT",
         " CONDIA_TCE.UG, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT, DESFOR.NOME AS DESFOR_NOME ",
         kPelaRegra},
        {{27}, kSempre, kDaquiEmDiante, "UG, BALCO, FORN_TIPO, FORN_IDENT",
         " CONDIA_TCE.UG, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT, DESFOR.NOME AS DESFOR_NOME ",
         kPelaRegra},
        {{28}, kSempre, kDaquiEmDiante, "UG, BALCO, FORN_TIPO, FORN_IDENT, CODLO, NDOC",
         " CONDIA_TCE.UG, DESFOR.NOME AS DESFOR_NOME, CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC ",
         kPelaRegra},
        {{29}, kSempre, kDaquiEmDiante, "UG, BALCO, FORN_TIPO, FORN_IDENT",
         " CONDIA_TCE.UG, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT, DESFOR.NOME AS DESFOR_NOME ",
         kPelaRegra},
        {{30}, kSempre, kDaquiEmDiante, "UG, BALCO, CODRE",
         " CONDIA_TCE.UG, CONDIA_TCE.CODRE, RECTAB.NOMRE AS RECTAB_NOME ",
         kPelaRegra},
        {{31}, kSempre, kDaquiEmDiante, "UG, BALCO, CODRE",
         " CONDIA_TCE.UG, RECTAB.NOMRE AS RECTAB_NOME ",
         kPelaRegra},
        {{32}, kSempre, kDaquiEmDiante, "UG, BALCO, CODRE",
         " CONDIA_TCE.UG, RECTAB.NOMRE AS RECTAB_NOME ",
         kPelaRegra},
        {{33}, kSempre, kDaquiEmDiante, "UG, BALCO, CODLO, CDPROGRAMA, CDPROJATIV, CDACAO",
         " CONDIA_TCE.UG, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDACAO ",
         kPelaRegra},
    };
    // The reference points at the static table and stays valid for the rest of the program.
    return tabela;
}

} // namespace

// Only contexto.exercicio is read from the context. A type outside 0..33 finds no row in linhasAM.
void ContaCorrenteAM(const ContextoContaCorrente& contexto, int tipo, const QString& modo, QVariant& resultado)
{
    // LeituraDoAno::Nunca fits a table with no banded row: the exercise is handed on but not
    // converted, so an empty or non-numeric exercise is acceptable for AM.
    contacorrente::Responde(linhasAM(), contacorrente::LeituraDoAno::Nunca, contexto.exercicio, tipo, modo,
                            resultado);
}

} // namespace pcasp
