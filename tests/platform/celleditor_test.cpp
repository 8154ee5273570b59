// Cells of a grid typed as a user types them: amounts are read as the grid
// shows them (Brazilian format, whatever Qt's own locale is), whole numbers
// and dates by their own rules; what does not read is refused by name and the
// cell keeps its value.

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>

#include "platform/dataset/clientdataset.h"
#include "platform/ui/datamodel.h"
#include "platform/ui/grid.h"
#include "platform/ui/messagebox.h"
#include "localeqt.h"
#include "recusa.h"
#include "teclado.h"
#include "testdb.h"

using namespace platform;
using testsupport::LocaleQt;

namespace {

enum Coluna { cValor, cQuantidade, cData, cNome };

void preenche(ClientDataSet& ds)
{
    ds.AddFieldDef("VALOR", FieldType::Float).displayFormat = "#,0.00;-#,0.00";
    ds.AddFieldDef("QTD", FieldType::Integer);
    ds.AddFieldDef("DATA", FieldType::Date);
    ds.AddFieldDef("NOME", FieldType::String, 20);
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName("VALOR").setValue(10.5);
    ds.FieldByName("QTD").setValue(3);
    ds.FieldByName("DATA").setValue(QDate(2024, 1, 15));
    ds.FieldByName("NOME").setValue("ANA");
    ds.Post();
}

} // namespace

TEST(CelulaDaGrade, TypedValuesAreReadAsTheGridShowsThem)
{
    testsupport::pinBrazilianFormat();
    struct Caso {
        Coluna coluna;
        const char* digitado;
        QVariant esperado;    // the field's value afterwards
        const char* recusa;   // start of the refusal; empty: no box
    };
    const Caso casos[] = {
        {cValor, "1234,56", 1234.56, ""},
        {cValor, "1.234,56", 1234.56, ""},
        {cValor, "1234", 1234.0, ""},
        {cValor, "1.234.567,8", 1234567.8, ""},
        {cValor, "-1.234,5", -1234.5, ""},
        {cValor, "0,01", 0.01, ""},
        {cValor, "", QVariant(), ""},   // an emptied cell clears the amount
        {cValor, "12.34", 10.5, "'12.34' não é um valor válido."},
        {cValor, "1,234.56", 10.5, "'1,234.56' não é um valor válido."},
        {cValor, "1.23,4", 10.5, "'1.23,4' não é um valor válido."},
        {cValor, "abc", 10.5, "'abc' não é um valor válido."},
        {cValor, "12,3,4", 10.5, "'12,3,4' não é um valor válido."},
        {cQuantidade, "42", 42, ""},
        {cQuantidade, "1.000", 3, "'1.000' não é um número inteiro válido."},
        {cQuantidade, "x", 3, "'x' não é um número inteiro válido."},
        // Digits only, beyond the field: the message names its largest value.
        {cQuantidade, "99999999999", 3, "'99999999999' é um número grande demais: o maior valor aceito é 2147483647."},
        {cData, "29022024", QDate(2024, 2, 29), ""},
        {cData, "31022024", QDate(2024, 1, 15), "'31/02/2024' não é uma data válida."},
        {cNome, "BIA", "BIA", ""},
    };
    for (const QLocale& qt : {QLocale(QLocale::Portuguese, QLocale::Brazil), QLocale::c()}) {
        LocaleQt locale(qt);
        for (const Caso& c : casos) {
            SCOPED_TRACE(qt.name().toStdString() + " column " + std::to_string(c.coluna) + " typed '" + c.digitado
                         + "'");
            ClientDataSet ds("cds");
            preenche(ds);
            ui::ModeloDataSet modelo(ds, {{"VALOR", "Valor", true}, {"QTD", "Qtd", true}, {"DATA", "Data", true},
                                          {"NOME", "Nome", true}});
            ui::GradeDados grade;
            ui::ligaCursor(&grade, &modelo);
            modelo.recarrega();
            ASSERT_TRUE(testsupport::mostraAtiva(&grade));
            ui::RecordingSink caixas;
            testsupport::digitaNaCelula(&grade, modelo.index(0, c.coluna), QString::fromLatin1(c.digitado));

            const QVariant valor = ds.FieldByName(modelo.campoDaColuna(c.coluna)).Value();
            if (c.esperado.typeId() == QMetaType::Double)
                EXPECT_DOUBLE_EQ(valor.toDouble(), c.esperado.toDouble());
            else
                EXPECT_EQ(valor, c.esperado);
            confereRecusa(caixas, c.recusa);
        }
    }
}

