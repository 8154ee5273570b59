// The Calc bridge on a real LibreOffice Calc: every value kind written and
// read back from the saved .xls with the program's own reader; bold and
// widths as Calc keeps them, also after the .xls is opened again; block
// writes past one block; saving where it cannot, with the file and the
// reason; and the message when LibreOffice Calc is missing.

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <unistd.h>

#include "../platform/filesizelimit.h"
#include "arquivos.h"
#include "biff.h"
#include "calc.h"
#include "envvar.h"
#include "platform/spreadsheet.h"
#include "platform/workbook.h"

using namespace platform;

namespace {

TEST(CalcBridge, EveryValueKindReadsBackFromTheSavedXls)
{
    NEED_CALC(calc);
    QTemporaryDir dir;
    const QString path = dir.filePath("tipos.xls");
    {
        auto book = calc->newWorkbook();
        Worksheet sheet = book->sheet(1);
        sheet.writeRows(1, 1, {
            {CellValue::text("000123"), CellValue::text("'0123"), CellValue::text("1/2"), CellValue::text("=1+1"),
             CellValue::text(" 12/2024 "), CellValue::text("Atenção – ção")},
            {CellValue::date(QDate(2024, 2, 29)), CellValue::number(1234.5), CellValue::currency(-98765.43),
             CellValue::integer(7), CellValue(), CellValue::date(QDate())},
        });
        sheet.writeCell("C3", CellValue::text("'00"));
        book->saveAs(path);
        book->close();
    }
    const Workbook read = Workbook::open(path);
    struct Caso { int row, column; QVariant expected; };
    const Caso casos[] = {
        {1, 1, QString("000123")}, {1, 2, QString("0123")}, {1, 3, QString("1/2")}, {1, 4, QString("=1+1")},
        {1, 5, QString(" 12/2024 ")}, {1, 6, QString::fromUtf8("Atenção – ção")},
        {2, 1, QDate(2024, 2, 29)}, {2, 2, 1234.5}, {2, 3, -98765.43}, {2, 4, 7.0},
        {2, 5, QVariant()}, {2, 6, QVariant()}, {3, 3, QString("00")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("linha %1 coluna %2").arg(c.row).arg(c.column).toStdString());
        const QVariant v = read.cell(c.row, c.column);
        EXPECT_EQ(v.typeId(), c.expected.typeId());
        EXPECT_EQ(v, c.expected);
    }
    EXPECT_FALSE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(".tmp").size());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"tipos.xls"});
}

// Every cell the program writes goes through the bridge, so no workbook it
// writes (the LICON workbooks, the court expense sheet, the yearly sheets)
// holds a control character: each is a blank, by block or by cell, and a
// text that starts with an apostrophe keeps it as text.
TEST(CalcBridge, ControlCharactersOfATextAreBlanks)
{
    NEED_CALC(calc);
    QTemporaryDir dir;
    const QString path = dir.filePath("controles.xls");
    const QString c1 = QString(QChar(0x80)) + QChar(0x85) + QChar(0x9F);
    {
        auto book = calc->newWorkbook();
        Worksheet sheet = book->sheet(1);
        sheet.writeRows(1, 1, {{CellValue::text(QStringLiteral("a\tb\x1B""c\x01""d") + QChar(0x7F) + QStringLiteral("e")),
                                CellValue::text(QStringLiteral("linha\r\nquebra")), CellValue::number(1)},
                               {CellValue::text(QStringLiteral("''x\ty")), CellValue::text(c1 + QStringLiteral("C1"))}});
        sheet.writeCell("A3", CellValue::text(QStringLiteral("cel\tula")));
        sheet.writeCell("B3", CellValue::text(QString::fromUtf8("sem controle: é\u00A0€")));
        book->saveAs(path);
        book->close();
    }
    const Workbook read = Workbook::open(path);
    EXPECT_EQ(read.cell(1, 1), QVariant(QStringLiteral("a b c d e")));
    EXPECT_EQ(read.cell(1, 2), QVariant(QStringLiteral("linha  quebra")));
    EXPECT_EQ(read.cell(1, 3), QVariant(1.0));
    EXPECT_EQ(read.cell(2, 1), QVariant(QStringLiteral("'x y")));
    EXPECT_EQ(read.cell(2, 2), QVariant(QStringLiteral("   C1")));
    EXPECT_EQ(read.cell(3, 1), QVariant(QStringLiteral("cel ula")));
    EXPECT_EQ(read.cell(3, 2), QVariant(QString::fromUtf8("sem controle: é\u00A0€")));
}

