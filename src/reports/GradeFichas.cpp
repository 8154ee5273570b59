#include "reports/GradeFichas.h"

#include <QColor>
#include <QHeaderView>

#include "platform/dataset/clientdataset.h"
#include "platform/ui/grid.h"
#include "reports/FichasRetencao.h"

namespace reports {

namespace {

// 0x00BBGGRR of the platform.
QColor Cor(quint32 bbggrr)
{
    return QColor(bbggrr & 0xFF, (bbggrr >> 8) & 0xFF, (bbggrr >> 16) & 0xFF);
}

} // namespace

ModeloFichas::ModeloFichas(FichasRetencao& fichas, QStringList captions, QObject* parent)
    : QAbstractTableModel(parent), m_fichas(fichas), m_captions(std::move(captions))
{
}

int ModeloFichas::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_fichas.dados().Active() ? 0 : m_fichas.dados().RecordCount();
}

int ModeloFichas::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_fichas.flags().size()) + 2;
}

QVariant ModeloFichas::data(const QModelIndex& index, int role) const
{
    platform::ClientDataSet& cds = m_fichas.dados();
    if (!index.isValid() || !cds.Active())
        return {};
    const int flags = int(m_fichas.flags().size());
    const int atual = cds.RecNo();
    cds.setRecNo(index.row() + 1);
    QVariant valor;
    if (index.column() < flags) {
        const bool marcada = cds.FieldByName(m_fichas.flags().at(index.column())).AsString() == QLatin1String("S");
        if (role == Qt::CheckStateRole)
            valor = marcada ? Qt::Checked : Qt::Unchecked;
        else if (role == Qt::TextAlignmentRole)
            valor = int(Qt::AlignCenter);
    } else if (role == Qt::DisplayRole) {
        valor = cds.FieldByName(index.column() == flags ? QStringLiteral("FICHA") : QStringLiteral("NOMRE")).AsString();
    }
    cds.setRecNo(atual);
    return valor;
}

QVariant ModeloFichas::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const int flags = int(m_fichas.flags().size());
    if (section < flags)
        return m_captions.value(section);
    return section == flags ? QStringLiteral("FICHA") : QStringLiteral("Descrição da Ficha");
}

void ModeloFichas::clica(const QModelIndex& index)
{
    if (!index.isValid() || index.column() >= m_fichas.flags().size())
        return;
    m_fichas.dados().setRecNo(index.row() + 1);
    m_fichas.clica(m_fichas.flags().at(index.column()));
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
}

void ModeloFichas::recarrega()
{
    beginResetModel();
    endResetModel();
}

void LigaGradeFichas(platform::ui::GradeDados* grade, ModeloFichas* modelo)
{
    grade->setModel(modelo);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setPintaLinha([](int recNo) {
        return platform::ui::CorLinha{Cor(recNo % 2 ? 0xE6EFEF : 0xEFF7F7), Qt::black};
    });
    QObject::connect(grade, &QAbstractItemView::clicked, modelo, &ModeloFichas::clica);
}

} // namespace reports
