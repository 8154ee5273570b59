// File 33 of the monthly set: the reversals of payments of the year's own
// budgetary commitments ("PagamentoEstorno.txt"), one record per commitment,
// sub-commitment and date, the amount written positive.

#include "sagres/ArquivoSagres.h"
#include "sagres/CampoEmpenho.h"
#include "sagres/CampoValor.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uFormatacaoSagres.h"

using namespace sagres;

namespace {

// Builds the query for the negative payment shares of commitments whose allocation is neither
// carried over (BALCO not starting with 3211, or null) nor extra-budgetary.
QString consultaPagamentoEstorno(TdmGeraArquivoTxt& dm)
{
    // Groups by commitment date, unit, commitment, sub-commitment and payment date, then negates
    // the sum: entries of -100 and -50 on one key give a VALOR of 150. CHEQN <> 'DESCONTO' also
    // drops rows whose CHEQN is null, because that comparison is then unknown. The inner joins to
    // DESFOR, DESCON and VINCODIGO drop rows with no matching supplier, account or link code.
    return QStringLiteral("SELECT DISTINCT B.DATAE AS DTEMP, C.CODLO AS UNIDADE, A.NEMPG, A.NUMSUB, A.DTLAN, "
                          "(SUM(A.VALOR)*-1) AS VALOR "
                          "FROM RATEIO_PAGAMENTO A "
                          "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                          "INNER JOIN DESFOR D ON D.CODIF = B.CODIF "
                          "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                          "INNER JOIN DESCON E ON E.CONTA = A.CONTA "
                          "INNER JOIN VINCODIGO G ON B.VINGRUPO = G.VINGRUPO AND B.VINCODIGO = G.VINCODIGO "
                          "WHERE (A.DTLAN >= :DTINI AND A.DTLAN <= :DTFIM) AND (C.EXTRA = 'N')  AND (A.VALOR < 0)  "
                          "AND (A.CHEQN <> 'DESCONTO') "
                         " AND (NOT C.BALCO LIKE '3211%' OR C.BALCO IS NULL) ")
        + dm.FiltroEmpresa(QStringLiteral("C"))
        + QStringLiteral(" GROUP BY B.DATAE, C.CODLO, A.NEMPG, A.NUMSUB, A.DTLAN");
}

// The year comes from the commitment's date (DTEMP), not from the reversal's, and the commitment
// number takes 7 characters.
const EscritorSagres kPagamentoEstorno = {
    .arquivo = {33, QStringLiteral("PagamentoEstorno.txt")},
    .consulta = consultaPagamentoEstorno,
    .chave = ChaveEmpenho,
    .layout = {
        {4, [](ContextoRegistro& r) { return CampoAno(r, "DTEMP"); }},
        {10, [](ContextoRegistro& r) { return CampoUnidade(r, "UNIDADE"); }},
        {7, [](ContextoRegistro& r) { return CampoEmpenho(r, 7); }},
        {7, [](ContextoRegistro& r) { return NumeroSemPontos(r.texto("NUMSUB"), 7); }},
        {8, [](ContextoRegistro& r) { return DataDDMMAAAA(r.data("DTLAN")); }},
        {16, [](ContextoRegistro& r) { return CampoValor(ValorColuna(r, "VALOR")); }},
        {150, [](ContextoRegistro&) { return QStringLiteral("NADA INFORMADO"); }},
    },
};

} // namespace

// Hands the file-33 writer and cdsXML_Erros to ExecutaEscritor together with this data module.
void TdmGeraArquivoTxt::PagamentoEstorno(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros, kPagamentoEstorno);
}
