#include "registrations/PinturaGrade.h"

QColor CorRef(quint32 bbggrr)
{
    return QColor(int(bbggrr & 0xFF), int((bbggrr >> 8) & 0xFF), int((bbggrr >> 16) & 0xFF));
}

DelegadoCores::DelegadoCores(PintaCelula pinta, QObject* parent)
    : QStyledItemDelegate(parent), m_pinta(std::move(pinta))
{
}

void DelegadoCores::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const bool selecionada = option->state & (QStyle::State_Selected | QStyle::State_HasFocus);
    const platform::ui::CorLinha cor = m_pinta(index.row() + 1, selecionada);
    option->state &= ~QStyle::State_Selected;
    option->backgroundBrush = cor.fundo;
    option->palette.setColor(QPalette::Text, cor.texto);
}

platform::ui::CorLinha CorGradeFonte(int recNo, bool selecionada)
{
    if (selecionada)
        return {CorRef(0x9CDEF7), Qt::black};
    return {CorRef(recNo % 2 ? 0xE6EFEF : 0xEFF7F7), Qt::black};
}
