#pragma once
// A fresh accounting database of exercise 2023 with its installation row,
// for the report modules and the catalogue.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "dbscript/dbscript.h"
#include "platform/db.h"
#include "platform/report/pipeline.h"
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

    // Every row a report's pipeline gives, each field under its name.
    static QList<QVariantMap> linhasDe(platform::report::DataPipeline& dados)
    {
        QList<QVariantMap> linhas;
        for (dados.first(); !dados.eof(); dados.next()) {
            QVariantMap l;
            for (const QString& campo : dados.fieldNames())
                l.insert(campo, dados.value(campo));
            linhas << l;
        }
        return linhas;
    }

    // The records of `tabela` the fixture's attachment has read so far (by
    // scans and by indexes).
    qint64 leiturasDe(const QString& tabela)
    {
        return platform::firstRow(conexao, QStringLiteral(
                   "SELECT R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS AS LIDOS FROM MON$ATTACHMENTS A "
                   "JOIN MON$TABLE_STATS T ON T.MON$STAT_ID = A.MON$STAT_ID "
                   "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID "
                   "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION AND T.MON$TABLE_NAME = '") + tabela +
                   QStringLiteral("'")).value(QStringLiteral("LIDOS")).toLongLong();
    }

    // Text of a PDF as pdftotext -layout reads it.
    static QString textoPdf(const QString& pdf) { return testsupport::textoPdf(pdf); }

    QTemporaryDir pasta;
    QString banco;
    platform::Connection conexao;
};
