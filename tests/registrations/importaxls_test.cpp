// The court revenue table importer: the same sheet as .xlsx and .xls gives
// the same table file; every used row is read; a missing or unreadable
// workbook leaves the old table in place.

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "../platform/fpc/packetpeer.h"
#include "installation.h"
#include "zipfixture.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/packet.h"
#include "platform/ui/messagebox.h"
#include "registrations/UImportaXLS.h"
#include "packets.h"

using platform::ui::RecordingSink;

namespace {

const QString kFixtureXls = QStringLiteral(MORVA_SOURCE_DIR) + "/tests/registrations/fixtures/receitaorc.xls";
const QString kLonga = QString::fromUtf8("Descrição longa ") + QString(290, QLatin1Char('x'));

// The sheet of fixtures/make_receitaorc_xls.py.
struct Celula { int linha; int coluna; QVariant valor; };
QList<Celula> celulasReceitas()
{
    return {
        {1, 1, QString::fromUtf8("TABELA INTERNA - RECEITAS ORÇAMENTÁRIAS")},
        {7, 1, QString::fromUtf8("CÓDIGO")}, {7, 2, QString::fromUtf8("ESPECIFICAÇÃO")}, {7, 3, "TIPO"},
        {8, 1, "1.0.0.0.00.0.0"}, {8, 2, "Receitas Correntes"}, {8, 3, "S"},
        {9, 1, "1.1.0.0.00.0.0"}, {9, 2, QString::fromUtf8("Impostos, Taxas e Contribuições de Melhoria")}, {9, 3, "S"},
        {10, 1, "1.1.1.2.50.0.1"}, {10, 2, QString::fromUtf8("Imposto sobre a Propriedade Predial – Principal")},
        {10, 3, "A"},
        {11, 1, 11125001.0}, {11, 2, QString::fromUtf8("Código numérico")}, {11, 3, "A"},
        {12, 2, QString::fromUtf8("sem código")}, {12, 3, "A"},
        {13, 1, "   "}, {13, 2, QString::fromUtf8("só brancos")}, {13, 3, "A"},
        {14, 1, "9.1.1.1.25.0.1"}, {14, 2, kLonga}, {14, 3, "AB"},
        {2750, 1, "7.9.9.9.99.0.0"}, {2750, 2, "Depois da linha 2748"}, {2750, 3, "A"},
    };
}

QString escapaXml(const QString& t)
{
    return t.toHtmlEscaped();
}

QByteArray folhaXlsx(const QList<Celula>& celulas)
{
    QString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                  "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    int linhaAberta = 0;
    for (const Celula& c : celulas) {
        if (c.linha != linhaAberta) {
            if (linhaAberta)
                xml += "</row>";
            xml += QString("<row r=\"%1\">").arg(c.linha);
            linhaAberta = c.linha;
        }
        const QString ref = QString(QChar('A' + c.coluna - 1)) + QString::number(c.linha);
        if (c.valor.typeId() == QMetaType::Double)
            xml += QString("<c r=\"%1\"><v>%2</v></c>").arg(ref).arg(c.valor.toDouble(), 0, 'f', 0);
        else
            xml += QString("<c r=\"%1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">%2</t></is></c>")
                       .arg(ref, escapaXml(c.valor.toString()));
    }
    xml += "</row></sheetData></worksheet>";
    return xml.toUtf8();
}

void escreveXlsx(const QString& caminho, const QList<Celula>& celulas)
{
    const testsupport::ZipParts partes = {
        {"[Content_Types].xml",
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>"},
        {"xl/workbook.xml",
         "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
         "<sheet name=\"Receitas 2022\" sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"Outra\" sheetId=\"2\" r:id=\"rId2\"/>"
         "</sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"worksheet\" Target=\"worksheets/sheet1.xml\"/>"
         "<Relationship Id=\"rId2\" Type=\"worksheet\" Target=\"worksheets/sheet2.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", folhaXlsx(celulas)},
        {"xl/worksheets/sheet2.xml", folhaXlsx({{1, 1, "segunda"}})},
    };
    testsupport::writeZip(caminho, partes);
}

QByteArray conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ImportaXLS : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::TempInstallation::Options opcoes;
        opcoes.currentDb = opcoes.previousDb = opcoes.pcaspDb = false;
        inst = std::make_unique<testsupport::TempInstallation>(opcoes);
        ASSERT_TRUE(inst->isValid());
        inst->exportProgramDir();
        tabdef = inst->rootDir() + "TABDEF";
        saida = tabdef + "/MORVA_RECEITAORC_2024.XML";   // named with the exercise
        xlsx = trabalho.filePath("MORVA_RECEITAORC_2024.xlsx");
        escreveXlsx(xlsx, celulasReceitas());
    }

    // Runs the dialog's "Gerar Arquivos XML" on a workbook.
    bool importa(const QString& planilha)
    {
        TfrmImportaXLS dlg;
        dlg.show();
        dlg.Mexer = exercicio;
        dlg.edCaminho->setText(planilha);
        progresso = -1;
        const bool ok = dlg.BitAgisClick();
        progresso = dlg.RzProgressBar1->value();
        maximo = dlg.RzProgressBar1->maximum();
        return ok;
    }

    void escreveTabelaAntiga()
    {
        platform::DataPacket p;
        p.fields = {testsupport::textField("CODIGO", 30)};
        p.rows = {{0, {"ANTIGA"}}};
        platform::writeXmlPacketFile(saida, p);
        antiga = conteudo(saida);
    }

    QTemporaryDir trabalho;
    std::unique_ptr<testsupport::TempInstallation> inst;
    QString tabdef, saida, xlsx;
    QByteArray antiga;
    int progresso = 0, maximo = 0;
    QString exercicio = QStringLiteral("2024");
    RecordingSink caixas;
};

} // namespace

