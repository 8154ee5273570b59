// The fixture report uses every feature of the report engine; it is laid
// out, checked primitive by primitive, written to PDF and read back with
// pdftotext.

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/format.h"
#include "platform/report/layout.h"
#include "platform/report/layout_xml.h"
#include "platform/report/output.h"
#include "platform/report/page_store.h"

using namespace platform::report;

namespace {

QString fixturePath(const QString& name)
{
    return QStringLiteral(MORVA_SOURCE_DIR "/tests/platform/fixtures/report/") + name;
}

QString longHistory()
{
    return QStringLiteral("Pagamento referente a serviços de manutenção da rede de iluminação "
                          "pública do município, conforme contrato e nota fiscal apresentada");
}

// Main rows: entity 1 with kinds A and B (30 rows each), entity 2 with kind C.
void fillMain(MemoryTable& t)
{
    const QDate day(2023, 3, 1);
    for (int i = 0; i < 30; ++i)
        t.append({{"ENT", 1}, {"NOME_ENT", "PREFEITURA"}, {"TIPO", "A"},
                  {"CHAVE", i < 15 ? "K1" : "K2"}, {"SUB", "S1"}, {"CAT", "CAT1"},
                  {"HIST", QStringLiteral("Linha A%1").arg(i + 1)}, {"DATA", day.addDays(i)},
                  {"VALOR", i == 3 ? 0.0 : 10.0}});
    for (int i = 0; i < 30; ++i)
        t.append({{"ENT", 1}, {"NOME_ENT", "PREFEITURA"}, {"TIPO", "B"}, {"CHAVE", "K3"},
                  {"SUB", "S1"}, {"CAT", "CAT2"}, {"HIST", QStringLiteral("Linha B%1").arg(i + 1)},
                  {"DATA", day}, {"VALOR", 1.5}});
    for (int i = 0; i < 3; ++i)
        t.append({{"ENT", 2}, {"NOME_ENT", "CAMARA"}, {"TIPO", "C"}, {"CHAVE", "K4"},
                  {"SUB", "S2"}, {"CAT", "CAT3"},
                  {"HIST", i == 1 ? longHistory() : QStringLiteral("Linha C%1").arg(i + 1)},
                  {"DATA", day}, {"VALOR", 1000.25}});
}

struct Fixture {
    Report report;
    MemoryTable main, receita, despesa, passivo, variacoes, anexo;
    int detailRows = 0;
    bool closed = false;

