// Moving a registration to another export reference: the matching row only,
// codes and reference bound, the reference checked as MM.YYYY.

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "dbscript/dbscript.h"
#include "platform/db.h"
#include "registrations/AcertoReferencia.h"
#include "testdb.h"

namespace {

// Each test gets a fresh accounting database in its own temporary folder, seeded with a few rows,
// and a connection opened on it with the default credentials.
class AcertoReferencia : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An empty path means the database could not be made; the assertion ends SetUp there.
        banco = testsupport::freshAccountingDb(pasta.path());
        ASSERT_FALSE(banco.isEmpty());
        {
            testsupport::OpenDb db(banco);
            // The seed holds two units and sheets 10 and 11 of company 1, all dated 2024-01-01. It
            // sets MEXER '2024' for company 1. It adds three accounts of company 1 dated
            // 2023-06-01, 2024-01-31 and 2024-02-01, one account of company 2 with no date, and
            // one link row with code '001'.
            for (const char* sql : {"INSERT INTO TABUNIDADE (CODLO, NOME, DT_INSERIR) VALUES ('0201001', 'EDUCACAO', '2024-01-01')",
                                    "INSERT INTO TABUNIDADE (CODLO, NOME, DT_INSERIR) VALUES ('0301001', 'SAUDE', '2024-01-01')",
                                    "INSERT INTO DESDIS (FICHA, EMPRESA, DT_INSERIR) VALUES (10, 1, '2024-01-01')",
                                    "INSERT INTO DESDIS (FICHA, EMPRESA, DT_INSERIR) VALUES (11, 1, '2024-01-01')",
                                    "INSERT INTO CADCLI (EMPRESA, MEXER) VALUES (1, '2024')",
                                    "INSERT INTO CONPLA_ZUNK (EMPRESA, BALCO, DT_INSERIR) VALUES (1, '111101', '2023-06-01')",
                                    "INSERT INTO CONPLA_ZUNK (EMPRESA, BALCO, DT_INSERIR) VALUES (1, '111102', '2024-01-31')",
                                    "INSERT INTO CONPLA_ZUNK (EMPRESA, BALCO, DT_INSERIR) VALUES (1, '111103', '2024-02-01')",
                                    "INSERT INTO CONPLA_ZUNK (EMPRESA, BALCO) VALUES (2, '111101')",
                                    "INSERT INTO VINCODIGO (PK_VINCODIGO, VINGRUPO, VINCODIGO, VINCODIGONOME, DT_INSERIR) "
                                    "VALUES (1, '001', '001', 'LIVRE', '2024-01-01')"})
                ASSERT_TRUE(db.exec(sql)) << sql;
        }
        conexao.setDatabase(banco);
        conexao.setCredentials({dbscript::defaultUser(), dbscript::defaultPassword()});
    }
    void TearDown() override { conexao.close(); }

    // Gives the first column of each row as dd.MM.yyyy, joined by commas. A NULL date becomes an
    // empty item, hence the trailing comma expected in
    // CorrectDatesMovesAccountsUpToTheEndOfJanuary.
    QString datas(const char* sql)
    {
        platform::Query q(conexao);
        q.setSql(QString::fromLatin1(sql));
        QStringList l;
        for (q.open(); !q.eof(); q.next())
            l << q.value(0).toDate().toString("dd.MM.yyyy");
        return l.join(',');
    }

    QTemporaryDir pasta;
    QString banco;
    platform::Connection conexao{"acerto_test"};
};

} // namespace

TEST_F(AcertoReferencia, MovesTheMatchingRowOnly)
{
    // "05.2024" puts unit 0201001 at 01.05.2024, the first day of that month. 0301001, ordered
    // after it, keeps 01.01.2024.
    const auto r = ExecutaAcerto(conexao, GrupoAcerto::Unidade, "0201001", "05.2024");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.mensagem, QString::fromUtf8("Operação Efetuada Com Sucesso!"));
    EXPECT_EQ(datas("SELECT DT_INSERIR FROM TABUNIDADE ORDER BY CODLO"), "01.05.2024,01.01.2024");
    // The spaces around " 11 " do not stop sheet 11 from being found. Only it moves, to
    // 01.12.2024.
    EXPECT_TRUE(ExecutaAcerto(conexao, GrupoAcerto::Ficha, " 11 ", "12.2024").ok);
    EXPECT_EQ(datas("SELECT DT_INSERIR FROM DESDIS ORDER BY FICHA"), "01.01.2024,01.12.2024");
}

TEST_F(AcertoReferencia, InjectedCodeChangesNoRow)
{
    // Each group is given a text that would match every row if it were pasted into the SQL.
    for (auto [grupo, codigo] : {std::pair{GrupoAcerto::Unidade, "x' OR '1'='1"},
                                 std::pair{GrupoAcerto::Ficha, "10 OR 1=1"}}) {
        const auto r = ExecutaAcerto(conexao, grupo, QString::fromLatin1(codigo), "05.2024");
        EXPECT_FALSE(r.ok) << codigo;
        // A text code is simply not found; a sheet number that is not a
        // whole number is told what is expected.
        EXPECT_EQ(r.mensagem, grupo == GrupoAcerto::Unidade
                                  ? QString::fromUtf8(DefinicaoDe(grupo).naoAchado)
                                  : QString::fromUtf8("Ficha inválida: informe o número da ficha, só com algarismos."));
    }
    // Neither table changes: both rows of each still read 01.01.2024.
    EXPECT_EQ(datas("SELECT DT_INSERIR FROM TABUNIDADE ORDER BY CODLO"), "01.01.2024,01.01.2024");
    EXPECT_EQ(datas("SELECT DT_INSERIR FROM DESDIS ORDER BY FICHA"), "01.01.2024,01.01.2024");
}

