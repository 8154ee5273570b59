// No output replaces a file the program reads, whatever name leads to it:
// the file itself, a link to it, a hard link, a path through a linked
// folder; a file the program does not read is written as before. The
// program's own writer rewrites its file under the name it reads it by,
// never through a name that makes it another file the program reads. Before,
// a report saved over the exercise's database replaced it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "arquivos.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/inputfile.h"
#include "platform/readfiles.h"
#include "platform/replacingfile.h"

namespace {

using testsupport::conteudo;
using testsupport::escreve;

bool hardLink(const QString& de, const QString& para)
{
    return ::link(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0;
}

// An installation in small: a database and a settings file registered by
// name, a folder of court tables (every file) and a data folder whose
// settings files are read (*.ini), and a folder for the outputs.
class ArquivosLidos : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::forgetReadFiles();
        ASSERT_TRUE(QDir().mkpath(dados) && QDir().mkpath(tabelas) && QDir().mkpath(saida));
        escreve(banco, "banco de dados");
        escreve(ini, "[ZUNK]\r\nAno=2024\r\n");
        escreve(tabela, "<DATAPACKET/>");
        escreve(parametros, "[MORVA]\r\n");
        escreve(dados + "/relatorio.pdf", "saída antiga");
        platform::registerReadFile(banco);
        platform::registerReadFile(ini);
        platform::registerReadFolder(tabelas);
        platform::registerReadFolder(dados, {"*.ini"});
    }
    void TearDown() override { platform::forgetReadFiles(); }

    QTemporaryDir pasta;
    // The files as the system names them (the temporary folder may be
    // reached through a link).
    const QString raiz = QFileInfo(pasta.path()).canonicalFilePath();
    const QString dados = raiz + "/ARQ2024";
    const QString tabelas = raiz + "/TABDEF";
    const QString saida = raiz + "/saida";
    const QString banco = dados + "/ZUNK2024.FDB";
    const QString ini = raiz + "/ZUNK.INI";
    const QString tabela = tabelas + "/MORVA_FONTE_RECURSO_2020.XML";
    const QString parametros = dados + "/MORVAPARAM.INI";
};

} // namespace

TEST_F(ArquivosLidos, AnOutputAtAnyNameOfAFileTheProgramReadsIsRefusedNamingBoth)
{
    ASSERT_TRUE(QFile::link(banco, saida + "/link.pdf"));
    ASSERT_TRUE(hardLink(banco, saida + "/duro.pdf"));
    ASSERT_TRUE(QFile::link(tabela, saida + "/tabela.pdf"));
    ASSERT_TRUE(hardLink(parametros, saida + "/parametros.pdf"));
    ASSERT_TRUE(QFile::link(ini, saida + "/ini.pdf"));
    ASSERT_TRUE(QFile::link(dados, saida + "/pasta"));
    struct Caso {
        QString saida;
        QString lido;
    };
    const Caso casos[] = {
        {banco, banco},
        {saida + "/link.pdf", banco},
        {saida + "/duro.pdf", banco},
        {saida + "/pasta/ZUNK2024.FDB", banco},
        {dados + "/../ARQ2024/ZUNK2024.FDB", banco},
        {ini, ini},
        {saida + "/ini.pdf", ini},
        {tabela, tabela},
        {saida + "/tabela.pdf", tabela},
        {parametros, parametros},
        {saida + "/parametros.pdf", parametros},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.saida.toStdString());
        const QByteArray antes = conteudo(c.saida);
        EXPECT_EQ(platform::readFileAt(c.saida), c.lido);
        int erro = 0;
        EXPECT_FALSE(platform::canReplaceFile(c.saida, erro));
        EXPECT_EQ(erro, platform::kReadByProgram);
        const QString mensagem = QDir::cleanPath(c.saida) == c.lido
            ? QString::fromUtf8("Não foi possível gravar o arquivo %1: o programa lê esse arquivo, e nenhuma saída o "
                                "substitui.")
                  .arg(c.saida)
            : QString::fromUtf8("Não foi possível gravar o arquivo %1: ele é o arquivo %2, que o programa lê e "
                                "nenhuma saída substitui.")
                  .arg(c.saida, c.lido);
        EXPECT_EQ(platform::replaceRefusalText(c.saida), mensagem);
        platform::ReplacingFile arquivo(c.saida);
        EXPECT_FALSE(arquivo.open());
        EXPECT_EQ(arquivo.error(), platform::kReadByProgram);
        EXPECT_EQ(arquivo.failureText(), mensagem);
        try {
            platform::writeOutputFile(c.saida, "relatório");
            ADD_FAILURE() << "written";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.message(), mensagem);
        }
        EXPECT_EQ(conteudo(c.saida), antes);
    }
    // Nothing was left beside the files (no temporary file).
    EXPECT_EQ(QDir(dados).entryList(QDir::Files | QDir::Hidden).size(), 3);
    EXPECT_EQ(QDir(saida).entryList(QDir::Files | QDir::Hidden).size(), 5);
}

