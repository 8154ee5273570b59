#include <gtest/gtest.h>

#include "fixture_despesa.h"

using namespace despesa;

// The supplier file over the exercise: a January run, then March, April.
class FornecedoresArquivo : public FixtureSagres {
protected:
    void SetUp() override
    {
        FixtureSagres::SetUp();
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CGC) VALUES (1, 'PREFEITURA', 1, '11.111.111/0001-11')");
        exec("INSERT INTO DESFOR (CODIF, INSMF, NOME, AUDESP_NUMERO, AUDESP_TIPO, CODTIP) "
             "VALUES (10, '11.111.111/0001-11', 'Prefeitura', '11111111000111', 1, '03')");
        exec("INSERT INTO DESFOR (CODIF, INSMF, NOME, AUDESP_NUMERO, AUDESP_TIPO, CODTIP, CEPCI, UF) "
             "VALUES (11, '123.456.789-01', :N, '12345678901', 2, '01', 'Olinda', 'pe')",
             {{"N", QString::fromUtf8("José da Silva")}});
        exec("INSERT INTO DESFOR (CODIF, INSMF, NOME, AUDESP_NUMERO, AUDESP_TIPO, CODTIP) "
             "VALUES (12, '12.345.678/0001-90', 'Papelaria Ltda', '12345678000190', 1, '02')");
        exec("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 1, 'N')");
        exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CATEGORIA) VALUES (1, 1, 1, 11, '2024-01-10', 50, '4')");
        exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CATEGORIA) VALUES (2, 2, 1, 12, '2024-03-05', 10, '4')");
        exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CATEGORIA) VALUES (3, 3, 1, 11, '2024-03-06', 10, '4')");
        dm->camposValidacao.Empresa = "1";
        dm->TIPOENTIDADE = "3";
        ASSERT_TRUE(dm->MontaFiltroEmpresa());
    }

    // Runs the writer for a month; STATUS_TXT must come back untouched.
    void executa(const QString& mes)
    {
        referencia(mes);
        dm->STATUS_TXT = "X";
        dm->STATUS_TXT_FORNECEDOR = "?";
        dm->Fornecedores(erros);
        EXPECT_EQ(dm->STATUS_TXT, "X");
    }

    QStringList tabela()
    {
        platform::Query q(conexao);
        q.setSql("SELECT REF, CPFCNPJ, NOME, TIPO, UF, CIDADE FROM SAGRES_FORNECEDOR ORDER BY REF, CPFCNPJ");
        q.open();
        QStringList linhas;
        for (; !q.eof(); q.next()) {
            QStringList c;
            for (const char* f : {"REF", "CPFCNPJ", "NOME", "TIPO", "UF", "CIDADE"})
                c << q.asString(f);
            linhas << c.join('|');
        }
        return linhas;
    }

    QList<QByteArray> linhas()
    {
        QList<QByteArray> lista;
        for (const QByteArray& linha : arquivo("Fornecedores.txt").split('\n'))
            if (!linha.isEmpty())
                lista << linha.chopped(1);
        std::sort(lista.begin(), lista.end());
        return lista;
    }

    const QByteArray jose = Z + "00012345678901" + pad("JOSE DA SILVA", 80) + "1" + "PE" + pad("OLINDA", 60) + Z;
    const QByteArray papelaria = Z + "12345678000190" + pad("PAPELARIA LTDA", 80) + "2" + "PE" + pad("RECIFE", 60) + Z;
};

TEST_F(FornecedoresArquivo, JanuaryThenMarchThenApril)
{
    exec("INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF, NOME) VALUES ('999', '05.2023', 'DO ANO ANTERIOR')");

    // January empties the table and stores the suppliers up to January.
    executa("01");
    EXPECT_EQ(tabela(), QStringList({"01.2024|12345678901|JOSE DA SILVA|1|PE|OLINDA"}));
    EXPECT_EQ(linhas(), QList<QByteArray>({jose}));
    EXPECT_EQ(jose.size(), 169);
    EXPECT_EQ(dm->STATUS_TXT_FORNECEDOR, "1");

    // March adds only the suppliers January does not hold; run twice, the
    // reference is rebuilt, not doubled.
    executa("03");
    executa("03");
    EXPECT_EQ(tabela(), QStringList({"01.2024|12345678901|JOSE DA SILVA|1|PE|OLINDA",
                                     "03.2024|12345678000190|PAPELARIA LTDA|2|PE|RECIFE"}));
    EXPECT_EQ(linhas(), QList<QByteArray>({papelaria}));
    EXPECT_EQ(dm->STATUS_TXT_FORNECEDOR, "1");

    // April finds no new supplier: empty file, status "3".
    dm->ARQUIVOEXPORTAR = false;
    executa("04");
    EXPECT_EQ(arquivo("Fornecedores.txt"), QByteArray());
    EXPECT_EQ(dm->STATUS_TXT_FORNECEDOR, "3");
    EXPECT_EQ(tabela().size(), 2);
    EXPECT_EQ(erros.RecordCount(), 0);
}

