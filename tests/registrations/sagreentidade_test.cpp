// The entity-to-SAGRES-code screen: each posted row is saved with the
// entity's locks kept; a refused save leaves codes and locks as they were.

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "dbscript/dbscript.h"
#include "platform/db.h"
#include "platform/ui/datamodel.h"
#include "platform/ui/grid.h"
#include "platform/ui/messagebox.h"
#include "registrations/USagreEntidade.h"
#include "teclado.h"
#include "testdb.h"

using platform::ui::RecordingSink;

namespace {

class SagreEntidade : public ::testing::Test {
protected:
    void SetUp() override
    {
        banco = testsupport::freshAccountingDb(pasta.path());
        ASSERT_FALSE(banco.isEmpty());
        {
            testsupport::OpenDb db(banco);
            db.exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, TRAVADIARIO) VALUES (1, 'PREFEITURA', '2024-03-31')");
            db.exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, TRAVA) VALUES (2, 'CAMARA', '2024-02-29')");
            db.exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, TRAVA, TRAVADIARIO) VALUES (3, 'FUNDO', '2024-01-31', '2024-01-15')");
        }
        conexao.setDatabase(banco);
        conexao.setCredentials({dbscript::defaultUser(), dbscript::defaultPassword()});
    }
    void TearDown() override { conexao.close(); }

    // "EMPRESA|CODAUDESP|TRAVA|TRAVADIARIO" of every entity, read from the
    // database (an empty code reads as 0).
    QStringList noBanco()
    {
        conexao.close();
        testsupport::OpenDb db(banco);
        QStringList linhas;
        for (int e = 1; e <= 3; ++e)
            linhas << QStringLiteral("%1|%2|%3|%4")
                          .arg(e)
                          .arg(db.scalar(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = %1").arg(e)).toString(),
                               db.scalar(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = %1").arg(e)).toString(),
                               db.scalar(QStringLiteral("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = %1").arg(e)).toString());
        return linhas;
    }

    void edita(TFSagreEntidade& tela, int linha, const QVariant& codigo)
    {
        auto* m = tela.DBGrid1->model();
        tela.DBGrid1->setCurrentIndex(m->index(linha, 2));
        ASSERT_TRUE(m->setData(m->index(linha, 2), codigo));
    }

    QTemporaryDir pasta;
    QString banco;
    platform::Connection conexao{"sagreentidade_test"};
    RecordingSink caixas;
};

} // namespace

// Each posted row is saved at once and the save says what it wrote: the
// entity and its code. "&OK" with nothing pending says there is nothing to
// save.
TEST_F(SagreEntidade, EachPostedRowIsSavedToldAndKeepsItsLocks)
{
    TFSagreEntidade tela(conexao, nullptr);
    EXPECT_EQ(tela.windowTitle(), QString::fromUtf8("Relacionamento das Entidades Contábeis (ZUNK - SAGRES)"));
    tela.show();
    ASSERT_EQ(tela.cdsEntidade.RecordCount(), 3);
    edita(tela, 0, 201);
    EXPECT_EQ(tela.cdsEntidade.ChangeCount(), 0) << "saved when the row was posted";
    edita(tela, 1, 202);
    edita(tela, 2, 203);
    edita(tela, 2, QVariant());
    ASSERT_EQ(caixas.texts(),
              (QStringList{QString::fromUtf8("Relacionamento Salvo Com Sucesso!\r\rEntidade 1 - PREFEITURA: Código SAGRES 201"),
                           QString::fromUtf8("Relacionamento Salvo Com Sucesso!\r\rEntidade 2 - CAMARA: Código SAGRES 202"),
                           QString::fromUtf8("Relacionamento Salvo Com Sucesso!\r\rEntidade 3 - FUNDO: Código SAGRES 203"),
                           QString::fromUtf8("Relacionamento Salvo Com Sucesso!\r\rEntidade 3 - FUNDO: sem Código SAGRES")}));
    EXPECT_EQ(caixas.boxes[0].icon, platform::ui::Icon::Information);
    caixas.boxes.clear();
    tela.btnOK->click();
    EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8("Não há alterações para salvar.")});
    edita(tela, 2, 203);
    EXPECT_FALSE(conexao.inTransaction());
    tela.close();
    EXPECT_EQ(noBanco(), (QStringList{"1|201||2024-03-31", "2|202|2024-02-29|", "3|203|2024-01-31|2024-01-15"}));
}

