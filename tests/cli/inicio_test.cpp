// Every command that opens an installation starts as the program does: a
// ZUNK.INI without its section [ZUNK], or none at all, is named as such on
// standard error (never a database path that was not looked at), and the
// command ends with 2 ("could not start") having written nothing.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "comandos.h"

using clitest::Comandos;

namespace {

struct Caso {
    const char* nome;
    const char* ini;      // the contents of ZUNK.INI; nullptr: no file
    const char* motivo;   // what the message says of it
};

const Caso kCasos[] = {
    {"sem a seção [ZUNK]", "[OUTRA]\r\nAno=2024\r\nCaminho_Base_Dados=/tmp/\r\n",
     "O arquivo de configuração ZUNK.INI está danificado: falta a seção [ZUNK]."},
    {"sem ZUNK.INI", nullptr, "Arquivo de configuração não encontrado: "},
};

} // namespace

TEST(InicioDosComandos, AZunkIniThatCannotNameTheDatabaseIsNamed)
{
    for (const Caso& caso : kCasos) {
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        const QString programa = pasta.filePath(QStringLiteral("programa"));
        const QString saida = pasta.filePath(QStringLiteral("saida"));
        ASSERT_TRUE(QDir().mkpath(programa) && QDir().mkpath(saida));
        if (caso.ini) {
            QFile ini(programa + QStringLiteral("/ZUNK.INI"));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write(caso.ini);
        }
        for (const clitest::Comando& c : Comandos()) {
            SCOPED_TRACE((c.nome + QStringLiteral(", ") + QString::fromUtf8(caso.nome)).toStdString());
            const testsupport::Execucao e = testsupport::roda(c.programa(), c.argumentos(programa, saida));
            EXPECT_EQ(e.codigo, 2) << e.erros.toStdString();
            EXPECT_TRUE(e.erros.startsWith(c.nome + QString::fromUtf8(": Base de Dados do sistema não encontrada !!!")))
                << e.erros.toStdString();
            EXPECT_TRUE(e.erros.contains(QString::fromUtf8(caso.motivo))) << e.erros.toStdString();
            EXPECT_TRUE(e.erros.contains(programa + QStringLiteral("/ZUNK.INI"))) << e.erros.toStdString();
            EXPECT_FALSE(e.erros.contains(QStringLiteral("Operation aborted"))) << e.erros.toStdString();
            EXPECT_FALSE(e.erros.contains(QStringLiteral("ZUNK.FDB"))) << e.erros.toStdString();
            EXPECT_TRUE(QDir(saida).isEmpty()) << QDir(saida).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).join(' ').toStdString();
        }
    }
}
