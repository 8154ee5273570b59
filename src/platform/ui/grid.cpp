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

DelegadoLinha::DelegadoLinha(GradeDados* grade) : DelegadoEdicao(grade), m_grade(grade) {}

void DelegadoLinha::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    DelegadoEdicao::initStyleOption(option, index);
    if (!m_grade->pintaLinha())
        return;
    const CorLinha cor = m_grade->pintaLinha()(index.row() + 1);
    if (cor.fundo.isValid())
        option->backgroundBrush = cor.fundo;
    if (cor.texto.isValid())
        option->palette.setColor(QPalette::Text, cor.texto);
}

QColor CorRef(quint32 bbggrr)
{
    return QColor(int(bbggrr & 0xFF), int((bbggrr >> 8) & 0xFF), int((bbggrr >> 16) & 0xFF));
}

DelegadoCores::DelegadoCores(PintaCelula pinta, QObject* parent)
    : DelegadoEdicao(parent), m_pinta(std::move(pinta))
{
}

void DelegadoCores::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    DelegadoEdicao::initStyleOption(option, index);
    const bool selecionada = option->state & (QStyle::State_Selected | QStyle::State_HasFocus);
    const CorLinha cor = m_pinta(index.row() + 1, selecionada);
    option->state &= ~QStyle::State_Selected;
    option->backgroundBrush = cor.fundo;
    option->palette.setColor(QPalette::Text, cor.texto);
}

PintaCelula CoresAlternadas(QColor impar, QColor par, QColor selecao)
{
    return [=](int recNo, bool selecionada) -> CorLinha {
        if (selecionada)
            return {selecao, Qt::black};
        return {recNo % 2 ? impar : par, Qt::black};
    };
}

} // namespace platform::ui
