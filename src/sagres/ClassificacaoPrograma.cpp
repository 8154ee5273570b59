/*
 * Builds the field layouts of the programme classification, the allocation head and the commitment
 * classification. Each layout is a list of widths paired with functions that read the row being
 * written. CamposPrograma sits inside the other two through Layout concatenation, so a change to
 * it shifts every later field of both records.
 */
#include "sagres/ClassificacaoPrograma.h"

#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uFormatacaoSagres.h"

namespace sagres {

namespace {

// Read from the data module on each row. The run sets `zeros` to "000000" before any writer runs,
// so the filler is whatever the module holds at that moment.
QString zeros(ContextoRegistro& r)
{
    return r.dm().zeros;
}

} // namespace

std::function<QString(ContextoRegistro&)> CampoNumero(const char* coluna, int largura)
{
    // Only the pointer `coluna` is captured, so the text it points to must outlive the layout; the
    // string literals passed by this file do.
    return [coluna, largura](ContextoRegistro& r) { return NumeroSemPontos(r.texto(coluna), largura); };
}

Layout CamposPrograma()
{
    return {
        {2, CampoNumero("FUNCAO", 2)},
        {3, CampoNumero("SUBFUNCAO", 3)},
        {4, CampoNumero("PROGRAMA", 4)},
        {6, CampoNumero("PROJATIV", 6)},
        {1, CampoNumero("TIPO_ACAO", 1)},
    };
}

Layout CamposDotacao()
{
    return Layout{
               {4, [](ContextoRegistro& r) { return r.dm().Mexer; }},
               {10, [](ContextoRegistro& r) { return ZerosAEsquerdaCorta(r.texto("UNIDADE"), 10); }},
           }
        + CamposPrograma()
        + Layout{
            {8, [](ContextoRegistro& r) {
                 return NumeroSemPontos(TdmGeraArquivoTxt::FonteRecurso6(r.texto("VINCODIGO_TCE")), 8);
             }},
            {6, zeros},
        };
}

Layout CamposClassificacaoEmpenho()
{
    return CamposPrograma()
        + Layout{
            {6, zeros},
            {1, CampoNumero("CATEGORIA", 1)},
            {1, CampoNumero("GRUPO", 1)},
            {2, CampoNumero("MODALIDADE", 2)},
        };
}

} // namespace sagres
