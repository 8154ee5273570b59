// Workbook reader: a generated .xlsx and the committed .xls fixture (the same
// sheet, see fixtures/make_receitas_xls.py) give the same cells; named
// sheets; the last used row; missing and corrupt files.

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include "emportugues.h"
#include "platform/errors.h"
#include "platform/workbook.h"
#include "zipfixture.h"

using namespace platform;

namespace {

// The .xls fixture is read from the source tree, whose root comes from the MORVA_SOURCE_DIR macro;
// its .xlsx counterpart is instead generated into the test's temporary directory.
const QString kFixtureXls = QStringLiteral(MORVA_SOURCE_DIR) + "/tests/platform/fixtures/receitas.xls";

using Parts = testsupport::ZipParts;
using testsupport::writeZip;

// The sheet of the .xls fixture, as an Office Open XML package: shared and
// inline strings, numbers, a date by a built-in and a custom format, rows
// without cells between. extraRow adds "FIM" in column A of that row.
Parts receitasXlsx(int extraRow = 0)
{
    // Entry 8 is rich text: its runs are joined and the phonetic rPh run is dropped, giving
    // "Imposto – Propriedade Predial" as checked below. The xml:space="preserve" run keeps its
    // leading space.
    const QByteArray shared =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"11\" uniqueCount=\"11\">"
        "<si><t>TABELA DE RECEITAS</t></si>"                                 // 0
        "<si><t>CÓDIGO</t></si><si><t>DESCRIÇÃO</t></si><si><t>TIPO</t></si>" // 1-3
        "<si><t>1.0.0.0.00.00.00</t></si><si><t>Receitas Correntes</t></si>" // 4-5
        "<si><t>S</t></si><si><t>1.1.1.2.50.01.00</t></si>"                  // 6-7
        "<si><r><t>Imposto </t></r><r><rPr><b/></rPr><t>– Propriedade</t></r>"
        "<r><t xml:space=\"preserve\"> Predial</t></r><rPh><t>x</t></rPh></si>" // 8 rich text
        "<si><t>A</t></si><si><t>Código numérico</t></si>"                   // 9-10
        "<si><t>sem código</t></si></sst>";                                  // 11
    // Rows 2 to 6 have no elements, so the reader must place rows by their r attribute. A10 has no
    // t attribute, so it is the number 11125001. A11 is styled but holds no value, so it reads as
    // null. B12 uses style 2 (dd/mm/yyyy), so serial 45322 becomes 2024-01-31, which is 30 days
    // after serial 45292 (2024-01-01). C12 is a formula-string cell.
    QByteArray sheet =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"
        "<row r=\"7\"><c r=\"A7\" t=\"s\"><v>1</v></c><c r=\"B7\" t=\"s\"><v>2</v></c><c r=\"C7\" t=\"s\"><v>3</v></c></row>"
        "<row r=\"8\"><c r=\"A8\" t=\"s\"><v>4</v></c><c r=\"B8\" t=\"s\"><v>5</v></c><c r=\"C8\" t=\"s\"><v>6</v></c></row>"
        "<row r=\"9\"><c r=\"A9\" t=\"s\"><v>7</v></c><c r=\"B9\" t=\"s\"><v>8</v></c><c r=\"C9\" t=\"s\"><v>9</v></c></row>"
        "<row r=\"10\"><c r=\"A10\"><v>11125001</v></c><c r=\"B10\" t=\"s\"><v>10</v></c><c r=\"C10\" t=\"s\"><v>9</v></c></row>"
        "<row r=\"11\"><c r=\"A11\" s=\"0\"/><c r=\"B11\" t=\"s\"><v>11</v></c></row>"
        "<row r=\"12\"><c r=\"A12\" s=\"0\"><v>2.5</v></c><c r=\"B12\" s=\"2\"><v>45322</v></c><c r=\"C12\" t=\"str\"><v>A</v></c></row>"
        "<row r=\"13\"><c r=\"A13\" t=\"inlineStr\"><is><t>Cauções</t></is></c></row>";
    // The extra row follows row 13 and becomes the last used row: with 3000, rows 14 to 2999 stay
    // empty.
    if (extraRow > 0)
        sheet += QStringLiteral("<row r=\"%1\"><c r=\"A%1\" t=\"inlineStr\"><is><t>FIM</t></is></c></row>")
                     .arg(extraRow).toUtf8();
    sheet += "</sheetData></worksheet>";
    // The second sheet has no XML declaration, and the reader still takes it.
    const QByteArray second =
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>segunda</t></is></c></row></sheetData></worksheet>";
    // A cell's s attribute indexes cellXfs. Index 2 points at custom format 164, a date pattern,
    // which is what makes B12 a date. Index 3 uses built-in format 14.
    const QByteArray styles =
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/>"
        "<numFmt numFmtId=\"165\" formatCode=\"#,##0.00;[Red]\\-#,##0.00\"/></numFmts>"
        "<cellXfs count=\"4\"><xf numFmtId=\"0\"/><xf numFmtId=\"165\"/><xf numFmtId=\"164\"/><xf numFmtId=\"14\"/></cellXfs>"
        "</styleSheet>";
    // The order matters to the tests: index 1 is workbook.xml, which one test removes, and index 5
    // is the data sheet, which several tests replace. Sheets are reached through relationship ids
    // (rId7, rId2) and the file name dados.xml, so the reader must follow workbook.xml.rels
    // instead of guessing file names or order.
    return {
        {"[Content_Types].xml",
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>"},
        {"xl/workbook.xml",
         "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
         "<sheet name=\"Receitas\" sheetId=\"1\" r:id=\"rId7\"/><sheet name=\"Outra\" sheetId=\"2\" r:id=\"rId2\"/>"
         "</sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId2\" Type=\"worksheet\" Target=\"worksheets/sheet2.xml\"/>"
         "<Relationship Id=\"rId7\" Type=\"worksheet\" Target=\"worksheets/dados.xml\"/></Relationships>"},
        {"xl/sharedStrings.xml", shared},
        {"xl/styles.xml", styles},
        {"xl/worksheets/dados.xml", sheet},
        {"xl/worksheets/sheet2.xml", second},
    };
}

class WorkbookTest : public ::testing::Test {
protected:
    QString xlsx(const Parts& parts)
    {
        // The pre-increment gives every package a fresh name, such as p1.xlsx or p2.xlsx, so
        // packages written in one loop do not overwrite each other. All of them go away with the
        // temporary directory.
        const QString path = dir.filePath(QStringLiteral("p%1.xlsx").arg(++count));
        writeZip(path, parts);
        return path;
    }
    QTemporaryDir dir;
    int count = 0;
};

TEST_F(WorkbookTest, XlsxAndXlsGiveTheSameCells)
{
    const Workbook fromXlsx = Workbook::open(xlsx(receitasXlsx()));
    const Workbook fromXls = Workbook::open(kFixtureXls);
    // Both readers must pass the same checks. Coordinates are 1-based, and rows 0 and 14, or
    // column 4, give null instead of an error.
    for (const Workbook* book : {&fromXlsx, &fromXls}) {
        EXPECT_EQ("Receitas", book->sheetName());
        EXPECT_EQ(13, book->rowCount());
        EXPECT_EQ(3, book->columnCount());
        EXPECT_EQ("1.1.1.2.50.01.00", book->text(9, 1));
        EXPECT_EQ("Imposto – Propriedade Predial", book->text(9, 2));
        // A whole number is stored as a double, yet its text has no decimal part.
        EXPECT_EQ(QVariant(11125001.0), book->cell(10, 1));
        EXPECT_EQ("11125001", book->text(10, 1));
        EXPECT_TRUE(book->cell(11, 1).isNull());
        EXPECT_EQ("2.5", book->text(12, 1));
        EXPECT_EQ(QVariant(QDate(2024, 1, 31)), book->cell(12, 2));
        EXPECT_EQ("31/01/2024", book->text(12, 2));
        EXPECT_EQ("Cauções", book->text(13, 1));
        EXPECT_TRUE(book->cell(14, 1).isNull());
        EXPECT_TRUE(book->cell(8, 4).isNull());
        EXPECT_TRUE(book->cell(0, 1).isNull());
    }
    // This compares every cell of the 13×3 used range, which catches differences the spot checks
    // above would miss.
    for (int r = 1; r <= 13; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(fromXlsx.cell(r, c), fromXls.cell(r, c)) << r << "," << c;
}

TEST_F(WorkbookTest, NamedSheet)
{
    for (const QString& path : {xlsx(receitasXlsx()), kFixtureXls}) {
        // "OUTRA" opens the sheet named "Outra", so sheet names match regardless of case. An
        // unknown name throws Error.
        const Workbook book = Workbook::open(path, "OUTRA");
        EXPECT_EQ((QStringList{"Receitas", "Outra"}), book.sheetNames());
        EXPECT_EQ("segunda", book.text(1, 1));
        EXPECT_EQ(1, book.rowCount());
        EXPECT_THROW(Workbook::open(path, "Nenhuma"), Error);
    }
}

TEST_F(WorkbookTest, ReadsToTheLastUsedRow)
{
    // rowCount is the number of the last used row, not the count of rows that hold cells.
    const Workbook book = Workbook::open(xlsx(receitasXlsx(3000)));
    EXPECT_EQ(3000, book.rowCount());
    EXPECT_EQ("FIM", book.text(3000, 1));
    EXPECT_TRUE(book.cell(2999, 1).isNull());
}

TEST_F(WorkbookTest, CellsOutsideTheSheetAreRefused)
{
    // Rows and columns beyond the format's limits (1,048,576 rows, column
    // XFD), overflowing references and rows without a number.
    const QByteArray bad[] = {
        "<row r=\"2000000000\"><c t=\"inlineStr\"><is><t>x</t></is></c></row>",
        "<row r=\"1048577\"><c t=\"inlineStr\"><is><t>x</t></is></c></row>",
        "<row r=\"1\"><c r=\"A2000000000\" t=\"inlineStr\"><is><t>x</t></is></c></row>",
        "<row r=\"1\"><c r=\"XFE1\" t=\"inlineStr\"><is><t>x</t></is></c></row>",
        "<row r=\"1\"><c r=\"ZZZZZZZZZZZZZZ1\" t=\"inlineStr\"><is><t>x</t></is></c></row>",
        "<row r=\"1\"><c r=\"\xC3\x87" "1\" t=\"inlineStr\"><is><t>x</t></is></c></row>",
        "<row r=\"-3\"><c t=\"inlineStr\"><is><t>x</t></is></c></row>",
    };
    // Each case replaces the data sheet. The error has to name the file path, so the user knows
    // which workbook was refused.
    for (const QByteArray& rows : bad) {
        Parts parts = receitasXlsx();
        parts[5].second = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                          "<sheetData>" + rows + "</sheetData></worksheet>";
        const QString path = xlsx(parts);
        try {
            Workbook::open(path);
            ADD_FAILURE() << "no error for " << rows.constData();
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
        }
    }

    // The last cell of the sheet is still read.
    Parts last = receitasXlsx();
    // XFD1048576 is the largest reference the format allows (column 16384), and it is accepted.
    last[5].second = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                     "<row r=\"1048576\"><c r=\"XFD1048576\" t=\"inlineStr\"><is><t>fim</t></is></c></row>"
                     "</sheetData></worksheet>";
    const Workbook book = Workbook::open(xlsx(last));
    EXPECT_EQ("fim", book.text(1048576, 16384));
}

// Peak memory of this process and of the largest child it waited for, in MB.
long peakMegabytes(int who)
{
    // The struct is zero-filled, so a failed getrusage reads as 0 MB. On Linux ru_maxrss is in
    // kilobytes, hence the division by 1024.
    rusage usage {};
    ::getrusage(who, &usage);
    return usage.ru_maxrss / 1024;
}

// A small workbook (some 100 KB) whose 20,000 rows each hold one value in the
// last column, XFD: the cells are kept, not the width of the sheet, so it is
// read in a few hundred MB (widened rows took 1 GB for 2,000 of them and
// ended the program for 20,000).
TEST_F(WorkbookTest, OneValueInTheLastColumnOfManyRowsTakesLittleMemory)
{
    constexpr int kRows = 20000;
    Parts parts = receitasXlsx();
    QByteArray rows;
    for (int r = 1; r <= kRows; ++r)
        rows += QStringLiteral("<row r=\"%1\"><c r=\"XFD%1\"><v>%1</v></c></row>").arg(r).toLatin1();
    parts[5].second = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                      "<sheetData>" + rows + "</sheetData></worksheet>";
    const QString path = xlsx(parts);
    // Only one value per row is stored, so the file stays under 200 KB even though it reaches the
    // last column.
    EXPECT_LT(QFileInfo(path).size(), 200 * 1024);

    // Peak RSS is a high-water mark, so the difference after open is the growth that open itself
    // caused.
    const long before = peakMegabytes(RUSAGE_SELF);
    const Workbook book = Workbook::open(path);
    EXPECT_EQ(kRows, book.rowCount());
    // The width reported is the full 16384 columns, though only the used cells are kept.
    EXPECT_EQ(16384, book.columnCount());
    EXPECT_EQ("1", book.text(1, 16384));
    EXPECT_EQ("20000", book.text(kRows, 16384));
    EXPECT_TRUE(book.cell(kRows, 16383).isNull());
    EXPECT_TRUE(book.cell(kRows + 1, 16384).isNull());
    EXPECT_LT(peakMegabytes(RUSAGE_SELF) - before, 300);
    // RUSAGE_CHILDREN covers waited-for reader processes, such as the program named by
    // MORVA_WORKBOOK_READER below.
    EXPECT_LT(peakMegabytes(RUSAGE_CHILDREN), 400);
}

TEST_F(WorkbookTest, MissingAndCorruptFilesAreRefused)
{
    Parts noWorkbook = receitasXlsx();
    // Index 1 is xl/workbook.xml, so the package loses its sheet list.
    noWorkbook.removeAt(1);
    Parts badSheet = receitasXlsx();
    // Chopping 30 bytes removes "</sheetData></worksheet>" (24) and "</row>" (6), so the XML ends
    // right after row 13's "</c>".
    badSheet[5].second.chop(30);
    QByteArray xls;
    {
        QFile f(kFixtureXls);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        xls = f.readAll();
    }
    QByteArray zip;
    {
        const QString good = xlsx(receitasXlsx());
        QFile f(good);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        zip = f.readAll();
    }
    // This writes arbitrary bytes under a chosen name, which is how the empty, wrong-format and
    // truncated files are made.
    const auto write = [&](const QString& name, const QByteArray& data) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return path;
    };
    // The cases are a missing file, an empty file, semicolon text named .xls, half of a valid zip,
    // the first 700 bytes of the .xls, a package without a workbook, and a truncated sheet.
    const QString paths[] = {
        dir.filePath("ausente.xlsx"),
        write("vazio.xlsx", {}),
        write("texto.xls", "CODIGO;DESCRICAO\n1;x\n"),
        write("cortado.xlsx", zip.left(zip.size() / 2)),
        write("cortado.xls", xls.left(700)),
        xlsx(noWorkbook),
        xlsx(badSheet),
    };
    // Every reason in Portuguese (the XML parser's own texts are English), a
    // damaged part with the line it is damaged at.
    for (const QString& path : paths) {
        try {
            Workbook::open(path);
            ADD_FAILURE() << "no error for " << path.toStdString();
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
            // palavrasEmIngles returns the English words it finds in the message, and none may
            // appear.
            EXPECT_EQ(testsupport::palavrasEmIngles(e.message()), QStringList()) << e.message().toStdString();
        }
    }
    // paths[6] is the truncated sheet. Its message must carry the parser's reason in Portuguese,
    // together with the line number.
    try {
        Workbook::open(paths[6]);
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8("o texto termina antes do fim do documento XML (linha ")))
            << e.message().toStdString();
    }
}

