// The supplier reference list: a typed filter is bound, "Alterar Todas"
// edits the list only, "&Salvar" writes it, "&Voltar" discards it.

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "dbscript/dbscript.h"
#include "platform/db.h"
#include "platform/ui/grid.h"
#include "platform/ui/listadigitavel.h"
#include "platform/ui/messagebox.h"
#include "registrations/AcertoReferencia.h"
#include "registrations/UAcertaFornecedorPI.h"
#include "teclado.h"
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

// A name is found however it is typed, as in every other name search:
// without regard to case or accents.
TEST_F(AcertaFornecedor, TheNameFilterIgnoresCaseAndAccents)
{
    conexao.execute("INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, NOME, REF) "
                    "VALUES ('44444444444', 'MARIA DA CONCEICAO', '04.2024')");
    TfrmAcertaFornecedorPI tela(conexao, "2024", nullptr);
    tela.FormShow();
    for (const char* digitado : {"CONCEICAO", "conceição", "conceicao", "Conceição"}) {
        tela.form()->edNome->setText(QString::fromUtf8(digitado));
        tela.btnFiltrarClick();
        ASSERT_EQ(tela.cdsFornecedor.RecordCount(), 1) << digitado;
        EXPECT_EQ(tela.cdsFornecedor.FieldByName("NOME").AsString().trimmed(), "MARIA DA CONCEICAO");
    }
}

// An empty list keeps the reference, the document and the name readable:
// the name takes the width the other columns leave.
TEST_F(AcertaFornecedor, AnEmptyListKeepsItsMainColumnsReadable)
{
    conexao.execute("DELETE FROM SAGRES_FORNECEDOR");
    TfrmAcertaFornecedorPI tela(conexao, "2024", nullptr);
    ASSERT_TRUE(testsupport::mostraAtiva(&tela));
    auto* grade = tela.form()->DBGrid1;
    ASSERT_EQ(tela.cdsFornecedor.RecordCount(), 0);
    const QFontMetrics fm(grade->font());
    EXPECT_GE(grade->columnWidth(0), fm.horizontalAdvance("00.0000"));
    EXPECT_GE(grade->columnWidth(1), fm.horizontalAdvance("00.000.000/0000-00"));
    for (int c = 3; c < grade->model()->columnCount(); ++c)
        EXPECT_GT(grade->columnWidth(2), grade->columnWidth(c)) << c;
}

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

