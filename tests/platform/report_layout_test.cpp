// Layout rules checked on small reports: empty data, regions, side-by-side
// sub-reports that run over a page, groups larger than a page, handlers that
// see the page number, and word wrap.

#include <gtest/gtest.h>

#include <QDate>
#include <QFontDatabase>
#include <QFontInfo>

#include <iterator>

#include "platform/dataset/clientdataset.h"
#include "platform/format.h"
#include "platform/report/dataset_pipeline.h"
#include "platform/report/layout.h"
#include "platform/report/measure.h"

using namespace platform::report;

namespace {

// Appends rows with N from 1 to `count`, V equal to N as a double, and G set to `group`. Calling
// it twice restarts N at 1, so the second group's sums start over.
void fillNumbers(MemoryTable& t, int count, const QString& group = "G")
{
    for (int i = 1; i <= count; ++i)
        t.append({{"N", i}, {"G", group}, {"V", double(i)}});
}

// Counts the texts across all pages that begin with `prefix`. A row split or printed twice
// therefore shows up as a wrong total.
int countText(const Document& doc, const QString& prefix)
{
    int n = 0;
    for (const Page& p : doc.pages)
        for (const QString& t : p.texts())
            n += t.startsWith(prefix);
    return n;
}

} // namespace

class ReportLayout : public testing::Test {
protected:
    void SetUp() override { platform::setFormatSettings(platform::FormatSettings::brazilian()); }
};

// Both values of `noDataMessage` are tried. The page header and summary print either way, and only
// the flag decides whether `kNoDataMessage` appears.
TEST_F(ReportLayout, EmptyDataPrintsHeadersAndOptionallyTheNoDataMessage)
{
    for (bool message : {false, true}) {
        Report r;
        MemoryTable empty({"N"});
        r.data = &empty;
        r.noDataMessage = message;
        r.pageHeader->height = 6;
        r.pageHeader->addLabel("cab", QRectF(0, 0, 50, 5), "CABEÇALHO");
        r.detail->height = 5;
        r.detail->addDataText("n", QRectF(0, 0, 20, 5), "N");
        r.summary->height = 5;
        r.summary->addLabel("sem", QRectF(0, 0, 60, 5), "Sem Movimento no Período");
        const Document doc = layoutReport(r);
        ASSERT_EQ(doc.pages.size(), 1);
        const QStringList texts = doc.pages[0].texts();
        EXPECT_TRUE(texts.contains("CABEÇALHO"));
        EXPECT_TRUE(texts.contains("Sem Movimento no Período"));
        EXPECT_EQ(texts.contains(kNoDataMessage), message);
    }
}

// With no data table at all, the detail band is printed exactly once, like a letter body, instead
// of once per row.
TEST_F(ReportLayout, WithoutDataTheDetailPrintsOnce)
{
    Report r;
    r.detail->height = 5;
    r.detail->addLabel("carta", QRectF(0, 0, 50, 5), "Senhor Inspetor");
    const Document doc = layoutReport(r);
    ASSERT_EQ(doc.pages.size(), 1);
    EXPECT_EQ(doc.pages[0].texts(), QStringList{"Senhor Inspetor"});
}

TEST_F(ReportLayout, HidingARegionHidesWhatLiesInIt)
{
    for (bool letterhead : {false, true}) {
        Report r;
        r.titleBand->height = 30;
        // The region is 25 mm tall. The first label is tied to it by name. The second label, at 26
        // mm, lies outside the region and is not tied, so it must survive hiding.
        Component* region = r.titleBand->add(ComponentKind::Region, "ppRegion1", QRectF(0, 0, 190, 25));
        r.titleBand->addLabel("tc", QRectF(5, 5, 80, 5), "TRIBUNAL DE CONTAS")->region = "ppRegion1";
        r.titleBand->addLabel("assunto", QRectF(5, 26, 80, 4), "ASSUNTO: Encaminha Relatórios,");
        // The handler captures `region` and `letterhead` by reference and hides the region at run
        // time, after the layout was built.
        r.beforePrint = [&](Report&) { region->visible = !letterhead; };
        const Document doc = layoutReport(r);
        const QStringList texts = doc.pages[0].texts();
        EXPECT_EQ(texts.contains("TRIBUNAL DE CONTAS"), !letterhead);
        EXPECT_TRUE(texts.contains("ASSUNTO: Encaminha Relatórios,"));
        int rects = 0;
        for (const Primitive& p : doc.pages[0].items)
            rects += p.kind == Primitive::Rect;
        // The only rectangle is the region's own frame: one when it is shown, none when it is
        // hidden.
        EXPECT_EQ(rects, letterhead ? 0 : 1);
    }
}

