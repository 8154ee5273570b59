// Layouts whose pages cannot take their bands: margins that leave no paper,
// page bands that fill the page, bands taller than any page, sizes beyond
// any paper, from a template or from the report's own handlers. Each ends
// with a refusal that names the band or the attribute, never with pages
// without end: the pages are counted, and a layout that runs past a bound
// fails the test instead of filling the disk.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include "platform/errors.h"
#include "platform/format.h"
#include "platform/report/layout.h"
#include "platform/report/report_run.h"

using namespace platform::report;

namespace {

struct TooManyPages {};

// Takes a bounded number of pages; the ledger below prints in fewer than 20.
struct BoundedPages : PageSink {
    static constexpr int kBound = 300;
    int count = 0;
    void addPage(Page&& page) override
    {
        if (++count > kBound)
            throw TooManyPages{};
        texts += page.texts().join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    QString texts;
};

// The bank ledger in small: letter paper, a page header of 38 mm, a group
// per account whose captions print again on each page, a group per day, a
// detail line with a stretching memo (one of them 150 lines long, cut over
// pages) and a summary.
void buildLedger(Report& r, MemoryTable& data)
{
    r.name = QStringLiteral("relatorio");
    r.page.paper = Paper::Letter;
    r.pageHeader->name = QStringLiteral("cabecalho");
    r.pageHeader->height = 38;
    r.pageHeader->addLabel(QStringLiteral("Titulo"), QRectF(0, 0, 100, 5), QStringLiteral("RAZÃO DE BANCO/CAIXA"));
    Group* conta = r.addGroup(QStringLiteral("conta"), QStringLiteral("CONTA"));
    conta->reprintHeader = true;
    conta->header->height = 7;
    conta->header->addDataText(QStringLiteral("txtConta"), QRectF(0, 0, 40, 5), QStringLiteral("CONTA"));
    conta->footer->height = 16;
    conta->footer->addLabel(QStringLiteral("lblSaldo"), QRectF(0, 0, 40, 5), QStringLiteral("Saldo da conta"));
    Group* dia = r.addGroup(QStringLiteral("dtlan"), QStringLiteral("DIA"));
    dia->header->height = 5;
    dia->header->addDataText(QStringLiteral("txtDia"), QRectF(0, 0, 40, 4), QStringLiteral("DIA"));
    dia->footer.reset();
    r.detail->name = QStringLiteral("detalhe");
    r.detail->height = 4.5;
    r.detail->addLine(QStringLiteral("lnEsq"), QRectF(0, 0, 0, 4.5))->stretch = true;
    Component* memo = r.detail->addMemo(QStringLiteral("txtNome"), QRectF(18, 0, 55, 4), {});
    memo->dataField = QStringLiteral("NOME");
    memo->font.size = 7;
    r.summary->name = QStringLiteral("resumo");
    r.summary->height = 28;
    r.summary->addLabel(QStringLiteral("lblFim"), QRectF(0, 0, 60, 5), QStringLiteral("FIM DO RAZÃO"));
    QStringList historico;
    for (int i = 1; i <= 150; ++i)
        historico << QStringLiteral("Historico linha %1").arg(i);
    for (int c = 1; c <= 3; ++c)
        for (int i = 1; i <= 10; ++i)
            data.append({{"CONTA", QStringLiteral("Conta %1").arg(c)},
                         {"DIA", QStringLiteral("0%1/03/2024").arg(1 + i / 4)},
                         {"NOME", c == 2 && i == 5 ? historico.join('\n') : QStringLiteral("Pagamento %1.%2").arg(c).arg(i)}});
    r.data = &data;
}

// How a layout ended: refused (with the message), printed, or not ended.
struct Outcome {
    QString refusal;
    int pages = 0;
    bool unbounded = false;
    QString texts;
};

// Builds the ledger, lets `change` alter it (a template applied, a handler
// set) and lays it out.
Outcome layOut(const std::function<void(Report&)>& change)
{
    Outcome out;
    Report r;
    MemoryTable data;
    buildLedger(r, data);
    BoundedPages pages;
    try {
        change(r);
        out.pages = layoutReport(r, pages);
        out.texts = pages.texts;
    } catch (const platform::Error& e) {
        out.refusal = e.message();
    } catch (const TooManyPages&) {
        out.unbounded = true;
    }
    return out;
}

// The ledger with the installation's template "MORVA_FrmAnexo_VII.RTM".
Outcome layOutWithTemplate(const QByteArray& xml)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("MORVA_FrmAnexo_VII.RTM")));
    if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size()) {
        Outcome unwritten;
        unwritten.refusal = QStringLiteral("modelo não gravado");
        return unwritten;
    }
    f.close();
    return layOut([&](Report& r) { ReportRun(r, dir.path()).loadTemplate(QStringLiteral("FrmAnexo_VII")); });
}

} // namespace

