// The expense sheet's screen: the exercise's dates, the flag grid (a click
// in a flag cell edits and saves the account), the date order check, the
// field checks that keep the screen open, and a name typed without ".xls"
// saved with it.

#include <QFileInfo>
#include <QLineEdit>

#include "calc.h"

#include "fixture_planilhas.h"
#include "platform/ui/dateedit.h"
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
    EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8("A Data Inicial não deve ser posterior a Data Final")});

    caixas.boxes.clear();
    EXPECT_FALSE(tela.gera());   // no path
    EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8("Caminho do Arquivo não Informado ou Inválido.")});
    EXPECT_EQ(tela.result(), 0);

    // A name typed without the extension: saved with ".xls".
    NEED_CALC(calc);
    ini->setData(QDate(2024, 1, 1));
    fim->setData(QDate(2024, 12, 31));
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
