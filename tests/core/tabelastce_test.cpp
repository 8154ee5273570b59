// The court code tables of the table-definition folder: the loading rule,
// the built-in tables written when a file is missing, and the files' form.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "../platform/fpc/packetpeer.h"
#include "core/uTabelasTCE.h"
#include "installation.h"
#include "platform/dataset/clientdataset.h"
#include "platform/files.h"
#include "platform/packet.h"
#include "packets.h"

using platform::ClientDataSet;

namespace {

// The en dash (U+2013) is built from its code point so the source file's encoding cannot change
// it. The built-in descriptions use it in some rows and a plain hyphen in others, and the tests
// compare both forms exactly.
const QString kEnDash = QString(QChar(0x2013));

// Reads a field of the dataset's current record as trimmed text, so padding in fixed-size fields
// does not affect any comparison.
QString valor(ClientDataSet& cds, const char* campo)
{
    return cds.FieldByName(QString::fromLatin1(campo)).AsString().trimmed();
}

// One table with built-in rows: its enum value, the file name it is written under, its row count,
// its first and last codes in code order, and the UTF-8 description of its last row.
struct CasoPadrao {
    TabelaTCE tabela;
    const char* arquivo;
    int linhas;
    const char* primeiro;
    const char* ultimo;
    const char* ultimaDescricao;
};

// The revenue and expense tables each span codes 51 to 79, which is 29 codes. Three of them (58,
// 59 and 75) are unused, which leaves the 26 rows counted here.
const CasoPadrao kCasosPadrao[] = {
    {TabelaTCE::ReceitaExtra, "MORVA_RECEITAEXT_2015.XML", 26, "10000051", "10000079", "Cauções"},
    {TabelaTCE::DespesaExtra, "MORVA_DESPESAEXT_2015.XML", 26, "20000051", "20000079", "Cauções"},
    {TabelaTCE::FonteRecurso, "MORVA_FONTE_RECURSO_2020.XML", 23, "05", "99", "Outras Fontes"},
};

// Description of a code in a table file as written (not through a dataset).
QString descricaoNoArquivo(const QString& caminho, const QString& codigo)
{
    // Reads the file with the platform's packet reader and walks its rows in stored order, so no
    // dataset sorting or field handling is involved.
    const platform::DataPacket p = platform::readPacketFile(caminho);
    const int c = p.indexOf("CODIGO");
    const int d = p.indexOf("DESCRICAO");
    for (const platform::PacketRow& r : p.rows)
        if (r.values.value(c).toString().trimmed() == codigo)
            return r.values.value(d).toString().trimmed();
    // An empty result means the code is not in the file. The unused-item check relies on this.
    return {};
}

} // namespace

// In a fresh folder, load-or-create must write each table as an XML text packet and fill the
// dataset. A second dataset that only loads must then see the same rows.
TEST(TabelasTCE, FreshFolderWritesEachBuiltInTableInXmlForm)
{
    for (const CasoPadrao& caso : kCasosPadrao) {
        SCOPED_TRACE(caso.arquivo);
        QTemporaryDir pasta;
        ClientDataSet cds("cdsDados");
        // The folder starts without the file, so the call below goes down the creation path and
        // not the loading one.
        ASSERT_FALSE(ExisteTabelaTCE(caso.tabela, pasta.path()));
        ASSERT_TRUE(CarregaOuCriaTabelaTCE(cds, caso.tabela, pasta.path()));

        const QString caminho = pasta.filePath(caso.arquivo);
        ASSERT_TRUE(QFile::exists(caminho));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The written file must be XML text, even though the loader also accepts the binary packet
        // form (see LoadingRule).
        EXPECT_FALSE(platform::isBinaryPacket(bytes));
        EXPECT_TRUE(bytes.contains("<DATAPACKET Version=\"2.0\">"));

        // The dataset that created the file is filled as well and sits on its lowest code first.
        EXPECT_EQ(cds.RecordCount(), caso.linhas);
        EXPECT_EQ(valor(cds, "CODIGO"), caso.primeiro);
        // Last() moves to the highest code, for example 10000079 for the revenue table.
        cds.Last();
        EXPECT_EQ(valor(cds, "CODIGO"), caso.ultimo);
        EXPECT_EQ(valor(cds, "DESCRICAO"), QString::fromUtf8(caso.ultimaDescricao));

        // Read back from the file by a fresh dataset, in code order.
        ClientDataSet relido;
        // CarregaTabelaTCE only loads and never writes. It succeeds here only because the call
        // above left the file behind.
        ASSERT_TRUE(CarregaTabelaTCE(relido, caso.tabela, pasta.path()));
        EXPECT_EQ(relido.RecordCount(), caso.linhas);
        EXPECT_EQ(valor(relido, "CODIGO"), caso.primeiro);
        // These are the field definitions as read back from the written file: CODIGO with size 256
        // and DESCRICAO as a fixed string.
        EXPECT_EQ(relido.FieldByName("CODIGO").Size(), 256);
        EXPECT_EQ(relido.FieldByName("DESCRICAO").DataType(), platform::FieldType::FixedString);
    }
}

