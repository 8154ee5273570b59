#pragma once
// Every screen of the program, for the tests that hold a rule on all of
// them (typed amounts and codes, code fields with a picker, periods, saves
// and ways out). Each screen is opened as the user opens it (its menu entry,
// the catalogue item or the button that shows it) on a copy of the demo
// installation, and visited while it shows; the visitor walks its widgets.
//
//     TEST_F(ProgramaNoDemo, ...)
//     {
//         for (const telas::Tela& tela : telas::TodasAsTelas()) {
//             SCOPED_TRACE(tela.caminho.toStdString());
//             telas::Visita(tela, [&](QWidget* janela) { ... });
//         }
//     }
//
// The list is complete: TodasAsTelas.EveryScreenOfTheProgramIsListed fails
// for a menu entry or a Designer form of the sources that it lacks, so a
// rule's table test over this list reaches a new screen as soon as it is
// added.

#include <gtest/gtest.h>

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "harness.h"
#include "platform/ui/messagebox.h"

class QAbstractButton;
class QLineEdit;
class QWidget;
class QTemporaryDir;
class TFrmPrincipalMORVA2023;

namespace testsupport {
class TempInstallation;
}

namespace telas {

struct Tela {
    // The class of the window that shows, without its namespace
    // ("TFrmContrPrev", "TfrmPE_ANEXOS").
    QString classe;
    // How a user reaches it: "Cadastros → Contribuição Previdência".
    QString caminho;
    // The main window's entry that opens it, when it has one of its own.
    QString entrada;
    // Does what the user does to show it; it returns once the screen shows as
    // the MDI child, or once a modal screen ended (Visita handles both).
    std::function<void()> abre;
};

// Every screen: the menu entries' screens, the dialogs of the catalogues'
// items, the pickers and the dialogs other screens open.
const std::vector<Tela>& TodasAsTelas();

// The screen of class `classe` (TodasAsTelas' first with it); fails the
// test and answers nullptr when there is none.
const Tela* TelaDaClasse(const QString& classe);

// Opens `tela`, runs `visita` on its window while it shows, then closes the
// window whatever the visit left in it (pending edits are dropped unasked:
// the window is hidden, not closed). Message boxes go to the sink of the
// fixture. False, with a test failure, when the screen did not show within
// 30 s or showed another class.
bool Visita(const Tela& tela, const std::function<void(QWidget* janela)>& visita);

// A table test over every screen: opens each screen in turn and runs
// `cadaTela` on its window with the screen's row of `tabela` (keyed by
// class; nullptr when the table has no row for it); then fails for every
// row whose screen the list of screens does not have, so that a screen left
// out of the list cannot pass unseen.
template <typename Linha>
void VisitaComTabela(const std::map<QString, Linha>& tabela,
                     const std::function<void(const Tela& tela, QWidget* janela, const Linha* linha)>& cadaTela)
{
    QSet<QString> vistas;
    for (const Tela& tela : TodasAsTelas()) {
        SCOPED_TRACE(tela.caminho.toStdString());
        Visita(tela, [&](QWidget* janela) {
            const auto linha = tabela.find(tela.classe);
            if (linha != tabela.end())
                vistas.insert(tela.classe);
            cadaTela(tela, janela, linha != tabela.end() ? &linha->second : nullptr);
        });
    }
    for (const auto& [classe, linha] : tabela)
        EXPECT_TRUE(vistas.contains(classe)) << "tela da tabela que a lista não tem: " << classe.toStdString();
}

// The class name of a widget without its namespace.
QString ClasseDe(const QWidget* janela);

// The names of the path fields of a screen's window: its line edits named
// "edCaminho…" or "edSalvar…", where a file or folder is typed.
QStringList CamposDeCaminho(const QWidget* janela);

// The "..." buttons laid out beside a line edit (the chooser or picker
// button of a field).
QList<QAbstractButton*> BotoesAoLado(QLineEdit* campo);

// Fails the test for every path field of `janela`, a window of `tela`, that
// a table test leaves out: neither `campoDaTabela`, the field the test's
// table gives the screen (empty when the table has no row for it), nor one
// of `fora` ("<class>/<field>", the fields the test is not about).
void ConfereCamposDeCaminho(const Tela& tela, const QWidget* janela, const QString& campoDaTabela,
                            const QSet<QString>& fora);

// The program started on a fresh copy of the demo installation (each test
// its own): the main window, the data modules connected to the 2024
// database, every message box recorded in `caixas` (answered with each
// box's default unless the test queues answers).
class ProgramaNoDemo : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString demo;   // the installation's folder
    std::unique_ptr<platform::ui::RecordingSink> caixas;
    TFrmPrincipalMORVA2023* w = nullptr;

private:
    std::unique_ptr<QTemporaryDir> m_pasta;
    bool m_tinhaPasta = false;
    QByteArray m_pastaAnterior;
    bool m_entrou = false;
};

} // namespace telas