// A reference typed in the combo is a month of its list, those of the
// exercise: the item it equals or the only one it begins; in a cell, a month
// of the exercise however it is typed ("MM.AAAA", "MM/AAAA", "MMAAAA"),
// stored as "MM.AAAA". Anything else is refused with a message naming what
// was typed, and nothing changes. Before, "Alterar Todas" took "03.1999".
TEST_F(AcertaFornecedor, TypedReferencesAreMonthsOfTheExerciseStoredAsMMAAAA)
{
    TfrmAcertaFornecedorPI tela(conexao, "2024", nullptr);
    tela.show();
    QComboBox* combo = tela.form()->cbReferencia;
    QStringList meses;
    for (int i = 0; i < combo->count(); ++i)
        meses << combo->itemText(i);
    ASSERT_EQ(meses.size(), 12);
    for (const char* texto : {"abc", "13.2024", "1 OR 1=1", "03.1999", "09/2024", "0"}) {
        caixas.boxes.clear();
        combo->setEditText(QString::fromLatin1(texto));
        tela.BitAlterarClick();
        EXPECT_EQ(caixas.texts(), QStringList{platform::ui::RecusaDeItem(QString::fromLatin1(texto), meses)});
        EXPECT_EQ(tela.cdsFornecedor.ChangeCount(), 0) << texto;
    }

    // In a cell, through the grid's own editor: ANA is the first row.
    platform::ui::GradeDados* grade = tela.form()->DBGrid1;
    const QModelIndex ana = grade->model()->index(0, 0);
    const auto digita = [&](const QString& texto) {
        grade->setCurrentIndex(ana);
        grade->edit(ana);
        auto* editor = grade->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->clear();
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();   // the grid commits on its next turn ...
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);   // ... and drops the editor
        QCoreApplication::processEvents();   // then a refusal is told
    };
    for (const char* texto : {"abc", "00.2024", "", "03.1999", "031999"}) {
        caixas.boxes.clear();
        digita(QString::fromLatin1(texto));
        const QString recusa = LeReferencia(QString::fromLatin1(texto)).isEmpty()
                                   ? MensagemReferenciaInvalida(QString::fromLatin1(texto))
                                   : MensagemReferenciaForaDoExercicio(QString::fromLatin1(texto), "2024");
        EXPECT_EQ(caixas.texts(), QStringList{recusa});
        EXPECT_EQ(ana.data().toString(), "01.2024") << texto;
        EXPECT_EQ(tela.cdsFornecedor.ChangeCount(), 0) << texto;
    }
    EXPECT_EQ(MensagemReferenciaForaDoExercicio("03.1999", "2024"),
              QString::fromUtf8("Referência fora do exercício: \"03.1999\". Informe um mês de 2024 "
                                "(de 01.2024 a 12.2024)."));
    caixas.boxes.clear();
    digita("072024");
    EXPECT_TRUE(caixas.boxes.isEmpty());
    EXPECT_EQ(ana.data().toString(), "07.2024");
    EXPECT_TRUE(tela.btnOKClick());
    EXPECT_EQ(refs(), "07.2024,02.2024,03.2024");

    combo->setEditText("09");
    tela.BitAlterarClick();
    EXPECT_EQ(combo->currentText(), "09.2024");
    EXPECT_TRUE(tela.btnOKClick());
    EXPECT_EQ(refs(), "09.2024,09.2024,09.2024");
}

// A message box runs the program's events while it is open and takes the
// focus from the cell's editor: the reference cell's refusal is told once
// the grid has closed the editor (none is released under the box), once,
// and the cell keeps its value; the next reference typed is taken.
TEST_F(AcertaFornecedor, ReferenceRefusalIsToldAfterTheEditorClosed)
{
    TfrmAcertaFornecedorPI tela(conexao, "2024", nullptr);
    platform::ui::GradeDados* grade = tela.form()->DBGrid1;
    QStringList textos;
    bool editorAbertoNaCaixa = false;
    struct CaixaModal {
        explicit CaixaModal(const std::function<void(const QString&)>& registra)
        {
            platform::ui::setMessageSink([registra](const platform::ui::MessageBoxRequest& r) {
                registra(r.text);
                QDialog caixa;
                QTimer::singleShot(50, &caixa, &QDialog::accept);
                caixa.exec();
                return int(platform::ui::mrOk);
            });
        }
        ~CaixaModal() { platform::ui::setMessageSink({}); }
    } caixa([&](const QString& texto) {
        textos << texto;
        editorAbertoNaCaixa = editorAbertoNaCaixa || grade->indexWidget(grade->currentIndex());
    });
    ASSERT_TRUE(testsupport::mostraAtiva(&tela));
    const QModelIndex ana = grade->model()->index(0, 0);
    testsupport::digitaNaCelula(grade, ana, "13.2024");
    EXPECT_EQ(textos, QStringList{MensagemReferenciaInvalida("13.2024")});
    EXPECT_FALSE(editorAbertoNaCaixa);
    EXPECT_EQ(ana.data().toString(), "01.2024");
    ASSERT_TRUE(testsupport::mostraAtiva(&tela));   // the box took the window's focus
    testsupport::digitaNaCelula(grade, ana, "07/2024");
    EXPECT_EQ(textos.size(), 1);
    EXPECT_EQ(ana.data().toString(), "07.2024");
    EXPECT_EQ(tela.cdsFornecedor.ChangeCount(), 1);
}
