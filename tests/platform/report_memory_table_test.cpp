// The rows a report module builds in code: every kind of value comes back
// as it was given, fields of later rows join the table, names compare
// without case, and a row can be replaced.

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "platform/report/pipeline.h"

using namespace platform::report;

TEST(ReportMemoryTable, GivesBackEveryKindOfValueAsItWasGiven)
{
    const QVariantMap values{
        {"TEXTO", QStringLiteral("Pagamento nº 12 — São José")},
        {"VAZIO", QStringLiteral("")},
        {"TEXTO_NULO", QString()},
        {"NULO_DO_BANCO", QVariant(QMetaType(QMetaType::QString))},
        {"DATA_NULA", QVariant(QMetaType(QMetaType::QDate))},
        {"INVALIDO", QVariant()},
        {"INTEIRO", -42},
        {"GRANDE", qlonglong(9007199254740993LL)},
        {"VALOR", 1234.565},
        {"NEGATIVO_ZERO", -0.0},
        {"SIM", true},
        {"NAO", false},
        {"DATA", QDate(2024, 2, 29)},
        {"DATA_INVALIDA", QDate()},
        {"MOMENTO", QDateTime(QDate(2024, 3, 1), QTime(13, 45, 30, 250))},
        {"HORA", QTime(23, 59, 59)},
        {"BYTES", QByteArray("\x00\x01\xff", 3)},
    };
    MemoryTable t;
    t.append(values);
    t.append({{"TEXTO", "segunda"}});
    ASSERT_EQ(t.rowCount(), 2);
    const QVariantMap back = t.row(0);
    EXPECT_EQ(back.keys(), values.keys());
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QVariant& got = back.value(it.key());
        EXPECT_EQ(got.typeId(), it.value().typeId()) << it.key().toStdString();
        EXPECT_EQ(got.isNull(), it.value().isNull()) << it.key().toStdString();
        EXPECT_EQ(got, it.value()) << it.key().toStdString();
    }
    EXPECT_TRUE(back.value("TEXTO_NULO").toString().isNull());
    EXPECT_FALSE(back.value("VAZIO").toString().isNull());
    EXPECT_TRUE(std::signbit(back.value("NEGATIVO_ZERO").toDouble()));
    // The second row has only its own field.
    EXPECT_EQ(t.row(1).keys(), QStringList{"TEXTO"});
}

TEST(ReportMemoryTable, LaterFieldsJoinNamesCompareWithoutCaseAndRowsCanBeReplaced)
{
    MemoryTable t({"CONTA", "VALOR"});
    t.append({{"CONTA", "1"}, {"VALOR", 10.0}});
    t.append({{"conta", "2"}, {"VALOR", 20.0}, {"SALDO", 30.0}});
    EXPECT_EQ(t.fieldNames(), (QStringList{"CONTA", "VALOR", "SALDO"}));

    t.first();
    EXPECT_EQ(t.value("Conta").toString(), "1");
    EXPECT_FALSE(t.value("SALDO").isValid());
    EXPECT_FALSE(t.value("NENHUM").isValid());
    t.next();
    EXPECT_EQ(t.value("CONTA").toString(), "2");
    EXPECT_DOUBLE_EQ(t.value("saldo").toDouble(), 30.0);

    // Replacing the row under the cursor shows its new values at once.
    t.replace(1, {{"CONTA", "2"}, {"VALOR", 25.0}});
    EXPECT_DOUBLE_EQ(t.value("VALOR").toDouble(), 25.0);
    EXPECT_FALSE(t.value("SALDO").isValid());
    t.next();
    EXPECT_TRUE(t.eof());
    EXPECT_FALSE(t.value("CONTA").isValid());
}
