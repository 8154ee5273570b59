// TC-01 of the demo as a user asks for it from morva-relatorio: over any
// period of the exercise its receipts and its payments add up to one total
// in every variant, and a period typed that is a month prints what the
// month chosen prints. The demo's figures themselves are read side by side
// with the other books elsewhere (livros_demo_test.cpp).

#include <gtest/gtest.h>

#include <QPair>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

#include "harness.h"

namespace {

class BalanceteDoDemo : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_pasta = std::make_unique<QTemporaryDir>();
        s_demo = testsupport::copiaDemo(s_pasta->path() + "/demo");
    }
    static void TearDownTestSuite()
    {
        s_demo.clear();
        s_pasta.reset();
    }

    // TC-01's text in `variante` for the period options `periodo`.
    static QString tc01(const QStringList& periodo, int variante)
    {
        const QString pdf = s_pasta->filePath(QStringLiteral("tc01-%1.pdf").arg(++s_impressos));
        const QStringList argumentos = QStringList{"--program-dir", s_demo, "--report", "TC-01", "--option",
                                                   QStringLiteral("variante=%1").arg(variante), "--out", pdf}
            + periodo;
        if (!testsupport::executa(testsupport::binario("/cli/morva-relatorio"), argumentos))
            return {};
        return testsupport::textoPdf(pdf);
    }

    // The two totals, receipts and payments, in cents ({-1, -2} when the
    // text has none).
    static QPair<qint64, qint64> totais(const QString& texto)
    {
        const QString& valor = testsupport::kQuantiaImpressa;
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("TOTAL +%1 +TOTAL +%1").arg(valor)).match(texto);
        if (!m.hasMatch())
            return {-1, -2};
        return {testsupport::centavosImpressos(m.captured(1)), testsupport::centavosImpressos(m.captured(2))};
    }

    static inline std::unique_ptr<QTemporaryDir> s_pasta;
    static inline QString s_demo;
    static inline int s_impressos = 0;
};

TEST_F(BalanceteDoDemo, EveryPeriodBalancesInEveryVariant)
{
    const QList<QPair<const char*, const char*>> periodos = {
        {"10/04/2024", "19/04/2024"},   // days within a month
        {"15/03/2024", "14/05/2024"},   // across the ends of months
        {"01/04/2024", "30/06/2024"},   // a quarter
        {"01/01/2024", "31/12/2024"},   // the year
    };
    for (int variante = 0; variante <= 2; ++variante)
        for (const auto& [inicio, fim] : periodos) {
            SCOPED_TRACE(QStringLiteral("variante %1, %2 a %3").arg(variante).arg(inicio, fim).toStdString());
            const QPair<qint64, qint64> t = totais(tc01({"--start", inicio, "--end", fim}, variante));
            EXPECT_GT(t.first, 0);
            EXPECT_EQ(t.first, t.second);
        }
}

TEST_F(BalanceteDoDemo, AMonthTypedPrintsTheMonthChosen)
{
    for (int variante = 0; variante <= 2; ++variante) {
        SCOPED_TRACE(QStringLiteral("variante %1").arg(variante).toStdString());
        const QString escolhido = tc01({"--ref", "04"}, variante);
        EXPECT_TRUE(escolhido.contains(QStringLiteral("01/04/2024 até 30/04/2024")));
        EXPECT_EQ(tc01({"--start", "01/04/2024", "--end", "30/04/2024"}, variante), escolhido);
        const QPair<qint64, qint64> t = totais(escolhido);
        EXPECT_EQ(t.first, t.second);
    }
}

} // namespace
