// The commitments sheet's screen opened from the regional selector: "Todos",
// the exercise's dates and the last path from MORVAPARAM.INI; closing writes
// the path back.

#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "dbscript/dbscript.h"
#include "installation.h"
#include "platform/db.h"
#include "platform/ini.h"
#include "platform/ui/dateedit.h"
#include "reports/UFrmAnexo_Anuais.h"
#include "testdb.h"

namespace {

TEST(TelaEmpenhos, PathKeptInMorvaparam)
{
    testsupport::TempInstallation instalacao;
    ASSERT_TRUE(instalacao.isValid());
    instalacao.exportProgramDir();
    // The INI sits in the 2024 year folder, the same year the CADCLI row below gives as MEXER,
    // under section MORVA_2014, key CAMINHO_ANUAIS.
    const QString ini = instalacao.yearDir(2024) + "MORVAPARAM.INI";
    {
        // The braces end this writer's life before the screen is built and reads the file.
        platform::IniFile f(ini);
        f.writeString("MORVA_2014", "CAMINHO_ANUAIS", "/tmp/anterior.xls");
    }
    platform::Connection conexao;
    testsupport::openConnection(conexao, instalacao.currentDatabase());
    conexao.execute("INSERT INTO CADCLI (EMPRESA, EST, MEXER) VALUES (1, 'PE', '2024')");
    {
        TFRMANEXO_ANUAIS tela(nullptr, &conexao);
        tela.Tag = 99;
        tela.show();
        EXPECT_EQ(tela.findChild<QLineEdit*>("edCaminho")->text(), "/tmp/anterior.xls");
        EXPECT_TRUE(tela.findChild<QRadioButton*>("rdTodos")->isChecked());
        EXPECT_EQ(tela.rdIndex(), 3);
        EXPECT_EQ(tela.findChild<platform::ui::DateEditVazio*>("EvIni")->data(), QDate(2024, 1, 1));
        EXPECT_EQ(tela.findChild<platform::ui::DateEditVazio*>("EvFim")->data(), QDate(2024, 12, 31));
        tela.findChild<QLineEdit*>("edCaminho")->setText("/tmp/novo.xls");
        // Closing by reject, a cancel, still has the typed path written back to the INI.
        tela.reject();
    }
    EXPECT_EQ(platform::IniFile(ini).readString("MORVA_2014", "CAMINHO_ANUAIS"), "/tmp/novo.xls");
    conexao.close();
}

} // namespace
