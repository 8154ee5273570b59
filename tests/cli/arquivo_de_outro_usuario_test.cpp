// A shared folder that protects each user's files (mode 1777) holds a file
// of one user (root) under a name another user's command writes: every
// writer says whose the file is and what to do, as LICON does for its
// workbooks ("o arquivo é do usuário root e esta pasta só deixa o dono de
// um arquivo substituí-lo (Operação não permitida): peça a root que tire o
// arquivo da pasta, ou grave em outra pasta"), exit 1, and the file stays
// root's as it was. Before, the commands failed with "…: Operação não
// permitida." (COP: "Permissão negada.") and nothing more. The LICON
// workbooks have their own rule
// (that record alone fails, licon_estacoes_test.cpp). Needs root, to run
// the commands as the user daemon.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "arquivos.h"
#include "comandos.h"
#include "outro_usuario.h"

namespace {

// A writer: the command and the arguments that change its call, and the
// file of its output that root already has.
struct Escritor {
    QString comando;
    QStringList trocas;
    QString deRoot;       // in the output folder
    QByteArray conteudo;  // root's file, of the output's kind
};

} // namespace

TEST(ComandosEArquivoDeOutroUsuario, EveryWriterNamesTheOwnerOfAFileItMayNotReplace)
{
    const std::optional<clitest::UsuarioDoSistema> daemon = clitest::usuarioDoSistema("daemon");
    if (!daemon)
        GTEST_SKIP() << "o teste roda os comandos como daemon: precisa de root e de setpriv";
    QTemporaryDir raiz;
    const QString demo = testsupport::copiaDemo(raiz.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    ASSERT_TRUE(clitest::abreATodos(raiz.path(), demo));
    const QByteArray pdf = "%PDF-1.4 de root\n";
    const Escritor escritores[] = {
        {"morva-relatorio", {}, "r.pdf", pdf},
        {"morva-relatorio", {"--report", "TC-15"}, "r-2.pdf", pdf},   // the term of the pair
        {"morva-sagres", {}, "001101032024Empenhos.txt", "de root\r\n"},
        {"morva-cop", {}, "cop.txt", "de root\r\n"},
        {"morva-relunidade", {}, "u.pdf", pdf},
        {"morva-planilhas", {}, "p.xls", testsupport::planilhaAnterior("de root")},
        {"morva-lc101", {}, "rcl.pdf", pdf},
    };
    QStringList comandos;
    int linha = 0;
    for (const Escritor& w : escritores) {
        if (!comandos.contains(w.comando))
            comandos << w.comando;
        SCOPED_TRACE((w.comando + QLatin1Char(' ') + w.trocas.join(' ')).toStdString());
        const clitest::Comando& c = clitest::ComandoChamado(w.comando);
        const QString pasta = raiz.filePath(QStringLiteral("compartilhada-%1").arg(++linha));
        ASSERT_TRUE(QDir().mkpath(pasta));
        ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), 01777), 0);
        QStringList argumentos = clitest::Troca(c.argumentos(demo, pasta), w.trocas);
        if (clitest::SaidaDo(c) == clitest::Saida::Pasta)
            argumentos = clitest::Troca(argumentos, {"--out", pasta});
        const QString dele = pasta + QLatin1Char('/') + w.deRoot;
        testsupport::escreve(dele, w.conteudo);

        const clitest::ChamadaComo chamada =
            clitest::comoUsuario(*daemon, raiz.filePath(QStringLiteral("casa")), c.programa(), argumentos);
        const testsupport::Execucao e = testsupport::roda(chamada.programa, chamada.argumentos, chamada.ambiente);
        const QString disse = e.saida + e.erros;
        EXPECT_EQ(e.codigo, 1) << disse.toStdString();
        EXPECT_TRUE(disse.contains(dele)) << disse.toStdString();
        EXPECT_TRUE(disse.contains(
            QString::fromUtf8("o arquivo é do usuário root e esta pasta só deixa o dono de um arquivo substituí-lo "
                              "(Operação não permitida): peça a root que tire o arquivo da pasta, ou grave em outra "
                              "pasta")))
            << disse.toStdString();
        EXPECT_EQ(testsupport::conteudo(dele), w.conteudo);
    }
    // Every command that writes (a command that gains an --out fails here
    // until it has its row).
    QStringList queEscrevem;
    for (const clitest::Comando& c : clitest::Comandos())
        if (clitest::SaidaDo(c) != clitest::Saida::Nenhuma && c.nome != QLatin1String("morva-licon"))
            queEscrevem << c.nome;
    EXPECT_EQ(comandos.join(' ').toStdString(), queEscrevem.join(' ').toStdString());
}