TEST(CalcBridge, BoldAndWidthsAsCalcKeepsThemAlsoAfterReopening)
{
    NEED_CALC(calc);
    QTemporaryDir dir;
    const QString path = dir.filePath("estilos.xls");
    {
        auto book = calc->newWorkbook();
        Worksheet sheet = book->sheet(1);
        sheet.writeCell(1, 1, CellValue::text("EMPENHO"));
        sheet.setBold("A1:AF1");
        sheet.setBold(7, 1);
        sheet.setColumnWidth("AF1", 30);
        sheet.setColumnWidth(8, 52);
        sheet.setColumnWidth(2, 5);
        EXPECT_TRUE(sheet.isBold("AF1"));
        EXPECT_TRUE(sheet.isBold("A7"));
        EXPECT_FALSE(sheet.isBold("A2"));
        EXPECT_FALSE(sheet.isBold("AG1"));
        EXPECT_EQ(sheet.columnWidth(32), 30);
        EXPECT_EQ(sheet.columnWidth(8), 52);
        EXPECT_EQ(sheet.columnWidth(2), 5);
        book->saveAs(path);
    }
    auto reopened = calc->openWorkbook(path);
    Worksheet sheet = reopened->sheet(1);
    EXPECT_TRUE(sheet.isBold("B1"));
    EXPECT_TRUE(sheet.isBold("A7"));
    EXPECT_FALSE(sheet.isBold("A8"));
    EXPECT_NEAR(sheet.columnWidth(32), 30, 1);
    EXPECT_NEAR(sheet.columnWidth(8), 52, 1);
    EXPECT_NEAR(sheet.columnWidth(2), 5, 1);
    reopened->close();

    // Empty values and the cells short of a block's longest row stay empty
    // (not errors), also in the saved file.
    const QString vazios = dir.filePath("vazios.xls");
    {
        auto book = calc->newWorkbook();
        book->sheet(1).writeRows(1, 1, {{CellValue::text("a"), CellValue(), CellValue::text("c")},
                                        {CellValue::text("só uma")}});
        book->saveAs(vazios);
    }
    auto lido = calc->openWorkbook(vazios);
    for (const char* vazio : {"B1", "B2", "C2", "D1"})
        EXPECT_TRUE(lido->sheet(1).isEmpty(vazio)) << vazio;
    EXPECT_FALSE(lido->sheet(1).isEmpty("C1"));
    lido->close();
}

// The characters a spreadsheet program shows for a column whose .xls width
// is `largura` (1/256 of a digit, margin included): Excel's rule for a
// default font whose digit is 7 pixels wide (Arial 10) and a margin of 5
// pixels.
double caracteresMostrados(double largura)
{
    const int pixels = int((256.0 * largura + 128 / 7) / 256.0 * 7.0);
    return int((pixels - 5) / 7.0 * 100.0 + 0.5) / 100.0;
}

