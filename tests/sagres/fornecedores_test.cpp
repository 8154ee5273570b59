#include <gtest/gtest.h>

#include <QElapsedTimer>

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

TEST_F(Fornecedores, ARowTheDatabaseRefusesIsLogged)
{
    // Another workstation is storing the town hall's number while the table
    // is rebuilt and has not ended its transaction: the row waits on it no
    // longer than the connection's bound, the database refuses it for the
    // key, it is left out and named with the reason, and the other rows are
    // written.
    platform::Connection outra;
    testsupport::openConnection(outra, banco);
    conexao.setLockWaitSeconds(1);
    bool inserida = false;
    conexao.setQueryObserver([&](const QString& sql, const QVariantMap&) {
        if (!inserida && sql.contains("FROM SAGRES_FORNECEDOR WHERE CPFCNPJ")) {
            inserida = true;
            outra.startTransaction();
            outra.execute("INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF, NOME) VALUES ('11111111000111', '01.2024', 'OUTRA')");
        }
    });
    dm->STATUS_TXT_FORNECEDOR = "1";
    QElapsedTimer espera;
    espera.start();
    dm->GRAVA_Fornecedores(erros, "03.2024");
    EXPECT_LT(espera.elapsed(), (conexao.lockWaitSeconds() + 5) * 1000) << "the row waited beyond its bound";
    conexao.setQueryObserver({});
    outra.commit();
    EXPECT_EQ(dm->STATUS_TXT_FORNECEDOR, "0");
    EXPECT_EQ(tabela(), QStringList({"11111111000111|01.2024|OUTRA|||", "12345678901|02.2024|ANTIGO|||"}));
    const QStringList linhas = linhasErro();
    ASSERT_EQ(linhas.size(), 3) << linhas.join("\n").toStdString();
    EXPECT_TRUE(linhas.last().startsWith(QString::fromUtf8(
        "32|FORNECEDORES|11111111000111|FORNECEDOR NÃO GRAVADO NA TABELA DO SAGRES [Prefeitura]: ")))
        << linhas.last().toStdString();
    outra.close();
}

// The other workstation saved the number before this run looked for it:
// the run finds it stored and leaves it, with nothing to tell.
TEST_F(Fornecedores, ANumberAnotherWorkstationSavedIsLeftAsItIs)
{
    platform::Connection outra;
    testsupport::openConnection(outra, banco);
    bool inserida = false;
    conexao.setQueryObserver([&](const QString& sql, const QVariantMap&) {
        if (!inserida && sql.contains("FROM SAGRES_FORNECEDOR WHERE CPFCNPJ")) {
            inserida = true;
            outra.execute("INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF, NOME) VALUES ('11111111000111', '01.2024', 'OUTRA')");
        }
    });
    dm->GRAVA_Fornecedores(erros, "03.2024");
    conexao.setQueryObserver({});
    EXPECT_EQ(tabela(), QStringList({"11111111000111|01.2024|OUTRA|||", "12345678901|02.2024|ANTIGO|||"}));
    EXPECT_EQ(linhasErro().size(), 2) << linhasErro().join("\n").toStdString();
    outra.close();
}