TEST_F(ImportaXLS, XlsxAndXlsGiveTheSameTableFile)
{
    ASSERT_TRUE(importa(xlsx));
    ASSERT_EQ(caixas.texts(), QStringList({"Arquivos Gerados Com Sucesso!"}));
    const QByteArray deXlsx = conteudo(saida);
    ASSERT_FALSE(deXlsx.isEmpty());
    EXPECT_EQ(progresso, 2750 - 7);
    EXPECT_EQ(maximo, 2750 - 7);

    QFile::remove(saida);
    ASSERT_TRUE(importa(kFixtureXls));
    EXPECT_EQ(conteudo(saida), deXlsx);
    EXPECT_EQ(QDir(tabdef).entryList({"*.XML"}, QDir::Files), QStringList({"MORVA_RECEITAORC_2024.XML"}));
}

TEST_F(ImportaXLS, TableHoldsEveryUsedRowFromRowEight)
{
    ASSERT_TRUE(importa(xlsx));
    const platform::DataPacket p = platform::readPacketFile(saida);
    ASSERT_EQ(p.fields.size(), 3);
    const int tamanhos[] = {30, 255, 1};
    const char* nomes[] = {"CODIGO", "DESCRICAO", "TIPO"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.fields[i].name, nomes[i]);
        EXPECT_EQ(p.fields[i].size, tamanhos[i]);
    }
    QStringList codigos;
    for (const platform::PacketRow& r : p.rows)
        codigos << r.values.value(0).toString();
    // Blank first columns are skipped; the row after 2748 is kept.
    EXPECT_EQ(codigos, QStringList({"1.0.0.0.00.0.0", "1.1.0.0.00.0.0", "1.1.1.2.50.0.1", "11125001",
                                    "9.1.1.1.25.0.1", "7.9.9.9.99.0.0"}));
    EXPECT_EQ(p.rows[0].values.value(2).toString(), "S");
    EXPECT_EQ(p.rows[2].values.value(1).toString(),
              QString::fromUtf8("Imposto sobre a Propriedade Predial – Principal"));
    EXPECT_EQ(p.rows[4].values.value(1).toString(), kLonga.left(255));
    EXPECT_EQ(p.rows[4].values.value(2).toString(), "A");

    if (fpcpeer::available()) {
        QString erro;
        const auto linhas = fpcpeer::dumpRows(saida, &erro);
        ASSERT_EQ(linhas.size(), 6) << erro.toStdString();
        EXPECT_EQ(linhas[2].value("DESCRICAO"), QString::fromUtf8("Imposto sobre a Propriedade Predial – Principal"));
    }
}

