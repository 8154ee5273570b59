// What every command that writes one file (--out FILE) does with the path it
// is given, before and after its run. The commands are those whose help
// shows "--out <arquivo...>", so one that gains such an option is run here
// too.
//
// Refused before the run as a bad argument (exit 2), named with the reason,
// and left as it was: a path that exists and is not a regular file (a device
// node, a named pipe, a folder, a link to one), a loop of links, a file
// where a folder of the path goes, a name that ends with "/" (a folder's,
// there or not). Before, a node was replaced by a regular
// file with the command ending as a success, a loop of links had one of its
// links replaced, and a file above the path was 1 on some commands and 2 on
// others.
//
// A missing folder of the path is made and the run writes into it (before,
// morva-relunidade, morva-cop and morva-planilhas refused it); a name the
// system refuses (longer than it takes) is the run's failure, exit 1,
// naming the file (before, 2 on morva-relatorio, morva-lc101 and
// morva-relunidade).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "comandos.h"

namespace {

// The commands that write one file, as their help shows it.
std::vector<clitest::Comando> comandosDeArquivo()
{
    std::vector<clitest::Comando> lista;
    for (const clitest::Comando& c : clitest::Comandos())
        if (clitest::SaidaDo(c) == clitest::Saida::Arquivo)
            lista.push_back(c);
    return lista;
}

QString nomes(const std::vector<clitest::Comando>& comandos)
{
    QStringList lista;
    for (const clitest::Comando& c : comandos)
        lista << c.nome;
    return lista.join(' ');
}

// The command's arguments with --out naming `arquivo`.
QStringList comSaida(const clitest::Comando& c, const QString& programa, const QString& arquivo)
{
    return clitest::Troca(c.argumentos(programa, QStringLiteral("/nao-usada")), {"--out", arquivo});
}

struct stat estadoDe(const QString& caminho)
{
    struct stat info {};
    ::lstat(QFile::encodeName(caminho).constData(), &info);
    return info;
}

// Runs the command with --out `caminho`: exit 2 before the run, "Não foi
// possível gravar o arquivo <path>: <reason>." alone on standard error.
void exigeRecusa(const clitest::Comando& c, const QString& demo, const QString& caminho, const QString& motivo)
{
    SCOPED_TRACE((c.nome + QLatin1Char(' ') + caminho).toStdString());
    const testsupport::Execucao e = testsupport::roda(c.programa(), comSaida(c, demo, caminho),
                                                      QProcessEnvironment::systemEnvironment(), clitest::kPrazoDaRecusa);
    EXPECT_EQ(e.codigo, 2) << e.erros.toStdString();
    EXPECT_EQ(e.erros.toStdString(),
              (c.nome + QString::fromUtf8(": Não foi possível gravar o arquivo %1: %2.\n").arg(caminho, motivo))
                  .toStdString());
    EXPECT_EQ(e.saida, QString());
}

} // namespace

TEST(ArquivoDeSaida, TheCommandsThatWriteOneFileAreThoseOfTheirHelp)
{
    EXPECT_EQ(nomes(comandosDeArquivo()).toStdString(),
              "morva-relatorio morva-cop morva-relunidade morva-planilhas morva-lc101");
}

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

    for (const clitest::Comando& c : comandosDeArquivo()) {
        for (const QString& caminho : caminhos) {
            const struct stat antes = estadoDe(caminho);
            exigeRecusa(c, demo, caminho,
                        QString::fromUtf8("O caminho indica um dispositivo, um pipe ou um soquete, não um arquivo comum"));
            const struct stat depois = estadoDe(caminho);
            EXPECT_EQ(depois.st_mode, antes.st_mode);
            EXPECT_EQ(depois.st_rdev, antes.st_rdev);
            EXPECT_EQ(depois.st_ino, antes.st_ino);
        }
        EXPECT_EQ(clitest::Conteudo(nos).size(), caminhos.size());
    }
}

