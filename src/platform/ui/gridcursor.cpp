#include "platform/ui/gridcursor.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>
#include <QTimer>

#include "platform/dataset/clientdataset.h"
#include "platform/ui/datalink.h"
#include "platform/ui/datamodel.h"

namespace platform::ui {

void CursorDaGrade::liga(QTableView* grade, ModeloDataSet* modelo)
{
    for (CursorDaGrade* antigo : grade->findChildren<CursorDaGrade*>(Qt::FindDirectChildrenOnly)) {
        if (antigo->m_modelo == modelo && antigo->m_selecao == grade->selectionModel())
            return;
        delete antigo;
    }
    if (modelo)
        new CursorDaGrade(grade, modelo);
}

CursorDaGrade::CursorDaGrade(QTableView* grade, ModeloDataSet* modelo)
    : QObject(grade), m_grade(grade), m_modelo(modelo), m_selecao(grade->selectionModel())
{
    auto* ligacao = new LigacaoDados(modelo->dataset(), this);
    connect(ligacao, &LigacaoDados::moveuRegistro, this, &CursorDaGrade::segueDataset);
    connect(modelo, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        if (m_grade->currentIndex().isValid())
            m_coluna = m_grade->currentIndex().column();
    });
    connect(modelo, &QAbstractItemModel::modelReset, this, &CursorDaGrade::segueDataset);
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &CursorDaGrade::linhaMudou);
    grade->installEventFilter(this);
}

void CursorDaGrade::segueDataset()
{
    ClientDataSet& ds = m_modelo->dataset();
    // While a new row is open the dataset's record is that row.
    if (m_movendo || m_modelo->lendo() || m_modelo->linhaNova() >= 0 || !ds.Active() || ds.RecNo() < 1
        || ds.RecNo() > m_modelo->rowCount())
        return;
    m_movendo = true;
    const QModelIndex atual = m_grade->currentIndex();
    m_grade->setCurrentIndex(m_modelo->index(ds.RecNo() - 1, atual.isValid() ? atual.column() : m_coluna));
    m_movendo = false;
}

void CursorDaGrade::linhaMudou()
{
    if (m_movendo)
        return;
    const int nova = m_modelo->linhaNova();
    if (nova >= 0) {
        if (m_grade->currentIndex().row() == nova)
            return;
        // The grid closed the row's editor (its value is in the record)
        // before telling the move; the rows may move now, and the current
        // index follows its record.
        deixaLinhaNova();
        // A click selects by where it was, the rows moved under it: the
        // highlight goes where the current row is once the click is done.
        QTimer::singleShot(0, this, &CursorDaGrade::marcaLinhaAtual);
    }
    ClientDataSet& ds = m_modelo->dataset();
    const QModelIndex atual = m_grade->currentIndex();
    if (!atual.isValid() || !ds.Active() || ds.RecNo() == atual.row() + 1)
        return;
    m_movendo = true;
    ds.setRecNo(atual.row() + 1);
    m_movendo = false;
}

void CursorDaGrade::deixaLinhaNova()
{
    m_movendo = true;
    try {
        m_modelo->deixaLinhaNova();
    } catch (...) {
        // Not posted (a value the dataset refused): the new row stays
        // current, as typed, and the refusal is told.
        m_movendo = false;
        QTimer::singleShot(0, this, [this] {
            if (m_modelo->linhaNova() >= 0)
                m_grade->setCurrentIndex(m_modelo->index(m_modelo->linhaNova(), m_grade->currentIndex().column()));
        });
        throw;
    }
    m_movendo = false;
}

bool CursorDaGrade::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == m_grade && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Down && !(tecla->modifiers() & ~Qt::KeypadModifier) && acrescenta())
            return true;
    }
    return QObject::eventFilter(objeto, evento);
}

bool CursorDaGrade::acrescenta()
{
    const int colunaEditavel = primeiraColunaEditavel();
    if (m_grade->editTriggers() == QAbstractItemView::NoEditTriggers || colunaEditavel < 0)
        return false;
    const int linhas = m_modelo->rowCount();
    const QModelIndex atual = m_grade->currentIndex();
    if (linhas > 0 && (!atual.isValid() || atual.row() != linhas - 1))
        return false;   // the grid moves down as usual
    const int coluna = atual.isValid() ? atual.column() : colunaEditavel;
    fechaEditor();
    if (m_modelo->linhaNova() >= 0) {
        if (!m_modelo->linhaNovaDigitada())
            return true;   // an untouched new row is already the last one
        deixaLinhaNova();
    }
    if (!m_modelo->acrescentaLinha())
        return true;
    const QModelIndex nova = m_modelo->index(m_modelo->linhaNova(), coluna);
    m_movendo = true;
    m_grade->setCurrentIndex(nova);
    m_movendo = false;
    m_grade->scrollTo(nova);
    return true;
}

// Gives the open cell editor's text to its cell, as leaving the cell does.
void CursorDaGrade::fechaEditor()
{
    // The editor the grid opened is a child of its viewport that has the focus.
    QWidget* editor = QApplication::focusWidget();
    while (editor && editor->parentWidget() != m_grade->viewport())
        editor = editor->parentWidget();
    if (!editor)
        return;
    QMetaObject::invokeMethod(m_grade, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, editor));
    QMetaObject::invokeMethod(m_grade, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget*, editor),
                              Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
}

void CursorDaGrade::marcaLinhaAtual()
{
    const QModelIndex atual = m_grade->currentIndex();
    if (!atual.isValid())
        return;
    QItemSelectionModel::SelectionFlags modo = QItemSelectionModel::ClearAndSelect;
    if (m_grade->selectionBehavior() == QAbstractItemView::SelectRows)
        modo |= QItemSelectionModel::Rows;
    m_grade->selectionModel()->select(atual, modo);
}

int CursorDaGrade::primeiraColunaEditavel() const
{
    for (int c = 0; c < m_modelo->columnCount(); ++c)
        if (m_modelo->colunaEditavel(c) && !m_grade->isColumnHidden(c))
            return c;
    return -1;
}

} // namespace platform::ui
