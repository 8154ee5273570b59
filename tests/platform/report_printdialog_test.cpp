// The print dialog's print to file, used as a person uses it: a name typed
// key by key into "Arquivo de saída" (Qt's list of completions opens under
// it) and one click on "Imprimir", delivered through the window as the
// window system delivers it. That click prints; a file that exists is asked
// about in the save dialog's words and title, naming the file written (the
// name with ".pdf"), and "Não" leaves the user in the dialog with nothing
// written. Before, the open list took the first click to close and nothing
// printed, and the question was Qt's own, about the name as typed. Later,
// with files beginning with the name typed ("tc01" beside "tc01.pdf",
// "tc01cli.pdf" …), the list dropped over "Imprimir": the click chose one of
// its entries, nothing printed, and the second click asked to replace a file
// the user never typed.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "arquivos.h"
#include "dialogos.h"
#include "platform/report/layout.h"
#include "platform/report/layout_xml.h"
#include "platform/report/model.h"
#include "platform/report/page_store.h"
#include "platform/report/printdialog.h"

namespace {

using testsupport::conteudo;
using testsupport::escreve;

// An earlier PDF, told apart by its name.
QByteArray anterior(const QString& nome)
{
    return "%PDF-1.4\n% anterior " + nome.toUtf8() + "\n%%EOF\n";
}

// One page with a line of text.
std::unique_ptr<platform::report::PageStore> umaPagina()
{
    platform::report::Report relatorio(QStringLiteral("Relatorio"));
    platform::report::applyLayoutXml(relatorio, QByteArray(R"(<report name="Relatorio" paper="A4">)"
                                                           R"(<band kind="title" name="titulo" height="10">)"
                                                           R"(<label name="lbl" left="0" top="0" width="100" )"
                                                           R"(height="5">Uma linha</label></band></report>)"));
    relatorio.title = QStringLiteral("Relatório");
    return platform::report::PageStore::of(platform::report::layoutReport(relatorio));
}

// What the user saw in one use of the dialog.
struct Uso {
    testsupport::Digitacao digitacao;   // the name typed and "Imprimir" clicked
    testsupport::Perguntas perguntas;
    QString tituloDoDialogo;
    bool ficouAberto = false;   // the dialog still open after a "Não"
};

// Types `nome` (a path) into the output file field and clicks "Imprimir"
// once (a second time only when the first did nothing); answers a question
// with `resposta`, and cancels the dialog after a "Não".
Uso imprime(const platform::report::PageStore& paginas, const QString& proposto, const QString& nome,
            QMessageBox::StandardButton resposta)
{
    Uso uso;
    QPointer<QPrintDialog> dialogo;
    testsupport::RespondeDialogos respostas([&](QDialog* d) {
        if (auto* impressao = qobject_cast<QPrintDialog*>(d)) {
            dialogo = impressao;
            uso.tituloDoDialogo = impressao->windowTitle();
            auto* campo = impressao->findChild<QLineEdit*>(QStringLiteral("filename"));
            ASSERT_NE(campo, nullptr);
            ASSERT_TRUE(campo->isEnabled());
            // Typed and clicked once this answer returned, so that the
            // question it brings is answered as the next dialog.
            QTimer::singleShot(0, impressao, [&uso, impressao, campo, nome] {
                QPushButton* imprimir = impressao->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly)
                                            ->button(QDialogButtonBox::Ok);
                uso.digitacao = testsupport::digitaEClica(*impressao, *campo, nome, true, *imprimir,
                                                          [&uso] { return !uso.perguntas.textos.isEmpty(); });
                // Two clicks that did nothing: the dialog is left, or the
                // run would wait for it.
                if (impressao->isVisible() && uso.perguntas.textos.isEmpty())
                    impressao->reject();
            });
        } else if (auto* pergunta = qobject_cast<QMessageBox*>(d)) {
            testsupport::respondePergunta(*pergunta, resposta, uso.perguntas);
            if (resposta == QMessageBox::No)
                QTimer::singleShot(0, [&uso, &dialogo] {
                    uso.ficouAberto = dialogo && dialogo->isVisible();
                    if (dialogo)
                        dialogo->reject();
                });
        } else {
            d->reject();
        }
    });
    platform::report::printWithDialog(paginas, proposto);
    return uso;
}

} // namespace

TEST(DialogoDeImpressao, OneClickPrintsTheTypedNameAndAsksAboutAFileThatExists)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed here";
    const auto paginas = umaPagina();
    struct Caso {
        const char* digitado;
        QStringList presentes;
        QMessageBox::StandardButton resposta;
        QString perguntado;   // the file the question names; empty: no question
        QString escrito;      // the PDF written; empty: nothing
    };
    const Caso casos[] = {
        {"teste", {"teste.pdf"}, QMessageBox::Yes, "teste.pdf", "teste.pdf"},
        {"teste", {"teste.pdf"}, QMessageBox::No, "teste.pdf", ""},
        {"teste.pdf", {"teste.pdf"}, QMessageBox::Yes, "teste.pdf", "teste.pdf"},
        {"rel", {"relatorio-2023.pdf"}, QMessageBox::Yes, "", "rel.pdf"},
        // Lists of completions that would drop over "Imprimir", of two
        // entries and of as many as the list shows.
        {"tc01", {"tc01.pdf", "tc01cli.pdf"}, QMessageBox::Yes, "tc01.pdf", "tc01.pdf"},
        {"tc01",
         {"tc01.pdf", "tc01cli.pdf", "tc01a.pdf", "tc01b.pdf", "tc01c.pdf", "tc01d.pdf", "tc01e.pdf", "tc01f.pdf"},
         QMessageBox::Yes,
         "tc01.pdf",
         "tc01.pdf"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 sobre %2, %3")
                         .arg(QString::fromUtf8(c.digitado), c.presentes.join(','),
                              c.resposta == QMessageBox::Yes ? "Sim" : "Não")
                         .toStdString());
        QTemporaryDir pasta;
        for (const QString& nome : c.presentes)
            escreve(pasta.filePath(nome), anterior(nome));
        const Uso uso = imprime(*paginas, pasta.filePath(QStringLiteral("Relatório.pdf")),
                                pasta.filePath(QString::fromUtf8(c.digitado)), c.resposta);

        EXPECT_TRUE(uso.digitacao.listaAberta) << "the completions never opened: the click was not put to the test";
        EXPECT_EQ(uso.digitacao.cliques, 1) << "the first click on \"Imprimir\" did nothing";
        if (c.perguntado.isEmpty()) {
            EXPECT_EQ(uso.perguntas.textos, QStringList());
        } else {
            EXPECT_EQ(uso.perguntas.textos, QStringList{c.perguntado + QString::fromUtf8(" já existe.\nDeseja substituí-la?")});
            EXPECT_EQ(uso.perguntas.titulos, QStringList{uso.tituloDoDialogo});
            EXPECT_TRUE(uso.perguntas.tituloCabe) << "the question's title is cut";
        }
        EXPECT_EQ(uso.ficouAberto, c.resposta == QMessageBox::No);
        QStringList esperados = c.presentes;
        if (!c.escrito.isEmpty() && !esperados.contains(c.escrito))
            esperados << c.escrito;
        esperados.sort();
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), esperados);
        for (const QString& nome : esperados) {
            const QByteArray bytes = conteudo(pasta.filePath(nome));
            if (nome == c.escrito)
                EXPECT_TRUE(bytes.startsWith("%PDF-") && bytes != anterior(nome)) << nome.toStdString();
            else
                EXPECT_EQ(bytes, anterior(nome)) << nome.toStdString();
        }
    }
}
