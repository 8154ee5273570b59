// The demo builder's --servidor goes into ZUNK.INI's Servidor as it is: a
// form the program cannot use (a colon before the port, a port that is no
// number, a blank, a line break that would add a key of its own) is refused
// before anything is made.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "harness.h"

TEST(DemoNoServidor, AServerTheProgramCannotUseIsRefusedBeforeAnythingIsMade)
{
    const QString forma = QString::fromUtf8("--servidor deve ser o nome ou o endereço do servidor, ou nome/porta");
    const struct {
        const char* servidor;
        QString diz;
    } recusados[] = {
        {"localhost:3071", forma},
        {"localhost/30x1", forma},
        {"servidor zunk", forma},
        {"-servidor", forma},
        {"servidor\nCaminho_Base_Dados=/", forma},
        {"servidor/", forma},
        {"", QStringLiteral("--servidor: informe um valor")},
    };
    QTemporaryDir pasta;
    for (const auto& [servidor, diz] : recusados) {
        SCOPED_TRACE(servidor);
        const QString destino = pasta.filePath(QStringLiteral("demo"));
        const testsupport::Execucao e = testsupport::roda(
            testsupport::binario(QStringLiteral("/tools/morva-demo")),
            {QStringLiteral("--out"), destino, QStringLiteral("--servidor"), QString::fromUtf8(servidor)});
        EXPECT_EQ(e.codigo, 2) << e.erros.toStdString();
        EXPECT_TRUE(e.erros.contains(diz)) << e.erros.toStdString();
        EXPECT_FALSE(QDir(destino).exists());
    }
}