TEST_F(FornecedoresArquivo, AMonthWithoutJanuaryRowsSendsItsOwnSuppliers)
{
    executa("03");
    EXPECT_EQ(tabela(), QStringList({"03.2024|12345678000190|PAPELARIA LTDA|2|PE|RECIFE",
                                     "03.2024|12345678901|JOSE DA SILVA|1|PE|OLINDA"}));
    EXPECT_EQ(linhas(), QList<QByteArray>({jose, papelaria}));
    EXPECT_EQ(dm->STATUS_TXT_FORNECEDOR, "1");
}

TEST_F(FornecedoresArquivo, SupplierErrorsGiveStatusZero)
{
    exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CGC) VALUES (2, 'CAMARA', 2, '22.222.222/0001-22')");
    executa("03");
    EXPECT_EQ(linhasErro(),
              QStringList({QString::fromUtf8("32|FORNECEDORES|22.222.222/0001-22|FORNECEDOR NÃO CADASTRADO [CAMARA]")}));
    EXPECT_EQ(dm->STATUS_TXT_FORNECEDOR, "0");
    EXPECT_EQ(linhas().size(), 2);
}

// A rebuild that fails part-way (here the check of the entities: a CNPJ of
// more digits than the registrations hold cannot be looked up) writes no
// file: January's run again keeps January's file, March writes none, the
// table stays as January left it, the status is "0" and the row names the
// file.
TEST_F(FornecedoresArquivo, AFailedRebuildKeepsTheEarlierFileAndTable)
{
    executa("01");
    const QByteArray janeiro = arquivo("Fornecedores.txt");
    const QStringList tabelaDeJaneiro = tabela();
    ASSERT_EQ(linhas(), QList<QByteArray>({jose}));
    exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CGC) VALUES (3, 'FUNDO', 3, '123456789012345678')");
    for (const char* mes : {"01", "03"}) {
        SCOPED_TRACE(mes);
        sagres::CriaLogErros(erros);
        executa(mes);
        EXPECT_EQ(dm->STATUS_TXT_FORNECEDOR, "0");
        if (QByteArray(mes) == "01")
            EXPECT_EQ(arquivo("Fornecedores.txt"), janeiro);
        else
            EXPECT_FALSE(QFile::exists(saida() + dm->PREFIXO + "Fornecedores.txt"));
        EXPECT_EQ(tabela(), tabelaDeJaneiro);
        ASSERT_EQ(linhasErro().size(), 1);
        EXPECT_TRUE(linhasErro().first().startsWith("32|FORNECEDORES.TXT|")) << linhasErro().first().toStdString();
    }
}

// A supplier registered with control characters in its name and city (a
// TAB, an escape sequence, 0x01) is written with blanks in their place,
// every field at its width: the file holds no control character but the CR LF
// of each record. Before, they reached "Fornecedores.txt" as they were.
TEST_F(FornecedoresArquivo, ControlCharactersOfARegistrationBecomeBlanks)
{
    exec("INSERT INTO DESFOR (CODIF, INSMF, NOME, AUDESP_NUMERO, AUDESP_TIPO, CODTIP, CEPCI, UF) "
         "VALUES (13, '98.765.432/0001-10', :N, '98765432000110', 1, '02', :C, 'PE')",
         {{"N", QString::fromUtf8("Gráfica\tDo\x1b[1mNorte") + QChar(0x01) + QStringLiteral("Ltda")},
          {"C", QStringLiteral("Caruaru") + QChar(0x7F) + QStringLiteral("\x0b")}});
    exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CATEGORIA) VALUES (4, 4, 1, 13, '2024-03-07', 10, '4')");
    executa("03");

    const QByteArray grafica = Z + "98765432000110" + pad("GRAFICA DO [1MNORTE LTDA", 80) + "2" + "PE"
        + pad("CARUARU", 60) + Z;
    EXPECT_EQ(linhas(), QList<QByteArray>({jose, papelaria, grafica}));
    EXPECT_EQ(grafica.size(), 169);
    QByteArray conteudo = arquivo("Fornecedores.txt");
    conteudo.replace("\r\n", "");
    for (const char c : conteudo)
        EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "control byte " << int(c);
    EXPECT_FALSE(conteudo.contains('\x7f'));
}
