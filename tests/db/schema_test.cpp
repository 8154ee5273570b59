/*
 * Checks that both schema scripts build, that a new accounting database holds the objects and
 * script level the program relies on, and that the PCASP database lists every state. names and
 * relations read Firebird system tables into sets of trimmed names, so each object is checked with
 * contains and a missing one is reported by name. Each test that opens a database makes its own
 * copy in a temporary folder.
 */
#include <QDir>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "testdb.h"

using testsupport::OpenDb;

namespace {

// Trims each value because Firebird system tables keep names in fixed-width CHAR columns padded
// with blanks. A failing query is reported and yields an empty set, so every later contains check
// fails as well.
QSet<QString> names(OpenDb& db, const QString& sql)
{
    QSet<QString> result;
    QSqlQuery query(db.db());
    EXPECT_TRUE(query.exec(sql)) << sql.toStdString();
    while (query.next())
        result.insert(query.value(0).toString().trimmed());
    return result;
}

// Keeps user relations only, those whose RDB$SYSTEM_FLAG is 0 or NULL. Views are the relations
// with view BLR, and tables are those without.
QSet<QString> relations(OpenDb& db, bool views)
{
    return names(db, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS "
                                    "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS %1")
                         .arg(views ? "NOT NULL" : "NULL"));
}

}  // namespace

TEST(Schema, BothScriptsLoadWithIsql)
{
    // The template is built by isql-fb with -bail: any error fails the test.
    EXPECT_FALSE(testsupport::templateDatabase("zunk.sql").isEmpty());
    EXPECT_FALSE(testsupport::templateDatabase("tce_pcasp.sql").isEmpty());
}

TEST(Schema, AccountingDatabaseHasEveryObjectTheProgramNames)
{
    QTemporaryDir dir;
    const QString file = testsupport::freshAccountingDb(dir.path());
    ASSERT_FALSE(file.isEmpty());
    OpenDb db(file);
    ASSERT_TRUE(db.isOpen()) << db.lastError().toStdString();

    const QStringList tables = {
        "CADCLI", "TABEMPRESA", "TABEMPREL", "TABEMPGRUPO", "CONFIG_ZUNK", "VERSAO", "SENHA",
        "LOG_DB", "QUIVA_AGENTEPOLITICO", "QUIVA_GESTOR", "QUIVA_ORDENADOR", "QUIVA_RESPOSANVEL",
        "MORVA_CPP", "MORVA_CPS", "MORVA_SALDO_CC", "DESDIS", "DESPES", "DESSUB", "DESFOR",
        "DESALD", "DESCSUB", "DESCON", "DESCON_DETALHE", "DESORC", "RATEIO_PAGAMENTO", "ORDPAG",
        "ORDCAI", "RECDIS", "RECEIT", "RECTAB", "RECORC_DEDUCOES", "EXTRA", "CONDIA_TCE",
        "CONPLA_TCE", "CONPLA_TCE_MES", "CONPLA", "CONPLA_ZUNK", "TABUNIDADE", "TABPROJATIV",
        "TABPROGRAMA", "PPATABPROGRAMAS", "PPA_CADASTRO", "PARAMORC", "CADDECRETO", "CADOBRA",
        "VINCODIGO", "VINGRUPO", "FONRO", "FONCODIGO", "TIPO_DOC_FINANCEIRO", "TRANSFENTIDADE",
        "SAGRES_FORNECEDOR", "SAGRES_DIVIDA"};
    const QSet<QString> presentTables = relations(db, false);
    for (const QString& table : tables)
        EXPECT_TRUE(presentTables.contains(table)) << "missing table " << table.toStdString();

    const QSet<QString> presentViews = relations(db, true);
    for (const char* view : {"VIEWLIQ", "VIEWVAPAG"})
        EXPECT_TRUE(presentViews.contains(view)) << "missing view " << view;

    const QSet<QString> procedures =
        names(db, "SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
    for (const char* procedure : {"SET_CONTEXTO", "CALCULA_APAGAR", "RECEITA_NIVEL", "CONCILIA", "GEN_PK"})
        EXPECT_TRUE(procedures.contains(procedure)) << "missing procedure " << procedure;

    // The constraint the error translator names.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS "
                        "WHERE RDB$CONSTRAINT_NAME = 'UNQ1_DESCON_DETALHE'").toInt(), 1);
    // Script level the program accepts as a single-entity database.
    const int level = db.scalar("SELECT NROSCRIPT FROM VERSAO").toInt();
    EXPECT_GE(level, 14059);
    EXPECT_LE(level, 15343);
}

TEST(Schema, PcaspDatabaseHasTheStatesAndTables)
{
    QTemporaryDir dir;
    const QString file = testsupport::freshPcaspDb(dir.path());
    ASSERT_FALSE(file.isEmpty());
    OpenDb db(file);
    ASSERT_TRUE(db.isOpen()) << db.lastError().toStdString();

    const QSet<QString> tables = relations(db, false);
    for (const char* table : {"ESTADOS_PCASP", "VERSAO", "ARQ_AUX", "TABCATEC", "TABRECEITA", "GRUPO"})
        EXPECT_TRUE(tables.contains(table)) << "missing table " << table;

    const QSet<QString> states = names(db, "SELECT UF FROM ESTADOS_PCASP");
    const QStringList all = QString("AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO "
                                    "RR RS SC SE SP TO").split(' ');
    // The size is taken from a set, so together with the per-code checks it requires exactly these
    // 27 codes and no others.
    EXPECT_EQ(states.size(), 27);
    for (const QString& uf : all)
        EXPECT_TRUE(states.contains(uf)) << uf.toStdString();

    // PE keeps its own chart, so the current-account catalogue of PE applies.
    QSqlQuery query(db.db());
    ASSERT_TRUE(query.exec("select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,UTILIZA_PLANO_PADRAO "
                           "from ESTADOS_PCASP where uf = 'PE'"));
    ASSERT_TRUE(query.next());
    // Column 2 is UTILIZA_PLANO_PADRAO; any value other than S passes, NULL included.
    EXPECT_NE(query.value(2).toString(), "S");
    // The first VERSAO row's event version must be positive; a NULL is read as 0 and fails.
    EXPECT_EQ(db.scalar("SELECT FIRST 1 COALESCE(NROVERSAOEVENTO,0) VERSAO FROM VERSAO").toInt() > 0, true);
}

// A.FDB is written inside the block, so its connection closes before B.FDB is opened. An empty
// TABPROGRAMA in B shows that the two copies share no rows.
TEST(Schema, EachCopyIsAFileOfItsOwn)
{
    QTemporaryDir dir;
    const QString a = testsupport::freshAccountingDb(dir.path(), "A.FDB");
    const QString b = testsupport::freshAccountingDb(dir.path(), "B.FDB");
    {
        OpenDb db(a);
        ASSERT_TRUE(db.isOpen());
        db.exec("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0001', 'X')");
    }
    OpenDb other(b);
    ASSERT_TRUE(other.isOpen());
    EXPECT_EQ(other.scalar("SELECT COUNT(*) FROM TABPROGRAMA").toInt(), 0);
}