    Fixture()
    {
        platform::setFormatSettings(platform::FormatSettings::brazilian());
        loadLayoutFile(report, fixturePath("fixture_layout.xml"));
        fillMain(main);
        receita.append({{"NOME", "Impostos"}, {"VALOR", 100.0}});
        receita.append({{"NOME", "Taxas"}, {"VALOR", 50.0}});
        for (const char* n : {"Pessoal", "Material", "Serviços"})
            despesa.append({{"NOME", n}, {"VALOR", 20.0}});
        passivo.append({{"NOME", "Fornecedores"}});
        variacoes.append({{"NOME", "Resultado do exercício"}});
        anexo.append({{"NOME", "Anexo linha 1"}});
        anexo.append({{"NOME", "Anexo linha 2"}});

        report.data = &main;
        report["subReceita"]->subReport->data = &receita;
        report["subDespesa"]->subReport->data = &despesa;
        report["subPassivo"]->subReport->data = &passivo;
        report["subVariacoes"]->subReport->data = &variacoes;
        report["secAnexo"]->subReport->data = &anexo;

        QImage logo(20, 20, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        report["logo"]->image = logo;

        // Report and band handlers.
        report.beforePrint = [](Report& r) { r["lblNome"]->text = "PREFEITURA MUNICIPAL DE TESTE"; };
        report.detail->beforePrint = [this](PrintContext& ctx) {
            ctx.report["shade"]->visible = (detailRows++ % 2) == 1;
        };
        report.summary->beforePrint = [this](PrintContext& ctx) {
            ctx.report["lblSemMovimento"]->visible = main.rowCount() == 0;
        };
        report["varAcum"]->onCalc = [](QVariant& value, const Row& row) {
            value = value.toDouble() + row.value("VALOR").toDouble();
        };
        report.onPreviewClosed = [this] { closed = true; };
    }
};

QString pdfText(const QString& pdf, int page = 0)
{
    QStringList args{"-layout"};
    if (page > 0)
        args << "-f" << QString::number(page) << "-l" << QString::number(page);
    args << pdf << "-";
    QProcess p;
    p.start("pdftotext", args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Asserts that the texts occur in `text` in the given order.
void expectInOrder(const QString& text, const QStringList& expected)
{
    qsizetype from = 0;
    for (const QString& e : expected) {
        const qsizetype at = text.indexOf(e, from);
        ASSERT_GE(at, 0) << "missing or out of order: " << e.toStdString() << "\n"
                         << text.toStdString();
        from = at + e.size();
    }
}

const Primitive* firstByComponent(const Page& page, const QString& name)
{
    const auto found = page.byComponent(name);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

TEST(ReportFixture, PagesFollowGroupOptionsAndCarryPageNofM)
{
    Fixture f;
    const Document doc = layoutReport(f.report);
    ASSERT_EQ(doc.pages.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(doc.pages[i].texts().contains(QStringLiteral("Página %1 de 4").arg(i + 1)))
            << "page " << i + 1;

    // Page 1: title, entity 1, kind A with both keys and its subtotal.
    const QStringList p1 = doc.pages[0].texts();
    EXPECT_TRUE(p1.contains("RELAÇÃO DE TESTE"));
    EXPECT_TRUE(p1.contains("PREFEITURA MUNICIPAL DE TESTE"));   // report handler
    EXPECT_TRUE(p1.contains("K1") && p1.contains("K2"));
    EXPECT_TRUE(p1.contains("290,00"));
    EXPECT_FALSE(p1.contains("B"));
    // Page 2: kind B kept together, then the entity total.
    const QStringList p2 = doc.pages[1].texts();
    EXPECT_TRUE(p2.contains("B") && p2.contains("45,00") && p2.contains("335,00"));
    EXPECT_FALSE(p2.contains("RELAÇÃO DE TESTE"));
    // Page 3: entity 2 on a new page, summary with sub-reports.
    const QStringList p3 = doc.pages[2].texts();
    EXPECT_TRUE(p3.contains("CAMARA") && p3.contains("3.000,75") && p3.contains("3.335,75"));
    EXPECT_TRUE(p3.contains("RECEITA") && p3.contains("VARIAÇÕES PATRIMONIAIS"));
    // Page 4: the section with its own page header instead of the report's.
    const QStringList p4 = doc.pages[3].texts();
    EXPECT_TRUE(p4.contains("SEÇÃO ANEXA") && p4.contains("Anexo linha 2"));
    EXPECT_FALSE(p4.contains("TRIBUNAL DE CONTAS"));
    EXPECT_FALSE(p4.contains("Rodapé do relatório"));

    for (const Page& page : doc.pages) {
        EXPECT_FALSE(page.texts().contains("NUNCA IMPRESSO"));          // hidden footer
        EXPECT_FALSE(page.texts().contains("Sem Movimento no Período")); // hidden by handler
    }
}

TEST(ReportFixture, PrimitivesHaveTheLayoutPositions)
{
    Fixture f;
    const Document doc = layoutReport(f.report);
    ASSERT_EQ(doc.pages.size(), 4);
    const Page& p1 = doc.pages[0];

    // Page number right-aligned at the right margin, inside the top margin.
    const Primitive* pageNo = p1.findText("Página 1 de 4");
    ASSERT_NE(pageNo, nullptr);
    EXPECT_NEAR(pageNo->rect.right(), 210.0 - 6.35, 0.01);
    EXPECT_NEAR(pageNo->rect.top(), 6.35, 0.01);
    EXPECT_TRUE(pageNo->alignment & Qt::AlignRight);
    // Title below the 20 mm page header; footer at the bottom margin.
    EXPECT_NEAR(p1.findText("RELAÇÃO DE TESTE")->rect.top(), 6.35 + 20 + 2, 0.01);
    EXPECT_NEAR(p1.findText("Rodapé do relatório")->rect.top(), 297 - 6.35 - 6 + 1, 0.01);

    // Suppressed repeats: "CAT1" printed again only where a group starts
    // (keys K1 and K2) and at the top of a page.
    EXPECT_EQ(p1.texts().count("CAT1"), 2);
    // Blank when zero: the fourth row's value prints nothing.
    const auto values = p1.byComponent("txtValor");
    ASSERT_EQ(values.size(), 30);
    EXPECT_EQ(values[3]->text, "");
    EXPECT_EQ(values[0]->text, "10,00");
    // Display format of dates.
    EXPECT_EQ(firstByComponent(p1, "txtData")->text, "01/03/2023");
    // Alternate shading switched by the detail handler: 15 of 30 rows.
    int shades = 0;
    for (const Primitive& p : p1.items)
        shades += p.component == "shade" && p.kind == Primitive::Rect;
    EXPECT_EQ(shades, 15);
    // Running variable reset per entity.
    EXPECT_EQ(doc.pages[1].byComponent("varAcum").last()->text, "335,00");
    EXPECT_EQ(doc.pages[2].byComponent("varAcum").first()->text, "1.000,25");

    // The long memo stretches its band: the next row starts below its last line.
    const Page& p3 = doc.pages[2];
    const auto hist = p3.byComponent("memHist");
    ASSERT_GT(hist.size(), 4);   // three rows, the second on several lines
    const auto dates = p3.byComponent("txtData");
    ASSERT_EQ(dates.size(), 3);
    const Primitive* lastLine = nullptr;
    for (const Primitive* h : hist)
        if (h->rect.top() >= dates[1]->rect.top() && h->rect.top() < dates[2]->rect.top())
            lastLine = h;
    ASSERT_NE(lastLine, nullptr);
    EXPECT_GT(dates[2]->rect.top() - dates[1]->rect.top(), 5.0);
    EXPECT_NEAR(dates[2]->rect.top(), lastLine->rect.bottom(), 0.01);
    QString joined;
    for (const Primitive* h : hist)
        if (h->rect.top() >= dates[1]->rect.top() && h->rect.top() < dates[2]->rect.top())
            joined += (joined.isEmpty() ? "" : " ") + h->text;
    EXPECT_EQ(joined, longHistory());
    // The shading behind that row grows with it.
    bool shadeGrew = false;
    for (const Primitive& p : p3.items)
        if (p.component == "shade" && qAbs(p.rect.top() - dates[1]->rect.top()) < 0.01)
            shadeGrew = qAbs(p.rect.bottom() - dates[2]->rect.top()) < 0.01;
    EXPECT_TRUE(shadeGrew);

    // Side-by-side sub-reports share their top; chained ones follow each other.
    const Primitive* receita = p3.findText("RECEITA");
    const Primitive* despesa = p3.findText("DESPESA");
    ASSERT_TRUE(receita && despesa);
    EXPECT_NEAR(receita->rect.top(), despesa->rect.top(), 0.01);
    EXPECT_NEAR(despesa->rect.left() - receita->rect.left(), 100.0, 0.01);
    const Primitive* totalDespesa = p3.findText("Total Despesa");
    const Primitive* passivo = p3.findText("PASSIVO");
    const Primitive* variacoes = p3.findText("VARIAÇÕES PATRIMONIAIS");
    ASSERT_TRUE(totalDespesa && passivo && variacoes);
    EXPECT_GE(passivo->rect.top(), totalDespesa->rect.bottom() - 0.01);
    EXPECT_GE(variacoes->rect.top(), p3.findText("Fornecedores")->rect.bottom() - 0.01);
    EXPECT_TRUE(p3.texts().contains("150,00") && p3.texts().contains("60,00"));
    // The signature region follows the sub-reports.
    EXPECT_GT(p3.findText("Contador")->rect.top(), p3.findText("Resultado do exercício")->rect.bottom());
}

TEST(ReportFixture, PdfShowsTextsInOrderAndPageBreaks)
{
    Fixture f;
    const Document doc = layoutReport(f.report);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("fixture.pdf");
    writePdf(doc, pdf);
    ASSERT_TRUE(QFile::exists(pdf));

    const QString all = pdfText(pdf);
    expectInOrder(all, {"TRIBUNAL DE CONTAS", "Página 1 de 4", "RELAÇÃO DE TESTE", "Entidade:",
                        "PREFEITURA", "Tipo:", "A", "Chave:", "K1", "Linha A1", "01/03/2023",
                        "10,00", "Chave:", "K2", "Subtotal Tipo", "290,00", "Página 2 de 4", "Tipo:",
                        "B", "Subtotal Tipo", "45,00", "Total Entidade", "335,00", "Página 3 de 4",
                        "CAMARA", "Total Entidade", "3.000,75", "TOTAL GERAL", "3.335,75", "RECEITA",
                        "Impostos", "Total Receita", "150,00", "PASSIVO", "Fornecedores",
                        "VARIAÇÕES PATRIMONIAIS", "Contador", "SEÇÃO ANEXA", "Página 4 de 4",
                        "Anexo linha 1"});
    EXPECT_FALSE(all.contains("NUNCA IMPRESSO"));

    // Page by page: the group options decide where pages break.
    const QString page1 = pdfText(pdf, 1), page2 = pdfText(pdf, 2), page3 = pdfText(pdf, 3),
                  page4 = pdfText(pdf, 4);
    EXPECT_TRUE(page1.contains("Linha A30") && page1.contains("290,00"));
    EXPECT_FALSE(page1.contains("Linha B1"));                       // kind B kept together
    EXPECT_TRUE(page2.contains("Linha B1") && page2.contains("Linha B30"));
    EXPECT_TRUE(page2.contains("335,00") && !page2.contains("CAMARA"));   // entity 2: new page
    EXPECT_TRUE(page3.contains("CAMARA") && page3.contains("TOTAL GERAL"));
    EXPECT_TRUE(page4.contains("SEÇÃO ANEXA") && page4.contains("Página 4 de 4"));
    EXPECT_FALSE(page4.contains("TRIBUNAL DE CONTAS"));
}

// The run's path keeps each page in a temporary file as it is completed and
// paints it from there: the pages and the PDF are those of the layout kept
// whole in memory.
TEST(ReportFixture, PagesKeptInATemporaryFileAreThoseLaidOutInMemory)
{
    Fixture inMemory, kept;
    const Document doc = layoutReport(inMemory.report);
    PageStore store(documentFormat(kept.report));
    EXPECT_EQ(layoutReport(kept.report, store), 4);
    EXPECT_FALSE(store.isComplete());
    EXPECT_TRUE(store.page(0).texts().contains("Página 1 de ?"));
    store.setComplete();

    ASSERT_EQ(store.pageCount(), doc.pages.size());
    EXPECT_EQ(store.title(), doc.title);
    EXPECT_EQ(store.sizeMm(), doc.sizeMm());
    for (int i = 0; i < store.pageCount(); ++i) {
        const Page page = store.page(i);
        ASSERT_EQ(page.items.size(), doc.pages[i].items.size()) << "page " << i + 1;
        for (int j = 0; j < page.items.size(); ++j)
            EXPECT_TRUE(page.items[j] == doc.pages[i].items[j])
                << "page " << i + 1 << ", item " << j << ": " << page.items[j].text.toStdString();
    }

    QTemporaryDir dir;
    writePdf(doc, dir.filePath("memoria.pdf"));
    writePdf(store, dir.filePath("arquivo.pdf"));
    const QString text = pdfText(dir.filePath("arquivo.pdf"));
    EXPECT_TRUE(text.contains("Página 4 de 4")) << text.toStdString();
    EXPECT_EQ(text, pdfText(dir.filePath("memoria.pdf")));
}
