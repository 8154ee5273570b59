#pragma once
// List controls that rule services fill without knowing the screen: a combo
// whose items carry separate values (plain and bound to a dataset field), and
// a grid whose columns name a field and offer a pick list.

#include <QComboBox>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTableView>

namespace platform::ui {

// A combo box showing texts and answering the value of the chosen text.
class ComboValores : public QComboBox {
public:
    explicit ComboValores(QWidget* parent = nullptr) : QComboBox(parent) {}

    // Replaces the items: texts shown, values answered (same length).
    void defineItens(const QStringList& textos, const QStringList& valores);
    QStringList Itens() const;
    const QStringList& Valores() const { return m_valores; }
    QString valorAtual() const { return m_valores.value(currentIndex()); }

private:
    QStringList m_valores;
};

// The same combo bound to a field of a dataset (by name).
class ComboValoresDados : public ComboValores {
public:
    explicit ComboValoresDados(QWidget* parent = nullptr) : ComboValores(parent) {}
    QString DataField;
};

// A column of a GradeColunas: the field it shows and the texts offered when
// editing it (the data grid's column is ColunaGrade, datamodel.h).
struct ColunaComLista {
    QString FieldName;
    QStringList PickList;
};

// A grid whose columns are described by field name and pick list.
class GradeColunas : public QTableView {
public:
    explicit GradeColunas(QWidget* parent = nullptr) : QTableView(parent) {}
    QList<ColunaComLista> Columns;
};

} // namespace platform::ui
