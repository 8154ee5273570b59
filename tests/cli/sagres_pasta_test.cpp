// What is already in the output folder never hangs a SAGRES run nor stands
// for its files: the line a file's step prints counts what the run wrote
// into it, and a file the run could not write says why. Before, the count
// opened the path of the folder again after each step: a named pipe there
// blocked the run for ever, a link to /dev/zero read without end, and an
// earlier file whose replacement failed was read whole and its lines printed
// as this run's.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>

#include "harness.h"

namespace {

QStringList argumentos(const QString& demo, const QString& saida)
{
    return {"--program-dir", demo, "--ref", "03", "--entity", "1", "--unit", "1101", "--out", saida};
}

// The line the run printed for `arquivo` (named with its folder).
QString linhaDe(const QString& saida, const QString& arquivo)
{
    for (const QString& linha : saida.split(QLatin1Char('\n')))
        if (linha.startsWith(arquivo + QLatin1Char(' ')))
            return linha;
    return {};
}

const QString kNaoComum = QString::fromUtf8(
    "O caminho indica um dispositivo, um pipe ou um soquete, não um arquivo comum.");

} // namespace

// A named pipe and a link to /dev/zero under two of the run's file names:
// both files are refused with their reason, the other files are written,
// the run ends with 1 and the entries stay as they were. So is a PDF under
// a third name, named as what it is, with a hint that names it and says
// what to do with it (regenerating alone would fail the same way).
TEST(SagresPasta, APipeOrADeviceUnderAFileNameIsRefusedAndTheRunEnds)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    const QString saida = pasta.filePath(QStringLiteral("saida"));
    ASSERT_TRUE(QDir().mkpath(saida));
    const QString fifo = saida + QStringLiteral("/001101032024Liquidacao.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const QString zero = saida + QStringLiteral("/001101032024Pagamentos.txt");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString pdf = saida + QStringLiteral("/001101032024Dotacao.txt");
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("%PDF-1.4\n% a dotação impressa\n") > 0);
    }

    // A run that hangs is stopped by the harness and fails the test.
    const testsupport::Execucao e =
        testsupport::roda(testsupport::binario(QStringLiteral("/cli/morva-sagres")), argumentos(demo, saida));
    EXPECT_EQ(e.codigo, 1) << e.erros.toStdString();
    for (const char* nome : {"001101032024Liquidacao.txt", "001101032024Pagamentos.txt"}) {
        SCOPED_TRACE(nome);
        const QString arquivo = saida + QLatin1Char('/') + QString::fromLatin1(nome);
        EXPECT_EQ(linhaDe(e.saida, arquivo).toStdString(),
                  (arquivo + QString::fromUtf8(" 0 não gravado: Não foi possível gravar o arquivo ") + arquivo
                   + QStringLiteral(": ") + kNaoComum)
                      .toStdString());
        EXPECT_TRUE(e.erros.contains(QString::fromLatin1(nome).mid(12).toUpper()
                                     + QString::fromUtf8(": Não foi possível gravar o arquivo ") + arquivo
                                     + QStringLiteral(": ") + kNaoComum))
            << e.erros.toStdString();
    }
    const QString outroTipo = QString::fromUtf8("Não foi possível gravar o arquivo %1: ele é um PDF, e esta saída é "
                                                "um arquivo de texto; uma saída só substitui um arquivo vazio ou do "
                                                "seu tipo.")
                                  .arg(pdf);
    EXPECT_EQ(linhaDe(e.saida, pdf), pdf + QString::fromUtf8(" 0 não gravado: ") + outroTipo);
    EXPECT_TRUE(e.erros.contains(QString::fromUtf8("DOTACAO.TXT: ") + outroTipo + QString::fromUtf8(" Solução: Mova ou "
                                                                                                     "renomeie o arquivo ")
                                 + pdf))
        << e.erros.toStdString();
    EXPECT_TRUE(QFile(pdf).open(QIODevice::ReadOnly));
    // The files around them were written and counted.
    const QString empenhos = saida + QStringLiteral("/001101032024Empenhos.txt");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1 [01] [1-9][0-9]*$").arg(QRegularExpression::escape(empenhos)))
                    .match(linhaDe(e.saida, empenhos))
                    .hasMatch())
        << e.saida.toStdString();
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(QFileInfo(zero).symLinkTarget(), QStringLiteral("/dev/zero"));
}

