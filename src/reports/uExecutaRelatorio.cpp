#include "reports/uExecutaRelatorio.h"

#include "reports/uDespachoAnexos.h"
#include "reports/uDm_Relatorio.h"
#include "reports/uTabelaRelatorios.h"

namespace reports {

namespace {

// "ANEXO VII - Razão de Banco/Caixa": the catalogue's own words for the item.
QString NomeDoRelatorio(const LinhaRelatorio& linha)
{
    const auto& itens = ItensCatalogo();
    if (linha.item < 0 || linha.item >= int(itens.size()))
        return linha.codigo;
    const ItemCatalogo& item = itens[std::size_t(linha.item)];
    const QString anexo = QString::fromUtf8(item.anexo);
    const QString demonstrativo = QString::fromUtf8(item.demonstrativo);
    return anexo == QLatin1String("...") ? demonstrativo : anexo + QStringLiteral(" - ") + demonstrativo;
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
    if (saida.usaDialogo && linha.dialogo)
        linha.dialogo(saida.janela, *modulo);
    else
        modulo->imprime();
}

} // namespace reports
