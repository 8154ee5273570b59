/*
 * Implements the lookup model, the grid wiring and the lookup dialog. The model reads each cell by
 * moving the dataset cursor. The wiring keeps the dataset on the selected row. The dialog owns the
 * provider, dataset and model. Liga runs in the derived constructor, so the first show can open
 * the dataset and reset the model, which selects row 0.
 */
#include "core/ModeloPesquisa.h"

#include <QAbstractButton>
#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>

#include "core/uDm.h"
#include "platform/ui/grid.h"
#include "platform/ui/messagebox.h"

ModeloPesquisa::ModeloPesquisa(platform::ClientDataSet& dataset, QList<Coluna> colunas, QObject* parent)
    : QAbstractTableModel(parent)
    , m_dataset(dataset)
    , m_colunas(std::move(colunas))
{
}

void ModeloPesquisa::Recarrega()
{
    // An empty reset makes attached views ask for rowCount and data again, picking up a dataset
    // opened or closed since.
    beginResetModel();
    endResetModel();
}

int ModeloPesquisa::rowCount(const QModelIndex& parent) const
{
    // A closed dataset shows as an empty grid instead of reading RecordCount.
    return parent.isValid() || !m_dataset.Active() ? 0 : m_dataset.RecordCount();
}

int ModeloPesquisa::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_colunas.size());
}

QVariant ModeloPesquisa::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || !m_dataset.Active())
        return {};
    // Reading a row moves the cursor: the current record is put back.
    const int atual = m_dataset.RecNo();
    // RecNo counts from 1, so model row 0 is record 1.
    m_dataset.setRecNo(index.row() + 1);
    const QString texto = m_dataset.FieldByName(m_colunas.at(index.column()).campo).DisplayText();
    // Only a positive previous RecNo is put back.
    if (atual > 0)
        m_dataset.setRecNo(atual);
    return texto;
}

QVariant ModeloPesquisa::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_colunas.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const Coluna& coluna = m_colunas.at(section);
    switch (role) {
    case Qt::DisplayRole:
        return coluna.titulo.isEmpty() ? coluna.campo : coluna.titulo;
    case Qt::FontRole: {
        QFont fonte(QStringLiteral("Arial"));
        fonte.setBold(coluna.destaque);
        fonte.setUnderline(coluna.destaque);
        return fonte;
    }
    case Qt::TextAlignmentRole:
        return coluna.destaque ? QVariant(Qt::AlignCenter) : QVariant();
    default:
        return {};
    }
}

void LigaGradePesquisa(platform::ui::GradeDados* grade, ModeloPesquisa* modelo, platform::ClientDataSet& dataset,
                       const CoresPesquisa& cores, QAbstractButton* confirma)
{
    grade->setModel(modelo);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setPintaLinha([cores](int recNo) {
        // Odd record numbers take impar and even ones take par: records 1, 3 and 5 are in impar,
        // records 2 and 4 in par.
        return platform::ui::CorLinha{recNo % 2 ? cores.impar : cores.par, Qt::black};
    });
    QPalette paleta = grade->palette();
    paleta.setColor(QPalette::Highlight, cores.selecao);
    paleta.setColor(QPalette::HighlightedText, Qt::black);
    grade->setPalette(paleta);
    // White titles on teal, as the error grid's; a light default background
    // would swallow them.
    grade->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { color: white; background: #008080; border: 0; "
                       "border-right: 1px solid #006060; padding: 2px; }"));
    QObject::connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, grade,
                     [&dataset](const QModelIndex& atual) {
                         if (atual.isValid() && dataset.Active())
                             dataset.setRecNo(atual.row() + 1);
                     });
    // After each reset the first row becomes current, and through the handler above this moves the
    // dataset to record 1.
    QObject::connect(modelo, &QAbstractItemModel::modelReset, grade, [grade, modelo] {
        if (modelo->rowCount() > 0)
            grade->setCurrentIndex(modelo->index(0, 0));
    });
    QObject::connect(grade, &QAbstractItemView::doubleClicked, confirma, [confirma] { confirma->click(); });
}

TDialogoPesquisa::TDialogoPesquisa(QWidget* parent, platform::Connection* conexao, const QString& nomeDataset,
                                   const QString& sql)
    : QDialog(parent)
    , m_provider(conexao ? *conexao : dm->Conexao)
    , m_dataset(nomeDataset)
{
    // The dataset reads through m_provider, which was built from conexao or, when that is null,
    // from dm->Conexao.
    m_dataset.setProvider(&m_provider);
    m_dataset.setCommandText(sql);
}

TDialogoPesquisa::~TDialogoPesquisa()
{
    m_dataset.Close();
}

void TDialogoPesquisa::reject()
{
    // Esc comes through reject, so it ends with mrCancel like the cancel button, not with
    // QDialog's own rejected code.
    done(platform::ui::mrCancel);
}

void TDialogoPesquisa::Liga(platform::ui::GradeDados* grade, QList<ModeloPesquisa::Coluna> colunas,
                            const CoresPesquisa& cores, QAbstractButton* confirma, QAbstractButton* cancela)
{
    // The model is parented to the dialog, which deletes it.
    m_modelo = new ModeloPesquisa(m_dataset, std::move(colunas), this);
    LigaGradePesquisa(grade, m_modelo, m_dataset, cores, confirma);
    connect(confirma, &QAbstractButton::clicked, this, [this] { done(platform::ui::mrOk); });
    connect(cancela, &QAbstractButton::clicked, this, [this] { done(platform::ui::mrCancel); });
}

void TDialogoPesquisa::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Opening only when inactive keeps a re-shown dialog on its current rows. Without a prior Liga
    // there is no model to reset.
    if (!m_dataset.Active()) {
        m_dataset.Open();
        if (m_modelo)
            m_modelo->Recarrega();
    }
}
