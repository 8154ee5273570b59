/*
 * Reads an editable combo box as a choice among its items. ItemNomeado matches the typed text to
 * one item, and ListaDigitavel::le then tries the screen's extra accepted texts. When neither
 * matches, RecusaDeItem builds the warning le shows. After a successful read, le writes the
 * matched text back into the combo through mostra, so the index and the text agree again. A blank
 * box is restored to its prompt. The binding is a child of the combo and holds the combo and its
 * buttons through QPointer, so a destroyed one reads as null and is skipped.
 */
#include "platform/ui/listadigitavel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include "platform/ui/messagebox.h"

namespace platform::ui {

// The exact pass runs first so an item equal to the text wins even when it also begins other
// items. With items "05" and "05 - Maio", the text "05" gives 0, where the prefix pass alone would
// find two matches and answer -1.
int ItemNomeado(const QStringList& itens, const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return -1;
    for (int i = 0; i < itens.size(); ++i)
        if (itens.at(i).trimmed() == t)
            return i;
    int achado = -1;
    for (int i = 0; i < itens.size(); ++i) {
        if (!itens.at(i).trimmed().startsWith(t, Qt::CaseInsensitive))
            continue;
        if (achado >= 0)
            return -1;   // begins several: names none of them
        achado = i;
    }
    return achado;
}

namespace {

QString entreAspas(const QString& texto)
{
    return QLatin1Char('"') + texto + QLatin1Char('"');
}

// "a", "a" e "b", "a", "b" e "c".
QString enumera(const QStringList& textos)
{
    QStringList aspas;
    for (const QString& t : textos)
        aspas << entreAspas(t);
    // With fewer than two texts no separator is needed, and value(0) also covers an empty list
    // without an out-of-range access.
    if (aspas.size() < 2)
        return aspas.value(0);
    // For "a", "b", "c" the last quoted text is taken off, the rest are joined with commas, and "
    // e " goes before the last.
    const QString ultimo = aspas.takeLast();
    return aspas.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
}

} // namespace

QString RecusaDeItem(const QString& texto, const QStringList& itens, const QStringList& outros)
{
    QString recusa = entreAspas(texto) + QString::fromUtf8(" não é um item da lista.");
    // One item is named outright, while several are given only by their first and last, so a long
    // list does not make a long message.
    if (itens.size() == 1)
        recusa += QStringLiteral(" Escolha o item %1.").arg(entreAspas(itens.first()));
    else if (itens.size() > 1)
        recusa += QString::fromUtf8(" Escolha um item, de %1 a %2, ou digite o início de um só deles.")
                      .arg(entreAspas(itens.first()), entreAspas(itens.last()));
    if (outros.size() == 1)
        recusa += QStringLiteral(" Também vale %1.").arg(enumera(outros));
    else if (outros.size() > 1)
        recusa += QStringLiteral(" Também valem %1.").arg(enumera(outros));
    // The list is called empty only when there are also no extra texts, since those still leave a
    // choice.
    if (itens.isEmpty() && outros.isEmpty())
        recusa += QString::fromUtf8(" A lista está vazia.");
    return recusa;
}

// Parenting to the combo is what lets de() find the binding and what frees it along with the
// combo.
ListaDigitavel::ListaDigitavel(QComboBox* combo, QList<QAbstractButton*> acoes, const QString& convite)
    : QObject(combo), m_combo(combo), m_convite(convite)
{
    combo->setEditable(true);
    // What is typed is read, never kept as a new item.
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (QAbstractButton* b : acoes)
        m_acoes << b;
}

ListaDigitavel* ListaDigitavel::de(const QComboBox* combo)
{
    return combo ? combo->findChild<ListaDigitavel*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QList<QAbstractButton*> ListaDigitavel::acoes() const
{
    QList<QAbstractButton*> botoes;
    for (const QPointer<QAbstractButton>& b : m_acoes)
        if (b)
            botoes << b;
    return botoes;
}

QStringList ListaDigitavel::itens() const
{
    QStringList textos;
    for (int i = 0; m_combo && i < m_combo->count(); ++i)
        textos << m_combo->itemText(i);
    return textos;
}

// The index is set before the text because changing the index rewrites the edit text. For -1, the
// text set afterwards (the prompt or an extra text) is what stays shown. Each setter runs only
// when its value differs, avoiding needless change signals.
void ListaDigitavel::mostra(int indice, const QString& texto)
{
    if (m_combo->currentIndex() != indice)
        m_combo->setCurrentIndex(indice);
    if (m_combo->currentText() != texto)
        m_combo->setEditText(texto);
}

void ListaDigitavel::mostraConvite()
{
    if (m_combo)
        mostra(-1, m_convite);
}

ItemLido ListaDigitavel::le()
{
    if (!m_combo)
        return {};
    const QString texto = m_combo->currentText();
    // A blank box, or one still showing the prompt, is a valid read of nothing: pronto true,
    // indice -1. The caller then decides whether a choice is required.
    if (texto.trimmed().isEmpty() || texto == m_convite) {
        mostraConvite();
        return {true, -1, {}};
    }
    const QStringList lista = itens();
    if (const int i = ItemNomeado(lista, texto); i >= 0) {
        mostra(i, lista.at(i));
        return {true, i, lista.at(i)};
    }
    // Extra texts compare exactly against the trimmed text, case included and with no prefixes.
    // Their index follows the items: with 12 items, the first extra text reads as 12.
    for (int k = 0; k < m_outros.size(); ++k)
        if (m_outros.at(k) == texto.trimmed()) {
            mostra(-1, m_outros.at(k));
            return {true, int(lista.size()) + k, m_outros.at(k)};
        }
    // After the warning, focus returns to the combo with its text selected, so the next keystroke
    // replaces the refused text.
    showMessage({QString::fromUtf8("Atenção"), RecusaDeItem(texto, lista, m_outros), Icon::Warning, btOk, 0, {}},
                m_combo->window());
    m_combo->setFocus();
    if (QLineEdit* edicao = m_combo->lineEdit())
        edicao->selectAll();
    return {false, -1, {}};
}

} // namespace platform::ui
