#pragma once
// A test over a fresh accounting database of its own: the regional settings
// pinned to pt_BR, a temporary folder holding the database, and a connection
// open on it. A fixture that fills the database calls SetUp() first and
// stops when it failed.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/db.h"
#include "testdb.h"

class FixtureBancoContabil : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::pinBrazilianFormat();
        ASSERT_TRUE(pasta.isValid());
        banco = testsupport::freshAccountingDb(pasta.path());
        ASSERT_FALSE(banco.isEmpty());
        testsupport::openConnection(conexao, banco);
    }

    void TearDown() override { conexao.close(); }

    void exec(const QString& sql, const QVariantMap& params = {}) { conexao.execute(sql, params); }

    QTemporaryDir pasta;
    QString banco;
    platform::Connection conexao;
};
