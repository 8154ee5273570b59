// The conta-corrente catalogue of PR: types 0, 2, 3, 9, 14 and 15, the same
// in every year; a key only for types 0 and 3.

#include "pcasp/uPCASPContaCorrente.h"
#include "pcasp/uPCASPContaCorrenteLinhas.h"

namespace pcasp {

namespace {

using contacorrente::kDaquiEmDiante;
using contacorrente::kSempre;
using contacorrente::kPelaRegra;
using contacorrente::Linha;

// Only types 0 and 3 give a key, and each key repeats its select list as a plain column list
// without the AS ISF alias. Types 2, 9, 14 and 15 give a quoted select list and a nullptr key. No
// row uses kPelaRegra, so every select list is written out in full.
const QList<Linha>& linhasPR()
{
    // In types 0 and 3, ISF falls back to CONPLA_TCE.IDENTIFICADOR_SUP_FINAN when CONDIA_TCE.ISF
    // is NULL, in both the select list and the key. The list is a function-local static, built
    // once on the first call and then shared.
    static const QList<Linha> tabela = {
        {{0}, kSempre, kDaquiEmDiante, "UG, BALCO, ISF",
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, COALESCE(CONDIA_TCE.ISF, "
         "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ",
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, COALESCE(CONDIA_TCE.ISF, "
         "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"},
        {{2}, kSempre, kDaquiEmDiante,
         "UG, BALCO, BANCO, AGENCIA, CONTA, DVAGENCIA, CONTA_XML, DVCONTA_XML, FONGRUPO, VINGRUPO, VINCODIGO",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.BANCO, CONDIA_TCE.AGENCIA, CONDIA_TCE.CONTA, "
         "CONDIA_TCE.DVAGENCIA, CONDIA_TCE.CONTA_XML, CONDIA_TCE.DVCONTA_XML, CONDIA_TCE.FONGRUPO, "
         "CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO",
         nullptr},
        {{3}, kSempre, kDaquiEmDiante, "UG, BALCO, FORN_TIPO, FORN_IDENT, VINGRUPO, VINCODIGO, ISF",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.VINGRUPO, "
         "CONDIA_TCE.VINCODIGO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.VINGRUPO, "
         "CONDIA_TCE.VINCODIGO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"},
        {{9}, kSempre, kDaquiEmDiante,
         "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, "
         "VINCODIGO, DATA_XML, ANO_DOC, NDOC, TPEM_NDOC, LICIT, NUMLIC, REGIMEDESPESA, FORN_TIPO, FORN_IDENT",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC,CONDIA_TCE.CODLO,CONDIA_TCE.UO,CONDIA_TCE.UE,"
         "CONDIA_TCE.CDFUNCAO,CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA,CONDIA_TCE.CDPROJATIV,"
         "CONDIA_TCE.FONGRUPO,CONDIA_TCE.VINGRUPO,CONDIA_TCE.VINCODIGO,CONDIA_TCE.DATA_XML, CONDIA_TCE.ANO_DOC, "
         "CONDIA_TCE.NDOC,CONDIA_TCE.TPEM_NDOC, CONDIA_TCE.LICIT,CONDIA_TCE.NUMLIC,CONDIA_TCE.REGIMEDESPESA,"
         "CONDIA_TCE.FORN_TIPO,CONDIA_TCE.FORN_IDENT ",
         nullptr},
        {{14}, kSempre, kDaquiEmDiante, "UG, BALCO, UO, UE, DATA_XML, ANO_DOC, NDOC",
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.UO,CONDIA_TCE.UE,CONDIA_TCE.DATA_XML,CONDIA_TCE.ANO_DOC,"
         "CONDIA_TCE.NDOC ",
         nullptr},
        {{15}, kSempre, kDaquiEmDiante, "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC",
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODLO,CONDIA_TCE.UO,CONDIA_TCE.UE,CONDIA_TCE.DATA_XML,"
         "CONDIA_TCE.ANO_DOC,CONDIA_TCE.NDOC ",
         nullptr},
    };
    // The reference stays valid after return because the list is static.
    return tabela;
}

} // namespace

// Fills resultado for a PR request through contacorrente::Responde, with no Itens.
void ContaCorrentePR(const ContextoContaCorrente& contexto, int tipo, const QString& modo, QVariant& resultado)
{
    // Nunca suits this table because each row runs from kSempre to kDaquiEmDiante, so the exercise
    // never decides which row applies. A type absent from the list, such as 1, matches no row.
    contacorrente::Responde(linhasPR(), contacorrente::LeituraDoAno::Nunca, contexto.exercicio, tipo, modo,
                            resultado);
}

} // namespace pcasp
