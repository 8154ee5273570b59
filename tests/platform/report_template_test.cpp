// Layout templates: our XML format patches the built-in layout by name; a
// file of the Windows designer counts as absent, with a warning.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "emportugues.h"
#include "platform/errors.h"
#include "platform/report/layout.h"
#include "platform/report/layout_xml.h"
#include "platform/report/report_run.h"

using namespace platform::report;

namespace {

// Built-in layout: a title label in the page header, one detail line per
// row and a summary.
void buildLayout(Report& r, MemoryTable& data)
{
    // The names given here (lblTitulo, detalhe, lblFim) are the ones the templates below patch by
    // name, and the two rows of NOME let a test tell a shown detail band from a hidden one.
    r.pageHeader->height = 10;
    r.pageHeader->addLabel("lblTitulo", QRectF(0, 0, 100, 5), "TÍTULO INTERNO");
    r.detail->name = "detalhe";
    r.detail->height = 5;
    r.detail->addDataText("txtNome", QRectF(0, 0, 80, 5), "NOME");
    r.summary->height = 10;
    r.summary->addLabel("lblFim", QRectF(0, 0, 50, 5), "FIM");
    data.append({{"NOME", "Linha um"}});
    data.append({{"NOME", "Linha dois"}});
    // The report keeps only a pointer to the caller's table, so every test declares the
    // MemoryTable beside its Report and keeps it alive through the layout.
    r.data = &data;
}

// The ASSERT leaves only this helper when the file cannot be opened; the QFile closes when it goes
// out of scope, so the bytes are on disk before the caller reads the directory.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(ReportTemplate, MovesAndRenamesALabelHidesABandAndAddsComponents)
{
    QTemporaryDir dir;
    // Found without regard to case, like every template name.
    writeFile(dir.filePath("morva_frmteste.rtm"), R"(<?xml version="1.0" encoding="UTF-8"?>
<report>
  <set name="lblTitulo" left="50" top="3" text="TÍTULO DO MODELO" size="12" bold="true" align="center"/>
  <band name="detalhe" visible="false"/>
  <band name="summary">
    <label name="lblExtra" left="0" top="6" width="60" height="4">Texto extra</label>
    <line name="lnExtra" left="0" top="5" width="100" height="0"/>
  </band>
</report>
)");
    Report report("teste");
    MemoryTable data;
    buildLayout(report, data);
    // The run looks for templates in the temporary directory given here.
    ReportRun run(report, dir.path());
    // The expected name is "MORVA_" plus the form name with its case kept, plus ".RTM"; the file
    // above was written in lower case, so loadTemplate has to match it without regard to case.
    EXPECT_EQ(ReportRun::templateFileName("FrmTeste"), "MORVA_FrmTeste.RTM");
    ASSERT_TRUE(run.loadTemplate("FrmTeste"));

    const Document doc = run.layout();
    ASSERT_EQ(doc.pages.size(), 1);
    const Page& page = doc.pages[0];
    EXPECT_EQ(page.findText("TÍTULO INTERNO"), nullptr);
    const Primitive* title = page.findText("TÍTULO DO MODELO");
    ASSERT_NE(title, nullptr);
    // Expected positions add 6.35 mm to the template's left and top, so coordinates in a template
    // are relative to an origin that far from the page's edge.
    EXPECT_NEAR(title->rect.left(), 6.35 + 50, 0.01);
    EXPECT_NEAR(title->rect.top(), 6.35 + 3, 0.01);
    EXPECT_DOUBLE_EQ(title->font.size, 12);
    EXPECT_TRUE(title->font.bold);
    EXPECT_TRUE(title->alignment & Qt::AlignHCenter);
    // With the detail band hidden, neither row's NOME is printed, while the summary's own label
    // and the added one still are.
    EXPECT_EQ(page.findText("Linha um"), nullptr);   // detail band hidden
    EXPECT_TRUE(page.texts().contains("FIM"));
    EXPECT_TRUE(page.texts().contains("Texto extra"));
    // The added line has no text, so it is found among the page's primitives by its kind and
    // component name.
    bool line = false;
    for (const Primitive& p : page.items)
        line = line || (p.kind == Primitive::Line && p.component == "lnExtra");
    EXPECT_TRUE(line);
}

TEST(ReportTemplate, LegacyDesignerFilesAreIgnoredWithAWarning)
{
    // Three files in the legacy designer's formats, each expected to be recognised by its content
    // and refused.
    const QList<QByteArray> legacy = {
        QByteArray("TPF0\x09TppReport\x08relatorio\x00\x01", 24),
        QByteArray("object relatorio: TppReport\r\n  AutoStop = False\r\nend\r\n"),
        QByteArray("\xEF\xBB\xBFinherited ppReport1: TppReport\r\nend\r\n"),
    };
    // Each content gets a fresh directory, report and table, so no earlier case leaves a template
    // or a patch behind.
    for (const QByteArray& content : legacy) {
        QTemporaryDir dir;
        writeFile(dir.filePath("MORVA_FrmLegado.RTM"), content);
        Report report("teste");
        MemoryTable data;
        buildLayout(report, data);
        ReportRun run(report, dir.path());
        // Stderr is captured only around loadTemplate, so the warning checked below is the one
        // this call printed.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(run.loadTemplate("FrmLegado"));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("MORVA_FrmLegado.RTM"), std::string::npos) << err;
        EXPECT_NE(err.find("formato do designer do Windows"), std::string::npos) << err;
        // The built-in layout is laid out unchanged: the header's own title and the detail rows
        // are both printed.
        const Document doc = run.layout();
        EXPECT_TRUE(doc.pages[0].texts().contains("TÍTULO INTERNO"));
        EXPECT_TRUE(doc.pages[0].texts().contains("Linha dois"));
    }
}

TEST(ReportTemplate, MissingFileKeepsTheBuiltInLayoutSilently)
{
    QTemporaryDir dir;
    Report report("teste");
    MemoryTable data;
    buildLayout(report, data);
    ReportRun run(report, dir.path());
    testing::internal::CaptureStderr();
    // An absent file returns false like a legacy one, but unlike it writes nothing to stderr.
    EXPECT_FALSE(run.loadTemplate("FrmNenhum"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(run.layout().pages[0].texts().contains("TÍTULO INTERNO"));
}

// A malformed template is refused in Portuguese, naming its file and the
// line of the fault (the XML parser's own texts are English: "Opening and
// ending tag mismatch").
TEST(ReportTemplate, MalformedFilesOfOurFormatRaise)
{
    // Each fault is the part of the message that follows the file's path: parse faults start with
    // a colon and give line and column, content faults give only the line in parentheses.
    const struct {
        QByteArray content;
        const char* fault;
    } bad[] = {
        {"<report><set name=\"lblTitulo\" left=\"1\"></report>",
         ": o texto não é um XML bem formado (linha 1, coluna "},
        {"<report>\n<band name=\"detalhe\">", ": o texto termina antes do fim do documento XML (linha 2, coluna "},
        {"hello", ": o texto não é um XML bem formado (linha 1, coluna "},
        {"<layout/>", " (linha 1): o elemento raiz deve ser <report>"},
        {"<report>\n<band name=\"detalhe\"><button name=\"x\"/></band></report>",
         " (linha 2): elemento desconhecido <button>"},
        {"<report><set name=\"lblTitulo\" left=\"abc\"/></report>", " (linha 1): valor numérico inválido em \"left\""},
        {"<report><band name=\"nenhuma\"/></report>", " (linha 1): faixa desconhecida \"nenhuma\""},
        {"", ": o texto está vazio"},
    };
    // A fresh directory and report per case, since a partly applied template could change the
    // built-in layout.
    for (const auto& c : bad) {
        SCOPED_TRACE(c.content.constData());
        QTemporaryDir dir;
        const QString path = dir.filePath("MORVA_FrmRuim.RTM");
        writeFile(path, c.content);
        Report report("teste");
        MemoryTable data;
        buildLayout(report, data);
        ReportRun run(report, dir.path());
        // A malformed file of our format throws instead of returning false; reaching the next line
        // means it was applied.
        try {
            run.loadTemplate("FrmRuim");
            ADD_FAILURE() << "applied";
        } catch (const platform::Error& e) {
            // The column is left out by comparing only the message's start, so the test does not
            // depend on where the parser stops.
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8("Modelo de relatório \"%1\" inválido%2")
                                                   .arg(path, QString::fromUtf8(c.fault))))
                << e.message().toStdString();
            // The message must hold no English word, so none of the XML parser's own texts may
            // pass through.
            EXPECT_EQ(testsupport::palavrasEmIngles(e.message()), QStringList()) << e.message().toStdString();
        }
    }
}

// Every number of a template is a length or a size: one that is no finite
// number at or above zero, or larger than any paper, stops the report ("nan"
// and "inf" read as numbers, and a band "nan" mm high once printed 44 pages
// instead of 2; one "1e308" mm high was laid out into pages without end).
TEST(ReportTemplate, NumbersThatAreNoFiniteNonNegativeLengthAreRefused)
{
    // Each place puts the value under test into one length or size attribute through the %1
    // placeholder.
    const char* const places[] = {
        "<report margins=\"%1\"/>",
        "<report margin-top=\"%1\"/>",
        "<report><band name=\"detalhe\" height=\"%1\"/></report>",
        "<report><set name=\"lblTitulo\" left=\"%1\"/></report>",
        "<report><set name=\"lblTitulo\" width=\"%1\"/></report>",
        "<report><set name=\"lblTitulo\" size=\"%1\"/></report>",
        "<report><band name=\"summary\"><line name=\"ln\" width=\"10\" pen=\"%1\"/></band></report>",
    };
    const char* const refused[] = {"nan", "NaN", "inf", "-inf", "infinity", "-1", "-0.5", "abc", "1e999", "",
                                 "1e308", "1000.5"};
    for (const char* place : places) {
        for (const char* value : refused) {
            // With the empty value the attribute is present but empty, and it must be refused like
            // the others.
            const QString xml = QString::fromLatin1(place).arg(QLatin1String(value));
            SCOPED_TRACE(xml.toStdString());
            Report report("teste");
            MemoryTable data;
            buildLayout(report, data);
            try {
                applyLayoutXml(report, xml.toUtf8());
                ADD_FAILURE() << "no error";
            } catch (const platform::Error& e) {
                // Without a file path the message has no name in quotes: "Modelo de relatório
                // inválido (linha 1)", then the fault quoting the refused value.
                EXPECT_TRUE(e.message().startsWith("Modelo de relatório inválido (linha 1)")) << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(QStringLiteral("\"%1\"").arg(QLatin1String(value))))
                    << e.message().toStdString();
            }
        }
        // Accepted values: zero, a fraction, a number with blanks around it, and "-0", which is at
        // or above zero.
        for (const char* value : {"0", "12.5", " 3 ", "-0"}) {
            Report report("teste");
            MemoryTable data;
            buildLayout(report, data);
            EXPECT_NO_THROW(applyLayoutXml(report, QString::fromLatin1(place).arg(QLatin1String(value)).toUtf8()))
                << place << " " << value;
        }
    }
}

