// The bank-account reference list: one entity's accounts, change-all and save.

#include <QComboBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "dbscript/dbscript.h"
#include "platform/db.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/messagebox.h"
#include "registrations/ListaReferencia.h"
#include "registrations/UContaCorrentePI.h"
#include "teclado.h"
#include "testdb.h"
#include "ui_UContaCorrentePI.h"

namespace {

// An accounting database in `pasta` with the town hall and its bank account
// 1001, no reference date yet; empty (and the test failed) when it could not
// be made.
QString bancoComUmaConta(const QTemporaryDir& pasta)
{
    // The empty result returned on any failure lets the caller's ASSERT_FALSE stop the test before
    // a screen opens.
    const QString banco = testsupport::freshAccountingDb(pasta.path());
    if (banco.isEmpty())
        return {};
    testsupport::OpenDb db(banco);
    // Account 1001 gets no DT_INSERIR, so its date starts NULL and the grid cell starts empty.
    for (const char* sql : {"INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')",
                            "INSERT INTO DESCON (PK_DESCON, BANCO, CONTA, BALCO, EMPRESA) VALUES (1, '001', '1001', '111101', 1)"})
        if (!db.exec(sql))
            return {};
    return banco;
}

} // namespace

TEST(ContaCorrente, ChangesAndSavesTheAccountsOfOneEntity)
{
    QTemporaryDir pasta;
    const QString banco = testsupport::freshAccountingDb(pasta.path());
    ASSERT_FALSE(banco.isEmpty());
    {
        testsupport::OpenDb db(banco);
        // Two entities, each with one account, so the entity filter can be seen to narrow the
        // list.
        for (const char* sql : {"INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')",
                                "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CAMARA')",
                                "INSERT INTO DESCON (PK_DESCON, BANCO, CONTA, BALCO, EMPRESA) VALUES (1, '001', '1001', '111101', 1)",
                                "INSERT INTO DESCON (PK_DESCON, BANCO, CONTA, BALCO, EMPRESA) VALUES (2, '001', '2001', '111101', 2)"})
            ASSERT_TRUE(db.exec(sql)) << sql;
    }
    platform::Connection conexao{"contacorrente_test"};
    conexao.setDatabase(banco);
    conexao.setCredentials({dbscript::defaultUser(), dbscript::defaultPassword()});
    platform::ui::RecordingSink caixas;
    {
        TfrmContaCorrentePI tela(conexao, nullptr);
        tela.FormShow();
        // Three combo items for two entities; item 2 is CAMARA, formatted as a two-digit code, a
        // dash and the name.
        ASSERT_EQ(tela.form()->cboEntidade->count(), 3);
        EXPECT_EQ(tela.form()->cboEntidade->itemText(2), "02 - CAMARA");
        EXPECT_EQ(tela.lista.cds.RecordCount(), 2);
        tela.form()->cboEntidade->setCurrentIndex(2);
        // Filtering on CAMARA leaves only account 2001 in the list.
        tela.btnAplicarClick();
        ASSERT_EQ(tela.lista.cds.RecordCount(), 1);
        // With edData still empty, BitAlterarClick refuses with "Data Inválida!" and the list is
        // left unchanged.
        tela.BitAlterarClick();
        EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8("Data Inválida!")});
        tela.form()->edData->setData(QDate(2024, 5, 1));
        // With a date set, BitAlterarClick applies it to the accounts the list holds, here only
        // 2001, and btnOKClick writes them.
        tela.BitAlterarClick();
        EXPECT_TRUE(tela.btnOKClick());
        tela.lista.descarta();
    }
    platform::Query q(conexao);
    q.setSql("SELECT CONTA, DT_INSERIR FROM DESCON ORDER BY CONTA");
    QStringList l;
    for (q.open(); !q.eof(); q.next())
        l << q.value(0).toString().trimmed() + "|" + q.value(1).toDate().toString("dd.MM.yyyy");
    // 1001 keeps its NULL date, which prints empty, showing that only the filtered entity's
    // account was changed.
    EXPECT_EQ(l, (QStringList{"1001|", "2001|01.05.2024"}));
    q.close();
    conexao.close();
}

