#pragma once
// A table model over the visible records of a client dataset, for the grids
// of the picker and relationship screens: one column per field, the values
// read once by recarrega() (after a load, a filter or a post), so painting
// never moves the dataset's cursor. Editable columns post each change.

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace platform {
class ClientDataSet;
}

struct ColunaGrade {
    QString campo;
    QString titulo;
    bool editavel = false;
};

class ModeloDataSet : public QAbstractTableModel {
    Q_OBJECT
public:
    ModeloDataSet(platform::ClientDataSet& dataset, QList<ColunaGrade> colunas, QObject* parent = nullptr);

    // Reads the visible records again; the dataset keeps its current record.
    void recarrega();
    // Value of a field of the record `recNo` (1-based) as last read; the
    // field need not be a column.
    QVariant valor(int recNo, const QString& campo) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    platform::ClientDataSet& m_dataset;
    QList<ColunaGrade> m_colunas;
    QStringList m_campos;            // every field of the dataset, in order
    QList<QVariantList> m_linhas;    // values by m_campos
};
