// A temporary folder (TMPDIR) that cannot be used is refused when the
// command starts: one Portuguese line on standard error naming it, exit 2,
// nothing else printed. Before, a folder that did not exist put the report
// engine's page file and Qt's runtime folder in "/", and a read-only one
// had Qt print English warnings first.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

#include "comandos.h"

TEST(TemporariaDosComandos, ATemporaryFolderThatCannotBeUsedIsNamed)
{
    QTemporaryDir pasta;
    const QString programa = pasta.filePath(QStringLiteral("programa"));
    const QString saida = pasta.filePath(QStringLiteral("saida"));
    ASSERT_TRUE(QDir().mkpath(programa) && QDir().mkpath(saida));
    struct Caso {
        QString pasta;
        const char* motivo;
    };
    QList<Caso> casos{{pasta.filePath(QStringLiteral("nao-existe")), "Arquivo ou pasta não encontrado"}};
    if (::geteuid() != 0) {
        const QString somenteLeitura = pasta.filePath(QStringLiteral("somente-leitura"));
        QDir().mkpath(somenteLeitura);
        QFile::setPermissions(somenteLeitura, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        casos << Caso{somenteLeitura, "Permissão negada"};
    } else if (QFileInfo(QStringLiteral("/sys/kernel")).isDir()) {
        casos << Caso{QStringLiteral("/sys/kernel"), "Permissão negada"};   // refused even to the superuser
    }
    for (const Caso& caso : casos) {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("TMPDIR"), caso.pasta);
        ambiente.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        for (const clitest::Comando& c : clitest::Comandos()) {
            SCOPED_TRACE((c.nome + QLatin1Char(' ') + caso.pasta).toStdString());
            const testsupport::Execucao e = testsupport::roda(c.programa(), c.argumentos(programa, saida), ambiente);
            EXPECT_EQ(e.codigo, 2);
            EXPECT_EQ(e.erros.toStdString(),
                      (c.nome + QString::fromUtf8(": A pasta temporária %1 (variável TMPDIR) não pode ser usada: %2.\n")
                                    .arg(caso.pasta, QString::fromUtf8(caso.motivo)))
                          .toStdString());
            EXPECT_EQ(e.saida, QString());
        }
    }
    EXPECT_TRUE(QDir(saida).isEmpty());
}
