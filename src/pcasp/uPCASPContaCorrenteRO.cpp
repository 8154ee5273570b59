// The conta-corrente catalogue of RO: three bands of exercise years, each
// with its own types; select lists made from the names or quoted; no keys.
// The exercise is read on every call.

#include "pcasp/uPCASPContaCorrente.h"
#include "pcasp/uPCASPContaCorrenteLinhas.h"

namespace pcasp {

namespace {

using contacorrente::kDaquiEmDiante;
using contacorrente::kSempre;
using contacorrente::kPelaRegra;
using contacorrente::Linha;

// Rows fall in three bands: up to 2016 (types 0 to 4), 2017 to 2020 (types 0 to 4, 6, 9, 10, 11
// and 13) and from 2021 (types 0 to 17). Type 3 therefore gets FORN_TIPO, FORN_IDENT and ISF in
// 2015, and in 2018 the FONGRUPO to ISF list it shares with 9, 10, 11 and 13. In 2022 it gets
// CODLO, CDCATEC, CDPROJATIV and the FONINDUSO to FONRO columns. Type 5 at exercise 2018 matches
// no row.
const QList<Linha>& linhasRO()
{
    // In type 1 up to 2016, and in types 3, 9, 10, 11 and 13 from 2017 to 2020, COALESCE makes a
    // NULL FONCODIGO '00' and a NULL FONRO 0. ISF falls back to
    // CONPLA_TCE.IDENTIFICADOR_SUP_FINAN. From 2021, types 1, 2, 3 and 8 select ISF although their
    // names omit it. Type 14 gives ANO_CONTRATO and ANO_CONV aliases ending in _TCE. The list is
    // built once as a function-local static.
    static const QList<Linha> tabela = {
        {{0}, kSempre, 2016, "UG, BALCO, ISF",
         kPelaRegra,
         nullptr},
        {{1}, kSempre, 2016, "UG, BALCO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, ISF",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONGRUPO, COALESCE(CONDIA_TCE.FONCODIGO,'00')AS FONCODIGO,"
         "COALESCE(CONDIA_TCE.FONRO,0)AS FONRO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, "
         "COALESCE(CONDIA_TCE.ISF,CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ",
         nullptr},
        {{2}, kSempre, 2016, "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, ISF",
         kPelaRegra,
         nullptr},
        {{3}, kSempre, 2016, "UG, BALCO, FORN_TIPO, FORN_IDENT, ISF",
         kPelaRegra,
         nullptr},
        {{4}, kSempre, 2016, "UG, BALCO, CODRE, ISF",
         kPelaRegra,
         nullptr},
        {{0, 1}, 2017, 2020, "UG, BALCO, ISF",
         kPelaRegra,
         nullptr},
        {{2}, 2017, 2020, "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, ISF",
         kPelaRegra,
         nullptr},
        {{3, 9, 10, 11, 13}, 2017, 2020, "UG, BALCO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, ISF",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONGRUPO, COALESCE(CONDIA_TCE.FONCODIGO,'00')AS FONCODIGO,"
         "COALESCE(CONDIA_TCE.FONRO,0)AS FONRO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, "
         "COALESCE(CONDIA_TCE.ISF,CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ",
         nullptr},
        {{4}, 2017, 2020, "UG, BALCO, CODRE, ISF",
         kPelaRegra,
         nullptr},
        {{6}, 2017, 2020, "UG, BALCO, FORN_TIPO, FORN_IDENT, ISF",
         kPelaRegra,
         nullptr},
        {{0}, 2021, kDaquiEmDiante, "UG, BALCO, ISF",
         kPelaRegra,
         nullptr},
        {{1}, 2021, kDaquiEmDiante, "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, CODRE",
         " CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF, "
         " CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.FONRO,  CONDIA_TCE.CODRE",
         nullptr},
        {{2}, 2021, kDaquiEmDiante, "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
         " CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF, "
         " CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.FONRO ",
         nullptr},
        {{3}, 2021, kDaquiEmDiante, "UG, BALCO, CODLO, CDCATEC, CDPROJATIV, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
         " CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, COALESCE(CONDIA_TCE.ISF, "
         "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF,  CONDIA_TCE.CDCATEC, CONDIA_TCE.CDPROJATIV, "
         " CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.FONRO ",
         nullptr},
        {{4}, 2021, kDaquiEmDiante, "UG, BALCO, DESALD",
         kPelaRegra,
         nullptr},
        {{5}, 2021, kDaquiEmDiante, "UG, BALCO, BANCO, AGENCIA, CONTA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
         kPelaRegra,
         nullptr},
        {{6}, 2021, kDaquiEmDiante, "UG, BALCO, FORN_TIPO, FORN_IDENT",
         kPelaRegra,
         nullptr},
        {{7}, 2021, kDaquiEmDiante, "UG, BALCO, NDOC, ANO_DOC",
         kPelaRegra,
         nullptr},
        {{8}, 2021, kDaquiEmDiante, "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, TIPO_MOV",
         " CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF, "
         " CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.FONRO, "
         " CONDIA_TCE.TIPO_MOV ",
         nullptr},
        {{9, 13, 15}, 2021, kDaquiEmDiante, "UG, BALCO",
         kPelaRegra,
         nullptr},
        {{10, 11}, 2021, kDaquiEmDiante, "UG, BALCO, DIVIDA",
         kPelaRegra,
         nullptr},
        {{12}, 2021, kDaquiEmDiante, "UG, BALCO, ATO_DATA, NUMEROATO, FORN_TIPO, FORN_IDENT",
         kPelaRegra,
         nullptr},
        {{14}, 2021, kDaquiEmDiante, "UG, BALCO, CONTRATO, CONVENIO, FORN_TIPO, FORN_IDENT",
         " CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CONTRATO, CONDIA_TCE.ANO_CONTRATO AS ANO_CONTRATO_TCE, "
         " CONDIA_TCE.CONVENIO, CONDIA_TCE.ANO_CONV AS ANO_CONVENIO_TCE, CONDIA_TCE.FORN_TIPO, "
         "CONDIA_TCE.FORN_IDENT ",
         nullptr},
        {{16}, 2021, kDaquiEmDiante, "UG, BALCO, ANO_DOC, FORN_TIPO, FORN_IDENT",
         kPelaRegra,
         nullptr},
        {{17}, 2021, kDaquiEmDiante, "UG, BALCO, CDPROJATIV",
         kPelaRegra,
         nullptr},
    };
    // Static, so the returned reference outlives the call.
    return tabela;
}

} // namespace

// Fills resultado for an RO request through contacorrente::Responde, with no Itens.
void ContaCorrenteRO(const ContextoContaCorrente& contexto, int tipo, const QString& modo, QVariant& resultado)
{
    // Sempre fits because every row here is bounded by a year on at least one side, so the
    // exercise always takes part in choosing the row.
    contacorrente::Responde(linhasRO(), contacorrente::LeituraDoAno::Sempre, contexto.exercicio, tipo, modo,
                            resultado);
}

} // namespace pcasp
