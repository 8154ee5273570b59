// Files 19 and 20 of the monthly set: the items of the month's payments of
// the year's own commitments, with paying account, financial document and
// resource source ("ItemPagamento.txt"), and the withholdings of those
// payments ("Retencao.txt").

#include "platform/text.h"
#include "sagres/ArquivoSagres.h"
#include "sagres/CampoEmpenho.h"
#include "sagres/CampoValor.h"
#include "sagres/DocumentoFinanceiro.h"
#include "sagres/TipoDocFinanceiro.h"
#include "sagres/TipoRetencao.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uFormatacaoSagres.h"

using namespace sagres;

namespace {

// ---------------------------------------------------------------- ItemPagamento.txt

QString consultaItens(TdmGeraArquivoTxt& dm)
{
    return QStringLiteral("SELECT C.CODLO AS UNIDADE, A.NEMPG, A.NUMSUB, A.CONTA, A.CHEQN, E.BANCO, E.AGENCIA, "
                          "COALESCE(B.FONRO, C.FONRO) AS VINCODIGO_TCE, E.CLASSPI, A.ITEM, E.BALCO, ")
        + SqlTipoDocFinanceiro(dm.tiposDocFinanceiro(), QStringLiteral("F"), QStringLiteral("G"))
        + QStringLiteral(" AS TIPODOCFINAN, A.DESFOR_PIX, SUM(A.VALOR) AS VALOR "
                         "FROM RATEIO_PAGAMENTO A "
                         "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                         "INNER JOIN DESFOR D ON D.CODIF = B.CODIF "
                         "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                         "INNER JOIN DESCON E ON E.CONTA = A.CONTA "
                         "INNER JOIN TIPO_DOC_FINANCEIRO F ON F.CODIGO = A.TIPODOCFINAN "
                         "INNER JOIN DESCON_DETALHE G ON G.CONTA = A.CONTA AND G.CONTAD = A.CONTAD "
                         "WHERE ")
        + dm.FiltroPeriodo(QStringLiteral("A.DTLAN"))
        + QStringLiteral("AND (C.EXTRA = 'N') "
                         "AND (NOT C.BALCO LIKE '3211%' OR C.BALCO IS NULL) "
                         "AND (A.VALOR > 0) "
                         "AND (A.CHEQN <> 'DESCONTO') ")
        + dm.FiltroEmpresa(QStringLiteral("C"))
        + QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,13 ORDER BY 1,2,3,10");
}

const EscritorSagres kItemPagamento = {
    .arquivo = {19, QStringLiteral("ItemPagamento.txt")},
    .consulta = consultaItens,
    .chave = ChaveEmpenho,
    .layout = CamposSubEmpenho()
        + Layout{{16, [](ContextoRegistro& r) { return CampoValor(ValorColuna(r, "VALOR")); }}}
        + CamposContaPagadora() + Layout{{7, [](ContextoRegistro& r) { return r.numero("ITEM", 7); }}}
        + CamposTipoDocumento(),
};

// ---------------------------------------------------------------- Retencao.txt

QString consultaRetencoesPagamento(TdmGeraArquivoTxt& dm)
{
    return QStringLiteral(
               "SELECT DISTINCT T.CODLO AS UNIDADE, B.NEMPG, "
               "CASE WHEN COALESCE(A.NUMSUB, '') = '' THEN '1' ELSE A.NUMSUB END AS NUMSUB, ")
        + SqlTipoRetencao(QStringLiteral("D.CODRE"))
        + QStringLiteral(" AS TIPO, SUM(S.VALOR) AS VAREC, "
               "CASE WHEN SUM(A.VAREC) > 0 THEN '1' WHEN SUM(A.VAREC) < 0 THEN '2' END AS TIPOLANC "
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
        + dm.FiltroPeriodo(QStringLiteral("A.DTLAN")) + dm.FiltroEmpresa(QStringLiteral("C"))
        + QStringLiteral(" AND (C.EXTRA = 'N')  AND (S.COMP = 'S') GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3");
}

const EscritorSagres kRetencao = {
    .arquivo = {20, QStringLiteral("Retencao.txt")},
    .consulta = consultaRetencoesPagamento,
    .chave = ChaveEmpenho,
    .layout = CamposSubEmpenho() + Layout{
        {16, [](ContextoRegistro& r) { return CampoValorComSinal(ValorColuna(r, "VAREC")); }},
        {2, [](ContextoRegistro& r) { return r.numero("TIPO", 2); }},
        {1, [](ContextoRegistro& r) { return r.numero("TIPOLANC", 1); }},
    },
};

} // namespace

void TdmGeraArquivoTxt::ItemPagamento(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros, kItemPagamento);
}

void TdmGeraArquivoTxt::Retencao(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros, kRetencao);
}