// A write that fails (a full disk) over a large earlier file: the step
// prints the failure, not the earlier file's lines, the earlier file stays
// whole, and the run never reads it (its memory stays far below the file's
// size). The output folder is a small file system of its own (a tmpfs of
// two pages, mounted in a user and mount namespace of the run, with the
// engine's lock files in a folder of its own); the earlier file is sparse:
// a text of 3 GiB of which only its first block (which tells it is text, a
// court file the run may replace) and its last lines take room.
TEST(SagresPasta, AFailedWriteShowsItsFailureNotTheLinesOfTheEarlierFile)
{
    QTemporaryDir pasta;
    if (QProcess::execute(QStringLiteral("unshare"),
                          {"-rm", "mount", "-t", "tmpfs", "-o", "size=8k", "tmpfs", pasta.path()})
        != 0)
        GTEST_SKIP() << "no small file system can be mounted here (unshare -rm, tmpfs)";
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    const QString travas = pasta.filePath(QStringLiteral("travas"));
    ASSERT_TRUE(QDir().mkpath(travas));
    ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), travas);
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    const QString saida = pasta.filePath(QStringLiteral("saida"));
    ASSERT_TRUE(QDir().mkpath(saida));
    const QString antigo = QStringLiteral("001101032024Empenhos.txt");
    // The run, then what the folder holds, as the namespace ends with it.
    const QString roteiro = QStringLiteral(
        "mount -t tmpfs -o size=8k tmpfs \"$1\" || exit 90\n"
        "yes 000000INICIO000000 | head -c 4096 > \"$1/$3\" || exit 91\n"
        "truncate -s 3G \"$1/$3\" || exit 91\n"
        "i=0; while [ $i -lt 150 ]; do printf '000000ANTIGO%06d\\r\\n' $i; i=$((i+1)); done >> \"$1/$3\" || exit 92\n"
        "\"$2\" --program-dir \"$4\" --ref 03 --entity 1 --unit 1101 --out \"$1\"\n"
        "codigo=$?\n"
        "echo \"antigo: $(stat -c %s \"$1/$3\") $(tail -n 1 \"$1/$3\" | tr -d '\\r')\"\n"
        "exit $codigo\n");
    const testsupport::Execucao e = testsupport::roda(
        QStringLiteral("unshare"),
        {"-rm", "sh", "-c", roteiro, "sh", saida, testsupport::binario(QStringLiteral("/cli/morva-sagres")), antigo,
         demo},
        ambiente);
    ASSERT_LT(e.codigo, 90) << e.erros.toStdString();
    EXPECT_EQ(e.codigo, 1) << e.erros.toStdString();
    const QString caminho = saida + QLatin1Char('/') + antigo;
    EXPECT_EQ(linhaDe(e.saida, caminho).toStdString(),
              (caminho + QString::fromUtf8(" 0 não gravado: Não foi possível gravar o arquivo ") + caminho
               + QString::fromUtf8(": Não há espaço disponível no disco."))
                  .toStdString());
    EXPECT_FALSE(e.saida.contains(QStringLiteral(" 150\n"))) << e.saida.toStdString();
    // The earlier file is as it was.
    EXPECT_TRUE(e.saida.contains(QStringLiteral("antigo: 3221228472 000000ANTIGO000149\n"))) << e.saida.toStdString();

    rusage uso {};
    ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &uso), 0);
    EXPECT_LT(uso.ru_maxrss, 1024L * 1024L) << "kilobytes";
}

// A line break in the output folder's name is refused in Portuguese before
// the run: nothing is made and the settings stay. Before, the run stopped on
// the settings file in English ("Unable to write to ...: invalid entry").
TEST(SagresPasta, AFolderNameWithALineBreakIsRefusedBeforeTheRun)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    for (const char* nome : {"sai\nda", "sai\rda", "saida\t"}) {
        SCOPED_TRACE(QByteArray(nome).toPercentEncoding().toStdString());
        const QString saida = pasta.filePath(QString::fromLatin1(nome));
        const testsupport::Execucao e =
            testsupport::roda(testsupport::binario(QStringLiteral("/cli/morva-sagres")), argumentos(demo, saida));
        EXPECT_EQ(e.codigo, 2);
        EXPECT_EQ(e.erros.toStdString(), "morva-sagres: --out: O nome da pasta de saída tem uma quebra de linha "
                                         "ou outro caractere de controle. Escolha uma pasta de nome sem esses "
                                         "caracteres.\n");
        EXPECT_EQ(e.saida.toStdString(), "");
        EXPECT_FALSE(QFileInfo::exists(saida));
    }
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"demo"});
}
