// Column sizing of the program's grid: every heading and text fits, and the
// description column takes the width left beside the others, whatever the
// screen; a column the screen sizes keeps its width.

#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStandardItemModel>

#include "platform/ui/grid.h"

namespace {

// A picker's rows: a code, a long name and an amount; "Descrição da Unidade"
// is wider as a heading than the short texts under it.
void preenche(QStandardItemModel& modelo, int linhas)
{
    modelo.clear();
    modelo.setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição da Unidade"),
                                      QStringLiteral("Valor")});
    for (int i = 0; i < linhas; ++i)
        modelo.appendRow({new QStandardItem(QString::number(100 + i)),
                          new QStandardItem(QStringLiteral("Consignações de terceiros - INSS retido dos prestadores")),
                          new QStandardItem(QStringLiteral("1.234,56"))});
}

// Rows read again as the dataset grids do (a model reset).
class ModeloRecarregado : public QAbstractTableModel {
public:
    void recarrega(int linhas)
    {
        beginResetModel();
        m_linhas = linhas;
        endResetModel();
    }
    int rowCount(const QModelIndex& = {}) const override { return m_linhas; }
    int columnCount(const QModelIndex& = {}) const override { return 3; }
    QVariant data(const QModelIndex& i, int papel) const override
    {
        if (papel != Qt::DisplayRole)
            return {};
        return i.column() == 1 ? QStringLiteral("Fornecedor de material de expediente e limpeza Ltda") : QStringLiteral("42");
    }
    QVariant headerData(int s, Qt::Orientation o, int papel) const override
    {
        if (o != Qt::Horizontal || papel != Qt::DisplayRole)
            return {};
        return QStringList{QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("CPF/CNPJ do Fornecedor")}.value(s);
    }

private:
    int m_linhas = 0;
};

int somaLarguras(const platform::ui::GradeDados& grade)
{
    int soma = 0;
    for (int c = 0; c < grade.model()->columnCount(); ++c)
        soma += grade.columnWidth(c);
    return soma;
}

} // namespace

TEST(GradeColunas, HeadingsAndTextsFitAndTheDescriptionTakesTheFreeWidth)
{
    const struct {
        const char* caso;
        int largura;
        int linhas;
    } casos[] = {{"wide grid, rows", 900, 5}, {"wide grid, no rows", 900, 0}, {"narrow grid", 380, 5}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QStandardItemModel modelo;
        platform::ui::GradeDados grade;
        grade.resize(c.largura, 300);
        grade.setModel(&modelo);
        grade.show();
        preenche(modelo, c.linhas);
        QApplication::processEvents();
        QHeaderView* cabecalho = grade.horizontalHeader();
        for (int col = 0; col < modelo.columnCount(); ++col) {
            EXPECT_GE(grade.columnWidth(col), cabecalho->sectionSizeHint(col)) << "heading " << col;
            EXPECT_GE(grade.columnWidth(col), static_cast<QAbstractItemView&>(grade).sizeHintForColumn(col)) << "texts of " << col;
        }
        const int livre = grade.viewport()->width() - somaLarguras(grade);
        if (c.largura > 600) {
            EXPECT_EQ(livre, 0) << "the free width goes to the description";
            EXPECT_GT(grade.columnWidth(1), grade.columnWidth(0) + grade.columnWidth(2));
        }
    }
}

TEST(GradeColunas, AColumnTheScreenSizesKeepsItsWidthAndTheGridFollowsItsSize)
{
    ModeloRecarregado modelo;
    platform::ui::GradeDados grade;
    grade.resize(900, 300);
    grade.setModel(&modelo);
    modelo.recarrega(3);
    grade.setColumnWidth(2, 140);
    grade.show();
    modelo.recarrega(4);
    QApplication::processEvents();
    EXPECT_EQ(grade.columnWidth(2), 140);
    EXPECT_EQ(grade.viewport()->width() - somaLarguras(grade), 0);

    grade.resize(1200, 300);
    QApplication::processEvents();
    EXPECT_EQ(grade.columnWidth(2), 140);
    EXPECT_EQ(grade.viewport()->width() - somaLarguras(grade), 0) << "a wider grid widens the description";
}

// A screen that stretches its name column keeps it as the description: the
// name gets the width left, not a wider heading beside it.
TEST(GradeColunas, TheColumnTheScreenStretchesIsTheDescription)
{
    QStandardItemModel modelo;
    modelo.setHorizontalHeaderLabels({QStringLiteral("FICHA"), QStringLiteral("NOME"),
                                      QString::fromUtf8("Código da Despesa Extraorçamentária")});
    for (const char* nome : {"Gabinete do Prefeito", "Fundo Municipal de Saúde", "Câmara Municipal"})
        modelo.appendRow({new QStandardItem(QStringLiteral("983")), new QStandardItem(QString::fromUtf8(nome)),
                          new QStandardItem(QStringLiteral("0200101"))});
    platform::ui::GradeDados grade;
    grade.resize(900, 300);
    grade.setModel(&modelo);
    grade.horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grade.show();
    grade.ajustaColunas();
    QApplication::processEvents();
    EXPECT_EQ(grade.colunaDescricao(), 1);
    EXPECT_GE(grade.columnWidth(1), static_cast<QAbstractItemView&>(grade).sizeHintForColumn(1));
    EXPECT_GT(grade.columnWidth(1), grade.columnWidth(2));
    EXPECT_EQ(grade.viewport()->width() - somaLarguras(grade), 0);
}

// A value typed into a cell is shown whole at once ("99.999.999,00" in an
// amount column sized for "0,00"), not only when the rows are read again.
TEST(GradeColunas, AValueTypedIntoACellWidensItsColumnAtOnce)
{
    QStandardItemModel modelo;
    modelo.setHorizontalHeaderLabels({QStringLiteral("Regime"), QStringLiteral("Vl. Recolhido"),
                                      QStringLiteral("Valor Recol. Multas/Juros")});
    for (int i = 0; i < 4; ++i)
        modelo.appendRow({new QStandardItem(QStringLiteral("RGPS")), new QStandardItem(QStringLiteral("0,00")),
                          new QStandardItem(QStringLiteral("0,00"))});
    platform::ui::GradeDados grade;
    grade.resize(500, 200);
    grade.setModel(&modelo);
    grade.show();
    QApplication::processEvents();
    modelo.setData(modelo.index(0, 1), QStringLiteral("99.999.999.999,99"));
    EXPECT_GE(grade.columnWidth(1), static_cast<QAbstractItemView&>(grade).sizeHintForColumn(1));
    EXPECT_GT(grade.columnWidth(1), grade.horizontalHeader()->sectionSizeHint(1));
}