TEST_F(AcertoReferencia, RefusesAMissingOrMalformedReferenceAndAnEmptyCode)
{
    struct Caso {
        const char* codigo;
        const char* referencia;
        const char* mensagem;
    };
    // Each case breaks one rule: no reference, month 13, a reference that is not a date, or an
    // empty code with a valid reference. The code case shows the code is checked even when the
    // reference is good.
    for (const Caso& c : {Caso{"0201001", "", "Selecione um Referência Antes de Executar ..."},
                          Caso{"0201001", "13.2024", "Referência inválida: \"13.2024\". Informe o mês e o ano como "
                                                     "MM.AAAA (por exemplo, 03.2024), com o mês de 01 a 12."},
                          Caso{"0201001", "1 OR 1=1", "Referência inválida: \"1 OR 1=1\". Informe o mês e o ano como "
                                                      "MM.AAAA (por exemplo, 03.2024), com o mês de 01 a 12."},
                          Caso{"", "05.2024", "Digite uma Unidade Antes de Executar ..."}}) {
        const auto r = ExecutaAcerto(conexao, GrupoAcerto::Unidade, QString::fromUtf8(c.codigo), QString::fromUtf8(c.referencia));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem)) << c.referencia;
    }
    EXPECT_EQ(datas("SELECT DT_INSERIR FROM TABUNIDADE ORDER BY CODLO"), "01.01.2024,01.01.2024");
}

// A typed reference is a real month as "MM.AAAA", "MM/AAAA" or "MMAAAA",
// answered in the stored form; anything else is no reference.
TEST(LeituraReferencia, RealMonthsInTheFormsUsersType)
{
    // Each pair is the typed text and the stored form, with "" meaning no reference. Surrounding
    // spaces are trimmed and 1900 is accepted while 1899 is not. A one-digit month, a two-digit
    // year, a dash or digits of another script are refused.
    const std::pair<const char*, const char*> casos[] = {
        {"03.2024", "03.2024"}, {"032024", "03.2024"}, {"03/2024", "03.2024"}, {" 12.2024 ", "12.2024"},
        {"01.1900", "01.1900"}, {"13.2024", ""},       {"00.2024", ""},        {"3.2024", ""},
        {"03.24", ""},          {"03-2024", ""},       {"abc", ""},            {"05.2024' --", ""},
        {"1 OR 1=1", ""},       {"", ""},              {"03.1899", ""},        {"٠٣.٢٠٢٤", ""},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(LeReferencia(QString::fromUtf8(texto)), QString::fromLatin1(esperado)) << texto;
}

TEST_F(AcertoReferencia, AReferenceTypedWithoutTheDotMovesTheRow)
{
    // "072024" without the dot and "08/2024" with a slash both move their rows, stored as
    // 01.07.2024 and 01.08.2024.
    EXPECT_TRUE(ExecutaAcerto(conexao, GrupoAcerto::Unidade, "0301001", "072024").ok);
    EXPECT_TRUE(ExecutaAcerto(conexao, GrupoAcerto::Ficha, "10", "08/2024").ok);
    EXPECT_EQ(datas("SELECT DT_INSERIR FROM TABUNIDADE ORDER BY CODLO"), "01.01.2024,01.07.2024");
    EXPECT_EQ(datas("SELECT DT_INSERIR FROM DESDIS ORDER BY FICHA"), "01.08.2024,01.01.2024");
    // A link code must be digits, so "abc" is refused with its own message before any lookup.
    const auto r = ExecutaAcerto(conexao, GrupoAcerto::Vinculo, "abc", "08.2024");
    EXPECT_EQ(r.mensagem, QString::fromUtf8("Vínculo inválido: informe o código do vínculo, só com algarismos."));
}

// An application code is kept as three characters and typed as a number:
// 1 finds "001"; a number wider than the column is not found (it is no
// database error).
TEST_F(AcertoReferencia, AnApplicationCodeIsFoundByItsNumber)
{
    // The typed number 1 finds the stored key "001". 99999 gives "", no key, rather than a
    // database error.
    EXPECT_EQ(ChaveAcerto(conexao, GrupoAcerto::Vinculo, "1"), "001");
    EXPECT_EQ(ChaveAcerto(conexao, GrupoAcerto::Vinculo, "99999"), "");
    const auto r = ExecutaAcerto(conexao, GrupoAcerto::Vinculo, "99999", "08.2024");
    EXPECT_EQ(r.mensagem, QString::fromUtf8("Vinculo Não Encontrada, Verifique a Existencia dessa Ficha"));
    EXPECT_TRUE(ExecutaAcerto(conexao, GrupoAcerto::Vinculo, "1", "08.2024").ok);
    // The one link row moves to the first of August.
    EXPECT_EQ(datas("SELECT DT_INSERIR FROM VINCODIGO"), "01.08.2024");
}

TEST_F(AcertoReferencia, CorrectDatesMovesAccountsUpToTheEndOfJanuary)
{
    EXPECT_EQ(CorrigeDatasContas(conexao), QString::fromUtf8("Foi Corrigido as Datas Anteriores à 31/01/2024"));
    // Ordered by company and account, the three accounts of company 1 go from 2023-06-01 to
    // 01.01.2024, from 2024-01-31 to 01.01.2024, and stay at 01.02.2024. Company 2's dateless row
    // stays empty.
    EXPECT_EQ(datas("SELECT DT_INSERIR FROM CONPLA_ZUNK ORDER BY EMPRESA, BALCO"),
              "01.01.2024,01.01.2024,01.02.2024,");
}
