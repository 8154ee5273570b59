#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "core/uTraduzErroBanco.h"
#include "dbscript/dbscript.h"
#include "fixture_sagres.h"

class Fornecedores : public FixtureSagres {
protected:
    void SetUp() override
    {
        FixtureSagres::SetUp();
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CGC) VALUES (1, 'PREFEITURA', 1, '11.111.111/0001-11')");
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CGC) VALUES (2, 'FUNDO', 3, '22.222.222/0001-22')");
        exec("INSERT INTO DESFOR (CODIF, INSMF, NOME, AUDESP_NUMERO, AUDESP_TIPO, CODTIP) "
             "VALUES (10, '11.111.111/0001-11', 'Prefeitura', '11111111000111', 1, '03')");
        exec("INSERT INTO DESFOR (CODIF, INSMF, NOME, AUDESP_NUMERO, AUDESP_TIPO, CODTIP, CEPCI, UF) "
             "VALUES (11, '123.456.789-01', :N, '12345678901', 2, '01', 'Olinda', 'pe')",
             {{"N", QString::fromUtf8("José da Silva")}});
        exec("INSERT INTO DESFOR (CODIF, INSMF, NOME, AUDESP_TIPO) VALUES (12, '33.333.333/0001-33', 'Dup A', 1)");
        exec("INSERT INTO DESFOR (CODIF, INSMF, NOME, AUDESP_TIPO) VALUES (13, '33.333.333/0001-33', 'Dup B', 1)");
        exec("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 1, 'N')");
        exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CATEGORIA) VALUES (1, 1, 1, 11, '2024-03-05', 50, '4')");
        exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CATEGORIA) VALUES (2, 2, 1, 10, '2024-03-10', 10, '4')");
        exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CATEGORIA) VALUES (3, 3, 1, 12, '2024-04-10', 10, '4')");
        exec("INSERT INTO CONDIA_TCE (UG, DATAE, FORN_IDENT) VALUES (1, '2024-03-15', '12345678901')");
        // Stored under an earlier reference: kept; one of this reference: rebuilt.
        exec("INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF, NOME) VALUES ('12345678901', '02.2024', 'ANTIGO')");
        exec("INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF, NOME) VALUES ('999', '03.2024', 'SAI')");
        dm->camposValidacao.Empresa = "1";
        dm->TIPOENTIDADE = "3";
        ASSERT_TRUE(dm->MontaFiltroEmpresa());
        referencia("03");
    }

    QStringList tabela()
    {
        platform::Query q(conexao);
        q.setSql("SELECT CPFCNPJ, REF, NOME, TIPO, UF, CIDADE FROM SAGRES_FORNECEDOR ORDER BY CPFCNPJ");
        q.open();
        QStringList linhas;
        for (; !q.eof(); q.next()) {
            QStringList c;
            for (const char* f : {"CPFCNPJ", "REF", "NOME", "TIPO", "UF", "CIDADE"})
                c << q.asString(f);
            linhas << c.join('|');
        }
        return linhas;
    }
};

TEST_F(Fornecedores, RebuildsTheReference)
{
    dm->GRAVA_Fornecedores(erros, "03.2024");
    EXPECT_EQ(tabela(), QStringList({"11111111000111|03.2024|PREFEITURA|2|PE|RECIFE",
                                     "12345678901|02.2024|ANTIGO|||"}));
    EXPECT_EQ(linhasErro(),
              QStringList({QString::fromUtf8("32|FORNECEDORES|22.222.222/0001-22|FORNECEDOR NÃO CADASTRADO [FUNDO]"),
                           "32|FORNECEDORES|33.333.333/0001-33|FORNECEDOR EM DUPLICIDADE"}));
    EXPECT_EQ(dm->STATUS_TXT_FORNECEDOR, "0");
    EXPECT_TRUE(dm->ARQUIVOEXPORTAR);

    // Without the earlier row the person comes in under this reference.
    exec("DELETE FROM SAGRES_FORNECEDOR WHERE REF = '02.2024'");
    dm->GRAVA_Fornecedores(erros, "03.2024");
    EXPECT_EQ(tabela(), QStringList({"11111111000111|03.2024|PREFEITURA|2|PE|RECIFE",
                                     "12345678901|03.2024|JOSE DA SILVA|1|PE|OLINDA"}));
}

