// The file choosers: Qt's own dialog, every word of it in Portuguese, opened
// on a folder that exists and never on the folder the program was started
// in: the typed path's folder, else the documents folder, else the
// installation's output folder, else the user's home. The user's folders
// are those of a fresh home: the checks run in a copy of this program
// started with HOME there (the environment of this one is left alone).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <memory>
#include <set>

#include "platform/ui/filedialogs.h"
#include "platform/ui/qttexts.h"

using namespace platform::ui;

namespace {

const char kCasa[] = "MORVA_TESTE_CASA";

// Whether this program runs as the copy started with a fresh home.
bool naCasaNova()
{
    return qEnvironmentVariableIsSet(kCasa);
}

// Runs test `teste` in a copy of this program whose HOME is a fresh folder
// (without a documents folder); true when it passed.
bool rodaNaCasaNova(const QString& teste, QString* saida)
{
    QTemporaryDir casa;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("HOME"), casa.path());
    ambiente.insert(QString::fromLatin1(kCasa), casa.path());
    for (const char* xdg : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR"})
        ambiente.remove(QString::fromLatin1(xdg));
    QProcess copia;
    copia.setProcessEnvironment(ambiente);
    copia.setProcessChannelMode(QProcess::MergedChannels);
    copia.setWorkingDirectory(QDir::tempPath());
    copia.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + teste});
    if (!copia.waitForFinished(240000))
        copia.kill();
    *saida = QString::fromUtf8(copia.readAll());
    return copia.exitStatus() == QProcess::NormalExit && copia.exitCode() == 0 &&
           saida->contains(QStringLiteral("[  PASSED  ] 1 test"));
}

// The words the dialog shows: titles, labels, buttons and their tips, list
// heads, the kinds of the entries of the folder shown and the menus.
std::set<QString> palavrasDoDialogo(QFileDialog& dialogo)
{
    std::set<QString> palavras;
    auto guarda = [&](const QString& texto) {
        if (!texto.trimmed().isEmpty())
            palavras.insert(texto);
    };
    guarda(dialogo.windowTitle());
    for (QWidget* w : dialogo.findChildren<QWidget*>()) {
        guarda(w->toolTip());
        guarda(w->accessibleName());
        if (auto* l = qobject_cast<QLabel*>(w))
            guarda(l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            guarda(b->text());
        if (auto* h = qobject_cast<QHeaderView*>(w))
            for (int i = 0; i < h->count(); ++i)
                guarda(h->model()->headerData(i, h->orientation()).toString());
        if (auto* v = qobject_cast<QAbstractItemView*>(w); v && !qobject_cast<QHeaderView*>(w)) {
            const QAbstractItemModel* m = v->model();
            for (int r = 0; m && r < m->rowCount(v->rootIndex()); ++r)
                for (int c = 0; c < m->columnCount(v->rootIndex()); ++c)
                    guarda(m->index(r, c, v->rootIndex()).data().toString());
        }
    }
    for (QAction* a : dialogo.findChildren<QAction*>())
        guarda(a->text());
    return palavras;
}

// Opens the save dialog on `pasta` and answers what it shows.
std::set<QString> mostraDialogo(const QString& pasta)
{
    std::set<QString> palavras;
    QTimer::singleShot(0, [&] {
        auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialogo, nullptr);
        for (int i = 0; i < 50; ++i)   // the folder is read in the background
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        palavras = palavrasDoDialogo(*dialogo);
        dialogo->reject();
    });
    askSaveFileName(nullptr, QStringLiteral("Salvar como PDF"), pasta + QStringLiteral("/Report.pdf"),
                    QStringLiteral("Arquivos PDF (*.pdf)"), QStringLiteral("pdf"));
    return palavras;
}

} // namespace

TEST(EscolhaDeArquivos, WithoutADocumentsFolderTheChoosersOpenOnTheOutputFolder)
{
    QString saida;
    EXPECT_TRUE(rodaNaCasaNova(QStringLiteral("EscolhaDeArquivosNaCasaNova.PastaInicial"), &saida))
        << saida.toStdString();
}

TEST(EscolhaDeArquivosNaCasaNova, PastaInicial)
{
    if (!naCasaNova())
        GTEST_SKIP() << "runs in the copy with a fresh home";
    const QString casa = qEnvironmentVariable(kCasa);
    QTemporaryDir saida;
    setOutputFolder([&] { return saida.path(); });

    // A bare name or nothing: the output folder, not the working folder.
    EXPECT_EQ(startFolder(QString()), saida.path());
    EXPECT_EQ(startFolder(QStringLiteral("Report.pdf")), saida.path());
    // A path whose folder exists: that folder; one that does not: as above.
    EXPECT_EQ(startFolder(casa + QStringLiteral("/planilha.xls")), casa);
    EXPECT_EQ(startFolder(casa), casa);
    EXPECT_EQ(startFolder(casa + QStringLiteral("/nao/existe.xls")), saida.path());
    // Without an output folder: home.
    setOutputFolder([] { return QString(); });
    EXPECT_EQ(startFolder(QString()), casa);
    // Once the user has a documents folder, that one.
    ASSERT_TRUE(QDir(casa).mkdir(QStringLiteral("Documents")));
    EXPECT_EQ(startFolder(QString()), casa + QStringLiteral("/Documents"));
    setOutputFolder({});

    // The dialog itself opens there, Qt's own, with the file proposed.
    QString pasta;
    QString arquivo;
    bool nativo = true;
    QTimer::singleShot(0, [&] {
        auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialogo, nullptr);
        pasta = dialogo->directory().absolutePath();
        arquivo = dialogo->selectedFiles().value(0);
        nativo = !dialogo->testOption(QFileDialog::DontUseNativeDialog);
        dialogo->reject();
    });
    EXPECT_EQ(askSaveFileName(nullptr, QStringLiteral("Salvar como PDF"), QStringLiteral("Report.pdf"),
                              QStringLiteral("Arquivos PDF (*.pdf)"), QStringLiteral("pdf")),
              QString());
    EXPECT_EQ(pasta, casa + QStringLiteral("/Documents"));
    EXPECT_EQ(arquivo, casa + QStringLiteral("/Documents/Report.pdf"));
    EXPECT_FALSE(nativo);
}

// Every word of the dialog differs from the one it shows without the
// program's translations, but for the names of files and folders.
TEST(EscolhaDeArquivos, EveryWordOfTheDialogIsInPortuguese)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("subpasta")));
    const std::set<QString> ingles = mostraDialogo(pasta.path());
    auto qt = std::make_unique<QTranslator>();
    ASSERT_TRUE(qt->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(qt.get());
    QtTextsInPortuguese complemento;
    QCoreApplication::installTranslator(&complemento);
    const std::set<QString> portugues = mostraDialogo(pasta.path());
    QCoreApplication::removeTranslator(&complemento);
    QCoreApplication::removeTranslator(qt.get());

    QStringList iguais;
    for (const QString& palavra : portugues) {
        const bool dado = palavra.contains(QLatin1Char('/')) || palavra.contains(QRegularExpression(QStringLiteral("\\d"))) ||
                          palavra == QStringLiteral("subpasta") || palavra == QStringLiteral("Salvar como PDF") ||
                          palavra.startsWith(QStringLiteral("Arquivos PDF")) || palavra == QDir::home().dirName();
        if (ingles.count(palavra) && !dado)
            iguais << palavra;
    }
    EXPECT_EQ(iguais, QStringList()) << "untranslated";
    EXPECT_TRUE(portugues.count(QStringLiteral("Pasta"))) << "the kind of a folder";
}
