// The grid's new row and its current row, as a user meets them on a grid
// over a client dataset ordered by a column (as Tabela III's processes are):
// ↓ on the last row adds the new row at the end as the current row; what is
// typed goes into the row shown as current and nowhere else; leaving the new
// row posts it where the order puts it, the current row staying on the
// record the user went to, or drops it when nothing was typed. A dataset
// that takes no new records keeps its rows.

#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QTest>

#include "platform/dataset/clientdataset.h"
#include "platform/ui/datamodel.h"
#include "platform/ui/grid.h"
#include "platform/ui/messagebox.h"
#include "teclado.h"
#include "testdb.h"

using namespace platform;

namespace {

enum Coluna { cProcesso, cValor };

// Two processes as read from the file, ordered by their number.
void preenche(ClientDataSet& ds, const QStringList& processos = {"027/2024", "012/2024"})
{
    ds.AddFieldDef("PROCESSO", FieldType::String, 20);
    ds.AddFieldDef("VALOR", FieldType::Float).displayFormat = "#,0.00";
    ds.CreateDataSet();
    for (const QString& p : processos) {
        ds.Append();
        ds.FieldByName("PROCESSO").setValue(p);
        ds.FieldByName("VALOR").setValue(742300.0);
        ds.Post();
    }
    ds.MergeChangeLog();
    ds.setIndexFieldNames("PROCESSO");
    ds.First();
}

class GradeComLinhaNova : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::pinBrazilianFormat();
        preenche(ds);
        abre();
    }

    void abre()
    {
        modelo = std::make_unique<ui::ModeloDataSet>(
            ds, QList<ui::ColunaGrade>{{"PROCESSO", "Nº Processo", true}, {"VALOR", "Valor", true}});
        grade = std::make_unique<ui::GradeDados>();
        grade->setModel(modelo.get());
        modelo->recarrega();
        ASSERT_TRUE(testsupport::mostraAtiva(grade.get()));
        grade->setFocus();
    }

    // The grid as the user reads it: each row's process.
    QStringList processos() const
    {
        QStringList p;
        for (int r = 0; r < modelo->rowCount(); ++r)
            p << modelo->index(r, cProcesso).data().toString();
        return p;
    }

    // The rows shown highlighted.
    QList<int> destacadas() const
    {
        QList<int> linhas;
        for (const QModelIndex& i : grade->selectionModel()->selectedRows())
            linhas << i.row();
        return linhas;
    }

    // The dataset's current record is the grid's current row.
    void confereCursor()
    {
        ASSERT_TRUE(grade->currentIndex().isValid());
        EXPECT_EQ(ds.RecNo(), grade->currentIndex().row() + 1);
        EXPECT_EQ(ds.FieldByName("PROCESSO").AsString(), processos().value(grade->currentIndex().row()));
    }

    void clica(int linha, int coluna)
    {
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                          grade->visualRect(modelo->index(linha, coluna)).center());
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    void digitaEnter(const QString& texto)
    {
        testsupport::digita(texto);
        testsupport::tecla(Qt::Key_Return);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    ClientDataSet ds{"cdsProcessos"};
    std::unique_ptr<ui::ModeloDataSet> modelo;
    std::unique_ptr<ui::GradeDados> grade;
    ui::RecordingSink caixas;
};

} // namespace

TEST_F(GradeComLinhaNova, TheNewRowIsAddedAtTheEndAsTheCurrentRowAndTakesItsPlaceWhenLeft)
{
    clica(1, cProcesso);
    ASSERT_EQ(processos(), QStringList({"012/2024", "027/2024"}));
    testsupport::tecla(Qt::Key_Down);
    EXPECT_EQ(processos(), QStringList({"012/2024", "027/2024", ""})) << "at the end, below the last row";
    EXPECT_EQ(grade->currentIndex().row(), 2);
    EXPECT_EQ(destacadas(), QList<int>{2});
    EXPECT_EQ(ds.State(), DataSetState::Insert);

    digitaEnter("999/2024");
    EXPECT_EQ(processos(), QStringList({"012/2024", "027/2024", "999/2024"}));
    EXPECT_EQ(modelo->index(1, cValor).data().toString(), "742.300,00");
    EXPECT_TRUE(modelo->index(2, cValor).data().toString().isEmpty());

    // ↑ leaves it: posted, a new record; the others as they were.
    testsupport::tecla(Qt::Key_Up);
    EXPECT_EQ(ds.State(), DataSetState::Browse);
    EXPECT_EQ(ds.ChangeCount(), 1);
    EXPECT_EQ(processos(), QStringList({"012/2024", "027/2024", "999/2024"}));
    confereCursor();
    EXPECT_EQ(ds.FieldByName("PROCESSO").AsString(), "027/2024");

    // A new row whose number sorts first, left by a click on 027/2024: it
    // takes its place at the top, and the click's record stays the current
    // and highlighted row.
    testsupport::tecla(Qt::Key_Down);
    testsupport::tecla(Qt::Key_Down);
    ASSERT_EQ(grade->currentIndex().row(), 3);
    digitaEnter("001/2024");
    clica(1, cProcesso);
    EXPECT_EQ(processos(), QStringList({"001/2024", "012/2024", "027/2024", "999/2024"}));
    EXPECT_EQ(grade->currentIndex().row(), 2);
    EXPECT_EQ(destacadas(), QList<int>{2});
    confereCursor();

    // A keystroke edits the row shown as current, and only it.
    digitaEnter("028/2024");
    EXPECT_EQ(processos(), QStringList({"001/2024", "012/2024", "028/2024", "999/2024"}));
    EXPECT_EQ(ds.ChangeCount(), 3);
    QStringList gravados;
    for (ds.First(); !ds.Eof(); ds.Next())
        gravados << ds.FieldByName("PROCESSO").AsString() + (ds.GetUpdateStatus() == UpdateStatus::Unmodified ? "" : "*");
    EXPECT_EQ(gravados, QStringList({"001/2024*", "012/2024", "028/2024*", "999/2024*"}));
    EXPECT_TRUE(caixas.boxes.isEmpty()) << caixas.texts().join('\n').toStdString();
}

