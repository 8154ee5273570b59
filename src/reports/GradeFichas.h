#pragma once
// The grid of the withholding accounts: one column per flag (a tick when
// "S"), then FICHA and "Descrição da Ficha"; a click in a flag cell edits the
// account (FichasRetencao::clica). Rows alternate 0xE6EFEF and 0xEFF7F7.

#include <QAbstractTableModel>
#include <QStringList>

namespace platform::ui {
class GradeDados;
}

namespace reports {

class FichasRetencao;

class ModeloFichas : public QAbstractTableModel {
    Q_OBJECT
public:
    // captions: of the flag columns, in the order of fichas.flags().
    ModeloFichas(FichasRetencao& fichas, QStringList captions, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // A click on a cell (DBGrid1CellClick).
    void clica(const QModelIndex& index);
    void recarrega();

private:
    FichasRetencao& m_fichas;
    QStringList m_captions;
};

// Binds the grid to the model: painting, clicks, no in-place editing.
void LigaGradeFichas(platform::ui::GradeDados* grade, ModeloFichas* modelo);

} // namespace reports