TEST_F(ArquivosLidos, AFileTheProgramDoesNotReadIsWritten)
{
    const QStringList livres = {
        dados + "/relatorio.pdf",          // an earlier output beside the database
        saida + "/relatorio.pdf",          // a new file
    };
    ASSERT_TRUE(QFile::link(dados + "/relatorio.pdf", saida + "/link.pdf"));
    for (const QString& caminho : livres + QStringList{saida + "/link.pdf"}) {
        SCOPED_TRACE(caminho.toStdString());
        EXPECT_EQ(platform::readFileAt(caminho), QString());
        EXPECT_EQ(platform::replaceRefusalText(caminho), QString());
        platform::writeOutputFile(caminho, "novo");
        EXPECT_EQ(conteudo(caminho), QByteArray("novo"));
    }
    EXPECT_EQ(conteudo(banco), QByteArray("banco de dados"));
}

// A name the program reads in its folder is taken by no output, even before
// a file has it: the output would be read as one of the program's own files
// (here a settings file of the data folder, *.ini). The program's own writer
// makes it.
TEST_F(ArquivosLidos, AnOutputTakesNoNameThatTheProgramReadsInItsFolder)
{
    const QString novo = dados + "/novo.ini";
    EXPECT_EQ(platform::readFileAt(novo), QString());
    EXPECT_EQ(platform::replaceRefusalText(novo), platform::readFolderRefusalText(novo, dados));
    EXPECT_THROW(platform::writeOutputFile(novo, "saída"), platform::Error);
    EXPECT_FALSE(QFile::exists(novo));
    platform::writeFileSafely(novo, "[ZUNK]\n");
    EXPECT_EQ(conteudo(novo), QByteArray("[ZUNK]\n"));
}

TEST_F(ArquivosLidos, TheProgramRewritesItsOwnFileUnderItsNameOnly)
{
    // A settings file and a table saved by their own writers, twice: the
    // file rewritten (a new inode) is still the one read.
    for (const QString& proprio : {ini, parametros, tabela}) {
        SCOPED_TRACE(proprio.toStdString());
        platform::writeFileSafely(proprio, "primeira");
        platform::writeFileSafely(proprio, "segunda");
        EXPECT_EQ(conteudo(proprio), QByteArray("segunda"));
        EXPECT_EQ(platform::readFileAt(proprio), proprio);
        EXPECT_FALSE(platform::replaceRefusalText(proprio).isEmpty());
    }
    // Through a link or a hard link that makes it another file the program
    // reads, not even its own writer replaces it.
    const QString linhas = dados + "/LC101_Anexo3_2024.ini";
    ASSERT_TRUE(QFile::link(banco, linhas));
    const QString grade = dados + "/GRADE.ini";
    ASSERT_TRUE(hardLink(tabela, grade));
    const QString lida = raiz + "/lida.ini";
    ASSERT_TRUE(QFile::link(ini, lida));
    platform::registerReadFile(lida);   // read by that name too
    for (const auto& [caminho, lido] : {std::pair{linhas, banco}, std::pair{grade, tabela}, std::pair{lida, ini}}) {
        SCOPED_TRACE(caminho.toStdString());
        const QByteArray antes = conteudo(caminho);
        platform::ReplacingFile arquivo(caminho, platform::ReplacingFile::Role::OwnFile);
        EXPECT_FALSE(arquivo.open());
        EXPECT_EQ(arquivo.failureText(), platform::readFileRefusalText(caminho, lido));
        EXPECT_THROW(platform::writeFileSafely(caminho, "x"), platform::Error);
        EXPECT_EQ(conteudo(caminho), antes);
    }
    EXPECT_EQ(conteudo(banco), QByteArray("banco de dados"));
}

// Every file read through InputFile (and so the settings, packet and
// template readers) is registered as it is opened. A workbook is the user's
// document (one imported, or an output read back, which a rerun replaces)
// and an office's lock file is not the program's.
TEST_F(ArquivosLidos, WhatTheProgramOpensToReadIsRegistered)
{
    platform::forgetReadFiles();
    const QString modelo = saida + "/MORVA_FrmAnexo_II.RTM";
    const QString trava = saida + "/.~lock.planilha.xls#";
    const QString planilha = saida + "/planilha.xls";
    escreve(modelo, "<modelo/>");
    escreve(trava, "trava");
    escreve(planilha, "planilha");
    EXPECT_EQ(platform::readFileAt(modelo), QString());
    platform::readInputFile(modelo, platform::FileKind::ReportTemplate);
    platform::readInputFile(trava, platform::FileKind::LockFile);
    platform::readInputFile(planilha, platform::FileKind::Workbook);
    ASSERT_TRUE(QFile::link(modelo, saida + "/link.pdf"));
    EXPECT_EQ(platform::readFileAt(saida + "/link.pdf"), modelo);
    EXPECT_EQ(platform::readFileAt(trava), QString());
    EXPECT_EQ(platform::readFileAt(planilha), QString());
}
