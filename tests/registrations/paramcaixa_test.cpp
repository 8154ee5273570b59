// The general cash account of the installation row.

#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "dbscript/dbscript.h"
#include "platform/db.h"
#include "platform/ui/messagebox.h"
#include "registrations/UParamCaixa.h"
#include "testdb.h"
#include "ui_UParamCaixa.h"

// Seeds a CADCLI row whose QUIVACAIXA is '11111', checks the screen shows it, saves '31110101' and
// reads it back from the database.
TEST(ParamCaixa, SavesTheCashAccountOfTheInstallationRow)
{
    QTemporaryDir pasta;
    const QString banco = testsupport::freshAccountingDb(pasta.path());
    ASSERT_FALSE(banco.isEmpty());
    {
        testsupport::OpenDb db(banco);
        db.exec("INSERT INTO CADCLI (EMPRESA, QUIVACAIXA) VALUES (1, '11111')");
    }
    platform::Connection conexao{"paramcaixa_test"};
    conexao.setDatabase(banco);
    conexao.setCredentials({dbscript::defaultUser(), dbscript::defaultPassword()});
    // Collects the texts of the message boxes shown, so the save's success message can be
    // compared.
    platform::ui::RecordingSink caixas;
    {
        TFrmParamCaixa tela(conexao, nullptr);
        tela.FormShow();
        EXPECT_EQ(tela.form()->edCaixa->text(), "11111");
        tela.form()->edCaixa->setText("31110101");
        EXPECT_TRUE(tela.btnSalvarClick());
        EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8("Alteração Salva Com Sucesso!")});
        EXPECT_FALSE(conexao.inTransaction());
    }
    conexao.close();
    // Reading through a separate connection shows the new value reached the database, not just the
    // screen.
    testsupport::OpenDb db(banco);
    EXPECT_EQ(db.scalar("SELECT QUIVACAIXA FROM CADCLI").toString(), "31110101");
}