// A failure part-way goes up to the file's frame, which writes no file and
// names it; the rebuild is one transaction: the reference's earlier rows are
// back.
TEST_F(Fornecedores, AFailureGoesUpAndKeepsTheEarlierRows)
{
    dm->sDtFim = QStringLiteral("'99.99.2024'");
    EXPECT_THROW(dm->GRAVA_Fornecedores(erros, "03.2024"), platform::Error);
    EXPECT_EQ(tabela(), QStringList({"12345678901|02.2024|ANTIGO|||", "999|03.2024|SAI|||"}));
}

// Another workstation holds a change to the supplier table (its transaction
// still open): the rebuild waits for it no longer than the connection's
// bound and ends naming the table as in use, never as a registration to
// check; the earlier rows stay. Once the other transaction ends, the rebuild
// goes through.
TEST_F(Fornecedores, AHeldTableEndsTheRebuildWithinItsBound)
{
    struct Caso {
        const char* como;
        const char* segura;
    };
    const Caso casos[] = {
        {"a row of another reference changed", "UPDATE SAGRES_FORNECEDOR SET NOME = 'OUTRA' WHERE REF = '02.2024'"},
        {"the town hall's number being stored",
         "INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF, NOME) VALUES ('11111111000111', '01.2024', 'OUTRA')"},
    };
    const QStringList antes = tabela();
    conexao.setLockWaitSeconds(2);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.como);
        platform::Connection outra;
        testsupport::openConnection(outra, banco);
        outra.startTransaction();
        outra.execute(QString::fromLatin1(caso.segura));
        QElapsedTimer espera;
        espera.start();
        try {
            dm->GRAVA_Fornecedores(erros, "03.2024");
            ADD_FAILURE() << "the table was rebuilt under another transaction's change";
        } catch (const platform::RecordInUse& e) {
            EXPECT_TRUE(TextoErro(e).startsWith(QString::fromUtf8(
                "A tabela de fornecedores do SAGRES está em uso por outra estação; tente novamente.\r\r")))
                << TextoErro(e).toStdString();
        }
        // The engine counts the wait in whole seconds from its own clock.
        EXPECT_GE(espera.elapsed(), (conexao.lockWaitSeconds() - 1) * 1000) << "it gave up without waiting";
        EXPECT_LT(espera.elapsed(), (conexao.lockWaitSeconds() + 5) * 1000) << "it waited beyond its bound";
        EXPECT_FALSE(conexao.inTransaction());
        outra.rollback();
        EXPECT_EQ(tabela(), antes);
        outra.close();
    }
    EXPECT_EQ(linhasErro().filter("NÃO GRAVADO").size(), 0) << linhasErro().join("\n").toStdString();
    dm->GRAVA_Fornecedores(erros, "03.2024");
    EXPECT_EQ(tabela(), QStringList({"11111111000111|03.2024|PREFEITURA|2|PE|RECIFE",
                                     "12345678901|02.2024|ANTIGO|||"}));
}

// The rebuild holds the table until it is saved: another workstation's
// write meanwhile (here, storing the town hall's number) waits for it, within
// that workstation's bound, and the rebuild stores what it found.
TEST_F(Fornecedores, AWriteFromElsewhereWaitsForTheRebuild)
{
    platform::Connection outra;
    testsupport::openConnection(outra, banco);
    outra.setLockWaitSeconds(1);
    bool tentou = false;
    conexao.setQueryObserver([&](const QString& sql, const QVariantMap&) {
        if (tentou || !sql.contains("FROM SAGRES_FORNECEDOR WHERE CPFCNPJ"))
            return;
        tentou = true;
        EXPECT_THROW(outra.execute("INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF, NOME) "
                                   "VALUES ('11111111000111', '01.2024', 'OUTRA')"),
                     platform::RecordInUse);
    });
    dm->GRAVA_Fornecedores(erros, "03.2024");
    conexao.setQueryObserver({});
    EXPECT_TRUE(tentou);
    EXPECT_EQ(tabela(), QStringList({"11111111000111|03.2024|PREFEITURA|2|PE|RECIFE",
                                     "12345678901|02.2024|ANTIGO|||"}));
    EXPECT_EQ(linhasErro().size(), 2) << linhasErro().join("\n").toStdString();
    outra.close();
}
