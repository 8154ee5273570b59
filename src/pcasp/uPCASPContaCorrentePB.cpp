// The conta-corrente catalogue of PB: types 0 to 10. The keys join the
// parts zero-padded into one text; type 3's key changes from 2022, types 4,
// 5 and 6's from 2017, and type 4's names and select list from 2022. The
// exercise is read only for those.

#include "pcasp/uPCASPContaCorrente.h"
#include "pcasp/uPCASPContaCorrenteLinhas.h"

namespace pcasp {

namespace {

using contacorrente::kDaquiEmDiante;
using contacorrente::kSempre;
using contacorrente::kPelaRegra;
using contacorrente::Linha;

// Rows for one type can split what they give. A row with names and a select list but a nullptr key
// spans all years, while rows with nullptr names and select list supply only the key for a band of
// years. Type 4 splits twice, so exercise 2019 gets the CODRE, VINCODIGO_TCE names from the band
// ending 2021 and the key from the band starting 2017. For a CODRE starting '95', that key takes
// the first RECORC_DEDUCOES match's CODRE with dots removed and then cut to eight characters.
// Otherwise it takes the first RECDIS.COD_TCE reached through RECTAB. Failing that, CODRE is cut
// to eight characters and then loses its dots, so '1.1.1.2.01' yields '1112' before the
// VINCODIGO_TCE part.
const QList<Linha>& linhasPB()
{
    // Keys pad with RIGHT('0…'||x, n), which keeps the last n characters: NDOC 345 at n = 7 gives
    // '0000345', and a longer value loses its first characters. CODLO instead gets zeros appended
    // and keeps its first five characters, so '12' becomes '12000' and type 2 turns CODLO '12'
    // with NDOC 345 into '120000000345'. Type 9 is the exception and prefixes the zeros, giving
    // '00012'. Since || with NULL yields NULL, a missing CODLO becomes 'XXXXX', and in type 7 a
    // missing FORN_IDENT becomes fourteen zeros. ISF falls back to
    // CONPLA_TCE.IDENTIFICADOR_SUP_FINAN when CONDIA_TCE.ISF is NULL. From 2017, type 5 strips '-'
    // from agency and account and adds one digit: 2 to 7 for six listed BALCO_TCE values,
    // otherwise 1.
    static const QList<Linha> tabela = {
        {{0}, kSempre, kDaquiEmDiante, "UG, BALCO",
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO ",
         "'Sem conta corrente'"},
        {{1}, kSempre, kDaquiEmDiante, "UG, BALCO, ISF",
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ",
         "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"},
        {{2}, kSempre, kDaquiEmDiante, "UG, BALCO, CODLO, NDOC, ANO_DOC",
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODLO, CONDIA_TCE.NDOC ",
         "COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')||RIGHT('0000000'||CONDIA_TCE.NDOC,7)"},
        {{3}, kSempre, kDaquiEmDiante, "UG, BALCO, VINGRUPO, VINCODIGO",
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO ",
         nullptr},
        {{3}, kSempre, 2021, nullptr,
         nullptr,
         "COALESCE(VINCODIGO.VINCODIGO_TCE, '00')"},
        {{3}, 2022, kDaquiEmDiante, nullptr,
         nullptr,
         "CONDIA_TCE.FONCODIGO"},
        {{4}, kSempre, 2021, "UG, BALCO, CODRE, VINCODIGO_TCE",
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODRE, VINCODIGO.VINCODIGO_TCE",
         nullptr},
        {{4}, 2022, kDaquiEmDiante, "UG, BALCO, CODRE, FONCODIGO",
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODRE, CONDIA_TCE.FONCODIGO",
         nullptr},
        {{4}, kSempre, 2016, nullptr,
         nullptr,
         "REPLACE(CONDIA_TCE.CODRE,'.','') "},
        {{4}, 2017, kDaquiEmDiante, nullptr,
         nullptr,
         "case  when CONDIA_TCE.CODRE like '95%' then (select first 1 "
         "                                       left(replace(D.CODRE, '.', ''), 8) "
         "                                        from RECORC_DEDUCOES D "
         "                                        where D.COD_TCE = CONDIA_TCE.CODRE)  else coalesce((select "
         "first 1 RECDIS.COD_TCE                 from RECDIS                 inner join RECTAB on RECDIS.CODRE = "
         "RECTAB.CODRE                 where RECTAB.CODRENUMERO = CONDIA_TCE.CODRE), "
         "(replace(left(CONDIA_TCE.CODRE, 8), '.', ''))) end || VINCODIGO.VINCODIGO_TCE || VINCODIGO.VINCODIGO_TCE"},
        {{5}, kSempre, kDaquiEmDiante, "UG, BALCO, CONTA, ISF",
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CONTA,COALESCE(CONDIA_TCE.ISF, "
         "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ",
         nullptr},
        {{5}, kSempre, 2016, nullptr,
         nullptr,
         "RIGHT('0000000000000'||CONDIA_TCE.CONTA,13)||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) "},
        {{5}, 2017, kDaquiEmDiante, nullptr,
         nullptr,
         "DESCON.BANCO||RIGHT('000000'||replace(DESCON.AGENCIA, '-', ''),"
         "6)||RIGHT('0000000000000'||replace(CONDIA_TCE.CONTA, '-', ''),13)||CASE DESCON_DETALHE.BALCO_TCE WHEN "
         "'111115000' THEN 2 WHEN '111115001' THEN 3 WHEN '111115002' THEN 4 WHEN '111115003' THEN 5 WHEN "
         "'111115004' THEN 6 WHEN '111115099' THEN 7 ELSE 1 END|| COALESCE(CONDIA_TCE.ISF, "
         "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) "},
        {{6}, kSempre, kDaquiEmDiante,
         "UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, VINCODIGO_TCE",
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, "
         "CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDCATEC, VINCODIGO.VINCODIGO_TCE ",
         nullptr},
        {{6}, kSempre, 2016, nullptr,
         nullptr,
         "REPLACE(COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')||RIGHT('00'||CONDIA_TCE.CDFUNCAO,"
         "2)||RIGHT('000'||CONDIA_TCE.CDSUBFUNCAO,3)||RIGHT('0000'||CONDIA_TCE.CDPROGRAMA,"
         "4)||RIGHT('0000'||CONDIA_TCE.CDPROJATIV,4)||CONDIA_TCE.CDCATEC,'.','') "},
        {{6}, 2017, kDaquiEmDiante, nullptr,
         nullptr,
         "REPLACE(COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')||RIGHT('00'||CONDIA_TCE.CDFUNCAO,"
         "2)||RIGHT('000'||CONDIA_TCE.CDSUBFUNCAO,3)||RIGHT('0000'||CONDIA_TCE.CDPROGRAMA,"
         "4)||RIGHT('0000'||CONDIA_TCE.CDPROJATIV,4)||LEFT(CONDIA_TCE.CDCATEC,9),'.','')||VINCODIGO.VINCODIGO_TCE"},
        {{7}, kSempre, kDaquiEmDiante, "UG, BALCO, FORN_IDENT, ISF",
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.FORN_IDENT,COALESCE(CONDIA_TCE.ISF, "
         "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ",
         "COALESCE(RIGHT('00000000000000'||CONDIA_TCE.FORN_IDENT,14), '00000000000000')||COALESCE(CONDIA_TCE.ISF, "
         "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) "},
        {{8}, kSempre, kDaquiEmDiante, "UG, BALCO, CODLO, NDOC, NUMLIQ, ISF",
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODLO, CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC, CONDIA_TCE.NUMLIQ,"
         "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ",
         "CONDIA_TCE.ANO_DOC||COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),"
         "'XXXXX')||RIGHT('0000000'||CONDIA_TCE.NDOC,7)||RIGHT('0000000'||CONDIA_TCE.NUMLIQ,"
         "7)||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"},
        {{9}, kSempre, kDaquiEmDiante, "UG, BALCO, CODLO, NDOC, ANO_DOC",
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODLO,CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC ",
         "COALESCE(RIGHT('00000'||CONDIA_TCE.CODLO,5),'XXXXX')||CONDIA_TCE.NDOC||CONDIA_TCE.ANO_DOC "},
        {{10}, kSempre, kDaquiEmDiante, "UG, BALCO, CDPROGRAMA, CDPROJATIV, EXERC_COMPET",
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CDPROGRAMA,CONDIA_TCE.CDPROJATIV, CONDIA_TCE.EXERC_COMPET",
         "CONDIA_TCE.EXERC_COMPET||CONDIA_TCE.CDPROGRAMA||CONDIA_TCE.CDPROJATIV "},
    };
    // Callers receive the same static list on every call, as a const reference.
    return tabela;
}

} // namespace

// Fills resultado for a PB request through contacorrente::Responde. Unlike PA, it passes no Itens.
void ContaCorrentePB(const ContextoContaCorrente& contexto, int tipo, const QString& modo, QVariant& resultado)
{
    // QuandoHaFaixas fits because only types 3, 4, 5 and 6 have rows bounded by a year. For types
    // 0 to 2 and 7 to 10, every row already spans all years.
    contacorrente::Responde(linhasPB(), contacorrente::LeituraDoAno::QuandoHaFaixas, contexto.exercicio, tipo, modo,
                            resultado);
}

} // namespace pcasp
