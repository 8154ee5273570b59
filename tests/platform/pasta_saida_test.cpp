// An output folder is the user's: a run is refused there only for what its
// own names (and the program's state files) lead to, or for the folder
// itself when the program reads every file in it; the court's validator, a
// script or a backup of a database beside them is no matter. A link is
// known by where it leads, whether or not a file is there yet: two of a
// run's names that are one file are refused, and the writer writes the file
// at the end of a chain of links, the file its checks looked at, never a
// link on the way. Before, a link left dangling between two of a run's
// names let one file hold the other's records, and a chain of links turned
// its middle link into a regular file while the old file stayed.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "arquivos.h"
#include "platform/outputfolder.h"
#include "platform/outputkinds.h"
#include "platform/readfiles.h"
#include "platform/replacingfile.h"

namespace {

using testsupport::cabecalhoDeBanco;
using testsupport::conteudo;
using testsupport::escreve;

class PastaDoUsuario : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::forgetReadFiles();
        ASSERT_TRUE(QDir().mkpath(tabelas) && QDir().mkpath(saida));
        escreve(tabelas + "/MORVA_FONTE_RECURSO_2020.XML", "<DATAPACKET/>");
        platform::registerReadFolder(tabelas);
    }
    void TearDown() override { platform::forgetReadFiles(); }

    QStringList nomes(const QStringList& arquivos) const
    {
        QStringList caminhos;
        for (const QString& a : arquivos)
            caminhos << saida + QLatin1Char('/') + a;
        return caminhos;
    }

    QTemporaryDir pasta;
    const QString raiz = QFileInfo(pasta.path()).canonicalFilePath();
    const QString tabelas = raiz + "/TABDEF";
    const QString saida = raiz + "/saida";
};

} // namespace

TEST_F(PastaDoUsuario, OnlyTheRunsNamesAndTheFolderItselfAreJudged)
{
    const QStringList daExecucao = nomes({"001101032024Empenhos.txt", "001101032024Liquidacao.txt"});
    // The user's files beside the run's: nothing refuses the run.
    escreve(saida + "/ValidadorSagres.exe", "MZ\x90");
    escreve(saida + "/envia.sh", "#!/bin/sh\n");
    escreve(saida + "/copia-2023.fdb", cabecalhoDeBanco());
    escreve(daExecucao[0], "registro antigo\r\n");
    EXPECT_EQ(platform::outputNamesRefusalText(saida, daExecucao), QString());

    // The folder whose every file the program reads, by its name or a link.
    const QString recusaDaPasta = platform::outputFolderRefusalText(tabelas);
    EXPECT_EQ(recusaDaPasta, QString::fromUtf8("Não foi possível gravar na pasta %1: o programa lê todos os "
                                               "arquivos da pasta %1, e nenhuma saída é gravada nela.")
                                 .arg(tabelas));
    EXPECT_EQ(platform::outputNamesRefusalText(tabelas, {tabelas + "/x.txt"}), recusaDaPasta);
    ASSERT_TRUE(QFile::link(tabelas, raiz + "/atalho"));
    EXPECT_TRUE(platform::outputFolderRefusalText(raiz + "/atalho").contains(tabelas));
    EXPECT_EQ(platform::outputFileFolderRefusalText(raiz + "/atalho/COP.txt"),
              platform::outputFolderRefusalText(raiz + "/atalho"));
    EXPECT_EQ(platform::outputFileFolderRefusalText(saida + "/COP.txt"), QString());

    // What stands at one of its names (or at a state file's): a database, a
    // program, another name of a file the program reads.
    escreve(daExecucao[1], cabecalhoDeBanco());
    EXPECT_EQ(platform::outputNamesRefusalText(saida, daExecucao),
              platform::kindRefusalText(daExecucao[1], platform::ContentKind::Database, platform::ContentKind::Empty));
    QFile::remove(daExecucao[1]);
    const QString lista = saida + "/.morva-licon-planilhas.json";
    escreve(lista, "#!/bin/sh\n");
    EXPECT_EQ(platform::outputNamesRefusalText(saida, daExecucao),
              platform::kindRefusalText(lista, platform::ContentKind::Program, platform::ContentKind::Empty));
    QFile::remove(lista);
    ASSERT_TRUE(QFile::link(tabelas + "/MORVA_FONTE_RECURSO_2020.XML", daExecucao[1]));
    EXPECT_EQ(platform::outputNamesRefusalText(saida, daExecucao),
              platform::readFileRefusalText(daExecucao[1], tabelas + "/MORVA_FONTE_RECURSO_2020.XML"));
}

