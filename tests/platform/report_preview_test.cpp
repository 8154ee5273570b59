// The preview window, driven offscreen through its show hook: page
// navigation, zoom, saving the PDF, printing, the button a report that
// forbids printing to file does not get, and a long report on screen while
// its pages are still being counted.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include "harness.h"
#include "platform/report/layout.h"
#include "platform/report/page_store.h"
#include "platform/report/preview.h"
#include "platform/report/report_run.h"

using namespace platform::report;

namespace {

// Two pages: a page header with the page number and a summary on a new page.
void buildReport(Report& r)
{
    r.title = "Prévia";
    r.pageHeader->height = 8;
    r.pageHeader->addLabel("lblCab", QRectF(0, 0, 100, 5), "CABEÇALHO DA PRÉVIA");
    r.pageHeader->addSystem("pg", QRectF(100, 0, 97, 5), SystemKind::PageNofM);
    r.titleBand->height = 8;
    r.titleBand->addLabel("lblTit", QRectF(0, 0, 100, 5), "PRIMEIRA PÁGINA");
    r.summary->height = 8;
    r.summary->newPage = true;
    r.summary->addLabel("lblRes", QRectF(0, 0, 100, 5), "SEGUNDA PÁGINA");
}

// 400 rows of 5 mm under an 8 mm page header: eight A4 pages. Laying out
// the hundredth row takes a while, so the layout outlasts the moment in
// which a report opens complete; `printed` counts the rows laid out.
void buildLongReport(Report& r, MemoryTable& rows, int& printed)
{
    for (int i = 1; i <= 400; ++i)
        rows.append({{"N", i}});
    r.data = &rows;
    r.pageHeader->height = 8;
    r.pageHeader->addSystem("pg", QRectF(100, 0, 97, 5), SystemKind::PageNofM);
    r.detail->height = 5;
    r.detail->addDataText("n", QRectF(0, 0, 20, 5), "N");
    r.detail->beforePrint = [&printed](PrintContext&) {
        if (++printed == 100)
            QThread::msleep(400);
    };
}

struct HookGuard {
    explicit HookGuard(PreviewDialog::ShowHook hook) { PreviewDialog::setShowHook(std::move(hook)); }
    ~HookGuard() { PreviewDialog::setShowHook({}); }
};

} // namespace

TEST(ReportPreview, OpensMaximisedAtFullSizeNavigatesAndSavesThePdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("previa.pdf");
    Report report("previa");
    buildReport(report);
    bool closed = false;
    report.onPreviewClosed = [&] { closed = true; };
    bool hookRan = false;
    HookGuard guard([&](PreviewDialog& d) {
        hookRan = true;
        EXPECT_TRUE(d.windowState() & Qt::WindowMaximized);
        EXPECT_TRUE(d.isModal());
        EXPECT_EQ(d.zoom(), 100);
        EXPECT_EQ(d.pageCaption(), "Página 1 de 2");
        d.findChild<QToolButton*>("btnNext")->click();
        EXPECT_EQ(d.pageCaption(), "Página 2 de 2");
        d.findChild<QToolButton*>("btnNext")->click();
        EXPECT_EQ(d.pageIndex(), 1);
        d.findChild<QToolButton*>("btnFirst")->click();
        EXPECT_EQ(d.pageIndex(), 0);
        d.setZoom(200);
        EXPECT_EQ(d.zoom(), 200);
        EXPECT_NE(d.findChild<QToolButton*>("btnPrint"), nullptr);
        EXPECT_NE(d.findChild<QToolButton*>("btnSavePdf"), nullptr);
        EXPECT_TRUE(PreviewDialog::defaultPdfPath("Prévia").endsWith("/Prévia.pdf"));
        d.savePdf(pdf);
        EXPECT_FALSE(closed);
        d.findChild<QToolButton*>("btnClose")->click();
    });
    ReportRun(report, {}).print();
    EXPECT_TRUE(hookRan);
    EXPECT_TRUE(closed);
    const QString text = testsupport::textoPdf(pdf);
    EXPECT_TRUE(text.contains("PRIMEIRA PÁGINA")) << text.toStdString();
    EXPECT_TRUE(text.contains("Página 2 de 2")) << text.toStdString();
    EXPECT_LT(text.indexOf("PRIMEIRA PÁGINA"), text.indexOf("SEGUNDA PÁGINA"));
}

TEST(ReportPreview, NoPdfButtonWhenTheReportForbidsPrintingToFile)
{
    Report report("sem_arquivo");
    buildReport(report);
    report.allowPrintToFile = false;
    bool checked = false;
    HookGuard guard([&](PreviewDialog& d) {
        checked = true;
        EXPECT_EQ(d.findChild<QToolButton*>("btnSavePdf"), nullptr);
        EXPECT_NE(d.findChild<QToolButton*>("btnPrint"), nullptr);
        d.reject();
    });
    ReportRun(report, {}).print();
    EXPECT_TRUE(checked);
}

TEST(ReportPreview, PrintsTheSamePagesOnAPrinter)
{
    QTemporaryDir dir;
    Report report("impressora");
    buildReport(report);
    report.page.paper = Paper::Letter;
    report.page.orientation = QPageLayout::Landscape;
    const Document doc = layoutReport(report);
    PreviewDialog preview(doc, true);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("impresso.pdf"));
    preview.printTo(printer);
    const QString text = testsupport::textoPdf(dir.filePath("impresso.pdf"));
    EXPECT_TRUE(text.contains("CABEÇALHO DA PRÉVIA")) << text.toStdString();
    EXPECT_TRUE(text.contains("SEGUNDA PÁGINA"));

    QProcess info;
    info.start("pdfinfo", {dir.filePath("impresso.pdf")});
    info.waitForFinished(30000);
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(out.contains("792 x 612 pts")) << out.toStdString();   // letter, landscape
    EXPECT_TRUE(out.contains("Pages:           2")) << out.toStdString();
}

