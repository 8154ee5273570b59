// Groups and bands that go on over a page: a group header printed again at
// the top of each page its group continues on, and a band taller than the
// page body cut between the lines of its stretching memo. Checked on the
// PDF as pdftotext reads it.

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/format.h"
#include "platform/report/layout.h"
#include "platform/report/output.h"

using namespace platform::report;

namespace {

// The text of each page of the PDF of `doc`.
QStringList pdfPages(const Document& doc)
{
    // The temporary directory and the PDF inside it are removed when `dir` goes out of scope at
    // the return, so pdftotext must finish reading the file before then.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("r.pdf");
    writePdf(doc, pdf);
    QProcess p;
    // With "-" as the output file, pdftotext writes the text to standard output, and `-layout`
    // keeps each line's horizontal order. A form feed separates one page from the next.
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    // pdftotext also puts a form feed after the last page. Splitting on it leaves an empty last
    // piece, which is removed below so that the list has one entry per page.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QChar('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace

class ReportContinuation : public testing::Test {
protected:
    // Brazilian format settings are global. They are set again before each test so numbers and
    // dates print the same way whatever test ran first.
    void SetUp() override { platform::setFormatSettings(platform::FormatSettings::brazilian()); }
};

TEST_F(ReportContinuation, GroupHeaderWithCaptionsRepeatsOnEveryPageOfItsGroup)
{
    // The same report is built twice, once without and once with `reprintHeader`. Each pass gets
    // fresh objects, so the two passes share no state.
    for (bool reprint : {false, true}) {
        Report r;
        MemoryTable t({"UNIDADE", "N"});
        // 70 rows of 5 mm are more than one A4 body holds, so the first group goes on to a second
        // page. The three rows of the second unit end the report.
        for (int i = 1; i <= 70; ++i)
            t.append({{"UNIDADE", "SECRETARIA DE SAUDE"}, {"N", i}});
        for (int i = 1; i <= 3; ++i)
            t.append({{"UNIDADE", "SECRETARIA DE OBRAS"}, {"N", 100 + i}});
        r.data = &t;
        r.pageHeader->height = 8;
        r.pageHeader->addLabel("cab", QRectF(0, 0, 80, 5), "ANEXO TESTE");
        Group* g = r.addGroup("UNIDADE", "UNIDADE");
        g->reprintHeader = reprint;
        g->header = std::make_unique<Band>(BandKind::GroupHeader, "cabUnidade");
        g->header->height = 10;
        g->header->addDataText("un", QRectF(0, 0, 100, 5), "UNIDADE");
        g->header->addLabel("colN", QRectF(0, 5, 40, 5), "Numero Linha");
        r.detail->height = 5;
        r.detail->addDataText("n", QRectF(0, 0, 20, 5), "N");
        const QStringList pages = pdfPages(layoutReport(r));
        ASSERT_GE(pages.size(), 2) << "70 rows of 5 mm fill more than one A4 page";
        // Every page of the health unit carries its captions when reprinted;
        // otherwise only its first page does.
        int withCaptions = 0;
        for (const QString& page : pages)
            withCaptions += page.count("Numero Linha");
        if (reprint) {
            for (const QString& page : pages) {
                EXPECT_TRUE(page.contains("ANEXO TESTE"));
                EXPECT_TRUE(page.contains("Numero Linha")) << page.left(300).toStdString();
            }
            // One caption per page, plus one more when the last page holds both units, because the
            // second unit's header prints there too. For example, 3 pages with both units on the
            // last page give 4.
            EXPECT_EQ(withCaptions, int(pages.size()) + (pages.last().contains("SECRETARIA DE OBRAS") &&
                                                         pages.last().contains("SECRETARIA DE SAUDE") ? 1 : 0));
            EXPECT_TRUE(pages[1].contains("SECRETARIA DE SAUDE"));
        } else {
            // Without reprinting, a caption appears only where each group starts: once for the
            // health unit and once for the works unit, which makes 2.
            EXPECT_EQ(withCaptions, 2);
            // Page 2 holds only continuing health rows. Without a reprinted header, nothing on it
            // names the unit.
            EXPECT_FALSE(pages[1].contains("SECRETARIA DE SAUDE"));
        }
        // No row lost or doubled.
        for (int n : {1, 35, 70, 101, 103}) {
            int seen = 0;
            for (const QString& page : pages)
                seen += page.contains(QRegularExpression(QStringLiteral("(^|\\s)%1(\\s|$)").arg(n)));
            EXPECT_EQ(seen, 1) << n;
        }
    }
}

TEST_F(ReportContinuation, BandTallerThanThePageIsCutBetweenMemoLinesAndGoesOnAfterTheHeaders)
{
    Report r;
    MemoryTable t({"CONTA", "HIST"});
    QStringList linhas;
    // One row whose memo has 130 lines, more than a page body can hold. The layout has to cut that
    // band between lines.
    for (int i = 1; i <= 130; ++i)
        linhas << QStringLiteral("Historico linha %1").arg(i);
    t.append({{"CONTA", "1234-5"}, {"HIST", linhas.join('\n')}});
    t.append({{"CONTA", "9999-0"}, {"HIST", QStringLiteral("Ultima")}});
    r.data = &t;
    r.pageHeader->height = 8;
    r.pageHeader->addLabel("cab", QRectF(0, 0, 80, 5), "RAZAO DE BANCO");
    Group* g = r.addGroup("CONTA", "CONTA");
    g->reprintHeader = true;
    g->header = std::make_unique<Band>(BandKind::GroupHeader, "cabConta");
    g->header->height = 6;
    g->header->addDataText("conta", QRectF(0, 0, 40, 5), "CONTA");
    g->header->addLabel("colHist", QRectF(50, 0, 40, 5), "Historico:");
    r.detail->height = 5;
    // The stretching line grows with the band, so it is cut and continued along with the memo.
    r.detail->addLine("lnEsq", QRectF(0, 0, 0, 5))->stretch = true;
    r.detail->addMemo("hist", QRectF(5, 0, 120, 5), {}, true)->dataField = "HIST";
    const Document doc = layoutReport(r);
    ASSERT_GE(doc.pages.size(), 2);
    // Nothing drawn below the body of any page.
    const double bottom = doc.sizeMm().height() - r.page.marginBottom + 0.01;
    for (const Page& page : doc.pages)
        for (const Primitive& p : page.items)
            EXPECT_LE(p.rect.bottom(), bottom) << p.text.toStdString();
    const QStringList pages = pdfPages(doc);
    // The PDF must have exactly as many pages as the laid-out document, or the per-page checks
    // below would not line up.
    ASSERT_EQ(pages.size(), doc.pages.size());
    int total = 0;
    for (int i = 1; i <= 130; ++i) {
        int seen = 0;
        for (const QString& page : pages)
            seen += page.contains(QRegularExpression(QStringLiteral("Historico linha %1(\\s|$)").arg(i)));
        EXPECT_EQ(seen, 1) << "line " << i;
        total += seen;
    }
    EXPECT_EQ(total, 130);
    for (const QString& page : pages) {
        EXPECT_TRUE(page.contains("RAZAO DE BANCO"));
        EXPECT_TRUE(page.contains("Historico:")) << "account captions on every page";
    }
    // The memo starts on the first page, right after its header, rather than being pushed to a
    // later page.
    EXPECT_TRUE(pages.first().contains("Historico linha 1\n") || pages.first().contains("Historico linha 1 "));
    EXPECT_TRUE(pages.last().contains("Ultima"));
}