// Each dash must reach the file as written: en dashes stay en dashes and plain hyphens stay
// hyphens.
TEST(TabelasTCE, BuiltInRowsKeepTheirDashes)
{
    QTemporaryDir pasta;
    ClientDataSet receita, despesa, fonte;
    ASSERT_TRUE(CarregaOuCriaTabelaTCE(receita, TabelaTCE::ReceitaExtra, pasta.path()));
    ASSERT_TRUE(CarregaOuCriaTabelaTCE(despesa, TabelaTCE::DespesaExtra, pasta.path()));
    ASSERT_TRUE(CarregaOuCriaTabelaTCE(fonte, TabelaTCE::FonteRecurso, pasta.path()));
    const QString rec = pasta.filePath("MORVA_RECEITAEXT_2015.XML");
    const QString des = pasta.filePath("MORVA_DESPESAEXT_2015.XML");
    const QString fon = pasta.filePath("MORVA_FONTE_RECURSO_2020.XML");

    struct Caso { QString arquivo; const char* codigo; QString descricao; };
    // Expense 20000067 has plain hyphens while revenue 10000067 has en dashes. A writer that
    // turned every dash into one form would therefore fail one of the two.
    const Caso casos[] = {
        {rec, "10000053", "Consignações " + kEnDash + " ISS"},
        {rec, "10000067", "Consignações " + kEnDash + " INSS (Educação " + kEnDash + " demais)"},
        {rec, "10000070", "Consignações Previdenciárias " + kEnDash + " Saúde"},
        {rec, "10000074", "Consignações " + kEnDash + " Previdência Própria (Demais)"},
        {des, "20000053", "Consignações " + kEnDash + " ISS"},
        {des, "20000067", "Consignações - INSS (Educação - demais)"},
        {des, "20000070", "Consignações - Previdência Própria (Saúde)"},
        {fon, "22", "Recursos do Programa Dinheiro Direto na Escola " + kEnDash + " PDDE"},
        {fon, "13", "Recursos Ordinários - (Não vinculados)"},
    };
    // The code is streamed into the failure message so a failing row can be identified.
    for (const Caso& c : casos)
        EXPECT_EQ(descricaoNoArquivo(c.arquivo, c.codigo), c.descricao) << c.codigo;

    // Items 58, 59 and 75 are not used.
    for (const char* ausente : {"10000058", "10000059", "10000075"})
        EXPECT_TRUE(descricaoNoArquivo(rec, ausente).isEmpty()) << ausente;
}

// A separate Free Pascal reader must read the same files and get the same rows. The test is
// skipped when fpc is absent.
TEST(TabelasTCE, FreePascalReadsTheBuiltInTables)
{
    if (!fpcpeer::available())
        GTEST_SKIP() << "fpc is not installed";
    // One folder is enough for all three tables because each table has its own file name.
    QTemporaryDir pasta;
    for (const CasoPadrao& caso : kCasosPadrao) {
        SCOPED_TRACE(caso.arquivo);
        ClientDataSet cds;
        ASSERT_TRUE(CarregaOuCriaTabelaTCE(cds, caso.tabela, pasta.path()));
        QString erro;
        // Each returned row is looked up by column name. erro is filled when the peer cannot read
        // the file.
        const auto linhas = fpcpeer::dumpRows(pasta.filePath(caso.arquivo), &erro);
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        ASSERT_EQ(linhas.size(), caso.linhas);
        EXPECT_EQ(linhas.first().value("CODIGO").trimmed(), caso.primeiro);
        EXPECT_EQ(linhas.last().value("CODIGO").trimmed(), caso.ultimo);
        EXPECT_EQ(linhas.last().value("DESCRICAO").trimmed(), QString::fromUtf8(caso.ultimaDescricao));
        // The revenue rows start at 51. Codes 51 to 72 are 22 codes, and without 58 and 59 that
        // leaves 20 rows, so item 72 is the 20th row, at index 19.
        if (caso.tabela == TabelaTCE::ReceitaExtra) {
            // item 72, with two en dashes
            EXPECT_EQ(linhas[19].value("DESCRICAO").trimmed(),
                      "Consignações " + kEnDash + " Previdência Própria (Educação " + kEnDash + " demais)");
        }
    }
}