TEST_F(ReportLayout, SideBySideSubReportsContinueOnTheNextPage)
{
    Report r;
    r.pageHeader->height = 10;
    r.pageHeader->addLabel("cab", QRectF(0, 0, 60, 5), "CABEÇALHO");
    r.detail->height = 10;
    MemoryTable left, right;
    // The left column has 80 rows of 5 mm, more than one page holds. The right column has only 10,
    // so only the left one continues.
    for (int i = 1; i <= 80; ++i)
        left.append({{"T", QStringLiteral("Receita %1").arg(i)}});
    for (int i = 1; i <= 10; ++i)
        right.append({{"T", QStringLiteral("Despesa %1").arg(i)}});
    Report* l = r.detail->addSubReport("subRec", QRectF(0, 0, 95, 10));
    l->data = &left;
    l->detail->height = 5;
    l->detail->addDataText("t", QRectF(0, 0, 90, 5), "T");
    Report* d = r.detail->addSubReport("subDes", QRectF(100, 0, 95, 10));
    d->data = &right;
    d->detail->height = 5;
    d->detail->addDataText("t2", QRectF(0, 0, 90, 5), "T");
    r.detail->addLabel("depois", QRectF(0, 10, 50, 5), "DEPOIS DAS TABELAS");

    const Document doc = layoutReport(r);
    ASSERT_EQ(doc.pages.size(), 2);
    const Page& p1 = doc.pages[0];
    const Page& p2 = doc.pages[1];
    EXPECT_NEAR(p1.findText("Receita 1")->rect.top(), p1.findText("Despesa 1")->rect.top(), 0.01);
    // The page's left margin of 6.35 mm plus the sub-report's x of 100 mm.
    EXPECT_NEAR(p1.findText("Despesa 1")->rect.left(), 6.35 + 100, 0.01);
    EXPECT_NE(p1.findText("Despesa 10"), nullptr);
    EXPECT_EQ(p1.findText("Receita 80"), nullptr);
    ASSERT_NE(p2.findText("Receita 80"), nullptr);
    EXPECT_TRUE(p2.texts().contains("CABEÇALHO"));
    // The continuation starts below the page header; the band's last part
    // follows the longer column.
    const Primitive* first = p2.byComponent("t").first();
    // The top margin of 6.35 mm plus the 10 mm page header: the continuation starts right under
    // the reprinted header.
    EXPECT_NEAR(first->rect.top(), 6.35 + 10, 0.01);
    // The label sits at y 10 in the band, so it is placed after the end of the longer column, here
    // on page 2.
    EXPECT_NEAR(p2.findText("DEPOIS DAS TABELAS")->rect.top(), p2.findText("Receita 80")->rect.bottom(), 0.01);
    EXPECT_EQ(countText(doc, "Receita "), 80);
    // The last left-column row on page 1 ends within 297 mm minus the 6.35 mm bottom margin.
    EXPECT_LE(p1.byComponent("t").last()->rect.bottom(), 297 - 6.35 + 0.01);
}

TEST_F(ReportLayout, KeepTogetherGroupLargerThanAPageFlowsWithoutABlankPage)
{
    Report r;
    MemoryTable t;
    fillNumbers(t, 5, "PEQUENO");
    // 70 rows of 5 mm plus the header and footer exceed any A4 body. Keeping the group together
    // cannot succeed, so it starts right after PEQUENO instead of jumping to a new page.
    fillNumbers(t, 70, "GRANDE");
    r.data = &t;
    Group* g = r.addGroup("G", "G");
    g->keepTogether = true;
    g->header->height = 6;
    g->header->addDataText("gh", QRectF(0, 0, 50, 5), "G");
    g->footer->height = 6;
    g->footer->addCalc("soma", QRectF(100, 0, 40, 5), "V", "G", "#,0.00");
    r.detail->height = 5;
    r.detail->addDataText("n", QRectF(0, 0, 20, 5), "N");
    const Document doc = layoutReport(r);
    ASSERT_EQ(doc.pages.size(), 2);
    EXPECT_TRUE(doc.pages[0].texts().contains("GRANDE"));   // does not fit any page: no jump
    // The sum 1 + ... + 70 is 70 × 71 / 2 = 2485.
    EXPECT_TRUE(doc.pages[1].texts().contains("2.485,00"));  // 1 + ... + 70
    // PEQUENO's total, 1 + 2 + 3 + 4 + 5 = 15, lands on page 1.
    EXPECT_TRUE(doc.pages[0].texts().contains("15,00"));
}

