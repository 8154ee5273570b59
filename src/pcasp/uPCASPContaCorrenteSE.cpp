// The conta-corrente catalogue of SE: types 0 to 21, the same in every year;
// select lists made from the names or quoted, keys that drop their aliases.

#include "pcasp/uPCASPContaCorrente.h"
#include "pcasp/uPCASPContaCorrenteLinhas.h"

namespace pcasp {

namespace {

using contacorrente::kDaquiEmDiante;
using contacorrente::kSempre;
using contacorrente::kPelaRegra;
using contacorrente::Linha;

// Every type but 0 gives its key by rule (kPelaRegra), and type 0 has a nullptr key. Types 5 and 6
// share one row. Six types quote their select list because it holds more than their names: types 1
// and 2 add IE, type 2 adds CONTA, and types 13 to 16 add NDOC_TIPO. Types 4 and 8 list IE among
// their names instead.
const QList<Linha>& linhasSE()
{
    // Type 2's quoted list sets CONTA_TIPO to '0' when the first nine characters of BALCO equal
    // the value written in its CASE, and keeps CONDIA_TCE.CONTA_TIPO otherwise. In types 1 and 2,
    // ISF falls back to CONPLA_TCE.IDENTIFICADOR_SUP_FINAN when NULL. The list is a function-local
    // static, built once and then shared.
    static const QList<Linha> tabela = {
        {{0}, kSempre, kDaquiEmDiante, "UG, BALCO",
         kPelaRegra,
         nullptr},
        {{1}, kSempre, kDaquiEmDiante, "UG, BALCO, FONRO, ISF",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONRO, COALESCE(CONDIA_TCE.ISF, "
         "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF, CONDIA_TCE.IE ",
         kPelaRegra},
        {{2}, kSempre, kDaquiEmDiante, "UG, BALCO, BANCO, AGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, ISF",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.BANCO, CONDIA_TCE.AGENCIA, CONDIA_TCE.CONTA_XML, "
         "CONDIA_TCE.DVCONTA_XML, CONDIA_TCE.CONTA, CASE   WHEN SUBSTRING(CONDIA_TCE.BALCO FROM 1 FOR 9) = "
         "'111110100' THEN '0'   ELSE CONDIA_TCE.CONTA_TIPO END AS CONTA_TIPO, COALESCE(CONDIA_TCE.ISF, "
         "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF, CONDIA_TCE.IE ",
         kPelaRegra},
        {{3}, kSempre, kDaquiEmDiante, "UG, BALCO, FORN_IDENT, ISF",
         kPelaRegra,
         kPelaRegra},
        {{4}, kSempre, kDaquiEmDiante, "UG, IE, BALCO, CODRE, FONRO, ISF",
         kPelaRegra,
         kPelaRegra},
        {{5, 6}, kSempre, kDaquiEmDiante, "UG, BALCO, CODRE, FONRO",
         kPelaRegra,
         kPelaRegra},
        {{7}, kSempre, kDaquiEmDiante,
         "UG, BALCO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONRO",
         kPelaRegra,
         kPelaRegra},
        {{8}, kSempre, kDaquiEmDiante,
         "UG, IE, BALCO, NUMEROATO, CDCATEC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, "
         "DECRETO_TIPOALT, FONRO",
         kPelaRegra,
         kPelaRegra},
        {{9}, kSempre, kDaquiEmDiante, "UG, BALCO, CODLO, NDOC",
         kPelaRegra,
         kPelaRegra},
        {{10}, kSempre, kDaquiEmDiante, "UG, BALCO, CODLO, DATA_XML, NDOC, PKEMP",
         kPelaRegra,
         kPelaRegra},
        {{11}, kSempre, kDaquiEmDiante, "UG, BALCO, CODLO, DATA_XML, NDOC, PKEMP, NUMLIQ",
         kPelaRegra,
         kPelaRegra},
        {{12}, kSempre, kDaquiEmDiante,
         "UG, BALCO, CODLO, NDOC, ORDPGSEQ, DATA_XML, BANCO, AGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, CONTA, "
         "FONRO, PKEMP, CDCATEC",
         kPelaRegra,
         kPelaRegra},
        {{13}, kSempre, kDaquiEmDiante, "UG, BALCO, CODLO, DTREF, NDOC, ANO_DOC",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.DTREF, CONDIA_TCE.NDOC, "
         "CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC_TIPO ",
         kPelaRegra},
        {{14}, kSempre, kDaquiEmDiante, "UG, BALCO, CODLO, DATA_XML, NDOC, ANO_DOC",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.DATA_XML, CONDIA_TCE.NDOC, "
         "CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC_TIPO ",
         kPelaRegra},
        {{15}, kSempre, kDaquiEmDiante, "UG, BALCO, CODLO, DATA_XML, NDOC, ANO_DOC, PKEMP, NUMLIQ",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.DATA_XML, CONDIA_TCE.NDOC, "
         "CONDIA_TCE.ANO_DOC, CONDIA_TCE.PKEMP, CONDIA_TCE.NUMLIQ, CONDIA_TCE.NDOC_TIPO ",
         kPelaRegra},
        {{16}, kSempre, kDaquiEmDiante,
         "UG, BALCO, CODLO, NDOC, ANO_DOC, DATA_XML, BANCO, AGENCIA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, ORDPGSEQ,"
         " CONTA, PKEMP, CDCATEC",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC, "
         "CONDIA_TCE.DATA_XML, CONDIA_TCE.BANCO, CONDIA_TCE.AGENCIA, CONDIA_TCE.CONTA_XML, CONDIA_TCE.DVCONTA_XML,"
         " CONDIA_TCE.CONTA_TIPO, CONDIA_TCE.ORDPGSEQ, CONDIA_TCE.CONTA, CONDIA_TCE.NDOC_TIPO, CONDIA_TCE.PKEMP, "
         "CONDIA_TCE.CDCATEC ",
         kPelaRegra},
        {{17}, kSempre, kDaquiEmDiante, "UG, BALCO, CODLO, DATAE, NDOC, FORN_IDENT",
         kPelaRegra,
         kPelaRegra},
        {{18}, kSempre, kDaquiEmDiante, "UG, BALCO, ORGAORECEBEDOR",
         kPelaRegra,
         kPelaRegra},
        {{19}, kSempre, kDaquiEmDiante, "UG, BALCO, ORGAOCONCESSOR",
         kPelaRegra,
         kPelaRegra},
        {{20}, kSempre, kDaquiEmDiante, "UG, BALCO, CODLO, ISF, NDOC",
         kPelaRegra,
         kPelaRegra},
        {{21}, kSempre, kDaquiEmDiante, "UG, BALCO, ISF",
         kPelaRegra,
         kPelaRegra},
    };
    // Static, so the reference stays valid after return.
    return tabela;
}

} // namespace

// Fills resultado for an SE request through contacorrente::Responde, with no Itens.
void ContaCorrenteSE(const ContextoContaCorrente& contexto, int tipo, const QString& modo, QVariant& resultado)
{
    // Nunca fits because every row spans kSempre to kDaquiEmDiante, so the exercise never changes
    // which row serves types 0 to 21. Higher types match no row.
    contacorrente::Responde(linhasSE(), contacorrente::LeituraDoAno::Nunca, contexto.exercicio, tipo, modo,
                            resultado);
}

} // namespace pcasp
