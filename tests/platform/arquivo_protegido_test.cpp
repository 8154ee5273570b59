// In a folder that protects each user's files (the sticky bit of a shared
// folder, mode 1777) a user can never replace another user's file: a file
// written over one, alone or as one of a pair replaced together, fails
// naming the file's owner and what to do, writes nothing and leaves the
// other user's file as it was; also when that file took the name while the
// output was being written. The user's own files there are replaced as
// anywhere. Before, the failure read "Não foi possível gravar o arquivo
// …/r.pdf: Operação não permitida." and told nothing of why. Needs root, to
// write as the user nobody.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include "arquivos.h"
#include "outro_usuario.h"
#include "platform/replacingfile.h"

namespace {

using testsupport::conteudo;
using testsupport::escreve;
using testsupport::listagem;

// The other user's run: `corpo` gives its outcome as 0 (written) or its
// failure text.
struct Escrita {
    const char* caso;
    std::function<int(const QString& pasta, QString& texto)> corpo;
    QStringList deRoot;      // root's files in the folder before
    const char* recusado;    // the file named by the failure; empty: written
};

int escreveUm(const QString& caminho, QString& texto, const std::function<void()>& antesDeDarONome = {})
{
    platform::ReplacingFile arquivo(caminho);
    if (!arquivo.open() || !arquivo.write("%PDF-1.4 de nobody\n")) {
        texto = arquivo.failureText();
        return 1;
    }
    if (antesDeDarONome)
        antesDeDarONome();
    if (!arquivo.commit()) {
        texto = arquivo.failureText();
        return 1;
    }
    return 0;
}

int escrevePar(const QString& pasta, QString& texto)
{
    platform::ReplacingFile tabela(pasta + QStringLiteral("/r.pdf"));
    platform::ReplacingFile termo(pasta + QStringLiteral("/r-2.pdf"));
    for (platform::ReplacingFile* f : {&tabela, &termo}) {
        f->holdReplacement();
        if (!f->open() || !f->write("%PDF-1.4 de nobody\n") || !f->commit()) {
            texto = f->failureText();
            return 1;
        }
    }
    if (!platform::ReplacingFile::replaceTogether({&tabela, &termo})) {
        texto = (tabela.error() ? tabela : termo).failureText();
        return 1;
    }
    return 0;
}

} // namespace

TEST(ArquivoDeOutroUsuario, AnotherUsersFileInAStickyFolderIsNamedWithWhatToDo)
{
    const std::optional<testsupport::OutroUsuario> nobody = testsupport::ninguem();
    if (!nobody)
        GTEST_SKIP() << "o teste grava como o usuário nobody: precisa rodar como root";
    QTemporaryDir raiz;
    ASSERT_EQ(::chmod(QFile::encodeName(raiz.path()).constData(), 0755), 0);
    const Escrita casos[] = {
        {"one file", [](const QString& p, QString& t) { return escreveUm(p + QStringLiteral("/r.pdf"), t); },
         {"r.pdf"}, "r.pdf"},
        {"the table of a pair", escrevePar, {"r.pdf"}, "r.pdf"},
        {"the term of a pair", escrevePar, {"r-2.pdf"}, "r-2.pdf"},
        {"one that took the name while the file was written",
         [](const QString& p, QString& t) {
             // root's file takes the name meanwhile: a second name of it.
             return escreveUm(p + QStringLiteral("/r.pdf"), t, [&p] {
                 ::link(QFile::encodeName(p + QStringLiteral("/../de-root.pdf")).constData(),
                        QFile::encodeName(p + QStringLiteral("/r.pdf")).constData());
             });
         },
         {}, "r.pdf"},
        {"nobody's own file", [](const QString& p, QString& t) { return escreveUm(p + QStringLiteral("/r.pdf"), t); },
         {}, ""},
    };
    for (const Escrita& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString pasta = raiz.filePath(QString::fromUtf8(c.caso).replace(' ', '-'));
        ASSERT_TRUE(QDir().mkpath(pasta));
        ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), 01777), 0);
        for (const QString& nome : c.deRoot)
            escreve(pasta + QLatin1Char('/') + nome, "%PDF-1.4 de root\n");
        escreve(raiz.filePath(QStringLiteral("de-root.pdf")), "%PDF-1.4 de root\n");
        ASSERT_EQ(::chmod(QFile::encodeName(raiz.filePath(QStringLiteral("de-root.pdf"))).constData(), 0666), 0);
        if (QString::fromUtf8(c.recusado).isEmpty()) {
            // nobody's earlier file, replaced.
            ASSERT_EQ(testsupport::noFilho([&](QString&) {
                          escreve(pasta + QStringLiteral("/r.pdf"), "%PDF-1.4 anterior\n");
                          return 0;
                      },
                                           nobody)
                          .codigo,
                      0);
        }
        const QStringList antes = listagem(pasta);
        const testsupport::FimDoFilho fim =
            testsupport::noFilho([&](QString& texto) { return c.corpo(pasta, texto); }, nobody);
        if (QString::fromUtf8(c.recusado).isEmpty()) {
            EXPECT_EQ(fim.codigo, 0) << fim.texto.toStdString();
            EXPECT_EQ(conteudo(pasta + QStringLiteral("/r.pdf")), "%PDF-1.4 de nobody\n");
            continue;
        }
        const QString recusado = pasta + QLatin1Char('/') + QString::fromUtf8(c.recusado);
        EXPECT_EQ(fim.codigo, 1);
        EXPECT_EQ(fim.texto.toStdString(),
                  QString::fromUtf8("Não foi possível gravar o arquivo %1: o arquivo é do usuário root e esta pasta só "
                                    "deixa o dono de um arquivo substituí-lo (Operação não permitida): peça a root que "
                                    "tire o arquivo da pasta, ou grave em outra pasta.")
                      .arg(recusado)
                      .toStdString());
        EXPECT_EQ(conteudo(recusado), "%PDF-1.4 de root\n");
        QStringList depois = antes;
        if (!depois.contains(QString::fromUtf8(c.recusado)))
            depois << QString::fromUtf8(c.recusado);   // the one that came in meanwhile
        depois.sort();
        EXPECT_EQ(listagem(pasta), depois) << "nothing else is left there";
    }
}
