/*
 * Checks TCadCli against a fresh accounting database seeded with one entity by
 * corefixture::preenche. Banco owns the temporary folder, the database path and a connection that
 * conecta opens with the chosen user. Each test changes the database through a separate OpenDb
 * handle, closes that handle, then connects and builds a TCadCli. The tests cover column repair,
 * the DB filter texts, parameters, the lock date and generic field access.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/classe.cadcli.h"
#include "dbscript/dbscript.h"
#include "instalacao_fixture.h"
#include "platform/errors.h"

namespace {

// A fresh accounting database with one entity, open on a connection.
struct Banco {
    // The script number is stored with the entity when the database is seeded, so a different
    // number needs a new Banco.
    explicit Banco(int nroScript = 14059)
    {
        caminho = testsupport::freshAccountingDb(dir.path());
        corefixture::Entidade e;
        e.nroScript = nroScript;
        corefixture::preenche(caminho, e);
    }
    void conecta(const QString& usuario = dbscript::defaultUser())
    {
        conexao.setCredentials({usuario, dbscript::defaultPassword()});
        conexao.setDatabase(caminho);
        conexao.open();
    }
    // Declared first, so the folder exists before the constructor body uses its path and is
    // removed only after the connection member is destroyed.
    QTemporaryDir dir;
    QString caminho;
    platform::Connection conexao{QStringLiteral("cadcli_test")};
};

} // namespace

TEST(TCadCli, AddsMissingColumnsAndLoadsTheRow)
{
    Banco banco;
    {
        // The handle sits in its own scope so it is closed before TCadCli connects and adds the
        // columns back.
        testsupport::OpenDb db(banco.caminho, "SYSDBA");
        db.exec("ALTER TABLE CADCLI DROP CIDADE_IBGE");
        db.exec("ALTER TABLE TABEMPRESA DROP TIPO");
    }
    // the owner of the schema may add columns
    banco.conecta("SYSDBA");
    TCadCli cadcli(banco.conexao, -1);
    EXPECT_EQ(cadcli.CLNT1(), "PREFEITURA MUNICIPAL DE VILA NOVA");
    EXPECT_EQ(cadcli.Estado(), "PE");
    EXPECT_EQ(cadcli.Exercicio(), "2024");
    EXPECT_TRUE(cadcli.PCASP());
    EXPECT_TRUE(cadcli.Cidade_IBGE().isEmpty());
    banco.conexao.close();
    // A separate connection, opened after the first is closed, confirms each dropped column was
    // added back exactly once.
    testsupport::OpenDb db(banco.caminho);
    EXPECT_TRUE(db.scalar("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CADCLI' "
                          "AND RDB$FIELD_NAME = 'CIDADE_IBGE'").toInt() == 1);
    EXPECT_TRUE(db.scalar("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'TABEMPRESA' "
                          "AND RDB$FIELD_NAME = 'TIPO'").toInt() == 1);
}

// Entity number and script level -> DB and filter texts.
TEST(TCadCli, FiltraDBTexts)
{
    struct Caso {
        int nroScript;
        int db;
        int dbEsperado;
        const char* alias;
        const char* conector;
        const char* filtro;
    };
    // Script 15344 with DB 3 turns filtering on. Spaces around the alias are trimmed (" B " gives
    // "B.DB"), an empty alias drops the prefix, and an empty connector leaves only the condition.
    // Script 15343 or DB -1 gives DB() -1 and an empty filter.
    const Caso casos[] = {
        {15344, 3, 3, "A", "WHERE", "  WHERE A.DB = 3 "},
        {15344, 3, 3, "", "WHERE", "  WHERE DB = 3 "},
        {15344, 3, 3, "B", "AND", "  AND B.DB = 3 "},
        {15344, 3, 3, " B ", "", " B.DB = 3 "},
        {15343, 3, -1, "A", "WHERE", ""},
        {15344, -1, -1, "A", "WHERE", ""},
    };
    for (const Caso& c : casos) {
        Banco banco(c.nroScript);
        {
            testsupport::OpenDb db(banco.caminho);
            // The row's DB column is set to the case value before connecting, and the same value
            // is passed to the constructor.
            db.exec(QStringLiteral("UPDATE CADCLI SET DB = %1").arg(c.db));
        }
        banco.conecta();
        TCadCli cadcli(banco.conexao, c.db);
        EXPECT_EQ(cadcli.DB(), c.dbEsperado) << c.nroScript << " " << c.db;
        EXPECT_EQ(cadcli.FiltraDB(c.alias, c.conector), c.filtro) << c.nroScript << " " << c.db;
    }
}

TEST(TCadCli, ParametersFieldsAndLocks)
{
    Banco banco;
    {
        testsupport::OpenDb db(banco.caminho);
        // The value is stored with surrounding spaces; RETORNA_PARAMETRO returns it trimmed and
        // returns an empty string for a parameter with no row.
        db.exec("INSERT INTO CONFIG_ZUNK (MODULO, PARAMETRO, VALOR) VALUES ('MORVA', 'PASTA', '  /tmp/x  ')");
        db.exec("UPDATE CADCLI SET TRAVA = '2024-03-31'");
    }
    banco.conecta();
    TCadCli cadcli(banco.conexao, -1);
    EXPECT_EQ(cadcli.RETORNA_PARAMETRO("MORVA", "PASTA"), "/tmp/x");
    EXPECT_EQ(cadcli.RETORNA_PARAMETRO("MORVA", "OUTRO"), "");
    EXPECT_FALSE(cadcli.TRAVA().isEmpty());
    // Clearing the lock must write NULL, which is checked by reading the column back through a
    // query of its own.
    cadcli.setTRAVA("");
    EXPECT_TRUE(cadcli.TRAVA().isEmpty() || cadcli.TRAVA() == "");
    platform::Query q(banco.conexao);
    q.setSql("SELECT TRAVA FROM CADCLI");
    q.open();
    EXPECT_TRUE(q.isNull("TRAVA"));
    q.close();
    // An apostrophe and an accented letter must survive the write and the read back unchanged.
    cadcli.SetCampo("CLNT2", "D'ÁGUA");
    EXPECT_EQ(cadcli.GetCampo("CLNT2"), QString::fromUtf8("D'ÁGUA"));
    // An unknown field throws platform::Error with a fixed message naming the field; FAIL is
    // reached only if nothing was thrown.
    try {
        cadcli.GetCampo("NAOEXISTE");
        FAIL() << "no exception";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Campo: NAOEXISTE não encontrado na tabela cadcli.\r\n"
                                                 "Por favor atualizar o sistema ou entra em contato com o "
                                                 "nosso suporte"));
    }
}
