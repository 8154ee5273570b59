// Every command that opens an installation starts as the program does: a
// ZUNK.INI without its section [ZUNK], none at all, a link that leads
// nowhere or a file the user may not read is named as such on standard
// error (never a database path that was not looked at, never "damaged" for
// a file that could not be read), and so is a server-mode ZUNK.INI without
// the workstation's view of the shared folder; the command ends with 2
// ("could not start") having written nothing.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include "comandos.h"
#include "installation.h"

using clitest::Comandos;

namespace {

const char kIniValido[] = "[ZUNK]\r\nAno=2024\r\nCaminho_Base_Dados=/tmp/\r\n";

void escreve(const QString& arquivo, const char* conteudo)
{
    QFile ini(arquivo);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(conteudo);
}

struct Caso {
    const char* nome;
    void (*prepara)(const QString& ini);   // lays ZUNK.INI out
    const char* motivo;                    // what the message says of it
};

const Caso kCasos[] = {
    {"sem a seção [ZUNK]", [](const QString& ini) { escreve(ini, "[OUTRA]\r\nAno=2024\r\nCaminho_Base_Dados=/tmp/\r\n"); },
     "O arquivo de configuração ZUNK.INI está danificado: falta a seção [ZUNK]."},
    {"sem ZUNK.INI", [](const QString&) {}, "Arquivo de configuração não encontrado: "},
    {"um link para si mesmo", [](const QString& ini) { QFile::link(QStringLiteral("ZUNK.INI"), ini); },
     "O arquivo de configuração ZUNK.INI é um link que não leva a nenhum arquivo: o link leva a si mesmo (ou a "
     "um ciclo de links)."},
    {"um link para um arquivo que não existe",
     [](const QString& ini) { QFile::link(ini + QStringLiteral(".antigo"), ini); },
     "O arquivo de configuração ZUNK.INI é um link que não leva a nenhum arquivo: o destino "},
    {"modo servidor sem Diretorio_Servidor",
     [](const QString& ini) {
         escreve(ini, "[ZUNK]\r\nAno=2024\r\nServidor=localhost\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=/tmp/\r\n");
     },
     "O arquivo de configuração ZUNK.INI está danificado: falta a chave Diretorio_Servidor na seção [ZUNK] (com "
     "Servidor preenchido, é a pasta compartilhada das bases de dados como esta estação a vê)."},
};

// The checks every command's refusal of the installation passes.
void esperaRecusa(const clitest::Comando& c, const testsupport::Execucao& e, const QString& programa,
                  const QString& saida, const char* motivo)
{
    EXPECT_EQ(e.codigo, 2) << e.erros.toStdString();
    EXPECT_TRUE(e.erros.startsWith(c.nome + QString::fromUtf8(": Base de Dados do sistema não encontrada !!!")))
        << e.erros.toStdString();
    EXPECT_TRUE(e.erros.contains(QString::fromUtf8(motivo))) << e.erros.toStdString();
    EXPECT_TRUE(e.erros.contains(programa + QStringLiteral("/ZUNK.INI"))) << e.erros.toStdString();
    if (!QString::fromUtf8(motivo).contains(QStringLiteral("danificado"))) {
        EXPECT_FALSE(e.erros.contains(QStringLiteral("danificado"))) << e.erros.toStdString();
    }
    EXPECT_FALSE(e.erros.contains(QStringLiteral("Operation aborted"))) << e.erros.toStdString();
    EXPECT_FALSE(e.erros.contains(QStringLiteral("ZUNK.FDB"))) << e.erros.toStdString();
    EXPECT_TRUE(QDir(saida).isEmpty()) << QDir(saida).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).join(' ').toStdString();
}

// The unprivileged user the superuser runs a command as, so that the
// permission bits of a file count.
constexpr uid_t kNinguem = 65534;

// `programa` run directly, or, for the superuser, as kNinguem with a
// runtime folder of that user's in `pasta`.
testsupport::Execucao rodaSemPrivilegio(const QString& programa, const QStringList& argumentos, const QString& pasta)
{
    if (::geteuid() != 0)
        return testsupport::roda(programa, argumentos);
    const QString pessoal = pasta + QStringLiteral("/ninguem");
    QDir().mkpath(pessoal);
    QFile::setPermissions(pessoal, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    [[maybe_unused]] const int dono = ::chown(QFile::encodeName(pessoal).constData(), kNinguem, kNinguem);
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("HOME"), pessoal);
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), pessoal);
    ambiente.insert(QStringLiteral("USER"), QStringLiteral("nobody"));
    const QString id = QString::number(kNinguem);
    return testsupport::roda(QStringLiteral("setpriv"),
                             QStringList{QStringLiteral("--reuid=") + id, QStringLiteral("--regid=") + id,
                                         QStringLiteral("--clear-groups"), QStringLiteral("--"), programa}
                                 + argumentos,
                             ambiente);
}

} // namespace

TEST(InicioDosComandos, AZunkIniThatCannotNameTheDatabaseIsNamed)
{
    for (const Caso& caso : kCasos) {
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        const QString programa = pasta.filePath(QStringLiteral("programa"));
        const QString saida = pasta.filePath(QStringLiteral("saida"));
        ASSERT_TRUE(QDir().mkpath(programa) && QDir().mkpath(saida));
        caso.prepara(programa + QStringLiteral("/ZUNK.INI"));
        for (const clitest::Comando& c : Comandos()) {
            SCOPED_TRACE((c.nome + QStringLiteral(", ") + QString::fromUtf8(caso.nome)).toStdString());
            const testsupport::Execucao e = testsupport::roda(c.programa(), c.argumentos(programa, saida));
            esperaRecusa(c, e, programa, saida, caso.motivo);
        }
    }
}

// A ZUNK.INI the user may not read is named so, not as damaged. The
// superuser reads every file: the commands then run as an unprivileged
// user.
TEST(InicioDosComandos, AZunkIniTheUserCannotReadIsNamedSo)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString programa = pasta.filePath(QStringLiteral("programa"));
    const QString saida = pasta.filePath(QStringLiteral("saida"));
    ASSERT_TRUE(QDir().mkpath(programa) && QDir().mkpath(saida));
    const QFileDevice::Permissions abertas = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                             | QFileDevice::ReadOther | QFileDevice::ExeOther;
    for (const QString& p : {pasta.path(), programa, saida})
        ASSERT_TRUE(QFile::setPermissions(p, abertas));
    const QString ini = programa + QStringLiteral("/ZUNK.INI");
    escreve(ini, kIniValido);
    ASSERT_TRUE(QFile::setPermissions(ini, QFileDevice::Permissions()));
    const testsupport::Execucao ajuda =
        rodaSemPrivilegio(Comandos().front().programa(), {QStringLiteral("--help")}, pasta.path());
    if (ajuda.codigo != 0)
        GTEST_SKIP() << "the commands cannot run as an unprivileged user here: " << ajuda.erros.toStdString();
    for (const clitest::Comando& c : Comandos()) {
        SCOPED_TRACE(c.nome.toStdString());
        const testsupport::Execucao e = rodaSemPrivilegio(c.programa(), c.argumentos(programa, saida), pasta.path());
        esperaRecusa(c, e, programa, saida,
                     "O arquivo de configuração ZUNK.INI não pode ser lido: o usuário não tem permissão de leitura.");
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
