// File 35 of the monthly set: the reversals of payments of carried-over
// commitments ("PagamentoRestoEstorno.txt"), each naming the payment of the
// sub-commitment it reverses. A commitment without a resource source is
// logged once per commitment number and still written.

#include "platform/text.h"
#include "sagres/ArquivoSagres.h"
#include "sagres/CampoEmpenho.h"
#include "sagres/CampoValor.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uFormatacaoSagres.h"

using namespace sagres;

namespace {

// Selects each negative payment share of a carried-over commitment (allocation BALCO starting with
// 3211) in the period, ordered by column 5, NEMPG.
QString consultaPagamentoRestoEstorno(TdmGeraArquivoTxt& dm)
{
    // Rows are not summed: each share becomes its own record with VALOR negated, so a share of -80
    // is read as 80. UNIDADE prefers the commitment's CODLO_ANT over the allocation's unit, and
    // the source prefers the commitment's FONRO. The inner join to DESSUB keeps only shares with a
    // matching sub-commitment row. That row's NUMSUBA leads the ID subquery to a payment share of
    // the same commitment, and ID is null when none matches.
    return QStringLiteral(
               "SELECT DISTINCT "
               "(SELECT FIRST 1 R.ID FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = S.PKEMP AND R.NUMSUB = S.NUMSUBA) AS ID, "
               "A.ORDPG, A.ITEM, A.PKEMP, A.NEMPG, A.NUMSUB, A.DESCO, A.ANULA, A.CONTA, B.DATAE, A.CHEQN, "
               "(A.VALOR*-1) AS VALOR, A.DTLAN, A.EMPRESA, COALESCE(B.CODLO_ANT, C.CODLO) AS UNIDADE, E.BALCO, "
               "E.EMPRESA AS EMPRESA_CONTA, "
               "CASE WHEN A.NUMSUB = 0 THEN (SELECT FIRST 1 X.DOCUM FROM DESPES X WHERE X.PKEMP = A.PKEMP) "
               "ELSE (SELECT FIRST 1 Y.DOC FROM DESSUB Y WHERE Y.PKEMP = A.PKEMP) END AS NRNOTA, "
               "COALESCE(B.FONRO, C.FONRO) AS VINCODIGO_TCE "
               "FROM RATEIO_PAGAMENTO A "
               "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
               "INNER JOIN DESFOR D ON D.CODIF = B.CODIF "
               "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
               "INNER JOIN DESCON E ON E.CONTA = A.CONTA "
               "INNER JOIN DESSUB S ON S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUB "
               "WHERE (A.DTLAN >= :DTINI AND A.DTLAN <= :DTFIM)  AND (A.VALOR < 0)  AND (C.BALCO LIKE '3211%') ")
        + dm.FiltroEmpresa(QStringLiteral("C"))
        + QStringLiteral(" ORDER BY 5");
}

// Returns without logging when VINCODIGO_TCE, once trimmed, still holds a digit. For example,
// "0101" passes, while empty, blank or "ABC" log the error below.
void verificaFonteRecurso(ContextoRegistro& r)
{
    if (!SomenteDigitos(platform::trimWin(r.texto("VINCODIGO_TCE"))).isEmpty())
        return;
    // Names the commitment in the error as "EMPENHO: " followed by NEMPG as read.
    r.Erro(QStringLiteral("ESTORNO PAGAMENTOS RESTOS"), QStringLiteral("EMPENHO: ") + r.texto("NEMPG"),
           QString::fromUtf8("RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO NÃO PREENCHIDOS"),
           QString::fromUtf8("INFORME NESSE MÓDULO NO MENU \"RELACIONAMENTO DAS TABELAS\"> "
                             "\"RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO\""));
}

// The year is taken from the commitment's DATAE, the commitment number uses 10 characters, and the
// already negated amount goes through CampoValorComSinal.
const EscritorSagres kPagamentoRestoEstorno = {
    .arquivo = {35, QStringLiteral("PagamentoRestoEstorno.txt")},
    .consulta = consultaPagamentoRestoEstorno,
    .verifica = verificaFonteRecurso,
    .chave = ChaveEmpenho,
    .layout = {
        {4, [](ContextoRegistro& r) { return CampoAno(r, "DATAE"); }},
        {10, [](ContextoRegistro& r) { return CampoUnidade(r, "UNIDADE"); }},
        {10, [](ContextoRegistro& r) { return CampoEmpenho(r, 10); }},
        // the payment the reversed sub-commitment refers to; none gives zeros
        {7, [](ContextoRegistro& r) { return NumeroSemPontos(r.texto("ID"), 7); }},
        {8, [](ContextoRegistro& r) { return DataDDMMAAAA(r.data("DTLAN")); }},
        {16, [](ContextoRegistro& r) { return CampoValorComSinal(ValorColuna(r, "VALOR")); }},
        {150, [](ContextoRegistro&) { return QStringLiteral("NADA INFORMADO"); }},
    },
};

} // namespace

// Hands the file-35 writer and cdsXML_Erros to ExecutaEscritor together with this data module.
void TdmGeraArquivoTxt::PagamentoRestoEstorno(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros, kPagamentoRestoEstorno);
}
