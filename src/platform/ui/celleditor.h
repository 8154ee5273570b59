#pragma once
// The editors of grid cells, chosen by the type of the cell's field (the
// model tells it through PapelTipoCampo), each reading what is typed within
// what the cell's field and column take (PapelDigitacao; TypedRefusal in
// platform/typedinput.h):
// - amounts (float, currency, BCD): a line edit that starts with the text the
//   grid shows and reads it back through the regional settings ("1.234,56",
//   "1234,56" and "1234" are taken), within the field's storage or the
//   column's own limits, with no more decimals than are kept;
// - whole numbers: a line edit that takes digits and a sign (no sign and at
//   most its width for a code);
// - texts: a line edit without a length limit, whose text longer than the
//   field (or the code's width) is refused naming it, never cut;
// - dates: the program's date field (DateEditVazio);
// - other cells: Qt's editor for the value.
// A typed value that is refused is told with a message naming it and the
// limit, and the cell keeps its value; an emptied cell clears the field; an
// untouched editor writes nothing. The grids' painting delegates (grid.h)
// derive from it, so every editable cell of the program is edited this way.

#include <QStyledItemDelegate>

namespace platform::ui {

class DelegadoEdicao : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

// Tells a refused cell value once the grid has closed the editor: a message
// box shown while the editor is still open would let the grid close (and
// free) it under the box. The box opens over `janela`.
void RecusaAposEdicao(QWidget* janela, const QString& titulo, const QString& texto);

} // namespace platform::ui
