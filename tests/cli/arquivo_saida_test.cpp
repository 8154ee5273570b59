// An output file (--out) that exists and is not a regular file (a device
// node, a named pipe, a link to one) is refused before the run, named with
// the reason, as a bad argument (exit 2) on every command; the node is left
// as it was. Before, it was replaced by a regular file and the command ended
// as a success.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "comandos.h"

namespace {

struct Saida {
    const char* comando;
    int codigo;   // the command's status for an output that cannot be written
};

const Saida kSaidas[] = {
    {"morva-relatorio", 2}, {"morva-lc101", 2}, {"morva-relunidade", 2}, {"morva-cop", 2}, {"morva-planilhas", 2},
};

// The command's arguments with --out naming `arquivo`.
QStringList comSaida(const clitest::Comando& c, const QString& programa, const QString& arquivo)
{
    QStringList argumentos = c.argumentos(programa, QStringLiteral("/nao-usada"));
    const qsizetype out = argumentos.indexOf(QStringLiteral("--out"));
    argumentos[out + 1] = arquivo;
    return argumentos;
}

struct stat estadoDe(const QString& caminho)
{
    struct stat info {};
    ::lstat(QFile::encodeName(caminho).constData(), &info);
    return info;
}

} // namespace

TEST(ArquivoDeSaida, ANodeThatIsNotARegularFileIsRefusedAndLeftAsItWas)
{
    QTemporaryDir pasta;
    // An installation where the run would go on: the refusal comes first.
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    const QString nos = pasta.filePath(QStringLiteral("nos"));
    ASSERT_TRUE(QDir().mkpath(nos));
    QStringList caminhos;
    const QString fifo = nos + QStringLiteral("/fila.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    caminhos << fifo;
    const QString link = nos + QStringLiteral("/link.pdf");
    ASSERT_TRUE(QFile::link(fifo, link));
    caminhos << link;
    // A device node as `mknod x c 1 7` makes it (the one of /dev/full): only
    // the superuser may make one.
    const QString dispositivo = nos + QStringLiteral("/dispositivo.pdf");
    if (::mknod(QFile::encodeName(dispositivo).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0)
        caminhos << dispositivo;

    for (const Saida& s : kSaidas) {
        const clitest::Comando& c = clitest::ComandoChamado(QString::fromLatin1(s.comando));
        for (const QString& caminho : caminhos) {
            SCOPED_TRACE((c.nome + QLatin1Char(' ') + caminho).toStdString());
            const struct stat antes = estadoDe(caminho);
            const testsupport::Execucao e = testsupport::roda(c.programa(), comSaida(c, demo, caminho));
            EXPECT_EQ(e.codigo, s.codigo) << e.erros.toStdString();
            EXPECT_EQ(e.erros.toStdString(),
                      (c.nome + QString::fromUtf8(": Não foi possível gravar o arquivo %1: O caminho indica um "
                                                  "dispositivo, um pipe ou um soquete, não um arquivo comum.\n")
                                    .arg(caminho))
                          .toStdString());
            EXPECT_EQ(e.saida, QString());
            const struct stat depois = estadoDe(caminho);
            EXPECT_EQ(depois.st_mode, antes.st_mode);
            EXPECT_EQ(depois.st_rdev, antes.st_rdev);
            EXPECT_EQ(depois.st_ino, antes.st_ino);
        }
        EXPECT_EQ(QDir(nos).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(),
                  caminhos.size());
    }
}
