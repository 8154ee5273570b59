#include "reports/uExecutaRelatorio.h"

#include "reports/uDespachoAnexos.h"
#include "reports/uDm_Relatorio.h"
#include "reports/uTabelaRelatorios.h"

namespace reports {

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
    if (saida.usaDialogo && linha.dialogo)
        linha.dialogo(saida.janela, *modulo);
    else
        modulo->imprime();
}

} // namespace reports
