#include "platform/ui/focus.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace platform::ui {

namespace {

bool recebeTab(const QWidget* w, const QWidget* janela)
{
    return w->window() == janela && w->isVisibleTo(janela) && w->isEnabled() && !w->focusProxy()
           && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

} // namespace

QWidget* ProximoControle(QWidget* de, bool avanca)
{
    if (!de)
        return nullptr;
    const QWidget* janela = de->window();
    for (QWidget* w = avanca ? de->nextInFocusChain() : de->previousInFocusChain(); w && w != de;
         w = avanca ? w->nextInFocusChain() : w->previousInFocusChain())
        if (recebeTab(w, janela))
            return w;
    return nullptr;
}

bool MoveFoco(QWidget* de, bool avanca)
{
    QWidget* destino = ProximoControle(de, avanca);
    if (!destino)
        return false;
    destino->setFocus(avanca ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

FocusHighlighter::FocusHighlighter(QObject* parent) : QObject(parent)
{
    connect(qApp, &QApplication::focusChanged, this, &FocusHighlighter::mudouFoco);
}

bool FocusHighlighter::ehControleEntrada(const QWidget* w)
{
    if (!w || w->property("tag").toInt() == 99)
        return false;
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w)
           || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QComboBox*>(w)
           || qobject_cast<const QAbstractSpinBox*>(w);
}

void FocusHighlighter::mudouFoco(QWidget*, QWidget* novo)
{
    if (m_atual) {
        m_atual->setPalette(m_paletaOriginal);
        m_atual = nullptr;
    }
    if (!ehControleEntrada(novo))
        return;
    m_atual = novo;
    m_paletaOriginal = novo->palette();
    QPalette p = m_paletaOriginal;
    p.setColor(QPalette::Base, clMoneyGreen);
    novo->setPalette(p);
}

} // namespace platform::ui
