// The conta-corrente catalogue of MT: the exercise "2015" (compared as text,
// never read as a number) has a table of its own, every other exercise the
// table of the other years. Select lists are made from the names with the
// nature joined to its subdesdobro, or quoted; no keys.

#include "pcasp/uPCASPContaCorrente.h"
#include "pcasp/uPCASPContaCorrenteLinhas.h"

namespace pcasp {

namespace {

using contacorrente::kDaquiEmDiante;
using contacorrente::kSempre;
using contacorrente::kPelaRegra;
using contacorrente::Linha;
using contacorrente::LeituraDoAno;

// Serves every exercise except "2015", and also the fifteen shared types of 2015. Each row spans
// all years, from kSempre to kDaquiEmDiante, and has no "G" text, so band checks never exclude a
// row and "G" finds nothing. Types without a row here, such as 35, 36 or 38, get no answer.
const QList<Linha>& linhasOutrosAnos()
{
    // Built once, on first call, as a function-local static. For a kPelaRegra row, the "S" answer
    // is the "A" names run through Lista. Example: type 13, "UG, BALCO, CODRE", gives
    // "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE"; type 0's ISF becomes kExpressaoISF. A
    // written "S" text is answered verbatim, blanks and unqualified names such as ORGAORECEBEDOR
    // included, and it is not checked against the row's "A" names.
    static const QList<Linha> tabela = {
        {{0}, kSempre, kDaquiEmDiante, "UG, BALCO, ISF",
         kPelaRegra,
         nullptr},
        {{1}, kSempre, kDaquiEmDiante, "UG, BALCO, BANCO, AGENCIA, CONTA_XML, CONTA_TIPO",
         kPelaRegra,
         nullptr},
        {{2}, kSempre, kDaquiEmDiante,
         "UG, BALCO, BANCO, AGENCIA, CONTA_XML, CONTA_TIPO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
         kPelaRegra,
         nullptr},
        {{3}, kSempre, kDaquiEmDiante, "UG, BALCO, FORN_TIPO, FORN_IDENT",
         kPelaRegra,
         nullptr},
        {{4}, kSempre, kDaquiEmDiante, "UG, BALCO, FORN_TIPO, FORN_IDENT, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
         kPelaRegra,
         nullptr},
        {{5}, kSempre, kDaquiEmDiante, "UG, BALCO, FORN_TIPO, FORN_IDENT, MES, EXERC_COMPET",
         kPelaRegra,
         nullptr},
        {{6}, kSempre, kDaquiEmDiante,
         "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, ORGAORECEBEDOR, ORGAOCONCESSOR, FORN_TIPO, FORN_IDENT",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, "
         "CONDIA_TCE.FONRO, ORGAORECEBEDOR, ORGAOCONCESSOR, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT",
         nullptr},
        {{7}, kSempre, kDaquiEmDiante,
         "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, GRUPO_DES, MES, EXERC_COMPET",
         kPelaRegra,
         nullptr},
        {{8}, kSempre, kDaquiEmDiante, "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
         kPelaRegra,
         nullptr},
        {{9}, kSempre, kDaquiEmDiante, "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, GRUPO_DES",
         kPelaRegra,
         nullptr},
        {{10}, kSempre, kDaquiEmDiante,
         "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, FONINDUSO, "
         "FONGRUPO, FONCODIGO, FONRO, DECRETO_TIPOALT",
         kPelaRegra,
         nullptr},
        {{11}, kSempre, kDaquiEmDiante,
         "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, FONINDUSO, "
         "FONGRUPO, FONCODIGO, FONRO",
         kPelaRegra,
         nullptr},
        {{12}, kSempre, kDaquiEmDiante, "UG, BALCO, CODLO, NDOC, ANO_DOC",
         kPelaRegra,
         nullptr},
        {{13}, kSempre, kDaquiEmDiante, "UG, BALCO, CODRE",
         kPelaRegra,
         nullptr},
        {{14}, kSempre, kDaquiEmDiante, "UG, BALCO, CODRE, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, MES",
         kPelaRegra,
         nullptr},
        {{15}, kSempre, kDaquiEmDiante, "UG, BALCO, GRUPO_PAT, CHAPA_PAT",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, CONDIA_TCE.GRUPO_PAT, CONDIA_TCE.CHAPA_PAT ",
         nullptr},
        {{16}, kSempre, kDaquiEmDiante,
         "UG, BALCO, NUMCONTRATO, ANO_CONTRATO, CONTRATO_TIPO, CONTRATO_XML, CONTRATO_ADIT, CONTRATO_ADIT_ANO",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CONTRATO, CONDIA_TCE.NUMCONTRATO, CONDIA_TCE.ANO_CONTRATO, "
         "CONDIA_TCE.CONTRATO_TIPO, CONDIA_TCE.CONTRATO_XML, CONDIA_TCE.CONTRATO_ADIT, "
         "CONDIA_TCE.CONTRATO_ADIT_ANO ",
         nullptr},
        {{17}, kSempre, kDaquiEmDiante, "UG, BALCO, NUMCONV, ANO_CONV, CONVENIO_ADIT, CONVENIO_ADIT_ANO",
         kPelaRegra,
         nullptr},
        {{18}, kSempre, kDaquiEmDiante, "UG, BALCO, DOC_FIN, DOC_FIN_TIPO, ORDPGSEQ",
         kPelaRegra,
         nullptr},
        {{19}, kSempre, kDaquiEmDiante, "UG, BALCO, CODLO, NDOC, ANO_DOC",
         kPelaRegra,
         nullptr},
        {{20}, kSempre, kDaquiEmDiante, "UG, BALCO, CODLO, NDOC, ANO_DOC, EXERC_COMPET, MES",
         kPelaRegra,
         nullptr},
        {{21}, kSempre, kDaquiEmDiante, "UG, BALCO, GRUPO_PAT, CHAPA_PAT",
         kPelaRegra,
         nullptr},
        {{22}, kSempre, kDaquiEmDiante, "UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, EXERC_COMPET",
         kPelaRegra,
         nullptr},
        {{23}, kSempre, kDaquiEmDiante, "UG, BALCO, OBRA_NUMERO, OBRA_ANO",
         kPelaRegra,
         nullptr},
        {{24}, kSempre, kDaquiEmDiante,
         "UG, BALCO, NDOC, ANO_DOC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, "
         "FONINDUSO, FONGRUPO, FONCODIGO, FORN_TIPO, FORN_IDENT",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC, CONDIA_TCE.CODLO, "
         "CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO,CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, "
         "CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00'), CONDIA_TCE.FONINDUSO, "
         "CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.FONRO, CONDIA_TCE.FORN_TIPO, "
         "CONDIA_TCE.FORN_IDENT ",
         nullptr},
        {{25}, kSempre, kDaquiEmDiante,
         "UG, BALCO, NDOC, ANO_DOC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, "
         "FONINDUSO, FONGRUPO, FONCODIGO, FONRO, FORN_TIPO, FORN_IDENT",
         kPelaRegra,
         nullptr},
        {{26}, kSempre, kDaquiEmDiante,
         "UG, BALCO, MES, EXERC_COMPET, CDFUNCAO, CDSUBFUNCAO, CDCATEC, FORN_TIPO, FORN_IDENT, FONINDUSO, "
         "FONGRUPO, FONCODIGO, FONRO",
         kPelaRegra,
         nullptr},
        {{27}, kSempre, kDaquiEmDiante, "UG, BALCO, FORN_TIPO, FORN_IDENT, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
         kPelaRegra,
         nullptr},
        {{28}, kSempre, kDaquiEmDiante, "UG, BALCO, CODDIVIDA_FUNDADA, PROCESSO",
         kPelaRegra,
         nullptr},
        {{29}, kSempre, kDaquiEmDiante, "UG, BALCO, CODDIVIDA_FUNDADA",
         kPelaRegra,
         nullptr},
        {{30}, kSempre, kDaquiEmDiante,
         "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, FONINDUSO, "
         "FONGRUPO, FONCODIGO, FONRO, NUMEROATO, DECRETO, DECRETO_TIPOALT",
         kPelaRegra,
         nullptr},
        {{31}, kSempre, kDaquiEmDiante,
         "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, FONINDUSO, "
         "FONGRUPO, FONCODIGO, FONRO",
         kPelaRegra,
         nullptr},
        {{32}, kSempre, kDaquiEmDiante,
         "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, FONINDUSO, "
         "FONGRUPO, FONCODIGO, FONRO, NDOC, ANO_DOC, FORN_TIPO, FORN_IDENT",
         kPelaRegra,
         nullptr},
        {{33}, kSempre, kDaquiEmDiante, "UG, BALCO, NDOC, ANO_DOC",
         kPelaRegra,
         nullptr},
        {{34}, kSempre, kDaquiEmDiante,
         "UG, BALCO, MES, EXERC_COMPET, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, "
         "SUBDESDOBRO, FORN_TIPO, FORN_IDENT, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
         kPelaRegra,
         nullptr},
        {{37}, kSempre, kDaquiEmDiante, "UG, BALCO",
         kPelaRegra,
         nullptr},
        {{40}, kSempre, kDaquiEmDiante,
         "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, FONINDUSO, "
         "FONGRUPO, FONCODIGO, FONRO, NUMEROATO, DECRETO, DECRETO_TIPOALT, TIPOATO, DECRETO_DATA, TIPO_RECURSO, "
         "TIPO_ALTERACAO_LOA",
         kPelaRegra,
         nullptr},
        {{41}, kSempre, kDaquiEmDiante, "UG, BALCO, CODRE, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, MES, NDOC_TIPO",
         kPelaRegra,
         nullptr},
        {{42}, kSempre, kDaquiEmDiante, "UG, BALCO, CODRE, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
         kPelaRegra,
         nullptr},
        {{43}, kSempre, kDaquiEmDiante, "UG, BALCO, CODRE",
         kPelaRegra,
         nullptr},
        {{44}, kSempre, kDaquiEmDiante, "UG, BALCO, CODRE",
         kPelaRegra,
         nullptr},
        {{47}, kSempre, kDaquiEmDiante, "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.FONINDUSO, 0) AS FONINDUSO, CONDIA_TCE.FONGRUPO, "
         "CONDIA_TCE.FONCODIGO, CONDIA_TCE.FONRO ",
         nullptr},
        {{48}, kSempre, kDaquiEmDiante, "UG, BALCO, CODLO, NDOC, ANO_DOC, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC, "
         "COALESCE(CONDIA_TCE.FONINDUSO, 0) AS FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, "
         "CONDIA_TCE.FONRO ",
         nullptr},
        {{49}, kSempre, kDaquiEmDiante, "UG, BALCO, CODLO, NDOC, ANO_DOC, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC, "
         "COALESCE(CONDIA_TCE.FONINDUSO, 0) AS FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, "
         "CONDIA_TCE.FONRO ",
         nullptr},
        {{50}, kSempre, kDaquiEmDiante, "UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, EXERC_COMPET, NUMEROATO",
         kPelaRegra,
         nullptr},
        {{55}, kSempre, kDaquiEmDiante,
         "UG, BALCO, BANCO, AGENCIA, CONTA_XML, CONTA_TIPO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, TIPO_MOV, "
         "FORN_TIPO, FORN_IDENT",
         kPelaRegra,
         nullptr},
        {{56}, kSempre, kDaquiEmDiante, "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, TIPO_MOV",
         kPelaRegra,
         nullptr},
        {{57}, kSempre, kDaquiEmDiante, "UG, BALCO, CODLO, NDOC, ANO_DOC, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC, "
         "COALESCE(CONDIA_TCE.FONINDUSO, 0) AS FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, "
         "CONDIA_TCE.FONRO ",
         nullptr},
        {{58}, kSempre, kDaquiEmDiante, "UG, BALCO, CODRE",
         kPelaRegra,
         nullptr},
        {{59}, kSempre, kDaquiEmDiante, "UG, BALCO, CODRE",
         kPelaRegra,
         nullptr},
        {{60}, kSempre, kDaquiEmDiante, "UG, BALCO, CODRE",
         kPelaRegra,
         nullptr},
        {{61}, kSempre, kDaquiEmDiante, "UG, BALCO, CODRE",
         kPelaRegra,
         nullptr},
        {{62}, kSempre, kDaquiEmDiante,
         "UG, BALCO, CDFUNCAO, CDSUBFUNCAO, CDCATEC, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, TIPO_MSC",
         kPelaRegra,
         nullptr},
        {{63}, kSempre, kDaquiEmDiante,
         "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, CDCATEC, DIVIDACONSOLIDADA",
         kPelaRegra,
         nullptr},
        {{64}, kSempre, kDaquiEmDiante, "UG, BALCO, CDCATEC, DIVIDACONSOLIDADA",
         kPelaRegra,
         nullptr},
        {{65}, kSempre, kDaquiEmDiante, "UG, BALCO, CODLO, NDOC, ANO_DOC",
         kPelaRegra,
         nullptr},
        {{66}, kSempre, kDaquiEmDiante,
         "UG, BALCO, NUMCONTRATO, ANO_CONTRATO, CONTRATO_TIPO, CONTRATO_XML, CONTRATO_ADIT, CONTRATO_ADIT_ANO, "
         "FORN_TIPO, \"FORN_IDENT, CDFUNCAO\", CDSUBFUNCAO, CDCATEC, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, "
         "TIPO_MSC",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CONTRATO, CONDIA_TCE.NUMCONTRATO, CONDIA_TCE.ANO_CONTRATO, "
         "CONDIA_TCE.CONTRATO_TIPO, CONDIA_TCE.CONTRATO_XML, CONDIA_TCE.CONTRATO_ADIT, "
         "CONDIA_TCE.CONTRATO_ADIT_ANO, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.CDFUNCAO, "
         "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00') AS CDCATEC, "
         "CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.FONRO, CONDIA_TCE.TIPO_MSC",
         nullptr},
        {{68}, kSempre, kDaquiEmDiante, "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
         kPelaRegra,
         nullptr},
        {{69}, kSempre, kDaquiEmDiante,
         "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, ORGAORECEBEDOR, ORGAOCONCESSOR, FORN_TIPO, FORN_IDENT",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, "
         "CONDIA_TCE.FONRO, ORGAORECEBEDOR, ORGAOCONCESSOR, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT",
         nullptr},
        {{70}, kSempre, kDaquiEmDiante,
         "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, FONINDUSO, "
         "FONGRUPO, FONCODIGO, FONRO, NUMEROATO, DECRETO, DECRETO_TIPOALT, TIPOATO, DECRETO_DATA, TIPO_RECURSO, "
         "TIPO_ALTERACAO_LOA",
         kPelaRegra,
         nullptr},
        {{71}, kSempre, kDaquiEmDiante,
         "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, FONINDUSO, "
         "FONGRUPO, FONCODIGO, FONRO",
         kPelaRegra,
         nullptr},
        {{72}, kSempre, kDaquiEmDiante,
         "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, FONINDUSO, "
         "FONGRUPO, FONCODIGO, FONRO, NDOC, ANO_DOC, FORN_TIPO, FORN_IDENT",
         kPelaRegra,
         nullptr},
        {{73}, kSempre, kDaquiEmDiante,
         "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, CDCATEC, DIVIDACONSOLIDADA",
         kPelaRegra,
         nullptr},
        {{74}, kSempre, kDaquiEmDiante, "UG, BALCO, FORN_TIPO, FORN_IDENT, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
         kPelaRegra,
         nullptr},
        {{75}, kSempre, kDaquiEmDiante,
         "UG, BALCO, NDOC, ANO_DOC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, "
         "FONINDUSO, FONGRUPO, FONCODIGO, FONRO, FORN_TIPO, FORN_IDENT",
         kPelaRegra,
         nullptr},
        {{76}, kSempre, kDaquiEmDiante, "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, TIPO_MOV",
         kPelaRegra,
         nullptr},
        {{77}, kSempre, kDaquiEmDiante, "UG, BALCO, CODLO, NDOC, ANO_DOC, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC, "
         "COALESCE(CONDIA_TCE.FONINDUSO, 0) AS FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, "
         "CONDIA_TCE.FONRO ",
         nullptr},
        {{78}, kSempre, kDaquiEmDiante, "UG, BALCO, CODRE, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, MES, NDOC_TIPO",
         kPelaRegra,
         nullptr},
        {{79}, kSempre, kDaquiEmDiante, "UG, BALCO, CODRE, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
         kPelaRegra,
         nullptr},
        {{80}, kSempre, kDaquiEmDiante,
         "UG, BALCO, BANCO, AGENCIA, CONTA_XML, CONTA_TIPO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, TIPO_MOV, "
         "FORN_TIPO, FORN_IDENT",
         kPelaRegra,
         nullptr},
        {{81}, kSempre, kDaquiEmDiante,
         "UG, BALCO, NUMCONTRATO, ANO_CONTRATO, CONTRATO_TIPO, CONTRATO_XML, CONTRATO_ADIT, CONTRATO_ADIT_ANO, "
         "FORN_TIPO, \"FORN_IDENT, CDFUNCAO\", CDSUBFUNCAO, CDCATEC, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, "
         "TIPO_MSC",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CONTRATO, CONDIA_TCE.NUMCONTRATO, CONDIA_TCE.ANO_CONTRATO, "
         "CONDIA_TCE.CONTRATO_TIPO, CONDIA_TCE.CONTRATO_XML, CONDIA_TCE.CONTRATO_ADIT, "
         "CONDIA_TCE.CONTRATO_ADIT_ANO, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.CDFUNCAO, "
         "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00') AS CDCATEC, "
         "CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.FONRO, CONDIA_TCE.TIPO_MSC",
         nullptr},
        {{82}, kSempre, kDaquiEmDiante,
         "UG, BALCO, NDOC, ANO_DOC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, "
         "FONINDUSO, FONGRUPO, FONCODIGO, FORN_TIPO, FORN_IDENT",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC, CONDIA_TCE.CODLO, "
         "CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO,CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, "
         "CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00'), CONDIA_TCE.FONINDUSO, "
         "CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.FONRO, CONDIA_TCE.FORN_TIPO, "
         "CONDIA_TCE.FORN_IDENT ",
         nullptr},
        {{83}, kSempre, kDaquiEmDiante,
         "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, FONINDUSO, "
         "FONGRUPO, FONCODIGO, FONRO, DECRETO_TIPOALT",
         kPelaRegra,
         nullptr},
    };
    // Types 66 and 81 quote "FORN_IDENT, CDFUNCAO" in their "A" lists, which Nomes returns as one
    // name. Their "S" text is written out, so Divide never splits those lists.
    return tabela;
}

// 2015: types 0 to 27; these fifteen answer as in the other years.
const QList<int> kTiposComuns2015 = {0, 1, 2, 7, 8, 9, 13, 15, 17, 18, 19, 20, 21, 22, 23};

// The other thirteen types of 2015.
const QList<Linha>& linhas2015()
{
    // Consulted only for exercise "2015" and only for the thirteen types outside kTiposComuns2015.
    // Rows are answered just as in the other table. Type 10 here carries the same "A" names that
    // type 7 has in the other years, and type 11 stops at SUBDESDOBRO with no source columns.
    static const QList<Linha> tabela = {
        {{3}, kSempre, kDaquiEmDiante, "UG, BALCO, FORN_TIPO, FORN_IDENT",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_IDENT",
         nullptr},
        {{4}, kSempre, kDaquiEmDiante, "UG, BALCO, FORN_TIPO, FORN_IDENT, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, "
         "CONDIA_TCE.FONCODIGO, CONDIA_TCE.FONRO",
         nullptr},
        {{5}, kSempre, kDaquiEmDiante, "UG, BALCO, FORN_TIPO, FORN_IDENT, MES, EXERC_COMPET",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.MES, CONDIA_TCE.EXERC_COMPET",
         nullptr},
        {{6}, kSempre, kDaquiEmDiante,
         "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, ORGAORECEBEDOR, ORGAOCONCESSOR",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, "
         "CONDIA_TCE.FONRO, ORGAORECEBEDOR, ORGAOCONCESSOR",
         nullptr},
        {{10}, kSempre, kDaquiEmDiante,
         "UG, BALCO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, GRUPO_DES, MES, EXERC_COMPET",
         kPelaRegra,
         nullptr},
        {{11}, kSempre, kDaquiEmDiante,
         "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO",
         kPelaRegra,
         nullptr},
        {{12}, kSempre, kDaquiEmDiante, "UG, BALCO, NDOC, ANO_DOC, FORN_TIPO, FORN_IDENT",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC, CONDIA_TCE.FORN_IDENT, "
         "CONDIA_TCE.FORN_TIPO ",
         nullptr},
        {{14}, kSempre, kDaquiEmDiante, "UG, BALCO, CODRE, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
         kPelaRegra,
         nullptr},
        {{16}, kSempre, kDaquiEmDiante,
         "UG, BALCO, NUMCONTRATO, ANO_CONTRATO, CONTRATO_TIPO, CONTRATO_ADIT, CONTRATO_ADIT_ANO",
         kPelaRegra,
         nullptr},
        {{24}, kSempre, kDaquiEmDiante,
         "UG, BALCO, NDOC, ANO_DOC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, "
         "FORN_TIPO, FORN_IDENT",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC, CONDIA_TCE.CODLO, "
         "CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO,CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, "
         "CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00'), CONDIA_TCE.FORN_TIPO, "
         "CONDIA_TCE.FORN_IDENT ",
         nullptr},
        {{25}, kSempre, kDaquiEmDiante,
         "UG, BALCO, NDOC, ANO_DOC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, SUBDESDOBRO, "
         "FORN_TIPO, FORN_IDENT",
         kPelaRegra,
         nullptr},
        {{26}, kSempre, kDaquiEmDiante,
         "UG, BALCO, MES, EXERC_COMPET, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, "
         "SUBDESDOBRO, FORN_TIPO, FORN_IDENT, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
         kPelaRegra,
         nullptr},
        {{27}, kSempre, kDaquiEmDiante, "UG, BALCO, FORN_TIPO, FORN_IDENT, FONINDUSO, FONGRUPO, FONCODIGO, FONRO",
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, "
         "CONDIA_TCE.FONCODIGO, CONDIA_TCE.FONRO",
         nullptr},
    };
    // Like the other table, this one is built once and every row spans all years.
    return tabela;
}

} // namespace

void ContaCorrenteMT(const ContextoContaCorrente& contexto, int tipo, const QString& modo, QVariant& resultado)
{
    // "G", or any other mode, returns with resultado untouched, so this catalogue never gives
    // keys.
    if (modo != QLatin1String("A") && modo != QLatin1String("S"))
        return;
    // Compared as text, so only "2015" exactly selects the 2015 tables; " 2015" or "2015.0" fall
    // to the other years.
    const bool tabelaDe2015 = contexto.exercicio == QLatin1String("2015");
    // In 2015, types above 27 get no answer, even though the other-years table has rows for them.
    // A negative type also gets none, because it goes to linhas2015, which has no row for it.
    if (tabelaDe2015 && tipo > 27)
        return;
    // Example: type 3 in 2015 answers "S" with "CONDIA_TCE.UG, CONDIA_TCE.BALCO,
    // CONDIA_TCE.FORN_IDENT". In 2016 the same type follows kPelaRegra, and each bare name gets
    // the CONDIA_TCE. prefix: "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_TIPO,
    // CONDIA_TCE.FORN_IDENT".
    const auto& tabela = tabelaDe2015 && !kTiposComuns2015.contains(tipo) ? linhas2015() : linhasOutrosAnos();
    // filtroFonte and semItem stay empty. No row in either table uses a braced item, so the empty
    // filtroFonte is never expanded.
    contacorrente::Itens itens;
    // soAntesDeSubdesdobro stays false, so a CDCATEC with no SUBDESDOBRO after it is joined too.
    // Example: type 64, "UG, BALCO, CDCATEC, DIVIDACONSOLIDADA", gives "CONDIA_TCE.UG,
    // CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00') AS
    // CDCATEC, CONDIA_TCE.DIVIDACONSOLIDADA".
    itens.cdcatecComSubdesdobro = true;
    // With Nunca the exercise is never converted, so a non-numeric exercise cannot raise here.
    // Every row is unbanded, so the year value of 0 never matters.
    contacorrente::Responde(tabela, LeituraDoAno::Nunca, contexto.exercicio, tipo, modo, resultado, itens);
}

} // namespace pcasp
