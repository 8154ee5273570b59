// The writer replaces with an output only an empty file or one of the
// output's own kind, known by the first bytes of each: a PDF over a PDF, a
// workbook over a workbook, text over text (UTF-16 with its byte-order
// mark, as Notepad saves "Unicode", is text). A Firebird database and a
// program are never replaced, whatever their names, nor the program's state
// files in an output folder. An output that ends empty (a court file with
// no record this month) is of the kind its writer declared: it replaces a
// PDF or a UTF-16 text without its byte-order mark no more than a full one
// would. A refused output leaves the file as it was and nothing beside it;
// the program's own files are rewritten as before. Before, an empty court
// file replaced a PDF kept at its name.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "arquivos.h"
#include "platform/files.h"
#include "platform/outputkinds.h"
#include "platform/replacingfile.h"
#include "platform/systemerror.h"

namespace {

using platform::ContentKind;
using testsupport::cabecalhoDeBanco;
using testsupport::conteudo;
using testsupport::escreve;

const QByteArray kPdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
const QByteArray kXls = QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(8, '\0');
const QByteArray kXlsx = QByteArray("PK\x03\x04", 4) + QByteArray(8, '\0');
const QByteArray kTexto = "0100101  EMPENHO   000123\r\n";
const QByteArray kElf = QByteArray("\x7F" "ELF\x02\x01\x01", 7) + QByteArray(8, '\0');

struct Existente {
    const char* nome;
    QByteArray dados;
    bool executavel;
    ContentKind tipo;
};

} // namespace

TEST(TiposDeSaida, AnOutputReplacesOnlyAnEmptyFileOrOneOfItsOwnKind)
{
    const Existente existentes[] = {
        {"vazio", QByteArray(), false, ContentKind::Empty},
        {"pdf", kPdf, false, ContentKind::Pdf},
        {"xls", kXls, false, ContentKind::Workbook},
        {"xlsx", kXlsx, false, ContentKind::Workbook},
        {"texto", kTexto, false, ContentKind::Text},
        // The same saved again as "Unicode" (Notepad: UTF-16 with its mark).
        {"texto-utf16le", QByteArray("\xFF\xFE" "0\0001\0\r\0\n\0", 10), false, ContentKind::Text},
        {"texto-utf16be", QByteArray("\xFE\xFF" "\0000\0001\0\r\0\n", 10), false, ContentKind::Text},
        // Folders shared from Windows show every file executable.
        {"texto-executavel", kTexto, true, ContentKind::Text},
        {"pdf-executavel", kPdf, true, ContentKind::Pdf},
        {"banco", cabecalhoDeBanco(), false, ContentKind::Database},
        {"elf", kElf, false, ContentKind::Program},
        {"script", "#!/bin/sh\necho oi\n", false, ContentKind::Program},
        {"binario-executavel", QByteArray("\x01\x00\x02", 3), true, ContentKind::Program},
        {"binario", QByteArray("\x01\x00\x02", 3), false, ContentKind::Other},
        // UTF-16 without its byte-order mark is no text the program writes.
        {"texto-utf16-sem-marca", QByteArray("0\0001\0\r\0\n\0", 8), false, ContentKind::Other},
    };
    struct Saida {
        QByteArray dados;
        ContentKind tipo;
        bool declarada;   // the writer declared its kind (setOutputKind)
    };
    const Saida saidas[] = {
        {kPdf + "corpo", ContentKind::Pdf, false},
        {kXls + "corpo", ContentKind::Workbook, false},
        {"linha nova\r\n", ContentKind::Text, false},
        {"linha nova\r\n", ContentKind::Text, true},
        {QByteArray(), ContentKind::Text, true},   // a court file with no record
    };
    for (const Existente& e : existentes) {
        for (const auto& [dados, tipo, declarada] : saidas) {
            SCOPED_TRACE(std::string(e.nome) + " <- " + platform::contentKindName(tipo).toStdString()
                         + (dados.isEmpty() ? " (vazia)" : ""));
            QTemporaryDir pasta;
            const QString alvo = pasta.filePath(QStringLiteral("saida.pdf"));
            escreve(alvo, e.dados);
            if (e.executavel)
                QFile::setPermissions(alvo, QFile::permissions(alvo) | QFileDevice::ExeOwner);
            ASSERT_EQ(platform::contentKindAt(alvo), e.tipo);
            const bool substitui = e.tipo == ContentKind::Empty || e.tipo == tipo;
            EXPECT_EQ(platform::outputRefusalText(alvo, tipo).isEmpty(), substitui);

            platform::ReplacingFile arquivo(alvo);
            if (declarada)
                arquivo.setOutputKind(tipo);
            const bool gravou = arquivo.open() && arquivo.write(dados) && arquivo.commit();
            EXPECT_EQ(gravou, substitui);
            EXPECT_EQ(conteudo(alvo), substitui ? dados : e.dados);
            EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"saida.pdf"});
            if (!gravou) {
                EXPECT_EQ(arquivo.error(), platform::kOtherKind);
                EXPECT_EQ(arquivo.failureText(), platform::kindRefusalText(alvo, e.tipo, tipo));
                EXPECT_TRUE(arquivo.failureText().contains(platform::contentKindName(e.tipo)));
            }
        }
    }
}

TEST(TiposDeSaida, TheProgramsStateFilesAreNoOutputButItsOwnToRewrite)
{
    QTemporaryDir pasta;
    const QString lista = pasta.filePath(QStringLiteral(".morva-licon-planilhas.json"));
    escreve(lista, "{}\n");
    const QString link = pasta.filePath(QStringLiteral("saida.txt"));
    ASSERT_TRUE(QFile::link(lista, link));
    for (const QString& caminho : {lista, link}) {
        platform::ReplacingFile saida(caminho);
        EXPECT_FALSE(saida.open()) << caminho.toStdString();
        EXPECT_EQ(saida.error(), platform::kProgramStateFile);
        EXPECT_EQ(saida.failureText(), platform::stateFileRefusalText(caminho, ".morva-licon-planilhas.json"));
    }
    EXPECT_EQ(conteudo(lista), "{}\n");
    platform::writeFileSafely(lista, "{\"planilhas\": []}\n");
    EXPECT_EQ(conteudo(lista), "{\"planilhas\": []}\n");
}
