// File 12 of the monthly set: the budget amendments of the month
// ("AtualizacaoOrcamentaria.txt"), credits added to or taken from the
// allocations, each with the court's change type.

#include "platform/dataset/clientdataset.h"
#include "platform/text.h"
#include "sagres/ArquivoSagres.h"
#include "sagres/CampoValor.h"
#include "sagres/ClassificacaoPrograma.h"
#include "sagres/ElementoDotacao.h"
#include "sagres/NumeroNorma.h"
#include "sagres/TipoAlteracao.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uFormatacaoSagres.h"

using namespace sagres;

namespace {

// Sums VALOR and DOTAC per allocation classification, decree and IE over :DTINI to :DTFIM. HAVING
// drops groups that cancel out: +500 and −500 under the same decree and IE send nothing. TIPO_ACAO
// maps A.TIPO 1→1 and 2→2, 3 or 4→9, and any other value to null.
QString consultaAtualizacao(TdmGeraArquivoTxt& dm)
{
    return QStringLiteral(
               "SELECT C.CODLO AS UNIDADE, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV, C.CREDITO, "
               "B.DECRETO, '1' AS TIPO_DECRETO, B.IE, C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO, "
               "C.FONRO AS VINCODIGO_TCE, "
               "CASE WHEN A.TIPO = '1' THEN '1' WHEN A.TIPO = '2' THEN '2' "
               "WHEN A.TIPO IN ('3', '4') THEN '9' END AS TIPO_ACAO, "
               "SUM(COALESCE(B.VALOR, 0)) AS VALOR, SUM(COALESCE(C.DOTAC, 0)) AS DOTAC "
               "FROM DESDIS C "
               "INNER JOIN DESALD B ON B.FICHA = C.FICHA "
               "INNER JOIN CADDECRETO D ON D.DECRETO = B.DECRETO "
               "INNER JOIN TABPROJATIV A ON A.PROJATIV = C.PROJATIV "
               "WHERE B.DTLAN BETWEEN :DTINI AND :DTFIM")
        + dm.FiltroEmpresa(QStringLiteral("C"))
        + QStringLiteral(" GROUP BY C.CODLO, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, C.PROJATIV, C.CREDITO, "
                         "B.DECRETO, B.IE, C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO, C.FONRO, A.TIPO "
                         "HAVING SUM(COALESCE(B.VALOR, 0)) <> 0");
}

QString tipoAlteracao(ContextoRegistro& r)
{
    // Passes the trimmed IE, whether the summed DOTAC is non-zero, and the summed VALOR. An empty
    // result means the combination has no change type.
    return TipoAlteracao(platform::trimWin(r.texto("IE")), ValorColuna(r, "DOTAC") != 0, ValorColuna(r, "VALOR"));
}

// A kind of amendment outside the court's table has no change type: the
// record carries "00" and the log names the decree and the kind.
void verificaTipo(ContextoRegistro& r)
{
    // This is the same call that fills the record's two-character field, so the log and the record
    // always agree.
    if (!tipoAlteracao(r).isEmpty())
        return;
    r.Erro(QStringLiteral("ATUALIZACAO ORCAMENTARIA"),
           QStringLiteral("DECRETO: ") + TdmGeraArquivoTxt::ValorOuVazio(r.texto("DECRETO"))
               + QStringLiteral(" - IE: ") + TdmGeraArquivoTxt::ValorOuVazio(r.texto("IE")),
           QString::fromUtf8("TIPO DE ALTERAÇÃO ORÇAMENTÁRIA INVÁLIDO"),
           QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA, 6-MONUTENCAO DE DOTACAO"));
}

// The record of an amendment row as its checks name it.
QString chaveDecreto(ContextoRegistro& r)
{
    return QStringLiteral("DECRETO: ") + TdmGeraArquivoTxt::ValorOuVazio(r.texto("DECRETO"))
        + QStringLiteral(" - IE: ") + TdmGeraArquivoTxt::ValorOuVazio(r.texto("IE"));
}

// Built on every call because `verifica` captures `erros` by reference. The writer is used only
// inside AtualizacaoOrcamentaria, while that dataset is alive.
EscritorSagres escritorAtualizacao(platform::ClientDataSet& erros)
{
    return {
        .arquivo = {12, QStringLiteral("AtualizacaoOrcamentaria.txt")},
        .consulta = consultaAtualizacao,
        .verifica = [&erros](ContextoRegistro& r) {
            // The checks run in this order: change type, element, then funding source. A row can
            // log all three.
            verificaTipo(r);
            VerificaElementoDotacao(r, erros);
            if (platform::trimWin(r.texto("VINCODIGO_TCE")).isEmpty())
                ErroDotacao(r, erros, QString::fromUtf8("FONTE DE RECURSO DE DESPESA INVÁLIDO"));
        },
        .chave = chaveDecreto,
        .layout = CamposDotacao() + Layout{
            {1, [](ContextoRegistro& r) { return NumeroSemPontos(r.texto("TIPO_DECRETO"), 1); }},
            {9, [](ContextoRegistro& r) { return NumeroNorma(r.texto("DECRETO"), r.dm().Mexer); }},
            {2, [](ContextoRegistro& r) { return NumeroSemPontos(tipoAlteracao(r), 2); }},
            {1, [](ContextoRegistro& r) { return NumeroSemPontos(r.texto("CATEGORIA"), 1); }},
            {1, [](ContextoRegistro& r) { return NumeroSemPontos(r.texto("GRUPO"), 1); }},
            {2, [](ContextoRegistro& r) { return NumeroSemPontos(r.texto("MODALIDADE"), 2); }},
            {2, [](ContextoRegistro& r) { return NumeroSemPontos(ElementoDotacao(r.texto("ELEMENTO")), 2); }},
            {16, [](ContextoRegistro& r) { return CampoValor(ValorColuna(r, "VALOR")); }},
        },
    };
}

} // namespace

void TdmGeraArquivoTxt::AtualizacaoOrcamentaria(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros, escritorAtualizacao(cdsXML_Erros));
}