TEST_F(ReportLayout, GroupNewPageCanBeSetAtRunTime)
{
    for (bool newPage : {false, true}) {
        Report r;
        MemoryTable t;
        fillNumbers(t, 2, "CONTA 1");
        fillNumbers(t, 2, "CONTA 2");
        r.data = &t;
        // The group is named "conta" but breaks on field G. The handler finds it by that name.
        Group* g = r.addGroup("conta", "G");
        g->header->height = 6;
        g->header->addDataText("gh", QRectF(0, 0, 50, 5), "G");
        // Removing the footer leaves a group with a header only.
        g->footer.reset();   // header only
        r.detail->height = 5;
        r.detail->addDataText("n", QRectF(0, 0, 20, 5), "N");
        // `newPage` is set in the report's handler. The page count shows that the layout reads the
        // option after that handler has run.
        r.beforePrint = [&](Report& rep) { rep.group("conta")->newPage = newPage; };
        const Document doc = layoutReport(r);
        ASSERT_EQ(doc.pages.size(), newPage ? 2 : 1);
        // With `newPage`, page 2 opens with the CONTA 2 header. Without it, the single page opens
        // with CONTA 1.
        EXPECT_EQ(doc.pages.last().texts().first(), newPage ? "CONTA 2" : "CONTA 1");
    }
}

TEST_F(ReportLayout, PageBandHandlersSeeThePageNumber)
{
    Report r;
    MemoryTable t;
    fillNumbers(t, 120);
    r.data = &t;
    r.page.paper = Paper::Letter;
    // Letter paper in landscape is 279.4 by 215.9 mm.
    r.page.orientation = QPageLayout::Landscape;
    r.pageHeader->height = 6;
    Component* ativo = r.pageHeader->addLabel("lblAtivo", QRectF(0, 0, 30, 5), "ATIVO");
    r.pageHeader->addSystem("pg", QRectF(150, 0, 50, 5), SystemKind::PageNumber);
    r.pageHeader->addSystem("total", QRectF(210, 0, 50, 5), SystemKind::PageCount);
    // The handler shows the label only while `pageNumber` is 1, so it sees each page's own number.
    r.pageHeader->beforePrint = [ativo](PrintContext& ctx) { ativo->visible = ctx.pageNumber == 1; };
    r.pageFooter->height = 5;
    r.pageFooter->addLabel("rod", QRectF(0, 0, 30, 5), "rodapé");
    r.detail->height = 5;
    r.detail->addDataText("n", QRectF(0, 0, 20, 5), "N");
    const Document doc = layoutReport(r);
    EXPECT_NEAR(doc.sizeMm().width(), 279.4, 0.1);
    // 215.9 minus two margins of 6.35 minus the 6 mm header and 5 mm footer leaves 192.2 mm, which
    // is 38 rows. 120 rows then need 4 pages.
    ASSERT_EQ(doc.pages.size(), 4);   // (215.9 - 12.7 - 11) / 5 = 38 rows a page
    EXPECT_EQ(doc.pages[0].byComponent("n").size(), 38);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(doc.pages[i].texts().contains("ATIVO"), i == 0);
        EXPECT_EQ(doc.pages[i].byComponent("pg").first()->text, QString::number(i + 1));
        // The page count reads 4 on every page, including pages laid out before the total was
        // known.
        EXPECT_EQ(doc.pages[i].byComponent("total").first()->text, "4");
        // The footer sits at the page height minus the bottom margin minus its own 5 mm height.
        EXPECT_NEAR(doc.pages[i].findText("rodapé")->rect.top(), 215.9 - 6.35 - 5, 0.01);
    }
}

