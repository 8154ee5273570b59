/*
 * Runs one report row for a dispatch. The row's factory builds the module, which then gets the
 * connection, the dispatched values, the output settings and the item's caption. Either the row's
 * option dialog or imprime then runs it. The unique_ptr frees the module when the call returns or
 * throws.
 */
#include "reports/uExecutaRelatorio.h"

#include "reports/uDespachoAnexos.h"
#include "reports/uDm_Relatorio.h"
#include "reports/uTabelaRelatorios.h"

namespace reports {

namespace {

// "ANEXO VII - Razão de Banco/Caixa": the catalogue's own words for the item.
QString NomeDoRelatorio(const LinhaRelatorio& linha)
{
    // A code missing from the catalogue names the run by the code itself.
    const int posicao = ItemDoRelatorio(linha.codigo);
    if (posicao < 0)
        return linha.codigo;
    const ItemCatalogo& item = ItensCatalogo()[std::size_t(posicao)];
    return LegendaItem(QString::fromUtf8(item.anexo), QString::fromUtf8(item.demonstrativo));
}

} // namespace

void ExecutaRelatorio(const Despacho& despacho, const PedidoAnexo& pedido, platform::Connection& conexao,
                      const QString& nomeCliente, const SaidaRelatorio& saida)
{
    const LinhaRelatorio& linha = *despacho.relatorio;
    std::unique_ptr<TdmRelatorio> modulo = linha.modulo();
    modulo->GravaConexao(&conexao);
    PreencheModulo(despacho, pedido, *modulo, conexao, nomeCliente);
    modulo->ArquivoPdf = saida.arquivoPdf;
    modulo->Janela = saida.janela;
    modulo->PastaModelos = saida.pastaModelos;
    modulo->Opcoes = saida.opcoes;
    modulo->Nome = NomeDoRelatorio(linha);
    // The dialog runs only when the caller allows it and the row has one; otherwise the module
    // prints at once.
    if (saida.usaDialogo && linha.dialogo)
        linha.dialogo(saida.janela, *modulo);
    else
        modulo->imprime();
}

} // namespace reports
