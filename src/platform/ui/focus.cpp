#include "platform/ui/focus.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace platform::ui {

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
