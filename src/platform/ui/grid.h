#pragma once
// A grid whose rows are painted by record number: the owner gives a function
// from the record number (1-based) to the row's background and text colours;
// rows it leaves invalid keep the usual look.
//
// Column sizing, the same on every screen: each column is as wide as its
// heading and the longest text of its rows, and the description column (the
// widest of them, or the one the screen stretches) takes the width left
// beside them, so no name or heading is cut while the grid has room. A column that the screen or the
// user sizes keeps its width; the others are sized again whenever the rows
// are read again, a value changes (one just typed shows whole) or the grid
// changes size.
//
// Over a client dataset (a ModeloDataSet) the grid is linked to it
// (gridcursor.h): its current row is the dataset's record, and ↓ on its last
// row adds the new row where the dataset takes new records.

#include <QColor>
#include <QHash>
#include <QTableView>
#include <functional>

#include "platform/ui/celleditor.h"

namespace platform::ui {

struct CorLinha {
    QColor fundo;
    QColor texto;
};

using PintaLinha = std::function<CorLinha(int recNo)>;

// COLORREF 0x00BBGGRR as a colour.
QColor CorRef(quint32 bbggrr);

// Background and text of a cell of the record `recNo` (1-based), told
// whether the cell is selected or focused.
using PintaCelula = std::function<CorLinha(int recNo, bool selecionada)>;

// Paints every cell through `pinta`; a selected or focused cell gets the
// painter's colours instead of the style's highlight. Cells are edited as
// DelegadoEdicao edits them.
class DelegadoCores : public DelegadoEdicao {
    Q_OBJECT
public:
    DelegadoCores(PintaCelula pinta, QObject* parent);
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    PintaCelula m_pinta;
};

// The common painting of registration grids: `impar` on odd records, `par`
// on even ones, `selecao` on a selected or focused cell, black text.
PintaCelula CoresAlternadas(QColor impar, QColor par, QColor selecao);

class GradeDados : public QTableView {
    Q_OBJECT
public:
    explicit GradeDados(QWidget* parent = nullptr);
    void setPintaLinha(PintaLinha pinta);
    const PintaLinha& pintaLinha() const { return m_pinta; }
    // Record number (1-based) of the current row; 0 when there is none.
    int recNo() const;

    void setModel(QAbstractItemModel* model) override;
    // Sizes the columns by the rule above (called by the grid itself).
    void ajustaColunas();
    // The column that takes the free width; -1 when none can take it.
    int colunaDescricao() const { return m_descricao; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void colunaRedimensionada(int coluna);
    int colunaEsticada() const;

    PintaLinha m_pinta;
    QHash<int, int> m_fixas;    // widths of the columns the screen or the user sized
    int m_descricao = -1;
    bool m_ajustando = false;
};

class DelegadoLinha : public DelegadoEdicao {
    Q_OBJECT
public:
    explicit DelegadoLinha(GradeDados* grade);
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    GradeDados* m_grade;
};

} // namespace platform::ui
