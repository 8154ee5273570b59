/*
 * Checks the TdmGeraArquivoTxt object that drives file generation. It covers the reporting period
 * and file-name prefix, the number-formatting helpers, the error log, line counting, the entity
 * filter spliced into queries, the final verdict with its diary lock, the January marks and the
 * list of file steps. Tests built on a bare platform::Connection reach no database, while those on
 * FixtureSagres use its database and the shared dm. The period is set first, through DefinePeriodo
 * or the fixture's referencia, because the prefix, the lock date and the January marks are derived
 * from it.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "fixture_sagres.h"
#include "checker/Verificacoes_Cadastro.h"
#include "core/uTraduzErroBanco.h"
#include "platform/text.h"
#include "sagres/PassosArquivos.h"

namespace {

// One reference text, with the period and prefix that DefinePeriodo and MontaPrefixo must give for
// exercise 2024 and unit 123.
struct CasoPeriodo {
    const char* referencia;
    QDate dtIni;
    QDate dtFim;
    const char* sDtIni;
    const char* sDtFim;
    const char* prefixo;
};

} // namespace

TEST(PeriodoSagres, RuleForEachReference)
{
    platform::Connection semBanco;
    TdmGeraArquivoTxt dm(&semBanco);
    dm.Mexer = QStringLiteral("2024");
    dm.camposValidacao.Unidade = QStringLiteral("123");
    // The month comes from the reference's first two characters. For January, DtIni is the 2nd
    // while sDtIni reads the 1st; February ends on the leap day; "13" spans only 31 December. The
    // prefix is the unit padded to six, then month and year: 000123 + 03 + 2024.
    const CasoPeriodo casos[] = {
        {"01 - Janeiro", QDate(2024, 1, 2), QDate(2024, 1, 31), "'01.01.2024'", "'31.01.2024'", "000123012024"},
        {"02 - Fevereiro", QDate(2024, 2, 1), QDate(2024, 2, 29), "'01.02.2024'", "'29.02.2024'", "000123022024"},
        {"03 - Março", QDate(2024, 3, 1), QDate(2024, 3, 31), "'01.03.2024'", "'31.03.2024'", "000123032024"},
        {"12 - Dezembro", QDate(2024, 12, 1), QDate(2024, 12, 31), "'01.12.2024'", "'31.12.2024'", "000123122024"},
        {"13", QDate(2024, 12, 31), QDate(2024, 12, 31), "'31.12.2024'", "'31.12.2024'", "000123132024"},
    };
    for (const CasoPeriodo& c : casos) {
        dm.camposValidacao.MesSagres = QString::fromUtf8(c.referencia);
        dm.DefinePeriodo(dm.camposValidacao.MesSagres);
        EXPECT_EQ(dm.DtIni, c.dtIni) << c.referencia;
        EXPECT_EQ(dm.DtFim, c.dtFim) << c.referencia;
        EXPECT_EQ(dm.sDtIni, c.sDtIni) << c.referencia;
        EXPECT_EQ(dm.sDtFim, c.sDtFim) << c.referencia;
        EXPECT_EQ(dm.MontaPrefixo(), c.prefixo) << c.referencia;
    }
    // "13" keeps the month of the earlier reference; "==" changes nothing.
    EXPECT_EQ(dm.vMES, "12");
    dm.DefinePeriodo(QStringLiteral("03"));
    dm.DefinePeriodo(QStringLiteral("=="));
    EXPECT_EQ(dm.sDtFim, "'31.03.2024'");
    EXPECT_EQ(dm.vMES, "03");
    // A unit code longer than six stays whole.
    dm.camposValidacao.Unidade = QStringLiteral("1234567");
    dm.camposValidacao.MesSagres = QStringLiteral("03");
    // A unit longer than six digits is neither padded nor cut.
    EXPECT_EQ(dm.MontaPrefixo(), "1234567032024");
    // Zeros typed before a code are no seventh character of the names.
    dm.camposValidacao.Unidade = QStringLiteral("0001101");
    // Leading zeros are dropped before padding, so "0001101" becomes "1101" and then "001101".
    EXPECT_EQ(dm.MontaPrefixo(), "001101032024");
}

TEST(DevolveNempg, Formats)
{
    platform::Connection semBanco;
    TdmGeraArquivoTxt dm(&semBanco);
    struct Caso {
        const char* empenho;
        const char* tipo;
        const char* esperado;
    };
    // With "D", a code longer than eight characters is cut to eight before formatting, and six
    // digits or fewer pass unchanged; "M" pads to seven; "P" returns the code as given.
    const Caso casos[] = {
        {"20240123", "D", "2024123"},
        {"202401234", "D", "2024123"},   // characters after the 8th dropped
        {"1230456", "D", "0123456"},
        {"1231456", "D", "1231456"},
        {"123456", "D", "123456"},
        {"12345", "D", "12345"},
        {"123456", "M", "0123456"},
        {"1234567", "M", "1234567"},
        {"20240123", "P", "20240123"},
        {"1230456", "P", "1230456"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(dm.DEVOLVE_NEMPG(c.empenho, c.tipo), c.esperado) << c.empenho << " " << c.tipo;
    // A blank value is reported as "VÁZIO"; FonteRecurso6 keeps the digits padded to six, and
    // TipoContabil keeps the part before the dot.
    EXPECT_EQ(TdmGeraArquivoTxt::ValorOuVazio("  "), QString::fromUtf8("VÁZIO"));
    EXPECT_EQ(TdmGeraArquivoTxt::ValorOuVazio("x"), "x");
    EXPECT_EQ(TdmGeraArquivoTxt::FonteRecurso6("1.500"), "001500");
    EXPECT_EQ(TdmGeraArquivoTxt::TipoContabil("2.1"), "2");
}

TEST(RegistrarErro, OneRowPerLabelAndIdentifier)
{
    platform::Connection semBanco;
    TdmGeraArquivoTxt dm(&semBanco);
    platform::ClientDataSet erros(QStringLiteral("cdsXML_Erros"));
    sagres::CriaLogErros(erros);
    EXPECT_FALSE(dm.ComErro);

    // Rows are merged by label and identifier, compared without case, so this call and the next
    // give one row.
    dm.RegistrarErro(erros, 1, "PPA/LDO", QString::fromUtf8("VÁZIO"), "PRIMEIRO", "S1");
    dm.RegistrarErro(erros, 5, "ppa/ldo", QString::fromUtf8("vázio"), "SEGUNDO", "S2");   // same, other case
    dm.RegistrarErro(erros, 2, "PPA/LDO", "(0203)", "TERCEIRO", "S3");
    // TIPO is cut to 60 and CORRIGIR to 250. The next call's 65-character label, cut to 60, equals
    // this one, so it adds no row and its empty correction does not replace this one.
    dm.RegistrarErro(erros, 3, QString(70, 'T'), "X", "QUARTO", QString(300, 'S'));
    dm.RegistrarErro(erros, 4, QString(65, 'T'), "X", "QUINTO", "");   // same after the cut to 60
    EXPECT_TRUE(dm.ComErro);
    // Five calls give three rows: the first two merge, the third stands alone, and the last two
    // merge.
    ASSERT_EQ(erros.RecordCount(), 3);
    erros.First();
    EXPECT_EQ(erros.FieldByName("SEQ").AsInteger(), 1);
    EXPECT_EQ(erros.FieldByName("STATUS").AsString(), "E");
    EXPECT_EQ(erros.FieldByName("ERRO").AsString().trimmed(), "PRIMEIRO");
    erros.Last();
    EXPECT_EQ(erros.FieldByName("TIPO").AsString().trimmed(), QString(60, 'T'));
    EXPECT_EQ(erros.FieldByName("CORRIGIR").AsString(), QString(250, 'S'));
}

// An error is never cut, whatever its length: the reason of a server that
// does not answer runs past 256 characters, and was cut there ("... e a
// conexão será refeit") in the log, the file saved, the printed list and
// the command's standard error, which all read the log's row.
TEST(RegistrarErro, AnErrorIsKeptWholeInTheLogAndItsFile)
{
    platform::Connection semBanco;
    TdmGeraArquivoTxt dm(&semBanco);
    platform::ClientDataSet erros(QStringLiteral("cdsXML_Erros"));
    sagres::CriaLogErros(erros);
    // TextoErroBanco turns the server message into one line, which is over 256 characters here.
    const QString erro = TextoErroBanco(QStringLiteral("Error reading data from the connection.\nConexão não "
                                                       "refeita: Unable to complete network request to host "
                                                       "\"localhost\". - Failed to establish a connection."),
                                        FormaTexto::Linha);
    ASSERT_GT(erro.size(), 256);
    dm.RegistrarErro(erros, 7, "DOTACAO.TXT", QString::fromUtf8("VÁZIO"), erro, QString(300, 'S'));
    EXPECT_EQ(erros.FieldByName("ERRO").AsString(), erro);

    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(sagres::kArquivoLogErros);
    // Saving and reloading the log must keep both the long error and the 300-character solution
    // whole.
    sagres::SalvaLogErros(erros, arquivo);
    platform::ClientDataSet lido;
    lido.LoadFromFile(arquivo);
    ASSERT_EQ(lido.RecordCount(), 1);
    EXPECT_EQ(lido.FieldByName("ERRO").AsString(), erro);
    EXPECT_EQ(lido.FieldByName("SOLUCAO").AsString(), QString(300, 'S'));
}

TEST(QuantasLin, CountsLines)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.path() + "/a.txt";
    struct Caso {
        QByteArray conteudo;
        int linhas;
    };
    // A final line without CRLF still counts, and a trailing CRLF adds no empty line.
    const Caso casos[] = {{"", 0}, {"abc", 1}, {"a\r\nb\r\n", 2}, {"a\r\nb", 2}};
    for (const Caso& c : casos) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.conteudo);
        f.close();
        EXPECT_EQ(TdmGeraArquivoTxt::QuantasLin(caminho), c.linhas) << c.conteudo.constData();
    }
    // A missing file throws platform::Error instead of counting zero.
    EXPECT_THROW(TdmGeraArquivoTxt::QuantasLin(pasta.path() + "/falta.txt"), platform::Error);
}

class DmGeraArquivo : public FixtureSagres {};

TEST_F(DmGeraArquivo, EntityFilterTexts)
{
    // Entities 1 and 3 share unit code 201, and entity 2 has 202.
    exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 201, 1)");
    exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (3, 'FUNDO', 201, 3)");
    exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CAMARA', 202, 8)");
    exec("UPDATE CADCLI SET FORMATO_EMP = 'D'");

    dm->camposValidacao.Empresa = QStringLiteral("1");
    dm->camposValidacao.Unidade = QStringLiteral("201");
    dm->TIPOENTIDADE = QStringLiteral("1");
    // For entity type 1 the filter takes every entity with the typed unit code, here 1 and 3, and
    // also lets rows with a null entity through.
    ASSERT_TRUE(dm->MontaFiltroEmpresa());
    EXPECT_EQ(dm->FILTRO_EMPRESA_IN, "(1,3)");
    EXPECT_EQ(dm->FILTRO_EMPRESA, " AND (TABEMPRESA.EMPRESA IN (1,3) OR TABEMPRESA.EMPRESA IS NULL) ");
    // FiltroEmpresa applies the same list to a given alias or to a given column.
    EXPECT_EQ(dm->FiltroEmpresa("D"), " AND (D.EMPRESA IN (1,3) OR D.EMPRESA IS NULL) ");
    EXPECT_EQ(dm->FiltroEmpresa("E", "E.UG"), " AND (E.UG IN (1,3) OR E.UG IS NULL) ");
    // TipoNEMPG is read from CADCLI.FORMATO_EMP.
    EXPECT_EQ(dm->TipoNEMPG, "D");

    // With "Exportar Somente Dados da Prefeitura", or another kind of entity:
    dm->camposValidacao.CheckEmpresaAtivado = true;
    ASSERT_TRUE(dm->MontaFiltroEmpresa());
    // Only the typed entity is kept, and the null clause goes.
    EXPECT_EQ(dm->FILTRO_EMPRESA, " AND (TABEMPRESA.EMPRESA IN (1)) ");
    dm->camposValidacao.CheckEmpresaAtivado = false;
    dm->TIPOENTIDADE = QStringLiteral("3");
    dm->camposValidacao.Empresa = QStringLiteral(" 3, 4 ");
    ASSERT_TRUE(dm->MontaFiltroEmpresa());
    // For another entity type the typed list is used with its blanks removed and without the null
    // clause.
    EXPECT_EQ(dm->FILTRO_EMPRESA, " AND (TABEMPRESA.EMPRESA IN (3,4)) ");
}

TEST_F(DmGeraArquivo, TypedCodesMustBeWholeNumbers)
{
    exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CAMARA', 202, 8)");
    dm->TIPOENTIDADE = QStringLiteral("3");
    // Each entity list that is not whole numbers joined by single commas is refused with a
    // message, so text such as "1) OR (1=1" never reaches the filter.
    for (const char* empresa : {"", "1) OR (1=1", "1;2", "a", "1,,2"}) {
        dm->MsgErro.clear();
        dm->camposValidacao.Empresa = QString::fromUtf8(empresa);
        EXPECT_FALSE(dm->MontaFiltroEmpresa()) << empresa;
        EXPECT_FALSE(dm->MsgErro.isEmpty());
    }
    dm->TIPOENTIDADE = QStringLiteral("8");
    dm->camposValidacao.Empresa = QStringLiteral("2");
    // For type 8 the unit code must be a whole number that some entity carries; 999 fails with the
    // message checked below.
    for (const char* unidade : {"", "202 OR 1=1", "999"}) {
        dm->MsgErro.clear();
        dm->camposValidacao.Unidade = QString::fromUtf8(unidade);
        EXPECT_FALSE(dm->MontaFiltroEmpresa()) << unidade;
        EXPECT_FALSE(dm->MsgErro.isEmpty());
    }
    EXPECT_EQ(dm->MsgErro, QString::fromUtf8("Nenhuma Entidade tem o Código da Unidade 999."));
}

TEST_F(DmGeraArquivo, VerdictAndDiaryLock)
{
    exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA', 1)");
    // Reads entity 1's diary lock straight from the table.
    auto trava = [&] {
        platform::Query q(conexao);
        q.setSql("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1");
        q.open();
        return q.asDate("TRAVADIARIO");
    };
    dm->camposValidacao.Empresa = QStringLiteral("1");
    referencia("03");

    // Nothing written.
    EXPECT_FALSE(dm->GerouArquivos());
    EXPECT_EQ(dm->MsgErro, "Nenhum Arquivo para Ser Exportado!");
    EXPECT_FALSE(trava().isValid());

    // Errors logged: the lock does not move.
    dm->ARQUIVOEXPORTAR = true;
    dm->ComErro = true;
    EXPECT_FALSE(dm->GerouArquivos());
    EXPECT_EQ(dm->MsgErro, "Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!");
    EXPECT_FALSE(trava().isValid());

    // A null lock moves to the period end.
    dm->ComErro = false;
    // With files and no error the lock is set to DtFim, 31 March 2024 for reference "03", and
    // FMsgAux reports it as 31/03/2024.
    EXPECT_TRUE(dm->GerouArquivos());
    EXPECT_EQ(dm->MsgSucesso, "Arquivos Gerados Com Sucesso!");
    EXPECT_EQ(trava(), QDate(2024, 3, 31));
    EXPECT_EQ(dm->FMsgAux, QString::fromUtf8("Trava Diário adicionada com sucesso! Data(31/03/2024)."));

    // An earlier lock moves, an equal one is written again, a later one stays.
    exec("UPDATE TABEMPRESA SET TRAVADIARIO = '2024-02-29'");
    EXPECT_TRUE(dm->GerouArquivos());
    EXPECT_EQ(trava(), QDate(2024, 3, 31));
    EXPECT_FALSE(dm->FMsgAux.isEmpty());
    EXPECT_TRUE(dm->GerouArquivos());
    EXPECT_FALSE(dm->FMsgAux.isEmpty());
    exec("UPDATE TABEMPRESA SET TRAVADIARIO = '2024-05-31'");
    EXPECT_TRUE(dm->GerouArquivos());
    EXPECT_EQ(trava(), QDate(2024, 5, 31));
    // A lock later than DtFim is kept, and FMsgAux is left empty.
    EXPECT_TRUE(dm->FMsgAux.isEmpty());
}

TEST_F(DmGeraArquivo, JanuaryMarksAndBankAccountClass)
{
    exec("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, DT_INSERIR) VALUES (1, 1, 'N', '2024-03-10')");
    exec("INSERT INTO RECDIS (FICHA, EMPRESA) VALUES (1, 1)");
    exec("INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, BALCO, CLASSPI) VALUES ('1', 1, '001', '111', NULL)");
    exec("INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, BALCO, CLASSPI) VALUES ('2', 2, '001', '111', '3')");
    exec("INSERT INTO VINCODIGO (PK_VINCODIGO, VINGRUPO, VINCODIGO) VALUES (1, '1', '001')");
    exec("INSERT INTO CONPLA_ZUNK (EMPRESA, BALCO) VALUES (1, '111')");
    auto contaMarcados = [&](const char* tabela) {
        platform::Query q(conexao);
        q.setSql(QStringLiteral("SELECT COUNT(*) N FROM %1 WHERE DT_INSERIR = '2024-01-01'").arg(tabela));
        q.open();
        return q.asInteger("N");
    };
    const char* tabelas[] = {"DESDIS", "RECDIS", "DESCON", "VINCODIGO", "CONPLA_ZUNK"};

    referencia("02");
    dm->atualizaTabelasDataInserir();
    // Outside January no row is marked.
    for (const char* t : tabelas)
        EXPECT_EQ(contaMarcados(t), 0) << t;

    referencia("01");
    // For reference "01" each row inserted here gets DT_INSERIR 2024-01-01, which replaces the
    // 2024-03-10 of DESDIS; both DESCON rows are marked.
    dm->atualizaTabelasDataInserir();
    EXPECT_EQ(contaMarcados("DESDIS"), 1);
    EXPECT_EQ(contaMarcados("RECDIS"), 1);
    EXPECT_EQ(contaMarcados("DESCON"), 2);
    EXPECT_EQ(contaMarcados("VINCODIGO"), 1);
    EXPECT_EQ(contaMarcados("CONPLA_ZUNK"), 1);

    // A null CLASSPI becomes "1", and an existing "3" stays.
    dm->atualizaDesconCLASSPI();
    platform::Query q(conexao);
    q.setSql("SELECT LIST(CLASSPI, ',') L FROM (SELECT CLASSPI FROM DESCON ORDER BY CONTA)");
    q.open();
    EXPECT_EQ(q.asString("L"), "1,3");
}

TEST_F(DmGeraArquivo, RegistrationCheckerIsCreatedOnce)
{
    // BancoPCASP must point at the fixture folder before the first call, which builds the checker.
    dm->BancoPCASP = pasta.path() + "/TCE_PCASP.FDB";
    TVerificacoesCadastro& checker = dm->clVerificacoesCadastro();
    EXPECT_EQ(checker.uf(), "PE");
    EXPECT_EQ(checker.mexer(), "2024");
    // A later call returns the same object.
    EXPECT_EQ(&dm->clVerificacoesCadastro(), &checker);
}

TEST(PassosArquivos, CourtOrder)
{
    const auto& passos = sagres::PassosArquivos();
    // The steps follow a fixed order of 41 files; only the first four are checked for a writer.
    ASSERT_EQ(passos.size(), 41);
    EXPECT_EQ(passos.first().arquivo, "Orcamento.txt");
    EXPECT_EQ(passos[3].legenda, QString::fromUtf8("4. AÇÃO"));
    EXPECT_EQ(passos.last().arquivo, "ContribuicaoPrevidenciariaSegurado.txt");
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(bool(passos[i].escritor)) << passos[i].arquivo.toStdString();
    // statusFornecedor is set for Fornecedores.txt alone.
    for (const sagres::PassoArquivo& passo : passos)
        EXPECT_EQ(passo.statusFornecedor, passo.arquivo == "Fornecedores.txt");
}
