// The save dialog of every screen asks about the file it writes: a name
// typed without the dialog's suffix gets it before the dialog asks whether
// to replace a file that exists, so the question names the file written,
// and "Não" leaves the user in the dialog with nothing replaced. Before, the
// preview's "Salvar PDF" added ".pdf" after the dialog's own question:
// "teste" replaced an existing "teste.pdf" unasked, and "ZUNK2024.FDB" asked
// about the database and then wrote "ZUNK2024.FDB.pdf" over an earlier one.
// The question is in Portuguese under the dialog's title, in a box wide
// enough for that title (it was cut to "Salva…"). The name is typed key by
// key and "Salvar" clicked once: the list of completions open under the
// name closes and lets the click through (it took the first click).

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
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
struct UsoDoDialogo {
    testsupport::Digitacao digitacao;   // the name typed and "Salvar" clicked
    testsupport::Perguntas perguntas;
    bool ficouAberto = false;   // the dialog still open after a "Não"
    QString escolhido;          // what the dialog returned
};

// Types `nome` key by key in the dialog's name field (waiting for the list
// of completions when `lista`) and clicks "Salvar" once, through the
// window as the window system delivers it (a second time only when the
// first did nothing); answers its question with `resposta` (Yes or No);
// after a "Não", cancels.
UsoDoDialogo salva(const QString& pasta, const QString& nome, bool lista, QMessageBox::StandardButton resposta)
{
    UsoDoDialogo uso;
    testsupport::RespondeDialogos respostas([&](QDialog* d) {
        if (auto* escolha = qobject_cast<SaveFileDialog*>(d)) {
            auto* campo = escolha->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(campo, nullptr);
            // Typed once this answer returned (the dialog reads its folder
            // meanwhile): the question it asks is answered as the next dialog.
            QTimer::singleShot(0, escolha, [&uso, escolha, campo, nome, lista] {
                QPushButton* salvar =
                    escolha->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Save);
                uso.digitacao = testsupport::digitaEClica(*escolha, *campo, nome, lista, *salvar,
                                                          [&uso] { return !uso.perguntas.textos.isEmpty(); });
            });
        } else if (auto* pergunta = qobject_cast<QMessageBox*>(d)) {
            testsupport::respondePergunta(*pergunta, resposta, uso.perguntas);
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
        bool lista = false;   // the list of completions opens under the name
    };
    const Caso casos[] = {
        {"teste", {"teste.pdf"}, QMessageBox::Yes, "teste.pdf", "teste.pdf", true},
        {"teste", {"teste.pdf"}, QMessageBox::No, "teste.pdf", "", true},
        {"novo", {}, QMessageBox::Yes, "", "novo.pdf"},
        {"rel", {"relatorio-2023.pdf"}, QMessageBox::Yes, "", "rel.pdf", true},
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
        const UsoDoDialogo uso = salva(pasta.path(), QString::fromUtf8(c.digitado), c.lista, c.resposta);
        if (c.lista)
            EXPECT_TRUE(uso.digitacao.listaAberta) << "the completions never opened: the click was not put to the test";
        EXPECT_EQ(uso.digitacao.cliques, 1) << "the first click on \"Salvar\" did nothing";
        if (c.perguntado.isEmpty()) {
            EXPECT_EQ(uso.perguntas.textos, QStringList());
        } else {
            EXPECT_EQ(uso.perguntas.textos, QStringList{c.perguntado + QString::fromUtf8(" já existe.\nDeseja substituí-la?")});
            EXPECT_EQ(uso.perguntas.titulos, QStringList{QStringLiteral("Salvar como PDF")});
            EXPECT_TRUE(uso.perguntas.tituloCabe) << "the question's title is cut";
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
