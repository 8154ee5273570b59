#pragma once
// A list the user can type into (an editable combo box): every such list of
// the program goes through this binding, so one rule holds on all of them.
// What the list shows is read as an item of its list: the item it equals
// (blanks around it aside), or the only item it begins (case aside: "05"
// is "05 - Maio"). A text the screen accepts besides its items ("13", the
// closing of the year, which has no item) is taken as typed. Any other
// text is refused with one message naming it, and the action asked for does
// not run; an empty box (or its prompt) is no choice. The list never takes
// a typed text as a new item.
//
// An action never reads the combo's index or text: it asks the binding with
// le(), which puts the item read into the combo (its index and its text
// agree again) or tells the refusal.
//
//   auto* mes = new ListaDigitavel(ui->cbMesRef, {ui->btnGeraArq}, " <Escolha o Mês>");
//   const ItemLido lido = mes->le();
//   if (!lido.pronto) return;              // refused: told, the cursor in the list
//   if (lido.indice < 0) { ...ask for it...; return; }
//   ... lido.texto ...

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QComboBox;

namespace platform::ui {

// The item of `itens` that `texto` names: the one it equals once the blanks
// around it are set aside, else the only one it begins (case aside); -1
// when it names none, begins several or is blank.
int ItemNomeado(const QStringList& itens, const QString& texto);

// What a text that names no item is told: the text, and what the list takes
// (its items from the first to the last, and the texts accepted besides).
QString RecusaDeItem(const QString& texto, const QStringList& itens, const QStringList& outros = {});

// What an action reads from a list.
struct ItemLido {
    // False when the text named no item: the refusal was told and the
    // action asked for does not run.
    bool pronto = false;
    // The item read; a text accepted besides the items comes after them
    // (the list's item count plus its place among those texts); -1 when
    // nothing is chosen.
    int indice = -1;
    // The item's text (or the accepted text); empty when nothing is chosen.
    QString texto;
};

class ListaDigitavel : public QObject {
    Q_OBJECT
public:
    // Binds `combo` (made editable, inserting nothing): `acoes` are the
    // buttons whose actions read it, `convite` the text it shows while
    // nothing is chosen (" <Escolha o Mês>"). The binding belongs to the
    // combo.
    ListaDigitavel(QComboBox* combo, QList<QAbstractButton*> acoes, const QString& convite = {});

    // The binding of a combo, or null.
    static ListaDigitavel* de(const QComboBox* combo);

    // Texts taken as typed besides the items.
    void aceitaTambem(const QStringList& textos) { m_outros = textos; }
    const QStringList& outros() const { return m_outros; }

    // The list as an action reads it (see ItemLido).
    ItemLido le();
    // Nothing chosen: no item, the prompt shown.
    void mostraConvite();

    QComboBox* combo() const { return m_combo; }
    QList<QAbstractButton*> acoes() const;
    const QString& convite() const { return m_convite; }
    QStringList itens() const;

private:
    // Shows `texto` as what is chosen, at `indice` (-1: no item).
    void mostra(int indice, const QString& texto);

    QPointer<QComboBox> m_combo;
    QList<QPointer<QAbstractButton>> m_acoes;
    QString m_convite;
    QStringList m_outros;
};

} // namespace platform::ui
