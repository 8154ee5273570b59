// The court sheet's screen: the period (dates win over the month; the month
// from the list's text, 01 to 12 only), its message, a non-numeric entity
// code refused before any statement, and its layout after a run.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include "../planilhas_anuais/fixture_planilhas.h"
#include "calc.h"
#include "court_exports/UPlanilhaTCE.h"
#include "dialogos.h"
#include "platform/ui/dateedit.h"
#include "platform/errors.h"
#include "platform/spreadsheetstarter.h"
#include "platform/ui/messagebox.h"
#include "teclado.h"

namespace {

TEST(PeriodoPlanilhaTCE, DatesOrTheMonthOfTheExercise)
{
    struct Caso { QString mes; QDate ini, fim; bool ok; QDate de, ate; };
    const QDate a(2024, 5, 3), b(2024, 6, 9);
    const Caso casos[] = {
        {"02 - Fevereiro", {}, {}, true, QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {"01 - Janeiro", {}, {}, true, QDate(2024, 1, 1), QDate(2024, 1, 31)},   // January from the 1st
        {"12", {}, {}, true, QDate(2024, 12, 1), QDate(2024, 12, 31)},
        {"03 - Março", a, b, true, a, b},                                        // dates win over the month
        {"03 - Março", a, {}, true, QDate(2024, 3, 1), QDate(2024, 3, 31)},      // one date: the month
        {" <Escolha o Mês>", {}, {}, false, {}, {}},
        {"13 - Anual", {}, {}, false, {}, {}},
        {"00", {}, {}, false, {}, {}},
        {"1'", {}, {}, false, {}, {}},
        {"", {}, {}, false, {}, {}},
    };
    for (const Caso& c : casos) {
        QDate de, ate;
        EXPECT_EQ(PeriodoPlanilhaTCE(c.mes, c.ini, c.fim, 2024, &de, &ate), c.ok) << c.mes.toStdString();
        if (c.ok) {
            EXPECT_EQ(de, c.de) << c.mes.toStdString();
            EXPECT_EQ(ate, c.ate) << c.mes.toStdString();
        }
    }
}

TEST_F(FixturePlanilhas, CourtSheetScreenRefusesWithoutPeriodOrWithABadEntity)
{
    exec("INSERT INTO CADCLI (EMPRESA, EST, MEXER) VALUES (1, 'PE', '2024')");
    exec("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')");
    platform::ui::RecordingSink caixas;
    TFrmPlanilhaExecel tela(nullptr, &conexao);
    tela.FormShow();
    EXPECT_EQ(tela.mexer, "2024");
    EXPECT_EQ(tela.findChild<QComboBox*>("cbMesRef")->currentText(), QString::fromUtf8(" <Escolha o Mês>"));
    EXPECT_EQ(tela.findChild<QComboBox*>("cbMesRef")->count(), 12);

    EXPECT_FALSE(tela.BitPlanilhaClick());
    ASSERT_EQ(caixas.boxes.size(), 1);
    EXPECT_EQ(caixas.boxes.at(0).title, QString::fromUtf8("Atenção"));
    EXPECT_EQ(caixas.boxes.at(0).text, QString::fromUtf8("Escolha o Mês de Referência ou Informe um Período !"));

    // A code no entity has brings the picker instead of the sheet; left
    // without a choice, the field is empty.
    caixas.boxes.clear();
    tela.findChild<QComboBox*>("cbMesRef")->setCurrentIndex(2);
    for (const char* empresa : {"1 OR 1=1", "99"}) {
        testsupport::RespondeDialogos picker;
        tela.findChild<QLineEdit*>("edEmpresa")->setText(QString::fromLatin1(empresa));
        EXPECT_FALSE(tela.BitPlanilhaClick());
        EXPECT_EQ(picker.abertos, QStringList{"TFrmPesquisaEmpresa"});
        EXPECT_TRUE(caixas.boxes.isEmpty()) << caixas.texts().join(" | ").toStdString();
        EXPECT_EQ(tela.findChild<QLineEdit*>("edEmpresa")->text(), "");
    }

    // A month with nothing in it: the run's own message. (This test has no
    // installation to name the export folder: the sheet's file is given.)
    caixas.boxes.clear();
    tela.arquivoSemJanela = pasta.filePath(QStringLiteral("PlanilhaTCE.xls"));
    tela.findChild<QLineEdit*>("edEmpresa")->setText("1");
    tela.findChild<QComboBox*>("cbMesRef")->setCurrentIndex(6);
    EXPECT_FALSE(tela.BitPlanilhaClick());
    EXPECT_EQ(caixas.texts(), QStringList{"Sem Dados para Exportar..."});
}

// A period whose start comes after its end is refused as the COP screen
// refuses it, before anything is read: not "Sem Dados para Exportar...", and
// the data module itself refuses it without opening its list.
TEST_F(FixturePlanilhas, CourtSheetRefusesAPeriodThatStartsAfterItEnds)
{
    exec("INSERT INTO CADCLI (EMPRESA, EST, MEXER) VALUES (1, 'PE', '2024')");
    despesas();
    platform::ui::RecordingSink caixas;
    TFrmPlanilhaExecel tela(nullptr, &conexao);
    ASSERT_TRUE(testsupport::mostraAtiva(&tela));
    tela.findChild<QComboBox*>("cbMesRef")->setCurrentIndex(2);   // a month: the dates win over it
    auto* inicio = tela.findChild<platform::ui::DateEditVazio*>("evDataIni");
    inicio->setData(QDate(2024, 3, 31));
    tela.findChild<platform::ui::DateEditVazio*>("evDataFim")->setData(QDate(2024, 3, 1));
    EXPECT_FALSE(tela.BitPlanilhaClick());
    ASSERT_EQ(caixas.boxes.size(), 1);
    EXPECT_EQ(caixas.boxes.at(0).title, QString::fromUtf8("Atenção"));
    EXPECT_EQ(caixas.boxes.at(0).text,
              QString::fromUtf8("O início do período (31/03/2024) é posterior ao fim (01/03/2024)."));
    EXPECT_EQ(QApplication::focusWidget(), inicio);

    TdmPlanilhaExcel dm;
    dm.GravaConexao(&conexao);
    try {
        dm.preparaDadosPlanilha({}, QDate(2024, 3, 31), QDate(2024, 3, 1), false, false);
        ADD_FAILURE() << "the reversed period was read";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("O início do período (31/03/2024) é posterior ao fim (01/03/2024)."));
    }
    EXPECT_FALSE(dm.cdsDESPESA.Active());
    // The same period the right way round has the month's events.
    dm.preparaDadosPlanilha({}, QDate(2024, 3, 1), QDate(2024, 3, 31), false, false);
    EXPECT_FALSE(dm.cdsDESPESA.IsEmpty());
}

// After a run the screen is as it was before it: the window takes its size
// back, the title its height and the fields their place. Before, the height
// the notice and the progress bar took during the run stayed, a blank band
// in the title above the fields.
TEST_F(FixturePlanilhas, CourtSheetScreenIsAsItWasAfterARun)
{
    NEED_CALC(calc);
    exec("INSERT INTO CADCLI (EMPRESA, EST, MEXER) VALUES (1, 'PE', '2024')");
    despesas();
    const auto anterior = platform::SpreadsheetStarter::setStartFunction(
        [&calc](platform::SpreadsheetApp::Mode) { return calc; });
    platform::ui::RecordingSink caixas;
    {
        TFrmPlanilhaExecel tela(nullptr, &conexao);
        ASSERT_TRUE(testsupport::mostraAtiva(&tela));
        tela.arquivoSemJanela = pasta.filePath(QStringLiteral("PlanilhaTCE.xls"));
        tela.findChild<QComboBox*>("cbMesRef")->setCurrentIndex(2);
        const auto* titulo = tela.findChild<QWidget*>("lblTitulo");
        const auto* referencia = tela.findChild<QWidget*>("gbReferencia");
        const QSize tamanho = tela.size();
        const int alturaDoTitulo = titulo->height(), lugarDosCampos = referencia->y();
        ASSERT_TRUE(tela.BitPlanilhaClick()) << caixas.texts().join(" | ").toStdString();
        QCoreApplication::processEvents();
        EXPECT_EQ(tela.size(), tamanho);
        EXPECT_EQ(titulo->height(), alturaDoTitulo) << "a band in the title";
        EXPECT_EQ(referencia->y(), lugarDosCampos);
    }
    platform::SpreadsheetStarter::setStartFunction(anterior);
}

} // namespace