TEST_F(ImportaXLS, AnExerciseOfOtherThanFourDigitsWritesNothing)
{
    for (const char* ano : {"", "24", "../x", "20245"}) {
        caixas.boxes.clear();
        exercicio = QString::fromUtf8(ano);
        EXPECT_FALSE(importa(xlsx));
        ASSERT_EQ(caixas.texts(), QStringList({QString::fromUtf8("O Exercício (%1) não é Válido!").arg(exercicio)}));
    }
    EXPECT_TRUE(QDir(tabdef).entryList(QDir::Files).isEmpty());
}

TEST_F(ImportaXLS, MissingWorkbookLeavesTheOldTable)
{
    escreveTabelaAntiga();
    for (const QString& caminho : {trabalho.filePath("ausente.xlsx"), QString()}) {
        caixas.boxes.clear();
        EXPECT_FALSE(importa(caminho));
        ASSERT_EQ(caixas.texts(), QStringList({QString::fromUtf8("Arquivo Não Localizado, Importação Cancelada!!!")}));
        EXPECT_EQ(conteudo(saida), antiga);
    }
}

TEST_F(ImportaXLS, UnreadableWorkbookLeavesTheOldTable)
{
    escreveTabelaAntiga();
    const QByteArray bom = conteudo(xlsx);
    struct Caso { const char* nome; QByteArray dados; };
    const Caso casos[] = {
        {"cortado.xlsx", bom.left(bom.size() / 2)},
        {"vazio.xls", QByteArray()},
        {"texto.xls", "isto não é uma planilha"},
        {"danificado.xls", conteudo(QStringLiteral(MORVA_SOURCE_DIR)
                                    + "/tests/fuzz/reproducers/workbook/freexl-iconv-stack-underflow.xls")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString caminho = trabalho.filePath(c.nome);
        platform::writeFileSafely(caminho, c.dados);
        EXPECT_THROW(importa(caminho), platform::Error);
        EXPECT_EQ(conteudo(saida), antiga);
        EXPECT_TRUE(caixas.boxes.isEmpty());
    }
    EXPECT_EQ(QDir(tabdef).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(ImportaXLS, ReplacesTheTableWhateverTheCaseOfItsName)
{
    platform::DataPacket p;
    p.fields = {testsupport::textField("CODIGO", 30)};
    p.rows = {{0, {"ANTIGA"}}};
    const QString minusculo = tabdef + "/morva_receitaorc_2024.xml";
    platform::writeXmlPacketFile(minusculo, p);
    ASSERT_TRUE(importa(xlsx));
    EXPECT_EQ(QDir(tabdef).entryList({"*.xml", "*.XML"}, QDir::Files),
              QStringList({"morva_receitaorc_2024.xml"}));
    EXPECT_EQ(platform::readPacketFile(minusculo).rows.size(), 6);
}

TEST_F(ImportaXLS, OutputFolderIsTheTableDefinitionFolder)
{
    TfrmImportaXLS dlg;
    EXPECT_EQ(dlg.windowTitle(), "Importador XLS para XML");
    dlg.show();
    EXPECT_EQ(QDir(dlg.edSalvar->text()).canonicalPath(), QDir(tabdef).canonicalPath());
    EXPECT_FALSE(dlg.edSalvar->isEnabled());
    EXPECT_TRUE(dlg.edCaminho->text().isEmpty());
}