TEST(ReportTemplate, SubReportsNestedTooDeepAreRefused)
{
    // Builds `depth` reports, each nested inside a sub-report in the detail band of the one
    // before, with an empty report at the bottom.
    const auto nested = [](int depth) {
        QByteArray xml;
        for (int i = 0; i < depth; ++i)
            xml += "<report><band kind=\"detail\"><subreport name=\"s" + QByteArray::number(i) + "\">";
        xml += "<report/>";
        for (int i = 0; i < depth; ++i)
            xml += "</subreport></band></report>";
        return xml;
    };
    {
        Report report("teste");
        EXPECT_NO_THROW(applyLayoutXml(report, nested(3), QString()));
    }
    Report report("teste");
    try {
        // At a depth of 20000 the template must stop with an error that speaks of nesting rather
        // than be applied.
        applyLayoutXml(report, nested(20000), QString());
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8("aninhados"))) << e.message().toStdString();
    }
}

TEST(ReportTemplate, UnknownComponentInASetIsReportedAndSkipped)
{
    Report report("teste");
    MemoryTable data;
    buildLayout(report, data);
    // An unknown name in a set is only reported on stderr; the set after it is still applied.
    testing::internal::CaptureStderr();
    applyLayoutXml(report, "<report><set name=\"lblSumiu\" text=\"x\"/>"
                           "<set name=\"lblFim\" text=\"FIM DO MODELO\"/></report>");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("lblSumiu"), std::string::npos);
    EXPECT_EQ(report["lblFim"]->text, "FIM DO MODELO");
}

