// Every report of the catalogue, written by the headless command for the
// demo installation in March: no two words of a page overlap. A text longer
// than its box once ran over the next column (the resource source of TC 217
// IV-A over the commitment numbers); a text now wraps or is cut at its box.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

#include "harness.h"

namespace {

using testsupport::PalavraPdf;

// Words whose boxes share more than a sliver: the boxes of neighbouring
// lines may touch.
bool sobrepoem(const QRectF& a, const QRectF& b)
{
    constexpr double kFolga = 0.3;   // points
    const QRectF comum = a.intersected(b);
    return comum.width() > kFolga && comum.height() > kFolga;
}

// "page 2: «FUNDEB» over «37»" for each pair of words that overlap.
QStringList sobreposicoes(const QList<QList<PalavraPdf>>& paginas)
{
    QStringList achadas;
    for (int p = 0; p < paginas.size(); ++p) {
        QList<PalavraPdf> palavras = paginas[p];
        std::sort(palavras.begin(), palavras.end(),
                  [](const PalavraPdf& a, const PalavraPdf& b) { return a.caixa.top() < b.caixa.top(); });
        for (int i = 0; i < palavras.size(); ++i)
            for (int j = i + 1; j < palavras.size() && palavras[j].caixa.top() < palavras[i].caixa.bottom(); ++j)
                if (sobrepoem(palavras[i].caixa, palavras[j].caixa))
                    achadas << QStringLiteral("página %1: «%2» sobre «%3»")
                                   .arg(p + 1)
                                   .arg(palavras[i].texto, palavras[j].texto);
    }
    return achadas;
}

// The catalogue runs in four parts, each its own test, so that the parts
// run side by side (each report is a run of the headless command).
constexpr int kPartes = 4;

class HarnessPalavras : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite()
    {
        pasta = std::make_unique<QTemporaryDir>();
        testsupport::copiaDemo(pasta->path() + "/demo");
    }
    static void TearDownTestSuite() { pasta.reset(); }

    static std::unique_ptr<QTemporaryDir> pasta;
};

std::unique_ptr<QTemporaryDir> HarnessPalavras::pasta;

} // namespace

TEST_P(HarnessPalavras, NoTwoWordsOfAMarchReportOverlap)
{
    const QString comando = testsupport::binario("/cli/morva-relatorio");
    QString lista;
    ASSERT_TRUE(testsupport::executa(comando, {"--list"}, &lista));
    QStringList codigos;
    for (const QString& linha : lista.split('\n', Qt::SkipEmptyParts))
        codigos << linha.section('\t', 0, 0);
    ASSERT_GT(codigos.size(), 30);
    for (int i = GetParam(); i < codigos.size(); i += kPartes) {
        const QString& codigo = codigos[i];
        SCOPED_TRACE(codigo.toStdString());
        const QString pdf = pasta->filePath(codigo + ".pdf");
        if (!testsupport::executa(comando, {"--program-dir", pasta->path() + "/demo", "--report", codigo, "--ref",
                                            "03", "--out", pdf})) {
            ADD_FAILURE() << "the command did not write " << pdf.toStdString();
            continue;
        }
        // The second report of a run (the TC-15 term) lies beside the first.
        QStringList arquivos{pdf};
        const QString segundo = pasta->filePath(codigo + "-2.pdf");
        if (QFileInfo::exists(segundo))
            arquivos << segundo;
        for (const QString& arquivo : arquivos) {
            const QList<QList<PalavraPdf>> paginas = testsupport::palavrasPdf(arquivo);
            EXPECT_FALSE(paginas.isEmpty()) << arquivo.toStdString();
            const QStringList achadas = sobreposicoes(paginas);
            EXPECT_TRUE(achadas.isEmpty()) << QFileInfo(arquivo).fileName().toStdString() << "\n"
                                           << achadas.mid(0, 20).join('\n').toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogo, HarnessPalavras, ::testing::Range(0, kPartes));