// A column set to n characters reads n characters in the saved workbook's
// own column information, as a spreadsheet program opens it.
TEST(CalcBridge, ColumnWidthsReadInTheWorkbookAsTheCharactersSet)
{
    NEED_CALC(calc);
    QTemporaryDir dir;
    const QString path = dir.filePath("larguras.xls");
    const int larguras[] = {1, 5, 8, 10, 12, 15, 20, 30, 52, 80};
    {
        auto book = calc->newWorkbook();
        Worksheet sheet = book->sheet(1);
        for (int i = 0; i < int(std::size(larguras)); ++i)
            sheet.setColumnWidth(i + 1, larguras[i]);
        book->saveAs(path);
        book->close();
    }
    const testsupport::BiffLook look = testsupport::readBiffLook(path);
    ASSERT_FALSE(look.fonts.isEmpty());
    EXPECT_EQ(look.fonts.first(), "Arial");
    for (int i = 0; i < int(std::size(larguras)); ++i) {
        SCOPED_TRACE(larguras[i]);
        ASSERT_TRUE(look.columnWidths.contains(i));
        EXPECT_EQ(caracteresMostrados(look.columnWidths.value(i)), larguras[i]) << look.columnWidths.value(i);
        EXPECT_NEAR(look.columnWidths.value(i), larguras[i] + 5.0 / 7.0, 0.05);
    }
}

TEST(CalcBridge, RowsBeyondOneBlockAndSheetsByNameOrIndex)
{
    NEED_CALC(calc);
    QTemporaryDir dir;
    const QString path = dir.filePath("blocos.xls");
    QList<CellRow> rows;
    for (int r = 1; r <= 2500; ++r)
        rows.append({CellValue::integer(r), CellValue::text(QStringLiteral("linha %1").arg(r)),
                     r % 2 ? CellValue::date(QDate(2024, 1, 1).addDays(r)) : CellValue(), CellValue::currency(r / 100.0)});
    auto book = calc->newWorkbook();
    EXPECT_GE(book->sheetCount(), 1);
    const QString nome = book->sheet(1).name();
    book->sheet(nome.toLower()).writeRows(2, 1, rows);
    EXPECT_THROW(book->sheet(QStringLiteral("Não existe")), SpreadsheetError);
    EXPECT_THROW(book->sheet(99), SpreadsheetError);
    book->saveAs(path);
    book->close();

    const Workbook read = Workbook::open(path);
    EXPECT_EQ(read.rowCount(), 2501);
    EXPECT_EQ(read.cell(2501, 1), QVariant(2500.0));
    EXPECT_EQ(read.cell(2501, 2), QVariant(QString("linha 2500")));
    EXPECT_EQ(read.cell(2500, 3), QVariant(QDate(2024, 1, 1).addDays(2499)));
    EXPECT_EQ(read.cell(2501, 3), QVariant());
    EXPECT_EQ(read.cell(1002, 4), QVariant(10.01));
}

TEST(CalcBridge, SheetsRenamedAndAppendedKeepTheirNamesInTheXls)
{
    NEED_CALC(calc);
    QTemporaryDir dir;
    const QString path = dir.filePath("nomes.xls");
    auto book = calc->newWorkbook();
    const int antes = book->sheetCount();
    book->sheet(1).rename(QStringLiteral("Identificação"));
    Worksheet nova = book->appendSheet(QStringLiteral("Itens dos Lotes"));
    EXPECT_EQ(book->sheetCount(), antes + 1);
    EXPECT_EQ(nova.name(), QStringLiteral("Itens dos Lotes"));
    nova.writeCell("B5", CellValue::text("lote"));
    EXPECT_THROW(book->appendSheet(QStringLiteral("Itens dos Lotes")), SpreadsheetError);   // the name is taken
    book->saveAs(path);
    book->close();

    const Workbook lido = Workbook::open(path, QStringLiteral("Itens dos Lotes"));
    EXPECT_EQ(lido.sheetNames().first(), QStringLiteral("Identificação"));
    EXPECT_EQ(lido.cell(5, 2), QVariant(QStringLiteral("lote")));
}

