// A database server restarted or stopped under an open connection (an
// office updates, backs up or loses power while workstations keep the
// program open). The next action after a restart opens the connection anew
// and goes on; an action the loss cut fails naming the loss, with nothing
// written and every change of a dataset still pending, and the one after it
// goes on; while the server is down every action says so, and the first
// once it is back goes on. Each on a Firebird server of the test's own,
// restarted without touching the suite's server.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "platform/dataset/clientdataset.h"
#include "platform/dataset/provider.h"
#include "platform/dataset/savechanges.h"
#include "platform/db.h"
#include "servidor_proprio.h"
#include "testdb.h"

namespace {

using platform::Connection;
using platform::ConnectionLost;
using platform::Query;

class ServidorReiniciado : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!servidor.ativo())
            GTEST_SKIP() << servidor.motivo().toStdString();
        ASSERT_TRUE(pasta.isValid());
        const QString arquivo = testsupport::freshAccountingDb(pasta.path());
        ASSERT_FALSE(arquivo.isEmpty());
        banco = servidor.banco(arquivo);
        testsupport::openConnection(programa, banco);
        programa.execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')"));
        dsp.setCommandText(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA"));
        dsp.setUpdateMode(platform::UpdateMode::WhereKeyOnly);
        entidades.setProvider(&dsp);
    }

    // The entity's name as another workstation reads it now.
    QString nomeGravado()
    {
        Connection outra;
        testsupport::openConnection(outra, banco);
        return platform::firstRow(outra, QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 1"))
            .value(QStringLiteral("NOME"))
            .toString()
            .trimmed();
    }

    void renomeia(const QString& nome)
    {
        entidades.First();
        entidades.Edit();
        entidades.FieldByName(QStringLiteral("NOME")).setValue(nome);
        entidades.Post();
    }

    testsupport::ServidorProprio servidor;
    QTemporaryDir pasta;
    QString banco;
    Connection programa;
    platform::Provider dsp{programa};
    platform::ClientDataSet entidades{QStringLiteral("entidades")};
};

} // namespace

// Whatever the first thing asked of a connection after the restart, it
// runs on the connection opened anew, as if the server had never gone.
TEST_F(ServidorReiniciado, TheFirstActionAfterARestartGoesOn)
{
    struct Caso {
        const char* acao;
        std::function<void()> antes;   // before the restart
        std::function<void()> faz;
        QString nome;   // the name stored afterwards
    };
    const auto nada = [] {};
    const Caso casos[] = {
        {"a read", nada,
         [&] {
             EXPECT_EQ(platform::firstRow(programa, QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 1"))
                           .value(QStringLiteral("NOME"))
                           .toString()
                           .trimmed(),
                       QStringLiteral("PREFEITURA"));
         },
         QStringLiteral("PREFEITURA")},
        {"a write on its own", nada,
         [&] {
             EXPECT_EQ(programa.execute(QStringLiteral("UPDATE TABEMPRESA SET NOME = 'SOZINHA' WHERE EMPRESA = 1")), 1);
         },
         QStringLiteral("SOZINHA")},
        {"an explicit transaction", nada,
         [&] {
             programa.startTransaction();
             programa.execute(QStringLiteral("UPDATE TABEMPRESA SET NOME = 'EXPLICITA' WHERE EMPRESA = 1"));
             programa.commit();
         },
         QStringLiteral("EXPLICITA")},
        {"a dataset read before, changed and saved after",
         [&] {
             entidades.Close();
             entidades.Open();
         },
         [&] {
             renomeia(QStringLiteral("SALVA"));
             EXPECT_TRUE(platform::SaveChanges(programa, {&entidades}).saved());
         },
         QStringLiteral("SALVA")},
        {"a dataset read again", nada,
         [&] {
             entidades.Close();
             entidades.Open();
             EXPECT_EQ(entidades.FieldByName(QStringLiteral("NOME")).AsString().trimmed(), QStringLiteral("SALVA"));
         },
         QStringLiteral("SALVA")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.acao);
        caso.antes();
        ASSERT_TRUE(servidor.reinicia()) << servidor.motivo().toStdString();
        EXPECT_NO_THROW(caso.faz());
        EXPECT_TRUE(programa.isOpen());
        EXPECT_FALSE(programa.inTransaction());
        EXPECT_EQ(nomeGravado(), caso.nome);
    }
}

// A restart in the middle of a transaction: the statement that meets it
// fails as a lost connection opened anew; the transaction is over (nothing
// of it written), nothing more runs in it, not even outside it on the new
// connection, until the caller rolls it back; then the next action goes on.
TEST_F(ServidorReiniciado, ATransactionCutByARestartWritesNothingAndTheNextActionGoesOn)
{
    bool terminou = false;
    const int ouvinte = programa.addTransactionListener([&](bool gravou) { terminou = !gravou; });
    programa.startTransaction();
    programa.execute(QStringLiteral("UPDATE TABEMPRESA SET NOME = 'ANTES' WHERE EMPRESA = 1"));
    ASSERT_TRUE(servidor.reinicia()) << servidor.motivo().toStdString();
    try {
        programa.execute(QStringLiteral("UPDATE TABEMPRESA SET NOME = 'DEPOIS' WHERE EMPRESA = 1"));
        FAIL() << "a statement of the lost transaction ran";
    } catch (const ConnectionLost& e) {
        EXPECT_TRUE(e.reopened()) << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith(QString::fromUtf8("\nConexão refeita."))) << e.message().toStdString();
    }
    EXPECT_TRUE(programa.inTransaction());
    EXPECT_THROW(programa.execute(QStringLiteral("UPDATE TABEMPRESA SET NOME = 'FORA' WHERE EMPRESA = 1")),
                 ConnectionLost);
    EXPECT_THROW(programa.commit(), ConnectionLost);
    EXPECT_NO_THROW(programa.rollback());
    EXPECT_TRUE(terminou);
    EXPECT_EQ(nomeGravado(), QStringLiteral("PREFEITURA"));
    EXPECT_EQ(programa.execute(QStringLiteral("UPDATE TABEMPRESA SET NOME = 'DEPOIS' WHERE EMPRESA = 1")), 1);
    EXPECT_EQ(nomeGravado(), QStringLiteral("DEPOIS"));
    programa.removeTransactionListener(ouvinte);
}

