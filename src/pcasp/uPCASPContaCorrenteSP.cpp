// The conta-corrente catalogue of SP, shared by GO: types 0 to 38, eight of
// them in two bands of exercise years; select lists made from the names
// (CA_COMPLETO gives no item), three of them quoted; no keys.

#include "pcasp/uPCASPContaCorrente.h"
#include "pcasp/uPCASPContaCorrenteLinhas.h"

namespace pcasp {

namespace {

using contacorrente::kDaquiEmDiante;
using contacorrente::kSempre;
using contacorrente::kPelaRegra;
using contacorrente::Linha;

// Types 2, 8, 9, 22, 23, 24, 27 and 30 each have two rows split by exercise, and the later row
// adds columns. Type 8 from 2014 gains CA_COMPLETO, NUMEROATO and TIPOATO, and type 9 from 2020
// gains CA_COMPLETO, CONVENIO_TIPO and CONTRATO_TIPO. Type 2 from 2018 and types 22 to 24 from
// 2021 gain FONGRUPO, VINGRUPO, VINCODIGO and CA_COMPLETO. Type 27 from 2020 gains CA_COMPLETO and
// CONVENIO_TIPO, and type 30 from 2020 gains BALCOC and DATA_XML. So type 9 uses the first row at
// exercise 2019 and the second at 2020.
const QList<Linha>& linhasSP()
{
    // Several types share a row: 10, 11, 15, 16, 17 and 29; 20 and 21; and 22, 23 and 24 in each
    // band. Only type 30 from 2020, 36 and 38 quote their select list. For 30 and 36 that list
    // also selects CONDIA_TCE.NATCONTRAPARTIDA, which their names do not hold. Every key is
    // nullptr. The list is built once as a function-local static.
    static const QList<Linha> tabela = {
        {{0}, kSempre, kDaquiEmDiante, "UG, BALCO, ISF",
         kPelaRegra,
         nullptr},
        {{1}, kSempre, kDaquiEmDiante, "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, CA_COMPLETO",
         kPelaRegra,
         nullptr},
        {{2}, kSempre, 2017, "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML",
         kPelaRegra,
         nullptr},
        {{2}, 2018, kDaquiEmDiante,
         "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, FONGRUPO, VINGRUPO, VINCODIGO, CA_COMPLETO",
         kPelaRegra,
         nullptr},
        {{3}, kSempre, kDaquiEmDiante, "UG, BALCO, FORN_TIPO, FORN_IDENT",
         kPelaRegra,
         nullptr},
        {{4}, kSempre, kDaquiEmDiante, "UG, BALCO, CODRE",
         kPelaRegra,
         nullptr},
        {{5}, kSempre, kDaquiEmDiante, "UG, BALCO, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, CA_COMPLETO",
         kPelaRegra,
         nullptr},
        {{6}, kSempre, kDaquiEmDiante, "UG, BALCO, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, CA_COMPLETO, MES",
         kPelaRegra,
         nullptr},
        {{7}, kSempre, kDaquiEmDiante,
         "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, "
         "VINCODIGO, CA_COMPLETO",
         kPelaRegra,
         nullptr},
        {{8}, kSempre, 2013,
         "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, "
         "VINCODIGO, DATA_XML",
         kPelaRegra,
         nullptr},
        {{8}, 2014, kDaquiEmDiante,
         "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, "
         "CA_COMPLETO, VINCODIGO, DATA_XML, NUMEROATO, TIPOATO",
         kPelaRegra,
         nullptr},
        {{9}, kSempre, 2019,
         "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, "
         "VINCODIGO, DATA_XML, ANO_DOC, NDOC, TPEM_NDOC, LICIT, NUMLIC, REGIMEDESPESA, FORN_TIPO, FORN_IDENT",
         kPelaRegra,
         nullptr},
        {{9}, 2020, kDaquiEmDiante,
         "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, "
         "VINCODIGO, CA_COMPLETO, DATA_XML, ANO_DOC, NDOC, TPEM_NDOC, LICIT, NUMLIC, REGIMEDESPESA, CONVENIO_TIPO,"
         " CONTRATO_TIPO, FORN_TIPO, FORN_IDENT",
         kPelaRegra,
         nullptr},
        {{10, 11, 15, 16, 17, 29}, kSempre, kDaquiEmDiante, "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC",
         kPelaRegra,
         nullptr},
        {{12}, kSempre, kDaquiEmDiante, "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, CA_COMPLETO, GRUPO_DES, MES",
         kPelaRegra,
         nullptr},
        {{13}, kSempre, kDaquiEmDiante, "UG, BALCO",
         kPelaRegra,
         nullptr},
        {{14}, kSempre, kDaquiEmDiante, "UG, BALCO, UO, UE, DATA_XML, ANO_DOC, NDOC",
         kPelaRegra,
         nullptr},
        {{18}, kSempre, kDaquiEmDiante, "UG, BALCO, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, CA_COMPLETO, DATA_XML",
         kPelaRegra,
         nullptr},
        {{19}, kSempre, kDaquiEmDiante,
         "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT, AD_PERIODO",
         kPelaRegra,
         nullptr},
        {{20, 21}, kSempre, kDaquiEmDiante,
         "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT",
         kPelaRegra,
         nullptr},
        {{22, 23, 24}, kSempre, 2020, "UG, BALCO, ANO_CONV, NUMCONV, DATA_XML, FORN_TIPO, FORN_IDENT",
         kPelaRegra,
         nullptr},
        {{22, 23, 24}, 2021, kDaquiEmDiante,
         "UG, BALCO, ANO_CONV, NUMCONV, FONGRUPO, VINGRUPO, VINCODIGO, CA_COMPLETO, DATA_XML, FORN_TIPO, FORN_IDENT",
         kPelaRegra,
         nullptr},
        {{25}, kSempre, kDaquiEmDiante, "UG, BALCO, ANO_CONTRATO, NUMCONTRATO, FORN_TIPO, FORN_IDENT",
         kPelaRegra,
         nullptr},
        {{26}, kSempre, kDaquiEmDiante,
         "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, "
         "VINCODIGO, CA_COMPLETO, PROCESSO, DATA_XML",
         kPelaRegra,
         nullptr},
        {{27}, kSempre, 2019,
         "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, "
         "VINCODIGO",
         kPelaRegra,
         nullptr},
        {{27}, 2020, kDaquiEmDiante,
         "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, "
         "VINCODIGO, CA_COMPLETO, CONVENIO_TIPO",
         kPelaRegra,
         nullptr},
        {{28}, kSempre, kDaquiEmDiante, "UG, BALCO, CODLO, UO, UE, NDOC, ANO_DOC",
         kPelaRegra,
         nullptr},
        {{30}, kSempre, 2019, "UG, BALCO, ORGAORECEBEDOR",
         kPelaRegra,
         nullptr},
        {{30}, 2020, kDaquiEmDiante, "UG, BALCO, ORGAORECEBEDOR, BALCOC, DATA_XML",
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.ORGAORECEBEDOR, CONDIA_TCE.BALCOC, "
         "CONDIA_TCE.NATCONTRAPARTIDA, CONDIA_TCE.DATA_XML ",
         nullptr},
        {{31}, kSempre, kDaquiEmDiante,
         "UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO, CA_COMPLETO",
         kPelaRegra,
         nullptr},
        {{32}, kSempre, kDaquiEmDiante, "UG, BALCO, ORGAOCONCESSOR",
         kPelaRegra,
         nullptr},
        {{33}, kSempre, kDaquiEmDiante,
         "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, CA_COMPLETO, ORGAOCONCESSOR, ORGAORECEBEDOR, MES",
         kPelaRegra,
         nullptr},
        {{34}, kSempre, kDaquiEmDiante,
         "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, CA_COMPLETO, ORGAOCONCESSOR, ORGAORECEBEDOR, MES, ANO_DOC, "
         "CODCONTRIBUICAO",
         kPelaRegra,
         nullptr},
        {{35}, kSempre, kDaquiEmDiante,
         "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, CA_COMPLETO, ANO_CONTRATO, NUMCONTRATO, FORN_TIPO, FORN_IDENT,"
         " DATA_XML",
         kPelaRegra,
         nullptr},
        {{36}, kSempre, kDaquiEmDiante, "UG, BALCO, BALCOC, DATA_XML",
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.BALCOC, CONDIA_TCE.NATCONTRAPARTIDA, CONDIA_TCE.DATA_XML ",
         nullptr},
        {{37}, kSempre, kDaquiEmDiante,
         "UG, BALCO, FORN_TIPO, FORN_IDENT, CONTR_GESTAO, ANO_CONTR_GESTAO, NDOC, ANO_DOC",
         kPelaRegra,
         nullptr},
        {{38}, kSempre, kDaquiEmDiante,
         "UG, BALCO, FORN_TIPO, FORN_IDENT, CONTR_GESTAO, ANO_CONTR_GESTAO, NDOC, ANO_DOC, DATA_XML",
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.CONTR_GESTAO, "
         "CONDIA_TCE.ANO_CONTR_GESTAO, CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC, CONDIA_TCE.ANO_DOC, "
         "CONDIA_TCE.DATA_XML ",
         nullptr},
    };
    // Static, so the returned reference stays valid after the call.
    return tabela;
}

} // namespace

// Fills resultado for an SP request through contacorrente::Responde, with the item options set
// below.
void ContaCorrenteSP(const ContextoContaCorrente& contexto, int tipo, const QString& modo, QVariant& resultado)
{
    // Only semItem is set here, so cdcatecComSubdesdobro and soAntesDeSubdesdobro keep whatever
    // Itens starts with.
    contacorrente::Itens itens;
    // CA_COMPLETO sits in the names of types 1, 5, 6, 7, 12, 18, 26, 31 and 33 to 35, and in the
    // later rows of 2, 8, 9, 22 to 24 and 27. Naming it here leaves only those rows' other names
    // to give items.
    itens.semItem = QStringList{QStringLiteral("CA_COMPLETO")};
    // QuandoOTipoTemFaixas fits because the exercise matters only for the eight split types. Every
    // other type has a single row from kSempre to kDaquiEmDiante, so its answer is the same in any
    // year.
    contacorrente::Responde(linhasSP(), contacorrente::LeituraDoAno::QuandoOTipoTemFaixas, contexto.exercicio, tipo,
                            modo, resultado, itens);
}

} // namespace pcasp
