/*
 * Keeps one maximised MDI child at a time: opening a child first closes the current one. Both
 * lookups fall back to the last subwindow when none is active, and they ignore a hidden one.
 */
#include "platform/ui/mdi.h"

#include <QMdiSubWindow>

#include "platform/ui/windowtitle.h"

namespace platform::ui {

MdiFrame::MdiFrame(QWidget* parent) : QMdiArea(parent)
{
    setViewMode(QMdiArea::SubWindowView);
}

QWidget* MdiFrame::filhoAtivo() const
{
    QMdiSubWindow* ativo = activeSubWindow();
    if (!ativo && !subWindowList().isEmpty())
        ativo = subWindowList().last();
    return ativo && ativo->isVisible() ? ativo->widget() : nullptr;
}

bool MdiFrame::fechaFilhoAtivo()
{
    QMdiSubWindow* ativo = activeSubWindow();
    if (!ativo && !subWindowList().isEmpty())
        ativo = subWindowList().last();
    if (!ativo || !ativo->isVisible())
        return false;
    ativo->close();
    return true;
}

QMdiSubWindow* MdiFrame::abreFilho(QWidget* child)
{
    fechaFilhoAtivo();
    // Updates stay off while the child is added and maximised, so the frame is not repainted in
    // its intermediate states.
    setUpdatesEnabled(false);
    child->setAttribute(Qt::WA_DeleteOnClose);
    giveTitle(child);   // a child is no window: the filter of windowtitle.h does not see it
    QMdiSubWindow* janela = addSubWindow(child);
    // Both the widget and its subwindow are freed on close, so closing the subwindow leaves
    // neither behind.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->showMaximized();
    setUpdatesEnabled(true);
    setActiveSubWindow(janela);
    return janela;
}

} // namespace platform::ui
