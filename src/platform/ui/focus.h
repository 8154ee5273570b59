#pragma once
// The focus highlight: the input control that has the focus is painted light
// green (the platform's "money green") without changing its font. Controls
// whose "tag" property is 99 are left alone.

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QPointer>

class QWidget;

namespace platform::ui {

inline const QColor clMoneyGreen(0xC0, 0xDC, 0xC0);

// The control that Tab (avanca) or Shift+Tab reaches from `de`: the next one
// of its window, in the window's tab order, that is shown, enabled and takes
// the focus by Tab (the inner parts of a composite control, such as a date
// field's calendar button, never do). Null when there is none.
QWidget* ProximoControle(QWidget* de, bool avanca = true);
// Moves the focus there, as Tab does; false when there is nowhere to go.
bool MoveFoco(QWidget* de, bool avanca = true);

class FocusHighlighter : public QObject {
    Q_OBJECT
public:
    // Watches the application's focus changes.
    explicit FocusHighlighter(QObject* parent = nullptr);
    static bool ehControleEntrada(const QWidget* w);

private:
    void mudouFoco(QWidget* antigo, QWidget* novo);
    QPointer<QWidget> m_atual;
    QPalette m_paletaOriginal;
};

} // namespace platform::ui
