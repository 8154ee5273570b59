#pragma once
// A grid whose rows are painted by record number: the owner gives a function
// from the record number (1-based) to the row's background and text colours;
// rows it leaves invalid keep the usual look.

#include <QColor>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

namespace platform::ui {

struct CorLinha {
    QColor fundo;
    QColor texto;
};

using PintaLinha = std::function<CorLinha(int recNo)>;

class GradeDados : public QTableView {
    Q_OBJECT
public:
    explicit GradeDados(QWidget* parent = nullptr);
    void setPintaLinha(PintaLinha pinta);
    const PintaLinha& pintaLinha() const { return m_pinta; }
    // Record number (1-based) of the current row; 0 when there is none.
    int recNo() const;

private:
    PintaLinha m_pinta;
};

class DelegadoLinha : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DelegadoLinha(GradeDados* grade);
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    GradeDados* m_grade;
};

} // namespace platform::ui
