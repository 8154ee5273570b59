// morva-licon run again after a complete run: nothing is due, so it writes no
// workbook and says so, naming the records already sent, and still ends
// with 0. Before, it said "Arquivos Gerados Com Sucesso." of nothing.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "comandos.h"

namespace {

// Every file of the folder with a digest of its bytes.
QStringList digestos(const QString& pasta)
{
    QStringList lista;
    // Only regular files count, not folders; a file that cannot be opened is listed with a marker
    // instead of a digest, so it still shows in the comparison.
    for (const QString& nome : QDir(pasta).entryList(QDir::Files)) {
        QFile f(pasta + QLatin1Char('/') + nome);
        // The SHA-1 of the whole content, in hex, so any changed byte changes that file's line.
        lista << nome + QLatin1Char(' ')
                     + (f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex()
                                                    : QByteArray("(ilegível)"));
    }
    return lista;
}

} // namespace

TEST(MorvaLicon, ARunWithNothingDueSaysSoAndEndsWell)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    const QString saida = pasta.filePath(QStringLiteral("licon"));
    ASSERT_TRUE(QDir().mkpath(saida));
    const clitest::Comando& licon = clitest::ComandoChamado(QStringLiteral("morva-licon"));
    const QStringList argumentos = licon.argumentos(demo, saida);

    // The first run must write at least one workbook (a "planilha\t" line), so that everything due
    // is sent before the second run.
    const testsupport::Execucao primeira = testsupport::roda(licon.programa(), argumentos);
    ASSERT_EQ(primeira.codigo, 0) << primeira.saida.toStdString() << primeira.erros.toStdString();
    ASSERT_TRUE(primeira.saida.contains(QStringLiteral("planilha\t"))) << primeira.saida.toStdString();
    // Taken after the first run: the baseline that the second run must leave alone.
    const QStringList antes = digestos(saida);

    // Same program and arguments as before, so any different output comes from what the first run
    // left.
    const testsupport::Execucao segunda = testsupport::roda(licon.programa(), argumentos);
    EXPECT_EQ(segunda.codigo, 0) << segunda.erros.toStdString();
    EXPECT_TRUE(segunda.saida.startsWith(QString::fromUtf8(
        "[Informação] Nada a enviar ao TCE até 31/03/2024: nenhuma licitação encerrada ou contrato assinado está "
        "pendente de envio, nenhuma planilha foi gerada.\n\nJá enviados ao TCE (para gerá-los de novo, libere-os em "
        "\"Liberar Licitação/Contrato\"):\nLicitação ")))
        << segunda.saida.toStdString();
    // No workbook line, because this run wrote nothing.
    EXPECT_FALSE(segunda.saida.contains(QStringLiteral("planilha\t"))) << segunda.saida.toStdString();
    EXPECT_FALSE(segunda.saida.contains(QStringLiteral("\tlicitacao\t"))
                 || segunda.saida.contains(QStringLiteral("\tcontrato\t")))
        << "a run that sent nothing lists no record as sent by it: " << segunda.saida.toStdString();
    EXPECT_FALSE(segunda.saida.contains(QStringLiteral("Sucesso"))) << segunda.saida.toStdString();
    // Nothing due is a notice, not an error, so standard error stays empty.
    EXPECT_EQ(segunda.erros, QString());
    // The folder is unchanged byte for byte: no workbook was added, removed or rewritten.
    EXPECT_EQ(digestos(saida), antes);
}
