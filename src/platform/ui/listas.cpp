/*
 * Keeps a combo's shown texts and its answered values in two parallel lists, read by the same
 * index.
 */
#include "platform/ui/listas.h"

namespace platform::ui {

void ComboValores::defineItens(const QStringList& textos, const QStringList& valores)
{
    clear();
    m_valores = valores;
    addItems(textos);
}

QStringList ComboValores::Itens() const
{
    QStringList textos;
    for (int i = 0; i < count(); ++i)
        textos << itemText(i);
    return textos;
}

} // namespace platform::ui
