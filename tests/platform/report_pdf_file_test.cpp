// The PDF file of a report: written under a temporary name and renamed over
// an earlier PDF only when complete. A write that fails (a full disk, a file
// cut by the size limit, a missing folder) names the file and the reason in
// Portuguese, keeps the earlier PDF byte for byte and leaves nothing beside it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

#include "arquivo_que_falha.h"
#include "filesizelimit.h"
#include "platform/errors.h"
#include "platform/report/output.h"

using namespace platform::report;
using testsupport::ArquivoQueFalha;

namespace {

// A document of `pages` pages, each with a line of text.
Document documento(int pages)
{
    Document doc;
    doc.title = QStringLiteral("Anexo");
    for (int i = 1; i <= pages; ++i) {
        Primitive texto;
        texto.rect = QRectF(10, 10, 150, 5);
        texto.text = QString::fromUtf8("ANEXO DE TESTE — PÁGINA %1").arg(i);
        doc.pages.append(Page{{texto}});
    }
    return doc;
}

QByteArray bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class PdfFile : public testing::Test {
protected:
    void SetUp() override
    {
        writePdf(documento(1), pdf);
        earlier = bytes(pdf);
        ASSERT_TRUE(earlier.startsWith("%PDF"));
    }
    // The earlier PDF is still there, unchanged, and alone.
    void onlyTheEarlierPdf()
    {
        EXPECT_EQ(bytes(pdf), earlier);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"anexo.pdf"});
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath("anexo.pdf");
    QByteArray earlier;
};

} // namespace

TEST_F(PdfFile, AFileCutShortKeepsTheEarlierPdf)
{
    try {
        const FileSizeLimit limit(1024);
        writePdf(documento(30), pdf);
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Não foi possível gravar o arquivo %1: Arquivo grande demais.").arg(pdf));
    }
    onlyTheEarlierPdf();

    writePdf(documento(30), pdf);   // with room, the new PDF replaces it whole
    EXPECT_TRUE(bytes(pdf).trimmed().endsWith("%%EOF"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"anexo.pdf"});
}

TEST_F(PdfFile, EachFailingStepNamesTheFileAndTheReason)
{
    using C = ArquivoQueFalha::Chamada;
    const struct {
        C chamada;
        int erro;
        const char* motivo;
    } casos[] = {
        {C::Escrita, ENOSPC, "Não há espaço disponível no disco"},
        {C::Sincronia, EIO, "Erro de entrada e saída no disco"},
        {C::Fechamento, EDQUOT, "Cota de disco excedida"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.motivo);
        ArquivoQueFalha arquivo(pdf, caso.chamada, caso.erro);
        try {
            writePdf(documento(2), arquivo);
            ADD_FAILURE() << "no error";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8("Não foi possível gravar o arquivo %1: %2.")
                                       .arg(pdf, QString::fromUtf8(caso.motivo)));
        }
        onlyTheEarlierPdf();
    }
}

TEST_F(PdfFile, AMissingFolderIsNamedAndNothingIsCreated)
{
    const QString path = dir.filePath("nao/existe/anexo.pdf");
    try {
        writePdf(documento(1), path);
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message(),
                  QString::fromUtf8("Não foi possível gravar o arquivo %1: Arquivo ou pasta não encontrado.").arg(path));
    }
    onlyTheEarlierPdf();
}
