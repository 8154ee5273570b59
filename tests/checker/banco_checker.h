#pragma once
// A fresh accounting database (and, on request, a PCASP database) in a
// temporary folder, and checkers built on them.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

#include "checker/Verificacoes_Cadastro.h"
#include "dbscript/dbscript.h"
#include "testdb.h"

class BancoChecker : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        banco = testsupport::freshAccountingDb(pasta.path());
        ASSERT_FALSE(banco.isEmpty());
    }

    void exec(const QString& sql) { exec(banco, sql); }
    void exec(const QString& arquivo, const QString& sql)
    {
        testsupport::OpenDb db(arquivo);
        db.exec(sql);
    }

    // One CADCLI row of the state and exercise.
    void entidade(const QString& uf, const QString& mexer, const QString& cgc = QStringLiteral("1"))
    {
        exec(QStringLiteral("INSERT INTO CADCLI (EMPRESA, EST, MEXER, CGC) VALUES (1, '%1', '%2', '%3')")
                 .arg(uf, mexer, cgc));
    }

    std::unique_ptr<TVerificacoesCadastro> cria(int db = -1, const QString& pcasp = QStringLiteral("/nao/existe/TCE_PCASP.FDB"))
    {
        return std::make_unique<TVerificacoesCadastro>(
            QString(), banco, pcasp, true, db,
            platform::Credentials{dbscript::defaultUser(), dbscript::defaultPassword()});
    }

    QTemporaryDir pasta;
    QString banco;
};
