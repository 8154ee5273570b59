// The headless command on a demo installation whose settings file or report
// template is a link to /dev/zero or a named pipe: it ends at once with a
// message naming the file (it once grew until the system stopped it, or
// waited for ever).

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>

#include "harness.h"

namespace {

struct ArquivoEspecial {
    const char* oQue;
    const char* motivo;
    std::function<bool(const QString&)> cria;
};

} // namespace

TEST(HarnessEntradas, ADeviceOrPipeInPlaceOfZunkIniOrATemplateIsRefused)
{
    const ArquivoEspecial especiais[] = {
        {"link to /dev/zero", "não é um arquivo comum (é um dispositivo)",
         [](const QString& caminho) { return QFile::link("/dev/zero", caminho); }},
        {"named pipe", "não é um arquivo comum (é um pipe nomeado)",
         [](const QString& caminho) { return ::mkfifo(QFile::encodeName(caminho).constData(), 0600) == 0; }},
    };
    for (const char* arquivo : {"ZUNK.INI", "RTM/MORVA_FrmAnexo_II.RTM"}) {
        for (const ArquivoEspecial& especial : especiais) {
            SCOPED_TRACE(std::string(arquivo) + ", " + especial.oQue);
            QTemporaryDir pasta;
            const QString demo = testsupport::copiaDemo(pasta.filePath("demo"));
            ASSERT_FALSE(demo.isEmpty());
            const QString caminho = demo + '/' + QString::fromLatin1(arquivo);
            QFile::remove(caminho);
            ASSERT_TRUE(especial.cria(caminho));
            const testsupport::Execucao e =
                testsupport::roda(testsupport::binario("/cli/morva-relatorio"),
                                  {"--program-dir", demo, "--report", "TC-02", "--ref", "03", "--out",
                                   pasta.filePath("TC-02.pdf")});
            EXPECT_NE(e.codigo, 0);
            const QString mensagens = e.saida + e.erros;
            EXPECT_TRUE(mensagens.contains(caminho)) << mensagens.toStdString();
            EXPECT_TRUE(mensagens.contains(QString::fromUtf8(especial.motivo))) << mensagens.toStdString();
            EXPECT_FALSE(QFile::exists(pasta.filePath("TC-02.pdf")));
        }
    }
}