// Covers the loading rule: a missing file fails without touching the dataset, the name match
// ignores case, binary packets load, and rows are ordered by their key columns.
TEST(TabelasTCE, LoadingRule)
{
    QTemporaryDir pasta;
    ClientDataSet cds;
    // The dataset holds one known record, so the failing loads below can be shown to leave it open
    // and unchanged.
    cds.AddFieldDef("CODIGO", platform::FieldType::String, 10);
    cds.CreateDataSet();
    cds.Append();
    cds.FieldByName("CODIGO").setAsString("ANTES");
    cds.Post();

    // Missing file: the dataset stays as it is; the budget-revenue table has
    // no built-in rows, so nothing is written either.
    EXPECT_FALSE(CarregaTabelaTCE(cds, TabelaTCE::ReceitaOrcamentaria, pasta.path()));
    // Load-or-create also fails here, because the budget-revenue table has no built-in rows to
    // fall back on.
    EXPECT_FALSE(CarregaOuCriaTabelaTCE(cds, TabelaTCE::ReceitaOrcamentaria, pasta.path()));
    EXPECT_TRUE(cds.Active());
    EXPECT_EQ(valor(cds, "CODIGO"), "ANTES");
    // The folder is still empty, which shows nothing was written for a table without built-in
    // rows.
    EXPECT_TRUE(QDir(pasta.path()).isEmpty());

    // A binary packet under a lower-case name loads, ordered by code, on its
    // first row.
    platform::DataPacket p;
    p.fields = {testsupport::textField("CODIGO", 30),
                testsupport::textField("DESCRICAO", 255),
                testsupport::textField("TIPO", 1)};
    // The rows are stored out of order. Sorted by code, as text or as numbers alike, they become
    // 1, 11, 1112.
    p.rows = {{0, {"1112", "Impostos", "A"}}, {0, {"1", "Receitas Correntes", "S"}},
              {0, {"11", "Impostos, Taxas", "S"}}};
    // The lower-case name and the binary form show that the file name is matched without regard to
    // case and that either packet form loads.
    platform::writeFileSafely(pasta.filePath("morva_receitaorc_2022.xml"), platform::writeBinaryPacket(p));
    ASSERT_TRUE(ExisteTabelaTCE(TabelaTCE::ReceitaOrcamentaria, pasta.path()));
    ASSERT_TRUE(CarregaTabelaTCE(cds, TabelaTCE::ReceitaOrcamentaria, pasta.path()));
    EXPECT_EQ(cds.RecordCount(), 3);
    // After loading, the dataset sits on its first record.
    EXPECT_EQ(cds.RecNo(), 1);
    EXPECT_EQ(valor(cds, "CODIGO"), "1");
    cds.Last();
    EXPECT_EQ(valor(cds, "CODIGO"), "1112");

    // Sub-elements in element then sub-element order.
    platform::DataPacket s;
    s.fields = {testsupport::textField("ELEMENTO", 2), testsupport::textField("SUB", 2),
                testsupport::textField("DESCRICAO", 60)};
    // The file order is c, b, a. Sorting by ELEMENTO and then SUB gives 30/01 (a), 30/02 (b),
    // 39/01 (c).
    s.rows = {{0, {"39", "01", "c"}}, {0, {"30", "02", "b"}}, {0, {"30", "01", "a"}}};
    platform::writeXmlPacketFile(pasta.filePath("MORVA_SUBELEMDESP_2020.XML"), s);
    ASSERT_TRUE(CarregaTabelaTCE(cds, TabelaTCE::SubElementoDespesa, pasta.path()));
    EXPECT_EQ(valor(cds, "DESCRICAO"), "a");
    cds.Next();
    EXPECT_EQ(valor(cds, "DESCRICAO"), "b");
}

// A file already in the folder is loaded as it is. It is not overwritten, and no built-in file is
// added beside it.
TEST(TabelasTCE, AnExistingFileTakesPrecedenceOverTheBuiltInRows)
{
    QTemporaryDir pasta;
    platform::DataPacket p;
    p.fields = {testsupport::textField("CODIGO", 20), testsupport::textField("DESCRICAO", 80)};
    p.rows = {{0, {"10000099", "Tabela do tribunal"}}};
    // The mixed-case name still counts as the revenue table's file, because the lookup ignores
    // case.
    platform::writeXmlPacketFile(pasta.filePath("Morva_ReceitaExt_2015.Xml"), p);

    ClientDataSet cds;
    ASSERT_TRUE(CarregaOuCriaTabelaTCE(cds, TabelaTCE::ReceitaExtra, pasta.path()));
    EXPECT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(valor(cds, "DESCRICAO"), "Tabela do tribunal");
    // Exactly one file is in the folder: the built-in table was not written under its upper-case
    // name.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 1);
}

// Without a folder argument, the table goes to the TABDEF folder of the program's installation.
TEST(TabelasTCE, DefaultFolderIsTheTableDefinitionFolder)
{
    testsupport::TempInstallation::Options opcoes;
    // No databases are needed, only the installation's folders.
    opcoes.currentDb = opcoes.previousDb = opcoes.pcaspDb = false;
    testsupport::TempInstallation inst(opcoes);
    ASSERT_TRUE(inst.isValid());
    // Points the program directory at the temporary installation, so the default folder resolves
    // inside it.
    inst.exportProgramDir();

    ClientDataSet cds;
    ASSERT_TRUE(CarregaOuCriaTabelaTCE(cds, TabelaTCE::FonteRecurso));
    EXPECT_TRUE(QFile::exists(inst.rootDir() + "TABDEF/MORVA_FONTE_RECURSO_2020.XML"));
}