TEST(CalcBridge, SavingWhereItCannotLeavesTheOldFileAndSaysWhy)
{
    NEED_CALC(calc);
    QTemporaryDir dir;
    auto book = calc->newWorkbook();
    book->sheet(1).writeCell("A1", CellValue::text("novo"));

    try {
        book->saveAs(dir.filePath("nao-existe/planilha.xls"));
        FAIL() << "salvou numa pasta que não existe";
    } catch (const SpreadsheetError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível salvar a planilha"))) << e.message().toStdString();
    }

    // A folder without write permission (root writes anywhere: skip that part).
    if (::geteuid() != 0) {
        QDir(dir.path()).mkdir("fechada");
        const QString fechada = dir.filePath("fechada");
        testsupport::escreve(fechada + "/planilha.xls", testsupport::planilhaAnterior("antigo"));
        QFile::setPermissions(fechada, QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_THROW(book->saveAs(fechada + "/planilha.xls"), SpreadsheetError);
        QFile::setPermissions(fechada, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(testsupport::conteudo(fechada + "/planilha.xls"), testsupport::planilhaAnterior("antigo"));
    }

    // A path whose target is a folder: nothing is left behind.
    QDir(dir.path()).mkdir("pasta.xls");
    EXPECT_THROW(book->saveAs(dir.filePath("pasta.xls")), SpreadsheetError);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // The message names the file and the system's reason: a folder that
    // takes no file (also for root), and a write cut short over an earlier
    // file (a file size limit stands in for a full disk), which stays as it
    // was, with no temporary file beside it.
    auto motivo = [&](const QString& path) {
        try {
            book->saveAs(path);
        } catch (const SpreadsheetError& e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_EQ(motivo("/sys/planilha.xls"),
              QString::fromUtf8("Não foi possível salvar a planilha em \"/sys/planilha.xls\".\r\rPermissão negada."));
    const QString antigo = dir.filePath("antigo.xls");
    testsupport::escreve(antigo, testsupport::planilhaAnterior("antigo"));
    {
        const FileSizeLimit limite(1024);
        EXPECT_EQ(motivo(antigo), QString::fromUtf8("Não foi possível salvar a planilha em \"%1\".\r\rArquivo grande demais.")
                                      .arg(antigo));
    }
    EXPECT_EQ(testsupport::conteudo(antigo), testsupport::planilhaAnterior("antigo"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"antigo.xls"});
    book->close();
}

TEST(CalcBridge, MissingLibreOfficeIsNamedInPortuguese)
{
    {
        EnvVar modulo("MORVA_CALC_MODULE", "/nao/existe/libmorva_calc.so");
        try {
            SpreadsheetApp::start();
            FAIL() << "iniciou sem o módulo";
        } catch (const SpreadsheetError& e) {
            EXPECT_TRUE(e.message().startsWith(calcMissingMessage())) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains("LibreOffice Calc"));
        }
    }
    NEED_CALC(calc);   // the module itself must be there for the next case
    EnvVar programa("MORVA_SOFFICE", "/nao/existe/soffice.bin");
    try {
        SpreadsheetApp::start();
        FAIL() << "iniciou sem o LibreOffice";
    } catch (const SpreadsheetError& e) {
        EXPECT_TRUE(e.message().startsWith(calcMissingMessage())) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("/nao/existe/soffice.bin"));
    }
}

TEST(CalcBridge, CellAddresses)
{
    struct Caso { const char* address; int row, column; };
    for (const Caso& c : {Caso{"A1", 1, 1}, Caso{"AF1", 1, 32}, Caso{"a7", 7, 1}, Caso{"$Z$26", 26, 26},
                          Caso{"AA100", 100, 27}, Caso{"XFD1", 1, 16384}}) {
        int row = 0, column = 0;
        ASSERT_TRUE(parseCellAddress(c.address, &row, &column)) << c.address;
        EXPECT_EQ(row, c.row) << c.address;
        EXPECT_EQ(column, c.column) << c.address;
        EXPECT_EQ(columnLetters(column), QString(c.address).remove('$').toUpper().remove(QRegularExpression("[0-9]")));
    }
    int row = 0, column = 0;
    for (const char* bad : {"", "1A", "A0", "A", "A1B", "ABCD1"})
        EXPECT_FALSE(parseCellAddress(bad, &row, &column)) << bad;
}

} // namespace
