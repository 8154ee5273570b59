// How long a run waits for a folder another run writes (MORVA_ESPERA_PASTA)
// is a whole number of seconds from 0 to 3600; any other value is refused
// when the command starts, as a temporary folder that cannot be used is:
// one Portuguese line on standard error naming the variable and its value,
// exit 2, nothing else printed or written. Before, -1, 3601, 2.5 or abc
// silently became 30 seconds.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "comandos.h"

TEST(EsperaDaPasta, AWaitThatIsNoNumberOfSecondsIsRefusedByEveryCommand)
{
    QTemporaryDir pasta;
    const QString programa = pasta.filePath(QStringLiteral("programa"));
    const QString saida = pasta.filePath(QStringLiteral("saida"));
    ASSERT_TRUE(QDir().mkpath(programa) && QDir().mkpath(saida));
    for (const char* valor : {"-1", "3601", "2.5", "abc"}) {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("MORVA_ESPERA_PASTA"), QLatin1String(valor));
        for (const clitest::Comando& c : clitest::Comandos()) {
            SCOPED_TRACE((c.nome + QLatin1Char(' ') + QLatin1String(valor)).toStdString());
            const testsupport::Execucao e = testsupport::roda(c.programa(), c.argumentos(programa, saida), ambiente);
            EXPECT_EQ(e.codigo, 2);
            EXPECT_EQ(e.erros.toStdString(),
                      (c.nome + QString::fromUtf8(": O tempo de espera por uma pasta em uso \"%1\" (variável "
                                                  "MORVA_ESPERA_PASTA) não é um número inteiro de segundos de 0 a "
                                                  "3600.\n")
                                    .arg(QLatin1String(valor)))
                          .toStdString());
            EXPECT_EQ(e.saida, QString());
        }
    }
    EXPECT_TRUE(QDir(saida).isEmpty());
}
