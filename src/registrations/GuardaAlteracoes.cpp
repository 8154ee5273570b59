/*
 * Keeps a run guard's token held exactly while any watched dataset is being edited or holds posted
 * changes not saved. Each watched dataset gets a listener whose events recompute that state. The
 * listener ids sit in a list parallel to the datasets, index for index, which removal and the
 * destructor rely on. descartaParaContinuar asks before discarding everything, and recusaSaida
 * refreshes the token before the guard answers.
 */
#include "registrations/GuardaAlteracoes.h"

#include <QDialog>

#include "platform/dataset/clientdataset.h"
#include "platform/ui/messagebox.h"

void DescartaAlteracoes(platform::ClientDataSet& lista)
{
    if (!lista.Active())
        return;
    // Cancel ends an edit or insert in progress first, then CancelUpdates drops the changes
    // already posted.
    lista.Cancel();
    lista.CancelUpdates();
}

GuardaAlteracoes::GuardaAlteracoes(QDialog* tela, QList<platform::ClientDataSet*> listas, const QString& botaoSalvar)
    : QObject(tela), m_tela(tela), m_listas(std::move(listas)), m_botao(botaoSalvar),
      m_guarda(new platform::ui::RunGuard(tela, platform::ui::RunGuard::editMessage(botaoSalvar)))
{
    for (platform::ClientDataSet* lista : m_listas)
        m_ouvintes << lista->AddListener([this](platform::ClientDataSet& ds, platform::DataSetEvent evento,
                                                platform::Field*) {
            // Moving through the records (a grid reading them) changes
            // nothing pending.
            if (evento == platform::DataSetEvent::Scrolled || evento == platform::DataSetEvent::FieldChanged)
                return;
            if (evento == platform::DataSetEvent::Destroyed) {
                // A list that goes before the screen is forgotten.
                const qsizetype i = m_listas.indexOf(&ds);
                // Both lists are trimmed at the same index so each remaining listener id still
                // matches its dataset.
                if (i >= 0) {
                    m_listas.removeAt(i);
                    m_ouvintes.removeAt(i);
                }
            }
            atualiza();
        });
}

GuardaAlteracoes::~GuardaAlteracoes()
{
    for (qsizetype i = 0; i < m_listas.size(); ++i)
        m_listas[i]->RemoveListener(m_ouvintes[i]);
}

bool GuardaAlteracoes::pendente() const
{
    for (const platform::ClientDataSet* lista : m_listas)
        if (lista->Active()
            && (lista->ChangeCount() > 0 || lista->State() != platform::DataSetState::Browse))
            return true;
    return false;
}

void GuardaAlteracoes::atualiza()
{
    if (!pendente())
        m_alterando.reset();
    else if (!m_alterando)
        m_alterando.emplace(*m_guarda);
}

bool GuardaAlteracoes::descartaParaContinuar(const QString& acao)
{
    if (!pendente())
        return true;
    const QString pergunta = QString::fromUtf8("Grave (%1) ou cancele a alteração antes de %2.\r\r"
                                               "Descartar as alterações não gravadas e %2 assim mesmo?")
                                 .arg(m_botao, acao);
    // The default button is "Não"; any answer but "Sim" keeps every change and the lists as they
    // are.
    if (platform::ui::question(QString::fromUtf8("Atenção"), pergunta, m_tela, platform::ui::btNo)
        != platform::ui::mrYes)
        return false;
    for (platform::ClientDataSet* lista : m_listas)
        DescartaAlteracoes(*lista);
    return true;
}

bool GuardaAlteracoes::recusaSaida()
{
    // The token is brought up to date first, so the guard answers for the datasets' state now.
    atualiza();
    return m_guarda->refuseWhileRunning();
}
