// The headless command writes both LC 101 tables for the demo installation:
// the typed amount of the personnel-expense line file shows in March, the
// line files are created in the exercise's folder, and April keeps its table.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

#include "harness.h"

namespace {

using testsupport::binario;
using testsupport::executa;

class HarnessLC101 : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pasta = std::make_unique<QTemporaryDir>();
        testsupport::copiaDemo(pasta->path() + "/demo");
    }
    static void TearDownTestSuite() { pasta.reset(); }

    // Writes the table and answers its text (pdftotext -layout).
    static QString tabela(const QString& codigo, const QString& mes)
    {
        const QString pdf = pasta->filePath(codigo + mes + ".pdf");
        if (!executa(binario("/cli/morva-lc101"), {"--program-dir", pasta->path() + "/demo", "--report", codigo,
                                                     "--ref", mes, "--out", pdf}))
            return {};
        QString texto;
        executa("pdftotext", {"-layout", pdf, "-"}, &texto);
        return texto;
    }
    static QString exercicio() { return pasta->path() + "/demo/ARQ2024/"; }

    static std::unique_ptr<QTemporaryDir> pasta;
};

std::unique_ptr<QTemporaryDir> HarnessLC101::pasta;

// The line of a caption: its amounts as printed.
QStringList valores(const QString& texto, const QString& legenda)
{
    QStringList out;
    for (const QString& linha : texto.split(QLatin1Char('\n')))
        if (linha.trimmed().startsWith(legenda)) {
            QString resto = linha.trimmed().mid(legenda.size());
            out << resto.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        }
    return out;
}

TEST_F(HarnessLC101, CurrentNetRevenueInMarch)
{
    const QString texto = tabela("RCL", "03");
    ASSERT_FALSE(texto.isEmpty());
    for (const char* t : {"RECEITA CORRENTE LÍQUIDA", "2º BIMESTRE DE 2024", "Bim Anterior", "Marco"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
    // Direct and autarchy lines carry receipts in every month (both pages of columns).
    for (const char* legenda : {"ADMINISTRACAO DIRETA", "Autarquias", "RECEITA CORRENTE LÍQUIDA"}) {
        const QStringList v = valores(texto, QString::fromUtf8(legenda));
        ASSERT_GE(v.size(), 14) << legenda;
        for (const QString& x : v)
            EXPECT_NE(x, QStringLiteral("0,00")) << legenda;
    }
    EXPECT_TRUE(QFileInfo::exists(exercicio() + "LC101_Anexo3_2024.xml"));
    EXPECT_TRUE(QFileInfo::exists(exercicio() + "LC101_Anexo3_2023.xml"));
}

TEST_F(HarnessLC101, PersonnelExpenseShowsTheTypedAmountAndAprilIsKept)
{
    const QString marco = tabela("DTP", "03");
    ASSERT_FALSE(marco.isEmpty());
    EXPECT_TRUE(marco.contains(QStringLiteral("PODER EXECUTIVO MUNICIPAL - Abril/2023 a Março/2024")));
    // Typed in the demo's line file for March: the last month column and the total.
    EXPECT_EQ(valores(marco, QStringLiteral("Mão de Obra Terceirizada")).mid(6),
              (QStringList{"0,00", "0,00", "0,00", "0,00", "0,00", "1.250,00", "1.250,00"}));
    for (const QString& x : valores(marco, QStringLiteral("Despesas com Pessoal Ativo")))
        EXPECT_NE(x, QStringLiteral("0,00"));
    EXPECT_TRUE(QDir(exercicio()).entryList({"LC101_DP*"}).isEmpty());

    ASSERT_FALSE(tabela("DTP", "04").isEmpty());
    EXPECT_TRUE(QFileInfo::exists(exercicio() + "LC101_DP04.XML"));
    EXPECT_FALSE(QFileInfo::exists(exercicio() + "LC101_ANX10C.XML"));
}

} // namespace
