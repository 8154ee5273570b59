// A report saved from its preview ("Salvar PDF", where every report of
// every screen is saved) under a name that leads to a file the program
// reads, a link to the exercise's database, is refused in a box that names
// both, and nothing is written: the database is the same file, still read
// by the running program. Before, the PDF replaced the database.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>

#include <sys/stat.h>

#include "core/uDm.h"
#include "dialogos.h"
#include "platform/db.h"
#include "platform/outputkinds.h"
#include "platform/readfiles.h"
#include "platform/report/preview.h"
#include "reports/uPE_ANEXOS.h"
#include "previa_anexo.h"
#include "telas.h"

#include "arquivos.h"

namespace {

QStringList entradas(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class SaidaLidaNaTela : public telas::ProgramaNoDemo {};

TEST_F(SaidaLidaNaTela, AReportSavedFromItsPreviewOverTheDatabaseIsRefusedInABox)
{
    const QString banco = QFileInfo(demo + QStringLiteral("/ARQ2024/ZUNK2024.FDB")).canonicalFilePath();
    const QString pasta = demo + QStringLiteral("/saidas");
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString link = pasta + QStringLiteral("/relatorio.pdf");
    ASSERT_TRUE(QFile::link(banco, link));
    const ino_t inode = testsupport::inodeDe(banco);
    const QStringList dados = entradas(QFileInfo(banco).path());

    QStringList dialogos;
    testsupport::abreAnexoIIDeMarco([&](platform::report::PreviewDialog& previa) {
        // The user types the name in the file chooser and confirms that the
        // file there is to be replaced.
        testsupport::RespondeDialogos respostas(testsupport::salvaSubstituindo(link));
        caixas->boxes.clear();
        previa.findChild<QToolButton*>(QStringLiteral("btnSavePdf"))->click();
        dialogos = respostas.abertos;
    });

    EXPECT_EQ(dialogos, (QStringList{"SaveFileDialog", "QMessageBox"}));
    ASSERT_EQ(caixas->boxes.size(), 1) << caixas->texts().join('\n').toStdString();
    EXPECT_EQ(caixas->boxes[0].icon, platform::ui::Icon::Error);
    EXPECT_EQ(caixas->boxes[0].text, platform::readFileRefusalText(link, banco));
    EXPECT_TRUE(caixas->boxes[0].text.contains(banco)) << caixas->boxes[0].text.toStdString();
    // Nothing written: the link is still the link, the database the same
    // file, with nothing left beside it, and still the program's database.
    EXPECT_EQ(entradas(pasta), QStringList{"relatorio.pdf"});
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(testsupport::inodeDe(banco), inode);
    EXPECT_EQ(entradas(QFileInfo(banco).path()), dados);
    EXPECT_EQ(platform::firstRow(dm->Conexao, QStringLiteral("SELECT MEXER FROM CADCLI")).value("MEXER").toString(),
              QStringLiteral("2024"));
}

// The same save over a file the writer's rule keeps, wherever it lies: a
// database no installation names, a program, a file of another kind. Each
// is refused in a box naming what it is, and stays as it was.
TEST_F(SaidaLidaNaTela, AReportSavedFromItsPreviewReplacesNoFileOfAnotherKind)
{
    const QString pasta = demo + QStringLiteral("/fora");
    ASSERT_TRUE(QDir().mkpath(pasta));
    struct Caso {
        QString arquivo;
        platform::ContentKind tipo;
    };
    const QList<Caso> casos = {
        {pasta + QStringLiteral("/base.pdf"), platform::ContentKind::Database},
        {pasta + QStringLiteral("/programa.pdf"), platform::ContentKind::Program},
        {pasta + QStringLiteral("/texto.pdf"), platform::ContentKind::Text},
    };
    ASSERT_TRUE(QFile::copy(demo + QStringLiteral("/TABDEF/TCE_PCASP.FDB"), casos[0].arquivo));
    ASSERT_TRUE(QFile::copy(QStandardPaths::findExecutable(QStringLiteral("true")), casos[1].arquivo));
    {
        QFile texto(casos[2].arquivo);
        ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
        texto.write("um arquivo de texto\n");
    }
    QList<QByteArray> antes;
    for (const Caso& c : casos)
        antes << testsupport::resumoDe(c.arquivo);

    QStringList textos;
    testsupport::abreAnexoIIDeMarco([&](platform::report::PreviewDialog& previa) {
        auto* salvar = previa.findChild<QToolButton*>(QStringLiteral("btnSavePdf"));
        for (const Caso& c : casos) {
            testsupport::RespondeDialogos respostas(testsupport::salvaSubstituindo(c.arquivo));
            caixas->boxes.clear();
            salvar->click();
            textos << (caixas->boxes.size() == 1 ? caixas->boxes[0].text : caixas->texts().join('\n'));
        }
    });

    ASSERT_EQ(textos.size(), casos.size());
    for (qsizetype i = 0; i < casos.size(); ++i) {
        EXPECT_EQ(textos[i], platform::kindRefusalText(casos[i].arquivo, casos[i].tipo, platform::ContentKind::Pdf));
        EXPECT_EQ(testsupport::resumoDe(casos[i].arquivo), antes[i]) << casos[i].arquivo.toStdString();
    }
    EXPECT_EQ(entradas(pasta), (QStringList{"base.pdf", "programa.pdf", "texto.pdf"}));
}
