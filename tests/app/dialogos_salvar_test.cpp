// Every dialog in which the user names a file to save is the program's one
// save dialog (platform/ui/savedialog.h) with the suffix of the file the
// screen writes, so its question whether to replace a file is about the
// file written. Every screen of the program (telas::TodasAsTelas) is opened
// and each of its "..." buttons clicked, and a report's preview has its
// "Salvar PDF" and "Imprimir" clicked: a file chooser in save mode or a
// print dialog that is not under the rule fails, and so does a screen whose
// save dialog is not the one of the table, or a row of the table that no
// screen showed.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileDialog>
#include <QPrintDialog>
#include <QToolButton>

#include <map>

#include "dialogos.h"
#include "platform/report/preview.h"
#include "platform/ui/savedialog.h"
#include "reports/uPE_ANEXOS.h"
#include "previa_anexo.h"
#include "telas.h"

namespace {

// Every window with a save dialog, and the suffix of the files it saves.
const std::map<QString, QString>& TabelaDosDialogosDeSalvar()
{
    static const std::map<QString, QString> tabela = {
        {"TFRMANEXO_ANUAIS", "xls"},
        {"TFRMANEXO_ANUAIS_II", "xls"},
        {"TFRMANEXO_ANUAIS_III", "xls"},
        {"TfrmCOP", "txt"},
        {"PreviewDialog/btnSavePdf", "pdf"},
        {"PreviewDialog/btnPrint", "pdf"},
    };
    return tabela;
}

// Whether the dialog lets the user name a file to save: a file chooser in
// save mode, or the print dialog (its print to file).
bool DialogoQueSalva(QDialog* d)
{
    if (auto* escolha = qobject_cast<QFileDialog*>(d))
        return escolha->acceptMode() == QFileDialog::AcceptSave;
    return qobject_cast<QPrintDialog*>(d) != nullptr;
}

// Clicks `botao`; the suffixes of the save dialogs it opened ("(fora da
// regra)" for one that is not under the rule). Every dialog is cancelled.
QStringList ClicaEAnotaSufixos(QAbstractButton* botao)
{
    QStringList sufixos;
    testsupport::RespondeDialogos respostas([&](QDialog* d) {
        if (DialogoQueSalva(d)) {
            const QString sufixo = platform::ui::savedSuffix(*d);
            sufixos << (sufixo.isEmpty() ? QStringLiteral("(fora da regra)") : sufixo);
        }
        d->reject();
    });
    botao->click();
    QCoreApplication::processEvents();
    return sufixos;
}

} // namespace

class DialogosDeSalvar : public telas::ProgramaNoDemo {};

TEST_F(DialogosDeSalvar, EveryDialogThatSavesAFileIsTheOneSaveDialogWithTheScreensSuffix)
{
    std::map<QString, QStringList> vistos;
    for (const telas::Tela& tela : telas::TodasAsTelas()) {
        SCOPED_TRACE(tela.caminho.toStdString());
        telas::Visita(tela, [&](QWidget* janela) {
            for (QAbstractButton* botao : janela->findChildren<QAbstractButton*>()) {
                if (botao->text() != QLatin1String("...") || !botao->isVisibleTo(janela) || !botao->isEnabled())
                    continue;
                const QStringList sufixos = ClicaEAnotaSufixos(botao);
                if (!sufixos.isEmpty())
                    vistos[tela.classe] << sufixos;
            }
        });
    }

    // Every report's preview is the one window: ANEXO II's.
    testsupport::abreAnexoIIDeMarco([&](platform::report::PreviewDialog& previa) {
        for (const char* nome : {"btnSavePdf", "btnPrint"}) {
            auto* botao = previa.findChild<QToolButton*>(QString::fromLatin1(nome));
            ASSERT_TRUE(botao && botao->isEnabled()) << nome;
            vistos[QStringLiteral("PreviewDialog/") + QLatin1String(nome)] << ClicaEAnotaSufixos(botao);
        }
    });

    std::map<QString, QStringList> esperados;
    for (const auto& [janela, sufixo] : TabelaDosDialogosDeSalvar())
        esperados[janela] = QStringList{sufixo};
    EXPECT_EQ(vistos, esperados);
}
