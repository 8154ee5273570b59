#pragma once
// Cell colours of the picker and relationship grids. Colours are given as the
// platform's COLORREF values (0x00BBGGRR); a grid asks its painter for each
// cell, telling whether the cell is selected or focused.

#include <QColor>
#include <QStyledItemDelegate>
#include <functional>

#include "platform/ui/grid.h"

// COLORREF 0x00BBGGRR as a colour.
QColor CorRef(quint32 bbggrr);

// Background and text of a cell of the record `recNo` (1-based).
using PintaCelula = std::function<platform::ui::CorLinha(int recNo, bool selecionada)>;

// Paints every cell through `pinta`; a selected or focused cell gets the
// painter's colours instead of the style's highlight.
class DelegadoCores : public QStyledItemDelegate {
    Q_OBJECT
public:
    DelegadoCores(PintaCelula pinta, QObject* parent);
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    PintaCelula m_pinta;
};

// The grids of the resource-source screens: 0xE6EFEF on odd records, 0xEFF7F7
// on even ones, 0x9CDEF7 on a selected or focused cell, black text.
platform::ui::CorLinha CorGradeFonte(int recNo, bool selecionada);
