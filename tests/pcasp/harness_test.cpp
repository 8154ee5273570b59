// The headless harness answers the rules' operations on the demo
// installation, for its own context (PE 2024) and for another state's.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

#include "harness.h"

namespace {

using testsupport::binario;

// Runs a program; its standard output. Without `codigo` a failed run is a
// test failure.
QString executa(const QString& programa, const QStringList& argumentos, int* codigo = nullptr)
{
    // The exit code goes back through codigo when it is given, so callers that expect a nonzero
    // exit, as RefusesBadArguments does, are not failed here. The error text is reported only on
    // the failure path.
    const testsupport::Execucao e = testsupport::roda(programa, argumentos);
    if (codigo)
        *codigo = e.codigo;
    else if (e.codigo != 0)
        ADD_FAILURE() << programa.toStdString() << ": " << e.erros.toStdString();
    return e.saida;
}

// One copy of the demo installation is shared by every test in the suite. It is created once
// before the first test and removed after the last, so a file changed by one test would be seen by
// the tests after it.
class Harness : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pasta = std::make_unique<QTemporaryDir>();
        // The copy lives in the demo subdirectory of the temporary directory, the same path that
        // pcasp() passes as --program-dir.
        testsupport::copiaDemo(pasta->path() + "/demo");
    }
    // Resetting the pointer destroys the QTemporaryDir, which by default deletes the directory and
    // the copy inside it.
    static void TearDownTestSuite() { pasta.reset(); }

    static QString pcasp(const QStringList& argumentos, int* codigo = nullptr)
    {
        // --program-dir always comes first, so options such as --uf and --ano follow it and the
        // operation name comes after them.
        return executa(binario("/cli/morva-pcasp"), QStringList{"--program-dir", pasta->path() + "/demo"} + argumentos,
                       codigo);
    }

    static std::unique_ptr<QTemporaryDir> pasta;
};

// This is the definition of the shared static. It stays null until SetUpTestSuite runs.
std::unique_ptr<QTemporaryDir> Harness::pasta;

} // namespace

TEST_F(Harness, AnswersForTheDemoContext)
{
    // Without ZUNK.INI in the copy, the answers below would say nothing about the demo, so the
    // test stops here.
    ASSERT_TRUE(QFileInfo::exists(pasta->path() + "/demo/ZUNK.INI"));
    // With no --uf or --ano, the harness answers for the demo's own context, which this line pins
    // to PE.
    EXPECT_EQ(pcasp({"GetUfPlano"}), "PE\n");
    EXPECT_EQ(pcasp({"GetNiveisConta"}), "8\n");
    // An answer with several fields comes back as Name=value lines, debit before credit, each
    // ending in a newline.
    EXPECT_EQ(pcasp({"GetDespesa", "3.3.90.30.00"}),
              "ContaDebito=332110100\nFiltroDebito=BALCO LIKE '62213%' AND BALCO NOT LIKE '6221399%'\n"
              "ContaCredito=213110100\nFiltroCredito=BALCO LIKE '62211%'\n");
    EXPECT_EQ(pcasp({"GetContaContrapartida", "211110101"}), "218910101\n");
    EXPECT_EQ(pcasp({"GetContaCorrente", "3", "A"}), "UG\nBALCO\nCODRE\nFONRO\n");
    EXPECT_EQ(pcasp({"TemMovimentoMes", "13"}), "false\n");
    EXPECT_EQ(pcasp({"GetFiltroTransferencias", "a", "3", "1,2"}),
              "((a.compfr_stn = '3110') OR (a.compfr_stn = '3120'))\n");
    // Only the tail is compared. The list ends with the last code and its caption separated by a
    // tab, followed by the call's boolean result on its own line.
    EXPECT_TRUE(pcasp({"ListaCoDespesa", "1.540.0000", "0"}).endsWith("1070\t1070-" +
        QString::fromUtf8("Identificação do percentual aplicado no pagamento da remuneração dos profissionais da "
                          "educação básica em efetivo exercício\ntrue\n")));
}

TEST_F(Harness, AnswersForAnotherStatesContext)
{
    // --uf and --ano replace the demo context, so the same installation answers for another state
    // and year.
    EXPECT_EQ(pcasp({"--uf", "SP", "--ano", "2019", "GetNiveisConta"}), "9\n");
    EXPECT_EQ(pcasp({"--uf", "SP", "--ano", "2019", "GetMascaraFonte"}), "9.999.9999;1;\n");
    // The third argument, C, becomes the prefix of every column in the filter.
    EXPECT_EQ(pcasp({"--uf", "GO", "GetFiltroRecursoLivre", "C"}),
              "((CAST(C.FONCODIGO AS INTEGER) IN (0,5,16,17,89)) OR (CAST(C.FONCODIGO AS INTEGER) IN "
              "(90,91,92,93) AND C.VINGRUPO IN ('024','028','032')))\n");
    EXPECT_EQ(pcasp({"--uf", "MT", "--ano", "2020", "NaturezaModalidade30", "3.3.90.32"}), "true\n");
}

TEST_F(Harness, PrintsTheContaCorrenteOfAnyPlanState)
{
    // The second argument picks the form: A lists field names one per line, while TCEG and G print
    // one expression followed by a newline.
    EXPECT_EQ(pcasp({"--uf", "MG", "--ano", "2023", "conta-corrente", "29", "A"}),
              "UG\nBALCO\nDIVIDACONSOLIDADA\nFONINDUSO\nFONGRUPO\nFONCODIGO\nFONRO\nVINGRUPO\nISF\n");
    // The MG source expression of the context, as it is.
    EXPECT_EQ(pcasp({"--uf", "MG", "--ano", "2023", "conta-corrente", "12", "TCEG"}),
              "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, "
              "CONDIA_TCE.FONCODIGO, COALESCE(CONDIA_TCE.FONRO,0),  CONDIA_TCE.fonINDUSO||CONDIA_TCE.fonGRUPO||"
              "CONDIA_TCE.foncodigo \n");
    // With no --uf or --ano this answers for the demo context. The expected text keeps a space
    // before the newline.
    EXPECT_EQ(pcasp({"conta-corrente", "7", "G"}), "(CONDIA_TCE.FONRO) \n");
    // No answer: nothing at all.
    EXPECT_EQ(pcasp({"--uf", "MG", "--ano", "2023", "conta-corrente", "5", "A"}), "");
    // An answer that does not exist prints nothing, not even a newline. The exit code must still
    // be zero, since executa fails the test otherwise.
    EXPECT_EQ(pcasp({"conta-corrente", "2", "TCES"}), "");
}

TEST_F(Harness, RefusesBadArguments)
{
    // Every call overwrites codigo, so each check reads that call's own exit code. Passing it also
    // keeps executa from failing the test on a nonzero exit.
    int codigo = 0;
    pcasp({"Inexistente"}, &codigo);
    // An unknown operation name ends with exit code 2.
    EXPECT_EQ(codigo, 2);
    pcasp({"GetDespesa"}, &codigo);
    // GetDespesa without its nature argument is refused with the same code.
    EXPECT_EQ(codigo, 2);
    pcasp({"TemMovimentoMes", "3", "1 OR 1=1"}, &codigo);
    // A company argument holding spaces and an OR clause is refused with exit code 2.
    EXPECT_EQ(codigo, 2);
}
