#pragma once
// Keystrokes as a user gives them: every key goes to the widget that has the
// focus at that moment, so a grid hands the first key to the cell editor it
// opens and the next keys reach that editor.

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

namespace testsupport {

// Shows the window and makes it the active one, so focus and keys behave as
// on a screen (also on the offscreen platform).
inline bool mostraAtiva(QWidget* janela)
{
    janela->show();
    janela->activateWindow();
    return QTest::qWaitForWindowActive(janela);
}

inline void tecla(Qt::Key k, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), k, modificadores);
}

inline void digita(const QString& texto)
{
    for (const QChar c : texto)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// Types `texto` into a cell of a grid and ends with `fim`: the first key opens
// the cell's editor. An empty text opens the editor with F2 and erases it.
// The grid writes the cell, and tells a refusal, once the events queued by
// the last key are run.
inline void digitaNaCelula(QAbstractItemView* grade, const QModelIndex& celula, const QString& texto,
                           Qt::Key fim = Qt::Key_Return)
{
    grade->setFocus();
    grade->setCurrentIndex(celula);
    if (texto.isEmpty()) {
        tecla(Qt::Key_F2);
        tecla(Qt::Key_A, Qt::ControlModifier);
        tecla(Qt::Key_Delete);
    } else {
        digita(texto);
    }
    tecla(fim);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace testsupport
