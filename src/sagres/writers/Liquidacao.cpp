// Files 17 and 18 of the monthly set: the liquidations of the year's own
// commitments ("Liquidacao.txt") and the payments of the month, one record
// per commitment, sub-commitment and date ("Pagamentos.txt").

#include "sagres/ArquivoSagres.h"
#include "sagres/CampoEmpenho.h"
#include "sagres/CampoValor.h"
#include "sagres/DescricaoHistorico.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uFormatacaoSagres.h"

using namespace sagres;

namespace {

// Builds an inclusive date-range condition on the given column against the :DTINI and :DTFIM
// parameters. For example, entre("A.DATAE") gives "(A.DATAE BETWEEN :DTINI AND :DTFIM)", which
// both queries here place straight after their WHERE.
QString entre(const QString& coluna)
{
    return QStringLiteral("(") + coluna + QStringLiteral(" BETWEEN :DTINI AND :DTFIM)");
}

// ---------------------------------------------------------------- Liquidacao.txt

const EscritorSagres kLiquidacao = {
    .arquivo = {17, QStringLiteral("Liquidacao.txt")},
    .consulta = [](TdmGeraArquivoTxt& dm) {
        // Gives one row per unit, commitment, sub-commitment, date, product text and resource
        // source, with VADEM summed over the rest; GROUP BY 1 to 6 names those six select columns
        // by position. Only positive VADEM is taken, so reversals stay out. The explicit "OR
        // B.BALCO IS NULL" is needed because NOT LIKE on a null BALCO is unknown and would drop
        // the row. COALESCE prefers the commitment's source and falls back to the allocation's.
        // The inner joins to DESFOR and VINCODIGO leave out commitments without a matching
        // supplier or link code.
        return QStringLiteral("SELECT B.CODLO AS UNIDADE, P.NEMPG, A.NUMSUB, A.DATAE, A.PRODU, "
                              "COALESCE(P.FONRO, B.FONRO) AS VINCODIGO_TCE, SUM(A.VADEM) AS VADEM "
                              "FROM VIEWLIQ A "
                              "INNER JOIN DESPES P ON P.PKEMP = A.PKEMP "
                              "INNER JOIN DESDIS B ON B.FICHA = P.FICHA "
                              "INNER JOIN DESFOR C ON C.CODIF = P.CODIF "
                              "INNER JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO "
                              "WHERE ")
            + entre(QStringLiteral("A.DATAE"))
            + QStringLiteral(" AND (B.EXTRA = 'N') AND (NOT B.BALCO LIKE '3211%' OR B.BALCO IS NULL) "
                             "AND (A.VADEM > 0) ")
            + dm.FiltroEmpresa(QStringLiteral("B")) + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6");
    },
    .chave = ChaveEmpenho,
    .layout = CamposSubEmpenho() + Layout{
        {8, [](ContextoRegistro& r) { return DataDDMMAAAA(r.data("DATAE")); }},
        {16, [](ContextoRegistro& r) { return CampoValor(ValorColuna(r, "VADEM")); }},
        {1, [](ContextoRegistro&) { return QStringLiteral("9"); }},
        {44, [](ContextoRegistro&) { return NumeroSemPontos(QStringLiteral("0"), 44); }},
        {510, [](ContextoRegistro& r) {
             // After the sub-commitment fields come, in order: date, amount, a fixed "9", a
             // 44-wide zero field, this 510-wide product text (with NADA INFORMADO passed as its
             // default) and the 8-wide resource source.
             return DescricaoOuPadrao(r.texto("PRODU"), 510, QStringLiteral("NADA INFORMADO"));
         }},
        {8, [](ContextoRegistro& r) { return TdmGeraArquivoTxt::FonteRecurso6(r.texto("VINCODIGO_TCE")); }},
    },
};

// ---------------------------------------------------------------- Pagamentos.txt

QString consultaPagamentos(TdmGeraArquivoTxt& dm)
{
    // Computed once and appended to both branches of the union. Both branches alias DESDIS as C,
    // so the same company condition applies to each.
    const QString filtro = dm.FiltroEmpresa(QStringLiteral("C"));
    // The first branch gives payment shares with positive VALOR. The second gives withholdings
    // (negative VAREC) on sub-commitments whose DESCSUB row has COMP = 'S', counting an empty or
    // null NUMSUB as sub-commitment 1. The casts give both branches the same column types, so
    // UNION merges a payment and a withholding on the same unit, commitment, sub-commitment and
    // date into one row. No amount is selected.
    return QStringLiteral(
               "SELECT DISTINCT CAST(C.CODLO AS VARCHAR(8)) AS UNIDADE, CAST(B.NEMPG AS INTEGER) AS NEMPG, "
               "CAST(A.NUMSUB AS INTEGER) AS NUMSUB, CAST(A.DTLAN AS DATE) AS DTLAN "
               "FROM RATEIO_PAGAMENTO A "
               "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
               "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
               "LEFT JOIN TABUNIDADE T ON T.CODLO = C.CODLO "
               "WHERE ")
        + entre(QStringLiteral("A.DTLAN"))
        + QStringLiteral(" AND (C.EXTRA = 'N') AND (A.VALOR > 0) ") + filtro
        + QStringLiteral(
              " UNION "
              "SELECT DISTINCT CAST(C.CODLO AS VARCHAR(8)) AS UNIDADE, CAST(B.NEMPG AS INTEGER) AS NEMPG, "
              "CAST(CASE WHEN COALESCE(A.NUMSUB, '') = '' THEN '1' ELSE A.NUMSUB END AS INTEGER) AS NUMSUB, "
              "CAST(A.DTLAN AS DATE) AS DTLAN "
              "FROM RECEIT A "
              // "A.FICHA + 0" keeps the engine off the revenue-sheet index for this
              // join: with it, every withholding of the year range-scanned the
              // month's entries of its sheet (quadratic); without it the two
              // streams meet in a hash join. Same rows.
              "INNER JOIN DESCSUB S ON S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUB AND S.FICHA = A.FICHA + 0 "
              "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
              "INNER JOIN DESFOR E ON E.CODIF = B.CODIF "
              "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
              "INNER JOIN RECDIS D ON D.FICHA = A.FICHA "
              "LEFT JOIN TABUNIDADE T ON T.CODLO = C.CODLO "
              "WHERE ")
        + entre(QStringLiteral("A.DTLAN"))
        + QStringLiteral(" AND (C.EXTRA = 'N') AND (S.COMP = 'S') AND (A.VAREC < 0) ") + filtro
        + QStringLiteral(" ORDER BY 1, 4");
}

// Writes only the sub-commitment fields and the date of each row of consultaPagamentos.
const EscritorSagres kPagamentos = {
    .arquivo = {18, QStringLiteral("Pagamentos.txt")},
    .consulta = consultaPagamentos,
    .chave = ChaveEmpenho,
    .layout = CamposSubEmpenho() + Layout{
        {8, [](ContextoRegistro& r) { return DataDDMMAAAA(r.data("DTLAN")); }},
    },
};

} // namespace

// Hands the file-17 writer and cdsXML_Erros to ExecutaEscritor together with this data module,
// whose FiltroEmpresa shaped the query.
void TdmGeraArquivoTxt::Liquidacao(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros, kLiquidacao);
}

// Hands the file-18 writer and cdsXML_Erros to ExecutaEscritor together with this data module.
void TdmGeraArquivoTxt::Pagamentos(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros, kPagamentos);
}
