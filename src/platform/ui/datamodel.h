#pragma once
// A table model over the visible records of a client dataset, for grids: the
// values are read once by recarrega() (after a load, a filter or a post), so
// painting never moves the dataset's cursor. Editable columns post each
// change; a record that the dataset's order (or filter) then puts elsewhere
// moves there in the model too, so row N is always the dataset's record N.
// With acompanha(true) the model reads the records again by itself whenever
// the dataset opens, closes, posts or changes its records.
//
// The grid's new row: acrescentaLinha() appends a record to the dataset and
// shows it as the last row, the record being inserted; what is typed into
// it goes into that record. When the record leaves the insert (the grid
// leaves the row, or anything posts the dataset: a save, a print) it is
// posted where the dataset's order puts it when something was typed, and
// dropped when nothing was (ClientDataSet::CheckBrowseMode).
//
// ligaCursor() keeps a grid's current row and the dataset's current record
// together, so a caller reads "the grid's row" from the dataset; the grid
// of the program (GradeDados) is linked by itself (gridcursor.h).

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

#include "platform/typedinput.h"

class QTableView;

namespace platform {
class ClientDataSet;
}

namespace platform::ui {

class LigacaoDados;

// Roles beside display and edit: the type of the cell's field (the number of
// a platform::FieldType), the field's value as stored and what may be typed
// into it (a platform::TypedField: the field's storage and the column's
// rule); the grid's cell editors (celleditor.h) choose, fill and check their
// editor with them.
enum PapelCelula { PapelTipoCampo = Qt::UserRole + 64, PapelValorCampo, PapelDigitacao };

struct ColunaGrade {
    QString campo;
    QString titulo;
    bool editavel = false;
    // What the court's layout takes of the column where it takes less than
    // the field holds: no sign, the width of a code, an amount's own limits.
    // A column that declares nothing takes what its field holds
    // (platform::TypedRefusal).
    TypedRule regra = {};
};

class ModeloDataSet : public QAbstractTableModel {
    Q_OBJECT
public:
    ModeloDataSet(ClientDataSet& dataset, QList<ColunaGrade> colunas, QObject* parent = nullptr);

    ClientDataSet& dataset() const { return m_dataset; }
    // Reads the visible records again; the dataset keeps its current record
    // (a new row is posted or dropped first).
    void recarrega();
    void acompanha(bool ligado);
    // Appends the new row at the end; false when the dataset takes no new
    // records (its insert aborts, e.g. from BeforeInsert).
    bool acrescentaLinha();
    // The row of the record being inserted; -1 when there is none.
    int linhaNova() const { return m_nova; }
    // Something was typed into the new row.
    bool linhaNovaDigitada() const;
    // Leaves the new row: posted when typed into, dropped otherwise; the
    // rows then stand as the dataset orders them.
    void deixaLinhaNova();
    // Other columns (a list whose fields are known only once it is open).
    void setColunas(QList<ColunaGrade> colunas);
    bool lendo() const { return m_lendo; }
    // Value of a field of the record `recNo` (1-based) as last read; the
    // field need not be a column.
    QVariant valor(int recNo, const QString& campo) const;
    QString campoDaColuna(int coluna) const { return m_colunas.value(coluna).campo; }
    bool colunaEditavel(int coluna) const { return m_colunas.value(coluna).editavel; }
    const ColunaGrade& coluna(int coluna) const { return m_colunas.at(coluna); }
    // What may be typed into the column: its field's storage and the
    // column's rule; none while the dataset is closed or the column has no
    // field.
    std::optional<TypedField> digitacao(int coluna) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    QVariantList valoresDoRegistro();
    void estadoMudou();
    void dadosMudaram();
    void assentaLinhaNova();
    // Shows row `linha` as the dataset's current record, moved to where the
    // dataset's order put it, or taken out when its filter left it out.
    void repoeLinha(int linha);

    ClientDataSet& m_dataset;
    QList<ColunaGrade> m_colunas;
    QStringList m_campos;            // every field of the dataset, in order
    QStringList m_formatos;          // display format by m_campos
    QList<QVariantList> m_linhas;    // values by m_campos (the new row's last)
    LigacaoDados* m_ligacao = nullptr;
    bool m_acompanha = false;
    bool m_lendo = false;
    int m_nova = -1;
};

// The grid's current row follows the dataset's record and moves it.
void ligaCursor(QTableView* grade, ModeloDataSet* modelo);

} // namespace platform::ui
