// The conta-corrente catalogue of PA: types 0 to 18 but 16, the same in
// every year; select lists made from the names (EVTCE and HISTOTCE give no
// item, CDCATEC followed by SUBDESDOBRO gives the nature joined with it),
// type 7's quoted; no keys.

#include "pcasp/uPCASPContaCorrente.h"
#include "pcasp/uPCASPContaCorrenteLinhas.h"

namespace pcasp {

namespace {

using contacorrente::kDaquiEmDiante;
using contacorrente::kSempre;
using contacorrente::kPelaRegra;
using contacorrente::Linha;

// Each row gives the types it covers, the first and last exercise it applies to (kSempre and
// kDaquiEmDiante in every row here), the column names, the select list and the key. Types 0 and 12
// share a row, as do 1, 15, 17 and 18, and also 10 and 11. Type 7's select list names only UG,
// BALCO and FORN_IDENT of CONDIA_TCE.
const QList<Linha>& linhasPA()
{
    // The list is a function-local static. It is built on the first call only, C++ makes that
    // first build safe if threads race, and every later call shares it.
    static const QList<Linha> tabela = {
        {{0, 12}, kSempre, kDaquiEmDiante, "UG, BALCO, EVTCE, HISTOTCE",
         kPelaRegra,
         nullptr},
        {{1, 15, 17, 18}, kSempre, kDaquiEmDiante, "UG, BALCO, ISF, EVTCE, HISTOTCE",
         kPelaRegra,
         nullptr},
        {{2}, kSempre, kDaquiEmDiante, "UG, BALCO, BANCO, AGENCIA, CONTA_XML, EVTCE, HISTOTCE",
         kPelaRegra,
         nullptr},
        {{3}, kSempre, kDaquiEmDiante,
         "UG, BALCO, BANCO, AGENCIA, CONTA_XML, FONINDUSO, FONGRUPO, FONCODIGO, EVTCE, HISTOTCE",
         kPelaRegra,
         nullptr},
        {{4}, kSempre, kDaquiEmDiante,
         "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, FONINDUSO, "
         "FONGRUPO, FONCODIGO, EVTCE, HISTOTCE",
         kPelaRegra,
         nullptr},
        {{5}, kSempre, kDaquiEmDiante, "UG, BALCO, CODRE, FONINDUSO, FONGRUPO, FONCODIGO, EVTCE, HISTOTCE",
         kPelaRegra,
         nullptr},
        {{6}, kSempre, kDaquiEmDiante, "UG, BALCO, FORN_TIPO, FORN_IDENT",
         kPelaRegra,
         nullptr},
        {{7}, kSempre, kDaquiEmDiante, "UG, BALCO, FORN_TIPO, FORN_IDENT, , ",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_IDENT",
         nullptr},
        {{8}, kSempre, kDaquiEmDiante,
         "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONINDUSO, FONGRUPO, "
         "FONCODIGO, DATA_XML, ANO_DOC, NDOC, TPEM_NDOC, LICIT, NUMLIC, REGIMEDESPESA, FORN_TIPO, FORN_IDENT, "
         "EVTCE, HISTOTCE",
         kPelaRegra,
         nullptr},
        {{9}, kSempre, kDaquiEmDiante, "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, ISF, EVTCE, HISTOTCE",
         kPelaRegra,
         nullptr},
        {{10, 11}, kSempre, kDaquiEmDiante, "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, EVTCE, HISTOTCE",
         kPelaRegra,
         nullptr},
        {{13}, kSempre, kDaquiEmDiante,
         "UG, BALCO, MES, EXERC_COMPET, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, "
         "SUBDESDOBRO, FONINDUSO, FONGRUPO, FONCODIGO, EVTCE, HISTOTCE",
         kPelaRegra,
         nullptr},
        {{14}, kSempre, kDaquiEmDiante,
         "UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, EXERC_COMPET, EVTCE, HISTOTCE",
         kPelaRegra,
         nullptr},
    };
    // The returned reference stays valid for the life of the program, because the list is static.
    return tabela;
}

} // namespace

// Fills resultado for a PA request by handing the table, the item options below and the exercise
// to contacorrente::Responde.
void ContaCorrentePA(const ContextoContaCorrente& contexto, int tipo, const QString& modo, QVariant& resultado)
{
    contacorrente::Itens itens;
    // Types 4 and 13 are the rows here with SUBDESDOBRO directly after CDCATEC. Type 8 lists
    // CDCATEC with no SUBDESDOBRO after it.
    itens.cdcatecComSubdesdobro = true;
    itens.soAntesDeSubdesdobro = true;
    // These two names close every PA row except those of types 6 and 7.
    itens.semItem = QStringList{QStringLiteral("EVTCE"), QStringLiteral("HISTOTCE")};
    // Nunca fits here because every row spans all years, so the exercise is never needed to choose
    // one.
    contacorrente::Responde(linhasPA(), contacorrente::LeituraDoAno::Nunca, contexto.exercicio, tipo, modo, resultado,
                            itens);
}

} // namespace pcasp