TEST_F(ReportLayout, CountsAndSumsResetPerGroupAndRunPerReport)
{
    Report r;
    MemoryTable t;
    fillNumbers(t, 3, "A");
    fillNumbers(t, 4, "B");
    r.data = &t;
    Group* g = r.addGroup("G", "G");
    g->footer->height = 5;
    // With Brazilian settings, the pattern "0.00" prints 6 as "6,00".
    g->footer->addCalc("somaG", QRectF(0, 0, 40, 5), "V", "G", "0.00");
    Component* qtd = g->footer->addCalc("qtdG", QRectF(50, 0, 40, 5), "V", "G");
    qtd->function = CalcFunction::Count;
    r.summary->height = 5;
    // An empty group name makes this a running total over the whole report rather than a per-group
    // one.
    r.summary->addCalc("somaTotal", QRectF(0, 0, 40, 5), "V", {}, "0.00");
    const Document doc = layoutReport(r);
    const QStringList texts = doc.pages[0].texts();
    // Group A sums 1 + 2 + 3 = 6 over 3 rows. Group B sums 1 + 2 + 3 + 4 = 10 over 4 rows. The
    // report total is 16.
    EXPECT_EQ(texts, (QStringList{"6,00", "3", "10,00", "4", "16,00"}));
}

TEST_F(ReportLayout, MemoLinesWrapWithinTheWidthAndKeepLineBreaks)
{
    Font font;
    font.size = 8;
    // Both "\r\n" and a lone "\r" end a paragraph.
    const QStringList lines =
        wrapText(font, "Primeira linha\r\nSegunda linha muito longa que não cabe em trinta milímetros\rTerceira", 30);
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.first(), "Primeira linha");
    EXPECT_EQ(lines.last(), "Terceira");
    for (const QString& l : lines)
        EXPECT_LE(textWidthMm(font, l), 30.0 + 0.01) << l.toStdString();
    // An empty text yields no lines at all, not one empty line.
    EXPECT_TRUE(wrapText(font, "", 30).isEmpty());
    // A word longer than the width is broken between characters.
    const QStringList broken = wrapText(font, QString(60, 'W'), 20);
    EXPECT_GT(broken.size(), 1);
    // Joining the pieces with nothing between them must give back every character.
    EXPECT_EQ(broken.join(""), QString(60, 'W'));
}

// A word wider than its box breaks at the box's edge: each line is the
// longest start of what is left that fits, whatever the widths of its
// letters; an indent stays on the first line with the word's first part.
TEST_F(ReportLayout, AWordLongerThanItsBoxBreaksAtTheBoxEdge)
{
    Font font;
    font.size = 7;
    QString word;
    // The word cycles through eight characters of unlike widths, so a break position cannot be
    // found by counting characters.
    for (int i = 0; i < 800; ++i)
        word += QLatin1String("WiLmAx0.") [i % 8];
    // The second paragraph starts with three blanks. They must stay on the first line together
    // with the start of the word.
    for (const QString& paragraph : {word, QStringLiteral("   ") + word}) {
        const QStringList lines = wrapText(font, paragraph, 55);
        ASSERT_GT(lines.size(), 10);
        EXPECT_EQ(lines.join(QString()), paragraph);
        qsizetype at = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            at += lines[i].size();
            EXPECT_LE(textWidthMm(font, lines[i]), 55.0) << i;
            if (i + 1 < lines.size()) {
                // `at` is where the next line begins in `paragraph`. Adding that one character
                // must overflow, which shows the line was the longest prefix that fits.
                EXPECT_GT(textWidthMm(font, lines[i] + paragraph.at(at)), 55.0) << i;
            }
        }
    }
}

