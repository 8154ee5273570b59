// A court code given to a command is refused where the court's files cannot
// take it, in the words of the screen's field that takes the same code, as a
// bad argument: exit 2, the refusal on standard error under the command's
// name and the option's, nothing written. Before, morva-sagres took a unit
// of seven to nine digits and named every file with it.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "comandos.h"

namespace {

struct CodigoRecusado {
    const char* comando;
    const char* opcao;
    const char* valor;
    const char* recusa;   // the screen's words
};

const CodigoRecusado kCodigos[] = {
    // The unit names every SAGRES file: six digits without a sign.
    {"morva-sagres", "--unit", "1234567", "'1234567' tem 7 algarismos: o código aceita no máximo 6."},
    {"morva-sagres", "--unit", "123456789", "'123456789' tem 9 algarismos: o código aceita no máximo 6."},
    {"morva-sagres", "--unit", "-1101", "'-1101' tem sinal: o código é escrito sem sinal."},
    {"morva-sagres", "--unit", "11O1", "'11O1' não é um número inteiro válido. Digite somente algarismos."},
};

} // namespace

TEST(CodigosDosComandos, ACodeTheCourtCannotTakeEndsWithTwoAndWritesNothing)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    int rodada = 0;
    for (const CodigoRecusado& caso : kCodigos) {
        SCOPED_TRACE((QString::fromLatin1(caso.opcao) + ' ' + QString::fromUtf8(caso.valor)).toStdString());
        const clitest::Comando& c = clitest::ComandoChamado(QString::fromLatin1(caso.comando));
        const QString saida = pasta.filePath(QStringLiteral("saida%1").arg(++rodada));
        ASSERT_TRUE(QDir().mkpath(saida));
        QStringList argumentos = c.argumentos(demo, saida);
        const qsizetype onde = argumentos.indexOf(QString::fromLatin1(caso.opcao));
        ASSERT_GE(onde, 0);
        argumentos[onde + 1] = QString::fromUtf8(caso.valor);
        const testsupport::Execucao e = testsupport::roda(c.programa(), argumentos);
        EXPECT_EQ(e.codigo, 2) << e.saida.toStdString();
        EXPECT_EQ(e.erros, c.nome + QStringLiteral(": ") + QString::fromLatin1(caso.opcao) + QStringLiteral(": ")
                               + QString::fromUtf8(caso.recusa) + QLatin1Char('\n'));
        EXPECT_EQ(e.saida, QString());
        EXPECT_EQ(QDir(saida).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList())
            << "written";
    }
}
