/*
 * Presents a client dataset to a Qt view as a table built from a snapshot: recarrega copies every
 * field of every record into m_linhas, and each column picks its field from that snapshot by name.
 * The view sees dataset changes only after recarrega, except edits made through setData, which
 * write to the dataset and refresh that one row. Qt rows are 0-based and record numbers 1-based,
 * hence the +1 in data and setData.
 */
#include "registrations/ModeloDataSet.h"

#include "platform/dataset/clientdataset.h"

ModeloDataSet::ModeloDataSet(platform::ClientDataSet& dataset, QList<ColunaGrade> colunas, QObject* parent)
    : QAbstractTableModel(parent), m_dataset(dataset), m_colunas(std::move(colunas))
{
}

void ModeloDataSet::recarrega()
{
    beginResetModel();
    m_linhas.clear();
    m_campos.clear();
    if (m_dataset.Active()) {
        m_dataset.CheckBrowseMode();
        m_campos = m_dataset.FieldNames();
        // The walk below moves the cursor, so the current record number is restored afterwards;
        // with none (0 or less) the cursor goes to the first record.
        const int atual = m_dataset.RecNo();
        for (m_dataset.First(); !m_dataset.Eof(); m_dataset.Next()) {
            QVariantList valores;
            for (int i = 0; i < m_campos.size(); ++i)
                valores << m_dataset.Fields(i).Value();
            m_linhas << valores;
        }
        if (atual > 0)
            m_dataset.setRecNo(atual);
        else
            m_dataset.First();
    }
    endResetModel();
}

QVariant ModeloDataSet::valor(int recNo, const QString& campo) const
{
    const int coluna = int(m_campos.indexOf(campo));
    // A record number outside 1..rows or a field not in the snapshot gives an invalid value, which
    // data shows as an empty string.
    if (recNo < 1 || recNo > m_linhas.size() || coluna < 0)
        return {};
    return m_linhas[recNo - 1].value(coluna);
}

int ModeloDataSet::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int ModeloDataSet::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_colunas.size());
}

QVariant ModeloDataSet::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return valor(index.row() + 1, m_colunas.value(index.column()).campo).toString();
}

QVariant ModeloDataSet::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_colunas.value(section).titulo;
}

Qt::ItemFlags ModeloDataSet::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && m_colunas.value(index.column()).editavel)
        f |= Qt::ItemIsEditable;
    return f;
}

bool ModeloDataSet::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !m_colunas.value(index.column()).editavel)
        return false;
    m_dataset.setRecNo(index.row() + 1);
    // Edit is only called from browse, so a record already being edited keeps its edit; Post then
    // ends it, one post per cell.
    if (m_dataset.State() == platform::DataSetState::Browse)
        m_dataset.Edit();
    m_dataset.FieldByName(m_colunas[index.column()].campo).setValue(value);
    m_dataset.Post();
    const int linha = index.row();
    m_linhas[linha].clear();
    for (int i = 0; i < m_campos.size(); ++i)
        m_linhas[linha] << m_dataset.Fields(i).Value();
    // Only this row changed, so its columns are signalled instead of a model reset.
    emit dataChanged(this->index(linha, 0), this->index(linha, columnCount() - 1));
    return true;
}
