// The demo builder's row writer (tools/demo/row_writer.h) on a fresh
// accounting database: rows that wait to go in several at a time must end
// up as if each had gone in when given.

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "row_writer.h"
#include "testdb.h"

using demo::RowWriter;
using testsupport::OpenDb;

namespace {

class RowWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_file = testsupport::freshAccountingDb(m_dir.path());
        ASSERT_FALSE(m_file.isEmpty());
        m_db = std::make_unique<OpenDb>(m_file);
        ASSERT_TRUE(m_db->isOpen()) << m_db->lastError().toStdString();
        ASSERT_TRUE(m_db->db().transaction());
        m_rows = std::make_unique<RowWriter>(m_db->db());
    }

    void TearDown() override
    {
        m_rows.reset();
        if (m_db)
            m_db->db().rollback();
    }

    // Each row of a query (through the writer, so after every row given),
    // its columns joined by '|', null as "-".
    QStringList read(const QString& sql)
    {
        QSqlQuery q;
        const QString failure = m_rows->select(sql, q);
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        QStringList rows;
        while (q.next()) {
            QStringList columns;
            for (int c = 0; c < q.record().count(); ++c)
                columns << (q.isNull(c) ? QStringLiteral("-") : q.value(c).toString());
            rows << columns.join('|');
        }
        return rows;
    }

    void insert(const QString& table, const QStringList& names, const QVariantList& values)
    {
        const QString failure = m_rows->insert(table, names, values);
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    }

    QTemporaryDir m_dir;
    QString m_file;
    std::unique_ptr<OpenDb> m_db;
    std::unique_ptr<RowWriter> m_rows;
};

}  // namespace

// Rows of two tables interleaved, more than a statement takes, the bank
// movements giving different columns: each table's rows are numbered by its
// trigger in the order given, a column a row left out is null, and a query
// sees every row given before it.
TEST_F(RowWriterTest, RowsKeepTheirOrderAndAQuerySeesEveryRowGivenBeforeIt)
{
    QStringList expected;
    for (int i = 1; i <= 37; ++i) {
        if (i % 3 == 0) {
            insert("ORDCAI", {"REG", "CONTA", "CREDI", "NOME"}, {0, "1", i, QStringLiteral("nome %1").arg(i)});
            expected << QStringLiteral("%1|%1|-|nome %1").arg(i);
        } else {
            insert("ORDCAI", {"REG", "CONTA", "DEBIT", "CHEQORD"}, {0, "1", i, i * 10});
            expected << QStringLiteral("%1|-|%2|-").arg(i).arg(i * 10);
        }
        insert("RECEIT", {"NLANC", "FICHA", "VAREC"}, {0, 1, i});
        if (i == 20) {
            EXPECT_EQ(read("SELECT COUNT(*) FROM ORDCAI").value(0), "20");
        }
    }
    EXPECT_EQ(read("SELECT REG, CAST(CREDI AS INTEGER), CHEQORD, NOME FROM ORDCAI"), expected);
    QStringList receitas;
    for (int i = 1; i <= 37; ++i)
        receitas << QStringLiteral("%1|%1").arg(i);
    EXPECT_EQ(read("SELECT NLANC, CAST(VAREC AS INTEGER) FROM RECEIT"), receitas);
}

// A table with a default: the rows that leave the column out get it, the
// others keep what they gave.
TEST_F(RowWriterTest, AColumnLeftOutTakesItsDefault)
{
    for (int i = 1; i <= 5; ++i) {
        if (i % 2)
            insert("LOG_DB", {"PK_LOG_DB", "USUARIO"}, {i, "a"});
        else
            insert("LOG_DB", {"PK_LOG_DB", "DATAHORA", "ACAO"}, {i, QDateTime(QDate(2001, 2, 3), QTime(4, 5)), "b"});
    }
    EXPECT_EQ(read("SELECT PK_LOG_DB, TRIM(IIF(DATAHORA IS NULL, 'null', IIF(DATAHORA = '2001-02-03 04:05', "
                   "'dada', 'padrão'))), ACAO FROM LOG_DB ORDER BY PK_LOG_DB"),
              QStringList({"1|padrão|-", "2|dada|b", "3|padrão|-", "4|dada|b", "5|padrão|-"}));
}

