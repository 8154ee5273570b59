#pragma once
// Changes typed into a list screen are never dropped unasked. While a list
// holds changes not yet saved, Esc and the window's close box leave the
// screen open with "Grave (Salvar) ou cancele a alteração antes de sair.";
// the screen's own leave button is stopped too when the screen asks
// (recusaSaida), else it discards. An action that reads the list again (a
// filter, a reload) asks first. Lists only read, or saved, guard nothing.

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

#include "platform/ui/runguard.h"

class QDialog;
namespace platform {
class ClientDataSet;
}

// Cancels the edit of `lista` and drops its posted changes not saved.
void DescartaAlteracoes(platform::ClientDataSet& lista);

class GuardaAlteracoes : public QObject {
    Q_OBJECT
public:
    // Watches `listas` for `tela` (which owns the guard); `botaoSalvar` is
    // the caption of the screen's save button.
    GuardaAlteracoes(QDialog* tela, QList<platform::ClientDataSet*> listas,
                     const QString& botaoSalvar = QStringLiteral("Salvar"));
    ~GuardaAlteracoes() override;

    // A list being edited, or holding posted changes not saved.
    bool pendente() const;
    // Before `acao` ("filtrar", ...) reads the lists again: true when nothing
    // would be lost, or when the user chose to discard the changes (they are
    // then discarded); false keeps every change and the list as it is.
    bool descartaParaContinuar(const QString& acao);
    // For the screen's own leave button: true, after the message, while a
    // change is pending (the screen then stays open).
    bool recusaSaida();

private:
    void atualiza();

    QDialog* m_tela;
    QList<platform::ClientDataSet*> m_listas;
    QList<int> m_ouvintes;
    QString m_botao;
    platform::ui::RunGuard* m_guarda;
    std::optional<platform::ui::RunGuard::Running> m_alterando;
};
