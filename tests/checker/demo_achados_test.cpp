// The consistency checks on a fresh demo installation print only the
// findings the demo plants (tools/demo/README.md): every other sheet, extra
// account and commitment of the demo is complete and consistent.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "harness.h"

namespace {

using testsupport::binario;

// Runs one check on a fresh copy of the run's demo (each check changes data).
QString verificacaoNoDemo(const QString& verificacao)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.path() + QStringLiteral("/demo"));
    if (demo.isEmpty())
        return {};
    QString saida;
    testsupport::executa(binario("/cli/morva-checker"), {"--program-dir", demo, verificacao}, &saida);
    return saida;
}

} // namespace

TEST(AchadosDoDemo, EachCheckPrintsOnlyThePlantedFindings)
{
    const struct {
        const char* verificacao;
        const char* esperado;
    } casos[] = {
        {"descon", "As seguintes Fichas Extras estão com a Fonte STN vazia!!! \n"
                   "Extra n.º 1 --- Entidade: 1\n"
                   "2 linha(s)\n"},
        {"verificacoes", "As seguintes Fichas de Receita estão com o Controle de Variação divergente do Orçamento "
                         "com o Contas!!! \n"
                         "Ficha n.º 1-1112.50.01.00 --- Entidade: 1\n"
                         "2 linha(s)\n"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(verificacaoNoDemo(QString::fromLatin1(c.verificacao)).toStdString(), c.esperado)
            << c.verificacao;
}
