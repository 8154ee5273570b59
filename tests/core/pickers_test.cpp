/*
 * Drives the TFrmPesquisaEmpresa and TFLocalizaEmpGrupo pickers against a fresh accounting
 * database that SetUp seeds with rows out of key order. Each test opens a form on the fixture's
 * connection and uses Executa to run checks and simulated input once the modal loop is running.
 * After exec returns, it reads the chosen row from the form's dataset. Mouse and key events are
 * sent straight to the grid or its viewport with sendEvent, so no real input or window focus is
 * involved.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "core/LocalizaEmpGrupo.h"
#include "core/LocalizaEmpresa.h"
#include "platform/ui/grid.h"
#include "testdb.h"

namespace {

class PickersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        banco = testsupport::freshAccountingDb(pasta.path());
        ASSERT_FALSE(banco.isEmpty());
        {
            testsupport::OpenDb db(banco);
            // Rows go in as 30, 1, 2 and B, A, so the orders the tests assert (1, 2, 30 and A, B)
            // can only come from sorting, not from insertion order.
            db.exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (30, 'FUNDO', 303)");
            db.exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA', 101)");
            db.exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CÂMARA', 202)");
            db.exec("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES ('B', 'SEGUNDO')");
            db.exec("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES ('A', 'PRIMEIRO')");
        }
        conexao.setCredentials({dbscript::defaultUser(), dbscript::defaultPassword()});
        conexao.setDatabase(banco);
    }

    // Shows the dialog modally; `acao` runs once it is on screen.
    static int Executa(QDialog& dialogo, std::function<void()> acao)
    {
        // The timer is queued before exec and fires only once exec's loop runs. The visibility
        // check turns a dialog that never appeared into a recorded failure instead of running the
        // action against a hidden form.
        QTimer::singleShot(0, &dialogo, [&dialogo, acao] {
            if (!dialogo.isVisible()) {
                ADD_FAILURE() << "dialog not shown";
                return;
            }
            acao();
        });
        return dialogo.exec();
    }

    static QStringList Coluna(QTableView* grade, int coluna)
    {
        QStringList valores;
        for (int linha = 0; linha < grade->model()->rowCount(); ++linha)
            valores << grade->model()->index(linha, coluna).data().toString();
        return valores;
    }

    QTemporaryDir pasta;
    QString banco;
    platform::Connection conexao{QStringLiteral("pickers_test")};
};

platform::ui::GradeDados* Grade(QDialog& form)
{
    return form.findChild<platform::ui::GradeDados*>("gridpesquisa");
}

QPushButton* Botao(QDialog& form, const char* nome)
{
    return form.findChild<QPushButton*>(nome);
}

void Mouse(QWidget* alvo, QEvent::Type tipo, QPoint ponto)
{
    QMouseEvent evento(tipo, ponto, alvo->mapToGlobal(ponto), Qt::LeftButton,
                       tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(alvo, &evento);
}

void DuploClique(QTableView* grade, int linha)
{
    // Aims at the centre of column 1 of the row, in viewport coordinates, which is where
    // QTableView receives mouse events.
    const QPoint p = grade->visualRect(grade->model()->index(linha, 1)).center();
    QWidget* v = grade->viewport();
    Mouse(v, QEvent::MouseButtonPress, p);
    Mouse(v, QEvent::MouseButtonRelease, p);
    Mouse(v, QEvent::MouseButtonDblClick, p);
    // Press, release, double-click, release is the sequence a real double click produces.
    Mouse(v, QEvent::MouseButtonRelease, p);
}

void Tecla(QWidget* alvo, int tecla)
{
    QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(alvo, &aperta);
    QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier);
    QApplication::sendEvent(alvo, &solta);
}

} // namespace

TEST_F(PickersTest, EmpresaOrdenadaComColunaSagresEDuploCliqueConfirma)
{
    TFrmPesquisaEmpresa form(nullptr, &conexao);
    EXPECT_EQ(form.windowTitle(), "Pesquisa de Empresas");
    platform::ui::GradeDados* grade = Grade(form);
    const int resultado = Executa(form, [&] {
        EXPECT_EQ(Coluna(grade, 0), (QStringList{"1", "2", "30"}));
        EXPECT_EQ(Coluna(grade, 1), (QStringList{"PREFEITURA", "CÂMARA", "FUNDO"}));
        EXPECT_EQ(grade->model()->headerData(2, Qt::Horizontal).toString(), "SAGRES");
        const QFont fonte = grade->model()->headerData(2, Qt::Horizontal, Qt::FontRole).value<QFont>();
        EXPECT_TRUE(fonte.bold() && fonte.underline());
        // Row 1 of the sorted grid is key 2, so afterwards the dataset must hold EMPRESA 2, NOME
        // CÂMARA and CODAUDESP 202.
        DuploClique(grade, 1);
    });
    EXPECT_EQ(resultado, 1);
    EXPECT_EQ(form.cdsLocEmpresa.FieldByName("EMPRESA").AsInteger(), 2);
    EXPECT_EQ(form.cdsLocEmpresa.FieldByName("NOME").AsString(), "CÂMARA");
    EXPECT_EQ(form.cdsLocEmpresa.FieldByName("CODAUDESP").AsInteger(), 202);
}

TEST_F(PickersTest, EnterConfirmaEscCancela)
{
    {
        TFrmPesquisaEmpresa form(nullptr, &conexao);
        const int resultado = Executa(form, [&] {
            QTableView* grade = Grade(form);
            grade->setFocus();
            // Row 2 of the sorted grid is key 30; Return with that row current must give 1 and
            // leave EMPRESA 30 in the dataset.
            grade->setCurrentIndex(grade->model()->index(2, 0));
            Tecla(grade, Qt::Key_Return);
        });
        EXPECT_EQ(resultado, 1);
        EXPECT_EQ(form.cdsLocEmpresa.FieldByName("EMPRESA").AsInteger(), 30);
    }
    {
        TFrmPesquisaEmpresa form(nullptr, &conexao);
        EXPECT_EQ(Executa(form, [&] { Tecla(Grade(form), Qt::Key_Escape); }), 2);
    }
    {
        TFLocalizaEmpGrupo form(nullptr, &conexao);
        EXPECT_EQ(Executa(form, [&] { Tecla(Grade(form), Qt::Key_Escape); }), 2);
    }
}

TEST_F(PickersTest, GrupoOrdenadoDuploCliqueEEnter)
{
    TFLocalizaEmpGrupo form(nullptr, &conexao);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Entidades Contábeis Grupo"));
    EXPECT_EQ(Botao(form, "btnok")->text(), "&Confirmar");
    const int resultado = Executa(form, [&] {
        EXPECT_EQ(Coluna(Grade(form), 0), (QStringList{"A", "B"}));
        DuploClique(Grade(form), 1);
    });
    EXPECT_EQ(resultado, 1);
    EXPECT_EQ(form.cdsLocGrupo.FieldByName("GRUPO").AsString(), "B");
    EXPECT_EQ(form.cdsLocGrupo.FieldByName("DESCRICAO").AsString(), "SEGUNDO");

    TFLocalizaEmpGrupo outro(nullptr, &conexao);
    EXPECT_EQ(Executa(outro, [&] {
                  Grade(outro)->setFocus();
                  // No row is chosen, so Enter confirms the row the grid starts on, which the test
                  // expects to be the first sorted group, A.
                  Tecla(Grade(outro), Qt::Key_Enter);
              }),
              1);
    EXPECT_EQ(outro.cdsLocGrupo.FieldByName("GRUPO").AsString(), "A");
}

TEST_F(PickersTest, GrupoVazioConfirmaSemLinha)
{
    {
        testsupport::OpenDb db(banco);
        db.exec("DELETE FROM TABEMPGRUPO");
    }
    TFLocalizaEmpGrupo form(nullptr, &conexao);
    EXPECT_EQ(Executa(form, [&] {
                  EXPECT_EQ(Grade(form)->model()->rowCount(), 0);
                  // With no rows the confirm button still returns 1, and the dataset stays empty
                  // instead of holding a row.
                  Botao(form, "btnok")->click();
              }),
              1);
    EXPECT_TRUE(form.cdsLocGrupo.IsEmpty());
}
