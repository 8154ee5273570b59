// The headless command writes the regional tables and the bank statement
// for the demo installation in March; the PDF text shows their heads.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

#include "harness.h"

namespace {

using testsupport::binario;

// The exit code; `saida` gets what the program printed on both outputs.
int codigoDaExecucao(const QString& programa, const QStringList& argumentos, QString* saida = nullptr)
{
    // The program's exit code and both of its outputs are returned together, so one run gives the
    // caller both.
    const testsupport::Execucao e = testsupport::roda(programa, argumentos);
    // Standard output comes first and standard error after it, so a test finds a message wherever
    // the program printed it.
    if (saida)
        *saida = e.saida + e.erros;
    return e.codigo;
}

class HarnessRegionais : public ::testing::Test {
protected:
    // All tests of the suite share one copy of the demo installation, and every PDF is written
    // into that same temporary folder.
    static void SetUpTestSuite()
    {
        pasta = std::make_unique<QTemporaryDir>();
        testsupport::copiaDemo(pasta->path() + "/demo");
    }
    static void TearDownTestSuite() { pasta.reset(); }

    // Writes the report and answers its text (pdftotext, blanks made one).
    static QString relatorio(const QString& codigo, const QStringList& extras = {})
    {
        // The file is named after the code alone, so the two ANEXO-EXTRA cases write the same
        // file, and so do the two EXTRATO cases; each is read right after it is written.
        const QString pdf = pasta->filePath(codigo + ".pdf");
        QString mensagens;
        const int rc = codigoDaExecucao(binario("/cli/morva-relatorio"),
                               QStringList{"--program-dir", pasta->path() + "/demo", "--report", codigo, "--ref", "03",
                                           "--out", pdf} + extras,
                               &mensagens);
        // A failed run does not stop the test, so the text checks that follow still report which
        // heads are missing.
        EXPECT_EQ(rc, 0) << mensagens.toStdString();
        QString texto;
        codigoDaExecucao("pdftotext", {"-layout", pdf, "-"}, &texto);
        // Runs of blanks and line breaks from -layout become single spaces, so an expected text
        // such as "Total Geral" matches however widely it was spaced.
        return texto.simplified();
    }

    static std::unique_ptr<QTemporaryDir> pasta;
};

std::unique_ptr<QTemporaryDir> HarnessRegionais::pasta;

} // namespace

TEST_F(HarnessRegionais, EachCodeWritesItsHeads)
{
    // The extras go after the fixed arguments; for example, "--option tipo=1" makes ANEXO-EXTRA
    // print "Total Liquidado:".
    struct Caso { const char* codigo; QStringList extras; QStringList textos; };
    const Caso casos[] = {
        {"TABELA-I", {}, {"TABELA 1 - INFORMAÇÕES GERAIS", "03/2024", "Rua da Conceição - Sala 2 -"}},
        {"TABELA-II", {}, {"TABELA 2 - RELATÓRIO DE EMPENHOS", "03/2024", "Valor Total"}},
        {"TABELA-III", {}, {"TABELA 3 - PROCESSO LICITATÓRIO", "012/2024", "027/2024", "742.300,00"}},
        {"ANEXO-EXTRA", {}, {"ANEXO EXTRA", "MES REFERENTE 03 - Março", "Total Empenhado:", "Total Pago:"}},
        {"ANEXO-EXTRA", {"--option", "tipo=1"}, {"ANEXO EXTRA", "Total Liquidado:"}},
        {"EXTRATO", {}, {"EXTRATO DE CONTAS CORRENTES", "Periodo de 01/03/2024 ate 31/03/2024", "Saldo Anterior",
                         "Saldo Atual", "Total Geral"}},
        {"EXTRATO", {"--option", "ordem=Valor", "--option", "caixa=S", "--option", "descontos=S", "--option", "quebra=S"},
         {"EXTRATO DE CONTAS CORRENTES", "Total Geral"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        const QString texto = relatorio(QString::fromLatin1(c.codigo), c.extras);
        for (const QString& t : c.textos)
            EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.left(2000).toStdString();
    }
}

TEST_F(HarnessRegionais, StatementOfAnUnknownAccountSaysSo)
{
    QString mensagens;
    // The account's quotes and OR must be taken as one account name that has no movement, so the
    // run must fail with that message and leave no PDF.
    const int rc = codigoDaExecucao(binario("/cli/morva-relatorio"),
                           {"--program-dir", pasta->path() + "/demo", "--report", "EXTRATO", "--ref", "03", "--option",
                            "conta=X' OR 'A'='A", "--out", pasta->filePath("nada.pdf")},
                           &mensagens);
    EXPECT_NE(rc, 0);
    EXPECT_TRUE(mensagens.contains("Não existe movimentação no periodo especificado!")) << mensagens.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pasta->filePath("nada.pdf")));
}
