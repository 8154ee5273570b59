// Rows made while the report walks them: the first page is laid out after
// its own rows only, a pipeline already on its first row goes on from there,
// a second walk reads again, and a source that fails stops the report.

#include <gtest/gtest.h>

#include <functional>

#include "platform/errors.h"
#include "platform/format.h"
#include "platform/report/layout.h"
#include "platform/report/pipeline.h"

using namespace platform::report;

namespace {

// Rows N = 1..total, counting what was asked of it; fails at row `falhaEm`.
struct Contagem : StreamPipeline::Source {
    int total = 0;
    int falhaEm = 0;
    int inicios = 0;
    int lidas = 0;
    QStringList start() override
    {
        ++inicios;
        lidas = 0;
        return {QStringLiteral("N"), QStringLiteral("DOBRO")};
    }
    bool read(QVariantList& valores) override
    {
        if (lidas == total)
            return false;
        ++lidas;
        if (lidas == falhaEm)
            throw platform::Error(QStringLiteral("Erro de leitura na linha %1").arg(lidas));
        valores = {lidas, 2 * lidas};
        return true;
    }
};

struct Paginas : PageSink {
    std::function<void()> naPrimeira;
    QList<Page> paginas;
    void addPage(Page&& p) override
    {
        if (paginas.isEmpty() && naPrimeira)
            naPrimeira();
        paginas.append(std::move(p));
    }
};

void monta(Report& r, DataPipeline& dados)
{
    r.data = &dados;
    r.detail->height = 5;
    r.detail->addDataText("n", QRectF(0, 0, 30, 5), "n");
    r.detail->addDataText("dobro", QRectF(40, 0, 30, 5), "DOBRO");
}

} // namespace

class ReportStream : public testing::Test {
protected:
    void SetUp() override { platform::setFormatSettings(platform::FormatSettings::brazilian()); }
};

TEST_F(ReportStream, TheFirstPageIsLaidOutAfterItsOwnRowsOnly)
{
    auto fonte = std::make_unique<Contagem>();
    Contagem& contagem = *fonte;
    contagem.total = 2000;
    StreamPipeline dados(std::move(fonte));
    Report r;
    monta(r, dados);
    Paginas paginas;
    int lidasNaPrimeira = -1;
    paginas.naPrimeira = [&] { lidasNaPrimeira = contagem.lidas; };
    const int total = layoutReport(r, paginas);

    EXPECT_GT(total, 30);
    EXPECT_EQ(contagem.lidas, 2000);
    // A page holds some fifty rows: the first one comes after a page and a
    // row read ahead, not after the two thousand.
    EXPECT_GT(lidasNaPrimeira, 20);
    EXPECT_LT(lidasNaPrimeira, 100);
    const QStringList primeira = paginas.paginas.first().texts();
    EXPECT_EQ(primeira.mid(0, 4), (QStringList{"1", "2", "2", "4"}));
    EXPECT_EQ(paginas.paginas.last().texts().mid(paginas.paginas.last().texts().size() - 2),
              (QStringList{"2000", "4000"}));
}

TEST_F(ReportStream, AFirstRowReadAheadIsKeptAndASecondWalkReadsAgain)
{
    auto fonte = std::make_unique<Contagem>();
    Contagem& contagem = *fonte;
    contagem.total = 3;
    StreamPipeline dados(std::move(fonte));
    dados.first();   // what a module does under its wait window
    EXPECT_EQ(contagem.lidas, 1);
    EXPECT_EQ(dados.value("n"), QVariant(1));
    EXPECT_EQ(dados.fieldNames(), (QStringList{"N", "DOBRO"}));

    Report r;
    monta(r, dados);
    EXPECT_EQ(layoutReport(r).pages[0].texts(), (QStringList{"1", "2", "2", "4", "3", "6"}));
    EXPECT_EQ(contagem.inicios, 1);
    EXPECT_TRUE(dados.eof());
    EXPECT_FALSE(dados.value("N").isValid());

    EXPECT_EQ(layoutReport(r).pages[0].texts(), (QStringList{"1", "2", "2", "4", "3", "6"}));
    EXPECT_EQ(contagem.inicios, 2);
}

TEST_F(ReportStream, ASourceThatFailsStopsTheReportWithItsError)
{
    auto fonte = std::make_unique<Contagem>();
    fonte->total = 500;
    fonte->falhaEm = 400;
    StreamPipeline dados(std::move(fonte));
    Report r;
    monta(r, dados);
    Paginas paginas;
    try {
        layoutReport(r, paginas);
        FAIL() << "o relatório terminou com as linhas lidas até a falha";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Erro de leitura na linha 400"));
    }
    EXPECT_FALSE(paginas.paginas.isEmpty());   // the pages before the failure went out, and nothing completes them
}
