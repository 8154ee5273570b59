// The consistency checks on a fresh demo installation print only the
// findings the demo plants (tools/demo/README.md): every other sheet, extra
// account and commitment of the demo is complete and consistent.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "harness.h"

namespace {

using testsupport::binario;

// Builds a fresh demo (each check changes data) and runs one check on it.
QString verificacaoNoDemo(const QString& verificacao)
{
    QTemporaryDir pasta;
    const QString demo = pasta.path() + QStringLiteral("/demo");
    if (!testsupport::executa(binario("/tools/morva-demo"), {"--out", demo}))
        return {};
    QString saida;
    testsupport::executa(binario("/bench/morva-checker"), {"--program-dir", demo, verificacao}, &saida);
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
