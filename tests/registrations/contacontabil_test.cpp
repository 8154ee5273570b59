// The accounting-plan account list: the prefix/date filter and "Corrigir
// Datas" shown in the list.

#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "dbscript/dbscript.h"
#include "platform/db.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/messagebox.h"
#include "registrations/UContaContabilPI.h"
#include "testdb.h"
#include "ui_UContaContabilPI.h"

TEST(ContaContabil, FiltersByAccountPrefixAndLaterDateThenCorrectsDates)
{
    QTemporaryDir pasta;
    const QString banco = testsupport::freshAccountingDb(pasta.path());
    ASSERT_FALSE(banco.isEmpty());
    {
        testsupport::OpenDb db(banco);
        // Company 1 gets accounts 111101 (2023-06-01) and 111102 (2024-03-01); company 2 gets
        // 211101 (2024-03-01), outside the 1111 prefix.
        for (const char* sql : {"INSERT INTO CADCLI (EMPRESA, MEXER) VALUES (1, '2024')",
                                "INSERT INTO CONPLA_ZUNK (EMPRESA, BALCO, DT_INSERIR) VALUES (1, '111101', '2023-06-01')",
                                "INSERT INTO CONPLA_ZUNK (EMPRESA, BALCO, DT_INSERIR) VALUES (1, '111102', '2024-03-01')",
                                "INSERT INTO CONPLA_ZUNK (EMPRESA, BALCO, DT_INSERIR) VALUES (2, '211101', '2024-03-01')"})
            ASSERT_TRUE(db.exec(sql)) << sql;
    }
    platform::Connection conexao{"contacontabil_test"};
    conexao.setDatabase(banco);
    conexao.setCredentials({dbscript::defaultUser(), dbscript::defaultPassword()});
    // Collects every message box the screen raises, so the test reads back their texts instead of
    // a dialog blocking it.
    platform::ui::RecordingSink caixas;
    TfrmContaContabilPI tela(conexao, nullptr);
    tela.FormShow();
    // Unfiltered, the list holds all three accounts, those of both companies.
    EXPECT_EQ(tela.lista.cds.RecordCount(), 3);
    tela.form()->edConta->setText("1111");
    tela.btnFiltrarClick();
    EXPECT_EQ(tela.lista.cds.RecordCount(), 2);
    tela.form()->edDataMaior->setData(QDate(2024, 1, 31));
    tela.btnFiltrarClick();
    // Prefix 1111 and a date after 31/01/2024 leave only 111102, inserted 2024-03-01.
    ASSERT_EQ(tela.lista.cds.RecordCount(), 1);
    EXPECT_EQ(tela.lista.cds.FieldByName("CONTA").AsString(), "11110201");
    tela.form()->edConta->clear();
    tela.btnFiltrarClick();
    // Without the prefix, 111102 and 211101 both fall after the date.
    EXPECT_EQ(tela.lista.cds.RecordCount(), 2) << "the date alone";

    // The message names the date typed in edDataMaior, so the correction uses that field.
    tela.btnCorrigirClick();
    EXPECT_EQ(caixas.texts().last(), QString::fromUtf8("Foi Corrigido as Datas Anteriores à 31/01/2024"));
    ASSERT_EQ(tela.lista.cds.RecordCount(), 3) << "reopened without a filter";
    tela.lista.cds.First();
    // After the correction, the first record of the reopened list reads 2024-01-01 as its
    // insertion date.
    EXPECT_EQ(tela.lista.cds.FieldByName("DT_INSERIR").AsDateTime().date(), QDate(2024, 1, 1));
    // The list's pending state is dropped before the connection closes under it.
    tela.lista.descarta();
    conexao.close();
}
