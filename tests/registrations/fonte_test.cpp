// The funding-source relationship screen: F2 relates a row through the
// resource-source list, "&OK" saves, a refused row rolls the save back and
// is told with the database's reason.

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "core/uGravacao.h"
#include "dbscript/dbscript.h"
#include "platform/db.h"
#include "platform/ui/grid.h"
#include "platform/ui/messagebox.h"
#include "registrations/UFonte.h"
#include "registrations/ULFonte.h"
#include "testdb.h"

using platform::ui::RecordingSink;

namespace {

// Answers the resource-source list as soon as it is shown: picks the row of
// `codigo` and presses "&OK", or "&Voltar" when `codigo` is empty.
void respondeListaFonte(const QString& codigo, QString* status)
{
    auto tentativa = std::make_shared<std::function<void()>>();
    *tentativa = [codigo, status, tentativa] {
        auto* lista = qobject_cast<TFLFonte*>(QApplication::activeModalWidget());
        if (!lista || !lista->isVisible()) {
            QTimer::singleShot(20, *tentativa);
            return;
        }
        *status = lista->lblFONTE->text();
        if (codigo.isEmpty()) {
            lista->btncancelar->click();
            return;
        }
        lista->cdsXML.Locate("CODIGO", {codigo});
        lista->btnOK->click();
    };
    QTimer::singleShot(20, *tentativa);
}

class Fonte : public ::testing::Test {
protected:
    void SetUp() override
    {
        banco = testsupport::freshAccountingDb(pasta.path());
        ASSERT_FALSE(banco.isEmpty());
        {
            testsupport::OpenDb db(banco);
            db.exec("INSERT INTO FONCODIGO (PK_FONCODIGO, FONCODIGO, FONCODIGODESC, TIPO, DB) "
                    "VALUES (1, '0001', 'Tesouro', 'O', 1)");
            db.exec("INSERT INTO FONCODIGO (PK_FONCODIGO, FONCODIGO, FONCODIGODESC, TIPO, DB) "
                    "VALUES (2, '0002', 'FUNDEB', 'V', 1)");
        }
        conexao.setDatabase(banco);
        conexao.setCredentials({dbscript::defaultUser(), dbscript::defaultPassword()});
    }
    void TearDown() override { conexao.close(); }

    QString valorNoBanco(const QString& sql)
    {
        conexao.close();
        testsupport::OpenDb db(banco);
        return db.scalar(sql).toString();
    }

    void f2(TFFonte& tela)
    {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(tela.DBGrid1, &e);
    }

    QTemporaryDir pasta;
    QTemporaryDir tabelas;
    QString banco;
    platform::Connection conexao{"fonte_test"};
    RecordingSink caixas;
};

} // namespace

TEST_F(Fonte, F2RelatesTheRowAndOkSavesIt)
{
    TFFonte tela(conexao, nullptr, tabelas.path());
    EXPECT_EQ(tela.windowTitle(), "(ZUNK - SAGRES) Fonte de Recurso");
    tela.show();
    ASSERT_EQ(tela.cdsFonte.RecordCount(), 2);
    tela.DBGrid1->setCurrentIndex(tela.DBGrid1->model()->index(1, 0));
    ASSERT_EQ(tela.cdsFonte.FieldByName("FONCODIGO").AsString(), "0002");

    QString status;
    respondeListaFonte("05", &status);
    f2(tela);
    EXPECT_EQ(status, "0002 - FUNDEB");
    EXPECT_EQ(tela.cdsFonte.FieldByName("FONCODIGOTCE").AsString(), "05");
    EXPECT_EQ(tela.DBGrid1->model()->index(1, 0).data().toString(), "05");
    EXPECT_EQ(tela.cdsFonte.ChangeCount(), 1);

    // "&Voltar" in the list changes nothing.
    respondeListaFonte("", &status);
    tela.DBGrid1->setCurrentIndex(tela.DBGrid1->model()->index(0, 0));
    f2(tela);
    EXPECT_TRUE(tela.cdsFonte.FieldByName("FONCODIGOTCE").IsNull());

    EXPECT_TRUE(tela.btnOKClick());
    ASSERT_EQ(caixas.boxes.size(), 1);
    EXPECT_EQ(caixas.boxes[0].title, QString::fromUtf8("Atenção"));
    EXPECT_EQ(caixas.boxes[0].text, QString::fromUtf8("Alteração Salva Com Sucesso!"));
    EXPECT_EQ(tela.cdsFonte.ChangeCount(), 0);
    EXPECT_FALSE(conexao.inTransaction());
    tela.close();
    EXPECT_EQ(valorNoBanco("SELECT FONCODIGOTCE FROM FONCODIGO WHERE PK_FONCODIGO = 2"), "05");
    EXPECT_EQ(valorNoBanco("SELECT COUNT(*) FROM FONCODIGO WHERE FONCODIGOTCE IS NOT NULL"), "1");
}