// A name finds the component the report itself finds: its own before a
// sub-report's, without regard to case, and one the template has just
// added inside a sub-report from anywhere after it (patched, not added
// again).
TEST(ReportTemplate, NamesFindTheComponentsTheReportFinds)
{
    Report report("teste");
    MemoryTable data;
    buildLayout(report, data);
    // The sub-report's summary holds a second lblFim, so a search by name has two components to
    // choose from.
    Report* sub = report.detail->addSubReport("sub", QRectF(0, 0, 100, 5));
    sub->summary->addLabel("lblFim", QRectF(0, 0, 50, 5), "FIM DO SUB");
    sub->summary->addLabel("lblSub", QRectF(0, 5, 50, 5), "SUB");
    // Traced: LBLFIM finds the main report's lblFim first, lblsub exists only in the sub-report,
    // the subreport element creates novo in the sub's summary, and both NOVO and the later label
    // novo patch that one component instead of adding another to the main summary.
    applyLayoutXml(report, R"(<report>
      <set name="LBLFIM" text="principal"/>
      <set name="lblsub" text="do sub"/>
      <band kind="detail">
        <subreport name="sub"><report><band kind="summary"><label name="novo" text="criado"/></band></report></subreport>
      </band>
      <set name="NOVO" left="7"/>
      <band kind="summary"><label name="novo" top="3"/></band>
    </report>)");
    EXPECT_EQ(report.summary->component("lblFim")->text, "principal");
    EXPECT_EQ(sub->summary->component("lblFim")->text, "FIM DO SUB");
    EXPECT_EQ(sub->summary->component("lblSub")->text, "do sub");
    EXPECT_EQ(report.summary->component("novo"), nullptr);
    // Three components: the two labels added above and novo, created once.
    ASSERT_EQ(sub->summary->components.size(), 3u);
    const Component* novo = sub->summary->component("novo");
    ASSERT_NE(novo, nullptr);
    EXPECT_EQ(novo->text, "criado");
    EXPECT_DOUBLE_EQ(novo->rect.left(), 7);
    EXPECT_DOUBLE_EQ(novo->rect.top(), 3);
}

