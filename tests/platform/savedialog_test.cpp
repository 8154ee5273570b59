// The save dialog of every screen asks about the file it writes: a name
// typed without the dialog's suffix gets it before the dialog asks whether
// to replace a file that exists, so the question names the file written,
// and "Não" leaves the user in the dialog with nothing replaced. Before, the
// preview's "Salvar PDF" added ".pdf" after the dialog's own question:
// "teste" replaced an existing "teste.pdf" unasked, and "ZUNK2024.FDB" asked
// about the database and then wrote "ZUNK2024.FDB.pdf" over an earlier one.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "arquivos.h"
#include "dialogos.h"
#include "platform/files.h"
#include "platform/ui/filedialogs.h"
#include "platform/ui/savedialog.h"

using namespace platform::ui;

namespace {

using testsupport::conteudo;
using testsupport::escreve;

// What a user saw and got in one use of a save dialog.
struct Uso {
    QStringList perguntas;      // the questions shown, in order
    bool ficouAberto = false;   // the dialog still open after a "Não"
    QString escolhido;          // what the dialog returned
};

// Types `nome` in the dialog's name field and confirms it ("Salvar");
// answers its question with `resposta` (Yes or No); after a "Não", cancels.
Uso salva(const QString& pasta, const QString& nome, QMessageBox::StandardButton resposta)
{
    Uso uso;
    testsupport::RespondeDialogos respostas([&](QDialog* d) {
        if (auto* escolha = qobject_cast<SaveFileDialog*>(d)) {
            auto* campo = escolha->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(campo, nullptr);
            campo->setText(nome);
            // "Salvar" once this answer returned (the dialog reads its folder
            // meanwhile): the question it asks is answered as the next dialog.
            QTimer::singleShot(0, escolha, [escolha] {
                QMetaObject::invokeMethod(escolha, "accept");
            });
        } else if (auto* pergunta = qobject_cast<QMessageBox*>(d)) {
            uso.perguntas << pergunta->text();
            pergunta->button(resposta)->click();
            if (resposta == QMessageBox::No)
                QTimer::singleShot(0, [&uso] {
                    auto* aberto = qobject_cast<SaveFileDialog*>(QApplication::activeModalWidget());
                    uso.ficouAberto = aberto != nullptr;
                    if (aberto)
                        aberto->reject();
                });
        } else {
            d->reject();
        }
    });
    uso.escolhido = askSaveFileName(nullptr, QStringLiteral("Salvar como PDF"), pasta + QStringLiteral("/Relatorio.pdf"),
                                    QStringLiteral("Arquivos PDF (*.pdf)"), QStringLiteral("pdf"));
    return uso;
}

} // namespace

TEST(DialogoDeSalvar, AsksAboutTheFileItWritesNeverTheNameTyped)
{
    struct Caso {
        const char* digitado;
        QStringList presentes;
        QMessageBox::StandardButton resposta;
        QString perguntado;   // the file the question names; empty: no question
        QString escrito;      // the file returned; empty: nothing chosen
    };
    const Caso casos[] = {
        {"teste", {"teste.pdf"}, QMessageBox::Yes, "teste.pdf", "teste.pdf"},
        {"teste", {"teste.pdf"}, QMessageBox::No, "teste.pdf", ""},
        {"novo", {}, QMessageBox::Yes, "", "novo.pdf"},
        {"ZUNK2024.FDB", {"ZUNK2024.FDB"}, QMessageBox::Yes, "", "ZUNK2024.FDB.pdf"},
        {"ZUNK2024.FDB", {"ZUNK2024.FDB", "ZUNK2024.FDB.pdf"}, QMessageBox::No, "ZUNK2024.FDB.pdf", ""},
        {"Teste.PDF", {"Teste.PDF"}, QMessageBox::Yes, "Teste.PDF", "Teste.PDF"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 sobre %2, %3")
                         .arg(QString::fromUtf8(c.digitado), c.presentes.join(','),
                              c.resposta == QMessageBox::Yes ? "Sim" : "Não")
                         .toStdString());
        QTemporaryDir pasta;
        for (const QString& nome : c.presentes)
            escreve(pasta.filePath(nome), "anterior " + nome.toUtf8());
        const Uso uso = salva(pasta.path(), QString::fromUtf8(c.digitado), c.resposta);
        if (c.perguntado.isEmpty()) {
            EXPECT_EQ(uso.perguntas, QStringList());
        } else {
            ASSERT_EQ(uso.perguntas.size(), 1) << uso.perguntas.join(" | ").toStdString();
            EXPECT_TRUE(uso.perguntas[0].startsWith(c.perguntado + QLatin1Char(' '))) << uso.perguntas[0].toStdString();
        }
        EXPECT_EQ(uso.ficouAberto, c.resposta == QMessageBox::No && !c.perguntado.isEmpty());
        EXPECT_EQ(uso.escolhido, c.escrito.isEmpty() ? QString() : pasta.filePath(c.escrito));
        // The dialog writes nothing itself: every file as it was.
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), [&] {
            QStringList nomes = c.presentes;
            nomes.sort();
            return nomes;
        }());
        for (const QString& nome : c.presentes)
            EXPECT_EQ(conteudo(pasta.filePath(nome)), "anterior " + nome.toUtf8());
    }
}

