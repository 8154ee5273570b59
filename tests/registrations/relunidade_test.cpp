// The budget-unit diagnostic: the unit's SAGRES code, the commitments of
// other entities under the unit, the typed unit bound as text, the PDF.

#include <QFontMetrics>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "dbscript/dbscript.h"
#include "platform/db.h"
#include "platform/report/layout.h"
#include "platform/report/output.h"
#include "registrations/RelatorioUnidade.h"
#include "registrations/URelUnidade.h"
#include "harness.h"
#include "testdb.h"

namespace {

// Each test gets a fresh accounting database in its own temporary directory, seeded with the same
// three entities (only 1 and 2 have a CODAUDESP), three units, three sheets and three commitments.
class RelUnidade : public ::testing::Test {
protected:
    void SetUp() override
    {
        // freshAccountingDb yields an empty path on failure, and the fatal assertion in SetUp then
        // keeps the test body from running against a missing database.
        banco = testsupport::freshAccountingDb(pasta.path());
        ASSERT_FALSE(banco.isEmpty());
        {
            // The inner block ends the seeding handle's lifetime right after the inserts, before
            // conexao is pointed at the same file.
            testsupport::OpenDb db(banco);
            // All three DESPES rows have CODLO_ANT 0201001, but their sheets 10, 20 and 30 belong
            // to entities 1, 2 and 3. QUIVA_GESTOR ties agent 1 (CPF 11122233344) to unit '20100'.
            // Each insert is asserted with its SQL as the message, so a schema mismatch names the
            // failing row.
            for (const char* sql : {
                     "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA', 201)",
                     "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CAMARA', 202)",
                     "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (3, 'SEM CODIGO')",
                     "INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('0201001', 'SECRETARIA DE EDUCACAO')",
                     "INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('0301001', 'GABINETE')",
                     "INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('0401001', 'SEM FICHAS')",
                     "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO) VALUES (10, 1, '0201001')",
                     "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, BALCO) VALUES (20, 2, '0301001', '321101')",
                     "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO) VALUES (30, 3, '0301001')",
                     // Under 0201001: one of its own entity, one of the council, one of an entity without code.
                     "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODLO_ANT, VADEM, DATAE) VALUES (1, 101, 10, '0201001', 10, '2024-02-01')",
                     "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODLO_ANT, VADEM, DATAE) VALUES (2, 102, 20, '0201001', 10, '2024-02-01')",
                     "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODLO_ANT, VADEM, DATAE) VALUES (3, 103, 30, '0201001', 10, '2024-02-01')",
                     "INSERT INTO QUIVA_AGENTEPOLITICO (CODIGO, CPF, NOME) VALUES (1, '11122233344', 'GESTOR')",
                     "INSERT INTO QUIVA_GESTOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (1, 1, '20100')",
                 })
                ASSERT_TRUE(db.exec(sql)) << sql;
        }
        conexao.setDatabase(banco);
        conexao.setCredentials({dbscript::defaultUser(), dbscript::defaultPassword()});
    }
    void TearDown() override { conexao.close(); }

    // pasta is declared first, so it is destroyed after banco and conexao; TearDown has already
    // closed conexao by then.
    QTemporaryDir pasta;
    QString banco;
    platform::Connection conexao{"relunidade_test"};
};

using testsupport::textoPdf;

} // namespace

