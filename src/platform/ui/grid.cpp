#include "platform/ui/grid.h"

#include <QHeaderView>
#include <QResizeEvent>

#include <algorithm>

#include "platform/ui/datamodel.h"
#include "platform/ui/gridcursor.h"

namespace platform::ui {

GradeDados::GradeDados(QWidget* parent) : QTableView(parent)
{
    setItemDelegate(new DelegadoLinha(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int coluna, int, int) { colunaRedimensionada(coluna); });
}

void GradeDados::setModel(QAbstractItemModel* model)
{
    m_fixas.clear();
    QTableView::setModel(model);
    // Over a client dataset the current row is its record, and the new row
    // is the dataset's.
    CursorDaGrade::liga(this, qobject_cast<ModeloDataSet*>(model));
    if (!model)
        return;
    connect(model, &QAbstractItemModel::modelReset, this, &GradeDados::ajustaColunas);
    connect(model, &QAbstractItemModel::layoutChanged, this, &GradeDados::ajustaColunas);
    connect(model, &QAbstractItemModel::rowsInserted, this, &GradeDados::ajustaColunas);
    connect(model, &QAbstractItemModel::headerDataChanged, this, &GradeDados::ajustaColunas);
    connect(model, &QAbstractItemModel::columnsInserted, this, &GradeDados::ajustaColunas);
    // A value typed into a cell is shown whole at once, not when the rows
    // are next read.
    connect(model, &QAbstractItemModel::dataChanged, this, &GradeDados::ajustaColunas);
    ajustaColunas();
}

void GradeDados::colunaRedimensionada(int coluna)
{
    if (!m_ajustando)
        m_fixas.insert(coluna, columnWidth(coluna));
}

void GradeDados::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        ajustaColunas();
}

int GradeDados::colunaEsticada() const
{
    if (!model())
        return -1;
    for (int c = 0; c < model()->columnCount(); ++c)
        if (!isColumnHidden(c) && horizontalHeader()->sectionResizeMode(c) == QHeaderView::Stretch)
            return c;
    return -1;
}

void GradeDados::ajustaColunas()
{
    QAbstractItemModel* m = model();
    QHeaderView* cabecalho = horizontalHeader();
    if (!m || m_ajustando)
        return;
    m_ajustando = true;
    const int colunas = m->columnCount();
    QList<int> larguras(colunas, 0);
    int ocupado = 0;
    m_descricao = -1;
    for (int c = 0; c < colunas; ++c) {
        if (isColumnHidden(c))
            continue;
        if (m_fixas.contains(c))
            larguras[c] = m_fixas.value(c);   // a reset of the rows gave it the default width
        else if (cabecalho->sectionResizeMode(c) == QHeaderView::Interactive)
            larguras[c] = std::max(cabecalho->sectionSizeHint(c), sizeHintForColumn(c));
        else {
            ocupado += columnWidth(c);
            continue;
        }
        ocupado += larguras[c];
        if (!m_fixas.contains(c) && (m_descricao < 0 || larguras[c] > larguras[m_descricao]))
            m_descricao = c;
    }
    // A column the screen stretches is its description: the header gives it
    // the width the others leave.
    const int esticada = colunaEsticada();
    const int sobra = viewport()->width() - ocupado;
    if (esticada >= 0)
        m_descricao = esticada;
    else if (m_descricao >= 0 && sobra > 0)
        larguras[m_descricao] += sobra;
    for (int c = 0; c < colunas; ++c)
        if (larguras[c] > 0)
            setColumnWidth(c, larguras[c]);
    m_ajustando = false;
}

void GradeDados::setPintaLinha(PintaLinha pinta)
{
    m_pinta = std::move(pinta);
    viewport()->update();
}

int GradeDados::recNo() const
{
    return currentIndex().isValid() ? currentIndex().row() + 1 : 0;
}

DelegadoLinha::DelegadoLinha(GradeDados* grade) : DelegadoEdicao(grade), m_grade(grade) {}

void DelegadoLinha::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    DelegadoEdicao::initStyleOption(option, index);
    if (!m_grade->pintaLinha())
        return;
    const CorLinha cor = m_grade->pintaLinha()(index.row() + 1);
    if (cor.fundo.isValid())
        option->backgroundBrush = cor.fundo;
    if (cor.texto.isValid())
        option->palette.setColor(QPalette::Text, cor.texto);
}

QColor CorRef(quint32 bbggrr)
{
    return QColor(int(bbggrr & 0xFF), int((bbggrr >> 8) & 0xFF), int((bbggrr >> 16) & 0xFF));
}

DelegadoCores::DelegadoCores(PintaCelula pinta, QObject* parent)
    : DelegadoEdicao(parent), m_pinta(std::move(pinta))
{
}

void DelegadoCores::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    DelegadoEdicao::initStyleOption(option, index);
    const bool selecionada = option->state & (QStyle::State_Selected | QStyle::State_HasFocus);
    const CorLinha cor = m_pinta(index.row() + 1, selecionada);
    option->state &= ~QStyle::State_Selected;
    option->backgroundBrush = cor.fundo;
    option->palette.setColor(QPalette::Text, cor.texto);
}

PintaCelula CoresAlternadas(QColor impar, QColor par, QColor selecao)
{
    return [=](int recNo, bool selecionada) -> CorLinha {
        if (selecionada)
            return {selecao, Qt::black};
        return {recNo % 2 ? impar : par, Qt::black};
    };
}

} // namespace platform::ui
