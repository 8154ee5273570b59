/*
 * Unit checks of the shared helpers: text padding and cleanup, rounding, the version string, and
 * the SQL filter builders (one also run against a real database). It also checks message boxes
 * captured by RecordingSink, the missing-help warning, and column sorting on an in-memory dataset.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTemporaryDir>

#include "core/uFuncoes.h"
#include "dbscript/dbscript.h"
#include "instalacao_fixture.h"
#include "platform/dataset/clientdataset.h"
#include "platform/db.h"
#include "platform/ui/messagebox.h"
#include "testdb.h"

TEST(Funcoes, TextRoutines)
{
    // Only digits are kept, then padded or cut on the left. 12.345-6 becomes 123456, padded to
    // 0000123456 for length 10 or cut to its last three digits, 456, for length 3.
    EXPECT_EQ(ZerosEsquerda("12.345-6", 10), "0000123456");
    EXPECT_EQ(ZerosEsquerda("12.345-6", 3), "456");
    EXPECT_EQ(ZerosEsquerda("", 4), "0000");
    EXPECT_EQ(ZerosEsquerda("abc", 0), "");
    EXPECT_TRUE(TextoVazio("   "));
    EXPECT_TRUE(TextoVazio(""));
    EXPECT_FALSE(TextoVazio(" a"));
    EXPECT_TRUE(EhNumero("7"));
    EXPECT_TRUE(EhNumero("345"));
    EXPECT_FALSE(EhNumero("35"));
    EXPECT_FALSE(EhNumero(""));
    EXPECT_FALSE(EhNumero("a"));
    EXPECT_EQ(SomenteDigitos("12.345/0001-6a"), "1234500016");
    EXPECT_EQ(TiraPontos("1.2.3"), "123");
    EXPECT_EQ(TrocaEspacos("a b  c"), "a_b__c");
    EXPECT_EQ(Direita("abcdef", 2), "ef");
    EXPECT_EQ(Direita("ab", 5), "ab");
    // Zero and negative counts both give an empty string.
    EXPECT_EQ(Replica(3, '*'), "***");
    EXPECT_EQ(Replica(0, '*'), "");
    EXPECT_EQ(Replica(-2, '*'), "");
    EXPECT_EQ(RetornaEnter(), "\r");
    EXPECT_EQ(IIFVariant(true, 1, "x").toInt(), 1);
    EXPECT_EQ(IIFVariant(false, 1, "x").toString(), "x");
}

TEST(Funcoes, Arredonda)
{
    testsupport::pinBrazilianFormat();
    // Halves round away from zero: 0.125 gives 0.13, -0.125 gives -0.13 and 2.5 gives 3.
    EXPECT_DOUBLE_EQ(Arredonda(2, 0.125), 0.13);
    EXPECT_DOUBLE_EQ(Arredonda(2, -0.125), -0.13);
    EXPECT_DOUBLE_EQ(Arredonda(2, 1.0051), 1.01);
    // the stored value of 1.005 lies below the half
    EXPECT_DOUBLE_EQ(Arredonda(2, 1.005), 1.0);
    EXPECT_DOUBLE_EQ(Arredonda(0, 2.5), 3.0);
    EXPECT_DOUBLE_EQ(Arredonda(3, 10.0), 10.0);
}

// The version has four dot-separated parts. A blank prefix returns it bare, while a text prefix
// puts the version in parentheses after it.
TEST(Funcoes, VersaoExe)
{
    const QString versao = VersaoExe();
    EXPECT_EQ(versao.count('.'), 3);
    EXPECT_EQ(VersaoExe("   "), versao);
    EXPECT_EQ(VersaoExe("ROV-AD"), "ROV-AD (" + versao + ")");
}

// Terms are split on semicolons, upper-cased and joined with AND. The first term matches the start
// of the value and later ones match anywhere. The first term is trimmed, but the space after a
// semicolon stays inside the pattern, as '% MARIA%' shows. A single quote is doubled.
TEST(Funcoes, FiltroLikeTexts)
{
    EXPECT_EQ(FiltroLike("NOME", "silva;jose"),
              " (Upper(NOME) like 'SILVA%') AND  (Upper(NOME) like '%JOSE%')");
    EXPECT_EQ(FiltroLike("NOME", "silva"), " (Upper(NOME) like 'SILVA%')");
    EXPECT_EQ(FiltroLike("NOME", " ana ; maria"), " (Upper(NOME) like 'ANA%') AND  (Upper(NOME) like '% MARIA%')");
    EXPECT_EQ(FiltroLike("NOME", "d'avila"), " (Upper(NOME) like 'D''AVILA%')");
}

TEST(Funcoes, FiltroLikeWithQuoteFindsTheRow)
{
    QTemporaryDir dir;
    const QString banco = testsupport::freshAccountingDb(dir.path());
    {
        testsupport::OpenDb db(banco);
        db.exec("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'FUNDO D''AVILA')");
        db.exec("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CAMARA DE VEREADORES')");
    }
    platform::Connection c(QStringLiteral("filtrolike"));
    c.setCredentials({dbscript::defaultUser(), dbscript::defaultPassword()});
    c.setDatabase(banco);
    c.open();
    platform::Query q(c);
    // Both terms must match, so only row 1, FUNDO D'AVILA, is returned.
    q.setSql("SELECT EMPRESA FROM TABEMPRESA WHERE" + FiltroLike("NOME", "fundo;d'avila"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.asInteger("EMPRESA"), 1);
    q.next();
    EXPECT_TRUE(q.eof());
    q.close();
    // a quote cannot end the literal and add a condition
    q.setSql("SELECT COUNT(*) AS TOT FROM TABEMPRESA WHERE" + FiltroLike("NOME", "x') OR (1=1"));
    q.open();
    EXPECT_EQ(q.asInteger("TOT"), 0);
}

// An empty list or one with nothing checked gives an empty string. Checked items are ORed in list
// order, an empty item becomes IS NULL and quotes are doubled.
TEST(Funcoes, FiltroCheckList)
{
    QListWidget lista;
    EXPECT_EQ(FiltroCheckList(&lista, "UNIDADE"), "");
    for (const QString& t : {QString("01"), QString(), QString("O'X"), QString("03")}) {
        auto* item = new QListWidgetItem(t, &lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    EXPECT_EQ(FiltroCheckList(&lista, "UNIDADE"), "");
    lista.item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(FiltroCheckList(&lista, "UNIDADE"), "(  UNIDADE IS NULL)");
    lista.item(0)->setCheckState(Qt::Checked);
    lista.item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(FiltroCheckList(&lista, "UNIDADE"),
              "(  UNIDADE = '01' or   UNIDADE IS NULL or   UNIDADE = 'O''X')");
}

TEST(Funcoes, MessageKindsAndMissingHelp)
{
    platform::ui::RecordingSink caixas;
    Mensagem("texto", mtError);
    MensagemBotoes("pergunta", mtConfirmation, platform::ui::btYes | platform::ui::btNo);
    ASSERT_EQ(caixas.boxes.size(), 2);
    EXPECT_EQ(caixas.boxes[0].icon, platform::ui::Icon::Error);
    // Mensagem shows only an OK button, whatever kind is passed.
    EXPECT_EQ(caixas.boxes[0].buttons, platform::ui::btOk);
    EXPECT_EQ(caixas.boxes[1].icon, platform::ui::Icon::Question);
    EXPECT_EQ(caixas.boxes[1].buttons, platform::ui::btYes | platform::ui::btNo);

    QTemporaryDir programa;
    // The program folder points at an empty directory, so the help file is not found and a third
    // box is recorded.
    qputenv("ZUNK_PROGRAM_DIR", programa.path().toUtf8());
    AbreAjuda("::/IDH_Topic30.htm");
    qunsetenv("ZUNK_PROGRAM_DIR");
    ASSERT_EQ(caixas.boxes.size(), 3);
    EXPECT_EQ(caixas.boxes[2].title, "Arquivo de Ajuda");
    EXPECT_EQ(caixas.boxes[2].text,
              QString::fromUtf8("O Arquivo de Ajuda do ZUNK 8.0 (ZUNK9.chm), \r\nNão foi Encontrado, Faça uma "
                                "Atualização do Item \"Arquivo de Ajuda do ZUNK 8.0\"."));
}

// Sorting starts ascending and flips direction on each further call on the same column. It leaves
// the cursor on the first record, RecNo 1, even though Last was called before.
TEST(Funcoes, OrdenaPorColunaAscendingThenDescending)
{
    platform::ClientDataSet ds;
    ds.AddFieldDef("NOME", platform::FieldType::String, 20);
    ds.CreateDataSet();
    for (const char* nome : {"B", "C", "A"}) {
        ds.Append();
        ds.FieldByName("NOME").setValue(QString(nome));
        ds.Post();
    }
    auto primeiro = [&] { return ds.FieldByName("NOME").AsString(); };
    ds.Last();
    OrdenaPorColuna(&ds, "NOME");
    EXPECT_EQ(primeiro(), "A");
    EXPECT_EQ(ds.RecNo(), 1);
    OrdenaPorColuna(&ds, "NOME");
    EXPECT_EQ(primeiro(), "C");
    OrdenaPorColuna(&ds, "NOME");
    EXPECT_EQ(primeiro(), "A");
    // a dataset sorted by the field list starts descending
    platform::ClientDataSet outro;
    outro.AddFieldDef("NOME", platform::FieldType::String, 20);
    outro.CreateDataSet();
    for (const char* nome : {"B", "A"}) {
        outro.Append();
        outro.FieldByName("NOME").setValue(QString(nome));
        outro.Post();
    }
    // Already indexed by NOME, so the first call sorts descending and B comes first.
    outro.setIndexFieldNames("NOME");
    OrdenaPorColuna(&outro, "NOME");
    EXPECT_EQ(outro.FieldByName("NOME").AsString(), "B");
}