// Two of a run's names that are one file, the link's target there or not
// yet (here the run has not written it), are refused naming the link.
TEST_F(PastaDoUsuario, ALinkBetweenTwoOfTheRunsNamesIsRefusedBeforeItsTargetExists)
{
    const QStringList daExecucao = nomes({"001101032024Empenhos.txt", "001101032024Liquidacao.txt"});
    ASSERT_TRUE(QFile::link("001101032024Empenhos.txt", daExecucao[1]));
    const QString recusa = platform::writeFailureText(
        daExecucao[1],
        QString::fromUtf8("ele é o mesmo arquivo que %1, que esta execução também grava").arg(daExecucao[0]));
    EXPECT_EQ(platform::sameFileRefusalText(daExecucao), recusa);
    EXPECT_EQ(platform::outputNamesRefusalText(saida, daExecucao), recusa);
    // The link named first: it is still the one named.
    EXPECT_EQ(platform::sameFileRefusalText({daExecucao[1], daExecucao[0]}), recusa);
    // A link to a name the run does not write is no other output of it.
    QFile::remove(daExecucao[1]);
    ASSERT_TRUE(QFile::link("outro.txt", daExecucao[1]));
    EXPECT_EQ(platform::outputNamesRefusalText(saida, daExecucao), QString());
}

// `--out l1` with l1 → mid/l2 → real/r.pdf: the file written is r.pdf,
// there or not yet, and both links stay links; a refusal is r.pdf's.
TEST_F(PastaDoUsuario, TheWriterWritesTheFileAtTheEndOfAChainOfLinks)
{
    ASSERT_TRUE(QDir().mkpath(saida + "/mid") && QDir().mkpath(saida + "/real"));
    const QString l1 = saida + "/l1", l2 = saida + "/mid/l2", r = saida + "/real/r.pdf";
    ASSERT_TRUE(QFile::link("../real/r.pdf", l2));
    ASSERT_TRUE(QFile::link("mid/l2", l1));
    for (const QByteArray& antes : {QByteArray(), QByteArray("%PDF-1.4 antigo")}) {
        SCOPED_TRACE(antes.isEmpty() ? "r.pdf ausente" : "r.pdf antigo");
        QFile::remove(r);
        if (!antes.isEmpty())
            escreve(r, antes);
        platform::ReplacingFile arquivo(l1);
        ASSERT_TRUE(arquivo.open() && arquivo.write("%PDF-1.4 novo") && arquivo.commit()) << arquivo.failureText().toStdString();
        EXPECT_EQ(conteudo(r), "%PDF-1.4 novo");
        EXPECT_TRUE(QFileInfo(l1).isSymLink());
        EXPECT_TRUE(QFileInfo(l2).isSymLink());
        EXPECT_EQ(QDir(saida + "/real").entryList(QDir::Files | QDir::Hidden), QStringList{"r.pdf"});
    }
    // r.pdf is a text: the PDF is refused as r.pdf's kind, nothing changes.
    escreve(r, "um texto\r\n");
    platform::ReplacingFile arquivo(l1);
    EXPECT_FALSE(arquivo.open() && arquivo.write("%PDF-1.4 novo") && arquivo.commit());
    EXPECT_EQ(arquivo.error(), platform::kOtherKind);
    EXPECT_EQ(conteudo(r), "um texto\r\n");
    EXPECT_TRUE(QFileInfo(l2).isSymLink());
}
