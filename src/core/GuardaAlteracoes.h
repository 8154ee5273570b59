#pragma once
// Changes typed into a screen are never dropped unasked. While the screen
// holds a change not saved, every way out of it (its leave buttons, Esc, the
// window's close box, the main window closing) asks one question, "Não" its
// default: "Sim" discards the changes and leaves, "Não" stays with every
// change as typed. An action that reads the lists again (a filter, a
// reload) asks the same before it runs. A screen that only reads, or whose
// changes are saved, leaves at once.
//
// What holds the changes: the screen's client datasets (a changed record
// not saved, or an edit with a value changed) and, for values saved outside
// a dataset (a setting), its fields, compared with their values as last
// read or saved (marcaSalvos).
//
//   m_guarda = new GuardaAlteracoes(this, {&cdsLista});
//   m_guarda->saidas({ui->btnVoltar});   // a click asks, then closes

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

class QAbstractButton;
class QWidget;
namespace platform {
class ClientDataSet;
}

// Cancels the edit of `lista` and drops its posted changes not saved.
void DescartaAlteracoes(platform::ClientDataSet& lista);

// The question of a way out (`acao` "sair") or of an action that reads the
// lists again ("filtrar" ...), naming the screen's save button.
QString PerguntaDescarte(const QString& botaoSalvar, const QString& acao);

class GuardaAlteracoes : public QObject {
    Q_OBJECT
public:
    // Watches `listas` for `tela` (which owns the guard); `botaoSalvar` is
    // the caption of the screen's save button.
    GuardaAlteracoes(QWidget* tela, QList<platform::ClientDataSet*> listas,
                     const QString& botaoSalvar = QStringLiteral("Salvar"));
    ~GuardaAlteracoes() override;

    // Fields whose values are saved outside a dataset (line edits, check
    // boxes, combos): changed when they differ from their values at the
    // last marcaSalvos().
    void campos(QList<QWidget*> campos);
    void marcaSalvos();
    // The screen's own leave buttons: a click asks while a change is
    // pending, then closes the screen (its reject() for a dialog). They are
    // its ways out (platform/ui/saidas.h).
    void saidas(QList<QAbstractButton*> botoes);
    // What "Sim" does instead of discarding the lists' changes and giving
    // the fields back their saved values (a screen with more to undo).
    void setDescarte(std::function<void()> descarte) { m_descarte = std::move(descarte); }

    // A list being edited with a value changed, holding changes not saved,
    // or a field changed since it was saved.
    bool pendente() const;
    // Before leaving: true when nothing would be lost or the user chose to
    // discard the changes (they are then discarded); false keeps them.
    bool podeSair();
    // Before `acao` reads the lists again: the same question, naming it.
    bool descartaParaContinuar(const QString& acao);

    // What the guard watches, for the screens' table test.
    const QList<platform::ClientDataSet*>& listas() const { return m_listas; }
    const QList<QWidget*>& camposVigiados() const { return m_campos; }
    const QList<QAbstractButton*>& botoesDeSaida() const { return m_saidas; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void descarta();

    QWidget* m_tela;
    QList<platform::ClientDataSet*> m_listas;
    QList<int> m_ouvintes;
    QList<QWidget*> m_campos;
    QList<QVariant> m_salvos;
    QList<QAbstractButton*> m_saidas;
    QString m_botao;
    std::function<void()> m_descarte;
};
