#pragma once
// A fresh accounting database of exercise 2023 with its installation row,
// for the report modules and the catalogue.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "dbscript/dbscript.h"
#include "platform/db.h"
#include "harness.h"
#include "testdb.h"

class FixtureRelatorios : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::pinBrazilianFormat();
        ASSERT_TRUE(pasta.isValid());
        banco = testsupport::freshAccountingDb(pasta.path(), QStringLiteral("ZUNK2023.FDB"));
        ASSERT_FALSE(banco.isEmpty());
        testsupport::openConnection(conexao, banco);
        exec("INSERT INTO CADCLI (EMPRESA, EST, MEXER, CLNT1, CID, CONN, CON, PREN, PRE, TESN, TES) VALUES "
             "(1, 'PE', '2023', 'PREFEITURA MUNICIPAL DE VILA NOVA', 'VILA NOVA', 'ANA CONTADORA', 'Contadora', "
             "'JOAO PREFEITO', 'Prefeito', 'MARIA TESOUREIRA', 'Tesoureira')");
    }
    void TearDown() override { conexao.close(); }

    void exec(const QString& sql, const QVariantMap& params = {}) { conexao.execute(sql, params); }

    // One entry of the daily diary.
    void diario(const QString& balco, const QString& data, double debito, double credito,
                const QString& ie = QStringLiteral("4"))
    {
        exec(QStringLiteral("INSERT INTO CONDIA (NLANC, BALCO, DATAE, DEBIT, CREDI, IE) VALUES (0, :B, :D, :DE, :CR, :IE)"),
             {{"B", balco}, {"D", QDate::fromString(data, "dd/MM/yyyy")}, {"DE", debito}, {"CR", credito}, {"IE", ie}});
    }

    // Text of a PDF as pdftotext -layout reads it.
    static QString textoPdf(const QString& pdf) { return testsupport::textoPdf(pdf); }

    QTemporaryDir pasta;
    QString banco;
    platform::Connection conexao;
};
