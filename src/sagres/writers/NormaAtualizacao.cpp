// File 13 of the monthly set: the decrees of the month that authorise the
// budget amendments ("NormaAtualizacao.txt").

#include "platform/text.h"
#include "sagres/ArquivoSagres.h"
#include "sagres/NumeroNorma.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uFormatacaoSagres.h"

using namespace sagres;

namespace {

const EscritorSagres kNormaAtualizacao = {
    .arquivo = {13, QStringLiteral("NormaAtualizacao.txt")},
    // Every decree of the period, whatever the entity; one without a law of
    // its own takes the budget law.
    .consulta = [](TdmGeraArquivoTxt&) {
        return QStringLiteral("SELECT DECRETO, '1' AS TIPO_DECRETO, COALESCE(LEI, (SELECT FIRST 1 PARAMORC.LEI "
                              "FROM PARAMORC)) AS \"LEI\", DTLAN FROM CADDECRETO WHERE (DTLAN >= :DTINI AND DTLAN <= :DTFIM)");
    },
    .verifica = [](ContextoRegistro& r) {
        if (platform::trimWin(r.texto("LEI")).isEmpty())
            r.Erro(QStringLiteral("DECRETOS"), TdmGeraArquivoTxt::ValorOuVazio(r.texto("DECRETO")),
                   QStringLiteral("NUMERO DA LEI INVALIDO"),
                   QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA, 6-MONUTENCAO DE DOTACAO, 1-SUPLEMENTACAO"));
    },
    .layout = {
        {4, [](ContextoRegistro& r) { return r.dm().Mexer; }},
        {9, [](ContextoRegistro& r) { return NumeroNorma(r.texto("DECRETO"), r.dm().Mexer); }},
        {9, [](ContextoRegistro& r) { return NumeroNorma(r.texto("LEI"), r.dm().Mexer); }},
        {8, [](ContextoRegistro& r) { return DataDDMMAAAA(r.data("DTLAN")); }},
        {1, [](ContextoRegistro& r) { return NumeroSemPontos(r.texto("TIPO_DECRETO"), 1); }},
    },
};

} // namespace

void TdmGeraArquivoTxt::NormaAtualizacao(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros, kNormaAtualizacao);
}