// Text blobs as short texts and past the length given as text, with
// accented letters, between rows of the same table: each whole, in order.
TEST_F(RowWriterTest, TextBlobsOfAnyLengthGoInWhole)
{
    const QString accented = QStringLiteral("Aquisição de gêneros: ");
    const QStringList texts = {accented, accented.leftJustified(demo::kMaxBlobText, 'x'),
                               accented.leftJustified(demo::kMaxBlobText + 1, 'y'), accented.repeated(400), "z"};
    for (const QString& text : texts)
        insert("DESPES", {"PKEMP", "NEMPG", "PRODU"}, {0, 1, text});
    QSqlQuery q;
    ASSERT_TRUE(m_rows->select("SELECT PKEMP, PRODU FROM DESPES", q).isEmpty());
    for (int i = 0; i < texts.size(); ++i) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), i + 1);
        EXPECT_EQ(q.value(1).toString(), texts.at(i)) << "text " << i;
    }
    EXPECT_FALSE(q.next());
}

// Updates by key and copies of a row wait with the table's inserts and
// act in the order given: on a row inserted just before, and a copy takes
// the row as updated.
TEST_F(RowWriterTest, UpdatesAndCopiesActInTheOrderGiven)
{
    for (int pkemp = 1; pkemp <= 3; ++pkemp)
        insert("DESPES", {"PKEMP", "NEMPG", "VADEM", "TPEM"}, {pkemp, pkemp * 10, 100.0 * pkemp, "OR"});
    EXPECT_TRUE(m_rows->update("DESPES", {"VADEM"}, {250.0}, {"PKEMP"}, {2}).isEmpty());
    EXPECT_TRUE(m_rows->copy("DESPES", {"PKEMP", "PKEMPA"}, {4, 2}, {"NEMPG", "VADEM", "TPEM"}, {"PKEMP"}, {2}).isEmpty());
    insert("DESPES", {"PKEMP", "NEMPG", "VADEM"}, {5, 50, 500.0});
    EXPECT_TRUE(m_rows->update("DESPES", {"TPEM"}, {"GL"}, {"PKEMP"}, {5}).isEmpty());
    EXPECT_EQ(read("SELECT PKEMP, NEMPG, CAST(VADEM AS INTEGER), TPEM, PKEMPA FROM DESPES"),
              QStringList({"1|10|100|OR|-", "2|20|250|OR|-", "3|30|300|OR|-", "4|20|250|OR|2", "5|50|500|GL|-"}));
}

// A row the engine refuses is named by its table and values, whether it
// waited among a statement's worth of rows or went in by itself; the rows
// before it are in.
TEST_F(RowWriterTest, ARowThatFailsIsNamedByItsTableAndValues)
{
    for (const int before : {3, 20}) {
        SCOPED_TRACE(before);
        m_rows->exec("DELETE FROM DESPES");
        QString failure;
        for (int pkemp = 1; pkemp <= before && failure.isEmpty(); ++pkemp)
            failure = m_rows->insert("DESPES", {"PKEMP", "NEMPG"}, {pkemp, 1});
        for (int i = 0; i < 20 && failure.isEmpty(); ++i)
            failure = m_rows->insert("DESPES", {"PKEMP", "NEMPG"}, {2, 77});
        if (failure.isEmpty())
            failure = m_rows->flush();
        EXPECT_TRUE(failure.startsWith("DESPES (PKEMP = 2, NEMPG = 77)")) << failure.toStdString();
        EXPECT_EQ(read("SELECT COUNT(*) FROM DESPES WHERE NEMPG = 1").value(0), QString::number(before));
    }
}

// A commit writes the rows waiting and keeps the statements the writer
// prepared: rows given after it go in too, the first visible to another
// connection.
TEST_F(RowWriterTest, ACommitKeepsWriting)
{
    for (int i = 1; i <= 20; ++i)
        insert("RECEIT", {"NLANC", "FICHA"}, {0, 1});
    ASSERT_TRUE(m_rows->commit().isEmpty());
    for (int i = 1; i <= 20; ++i)
        insert("RECEIT", {"NLANC", "FICHA"}, {0, 2});
    EXPECT_EQ(read("SELECT COUNT(*), MAX(NLANC) FROM RECEIT").value(0), "40|40");
    OpenDb other(m_file);
    ASSERT_TRUE(other.isOpen());
    EXPECT_EQ(other.scalar("SELECT COUNT(*) FROM RECEIT").toInt(), 20);
}
