/*
 * Saves one list dataset through platform::SaveChanges. It records whether any change was pending
 * once the edit was posted, and chooses which success text the caller shows from that and from who
 * asked for the save.
 */
#include "registrations/SalvaLista.h"

#include "platform/dataset/clientdataset.h"

const QString kInformacoesSalvas = QString::fromUtf8("Informações Salvas Com Sucesso!");
const QString kNadaParaSalvar = QString::fromUtf8("Não há alterações para salvar.");

SalvamentoLista SalvaLista(platform::Connection& conexao, platform::ClientDataSet& lista,
                           const std::function<void()>& antes)
{
    SalvamentoLista s;
    platform::SaveSteps passos;
    // Runs once the save posted the pending edit.
    passos.before = [&] {
        // Stays false if the save stops before calling this step, so a failed save never counts as
        // having changes.
        s.havia = lista.ChangeCount() > 0;
        if (s.havia && antes)
            antes();
    };
    s.resultado = platform::SaveChanges(conexao, {&lista}, passos);
    return s;
}

bool MostraSalvamento(const SalvamentoLista& salvamento, AvisoGravacao aviso, PedidoSalvar pedido, QWidget* pai)
{
    // aviso is a copy, so clearing or replacing its success text does not reach the caller. When
    // nothing was pending, the user gets kNadaParaSalvar and a screen save gets no text.
    if (!salvamento.havia)
        aviso.sucesso = pedido == PedidoSalvar::Usuario ? kNadaParaSalvar : QString();
    return MostraGravacao(salvamento.resultado, aviso, pai);
}