TEST(ReportTemplate, LayoutXmlBuildsGroupsAndPageSetup)
{
    Report report;
    applyLayoutXml(report, R"(<report name="carta" paper="Letter" orientation="landscape" margins="10"
        allow-print-to-file="false" no-data-message="true">
      <group name="g" field="TIPO" keep-together="true" new-page="true" header-only="true">
        <header height="6"><text name="t" field="TIPO" left="0" top="0" width="20" height="5"/></header>
      </group>
      <band kind="summary" height="5" new-page="true">
        <count name="qtd" field="TIPO" left="0" top="0" width="20" height="5"/>
        <system name="data" kind="date" left="30" top="0" width="30" height="5"/>
      </band>
    </report>)");
    EXPECT_EQ(report.name, "carta");
    // Letter in landscape: the expected size below is the paper's width and height swapped, 279.4
    // by 215.9 mm.
    EXPECT_EQ(report.page.paper, Paper::Letter);
    EXPECT_EQ(report.page.orientation, QPageLayout::Landscape);
    // The single margins attribute sets the top margin, the only one checked here.
    EXPECT_DOUBLE_EQ(report.page.marginTop, 10);
    EXPECT_FALSE(report.allowPrintToFile);
    EXPECT_TRUE(report.noDataMessage);
    Group* g = report.group("g");
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->keepTogether && g->newPage);
    // A group marked header-only is built with no footer band.
    EXPECT_EQ(g->footer, nullptr);
    EXPECT_TRUE(report.summary->newPage);
    // A count element becomes a calculated field with the Count function, and a system element of
    // kind "date" prints the date of printing.
    EXPECT_EQ(report["qtd"]->function, CalcFunction::Count);
    EXPECT_EQ(report["data"]->systemKind, SystemKind::PrintDate);
    EXPECT_NEAR(report.page.sizeMm().width(), 279.4, 0.1);
    EXPECT_NEAR(report.page.sizeMm().height(), 215.9, 0.1);
}

TEST(ReportTemplate, TextsKeepTheBlanksThatOpenThemOnTheElementsLine)
{
    struct Caso {
        const char* xml;      // a label's element in a template
        const char* esperado;
    };
    // Blanks that open the text on the element's own line are kept and blanks at its end are
    // dropped; text starting on a new line loses the file's indentation on both sides.
    const Caso casos[] = {
        {"<label name=\"lblTexto\">          Senhor Inspetor</label>", "          Senhor Inspetor"},
        {"<label name=\"lblTexto\" text=\"   Atributo\"/>", "   Atributo"},
        {"<label name=\"lblTexto\">  Recuo e fim  </label>", "  Recuo e fim"},
        // Written over several lines: the file's own indentation is no text.
        {"<label name=\"lblTexto\">\n      Em outra linha\n    </label>", "Em outra linha"},
    };
    for (const Caso& c : casos) {
        Report report("teste");
        MemoryTable data;
        buildLayout(report, data);
        // Each label is wrapped in the summary band of a one-band template and looked up by its
        // name afterwards.
        applyLayoutXml(report, QByteArray("<report><band name=\"summary\">") + c.xml + "</band></report>");
        ASSERT_NE(report["lblTexto"], nullptr) << c.xml;
        EXPECT_EQ(report["lblTexto"]->text, QString::fromUtf8(c.esperado)) << c.xml;
    }
}
