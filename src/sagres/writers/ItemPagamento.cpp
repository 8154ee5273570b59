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

// Each withholding of the month's payments is sent once, however many revenue
// entries collect it in the period (an entry reversed and made again, a
// collection in two parts): the entries are summed per withholding key
// (commitment, sub-commitment, sheet) first, and each key then takes its
// withholdings' sum once, so that neither side counts once per row of the
// other. The amount is the withholdings' own, the entry kind the sign of
// their entries' net. The withholdings are looked up by the keys of the
// month's entries, so the year's withholdings are not read; a key with no
// withholding to report has no sum and gives no record, and a withholding
// whose value is missing counts as zero, as the amount field writes it.
QString consultaRetencoesPagamento(TdmGeraArquivoTxt& dm)
{
    return QStringLiteral(
               "SELECT DISTINCT T.CODLO AS UNIDADE, B.NEMPG, "
               "CASE WHEN COALESCE(A.NUMSUB, '') = '' THEN '1' ELSE A.NUMSUB END AS NUMSUB, ")
        + SqlTipoRetencao(QStringLiteral("D.CODRE"))
        + QStringLiteral(" AS TIPO, SUM(A.VALOR) AS VAREC, "
               "CASE WHEN SUM(A.VAREC) > 0 THEN '1' WHEN SUM(A.VAREC) < 0 THEN '2' END AS TIPOLANC "
               "FROM (SELECT L.PKEMP, L.NUMSUB, L.FICHA, L.VAREC, "
               "(SELECT SUM(COALESCE(S.VALOR, 0)) FROM DESCSUB S "
               "WHERE S.PKEMP = L.PKEMP AND S.NUMSUB = L.NUMSUB AND S.FICHA = L.FICHA AND S.COMP = 'S') AS VALOR "
               "FROM (SELECT R.PKEMP, R.NUMSUB, R.FICHA, SUM(R.VAREC) AS VAREC FROM RECEIT R WHERE ")
        + dm.FiltroPeriodo(QStringLiteral("R.DTLAN"))
        + QStringLiteral(
               "GROUP BY 1, 2, 3) L) A "
               "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
               "INNER JOIN DESFOR E ON E.CODIF = B.CODIF "
               "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
               "INNER JOIN RECDIS D ON D.FICHA = A.FICHA "
               "LEFT JOIN TABUNIDADE T ON T.CODLO = C.CODLO "
               "WHERE (A.VALOR IS NOT NULL) AND (C.EXTRA = 'N') ")
        + dm.FiltroEmpresa(QStringLiteral("C")) + QStringLiteral(" GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3");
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