TEST_F(SagreEntidade, RefusedSaveLeavesCodeAndLocksAsTheyWere)
{
    TFSagreEntidade tela(conexao, nullptr);
    tela.show();
    // Another user changes the entity's code meanwhile: the row is refused.
    conexao.execute("UPDATE TABEMPRESA SET CODAUDESP = 5 WHERE EMPRESA = 3");
    edita(tela, 2, 203);
    // One message: the screen's, naming the entity and the reason.
    ASSERT_EQ(caixas.boxes.size(), 1);
    EXPECT_TRUE(caixas.boxes[0].text.startsWith(QString::fromUtf8("Não Foi Possivel Salvar o Relacionamento:\r\rEntidade 3 ")))
        << caixas.boxes[0].text.toStdString();
    EXPECT_TRUE(caixas.boxes[0].text.contains(QString::fromUtf8("alterado ou excluído por outro usuário")));
    EXPECT_EQ(tela.cdsEntidade.ChangeCount(), 1) << "the edit stays pending";
    EXPECT_FALSE(conexao.inTransaction());
    tela.close();
    EXPECT_EQ(noBanco(), (QStringList{"1|0||2024-03-31", "2|0|2024-02-29|", "3|5|2024-01-31|2024-01-15"}));
}

TEST_F(SagreEntidade, EntityWithoutCodeIsPaintedRed)
{
    TFSagreEntidade tela(conexao, nullptr);
    tela.show();
    QStyleOptionViewItem op;
    auto* m = tela.DBGrid1->model();
    auto* sagres = static_cast<platform::ui::DelegadoCores*>(tela.DBGrid1->itemDelegateForColumn(2));
    sagres->initStyleOption(&op, m->index(1, 2));
    EXPECT_EQ(op.backgroundBrush.color(), platform::ui::CorRef(0x8080FF));
    auto* geral = static_cast<platform::ui::DelegadoCores*>(tela.DBGrid1->itemDelegate());
    geral->initStyleOption(&op, m->index(1, 1));
    EXPECT_EQ(op.backgroundBrush.color(), platform::ui::CorRef(0xF7F9F9));
}

// The code is the jurisdictional unit the court's files are named by: six
// digits without a sign. A sign or more digits are refused as typed, naming
// the rule, and nothing is written (the command line refused "-5" only after
// the screen had saved it); six digits are saved.
TEST_F(SagreEntidade, ACodeTheCourtCannotTakeIsRefusedAtTyping)
{
    TFSagreEntidade tela(conexao, nullptr);
    ASSERT_TRUE(testsupport::mostraAtiva(&tela));
    struct Caso {
        const char* digitado;
        const char* recusa;
    };
    const Caso casos[] = {
        {"-5", "'-5' tem sinal: o código é escrito sem sinal."},
        {"1234567", "'1234567' tem 7 algarismos: o código aceita no máximo 6."},
        {"99999999999", "'99999999999' tem 11 algarismos: o código aceita no máximo 6."},
        {"12a", "'12a' não é um número inteiro válido. Digite somente algarismos."},
    };
    for (const Caso& c : casos) {
        caixas.boxes.clear();
        testsupport::digitaNaCelula(tela.DBGrid1, tela.DBGrid1->model()->index(0, 2), QString::fromLatin1(c.digitado));
        EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8(c.recusa)}) << c.digitado;
        EXPECT_EQ(tela.cdsEntidade.ChangeCount(), 0) << c.digitado;
    }
    caixas.boxes.clear();
    testsupport::digitaNaCelula(tela.DBGrid1, tela.DBGrid1->model()->index(0, 2), "123456");
    tela.close();
    EXPECT_EQ(noBanco().first(), "1|123456||2024-03-31");
}