class ReportPageRoom : public testing::Test {
protected:
    void SetUp() override { platform::setFormatSettings(platform::FormatSettings::brazilian()); }
};

TEST_F(ReportPageRoom, TheLedgerAsBuiltPrintsEveryLineOfItsLongMemo)
{
    const Outcome out = layOut([](Report&) {});
    ASSERT_TRUE(out.refusal.isEmpty()) << out.refusal.toStdString();
    EXPECT_GT(out.pages, 2);
    EXPECT_LT(out.pages, 20);
    for (int i : {1, 75, 150})
        EXPECT_TRUE(out.texts.contains(QStringLiteral("Historico linha %1\n").arg(i))) << i;
}

// A template whose pages cannot take the ledger's bands is refused when it
// is read (or at the latest before the first page), naming what leaves no
// room: before, each of these laid out pages until the disk was full.
TEST_F(ReportPageRoom, TemplatesThatLeaveThePageNoRoomAreRefusedNamingTheBandOrAttribute)
{
    const struct {
        const char* xml;
        QStringList named;   // in the refusal
    } cases[] = {
        {R"(<report><band name="cabecalho" kind="pageHeader" height="300"/></report>)",
         {"o cabeçalho de página \"cabecalho\" (300 mm)", "266,7 mm entre as margens"}},
        {R"(<report><band kind="pageHeader" height="200"/><band name="rodape" kind="pageFooter" height="70"/></report>)",
         {"\"cabecalho\" (200 mm)", "o rodapé de página \"rodape\" (70 mm)"}},
        {R"(<report margins="150"/>)", {"\"margins\"", "300 mm", "279,4 mm"}},
        {R"(<report orientation="landscape" margin-left="150" margin-right="150"/>)",
         {"esquerda e direita", "\"margin-left\", \"margin-right\""}},
        {R"(<report margins="1e308"/>)", {"\"margins\": \"1e308\"", "o máximo é 1000"}},
        {R"(<report><band kind="detail" height="1e308"/></report>)", {"\"height\": \"1e308\""}},
        {R"(<report><band kind="detail" height="250"/></report>)", {"a faixa \"detalhe\" (250 mm)", "228,7 mm"}},
        {R"(<report><band kind="title" height="240"/></report>)", {"a faixa \"title\" (240 mm)"}},
        {R"(<report><group name="conta" reprint-header="true"><header height="270"/></group></report>)",
         {"a faixa \"contaHeader\" (270 mm)"}},
        // Captions that fit, but leave no room below them for the account's
        // footer on the pages they are printed again on.
        {R"(<report><group name="conta" reprint-header="true"><header name="cabConta" height="220"/></group></report>)",
         {"a faixa \"contaFooter\" (16 mm)", "(\"cabConta\", 220 mm)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        const Outcome out = layOutWithTemplate(c.xml);
        if (out.unbounded || out.refusal.isEmpty()) {
            ADD_FAILURE() << (out.unbounded ? "laid out more than 300 pages" : "printed, no refusal");
            continue;
        }
        // The template's file is named.
        EXPECT_TRUE(out.refusal.startsWith(QStringLiteral("Modelo de relatório \"")))
            << out.refusal.toStdString();
        EXPECT_TRUE(out.refusal.contains(QStringLiteral("MORVA_FrmAnexo_VII.RTM\" inválido")))
            << out.refusal.toStdString();
        for (const QString& name : c.named)
            EXPECT_TRUE(out.refusal.contains(name)) << out.refusal.toStdString();
    }
}

// Large bands that still leave room print as before, in a bounded number of
// pages and with every line.
TEST_F(ReportPageRoom, TemplatesThatLeaveRoomPrintWithEveryLine)
{
    const char* const fits[] = {
        R"(<report><band kind="pageHeader" height="200"/></report>)",
        R"(<report margins="100"/>)",
        R"(<report><group name="conta" reprint-header="true"><header height="150"/></group></report>)",
        R"(<report><band kind="detail" height="200"/></report>)",
    };
    for (const char* xml : fits) {
        SCOPED_TRACE(xml);
        const Outcome out = layOutWithTemplate(xml);
        if (out.unbounded || !out.refusal.isEmpty()) {
            ADD_FAILURE() << (out.unbounded ? "laid out more than 300 pages" : out.refusal.toStdString());
            continue;
        }
        EXPECT_GT(out.pages, 0);
        for (int i : {1, 150})
            EXPECT_TRUE(out.texts.contains(QStringLiteral("Historico linha %1\n").arg(i))) << i;
        EXPECT_TRUE(out.texts.contains(QStringLiteral("FIM DO RAZÃO")));
    }
}

// What only shows while the report runs (a band that stretches, a handler
// that changes a height) ends the layout with a refusal as well: a page
// that cannot take the band that comes is never followed by another.
TEST_F(ReportPageRoom, BandsThatOutgrowThePageWhileLaidOutEndTheLayoutWithARefusal)
{
    QStringList linhas;
    for (int i = 1; i <= 90; ++i)
        linhas << QStringLiteral("Linha %1 do nome da entidade").arg(i);
    const QString longo = linhas.join('\n');
    const struct {
        const char* what;
        std::function<void(Report&)> change;
        QStringList named;
    } cases[] = {
        {"a page header stretched past the page",
         [&](Report& r) { r.pageHeader->addMemo(QStringLiteral("Nome"), QRectF(0, 10, 150, 4), longo); },
         {"o cabeçalho de página \"cabecalho\"", "266,7 mm entre as margens"}},
        {"a detail band a handler makes taller than any paper",
         [](Report& r) { r.detail->beforePrint = [](PrintContext& ctx) { ctx.band->height = 1e308; }; },
         {"a faixa \"detalhe\" (1E308 mm)"}},
        {"captions repeated on each page, stretched past the page",
         [&](Report& r) {
             r.group(QStringLiteral("conta"))->header->addMemo(QStringLiteral("Aviso"), QRectF(50, 0, 120, 4), longo);
         },
         {"cabeçalhos de grupo repetidos em cada página (\"contaHeader\""}},
        {"margins set by the program",
         [](Report& r) { r.page.marginTop = r.page.marginBottom = 150; },
         {"as margens superior (150 mm) e inferior (150 mm)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome out = layOut(c.change);
        if (out.unbounded || out.refusal.isEmpty()) {
            ADD_FAILURE() << (out.unbounded ? "laid out more than 300 pages" : "printed, no refusal");
            continue;
        }
        EXPECT_TRUE(out.refusal.startsWith(QStringLiteral("Não é possível montar as páginas do relatório:")))
            << out.refusal.toStdString();
        for (const QString& name : c.named)
            EXPECT_TRUE(out.refusal.contains(name)) << out.refusal.toStdString();
    }
}
