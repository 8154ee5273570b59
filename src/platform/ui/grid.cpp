#include "platform/ui/grid.h"

#include <QHeaderView>

namespace platform::ui {

GradeDados::GradeDados(QWidget* parent) : QTableView(parent)
{
    setItemDelegate(new DelegadoLinha(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

void GradeDados::setPintaLinha(PintaLinha pinta)
{
    m_pinta = std::move(pinta);
    viewport()->update();
}

int GradeDados::recNo() const
{
    return currentIndex().isValid() ? currentIndex().row() + 1 : 0;
}

DelegadoLinha::DelegadoLinha(GradeDados* grade) : QStyledItemDelegate(grade), m_grade(grade) {}

void DelegadoLinha::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!m_grade->pintaLinha())
        return;
    const CorLinha cor = m_grade->pintaLinha()(index.row() + 1);
    if (cor.fundo.isValid())
        option->backgroundBrush = cor.fundo;
    if (cor.texto.isValid())
        option->palette.setColor(QPalette::Text, cor.texto);
}

} // namespace platform::ui
