// The database is shared with other workstations and other modules of the
// suite: a statement waits on a record another connection holds only up to
// its connection's bound, then fails naming what it was writing (a change
// stays pending, and is saved once the record is free); reads run in
// read-only read-committed transactions that end once their rows were read;
// explicit transactions and writes are read committed with the bound. Each
// on the embedded engine and, when the suite's server runs, through it.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

#include "platform/dataset/clientdataset.h"
#include "platform/dataset/provider.h"
#include "platform/dataset/savechanges.h"
#include "platform/db.h"
#include "platform/transactionkind.h"
#include "testdb.h"

namespace {

using platform::Connection;
using platform::Query;

constexpr int kEspera = 2;   // seconds a statement of the tests waits on a held record

// A fresh accounting database with two entities, reached as `banco` says:
// the file itself (embedded) or "host:path" through the suite's server.
class TransacoesDoBanco : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        if (GetParam() && qEnvironmentVariableIsEmpty("MORVA_FB_SERVER"))
            GTEST_SKIP() << "no Firebird server (MORVA_FB_SERVER unset)";
        ASSERT_TRUE(pasta.isValid());
        const QString arquivo = testsupport::freshAccountingDb(pasta.path());
        ASSERT_FALSE(arquivo.isEmpty());
        banco = GetParam() ? qEnvironmentVariable("MORVA_FB_SERVER") + QLatin1Char(':') + arquivo : arquivo;
        detentor = conecta();
        programa = conecta();
        programa->setLockWaitSeconds(kEspera);
        programa->execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')"));
        programa->execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CAMARA')"));
    }

    std::unique_ptr<Connection> conecta()
    {
        auto c = std::make_unique<Connection>();
        testsupport::openConnection(*c, banco);
        return c;
    }

    // The other workstation changes entity 1 and keeps its transaction open.
    void seguraEntidade()
    {
        detentor->startTransaction();
        detentor->execute(QStringLiteral("UPDATE TABEMPRESA SET NOME = 'OUTRA ESTACAO' WHERE EMPRESA = 1"));
    }

    // Transactions the connection `id` holds now, as the server sees them
    // (from a connection of their own, so none of `id`'s).
    int transacoesDe(const QVariant& id)
    {
        auto monitor = conecta();
        Query q(*monitor);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = :ID"));
        q.setParam(QStringLiteral("ID"), id);
        q.open();
        return q.value(0).toInt();
    }

    QVariant idDe(Connection& c)
    {
        return platform::firstRow(c, QStringLiteral("SELECT CURRENT_CONNECTION AS ID FROM RDB$DATABASE"))
            .value(QStringLiteral("ID"));
    }

    QTemporaryDir pasta;
    QString banco;
    std::unique_ptr<Connection> detentor;
    std::unique_ptr<Connection> programa;
};

std::string modo(const ::testing::TestParamInfo<bool>& i)
{
    return i.param ? "Servidor" : "Embarcado";
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Modos, TransacoesDoBanco, ::testing::Bool(), modo);