// A new row in which nothing was typed is dropped when it is left, when the
// rows are saved (what a save or a print posts first) and never doubled; a
// typed one goes on to the next new row with ↓. An empty grid starts one.
TEST_F(GradeComLinhaNova, AnUntouchedNewRowIsDroppedAndNeverStored)
{
    clica(1, cValor);
    testsupport::tecla(Qt::Key_Down);
    ASSERT_EQ(modelo->rowCount(), 3);
    testsupport::tecla(Qt::Key_Down);
    EXPECT_EQ(modelo->rowCount(), 3) << "one untouched new row at a time";
    testsupport::tecla(Qt::Key_Up);
    EXPECT_EQ(processos(), QStringList({"012/2024", "027/2024"}));
    EXPECT_EQ(ds.ChangeCount(), 0);
    confereCursor();

    testsupport::tecla(Qt::Key_Down);
    ASSERT_EQ(modelo->rowCount(), 3);
    ds.CheckBrowseMode();
    EXPECT_EQ(modelo->rowCount(), 2);
    EXPECT_EQ(ds.ChangeCount(), 0);
    EXPECT_EQ(ds.Data().rows.size(), 2);

    // Typed into, ↓ posts it and opens the next one below.
    grade->setCurrentIndex(modelo->index(1, cValor));
    testsupport::tecla(Qt::Key_Down);
    digitaEnter("1,5");
    testsupport::tecla(Qt::Key_Down);
    EXPECT_EQ(modelo->rowCount(), 4);
    EXPECT_EQ(grade->currentIndex().row(), 3);
    EXPECT_EQ(ds.ChangeCount(), 1);
    ds.CheckBrowseMode();
    EXPECT_EQ(ds.Data().rows.size(), 3);

    ClientDataSet vazio("cdsVazio");
    preenche(vazio, {});
    ui::ModeloDataSet modeloVazio(vazio, {{"PROCESSO", "Nº Processo", true}});
    ui::GradeDados gradeVazia;
    gradeVazia.setModel(&modeloVazio);
    modeloVazio.recarrega();
    ASSERT_TRUE(testsupport::mostraAtiva(&gradeVazia));
    gradeVazia.setFocus();
    testsupport::tecla(Qt::Key_Down);
    EXPECT_EQ(modeloVazio.rowCount(), 1);
    EXPECT_EQ(gradeVazia.currentIndex().row(), 0);
    testsupport::digita("012/2024");
    testsupport::tecla(Qt::Key_Return);
    QCoreApplication::processEvents();
    vazio.CheckBrowseMode();
    EXPECT_EQ(vazio.RecordCount(), 1);
}

// A dataset that takes no new records (its insert aborts, as the
// relationship lists do) and a grid that is only read keep their rows: ↓ on
// the last row stays there, and what is typed goes into that row.
TEST_F(GradeComLinhaNova, AGridWithoutNewRowsStaysOnItsLastRow)
{
    ds.BeforeInsert = [](ClientDataSet&) { throw Abort(); };
    clica(1, cValor);
    testsupport::tecla(Qt::Key_Down);
    EXPECT_EQ(modelo->rowCount(), 2);
    EXPECT_EQ(grade->currentIndex().row(), 1);
    EXPECT_EQ(ds.State(), DataSetState::Browse);
    digitaEnter("5");
    EXPECT_EQ(modelo->index(1, cValor).data().toString(), "5,00");
    EXPECT_EQ(modelo->index(0, cValor).data().toString(), "742.300,00");
    EXPECT_EQ(ds.ChangeCount(), 1);

    ds.BeforeInsert = nullptr;
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    testsupport::tecla(Qt::Key_Down);
    EXPECT_EQ(modelo->rowCount(), 2);
    EXPECT_EQ(ds.State(), DataSetState::Browse);
    EXPECT_TRUE(caixas.boxes.isEmpty()) << caixas.texts().join('\n').toStdString();
}

// A row whose edit moves it in the dataset's order moves in the grid, the
// current row on it: the next keystroke edits that record, not the one that
// took its place.
TEST_F(GradeComLinhaNova, ARowMovedByItsEditKeepsTheCurrentRowOnIt)
{
    clica(0, cProcesso);
    digitaEnter("100/2024");
    EXPECT_EQ(processos(), QStringList({"027/2024", "100/2024"}));
    EXPECT_EQ(grade->currentIndex().row(), 1);
    EXPECT_EQ(destacadas(), QList<int>{1});
    confereCursor();

    testsupport::tecla(Qt::Key_Right);
    digitaEnter("7");
    EXPECT_EQ(modelo->index(1, cValor).data().toString(), "7,00");
    EXPECT_EQ(modelo->index(0, cValor).data().toString(), "742.300,00");
    ds.First();
    EXPECT_EQ(ds.FieldByName("PROCESSO").AsString(), "027/2024");
    EXPECT_EQ(ds.FieldByName("VALOR").AsFloat(), 742300.0);
    EXPECT_EQ(ds.GetUpdateStatus(), UpdateStatus::Unmodified);
}
