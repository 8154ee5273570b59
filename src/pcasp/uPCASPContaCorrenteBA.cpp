// The conta-corrente catalogue of BA: two bands of exercise years (up to
// 2015 and from 2016, type 8 split again at 2014), select lists made from
// the names, no keys. The exercise is read on every call.

#include "pcasp/uPCASPContaCorrente.h"
#include "pcasp/uPCASPContaCorrenteLinhas.h"

namespace pcasp {

namespace {

using contacorrente::kDaquiEmDiante;
using contacorrente::kSempre;
using contacorrente::kPelaRegra;
using contacorrente::Linha;

// One table holds both bands. The same type number can name different columns in each band.
// Example: type 1 up to 2015 lists FONGRUPO, VINGRUPO and VINCODIGO, but from 2016 it lists ISF.
// Type 0 and types 19 to 35 exist only up to 2015; types 9 to 11, 14, 17 and 18 exist only from
// 2016. Type 99 has the same names in both bands.
const QList<Linha>& linhasBA()
{
    // Type 8 with exercise "2014" or "2015" adds NUMEROATO and TIPOATO; "2013" takes the row
    // without them; "2016" takes the row with CODLO, UO, UE, NDOC and ANO_DOC. The only row with
    // its own select text instead of kPelaRegra is type 9 from 2016; its select text names
    // CONDIA_TCE.ISF, while its names keep plain ISF. Every row has nullptr in the key position.
    static const QList<Linha> tabela = {
        {{0}, kSempre, 2015, "UG, BALCO, ISF",
         kPelaRegra,
         nullptr},
        {{1}, kSempre, 2015, "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO",
         kPelaRegra,
         nullptr},
        {{2}, kSempre, 2015, "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML",
         kPelaRegra,
         nullptr},
        {{3}, kSempre, 2015, "UG, BALCO, FORN_TIPO, FORN_IDENT",
         kPelaRegra,
         nullptr},
        {{4}, kSempre, 2015, "UG, BALCO, CODRE",
         kPelaRegra,
         nullptr},
        {{5}, kSempre, 2015, "UG, BALCO, CODRE, FONGRUPO, VINGRUPO, VINCODIGO",
         kPelaRegra,
         nullptr},
        {{6}, kSempre, 2015, "UG, BALCO, CODRE, FONGRUPO, VINGRUPO, VINCODIGO, MES",
         kPelaRegra,
         nullptr},
        {{7}, kSempre, 2015,
         "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, "
         "VINCODIGO",
         kPelaRegra,
         nullptr},
        {{8}, kSempre, 2013,
         "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, "
         "VINCODIGO, DATA_XML",
         kPelaRegra,
         nullptr},
        {{8}, 2014, 2015,
         "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, "
         "VINCODIGO, DATA_XML, NUMEROATO, TIPOATO",
         kPelaRegra,
         nullptr},
        {{19}, kSempre, 2015, "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT, AD_PERIODO",
         kPelaRegra,
         nullptr},
        {{20}, kSempre, 2015, "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT",
         kPelaRegra,
         nullptr},
        {{21}, kSempre, 2015, "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC, FORN_TIPO, FORN_IDENT",
         kPelaRegra,
         nullptr},
        {{22}, kSempre, 2015, "UG, BALCO, ANO_CONV, NUMCONV, DATA_XML, FORN_TIPO, FORN_IDENT",
         kPelaRegra,
         nullptr},
        {{23}, kSempre, 2015, "UG, BALCO, ANO_CONV, NUMCONV, DATA_XML, FORN_TIPO, FORN_IDENT",
         kPelaRegra,
         nullptr},
        {{24}, kSempre, 2015, "UG, BALCO, ANO_CONV, NUMCONV, DATA_XML, FORN_TIPO, FORN_IDENT",
         kPelaRegra,
         nullptr},
        {{25}, kSempre, 2015, "UG, BALCO, ANO_CONTRATO, NUMCONTRATO, FORN_TIPO, FORN_IDENT",
         kPelaRegra,
         nullptr},
        {{27}, kSempre, 2015,
         "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, "
         "VINCODIGO",
         kPelaRegra,
         nullptr},
        {{28}, kSempre, 2015, "UG, BALCO, CODLO, UO, UE, NDOC, ANO_DOC",
         kPelaRegra,
         nullptr},
        {{29}, kSempre, 2015, "UG, BALCO, CODLO, UO, UE, DATA_XML, ANO_DOC, NDOC",
         kPelaRegra,
         nullptr},
        {{30}, kSempre, 2015, "UG, BALCO, ORGAORECEBEDOR",
         kPelaRegra,
         nullptr},
        {{31}, kSempre, 2015,
         "UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, VINCODIGO",
         kPelaRegra,
         nullptr},
        {{32}, kSempre, 2015, "UG, BALCO, ORGAOCONCESSOR",
         kPelaRegra,
         nullptr},
        {{33}, kSempre, 2015, "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, ORGAOCONCESSOR, ORGAORECEBEDOR, MES",
         kPelaRegra,
         nullptr},
        {{34}, kSempre, 2015,
         "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, ORGAOCONCESSOR, ORGAORECEBEDOR, MES, ANO_DOC, CODCONTRIBUICAO",
         kPelaRegra,
         nullptr},
        {{35}, kSempre, 2015,
         "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO, ANO_CONTRATO, NUMCONTRATO, FORN_TIPO, FORN_IDENT, DATA_XML",
         kPelaRegra,
         nullptr},
        {{99}, kSempre, 2015, "UG, BALCO, FICHA_DES",
         kPelaRegra,
         nullptr},
        {{1}, 2016, kDaquiEmDiante, "UG, BALCO, ISF",
         kPelaRegra,
         nullptr},
        {{2}, 2016, kDaquiEmDiante, "UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML",
         kPelaRegra,
         nullptr},
        {{3}, 2016, kDaquiEmDiante, "UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO",
         kPelaRegra,
         nullptr},
        {{4}, 2016, kDaquiEmDiante,
         "UG, BALCO, CDCATEC, CODLO, UO, UE, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, VINGRUPO, "
         "VINCODIGO",
         kPelaRegra,
         nullptr},
        {{5}, 2016, kDaquiEmDiante, "UG, BALCO, CODRE, FONGRUPO, VINGRUPO, VINCODIGO",
         kPelaRegra,
         nullptr},
        {{6}, 2016, kDaquiEmDiante, "UG, BALCO, FORN_TIPO, FORN_IDENT",
         kPelaRegra,
         nullptr},
        {{7}, 2016, kDaquiEmDiante, "UG, BALCO, FORN_TIPO, FORN_IDENT",
         kPelaRegra,
         nullptr},
        {{8}, 2016, kDaquiEmDiante, "UG, BALCO, CODLO, UO, UE, NDOC, ANO_DOC",
         kPelaRegra,
         nullptr},
        {{9}, 2016, kDaquiEmDiante, "UG, BALCO, FONGRUPO, ISF",
         "@UG, BALCO, FONGRUPO, CONDIA_TCE.ISF",
         nullptr},
        {{10}, 2016, kDaquiEmDiante, "UG, BALCO, FONGRUPO",
         kPelaRegra,
         nullptr},
        {{11}, 2016, kDaquiEmDiante, "UG, BALCO, FONGRUPO",
         kPelaRegra,
         nullptr},
        {{14}, 2016, kDaquiEmDiante, "UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, EXERC_COMPET",
         kPelaRegra,
         nullptr},
        {{17}, 2016, kDaquiEmDiante, "UG, BALCO, CODRE, FONGRUPO, VINGRUPO, VINCODIGO",
         kPelaRegra,
         nullptr},
        {{18}, 2016, kDaquiEmDiante, "UG, BALCO, CODRE, FONGRUPO, VINGRUPO, VINCODIGO",
         kPelaRegra,
         nullptr},
        {{99}, 2016, kDaquiEmDiante, "UG, BALCO, FICHA_DES",
         kPelaRegra,
         nullptr},
    };
    // The reference points at the static table and stays valid for the rest of the program.
    return tabela;
}

} // namespace

// Only contexto.exercicio is read from the context. A type or year that no row covers leaves
// resultado as it came in.
void ContaCorrenteBA(const ContextoContaCorrente& contexto, int tipo, const QString& modo, QVariant& resultado)
{
    // Every BA row has a band, including type 99, which appears in both. That is why
    // LeituraDoAno::Sempre is passed here rather than AM's Nunca.
    contacorrente::Responde(linhasBA(), contacorrente::LeituraDoAno::Sempre, contexto.exercicio, tipo, modo,
                            resultado);
}

} // namespace pcasp