TEST_F(Fonte, RefusedRowRollsTheSaveBack)
{
    TFFonte tela(conexao, nullptr, tabelas.path());
    tela.show();
    // Row 1 gets a court code, row 2 the code of row 1 (unique per entity).
    tela.DBGrid1->model()->setData(tela.DBGrid1->model()->index(0, 0), "13");
    tela.DBGrid1->model()->setData(tela.DBGrid1->model()->index(1, 1), "0001");
    ASSERT_EQ(tela.cdsFonte.ChangeCount(), 2);

    // The user is told which row the database refused and why; nothing is
    // written and both edits stay on screen.
    EXPECT_FALSE(tela.btnOKClick());
    ASSERT_EQ(caixas.boxes.size(), 1);
    EXPECT_EQ(caixas.boxes[0].icon, platform::ui::Icon::Error);
    EXPECT_TRUE(caixas.boxes[0].text.startsWith(
        kNaoGravado + QString::fromUtf8("\r\rFonte 0001 - FUNDEB:\rJá existe um registro com a mesma chave na "
                                        "tabela FONCODIGO.")))
        << caixas.boxes[0].text.toStdString();
    EXPECT_FALSE(conexao.inTransaction());
    EXPECT_EQ(tela.cdsFonte.ChangeCount(), 2);   // still pending
    EXPECT_EQ(tela.DBGrid1->model()->index(0, 0).data().toString(), "13");
    EXPECT_EQ(tela.DBGrid1->model()->index(1, 1).data().toString(), "0001");

    // Corrected, the same save goes through, told after the commit.
    tela.DBGrid1->model()->setData(tela.DBGrid1->model()->index(1, 1), "0003");
    caixas.boxes.clear();
    EXPECT_TRUE(tela.btnOKClick());
    EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8("Alteração Salva Com Sucesso!")});
    tela.close();
    EXPECT_EQ(valorNoBanco("SELECT COUNT(*) FROM FONCODIGO WHERE FONCODIGOTCE IS NOT NULL"), "1");
    EXPECT_EQ(valorNoBanco("SELECT FONCODIGO FROM FONCODIGO WHERE PK_FONCODIGO = 2"), "0003");
}

TEST_F(Fonte, NewRowsAreRefusedAndAnEmptyListRelatesNothing)
{
    TFFonte tela(conexao, nullptr, tabelas.path());
    tela.show();
    EXPECT_THROW(tela.cdsFonte.Append(), platform::Abort);

    conexao.execute("DELETE FROM FONCODIGO");
    tela.FormShow();
    ASSERT_TRUE(tela.cdsFonte.IsEmpty());
    QString status;
    respondeListaFonte("05", &status);
    f2(tela);
    EXPECT_EQ(status, " - ");
    EXPECT_EQ(tela.cdsFonte.ChangeCount(), 0);
    // A save without changes succeeds.
    EXPECT_TRUE(tela.btnOKClick());
}