// The PDF a preview proposes is named after the report, in a name a file
// can have.
TEST(ReportPreview, ProposedPdfIsNamedAfterTheReport)
{
    const struct {
        const char* titulo;
        const char* arquivo;
    } casos[] = {
        {"TABELA III - Processo Licitatório", "TABELA III - Processo Licitatório.pdf"},
        {"Termo 03/2024: conta \\ 12.345-6", "Termo 03-2024- conta - 12.345-6.pdf"},
        {"  ", "Relatório.pdf"},
        {"../..", "Relatório.pdf"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(QFileInfo(PreviewDialog::defaultPdfPath(QString::fromUtf8(c.titulo))).fileName(),
                  QString::fromUtf8(c.arquivo))
            << c.titulo;
}

TEST(ReportPreview, OpensOnTheFirstPageBeforeTheCountIsKnownAndFillsItLater)
{
    Report report("longo");
    MemoryTable rows({"N"});
    int printed = 0;
    buildLongReport(report, rows, printed);
    bool shownEarly = false, filled = false;
    QTimer untilCounted;
    HookGuard guard([&](PreviewDialog& d) {
        shownEarly = !d.pages().isComplete();
        EXPECT_TRUE(d.isVisible());
        EXPECT_LT(printed, 400);
        EXPECT_TRUE(d.pageCaption().startsWith("Página 1 de ? (contando páginas: ")) << d.pageCaption().toStdString();
        EXPECT_TRUE(d.pages().page(0).texts().contains("Página 1 de ?"));
        // The page itself is painted, not only counted.
        EXPECT_FALSE(d.findChild<QLabel*>("pageCanvas")->pixmap().isNull());
        EXPECT_FALSE(d.findChild<QToolButton*>("btnPrint")->isEnabled());
        EXPECT_FALSE(d.findChild<QToolButton*>("btnSavePdf")->isEnabled());
        QObject::connect(&untilCounted, &QTimer::timeout, &d, [&] {
            if (!d.pages().isComplete())
                return;
            untilCounted.stop();
            filled = true;
            EXPECT_EQ(d.pageCaption(), "Página 1 de 8");
            EXPECT_TRUE(d.pages().page(0).texts().contains("Página 1 de 8"));
            EXPECT_TRUE(d.findChild<QToolButton*>("btnPrint")->isEnabled());
            EXPECT_TRUE(d.findChild<QToolButton*>("btnSavePdf")->isEnabled());
            d.findChild<QToolButton*>("btnLast")->click();
            EXPECT_EQ(d.pageCaption(), "Página 8 de 8");
            d.findChild<QToolButton*>("btnClose")->click();
        });
        untilCounted.start(10);
    });
    ReportRun(report, {}).print();
    EXPECT_TRUE(shownEarly);
    EXPECT_TRUE(filled);
    EXPECT_EQ(printed, 400);
}

TEST(ReportPreview, ClosingItWhilePagesAreLaidOutStopsTheLayout)
{
    Report report("interrompido");
    MemoryTable rows({"N"});
    int printed = 0;
    buildLongReport(report, rows, printed);
    bool closed = false;
    report.onPreviewClosed = [&] { closed = true; };
    HookGuard guard([](PreviewDialog& d) { d.findChild<QToolButton*>("btnClose")->click(); });
    EXPECT_LT(previewReport(report), 8);
    EXPECT_LT(printed, 400);
    EXPECT_TRUE(closed);
}

// On a desktop without a printer the print dialog proposes a PDF file (Qt's
// own output), also for a report that forbids printing to file; the file is
// written whole under the name the dialog shows, over an earlier PDF (an
// output replaces only a file of its own kind).
TEST(ReportPreview, PrintingWithNoPrinterInstalledGivesAPdf)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed here";
    QTemporaryDir dir;
    const QString pdf = dir.filePath("termo.pdf");
    {
        QFile antigo(pdf);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("%PDF-1.4\n% termo anterior\n");
    }
    Report report("termo");
    buildReport(report);
    report.allowPrintToFile = false;
    QString impressora, proposto;
    bool dialogo = false;
    HookGuard guard([&](PreviewDialog& d) {
        QTimer::singleShot(0, [&] {
            auto* impressao = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(impressao, nullptr);
            dialogo = true;
            auto* impressoras = impressao->findChild<QComboBox*>("printers");
            auto* arquivo = impressao->findChild<QLineEdit*>("filename");
            ASSERT_NE(impressoras, nullptr);
            ASSERT_NE(arquivo, nullptr);
            impressora = impressoras->currentText();
            proposto = arquivo->text();
            arquivo->setText(pdf);
            impressao->accept();
        });
        d.findChild<QToolButton*>("btnPrint")->click();
        d.accept();
    });
    ReportRun(report, {}).print();
    ASSERT_TRUE(dialogo);
    EXPECT_EQ(impressora, "Print to File (PDF)");
    EXPECT_EQ(proposto, PreviewDialog::defaultPdfPath("Prévia"));
    const QString text = testsupport::textoPdf(pdf);
    EXPECT_TRUE(text.contains("PRIMEIRA PÁGINA")) << text.toStdString();
    EXPECT_TRUE(text.contains("SEGUNDA PÁGINA")) << text.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"termo.pdf"});
}
