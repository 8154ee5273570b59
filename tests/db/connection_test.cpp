/*
 * Checks that installation databases opened through OpenDb keep accented text on a round trip.
 * insertInstallationRow writes the rows and expectInstallationRow reads them back. Each helper
 * opens and closes its own connection, so a write and a later read never share one. The tests
 * cover a temporary installation with current and previous exercise databases and a copied demo
 * installation. When MORVA_FB_SERVER names a server, they also cover one file attached through the
 * network and then reopened embedded.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "harness.h"
#include "installation.h"
#include "testdb.h"

using testsupport::OpenDb;

namespace {

const QString kSaoJose = QString::fromUtf8("Prefeitura Municipal de São José do Egito");
const QString kConceicao = QString::fromUtf8("Conceição das Crioulas");

// Inserts one CADCLI row for company 1 in PE, with the given year in MEXER. An ASSERT failure here
// returns from this helper only, but gtest still marks the calling test failed. The connection
// closes when db leaves scope.
void insertInstallationRow(const QString& file, const QString& year)
{
    OpenDb db(file);
    ASSERT_TRUE(db.isOpen()) << db.lastError().toStdString();
    QSqlQuery query(db.db());
    ASSERT_TRUE(query.prepare("INSERT INTO CADCLI (EMPRESA, EST, MEXER, CLNT1, CID) VALUES (1, 'PE', ?, ?, ?)"));
    query.addBindValue(year);
    query.addBindValue(kSaoJose);
    query.addBindValue(kConceicao);
    ASSERT_TRUE(query.exec());
}

// Reads the first CADCLI row and compares its year and both accented texts with what
// insertInstallationRow writes.
void expectInstallationRow(const QString& database, const QString& year)
{
    OpenDb db(database);
    ASSERT_TRUE(db.isOpen()) << database.toStdString() << ": " << db.lastError().toStdString();
    QSqlQuery query(db.db());
    ASSERT_TRUE(query.exec("SELECT MEXER, CLNT1, CID FROM CADCLI"));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), year);
    EXPECT_EQ(query.value(1).toString(), kSaoJose);
    EXPECT_EQ(query.value(2).toString(), kConceicao);
    // Stored as Windows-1252: one byte per character.
    QSqlQuery octets(db.db());
    ASSERT_TRUE(octets.exec("SELECT OCTET_LENGTH(CID) FROM CADCLI"));
    ASSERT_TRUE(octets.next());
    // kConceicao has 22 characters. In UTF-8, its ç and ã would take two octets each, giving 24,
    // so only a one-byte encoding passes.
    EXPECT_EQ(octets.value(0).toInt(), kConceicao.size());
}

}  // namespace

TEST(Connection, EmbeddedKeepsAccentedTextOfBothExercises)
{
    testsupport::TempInstallation installation;
    ASSERT_TRUE(installation.isValid());
    // Different years in the two files show whether the current and previous database paths
    // resolve to the same file.
    insertInstallationRow(installation.currentDatabase(), "2024");
    insertInstallationRow(installation.previousDatabase(), "2023");
    expectInstallationRow(installation.currentDatabase(), "2024");
    expectInstallationRow(installation.previousDatabase(), "2023");
}

TEST(Connection, DemoInstallationOpensWithAccentsIntact)
{
    QTemporaryDir dir;
    const QString out = testsupport::copiaDemo(dir.path() + "/demo");
    ASSERT_FALSE(out.isEmpty());

    EXPECT_TRUE(QFileInfo::exists(out + "/ZUNK.INI"));
    EXPECT_TRUE(QFileInfo::exists(out + "/TABDEF/TCE_PCASP.FDB"));
    EXPECT_TRUE(QFileInfo(out + "/RTM").isDir());
    // Each exercise database of the demo must hold exactly one CADCLI row, and its MEXER must
    // match the folder's year.
    for (const char* year : {"2024", "2023"}) {
        SCOPED_TRACE(year);
        OpenDb db(out + "/ARQ" + year + "/ZUNK" + year + ".FDB");
        ASSERT_TRUE(db.isOpen()) << db.lastError().toStdString();
        QSqlQuery query(db.db());
        ASSERT_TRUE(query.exec("SELECT MEXER, EST, CID, CLNT1 FROM CADCLI"));
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toString(), year);
        EXPECT_EQ(query.value(1).toString(), "PE");
        EXPECT_EQ(query.value(2).toString(), QString::fromUtf8("São José do Egito"));
        EXPECT_TRUE(query.value(3).toString().contains(QString::fromUtf8("São José")));
        EXPECT_FALSE(query.next()) << "one installation row";
        EXPECT_GE(db.scalar("SELECT NROSCRIPT FROM VERSAO").toInt(), 14059);
    }
}

TEST(Connection, ServerOnLoopbackWithTheSuitesUser)
{
    // The variable holds the server host; when it is unset or empty, the test is skipped.
    if (qEnvironmentVariableIsEmpty("MORVA_FB_SERVER"))
        GTEST_SKIP() << "no Firebird server (MORVA_FB_SERVER unset)";
    QTemporaryDir dir;
    const QString file = testsupport::freshAccountingDb(dir.path());
    ASSERT_FALSE(file.isEmpty());
    insertInstallationRow(file, "2024");  // embedded, closed again before the server opens it

    const QString host = qEnvironmentVariable("MORVA_FB_SERVER");
    {
        // The host:path form makes Firebird attach through the server instead of embedded.
        OpenDb db(host + ":" + file);
        ASSERT_TRUE(db.isOpen()) << db.lastError().toStdString();
        QSqlQuery query(db.db());
        // MON$REMOTE_PROTOCOL of the current attachment is null for an embedded attachment, which
        // reads as an empty string here. A non-empty value shows the network was used.
        ASSERT_TRUE(query.exec("SELECT MON$REMOTE_PROTOCOL FROM MON$ATTACHMENTS "
                               "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
        ASSERT_TRUE(query.next());
        EXPECT_FALSE(query.value(0).toString().trimmed().isEmpty()) << "attached through the network";
        db.exec("UPDATE CADCLI SET CLNT2 = 'Câmara'");
    }
    // The server connection is already closed by the block above. Reading through the server again
    // and then embedded shows that the update made through the server reached the file, with its
    // accent intact.
    expectInstallationRow(host + ":" + file, "2024");
    OpenDb embedded(file);
    ASSERT_TRUE(embedded.isOpen());
    EXPECT_EQ(embedded.scalar("SELECT CLNT2 FROM CADCLI").toString(), QString::fromUtf8("Câmara"));
}