TEST(ArquivoDeSaida, AFolderALoopOfLinksOrAFileAboveIsRefusedBeforeTheRun)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    const QString nos = pasta.filePath(QStringLiteral("nos"));
    ASSERT_TRUE(QDir().mkpath(nos + QStringLiteral("/pasta.pdf")));
    const QString a = nos + QStringLiteral("/a.pdf"), b = nos + QStringLiteral("/b.pdf");
    ASSERT_TRUE(QFile::link(b, a));
    ASSERT_TRUE(QFile::link(a, b));
    QFile arquivo(nos + QStringLiteral("/arquivo"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly) && arquivo.write("x") == 1);
    arquivo.close();
    const std::pair<QString, QString> casos[] = {
        {nos + QStringLiteral("/pasta.pdf"), QString::fromUtf8("O caminho indica uma pasta, não um arquivo")},
        {a, QString::fromUtf8("Muitos níveis de links simbólicos no caminho (um laço de links)")},
        {nos + QStringLiteral("/arquivo/x.pdf"), QString::fromUtf8("Um arquivo ocupa o lugar de uma pasta do caminho")},
    };
    for (const clitest::Comando& c : comandosDeArquivo()) {
        for (const auto& [caminho, motivo] : casos)
            exigeRecusa(c, demo, caminho, motivo);
        // A name that ends with "/" names a folder, there or not (morva-cop
        // writes its file inside it: saida_guardada_test.cpp).
        if (c.nome != QLatin1String("morva-cop"))
            exigeRecusa(c, demo, nos + QStringLiteral("/nova/"), QString::fromUtf8("O caminho indica uma pasta, não um arquivo"));
    }
    EXPECT_EQ(QFile::symLinkTarget(a), b);
    EXPECT_EQ(QFile::symLinkTarget(b), a);
    EXPECT_EQ(QFileInfo(nos + QStringLiteral("/arquivo")).size(), 1);
    EXPECT_EQ(clitest::Conteudo(nos).join(' ').toStdString(), "a.pdf arquivo b.pdf pasta.pdf");
    EXPECT_TRUE(clitest::Conteudo(nos + QStringLiteral("/pasta.pdf")).isEmpty());
}

TEST(ArquivoDeSaida, AMissingFolderIsMadeAndTheRunWritesIntoIt)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    // The runs that check the file's folder before anything else, as well.
    const std::map<QString, QStringList> outras = {{"morva-planilhas", {"--sheet", "anual"}}};
    int rodada = 0;
    for (const clitest::Comando& c : comandosDeArquivo()) {
        QList<QStringList> variantes{{}};
        if (const auto outra = outras.find(c.nome); outra != outras.end())
            variantes << outra->second;
        for (const QStringList& variante : variantes) {
            SCOPED_TRACE((c.nome + ' ' + variante.join(' ')).toStdString());
            const QString arquivo = clitest::ArquivoDeSaida(
                c, pasta.filePath(QStringLiteral("%1-%2").arg(c.nome).arg(++rodada)) + QStringLiteral("/nova/pasta"));
            const testsupport::Execucao e =
                testsupport::roda(c.programa(), clitest::Troca(comSaida(c, demo, arquivo), variante));
            EXPECT_EQ(e.codigo, 0) << e.saida.toStdString() << e.erros.toStdString();
            EXPECT_TRUE(QFileInfo(arquivo).isFile());
        }
    }
}

TEST(ArquivoDeSaida, ANameTheSystemRefusesIsTheRunsFailureNamingTheFile)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    for (const clitest::Comando& c : comandosDeArquivo()) {
        SCOPED_TRACE(c.nome.toStdString());
        const QString saida = pasta.filePath(c.nome);
        const QString arquivo = clitest::ArquivoDeSaida(c, saida, QString(300, QLatin1Char('x')));
        const testsupport::Execucao e = testsupport::roda(c.programa(), comSaida(c, demo, arquivo));
        EXPECT_EQ(e.codigo, 1) << e.saida.toStdString() << e.erros.toStdString();
        EXPECT_TRUE((e.erros + e.saida).contains(QFileInfo(arquivo).fileName())) << e.erros.toStdString();
        EXPECT_TRUE((e.erros + e.saida).contains(QStringLiteral("Nome de arquivo muito longo")))
            << e.erros.toStdString();
        EXPECT_FALSE(QFileInfo::exists(saida)) << clitest::Conteudo(saida).join(' ').toStdString();
    }
}
