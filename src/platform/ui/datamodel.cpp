#include "platform/ui/datamodel.h"

#include <QItemSelectionModel>
#include <QTableView>

#include "platform/dataset/clientdataset.h"
#include "platform/format.h"
#include "platform/ui/datalink.h"

namespace platform::ui {

ModeloDataSet::ModeloDataSet(platform::ClientDataSet& dataset, QList<ColunaGrade> colunas, QObject* parent)
    : QAbstractTableModel(parent), m_dataset(dataset), m_colunas(std::move(colunas))
{
}

void ModeloDataSet::acompanha(bool ligado)
{
    delete m_ligacao;
    m_ligacao = nullptr;
    if (!ligado)
        return;
    m_ligacao = new LigacaoDados(m_dataset, this);
    const auto rele = [this] {
        if (!m_lendo && !m_ligacao->editando())
            recarrega();
    };
    connect(m_ligacao, &LigacaoDados::abriu, this, rele);
    connect(m_ligacao, &LigacaoDados::fechou, this, rele);
    connect(m_ligacao, &LigacaoDados::mudouEstado, this, rele);
    connect(m_ligacao, &LigacaoDados::mudouDados, this, rele);
}

void ModeloDataSet::setColunas(QList<ColunaGrade> colunas)
{
    beginResetModel();
    m_colunas = std::move(colunas);
    endResetModel();
}

void ModeloDataSet::recarrega()
{
    if (m_lendo)
        return;
    m_lendo = true;
    beginResetModel();
    m_linhas.clear();
    m_campos.clear();
    if (m_dataset.Active()) {
        m_dataset.CheckBrowseMode();
        m_campos = m_dataset.FieldNames();
        m_formatos.clear();
        for (int i = 0; i < m_campos.size(); ++i)
            m_formatos << m_dataset.Fields(i).DisplayFormat();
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
    m_lendo = false;
}

QVariant ModeloDataSet::valor(int recNo, const QString& campo) const
{
    const int coluna = int(m_campos.indexOf(campo));
    if (recNo < 1 || recNo > m_linhas.size() || coluna < 0)
        return {};
    return m_linhas[recNo - 1].value(coluna);
}

std::optional<TypedField> ModeloDataSet::digitacao(int coluna) const
{
    const QString campo = m_colunas.value(coluna).campo;
    const Field* f = m_dataset.Active() && !campo.isEmpty() ? m_dataset.FindField(campo) : nullptr;
    if (!f)
        return std::nullopt;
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
    const QString formato = m_formatos.value(int(m_campos.indexOf(campo)));
    if (role == Qt::DisplayRole && !formato.isEmpty() && !v.isNull() && v.canConvert<double>()
        && v.typeId() != QMetaType::QString)
        return FormatFloat(formato, v.toDouble());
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
    m_dataset.setRecNo(index.row() + 1);
    const bool editou = m_dataset.State() == DataSetState::Browse;
    if (editou)
        m_dataset.Edit();
    try {
        m_dataset.FieldByName(m_colunas[index.column()].campo).setValue(value);
    } catch (...) {
        // A value the field refused changed nothing: the record is left as
        // it was, not half-edited for the next cell to post.
        if (editou)
            m_dataset.Cancel();
        throw;
    }
    m_lendo = true;
    try {
        m_dataset.Post();
    } catch (...) {
        m_lendo = false;
        throw;
    }
    m_lendo = false;
    const int linha = index.row();
    m_linhas[linha].clear();
    for (int i = 0; i < m_campos.size(); ++i)
        m_linhas[linha] << m_dataset.Fields(i).Value();
    emit dataChanged(this->index(linha, 0), this->index(linha, columnCount() - 1));
    return true;
}

void ligaCursor(QTableView* grade, ModeloDataSet* modelo)
{
    grade->setModel(modelo);
    auto* ligacao = new LigacaoDados(modelo->dataset(), grade);
    auto* movendo = new bool(false);
    QObject::connect(grade, &QObject::destroyed, [movendo] { delete movendo; });
    const auto segueDataset = [grade, modelo, movendo] {
        ClientDataSet& ds = modelo->dataset();
        if (*movendo || modelo->lendo() || !ds.Active() || ds.RecNo() < 1 || ds.RecNo() > modelo->rowCount())
            return;
        *movendo = true;
        const QModelIndex atual = grade->currentIndex();
        grade->setCurrentIndex(modelo->index(ds.RecNo() - 1, atual.isValid() ? atual.column() : 0));
        *movendo = false;
    };
    QObject::connect(ligacao, &LigacaoDados::moveuRegistro, grade, segueDataset);
    QObject::connect(modelo, &QAbstractItemModel::modelReset, grade, segueDataset);
    QObject::connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, grade,
                     [modelo, movendo](const QModelIndex& atual) {
                         ClientDataSet& ds = modelo->dataset();
                         if (*movendo || !atual.isValid() || !ds.Active() || ds.RecNo() == atual.row() + 1)
                             return;
                         *movendo = true;
                         ds.setRecNo(atual.row() + 1);
                         *movendo = false;
                     });
}

} // namespace platform::ui