// An impossible date typed into the grid is refused; the date typed next is
// the one saved, and the list read again shows it.
TEST(ContaCorrente, DateTypedAfterARefusalIsSaved)
{
    // Pins the Brazilian date format, so dates are typed and shown as dd/MM/yyyy.
    testsupport::pinBrazilianFormat();
    QTemporaryDir pasta;
    const QString banco = bancoComUmaConta(pasta);
    ASSERT_FALSE(banco.isEmpty());
    platform::Connection conexao{"contacorrente_data_test"};
    conexao.setDatabase(banco);
    conexao.setCredentials({dbscript::defaultUser(), dbscript::defaultPassword()});
    platform::ui::RecordingSink caixas;
    {
        TfrmContaCorrentePI tela(conexao, nullptr);
        // The window must be shown and active for the simulated typing to reach the grid.
        ASSERT_TRUE(testsupport::mostraAtiva(&tela));
        auto* grade = tela.form()->DBGrid1;
        const QModelIndex data = grade->model()->index(0, 0);
        ASSERT_EQ(grade->model()->headerData(0, Qt::Horizontal).toString(), "DATA");
        EXPECT_EQ(data.data().toString(), "");

        // The digits are typed into the masked cell and read back as 31/02/2024, a date that does
        // not exist; one box refuses it and the cell stays empty.
        testsupport::digitaNaCelula(grade, data, "31022024");
        ASSERT_EQ(caixas.boxes.size(), 1);
        EXPECT_TRUE(caixas.boxes[0].text.startsWith(QString::fromUtf8("'31/02/2024' não é uma data válida.")))
            << caixas.boxes[0].text.toStdString();
        EXPECT_EQ(data.data().toString(), "");

        // A valid date typed after the refusal is taken and shown as typed.
        testsupport::digitaNaCelula(grade, data, "01/03/2024");
        EXPECT_EQ(data.data().toString(), "01/03/2024");
        EXPECT_TRUE(tela.btnOKClick());
        // The save adds the second box, the success message.
        EXPECT_EQ(caixas.boxes.size(), 2);
        EXPECT_EQ(caixas.texts().last(), QString::fromUtf8("Informações Salvas Com Sucesso!"));
        tela.reject();
    }
    {
        // A new screen on the same connection reads the list again from the database.
        TfrmContaCorrentePI tela(conexao, nullptr);
        tela.FormShow();
        EXPECT_EQ(tela.form()->DBGrid1->model()->index(0, 0).data().toString(), "01/03/2024");
        tela.reject();
    }
    platform::Query q(conexao);
    q.setSql("SELECT DT_INSERIR FROM DESCON");
    q.open();
    EXPECT_EQ(q.value(0).toDate(), QDate(2024, 3, 1));
    q.close();
    conexao.close();
}

