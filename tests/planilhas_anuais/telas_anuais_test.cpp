// The expense sheet's screen: the exercise's dates, the flag grid (a click
// in a flag cell edits and saves the account), the date order check, the
// field checks that keep the screen open, a name typed without ".xls" saved
// with it, and the screen's own Calc, started when it shows and ended when
// it closes.

#include <QFileInfo>
#include <QLineEdit>
#include <QThread>

#include <atomic>

#include "calc.h"

#include "fixture_planilhas.h"
#include "platform/ui/dateedit.h"
#include "platform/spreadsheet.h"
#include "platform/spreadsheetstarter.h"
#include "platform/ui/messagebox.h"
#include "reports/FichasRetencao.h"
#include "reports/UFrmAnexo_Anuais_III.h"

namespace {

TEST_F(FixturePlanilhas, ExpenseSheetScreen)
{
    despesas();
    exec("INSERT INTO CADCLI (EMPRESA, EST, MEXER) VALUES (1, 'PE', '2024')");
    platform::ui::RecordingSink caixas;
    TFRMANEXO_ANUAIS_III tela(nullptr, &conexao);
    tela.Tag = 99;
    tela.FormShow();
    auto* ini = tela.findChild<platform::ui::DateEditVazio*>("EvIni");
    auto* fim = tela.findChild<platform::ui::DateEditVazio*>("EvFim");
    EXPECT_EQ(ini->data(), QDate(2024, 1, 1));
    EXPECT_EQ(fim->data(), QDate(2024, 12, 31));
    EXPECT_EQ(dm_Anexo_anuais_III, &tela.modulo());

    reports::ModeloFichas* modelo = tela.modeloFichas();
    ASSERT_EQ(modelo->rowCount(), 3);
    EXPECT_EQ(modelo->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "RPPS");
    EXPECT_EQ(modelo->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(), QString::fromUtf8("Descrição da Ficha"));
    // row 2 is sheet 61 (INSS): a click on its ISSQN cell
    EXPECT_EQ(modelo->data(modelo->index(1, 4), Qt::DisplayRole).toString(), "61");
    EXPECT_EQ(modelo->data(modelo->index(1, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    modelo->clica(modelo->index(1, 3));
    EXPECT_EQ(modelo->data(modelo->index(1, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_EQ(modelo->data(modelo->index(1, 3), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(platform::firstRow(conexao, "SELECT ISSQN, INSS FROM RECDIS WHERE FICHA = 61").value("ISSQN").toString(), "S");
    modelo->clica(modelo->index(1, 4));   // FICHA column: nothing
    EXPECT_EQ(platform::firstRow(conexao, "SELECT ISSQN FROM RECDIS WHERE FICHA = 61").value("ISSQN").toString(), "S");

    ini->setData(QDate(2024, 12, 1));
    fim->setData(QDate(2024, 1, 31));
    emit fim->editingFinished();
    const QStringList recusa{QString::fromUtf8("O início do período (01/12/2024) é posterior ao fim (31/01/2024).")};
    EXPECT_EQ(caixas.texts(), recusa);
    // The run refuses it before anything else, the path included.
    caixas.boxes.clear();
    EXPECT_FALSE(tela.gera());
    EXPECT_EQ(caixas.texts(), recusa);

    ini->setData(QDate(2024, 1, 1));
    fim->setData(QDate(2024, 12, 31));
    caixas.boxes.clear();
    EXPECT_FALSE(tela.gera());   // no path
    EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8("Caminho do Arquivo não Informado ou Inválido.")});
    EXPECT_EQ(tela.result(), 0);

    // A name typed without the extension: saved with ".xls".
    NEED_CALC(calc);
    auto* caminho = tela.findChild<QLineEdit*>("edCaminho");
    caminho->setText(pasta.filePath("despesa"));
    caixas.boxes.clear();
    EXPECT_TRUE(tela.gera());
    EXPECT_EQ(caminho->text(), pasta.filePath("despesa.xls"));
    EXPECT_TRUE(QFileInfo::exists(pasta.filePath("despesa.xls")));
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("despesa")));
    EXPECT_EQ(caixas.texts(), QStringList{"Arquivo Criado com Sucesso:\r\r" + pasta.filePath("despesa.xls")});
}

} // namespace

namespace {

// The screen starts its Calc when it shows (the click then finds it ready)
// and lets it go when it closes.
TEST_F(FixturePlanilhas, TheScreensCalcStartsWhenItShowsAndEndsWhenItCloses)
{
    NEED_CALC(calc);
    despesas();
    exec("INSERT INTO CADCLI (EMPRESA, EST, MEXER) VALUES (1, 'PE', '2024')");
    std::atomic<int> inicios = 0;
    std::weak_ptr<platform::SpreadsheetApp> daTela;
    const auto anterior = platform::SpreadsheetStarter::setStartFunction([&](platform::SpreadsheetApp::Mode modo) {
        ++inicios;
        auto app = platform::SpreadsheetApp::start(modo);
        daTela = app;
        return app;
    });
    platform::ui::RecordingSink caixas;
    {
        TFRMANEXO_ANUAIS_III tela(nullptr, &conexao);
        tela.Tag = 99;
        tela.show();
        for (int i = 0; i < 600 && daTela.expired(); ++i)
            QThread::msleep(100);
        EXPECT_EQ(inicios, 1) << "Calc not started when the screen showed";
        EXPECT_FALSE(daTela.expired());
        tela.findChild<QLineEdit*>("edCaminho")->setText(pasta.filePath("despesa.xls"));
        EXPECT_TRUE(tela.gera());   // with the Calc started at show
        EXPECT_EQ(inicios, 1);
        EXPECT_TRUE(daTela.expired()) << "Calc still running after the screen closed";
    }
    platform::SpreadsheetStarter::setStartFunction(anterior);
}

} // namespace
