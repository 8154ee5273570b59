/*
 * Mirrors a client dataset into a table model: recarrega walks every record once and caches each
 * field's value and display format, and data() answers from that cache, mapping columns to fields
 * by name. A LigacaoDados feeds state and data changes to estadoMudou and dadosMudaram, which
 * reload only under acompanha, when no read of the model's own is running (m_lendo) and the
 * dataset is not editing. The new row sits at m_nova while the dataset is inserting; once the
 * insert ends, assentaLinhaNova drops the row or moves it to where the dataset put the record.
 * setData edits and posts any other row at once.
 */
#include "platform/ui/datamodel.h"

#include <QTableView>

#include "platform/dataset/clientdataset.h"
#include "platform/format.h"
#include "platform/ui/datalink.h"
#include "platform/ui/gridcursor.h"

namespace platform::ui {

ModeloDataSet::ModeloDataSet(platform::ClientDataSet& dataset, QList<ColunaGrade> colunas, QObject* parent)
    : QAbstractTableModel(parent), m_dataset(dataset), m_colunas(std::move(colunas))
{
    m_ligacao = new LigacaoDados(m_dataset, this);
    connect(m_ligacao, &LigacaoDados::mudouEstado, this, &ModeloDataSet::estadoMudou);
    connect(m_ligacao, &LigacaoDados::abriu, this, &ModeloDataSet::dadosMudaram);
    connect(m_ligacao, &LigacaoDados::fechou, this, &ModeloDataSet::dadosMudaram);
    connect(m_ligacao, &LigacaoDados::mudouDados, this, &ModeloDataSet::dadosMudaram);
}

void ModeloDataSet::acompanha(bool ligado)
{
    m_acompanha = ligado;
}

void ModeloDataSet::estadoMudou()
{
    // The insert ended (posted or cancelled) with a new row open: that row is settled in place
    // instead of reading everything again.
    if (m_nova >= 0 && m_dataset.State() != DataSetState::Insert) {
        assentaLinhaNova();
        return;
    }
    dadosMudaram();
}

void ModeloDataSet::dadosMudaram()
{
    // While the new row is being inserted, the notices of typing into it are ignored; setData
    // refreshes that row itself.
    if (m_nova >= 0 && m_dataset.State() == DataSetState::Insert)
        return;
    // m_lendo keeps the model's own cursor moves, Append and Post from starting a reload mid-read;
    // a dataset in edit is read after it posts.
    if (m_acompanha && !m_lendo && !m_ligacao->editando())
        recarrega();
}

void ModeloDataSet::setColunas(QList<ColunaGrade> colunas)
{
    beginResetModel();
    m_colunas = std::move(colunas);
    endResetModel();
}

void ModeloDataSet::recarrega()
{
    // Reading moves the dataset's cursor, which fires its listeners; this guard keeps those
    // notices from starting a second read.
    if (m_lendo)
        return;
    m_lendo = true;
    m_nova = -1;
    beginResetModel();
    m_linhas.clear();
    m_campos.clear();
    try {
        if (m_dataset.Active()) {
            // Posts or drops a pending edit or insert before the walk, so every row read is a
            // stored record.
            m_dataset.CheckBrowseMode();
            m_campos = m_dataset.FieldNames();
            m_formatos.clear();
            for (int i = 0; i < m_campos.size(); ++i)
                m_formatos << m_dataset.Fields(i).DisplayFormat();
            const int atual = m_dataset.RecNo();
            for (m_dataset.First(); !m_dataset.Eof(); m_dataset.Next())
                m_linhas << valoresDoRegistro();
            // The record that was current before the walk is current again; RecNo 0 (no current
            // record) lands on the first record instead.
            if (atual > 0)
                m_dataset.setRecNo(atual);
            else
                m_dataset.First();
        }
    } catch (...) {
        // The reset is closed and the guard cleared even when reading throws, so views are left
        // consistent and later reloads still run.
        endResetModel();
        m_lendo = false;
        throw;
    }
    endResetModel();
    m_lendo = false;
}

QVariantList ModeloDataSet::valoresDoRegistro()
{
    QVariantList valores;
    for (int i = 0; i < m_campos.size(); ++i)
        valores << m_dataset.Fields(i).Value();
    return valores;
}

bool ModeloDataSet::acrescentaLinha()
{
    // Only one new row at a time: a second call reports success without appending.
    if (m_nova >= 0)
        return true;
    if (!m_dataset.Active())
        return false;
    // No field names yet means the model never read the dataset; without them valoresDoRegistro
    // would give an empty row.
    if (m_campos.isEmpty())
        recarrega();
    // Append fires state and data notices; m_lendo keeps them from reloading before the new row is
    // added below.
    m_lendo = true;
    try {
        m_dataset.Append();
    } catch (const platform::Abort&) {
        m_lendo = false;
        return false;
    } catch (...) {
        m_lendo = false;
        throw;
    }
    m_lendo = false;
    // The new row goes after the cached rows: with 5 rows it is row 5.
    const int linha = int(m_linhas.size());
    beginInsertRows({}, linha, linha);
    m_linhas << valoresDoRegistro();
    m_nova = linha;
    endInsertRows();
    return true;
}

bool ModeloDataSet::linhaNovaDigitada() const
{
    return m_nova >= 0 && m_dataset.Modified();
}

void ModeloDataSet::deixaLinhaNova()
{
    // Nothing in the model changes here: the state change this causes reaches estadoMudou, which
    // calls assentaLinhaNova.
    if (m_nova >= 0 && m_dataset.Active())
        m_dataset.CheckBrowseMode();   // posts or cancels: assentaLinhaNova places the row
}

void ModeloDataSet::assentaLinhaNova()
{
    const int linha = m_nova;
    // m_nova is cleared first, so the notices of recarrega or repoeLinha no longer count as a new
    // row open.
    m_nova = -1;
    if (!m_dataset.Active() || m_campos.isEmpty())
        recarrega();
    else
        repoeLinha(linha);   // dropped, the record is not among the dataset's ones
}

void ModeloDataSet::repoeLinha(int linha)
{
    // A dropped insert, or a record the filter leaves out, leaves the dataset with fewer records
    // than cached rows: with 6 rows and RecordCount 5, row linha is removed.
    if (m_dataset.RecordCount() < m_linhas.size()) {
        beginRemoveRows({}, linha, linha);
        m_linhas.removeAt(linha);
        endRemoveRows();
        return;
    }
    m_linhas[linha] = valoresDoRegistro();
    // The posted record's place in the dataset's order: RecNo 3 means row 2.
    const int destino = m_dataset.RecNo() - 1;
    if (destino != linha && destino >= 0 && destino < m_linhas.size()) {
        // The destination counts positions before the move, so moving down needs one more: row 1
        // to row 4 passes 5, row 5 to row 2 passes 2.
        beginMoveRows({}, linha, linha, {}, destino > linha ? destino + 1 : destino);
        m_linhas.move(linha, destino);
        endMoveRows();
        linha = destino;
    }
    emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
}

QVariant ModeloDataSet::valor(int recNo, const QString& campo) const
{
    const int coluna = int(m_campos.indexOf(campo));
    // recNo is 1-based; a record out of range or a field the dataset lacks gives an invalid
    // QVariant.
    if (recNo < 1 || recNo > m_linhas.size() || coluna < 0)
        return {};
    return m_linhas[recNo - 1].value(coluna);
}

std::optional<TypedField> ModeloDataSet::digitacao(int coluna) const
{
    const QString campo = m_colunas.value(coluna).campo;
    // The field is looked up by name only while the dataset is open and the column names one.
    const Field* f = m_dataset.Active() && !campo.isEmpty() ? m_dataset.FindField(campo) : nullptr;
    if (!f)
        return std::nullopt;
    // Storage from the field's type, size, scale and required flag; the rule from the column.
    return TypedField{{f->DataType(), f->Size(), f->def().scale, f->Required()}, m_colunas.value(coluna).regra};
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
    if (!index.isValid())
        return {};
    const QString campo = m_colunas.value(index.column()).campo;
    const QVariant v = valor(index.row() + 1, campo);
    // The stored value, unformatted, for the date editor.
    if (role == PapelValorCampo)
        return v;
    if (role == PapelTipoCampo || role == PapelDigitacao) {
        const std::optional<TypedField> campoDigitado = digitacao(index.column());
        if (!campoDigitado)
            return {};
        if (role == PapelTipoCampo)
            return int(campoDigitado->storage.type);
        return QVariant::fromValue(*campoDigitado);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // A field not among m_campos gives index -1 and so an empty format.
    const QString formato = m_formatos.value(int(m_campos.indexOf(campo)));
    // The display format applies only to non-null numeric values that are not strings.
    if (role == Qt::DisplayRole && !formato.isEmpty() && !v.isNull() && v.canConvert<double>()
        && v.typeId() != QMetaType::QString)
        return FormatFloat(formato, v.toDouble());
    // The edit role keeps a double as a number; only display turns it into text.
    if (role == Qt::EditRole && v.typeId() == QMetaType::Double)
        return v;
    if (v.typeId() == QMetaType::Double)
        return FloatToStr(v.toDouble());   // regional decimal separator, never the C locale's form
    if (v.typeId() == QMetaType::QDate)
        return DateToStr(v.toDate());
    return v.toString();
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
    const QString campo = m_colunas[index.column()].campo;
    // Into the record being inserted, without posting: the row is posted when left.
    if (index.row() == m_nova) {
        // The record being inserted takes the value; it is posted when the
        // row is left.
        m_dataset.FieldByName(campo).setValue(value);
        m_linhas[m_nova] = valoresDoRegistro();
        emit dataChanged(this->index(m_nova, 0), this->index(m_nova, columnCount() - 1));
        return true;
    }
    // Another row while the new one is open: the new one is posted or
    // dropped first, and the row typed into may have moved.
    const QPersistentModelIndex alvo(index);
    deixaLinhaNova();
    if (!alvo.isValid())
        return false;
    const int linha = alvo.row();
    // Rows match records one to one, so row N is record N+1.
    m_dataset.setRecNo(linha + 1);
    // Only a browsing record is put into edit here, and only an edit this call started is
    // cancelled on a refused value.
    const bool editou = m_dataset.State() == DataSetState::Browse;
    if (editou)
        m_dataset.Edit();
    try {
        m_dataset.FieldByName(campo).setValue(value);
    } catch (...) {
        // A value the field refused changed nothing: the record is left as
        // it was, not half-edited for the next cell to post.
        if (editou)
            m_dataset.Cancel();
        throw;
    }
    // Post's notices would reload the whole model; repoeLinha places the posted record instead.
    m_lendo = true;
    try {
        m_dataset.Post();
    } catch (...) {
        m_lendo = false;
        throw;
    }
    m_lendo = false;
    // The post may move the record by the dataset's order or leave it out by its filter.
    repoeLinha(linha);
    return true;
}

void ligaCursor(QTableView* grade, ModeloDataSet* modelo)
{
    grade->setModel(modelo);
    CursorDaGrade::liga(grade, modelo);
}

} // namespace platform::ui