// A save the database refuses tells so, with the database's reason in
// Portuguese, and keeps the typed date pending; it never says the
// information was saved.
TEST(ContaCorrente, RefusedSaveSaysNothingWasSaved)
{
    testsupport::pinBrazilianFormat();
    // Each case builds its own database and connection, so a rule added in one case never reaches
    // the next.
    const struct {
        const char* caso;
        const char* regra;      // set up with the data, none when empty
        const char* enquanto;   // run by another session before the save, none when empty
        const char* motivo;     // the reason after the message, none when empty
    } casos[] = {
        // the update finds no row
        {"another session removed the account", "", "DELETE FROM DESCON WHERE CONTA = '1001'", ""},
        {"a rule of the table refuses the date",
         "ALTER TABLE DESCON ADD CONSTRAINT CK_DESCON_TESTE CHECK (DT_INSERIR IS NULL OR DT_INSERIR < '2000-01-01')", "",
         "O valor informado não é aceito por uma regra de verificação da tabela DESCON."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QTemporaryDir pasta;
        const QString banco = bancoComUmaConta(pasta);
        ASSERT_FALSE(banco.isEmpty());
        if (*c.regra) {
            // The CHECK rule is added through a separate owner login rather than the test's own
            // connection.
            testsupport::OpenDb dono(banco, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
            ASSERT_TRUE(dono.exec(QString::fromUtf8(c.regra)));
        }
        platform::Connection conexao{"contacorrente_recusa_test"};
        conexao.setDatabase(banco);
        conexao.setCredentials({dbscript::defaultUser(), dbscript::defaultPassword()});
        platform::ui::RecordingSink caixas;
        {
            TfrmContaCorrentePI tela(conexao, nullptr);
            ASSERT_TRUE(testsupport::mostraAtiva(&tela));
            auto* grade = tela.form()->DBGrid1;
            testsupport::digitaNaCelula(grade, grade->model()->index(0, 0), "01/03/2024");
            if (*c.enquanto)
                conexao.execute(QString::fromUtf8(c.enquanto));
            EXPECT_FALSE(tela.btnOKClick());
            ASSERT_EQ(caixas.boxes.size(), 1);
            EXPECT_TRUE(caixas.boxes[0].text.startsWith(kMensagemNaoSalvo)) << caixas.boxes[0].text.toStdString();
            // The account refused, then the reason.
            EXPECT_TRUE(caixas.boxes[0].text.startsWith(kMensagemNaoSalvo + QStringLiteral("\r\r1001:\r")))
                << caixas.boxes[0].text.toStdString();
            if (*c.motivo) {
                EXPECT_TRUE(caixas.boxes[0].text.contains(QStringLiteral(":\r") + QString::fromUtf8(c.motivo)))
                    << caixas.boxes[0].text.toStdString();
            }
            EXPECT_EQ(caixas.boxes[0].icon, platform::ui::Icon::Error);
            // A change count still at 1 shows that the typed date stayed pending after the refused
            // save.
            EXPECT_EQ(tela.lista.cds.ChangeCount(), 1);
            tela.reject();
        }
        conexao.close();
    }
}

// A typed date not saved is never dropped unasked: Esc (after the refusal of
// another typed date), the close box, "&Voltar" and "Aplicar" ask first,
// "Não" their default, and "Não" keeps the date; "Sim" to "&Voltar"
// discards it and leaves, and the database keeps what it had.
TEST(ContaCorrente, APendingDateIsKeptOnEveryWayOutAndAplicar)
{
    testsupport::pinBrazilianFormat();
    QTemporaryDir pasta;
    const QString banco = bancoComUmaConta(pasta);
    ASSERT_FALSE(banco.isEmpty());
    platform::Connection conexao{"contacorrente_pendente_test"};
    conexao.setDatabase(banco);
    conexao.setCredentials({dbscript::defaultUser(), dbscript::defaultPassword()});
    platform::ui::RecordingSink caixas;
    {
        TfrmContaCorrentePI tela(conexao, nullptr);
        ASSERT_TRUE(testsupport::mostraAtiva(&tela));
        auto* grade = tela.form()->DBGrid1;
        const QModelIndex data = grade->model()->index(0, 0);
        testsupport::digitaNaCelula(grade, data, "01/03/2024");
        // The second, impossible date is refused and does not replace the first one, which stays
        // pending.
        testsupport::digitaNaCelula(grade, data, "31022024");
        ASSERT_EQ(caixas.boxes.size(), 1);

        const QString sair = QString::fromUtf8("Grave (Salvar) ou cancele a alteração antes de sair.\r\r"
                                               "Descartar as alterações não gravadas e sair assim mesmo?");
        caixas.boxes.clear();
        // One mrNo for each of Esc, the close box and "&Voltar", in that order.
        caixas.answers = {platform::ui::mrNo, platform::ui::mrNo, platform::ui::mrNo};
        testsupport::tecla(Qt::Key_Escape);
        tela.close();
        tela.form()->btncancelar->click();
        EXPECT_TRUE(tela.isVisible());
        // Each of the three ways out asked the same question, with No as its default, and the
        // screen stayed open with the date kept.
        ASSERT_EQ(caixas.texts(), QStringList(3, sair));
        EXPECT_EQ(caixas.boxes[0].defaultButton, platform::ui::btNo);
        EXPECT_EQ(data.data().toString(), "01/03/2024");

        caixas.boxes.clear();
        caixas.answers = {platform::ui::mrNo};
        // "Aplicar" would reload the list, so it asks with its own wording; No keeps the pending
        // date.
        tela.form()->btnAplicar->click();
        ASSERT_EQ(caixas.boxes.size(), 1);
        EXPECT_EQ(caixas.boxes[0].text,
                  QString::fromUtf8("Grave (Salvar) ou cancele a alteração antes de aplicar.\r\r"
                                    "Descartar as alterações não gravadas e aplicar assim mesmo?"));
        EXPECT_EQ(tela.lista.cds.ChangeCount(), 1);
        EXPECT_EQ(data.data().toString(), "01/03/2024");

        caixas.boxes.clear();
        caixas.answers = {platform::ui::mrYes};
        // Yes to "&Voltar" discards the date and hides the screen without saving.
        tela.form()->btncancelar->click();
        EXPECT_FALSE(tela.isVisible());
        EXPECT_EQ(caixas.texts(), QStringList{sair});
    }
    platform::Query q(conexao);
    q.setSql("SELECT DT_INSERIR FROM DESCON");
    q.open();
    // The database never received the date, so DT_INSERIR is still NULL.
    EXPECT_TRUE(q.value(0).isNull()) << "Voltar discarded the date";
    q.close();
    conexao.close();
}

// "Informações Salvas Com Sucesso!" only when a date was written: after
// "Aplicar" discarded the typed date, "&Salvar" says there is nothing to
// save and the database keeps what it had; a date saved is told.
TEST(ContaCorrente, SuccessIsToldOnlyWhenADateWasSaved)
{
    testsupport::pinBrazilianFormat();
    QTemporaryDir pasta;
    const QString banco = bancoComUmaConta(pasta);
    ASSERT_FALSE(banco.isEmpty());
    platform::Connection conexao{"contacorrente_nada_test"};
    conexao.setDatabase(banco);
    conexao.setCredentials({dbscript::defaultUser(), dbscript::defaultPassword()});
    // Reads the stored date through its own query; a NULL column gives an invalid QDate.
    const auto dataNoBanco = [&conexao] {
        platform::Query q(conexao);
        q.setSql("SELECT DT_INSERIR FROM DESCON");
        q.open();
        const QDate d = q.value(0).toDate();
        q.close();
        return d;
    };
    platform::ui::RecordingSink caixas;
    {
        TfrmContaCorrentePI tela(conexao, nullptr);
        ASSERT_TRUE(testsupport::mostraAtiva(&tela));
        tela.form()->edData->setData(QDate(2024, 5, 1));
        tela.BitAlterarClick();
        ASSERT_EQ(tela.lista.cds.ChangeCount(), 1);
        caixas.answers = {platform::ui::mrYes};
        // Yes to the "Aplicar" question discards the date and reloads the list, leaving no pending
        // change.
        tela.form()->btnAplicar->click();
        ASSERT_EQ(caixas.boxes.size(), 1);
        EXPECT_EQ(tela.lista.cds.ChangeCount(), 0);

        caixas.boxes.clear();
        // With nothing pending, btnOKClick still returns true, but it reports that there is
        // nothing to save and writes nothing.
        EXPECT_TRUE(tela.btnOKClick());
        EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8("Não há alterações para salvar.")});
        EXPECT_FALSE(dataNoBanco().isValid());

        // edData still holds 2024-05-01, so this applies the date again and the next save writes
        // it.
        tela.BitAlterarClick();
        caixas.boxes.clear();
        EXPECT_TRUE(tela.btnOKClick());
        EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8("Informações Salvas Com Sucesso!")});
        EXPECT_EQ(dataNoBanco(), QDate(2024, 5, 1));
        tela.reject();
    }
    conexao.close();
}
