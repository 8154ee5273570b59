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
#include "platform/ui/digitacao.h"
#include "platform/ui/messagebox.h"
#include "recusa.h"
#include "teclado.h"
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
    ASSERT_TRUE(ui::digitacaoDeclarada(&nome));
    EXPECT_EQ(ui::digitacaoDeclarada(&nome)->storage.size, 10);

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

// What a user types or pastes into a bound line edit that its field cannot
// hold is refused as it is typed, with the limit named: the edit and the
// field keep what they had, nothing is cut. An amount is judged when the
// edit is left.
TEST(DataAware, EditsRefuseWhatTheirFieldCannotHold)
{
    testsupport::pinBrazilianFormat();
    ClientDataSet ds("cds");
    ds.AddFieldDef("NOME", FieldType::String, 10);
    ds.AddFieldDef("CODIGO", FieldType::Integer);
    ds.AddFieldDef("VALOR", FieldType::Float);
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName("NOME").setValue("ANA");
    ds.FieldByName("VALOR").setValue(2.5);
    ds.Post();
    QWidget janela;
    auto* nome = new QLineEdit(&janela);
    auto* codigo = new QLineEdit(&janela);
    auto* valor = new QLineEdit(&janela);
    ui::ligaCampo(nome, ds, "NOME");
    ui::ligaCampo(codigo, ds, "CODIGO", TypedRule{.noSign = true, .width = 6});
    ui::ligaCampo(valor, ds, "VALOR");
    ASSERT_TRUE(testsupport::mostraAtiva(&janela));
    ds.Edit();

    struct Caso {
        QLineEdit* edit;
        const char* digitado;
        const char* texto;    // the edit's text afterwards
        const char* recusa;   // empty: no box
    };
    const Caso casos[] = {
        {nome, "ABCDEFGHIJK", "ABCDEFGHIJ", "'ABCDEFGHIJK' tem 11 caracteres: o campo aceita no máximo 10."},
        {codigo, "-5", "5", "'-' tem sinal: o código é escrito sem sinal."},
        {codigo, "1234567", "123456", "'1234567' tem 7 algarismos: o código aceita no máximo 6."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        c.edit->clear();
        c.edit->setFocus();
        ui::RecordingSink caixas;
        testsupport::digita(QString::fromLatin1(c.digitado));
        QCoreApplication::processEvents();
        EXPECT_EQ(c.edit->text(), QString::fromLatin1(c.texto));
        confereRecusa(caixas, c.recusa);
    }
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), "ABCDEFGHIJ");
    EXPECT_EQ(ds.FieldByName("CODIGO").AsInteger(), 123456);

    // A paste that would not fit is refused whole, never cut to fit.
    {
        nome->setFocus();
        nome->selectAll();
        ui::RecordingSink caixas;
        nome->insert(QStringLiteral("UM NOME LONGO DEMAIS"));
        QCoreApplication::processEvents();
        EXPECT_EQ(nome->text(), "ABCDEFGHIJ");
        confereRecusa(caixas, "'UM NOME LONGO DEMAIS' tem 20 caracteres: o campo aceita no máximo 10.");
    }

    // An amount is read when the edit is left: three decimals are refused
    // and the edit shows the field's amount again.
    {
        valor->setFocus();
        valor->selectAll();
        ui::RecordingSink caixas;
        testsupport::digita(QStringLiteral("1,999"));
        EXPECT_DOUBLE_EQ(ds.FieldByName("VALOR").AsFloat(), 2.5);
        nome->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(valor->text(), "2,5");
        EXPECT_DOUBLE_EQ(ds.FieldByName("VALOR").AsFloat(), 2.5);
        confereRecusa(caixas, "'1,999' tem 3 casas decimais: o valor aceita no máximo 2.");
    }
}