// Rows being read when the server goes: the read fails, never ends as if
// the rows were all there.
TEST_F(ServidorReiniciado, ARestartDuringAReadFailsTheRead)
{
    Query carga(programa);
    carga.setParamCheck(false);
    carga.setSql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 2; BEGIN WHILE (I <= 3000) DO BEGIN "
                                "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (:I, 'ENTIDADE ' || :I); "
                                "I = I + 1; END END"));
    carga.exec();
    Query q(programa);
    q.setSql(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA"));
    q.open();
    ASSERT_FALSE(q.eof());
    ASSERT_TRUE(servidor.reinicia()) << servidor.motivo().toStdString();
    int lidas = 1;
    EXPECT_THROW(
        {
            for (q.next(); !q.eof(); q.next())
                ++lidas;
        },
        ConnectionLost);
    EXPECT_LT(lidas, 3000);
    EXPECT_EQ(platform::firstRow(programa, QStringLiteral("SELECT COUNT(*) AS N FROM TABEMPRESA")).value("N").toInt(),
              3000);
}

// While the server is down a read and a save say that the connection was
// lost and could not be opened anew, with the reason; the change stays
// pending and shown. Once the server is back the same save writes it.
TEST_F(ServidorReiniciado, WhileTheServerIsDownNothingIsLostAndOnceBackTheSaveGoesOn)
{
    entidades.Open();
    renomeia(QStringLiteral("DIGITADA"));
    ASSERT_TRUE(servidor.para());
    try {
        platform::firstRow(programa, QStringLiteral("SELECT NOME FROM TABEMPRESA"));
        ADD_FAILURE() << "the read answered with the server down";
    } catch (const ConnectionLost& e) {
        EXPECT_FALSE(e.reopened());
        EXPECT_FALSE(e.failure().isEmpty());
        EXPECT_TRUE(e.message().contains(QString::fromUtf8("\nConexão não refeita: ") + e.failure()))
            << e.message().toStdString();
    }
    EXPECT_FALSE(programa.isOpen());

    const platform::SaveResult semServidor = platform::SaveChanges(programa, {&entidades});
    EXPECT_FALSE(semServidor.saved());
    ASSERT_TRUE(semServidor.failure);
    EXPECT_TRUE(semServidor.refused.isEmpty());
    EXPECT_FALSE(programa.inTransaction());
    EXPECT_EQ(entidades.ChangeCount(), 1);
    EXPECT_EQ(entidades.FieldByName(QStringLiteral("NOME")).AsString().trimmed(), QStringLiteral("DIGITADA"));

    ASSERT_TRUE(servidor.inicia()) << servidor.motivo().toStdString();
    const platform::SaveResult comServidor = platform::SaveChanges(programa, {&entidades});
    EXPECT_TRUE(comServidor.saved());
    EXPECT_EQ(entidades.ChangeCount(), 0);
    EXPECT_EQ(nomeGravado(), QStringLiteral("DIGITADA"));
}
