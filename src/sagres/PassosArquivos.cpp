/*
 * Builds, once, the fixed list of file steps a run walks in order. Each step pairs a file name and
 * caption with a writer bound at compile time to a data-module method that takes the error log.
 * The list also records which of the module's two status fields the step leaves. After a writer
 * runs, StatusDoPasso reads that field from the same module the writer used, so the two must be
 * called on one TdmGeraArquivoTxt.
 */
#include "sagres/PassosArquivos.h"

#include "sagres/uDm_GeraArquivoTxt.h"

namespace sagres {

namespace {

// A step whose writer is a method of the data module taking the error log.
template <void (TdmGeraArquivoTxt::*Escritor)(platform::ClientDataSet&)>
void comLog(TdmGeraArquivoTxt& dm, platform::ClientDataSet& erros)
{
    (dm.*Escritor)(erros);
}

// Name and caption are decoded as UTF-8 because captions carry accents. The writer may be left
// empty; such a step has no writer.
PassoArquivo passo(const char* arquivo, const char* legenda,
                   std::function<void(TdmGeraArquivoTxt&, platform::ClientDataSet&)> escritor = {})
{
    return {QString::fromUtf8(arquivo), QString::fromUtf8(legenda), std::move(escritor)};
}

} // namespace

// A function-local static is built on the first call, and the language makes that initialization
// thread-safe; later calls return the same list.
const QList<PassoArquivo>& PassosArquivos()
{
    static const QList<PassoArquivo> passos = [] {
        // The order here is the run order. Captions keep the court's numbers, so 6, 8 to 10, 42
        // and 45 to 50 have no step. Trailing spaces in some captions are part of the text shown.
        // The list holds 41 entries.
        QList<PassoArquivo> p = {
            passo("Orcamento.txt", "1. ORCAMENTO", comLog<&TdmGeraArquivoTxt::Orcamento>),
            passo("UnidadeOrcamentaria.txt", "2. UNIDADE ORCAMENTARIA",
                  comLog<&TdmGeraArquivoTxt::UnidadeOrcamentaria>),
            passo("Programas.txt", "3. PROGRAMAS", comLog<&TdmGeraArquivoTxt::Programas>),
            passo("Acao.txt", "4. AÇÃO", comLog<&TdmGeraArquivoTxt::Acao>),
            passo("Dotacao.txt", "5. DOTAÇÃO", comLog<&TdmGeraArquivoTxt::Dotacao>),
            passo("CadastroContas.txt", "7. CADASTRO DE CONTA BANCÁRIA",
                  comLog<&TdmGeraArquivoTxt::CadastroContas>),
            passo("PrevisaoReceita.txt", "11. RECEITA PREVISTA ", comLog<&TdmGeraArquivoTxt::PrevisaoReceita>),
            passo("AtualizacaoOrcamentaria.txt", "12. ATUALIZACAO ORCAMENTARIA ",
                  comLog<&TdmGeraArquivoTxt::AtualizacaoOrcamentaria>),
            passo("NormaAtualizacao.txt", "13. NORMA ATUALIZAÇÃO ", comLog<&TdmGeraArquivoTxt::NormaAtualizacao>),
            passo("Empenhos.txt", "14. EMPENHOS ", comLog<&TdmGeraArquivoTxt::Empenhos>),
            passo("EmpenhoEstorno.txt", "15. EMPENHO ESTORNO ", comLog<&TdmGeraArquivoTxt::EmpenhoEstorno>),
            passo("EmpenhoReforco.txt", "16. EMPENHO REFORÇO", comLog<&TdmGeraArquivoTxt::EmpenhoReforco>),
            passo("Liquidacao.txt", "17. LIQUIDACAO ", comLog<&TdmGeraArquivoTxt::Liquidacao>),
            passo("Pagamentos.txt", "18. PAGAMENTOS ", comLog<&TdmGeraArquivoTxt::Pagamentos>),
            passo("ItemPagamento.txt", "19. ITENS DOS PAGAMENTOS ", comLog<&TdmGeraArquivoTxt::ItemPagamento>),
            passo("Retencao.txt", "20. RETENCAO ", comLog<&TdmGeraArquivoTxt::Retencao>),
            passo("ReceitaOrcamentaria.txt", "21. RECEITAORCAMENTARIA",
                  comLog<&TdmGeraArquivoTxt::ReceitaOrcamentaria>),
            passo("ReceitaExtra.txt", "22. RECEITAEXTRA",
                  comLog<&TdmGeraArquivoTxt::ReceitaExtra>),
            passo("DespesaExtra.txt", "23. DESPESAEXTRA",
                  comLog<&TdmGeraArquivoTxt::DespesaExtra>),
            passo("RestosInscritos.txt", "24. RESTOSINSCRITOS",
                  comLog<&TdmGeraArquivoTxt::RestosInscritos>),
            passo("EstornoRestos.txt", "25. ESTORNO DE RESTOS",
                  comLog<&TdmGeraArquivoTxt::EstornoRestos>),
            passo("PagamentosRestos.txt", "26. PAGAMENTOSRESTOS",
                  comLog<&TdmGeraArquivoTxt::PagamentosRestos>),
            passo("ItemPagamentosRestos.txt", "27. ITEM PAGAMENTOS RESTOS",
                  comLog<&TdmGeraArquivoTxt::ItemPagamentosRestos>),
            passo("RetencaoRestos.txt", "28. RETENCAORESTOS",
                  comLog<&TdmGeraArquivoTxt::RetencaoRestos>),
            passo("ConciliacaoBancaria.txt", "29. CONCILIACAOBANCARIA",
                  comLog<&TdmGeraArquivoTxt::ConciliacaoBancaria>),
            passo("SaldoInicial.txt", "30. SALDOINICIAL",
                  comLog<&TdmGeraArquivoTxt::SaldoInicial>),
            passo("SaldoMensal.txt", "31. SALDOMENSAL",
                  comLog<&TdmGeraArquivoTxt::SaldoMensal>),
            passo("Fornecedores.txt", "32. FORNECEDORES",
                  comLog<&TdmGeraArquivoTxt::Fornecedores>),
            passo("PagamentoEstorno.txt", "33. PAGAMENTO ESTORNO",
                  comLog<&TdmGeraArquivoTxt::PagamentoEstorno>),
            passo("LiquidacaoEstorno.txt", "34. LIQUIDACAO ESTORNO",
                  comLog<&TdmGeraArquivoTxt::LiquidacaoEstorno>),
            passo("PagamentoRestoEstorno.txt", "35. PAGAMENTOS RESTO ESTORNO",
                  comLog<&TdmGeraArquivoTxt::PagamentoRestoEstorno>),
            passo("AgentePolitico.txt", "36. AGENTE POLITICO", comLog<&TdmGeraArquivoTxt::AgentePolitico>),
            passo("Ordenador.txt", "37. ORDENADOR", comLog<&TdmGeraArquivoTxt::Ordenador>),
            passo("Gestor.txt", "38. GESTOR", comLog<&TdmGeraArquivoTxt::Gestor>),
            passo("TecnicoResponsavel.txt", "39. TÉCNICO RESPONSÁVEL",
                  comLog<&TdmGeraArquivoTxt::TecnicoResponsavel>),
            passo("TransferenciaRecebida.txt", "40. TRANSFERENCIAS RECEBIDAS",
                  comLog<&TdmGeraArquivoTxt::TransferenciaRecebida>),
            passo("TransferenciaConcedida.txt", "41. TRANSFERENCIAS CONCEDIDAS",
                  comLog<&TdmGeraArquivoTxt::TransferenciaConcedida>),
            passo("LiquidacaoRestos.txt", "43. LIQUIDACAO DE RESTOS ",
                  comLog<&TdmGeraArquivoTxt::LiquidacaoRestos>),
            passo("LiquidacaoRestosEstorno.txt", "44. LIQUIDACAO ESTORNO",
                  comLog<&TdmGeraArquivoTxt::LiquidacaoRestosEstorno>),
            passo("ContribuicaoPrevidenciariaPatronal.txt", "51. CONTRIBUIÇÃO PREVIDÊNCIARIA PATRONAL",
                  comLog<&TdmGeraArquivoTxt::ContribuicaoPrevidenciariaPatronal>),
            passo("ContribuicaoPrevidenciariaSegurado.txt", "52. CONTRIBUIÇÃO PREVIDÊNCIARIA SEGURADO",
                  comLog<&TdmGeraArquivoTxt::ContribuicaoPrevidenciariaSegurado>),
        };
        // Only the entry whose file is exactly "Fornecedores.txt" is flagged. Renaming that file
        // here would leave every step reading STATUS_TXT.
        for (PassoArquivo& passoFornecedor : p)
            passoFornecedor.statusFornecedor = passoFornecedor.arquivo == QLatin1String("Fornecedores.txt");
        return p;
    }();
    return passos;
}

// Which field is read depends only on the step's flag, and the field keeps whatever its writer
// last set.
QString StatusDoPasso(const PassoArquivo& passo, const TdmGeraArquivoTxt& dm)
{
    return passo.statusFornecedor ? dm.STATUS_TXT_FORNECEDOR : dm.STATUS_TXT;
}

} // namespace sagres
