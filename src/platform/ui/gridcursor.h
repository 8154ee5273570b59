#pragma once
// The link between a grid and the client dataset behind its model
// (ModeloDataSet), the same for every grid of the program:
// - the grid's current row and the dataset's current record are one:
//   moving either moves the other, so the row the user sees highlighted is
//   the record a keystroke or an action takes;
// - ↓ on the last row of an editable grid (or in an empty one) adds the new
//   row at the end and makes it the current row; where the dataset takes no
//   new records (its insert aborts) nothing happens. ↓ on a new row in
//   which something was typed adds the next one after it; on an untouched
//   one it does nothing;
// - leaving the new row (a key, a click on another row) posts it where the
//   dataset's order puts it when something was typed, and drops it when
//   nothing was; the current row and its highlight stay on the record the
//   user went to.
// A GradeDados links itself to a ModeloDataSet; another view is linked by
// ligaCursor (datamodel.h).

#include <QObject>

class QItemSelectionModel;
class QTableView;

namespace platform::ui {

class ModeloDataSet;

class CursorDaGrade : public QObject {
    Q_OBJECT
public:
    // Links `grade`, whose model is `modelo`, once; a link to another model
    // is undone (and nothing is linked when `modelo` is null).
    static void liga(QTableView* grade, ModeloDataSet* modelo);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    CursorDaGrade(QTableView* grade, ModeloDataSet* modelo);
    void segueDataset();
    void linhaMudou();
    // ↓ on the last row: true when the key was taken.
    bool acrescenta();
    void deixaLinhaNova();
    void fechaEditor();
    void marcaLinhaAtual();
    int primeiraColunaEditavel() const;

    QTableView* m_grade;
    ModeloDataSet* m_modelo;
    const QItemSelectionModel* m_selecao;   // the grid's when linked
    bool m_movendo = false;
    int m_coluna = 0;   // the current column before the rows were read again
};

} // namespace platform::ui