// A damaged .xls may bring FreeXL down (the kept fuzz finding makes it
// underflow a stack buffer): the reader program then ends, not this one, and
// the file is refused with a message. Readers that die, hang up half-way or
// answer garbage stand in for the damage FreeXL meets.
TEST_F(WorkbookTest, AReaderBroughtDownByADamagedXlsGivesAMessage)
{
    // Only the message prefix is checked, since the reason text depends on how the reader process
    // failed.
    const QString finding = QStringLiteral(MORVA_SOURCE_DIR)
        + "/tests/fuzz/reproducers/workbook/freexl-iconv-stack-underflow.xls";
    try {
        Workbook::open(finding);
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível ler a planilha \"%1\": ").arg(finding)))
            << e.message().toStdString();
    }

    // Each fake reader is a shell script made executable by its owner. It stands in for the
    // workbook reader through MORVA_WORKBOOK_READER.
    const auto reader = [&](const QString& name, const QByteArray& script) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + script + "\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return path;
    };
    const struct {
        QString program;
        QString reason;
    } casos[] = {
        {reader("morre.sh", "kill -SEGV $$"), "arquivo danificado (a leitura da planilha foi interrompida)"},
        {reader("aborta.sh", "printf 'MWKB'; exit 1"), "arquivo danificado (a leitura da planilha foi interrompida)"},
        {reader("lixo.sh", "printf 'lixo'"), "arquivo danificado (a leitura da planilha foi interrompida)"},
        {dir.filePath("nao-existe"), "o leitor de planilhas (%1) não pôde ser executado"},
    };
    // qgetenv returns empty both for an unset variable and for an empty one, so an empty saved
    // value is restored by unsetting the variable.
    const QByteArray saved = qgetenv("MORVA_WORKBOOK_READER");
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.program.toStdString());
        qputenv("MORVA_WORKBOOK_READER", QFile::encodeName(caso.program));
        try {
            Workbook::open(kFixtureXls);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            // A reason containing %1 gets the program's path filled in.
            EXPECT_EQ(e.message(), QStringLiteral("Não foi possível ler a planilha \"%1\": %2.")
                                       .arg(kFixtureXls, caso.reason.contains("%1") ? caso.reason.arg(caso.program)
                                                                                     : caso.reason));
        }
    }
    qputenv("MORVA_WORKBOOK_READER", saved);
    if (saved.isEmpty())
        qunsetenv("MORVA_WORKBOOK_READER");
    // Once the variable is restored, the default reader must open the fixture again, so later
    // tests are not left with a fake reader.
    EXPECT_EQ("Receitas", Workbook::open(kFixtureXls).sheetName());
}

} // namespace