// A paragraph too wide for Qt's measure of a text (past some 100,000 words
// at the layout's resolution its width came out below zero, so it "fitted"
// on one line and a stretching memo printed that line alone) wraps whole.
TEST_F(ReportLayout, AParagraphOfOverAHundredThousandWordsWrapsWhole)
{
    QStringList words;
    // 120,000 words is past the point where, as the comment above says, the measured width came
    // out below zero.
    for (int i = 0; i < 120000; ++i)
        words << QStringLiteral("empenho%1").arg(i % 1000);
    const QString paragraph = words.join(' ');
    Font font;
    font.size = 8;
    const QStringList lines = wrapText(font, paragraph, 190);
    EXPECT_GT(lines.size(), 5000);
    EXPECT_TRUE(lines.join(' ') == paragraph) << lines.size() << " lines";
    // The total width exceeds 80% of the number of lines times 190 mm, so most lines are nearly
    // full rather than short.
    EXPECT_GT(textWidthMm(font, paragraph), 190.0 * lines.size() * 0.8);
}

// A one-line text wider than its box keeps the part that fits, cut at the
// edge it runs over: the end when aligned left, the start when aligned
// right, both ends when centred. A text that fits stays whole.
TEST_F(ReportLayout, AOneLineTextIsCutAtTheEdgeItRunsOver)
{
    Font font;
    font.size = 7;
    const QString fonte = QString::fromUtf8("Transferências do FUNDEB - Impostos e Transferências de Impostos");
    // Half the text's own width, so every alignment must cut something.
    const double largura = textWidthMm(font, fonte) / 2;
    const struct {
        Qt::Alignment alinhamento;
        bool guardaInicio, guardaFim;
    } casos[] = {{Qt::AlignLeft, true, false}, {Qt::AlignRight, false, true}, {Qt::AlignHCenter, false, false}};
    for (const auto& c : casos) {
        const QString cortado = fitText(font, fonte, largura, c.alinhamento);
        SCOPED_TRACE(cortado.toStdString());
        EXPECT_LE(textWidthMm(font, cortado), largura);
        // Within 3 mm of the width, so the cut keeps nearly as much as fits.
        EXPECT_GT(textWidthMm(font, cortado), largura - 3);
        EXPECT_TRUE(fonte.contains(cortado));
        EXPECT_EQ(fonte.startsWith(cortado), c.guardaInicio);
        EXPECT_EQ(fonte.endsWith(cortado), c.guardaFim);
        // A width just over the full text's width keeps the text whole for every alignment.
        EXPECT_EQ(fitText(font, fonte, largura * 2 + 0.1, c.alinhamento), fonte);
    }
    // A width too narrow for any character yields an empty string.
    EXPECT_EQ(fitText(font, "Saldo", 0.1, Qt::AlignLeft), "");
}

// In a report, a label and a text field too wide for their boxes are cut
// at them; a number, a date or a total is printed whole, since with digits
// missing it would read as another figure.
TEST_F(ReportLayout, TextsAreCutAtTheirBoxesAndFiguresPrintWhole)
{
    Report r;
    MemoryTable t;
    t.append({{"NOME", QString::fromUtf8("VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL")},
              {"VALOR", 255892737.59},
              {"DATA", QDate(2024, 3, 31)}});
    r.data = &t;
    r.detail->height = 5;
    // A 10 mm right-aligned label keeps the end of its 13-character text.
    r.detail->addLabel("rotulo", QRectF(0, 0, 10, 4), QString::fromUtf8("Especificação"), Qt::AlignRight);
    r.detail->addDataText("nome", QRectF(12, 0, 20, 4), "NOME");
    // A 5 mm box is far narrower than the value, yet a formatted number is never cut.
    r.detail->addDataText("valor", QRectF(40, 0, 5, 4), "VALOR", "#,0.00", Qt::AlignRight);
    r.detail->addDataText("data", QRectF(50, 0, 5, 4), "DATA");
    r.summary->height = 5;
    r.summary->addCalc("soma", QRectF(40, 0, 5, 4), "VALOR", {}, "#,0.00");
    const Document doc = layoutReport(r);
    ASSERT_EQ(doc.pages.size(), 1);
    const Page& page = doc.pages[0];
    const QString rotulo = page.byComponent("rotulo").first()->text;
    // "Especificação" has 13 characters, so fewer than 13 means it was cut.
    EXPECT_TRUE(QString::fromUtf8("Especificação").endsWith(rotulo) && rotulo.size() < 13) << rotulo.toStdString();
    const QString nome = page.byComponent("nome").first()->text;
    EXPECT_TRUE(QString::fromUtf8("VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL").startsWith(nome)
                && nome.size() < 20)
        << nome.toStdString();
    EXPECT_EQ(page.byComponent("valor").first()->text, "255.892.737,59");
    EXPECT_EQ(page.byComponent("data").first()->text, "31/03/2024");
    EXPECT_EQ(page.byComponent("soma").first()->text, "255.892.737,59");
}

