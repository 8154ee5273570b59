// Every command that opens an installation starts as the program does: a
// ZUNK.INI without its section [ZUNK], or none at all, is named as such on
// standard error (never a database path that was not looked at), and the
// command ends with 2 ("could not start") having written nothing.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "comandos.h"
#include "installation.h"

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

// A database that is there but cannot be opened for writing is named with
// the reason, on standard error, by the commands that open it directly and
// by those that start the program's main data module.
TEST(InicioDosComandos, ADatabaseThatCannotBeOpenedIsNamedWithTheReason)
{
    testsupport::TempInstallation instalacao;
    ASSERT_TRUE(instalacao.isValid());
    ASSERT_TRUE(QFile::setPermissions(instalacao.currentDatabase(), QFile::ReadOwner | QFile::ReadGroup));
    const QString saida = instalacao.path() + QStringLiteral("/saida");
    ASSERT_TRUE(QDir().mkpath(saida));
    for (const char* nome : {"morva-relatorio", "morva-lc101", "morva-licon"}) {
        const clitest::Comando& c = clitest::ComandoChamado(QString::fromLatin1(nome));
        SCOPED_TRACE(c.nome.toStdString());
        const testsupport::Execucao e = testsupport::roda(c.programa(), c.argumentos(instalacao.programDir(), saida));
        EXPECT_EQ(e.codigo, 2) << e.erros.toStdString();
        EXPECT_TRUE(e.erros.startsWith(c.nome + QString::fromUtf8(": A Base de Dados do sistema não pode ser aberta !!!")))
            << e.erros.toStdString();
        EXPECT_TRUE(e.erros.contains(QString::fromUtf8("Banco de dados: ") + instalacao.currentDatabase()))
            << e.erros.toStdString();
        EXPECT_FALSE(e.erros.contains(QStringLiteral("Operation aborted"))) << e.erros.toStdString();
        EXPECT_EQ(e.saida, QString());
    }
}