TEST(CelulaDaGrade, TheEditorStartsFromWhatTheGridShows)
{
    testsupport::pinBrazilianFormat();
    LocaleQt locale(QLocale::c());
    ClientDataSet ds("cds");
    preenche(ds);
    ds.Edit();
    ds.FieldByName("VALOR").setValue(162727.2549);
    ds.Post();
    ui::ModeloDataSet modelo(ds, {{"VALOR", "Valor", true}});
    ui::GradeDados grade;
    ui::ligaCursor(&grade, &modelo);
    modelo.recarrega();
    ASSERT_TRUE(testsupport::mostraAtiva(&grade));
    EXPECT_EQ(modelo.index(0, 0).data().toString(), "162.727,25");

    // Opened and left untouched: nothing is written, not even rounded.
    ui::RecordingSink caixas;
    grade.setFocus();
    grade.setCurrentIndex(modelo.index(0, 0));
    testsupport::tecla(Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "162.727,25");
    testsupport::tecla(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(ds.FieldByName("VALOR").AsFloat(), 162727.2549);
    EXPECT_TRUE(caixas.boxes.isEmpty());
}

// A message box runs the program's events while it is open (the grid may
// close its editor meanwhile); a sink that does the same shows that the
// refusals of a cell free nothing under the box and still keep the values.
TEST(CelulaDaGrade, RefusalsSurviveTheBoxsOwnEventLoop)
{
    testsupport::pinBrazilianFormat();
    QStringList textos;
    struct CaixaModal {
        explicit CaixaModal(QStringList& textos)
        {
            ui::setMessageSink([&textos](const ui::MessageBoxRequest& r) {
                textos << r.text;
                QEventLoop laco;
                QTimer::singleShot(20, &laco, &QEventLoop::quit);
                laco.exec();
                return int(ui::mrOk);
            });
        }
        ~CaixaModal() { ui::setMessageSink({}); }
    } caixa(textos);
    ClientDataSet ds("cds");
    preenche(ds);
    ui::ModeloDataSet modelo(ds, {{"VALOR", "Valor", true}, {"QTD", "Qtd", true}, {"DATA", "Data", true}});
    ui::GradeDados grade;
    ui::ligaCursor(&grade, &modelo);
    modelo.recarrega();
    ASSERT_TRUE(testsupport::mostraAtiva(&grade));
    testsupport::digitaNaCelula(&grade, modelo.index(0, cData), "31022024");
    testsupport::digitaNaCelula(&grade, modelo.index(0, cValor), "abc");
    testsupport::digitaNaCelula(&grade, modelo.index(0, cData), "29022024", Qt::Key_Tab);
    ASSERT_EQ(textos.size(), 2);
    EXPECT_TRUE(textos[0].startsWith(QString::fromUtf8("'31/02/2024' não é uma data válida.")));
    EXPECT_TRUE(textos[1].startsWith(QString::fromUtf8("'abc' não é um valor válido.")));
    EXPECT_EQ(ds.FieldByName("VALOR").AsFloat(), 10.5);
    EXPECT_EQ(ds.FieldByName("DATA").AsDate(), QDate(2024, 2, 29));
}

// A column that declares nothing takes what its field holds, so no grid can
// take an amount it would show as "1E20" or keep decimals it does not show;
// a text never goes in cut, nor is a field that must hold a value emptied; a
// code column declares the sign and width the court's layout takes.
TEST(CelulaDaGrade, EveryCellTakesWhatItsFieldAndColumnHold)
{
    testsupport::pinBrazilianFormat();
    enum { cValorLivre, cValorSemSinal, cCodigoNumero, cNomeCurto, cCodigoTexto };
    struct Caso {
        int coluna;
        const char* digitado;
        QVariant esperado;
        const char* recusa;
    };
    const Caso casos[] = {
        {cValorLivre, "99999999999999999999,99", 10.5,
         "'99999999999999999999,99' é um valor grande demais: o maior valor aceito é 9.999.999.999.999,99."},
        {cValorLivre, "9.999.999.999.999,99", 9999999999999.99, ""},
        {cValorLivre, "1,999", 10.5, "'1,999' tem 3 casas decimais: o valor aceita no máximo 2."},
        {cValorLivre, "-1,25", -1.25, ""},
        {cValorSemSinal, "-1,25", 10.5, "'-1,25' é um valor pequeno demais: o menor valor aceito é 0,00."},
        {cCodigoNumero, "-5", 3, "'-5' tem sinal: o código é escrito sem sinal."},
        {cCodigoNumero, "1234567", 3, "'1234567' tem 7 algarismos: o código aceita no máximo 6."},
        {cCodigoNumero, "654321", 654321, ""},
        {cNomeCurto, "ABCDEFG", "ANA", "'ABCDEFG' tem 7 caracteres: o campo aceita no máximo 5."},
        {cNomeCurto, "", "ANA", "O campo não pode ficar vazio."},
        {cCodigoTexto, "2000005100000000000000000", "20000051",
         "'2000005100000000000000000' tem 25 caracteres: o campo aceita no máximo 18."},
        {cCodigoTexto, "-20000051", "20000051", "'-20000051' tem sinal: o código é escrito sem sinal."},
        {cCodigoTexto, "20000052", "20000052", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("column ") + std::to_string(c.coluna) + " typed '" + c.digitado + "'");
        ClientDataSet ds("cds");
        ds.AddFieldDef("VALOR", FieldType::Float);
        ds.AddFieldDef("DEVIDO", FieldType::Float);
        ds.AddFieldDef("QTD", FieldType::Integer);
        ds.AddFieldDef("NOME", FieldType::String, 5).required = true;
        ds.AddFieldDef("COD_TCE", FieldType::String, 18);
        ds.CreateDataSet();
        ds.Append();
        for (const char* campo : {"VALOR", "DEVIDO"})
            ds.FieldByName(campo).setValue(10.5);
        ds.FieldByName("QTD").setValue(3);
        ds.FieldByName("NOME").setValue("ANA");
        ds.FieldByName("COD_TCE").setValue("20000051");
        ds.Post();
        ui::ModeloDataSet modelo(ds, {{"VALOR", "Valor", true},
                                      {"DEVIDO", "Devido", true, {.noSign = true}},
                                      {"QTD", "Código", true, {.noSign = true, .width = 6}},
                                      {"NOME", "Nome", true},
                                      {"COD_TCE", "Plano", true, {.noSign = true}}});
        ui::GradeDados grade;
        ui::ligaCursor(&grade, &modelo);
        modelo.recarrega();
        ASSERT_TRUE(testsupport::mostraAtiva(&grade));
        ui::RecordingSink caixas;
        testsupport::digitaNaCelula(&grade, modelo.index(0, c.coluna), QString::fromLatin1(c.digitado));

        const QVariant valor = ds.FieldByName(modelo.campoDaColuna(c.coluna)).Value();
        if (c.esperado.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(valor.toDouble(), c.esperado.toDouble());
        else
            EXPECT_EQ(valor.toString(), c.esperado.toString());
        EXPECT_EQ(valor.isNull(), c.esperado.isNull());
        confereRecusa(caixas, c.recusa);
    }
}