// A text that comes back is taken as wrapped before only at the same width
// and in the same font; a layout starts with none wrapped.
TEST_F(ReportLayout, ATextWrappedAgainFollowsItsWidthAndFont)
{
    const QString text = QStringLiteral("Aquisição de material de expediente para a secretaria de educação");
    Font regular;
    regular.size = 8;
    Font bold = regular;
    bold.bold = true;
    Font large = regular;
    large.size = 12;
    struct Case {
        Font font;
        double width;
    };
    // The last case repeats the first one after other fonts and widths, so a remembered wrap must
    // not carry over from them.
    const Case cases[] = {{regular, 30}, {regular, 60}, {regular, 200}, {bold, 30}, {large, 30}, {regular, 30}};
    QList<QStringList> first;
    for (const Case& c : cases)
        first << wrapText(c.font, text, c.width);
    // After wrapped texts are forgotten, each fresh wrap must equal the first result, so what was
    // remembered never changed the output.
    forgetWrappedTexts();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const QStringList fresh = wrapText(cases[i].font, text, cases[i].width);
        EXPECT_EQ(first[i], fresh) << "case " << i;
        EXPECT_EQ(fresh.join(' '), text) << "case " << i;
        for (const QString& l : fresh)
            EXPECT_LE(textWidthMm(cases[i].font, l), cases[i].width + 0.01) << l.toStdString();
    }
    EXPECT_EQ(first[2], QStringList{text});   // fits on one line
    // A narrower width gives more lines.
    EXPECT_GT(first[0].size(), first[1].size());
    // A 12-point font at the same 30 mm gives more lines than 8 point.
    EXPECT_GT(first[4].size(), first[0].size());
}

TEST_F(ReportLayout, ARowReadsItsFieldsWithoutCase)
{
    // "Nome" and "nome" differ only in case.
    MemoryTable t({"Nome", "VALOR", "nome"});
    t.append({{"Nome", "primeiro"}, {"VALOR", 2.5}, {"nome", "segundo"}});
    t.first();
    Row row = Row::capture(t);
    // A name repeated in another case: the last field wins.
    const struct {
        const char* name;
        QVariant expected;
    } reads[] = {{"NOME", "segundo"}, {"nome", "segundo"}, {"Valor", 2.5}, {"VALOR", 2.5}, {"AUSENTE", QVariant()}};
    for (const auto& r : reads)
        EXPECT_EQ(row.value(r.name), r.expected) << r.name;
    row.set("extra", 7);
    // Setting "Valor" replaces VALOR rather than adding a new field, because names match without
    // case.
    row.set("Valor", 3.0);
    EXPECT_EQ(row.value("EXTRA"), QVariant(7));
    EXPECT_EQ(row.value("valor"), QVariant(3.0));
    // Rows read from the same pipeline keep their own values.
    t.append({{"Nome", "x"}, {"VALOR", 9.0}, {"nome", "y"}});
    // Moves to the row just appended. `row` was captured from the first row earlier.
    t.next();
    const Row second = Row::capture(t);
    EXPECT_EQ(second.value("valor"), QVariant(9.0));
    // The earlier capture keeps its own 3.0 and does not see the later row. The new capture does
    // not see the field set on the old one.
    EXPECT_EQ(row.value("valor"), QVariant(3.0));
    EXPECT_FALSE(second.value("EXTRA").isValid());
}