// Worked out: of the three commitments under 0201001, 101 is entity 1's own and 103 belongs to
// entity 3, which has no code. Only 102 remains, from entity 2, with SAGRES 202 and PODER "02".
// The head "Entidadae" is matched exactly as the layout spells it.
TEST_F(RelUnidade, ListsTheCommitmentsOfOtherEntitiesAsPdf)
{
    RelatorioUnidade rel(conexao);
    ASSERT_EQ(rel.prepara("0201001"), QString());
    ASSERT_EQ(rel.cdsRel.RecordCount(), 1) << "own entity and entity without code are left out";
    EXPECT_EQ(rel.cdsRel.FieldByName("EMPENHO").AsInteger(), 102);
    EXPECT_EQ(rel.cdsRel.FieldByName("PODER").AsString(), "02");
    EXPECT_EQ(rel.cdsRel.FieldByName("UNI_ORC").AsString(), "20100");
    EXPECT_EQ(rel.cdsRel.FieldByName("SAGRES").AsInteger(), 202);

    const QString pdf = pasta.filePath("rel.pdf");
    platform::report::writePdf(platform::report::layoutReport(*rel.relatorio), pdf);
    const QString texto = textoPdf(pdf);
    for (const char* esperado : {"Empenhos Com Unidade Orçamentária Diferente no Exercício Atual", "Entidadae",
                                 "Unidade Orc.", "CPF Agente", "102", "SECRETARIA DE EDUCACAO", "11122233344"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // With at least one line printed, the empty-report notice must not appear.
    EXPECT_FALSE(texto.contains(QString::fromUtf8("Nenhuma informação encontrada")));
}

// The layout names Tahoma, which prints in Liberation Sans: a unit name and
// a CPF as long as their columns take, the title and the heads print whole.
TEST_F(RelUnidade, TheLongestValuesOfItsColumnsPrintWhole)
{
    // The longer name, a CPF with punctuation and a nine-digit commitment number stretch their
    // columns. Each must come back as one whole text item, so any truncation or wrapping fails the
    // contains check.
    const QString nome = QString::fromUtf8("SECRETARIA MUNICIPAL DE EDUCAÇÃO, CULTURA, ESPORTES E LAZER");
    {
        testsupport::OpenDb db(banco);
        ASSERT_TRUE(db.exec(QStringLiteral("UPDATE TABUNIDADE SET NOME = '%1' WHERE CODLO = '0201001'").arg(nome)));
        ASSERT_TRUE(db.exec("UPDATE QUIVA_AGENTEPOLITICO SET CPF = '111.222.333-44' WHERE CODIGO = 1"));
        ASSERT_TRUE(db.exec("UPDATE DESPES SET NEMPG = 999999999 WHERE PKEMP = 2"));
    }
    RelatorioUnidade rel(conexao);
    ASSERT_EQ(rel.prepara("0201001"), QString());
    const platform::report::Document doc = platform::report::layoutReport(*rel.relatorio);
    // A single page is required so that "Página 1 de 1" is expected and all texts are read from
    // doc.pages[0].
    ASSERT_EQ(doc.pages.size(), 1);
    const QStringList textos = doc.pages[0].texts();
    for (const QString& esperado : {nome, QStringLiteral("111.222.333-44"), QStringLiteral("999999999"),
                                    QString::fromUtf8("Empenhos Com Unidade Orçamentária Diferente no Exercício Atual"),
                                    QStringLiteral("Entidadae"), QStringLiteral("Unidade Orc."),
                                    QStringLiteral("CPF Agente"), QString::fromUtf8("Página 1 de 1")})
        EXPECT_TRUE(textos.contains(esperado)) << esperado.toStdString() << "\n"
                                               << textos.join('\n').toStdString();
}

TEST_F(RelUnidade, UnitWithoutSheetsOrTypedQuoteFindsNoEntity)
{
    RelatorioUnidade rel(conexao);
    // 0401001 has no sheet, so no entity is found. The second value carries quotes and an OR
    // clause, yet it gets the same message with the text echoed back, so it is compared as one
    // literal code.
    for (const QString& u : {QStringLiteral("0401001"), QStringLiteral("0201001' OR '1'='1")})
        EXPECT_EQ(rel.prepara(u), QString::fromUtf8("Nenhuma Entidade Localizada para o Código ( ") + u + " )");
    // The whole code is compared: a prefix is no match.
    EXPECT_FALSE(rel.prepara("02010").isEmpty());
}

TEST_F(RelUnidade, UnitWhoseCommitmentsAreAllItsOwnPrintsNoLines)
{
    RelatorioUnidade rel(conexao);
    // prepara succeeds because sheets 20 and 30 name 0301001. No seeded commitment has CODLO_ANT
    // 0301001, though, so the result has zero lines.
    ASSERT_EQ(rel.prepara("0301001"), QString());
    EXPECT_EQ(rel.cdsRel.RecordCount(), 0);
    // The page says so instead of staying blank under the heads.
    const QString pdf = pasta.filePath("vazio.pdf");
    platform::report::writePdf(platform::report::layoutReport(*rel.relatorio), pdf);
    const QString texto = textoPdf(pdf);
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Nenhuma informação encontrada"))) << texto.toStdString();
    // The column heads still print above the notice.
    EXPECT_TRUE(texto.contains("Entidadae"));
}

// The dialog is as wide as its caption, the report's long name, plus the
// title bar's icon and buttons: the name is not cut.
TEST_F(RelUnidade, TheDialogFitsItsCaption)
{
    // The dialog is shown before measuring, so width() is the laid-out width.
    TfrmRelUnidade tela(conexao, nullptr);
    tela.show();
    QFont negrito = tela.font();
    negrito.setBold(true);
    // The caption is measured in the dialog's font made bold, and the width must exceed it by more
    // than 100 pixels.
    EXPECT_GT(tela.width(), QFontMetrics(negrito).horizontalAdvance(tela.windowTitle()) + 100);
}
