// The data-aware layer over an in-memory client dataset: bound controls
// show the current record, write only while the dataset edits, and any
// number of them follow one dataset; the grid model and cursor follow too.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include "platform/dataset/clientdataset.h"
#include "platform/ui/checkcpf.h"
#include "platform/ui/datamodel.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/dbcontrols.h"
#include "testdb.h"

using namespace platform;

namespace {

void pessoas(ClientDataSet& ds)
{
    ds.AddFieldDef("CODIGO", FieldType::Integer);
    ds.AddFieldDef("NOME", FieldType::String, 10);
    ds.AddFieldDef("TIPO", FieldType::String, 1);
    ds.AddFieldDef("ATIVO", FieldType::String, 1);
    ds.AddFieldDef("DATA", FieldType::Date);
    ds.CreateDataSet();
    for (auto [codigo, nome, tipo] : {std::tuple{1, "ANA", "2"}, std::tuple{2, "BIA", "1"}}) {
        ds.Append();
        ds.FieldByName("CODIGO").setValue(codigo);
        ds.FieldByName("NOME").setValue(nome);
        ds.FieldByName("TIPO").setValue(tipo);
        ds.Post();
    }
    ds.First();
}

} // namespace

TEST(DataAware, ControlsFollowTheRecordAndWriteOnlyWhileEditing)
{
    ClientDataSet ds("cds");
    pessoas(ds);
    QLineEdit nome, copia;
    QComboBox tipo;
    QCheckBox ativo;
    ui::DateEditVazio data;
    ui::ligaCampo(&nome, ds, "NOME");
    ui::ligaCampo(&copia, ds, "NOME");   // two controls, one field
    ui::ligaCombo(&tipo, ds, "TIPO", {{"UM", "1"}, {"DOIS", "2"}});
    ui::ligaCheck(&ativo, ds, "ATIVO", "N", "S");
    ui::ligaCampo(&data, ds, "DATA");
    EXPECT_EQ(nome.text(), "ANA");
    EXPECT_EQ(tipo.currentText(), "DOIS");
    EXPECT_TRUE(nome.isReadOnly());
    EXPECT_EQ(nome.property("campo").toString(), "NOME");
    EXPECT_EQ(nome.maxLength(), 10);

    nome.setText("ZE");   // browsing: nothing is written
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), "ANA");
    ds.Next();
    EXPECT_EQ(nome.text(), "BIA");
    EXPECT_EQ(tipo.currentText(), "UM");

    ds.Edit();
    EXPECT_FALSE(nome.isReadOnly());
    nome.setText("BEATRIZ");
    tipo.setCurrentIndex(1);
    ativo.click();
    data.setData(QDate(2024, 3, 5));
    EXPECT_EQ(copia.text(), "BEATRIZ");
    EXPECT_EQ(ds.FieldByName("TIPO").AsString(), "2");
    EXPECT_EQ(ds.FieldByName("ATIVO").AsString(), "N");
    EXPECT_EQ(ds.FieldByName("DATA").AsDate(), QDate(2024, 3, 5));
    ativo.click();
    EXPECT_EQ(ds.FieldByName("ATIVO").AsString(), "S");
    ds.Cancel();
    EXPECT_EQ(nome.text(), "BIA");
    EXPECT_TRUE(data.vazio());
    EXPECT_TRUE(nome.isReadOnly());
    ds.Close();
    EXPECT_EQ(nome.text(), "");
}

TEST(DataAware, ListenersComeAndGoAndOutliveNoDataset)
{
    auto* ds = new ClientDataSet("cds");
    pessoas(*ds);
    QList<DataSetEvent> vistos;
    const int id = ds->AddListener([&](ClientDataSet&, DataSetEvent e, Field*) { vistos << e; });
    ds->Next();
    ds->Edit();
    ds->FieldByName("NOME").setValue("X");
    ds->Post();
    ds->Delete();
    EXPECT_EQ(vistos, (QList<DataSetEvent>{DataSetEvent::Scrolled, DataSetEvent::StateChanged,
                                           DataSetEvent::FieldChanged, DataSetEvent::StateChanged,
                                           DataSetEvent::DataChanged}));
    ds->RemoveListener(id);
    ds->First();
    EXPECT_EQ(vistos.size(), 5);
    {
        auto* edit = new QLineEdit;
        ui::ligaCampo(edit, *ds, "NOME");
        delete ds;     // the control forgets the dataset ...
        delete edit;   // ... and leaves without touching it
    }
}