// The print dialog's print to file: "teste" typed over an existing
// "teste.pdf" becomes "teste.pdf" as the user clicks Print, and the dialog's
// own question is about it.
TEST(DialogoDeSalvar, PrintToFileAsksAboutTheFileItWrites)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed here";
    QTemporaryDir pasta;
    escreve(pasta.filePath(QStringLiteral("teste.pdf")), "anterior");
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(pasta.filePath(QStringLiteral("Relatorio.pdf")));
    QPrintDialog dialogo(&impressora);
    dialogo.setOption(QAbstractPrintDialog::PrintToFile, true);
    saveToFileWithSuffix(dialogo, QStringLiteral("pdf"));
    EXPECT_EQ(savedSuffix(dialogo), QStringLiteral("pdf"));

    QStringList perguntas;
    testsupport::RespondeDialogos respostas([&](QDialog* d) {
        if (d == &dialogo) {
            auto* campo = dialogo.findChild<QLineEdit*>(QStringLiteral("filename"));
            ASSERT_NE(campo, nullptr);
            campo->setText(pasta.filePath(QStringLiteral("teste")));
            QPushButton* imprimir =
                dialogo.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly)->button(QDialogButtonBox::Ok);
            QTimer::singleShot(0, imprimir, [imprimir] { imprimir->click(); });
        } else if (auto* pergunta = qobject_cast<QMessageBox*>(d)) {
            perguntas << pergunta->text();
            pergunta->button(QMessageBox::Yes)->click();
        } else {
            d->reject();
        }
    });
    ASSERT_EQ(dialogo.exec(), QDialog::Accepted);
    ASSERT_EQ(perguntas.size(), 1);
    EXPECT_TRUE(perguntas[0].startsWith(pasta.filePath(QStringLiteral("teste.pdf")) + QLatin1Char(' ')))
        << perguntas[0].toStdString();
    EXPECT_EQ(impressora.outputFileName(), pasta.filePath(QStringLiteral("teste.pdf")));
}

TEST(DialogoDeSalvar, TheSuffixIsAddedOnlyWhenTheNameLacksIt)
{
    const struct {
        const char* nome;
        const char* escrito;
    } casos[] = {
        {"teste", "teste.pdf"},          {"teste.pdf", "teste.pdf"},     {"TESTE.PDF", "TESTE.PDF"},
        {"ZUNK2024.FDB", "ZUNK2024.FDB.pdf"}, {"relatorio.pdf.bak", "relatorio.pdf.bak.pdf"},
        {"/pasta/a.pdfx", "/pasta/a.pdfx.pdf"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(platform::withSuffix(QString::fromUtf8(c.nome), QStringLiteral("pdf")), QString::fromUtf8(c.escrito))
            << c.nome;
}