TEST_F(ReportLayout, ReadsAClientDataSetThroughItsPipeline)
{
    platform::ClientDataSet cds("cdsTeste");
    cds.AddFieldDef("NOME", platform::FieldType::String, 20);
    cds.AddFieldDef("VALOR", platform::FieldType::Float);
    cds.CreateDataSet();
    for (const auto& [nome, valor] : {std::pair{"Ana", 1.5}, std::pair{"Bia", 2.25}}) {
        cds.Append();
        cds.FieldByName("NOME").setValue(nome);
        cds.FieldByName("VALOR").setValue(valor);
        cds.Post();
    }
    // The pipeline lets the report read the client data set as its rows.
    DataSetPipeline pipeline(cds);
    Report r;
    r.data = &pipeline;
    r.detail->height = 5;
    // The field is asked for as "nome" but defined as "NOME": the pipeline also reads names
    // without case.
    r.detail->addDataText("nome", QRectF(0, 0, 40, 5), "nome");
    r.detail->addDataText("valor", QRectF(50, 0, 40, 5), "VALOR", "#,0.00");
    const Document doc = layoutReport(r);
    EXPECT_EQ(doc.pages[0].texts(), (QStringList{"Ana", "1,50", "Bia", "2,25"}));
}

TEST_F(ReportLayout, MemoParagraphsKeepTheBlanksThatOpenThem)
{
    Font font;
    font.size = 11;
    // A nine-blank indent that must stay at the start of the paragraph's first line.
    const QString termo = QString(9, ' ') + "Em 31 de março de 2023, procedeu-se a apuração de saldo das operações "
                                            "registradas até a data.";
    const QStringList linhas =
        wrapText(font, termo + "\r\n" + QString(7, ' ') + "DD. Auditor de Contas\nAO: Inspetor", 80);
    ASSERT_GE(linhas.size(), 4);
    EXPECT_TRUE(linhas[0].startsWith(QString(9, ' ') + "Em 31")) << linhas[0].toStdString();
    // Only the paragraph's first line is indented; the blank at a break goes.
    EXPECT_FALSE(linhas[1].startsWith(' ')) << linhas[1].toStdString();
    EXPECT_EQ(linhas[linhas.size() - 2], QString(7, ' ') + "DD. Auditor de Contas");
    EXPECT_EQ(linhas.last(), "AO: Inspetor");
    for (const QString& l : linhas)
        EXPECT_LE(textWidthMm(font, l), 80.0 + 0.01) << l.toStdString();
    // Blanks inside a line stay as written; an indent with a word wider than
    // the line is broken between characters without losing either.
    EXPECT_EQ(wrapText(font, "a  b", 80), QStringList{"a  b"});
    EXPECT_EQ(wrapText(font, "  " + QString(60, 'W'), 20).join(""), "  " + QString(60, 'W'));

    // The printed memo keeps the indent too.
    Report r;
    r.summary->height = 20;
    // A memo in the summary of a report with no data, with a ten-blank indent.
    r.summary->addMemo("ppMemo4", QRectF(0, 0, 120, 6), QString(10, ' ') + "Senhor Inspetor");
    const Document doc = layoutReport(r);
    EXPECT_TRUE(doc.pages[0].texts().contains(QString(10, ' ') + "Senhor Inspetor"));
}

TEST_F(ReportLayout, WindowsFontNamesUseTheirMetricCompatibleFonts)
{
    struct Caso {
        const char* layout;
        const char* substituto;
    };
    const Caso casos[] = {{"Arial", "Liberation Sans"},
                          {"Times New Roman", "Liberation Serif"},
                          {"Courier New", "Liberation Mono"},
                          {"Calibri", "Carlito"},
                          {"Tahoma", "Liberation Sans"}};
    for (const Caso& c : casos) {
        const QStringList instaladas = QFontDatabase::families();
        // When the real font is installed, nothing is substituted, so there is nothing to check.
        if (instaladas.contains(c.layout, Qt::CaseInsensitive))
            continue;   // the font itself is installed and used
        if (!instaladas.contains(c.substituto, Qt::CaseInsensitive)) {
            ADD_FAILURE() << c.substituto << " is not installed (scripts/install-deps.sh installs it)";
            continue;
        }
        Font font;
        font.family = c.layout;
        font.size = 10;
        // QFontInfo reports the family actually resolved, which must be the substitute.
        EXPECT_EQ(QFontInfo(toQFont(font)).family(), c.substituto) << c.layout;
        Font substituto = font;
        substituto.family = c.substituto;
        // Metric compatibility means the same text measures exactly the same width under either
        // name.
        EXPECT_DOUBLE_EQ(textWidthMm(font, "Valor Contrato 1.234,56"),
                         textWidthMm(substituto, "Valor Contrato 1.234,56")) << c.layout;
    }
}
