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
