// The supplier reference list: a typed filter is bound, "Alterar Todas"
// edits the list only, "&Salvar" writes it, "&Voltar" discards it.

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "dbscript/dbscript.h"
#include "platform/db.h"
#include "platform/ui/messagebox.h"
#include "registrations/UAcertaFornecedorPI.h"
#include "testdb.h"
#include "ui_UAcertaFornecedorPI.h"

using platform::ui::RecordingSink;

namespace {

class AcertaFornecedor : public ::testing::Test {
protected:
    void SetUp() override
    {
        banco = testsupport::freshAccountingDb(pasta.path());
        ASSERT_FALSE(banco.isEmpty());
        {
            testsupport::OpenDb db(banco);
            for (const char* sql : {"INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, NOME, REF) VALUES ('11111111111', 'ANA', '01.2024')",
                                    "INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, NOME, REF) VALUES ('22222222222', 'BRUNO', '02.2024')",
                                    "INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, NOME, REF) VALUES ('33333333333', 'CARLA', '03.2024')"})
                ASSERT_TRUE(db.exec(sql)) << sql;
        }
        conexao.setDatabase(banco);
        conexao.setCredentials({dbscript::defaultUser(), dbscript::defaultPassword()});
    }
    void TearDown() override { conexao.close(); }

    QString refs()
    {
        platform::Query q(conexao);
        q.setSql("SELECT REF FROM SAGRES_FORNECEDOR ORDER BY CPFCNPJ");
        QStringList l;
        for (q.open(); !q.eof(); q.next())
            l << q.value(0).toString().trimmed();
        return l.join(',');
    }

    QTemporaryDir pasta;
    QString banco;
    platform::Connection conexao{"fornecedor_test"};
    RecordingSink caixas;
};

} // namespace

TEST_F(AcertaFornecedor, TypedFilterIsBoundAndMatchesOnlyWhatItSays)
{
    TfrmAcertaFornecedorPI tela(conexao, "2024", nullptr);
    tela.FormShow();
    EXPECT_EQ(tela.cdsFornecedor.RecordCount(), 3);
    tela.form()->edNome->setText("x' OR '1'='1");
    tela.btnFiltrarClick();
    EXPECT_EQ(tela.cdsFornecedor.RecordCount(), 0);
    tela.form()->edNome->setText("RUN");
    tela.form()->edCPF->setText("222");
    tela.btnFiltrarClick();
    ASSERT_EQ(tela.cdsFornecedor.RecordCount(), 1);
    EXPECT_EQ(tela.cdsFornecedor.FieldByName("NOME").AsString().trimmed(), "BRUNO");
    tela.form()->edNome->clear();
    tela.form()->edCPF->clear();
    tela.btnFiltrarClick();
    EXPECT_EQ(tela.cdsFornecedor.RecordCount(), 3);
}

TEST_F(AcertaFornecedor, AlterAllThenSaveOrGoBack)
{
    {
        TfrmAcertaFornecedorPI tela(conexao, "2024", nullptr);
        tela.FormShow();
        tela.BitAlterarClick();
        ASSERT_EQ(caixas.texts(), QStringList{QString::fromUtf8("Referência Inválida!")});
        tela.form()->cbReferencia->setCurrentIndex(4);
        tela.BitAlterarClick();
        tela.reject();
    }
    EXPECT_EQ(refs(), "01.2024,02.2024,03.2024") << "\"&Voltar\" discards the list's changes";

    TfrmAcertaFornecedorPI tela(conexao, "2024", nullptr);
    tela.FormShow();
    tela.form()->cbReferencia->setCurrentIndex(4);
    tela.BitAlterarClick();
    EXPECT_TRUE(tela.btnOKClick());
    EXPECT_EQ(caixas.texts().last(), QString::fromUtf8("Informações Salvas Com Sucesso!"));
    EXPECT_FALSE(conexao.inTransaction());
    EXPECT_EQ(refs(), "05.2024,05.2024,05.2024");
}