TEST(DataAware, GridModelAndCursorFollowTheDataset)
{
    ClientDataSet ds("cds");
    pessoas(ds);
    ui::ModeloDataSet modelo(ds, {{"CODIGO", "COD"}, {"NOME", "NOME"}});
    modelo.acompanha(true);
    QTableView grade;
    ui::ligaCursor(&grade, &modelo);
    modelo.recarrega();
    EXPECT_EQ(modelo.rowCount(), 2);
    ds.Append();
    ds.FieldByName("CODIGO").setValue(3);
    ds.FieldByName("NOME").setValue("CAIO");
    ds.Post();
    EXPECT_EQ(modelo.rowCount(), 3);
    ds.First();
    ds.Delete();
    EXPECT_EQ(modelo.rowCount(), 2);
    ds.Last();
    EXPECT_EQ(grade.currentIndex().row(), 1);
    grade.setCurrentIndex(modelo.index(0, 1));
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), "BIA");
    ds.Close();
    EXPECT_EQ(modelo.rowCount(), 0);
}

// Amounts in a grid read as the platform writes them, whatever the C
// library's locale: with the field's display format, or without one as
// FloatToStr gives them. The editor gets the number itself.
TEST(DataAware, GridShowsAmountsWithTheRegionalSettings)
{
    testsupport::pinBrazilianFormat();
    ClientDataSet ds("cds");
    ds.AddFieldDef("BRUTO", FieldType::Float);
    ds.AddFieldDef("VALOR", FieldType::Float);
    ds.CreateDataSet();
    ds.FieldByName("VALOR").setDisplayFormat("#,##0.00");
    ds.Append();
    ds.FieldByName("BRUTO").setValue(162727.25);
    ds.FieldByName("VALOR").setValue(162727.25);
    ds.Post();
    ui::ModeloDataSet modelo(ds, {{"BRUTO", "BRUTO"}, {"VALOR", "VALOR"}});
    modelo.recarrega();
    EXPECT_EQ(modelo.index(0, 0).data().toString(), "162727,25");
    EXPECT_EQ(modelo.index(0, 1).data().toString(), "162.727,25");
    EXPECT_EQ(modelo.index(0, 1).data(Qt::EditRole), QVariant(162727.25));
}

// A line edit whose text is stored converted: the field gets the digits of
// a CPF typed with its punctuation, and the field's size does not cut the
// typing short.
TEST(DataAware, EditStoresTheConvertedText)
{
    ClientDataSet ds("cds");
    ds.AddFieldDef("CPF", FieldType::String, 11);
    ds.CreateDataSet();
    QLineEdit cpf;
    cpf.setMaxLength(14);
    ui::ligaCampo(&cpf, ds, "CPF", [](const QString& t) { return QString(t).remove('.').remove('-'); });
    ds.Append();
    cpf.setText("529.982.247-25");
    EXPECT_EQ(cpf.text(), "529.982.247-25");
    EXPECT_EQ(ds.FieldByName("CPF").AsString(), "52998224725");
    ds.Post();
    EXPECT_EQ(cpf.maxLength(), 14);
}

TEST(CheckCpf, TheEntryScreensRule)
{
    struct Caso {
        const char* cpf;
        bool valido;
    };
    const Caso casos[] = {
        {"", true}, {"...", true}, {"111.444.777-35", true}, {"529 982 247_25", true}, {"529/982/247/25", true},
        {"111.444.777-36", false}, {"111.111.111-11", false}, {"1114447773", false}, {"111.444.777-3A", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ui::CPFValido(QString::fromLatin1(c.cpf)), c.valido) << c.cpf;
}