TEST_P(TransacoesDoBanco, AWaitOnAHeldRecordEndsWithinItsBoundNamingTheTable)
{
    struct Caso {
        const char* como;
        std::function<void(Connection&)> escreve;
    };
    const Caso casos[] = {
        {"a statement on its own",
         [](Connection& c) { c.execute(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = '2024-03-31' WHERE EMPRESA = 1")); }},
        {"a statement in an explicit transaction",
         [](Connection& c) {
             c.startTransaction();
             try {
                 c.execute(QStringLiteral("DELETE FROM TABEMPRESA WHERE EMPRESA = 1"));
             } catch (...) {
                 c.rollback();
                 throw;
             }
             c.rollback();
         }},
        {"a row locked for reading",
         [](Connection& c) {
             c.startTransaction();
             Query q(c);
             q.setSql(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 1 WITH LOCK"));
             try {
                 q.open();
             } catch (...) {
                 c.rollback();
                 throw;
             }
             c.rollback();
         }},
    };
    seguraEntidade();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.como);
        QElapsedTimer relogio;
        relogio.start();
        try {
            caso.escreve(*programa);
            ADD_FAILURE() << "the held record was written";
        } catch (const platform::RecordInUse& e) {
            EXPECT_EQ(e.held(), QStringLiteral("um registro da tabela TABEMPRESA"));
            EXPECT_EQ(e.message(), e.engineText() + QStringLiteral("\nEm uso: um registro da tabela TABEMPRESA"));
            // A caller that knows what the record stands for names it anew.
            EXPECT_EQ(platform::RecordInUse(e, QStringLiteral("a entidade 1")).message(),
                      e.engineText() + QStringLiteral("\nEm uso: a entidade 1"));
        }
        // The engine counts the wait in whole seconds from its own clock.
        EXPECT_GE(relogio.elapsed(), (kEspera - 1) * 1000) << "it gave up without waiting";
        EXPECT_LT(relogio.elapsed(), kEspera * 1000 + 4000) << "it waited beyond its bound";
        EXPECT_FALSE(programa->inTransaction());
    }
    // Another entity's row is not held.
    EXPECT_EQ(programa->execute(QStringLiteral("UPDATE TABEMPRESA SET NOME = 'C' WHERE EMPRESA = 2")), 1);
    detentor->rollback();
    EXPECT_EQ(programa->execute(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = '2024-03-31' WHERE EMPRESA = 1")),
              1);
}

// A screen's save: the held row's change is refused with the reason, stays
// pending, and is saved once the other workstation ends its transaction.
TEST_P(TransacoesDoBanco, ASaveThatMeetsAHeldRecordKeepsTheChangePending)
{
    platform::Provider provider(*programa);
    provider.setCommandText(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA"));
    platform::ClientDataSet entidades(QStringLiteral("cdsEntidades"));
    entidades.setProvider(&provider);
    entidades.Open();
    entidades.First();
    entidades.Edit();
    entidades.FieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("PREFEITURA MUNICIPAL"));
    entidades.Post();

    seguraEntidade();
    QElapsedTimer relogio;
    relogio.start();
    const platform::SaveResult recusada = platform::SaveChanges(*programa, {&entidades});
    EXPECT_LT(relogio.elapsed(), kEspera * 1000 + 4000);
    ASSERT_EQ(recusada.outcome, platform::SaveResult::Outcome::Refused);
    ASSERT_EQ(recusada.refused.size(), 1);
    EXPECT_TRUE(recusada.refused.first().error.message.endsWith(QStringLiteral("Em uso: um registro da tabela TABEMPRESA")))
        << recusada.refused.first().error.message.toStdString();
    EXPECT_EQ(entidades.ChangeCount(), 1);
    EXPECT_FALSE(programa->inTransaction());

    detentor->rollback();
    EXPECT_TRUE(platform::SaveChanges(*programa, {&entidades}).saved());
    EXPECT_EQ(platform::firstRow(*detentor, QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 1"))
                  .value(QStringLiteral("NOME")),
              QStringLiteral("PREFEITURA MUNICIPAL"));
}

TEST_P(TransacoesDoBanco, EachKindOfWorkStartsItsOwnKindOfTransaction)
{
    // MON$ISOLATION_MODE 2: read committed, latest version of each record.
    const QString daTransacao = QStringLiteral(
        "SELECT MON$ISOLATION_MODE AS ISOLAMENTO, MON$READ_ONLY AS SO_LEITURA, MON$LOCK_TIMEOUT AS ESPERA "
        "FROM MON$TRANSACTIONS WHERE MON$TRANSACTION_ID = CURRENT_TRANSACTION");
    const long antes = platform::transactionsStartedWithKind();

    const QVariantMap leitura = platform::firstRow(*programa, daTransacao);
    EXPECT_EQ(leitura.value(QStringLiteral("ISOLAMENTO")).toInt(), 2);
    EXPECT_EQ(leitura.value(QStringLiteral("SO_LEITURA")).toInt(), 1);
    EXPECT_EQ(leitura.value(QStringLiteral("ESPERA")).toInt(), kEspera);

    programa->startTransaction();
    const QVariantMap explicita = platform::firstRow(*programa, daTransacao);
    programa->rollback();
    EXPECT_EQ(explicita.value(QStringLiteral("ISOLAMENTO")).toInt(), 2);
    EXPECT_EQ(explicita.value(QStringLiteral("SO_LEITURA")).toInt(), 0);
    EXPECT_EQ(explicita.value(QStringLiteral("ESPERA")).toInt(), kEspera);

    // A write on its own: what its transaction was, kept by the write.
    programa->execute(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = (SELECT MON$READ_ONLY * 10 + "
                                     "MON$ISOLATION_MODE FROM MON$TRANSACTIONS WHERE MON$TRANSACTION_ID = "
                                     "CURRENT_TRANSACTION), TIPO = (SELECT MON$LOCK_TIMEOUT FROM MON$TRANSACTIONS "
                                     "WHERE MON$TRANSACTION_ID = CURRENT_TRANSACTION) WHERE EMPRESA = 1"));
    const QVariantMap escrita =
        platform::firstRow(*programa, QStringLiteral("SELECT CODAUDESP, TIPO FROM TABEMPRESA WHERE EMPRESA = 1"));
    EXPECT_EQ(escrita.value(QStringLiteral("CODAUDESP")).toInt(), 2) << "read-write, read committed";
    EXPECT_EQ(escrita.value(QStringLiteral("TIPO")).toInt(), kEspera);

    EXPECT_GE(platform::transactionsStartedWithKind() - antes, 4);
}

// A transaction that reserves a table for its writes holds the table until
// it ends: another one that reserves it, or writes it, waits within its bound
// and is refused naming the table; reads go on; once it ends, the table is
// free.
TEST_P(TransacoesDoBanco, AReservedTableIsWrittenByOneTransactionAtATime)
{
    detentor->startTransaction({QStringLiteral("TABEMPRESA")});
    struct Caso {
        const char* como;
        std::function<void(Connection&)> escreve;
        const char* emUso;
    };
    const Caso casos[] = {
        {"another reservation",
         [](Connection& c) {
             c.startTransaction({QStringLiteral("tabempresa")});
             c.rollback();
         },
         "a tabela TABEMPRESA"},
        {"a write of another row", [](Connection& c) {
             c.execute(QStringLiteral("UPDATE TABEMPRESA SET NOME = 'C' WHERE EMPRESA = 2"));
         },
         "um registro da tabela TABEMPRESA"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.como);
        QElapsedTimer relogio;
        relogio.start();
        try {
            caso.escreve(*programa);
            ADD_FAILURE() << "the reserved table was written";
        } catch (const platform::RecordInUse& e) {
            EXPECT_EQ(e.held(), QString::fromLatin1(caso.emUso)) << e.message().toStdString();
        }
        EXPECT_GE(relogio.elapsed(), (kEspera - 1) * 1000) << "it gave up without waiting";
        EXPECT_LT(relogio.elapsed(), kEspera * 1000 + 4000) << "it waited beyond its bound";
        EXPECT_FALSE(programa->inTransaction());
    }
    EXPECT_EQ(platform::firstRow(*programa, QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 2"))
                  .value(QStringLiteral("NOME")),
              QStringLiteral("CAMARA"));
    detentor->commit();
    programa->startTransaction({QStringLiteral("TABEMPRESA")});
    EXPECT_EQ(programa->execute(QStringLiteral("UPDATE TABEMPRESA SET NOME = 'C' WHERE EMPRESA = 2")), 1);
    programa->commit();
}

TEST_P(TransacoesDoBanco, AQueryHoldsNoTransactionOnceItsRowsWereRead)
{
    const QVariant id = idDe(*programa);
    Query uma(*programa);
    uma.setSql(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 1"));
    uma.open();
    EXPECT_EQ(transacoesDe(id), 0) << "a one-row query left open";
    EXPECT_EQ(uma.asString(QStringLiteral("NOME")), QStringLiteral("PREFEITURA"));

    for (const bool buferizada : {false, true}) {
        SCOPED_TRACE(buferizada ? "buffered" : "forward only");
        Query todas(*programa);
        todas.setBuffered(buferizada);
        todas.setSql(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA ORDER BY EMPRESA"));
        todas.open();
        if (buferizada) {
            EXPECT_EQ(todas.rowCount(), 2);
        }
        EXPECT_EQ(transacoesDe(id), 1) << "still reading";
        todas.next();
        EXPECT_EQ(todas.asInteger(QStringLiteral("EMPRESA")), 2);
        EXPECT_EQ(transacoesDe(id), 0) << "on its last row";
        if (buferizada) {
            EXPECT_EQ(todas.rowCount(), 2);
        }
        todas.next();
        EXPECT_TRUE(todas.eof());
    }

    // Another workstation's saved change shows at the next read.
    detentor->execute(QStringLiteral("UPDATE TABEMPRESA SET NOME = 'SALVO LA' WHERE EMPRESA = 1"));
    uma.open();
    EXPECT_EQ(uma.asString(QStringLiteral("NOME")), QStringLiteral("SALVO LA"));
}

// A program the process starts (the office behind the workbooks, a viewer)
// runs on after the program closes its connection. The database it reads
// is no file that program was given: the connection opens again at once.
// Before, the office kept the engine's lock on the database file and every
// later connection to it failed ("Database already opened with engine
// instance, incompatible with current").
TEST(ConexaoReaberta, AProgramStartedMeanwhileKeepsNothingOfTheDatabase)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = testsupport::freshAccountingDb(pasta.path());
    ASSERT_FALSE(arquivo.isEmpty());
    Connection conexao;
    testsupport::openConnection(conexao, arquivo);
    conexao.execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')"));

    QProcess outro;
    outro.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(outro.waitForStarted());
    conexao.close();
    EXPECT_NO_THROW(conexao.open());
    Query q(conexao);
    q.setSql(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 1"));
    EXPECT_NO_THROW(q.open());
    outro.kill();
    outro.waitForFinished();
}
