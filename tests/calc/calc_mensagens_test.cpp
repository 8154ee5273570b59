// What the Calc bridge tells when a workbook is not what the caller expects
// or Calc goes away: the template whose sheet is missing is named, and a
// Calc that ended during the run is told in Portuguese, never with
// LibreOffice's own English text. Before, a damaged template read
// "Planilha "Identificação" não encontrada na pasta de trabalho." without
// the file, and a Calc killed while a workbook was filled added "Binary URP
// bridge disposed during call at ./binaryurp/source/bridge.cxx:615".

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

#include "calc.h"
#include "emportugues.h"
#include "platform/spreadsheet.h"

using namespace platform;

namespace {

// The office processes this program started (soffice.bin, children of it).
QSet<pid_t> officeChildren()
{
    QSet<pid_t> pids;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t pid = entry.toInt(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (comm) state ppid ..."
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (line.contains("(soffice.bin)") && fields.size() > 1 && fields[1].toInt() == ::getpid())
            pids.insert(pid);
    }
    return pids;
}

QString failureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const SpreadsheetError& e) {
        return e.message();
    }
    return {};
}

} // namespace

TEST(CalcMensagens, ASheetMissingFromATemplateNamesTheTemplate)
{
    NEED_CALC(calc);
    QTemporaryDir dir;
    const QString modelo = dir.filePath("Licitacao_por_lotes.xls");
    {
        auto book = calc->newWorkbook();
        book->sheet(1).rename(QStringLiteral("Outra"));
        book->saveAs(modelo);
        book->close();
    }
    auto copia = calc->openTemplate(modelo);
    EXPECT_EQ(failureOf([&] { copia->sheet(QStringLiteral("Identificação")); }).toStdString(),
              QString::fromUtf8("Planilha \"Identificação\" não encontrada no modelo \"%1\".").arg(modelo).toStdString());
    EXPECT_EQ(failureOf([&] { copia->sheet(9); }).toStdString(),
              QString::fromUtf8("Planilha 9 não encontrada no modelo \"%1\".").arg(modelo).toStdString());
    copia->close();

    auto aberta = calc->openWorkbook(modelo);
    EXPECT_EQ(failureOf([&] { aberta->sheet(QStringLiteral("Itens")); }).toStdString(),
              QString::fromUtf8("Planilha \"Itens\" não encontrada na pasta de trabalho \"%1\".").arg(modelo).toStdString());
    aberta->close();
}

// A template or workbook that is no workbook at all (random bytes, a text) is
// refused before Calc reads it, which would import it as a text of one
// sheet; before, a LICON template of random bytes was told as a template
// without its sheets ("Planilha ... não encontrada no modelo").
TEST(CalcMensagens, AFileThatIsNoWorkbookIsRefusedAsSuch)
{
    NEED_CALC(calc);
    QTemporaryDir dir;
    const QString aleatorio = dir.filePath("aleatorio.xls"), texto = dir.filePath("texto.xls");
    {
        QFile f(aleatorio);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray bytes;
        for (int i = 0; i < 4096; ++i)
            bytes.append(char((i * 7919 + 13) % 251));
        f.write(bytes);
        QFile t(texto);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("isto não é uma planilha\n");
    }
    const QString recusa = QString::fromUtf8(
        "Não foi possível ler a planilha \"%1\": o arquivo não é uma planilha (.xls, .xlsx ou .ods).");
    EXPECT_EQ(failureOf([&] { calc->openTemplate(aleatorio); }).toStdString(), recusa.arg(aleatorio).toStdString());
    EXPECT_EQ(failureOf([&] { calc->openWorkbook(texto); }).toStdString(), recusa.arg(texto).toStdString());
}

// A Calc of its own (the shared one serves the other tests) is killed while
// a workbook is open: every later call fails with the Portuguese reason, and
// ending the bridge afterwards neither hangs nor fails.
TEST(CalcMensagens, ACalcThatEndsDuringTheRunIsToldInPortuguese)
{
    NEED_CALC(compartilhada);   // the module is there and Calc starts here
    const QSet<pid_t> antes = officeChildren();
    std::shared_ptr<SpreadsheetApp> calc = SpreadsheetApp::start();
    QSet<pid_t> novos = officeChildren() - antes;
    ASSERT_EQ(novos.size(), 1) << "the office of this test's Calc";
    auto book = calc->newWorkbook();
    book->sheet(1).writeCell("A1", CellValue::text("antes"));

    ASSERT_EQ(::kill(*novos.begin(), SIGKILL), 0);
    const QString terminou = QString::fromUtf8("O LibreOffice Calc terminou durante a execução.");
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("depois.xls");
    const struct {
        const char* passo;
        std::function<void()> chamada;
        QString falha;
    } passos[] = {
        {"write", [&] { book->sheet(1).writeCell("A2", CellValue::text("depois")); },
         QString::fromUtf8("Falha ao contar as planilhas da pasta de trabalho.")},
        {"sheet by name", [&] { book->sheet(QStringLiteral("Plan1")); },
         QString::fromUtf8("Falha ao contar as planilhas da pasta de trabalho.")},
        {"save", [&] { book->saveAs(arquivo); },
         QString::fromUtf8("Não foi possível salvar a planilha em \"%1\".").arg(arquivo)},
        {"new workbook", [&] { calc->newWorkbook(); },
         QString::fromUtf8("O LibreOffice Calc não criou a pasta de trabalho.")},
    };
    for (const auto& p : passos) {
        SCOPED_TRACE(p.passo);
        const QString texto = failureOf(p.chamada);
        EXPECT_EQ(texto.toStdString(), (p.falha + QStringLiteral("\r\r") + terminou).toStdString());
        EXPECT_EQ(testsupport::palavrasEmIngles(texto), QStringList()) << texto.toStdString();
    }
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    book.reset();
    calc.reset();
}
