/*
 * Feeds exceptions of several classes to TfrmAppException::AppException and compares the message
 * boxes recorded by a RecordingSink with the expected title, icon and text. Trata gives each call
 * its own sink and form and copies out every box, and ConfereUmaCaixa requires exactly one box.
 * Table-driven cases cover dataset texts, texts missing the parts the handler cuts out, classes
 * that show nothing, conversion and driver errors, real query failures on a fresh accounting
 * database, the catch-all TrataExcecaoCapturada, and lost connections. The connection cases point
 * the global dm at a live Tdm and set it back to null before that module is destroyed.
 */
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/uAppException.h"
#include "core/uDm.h"
#include "instalacao_fixture.h"
#include "installation.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/ui/messagebox.h"
#include "testdb.h"

namespace {

using platform::ui::Icon;

// One recorded box, reduced to the three values the tests compare.
struct Caixa {
    QString titulo;
    Icon icone;
    QString texto;
};

// kEstrutura is the title for schema mismatches (missing table or column, changed column type);
// kAtencao is the title for all other boxes.
const QString kAtencao = QStringLiteral("Atenção");
const QString kEstrutura = QStringLiteral("ERRO DE ESTRUTURA");

// The sink is declared before the form and is never handed to it, so the tests rely on it
// collecting the boxes shown while it lives; the sender is null and the vector stays empty when
// nothing is shown.
std::vector<Caixa> Trata(const std::exception& e)
{
    platform::ui::RecordingSink sink;
    TfrmAppException form;
    form.AppException(nullptr, e);
    std::vector<Caixa> caixas;
    for (const auto& b : sink.boxes)
        caixas.push_back({b.title, b.icon, b.text});
    return caixas;
}

// ASSERT_EQ returns only from this helper, so a case with the wrong box count fails without
// stopping the caller's loop over the remaining cases.
void ConfereUmaCaixa(const std::exception& e, const Caixa& esperada)
{
    const auto caixas = Trata(e);
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].titulo, esperada.titulo);
    EXPECT_EQ(caixas[0].icone, esperada.icone);
    EXPECT_EQ(caixas[0].texto, esperada.texto);
}

// Expected text for a missing table, shared by the parsed driver text and the live query so that
// both paths must give the same wording; it ends in a space, which the column text does not.
QString TextoTabela(const QString& nome)
{
    return QStringLiteral("A Tabela \"") + nome
           + QStringLiteral("\" não foi encontrada no banco de dados !! \rAtualize a estrutura dos arquivos!!!\r"
                            "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" "
                            "!!!\r\rCaso a atualização não resolver o problema, atualize a \"Definição das "
                            "tabelas\"-\"TABDEF\" pelo atualizador automático ou pela internet no site. ");
}

// Same layout for a missing column; the name is placed between the quotes, e.g. "X.NOME" in the
// driver-text case.
QString TextoColuna(const QString& nome)
{
    return QStringLiteral("O Campo \"") + nome
           + QStringLiteral("\" não foi encontrado na tabela !! \rAtualize a estrutura dos arquivos!!!\r"
                            "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" "
                            "!!!\r\rCaso a atualização não resolver o problema, atualize a \"Definição das "
                            "tabelas\"-\"TABDEF\" através do módulo \"atualizador automático via internet\" ou "
                            "pelo site.");
}

} // namespace

// Each DatasetError text must give one box. The cases show which pieces the handler lifts out: the
// table prefix before the colon (qrAux), the quoted field name, and for a range, e.g. "150 ...
// 'PercPerda'. The allowed range is 0 to 100", the value <150%>, a field label and the bounds <0>
// and <100%>. A bare key violation gets a Warning icon; with extra text it gets Information and
// the original text appended. An unknown text is shown unchanged.
TEST(AppException, CadeiaDoDataset)
{
    const struct {
        QString msg;
        Caixa caixa;
    } casos[] = {
        {"qrAux: Field 'NOME' not found",
         {kEstrutura, Icon::Information,
          QStringLiteral("O Campo \"NOME\" não foi encontrado na tabela qrAux!! \rAtualize a estrutura dos "
                         "arquivos!!!\rComo: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de "
                         "Dados\" !!!\r\rCaso a atualização não resolver o problema, atualize a \"Definição das "
                         "tabelas\"-\"TABDEF\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site.")}},
        {"cdsX: Field 'VALOR' is not of the expected type",
         {kEstrutura, Icon::Information,
          QStringLiteral("O Tipo do Campo \"VALOR\" foi modificado !!  \rAtualize a estrutura dos arquivos!!!\r"
                         "Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - "
                         "\"Correção da Estrutura\"!!!\r\rCaso a atualização não resolver o problema, atualize a "
                         "\"Definição das tabelas\" pela internet no site.")}},
        {"Key violation",
         {kAtencao, Icon::Warning, QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!")}},
        {"Key violation.\nDuplicate",
         {kAtencao, Icon::Information,
          QStringLiteral("Violação de chave primária! Código já existe! Verifique! \rKey violation.\nDuplicate")}},
        {"Master has detail records. Cannot delete or modify.",
         {kAtencao, Icon::Information,
          QStringLiteral("Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) cadastro(s)."
                         "\r\rVerifique e tente novamente...")}},
        {"'31/02/2024' is not a valid date",
         {kAtencao, Icon::Information, QStringLiteral("Data inválida, favor redigitá-la.")}},
        {"Field 'NOME' must have a value",
         {kAtencao, Icon::Information, QStringLiteral("O Campo 'NOME' deve ser preenchido!!")}},
        {"Record locked by another user",
         {kAtencao, Icon::Information,
          QStringLiteral("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\rVerifique, "
                         "ou tente mais tarde.")}},
        {"Record/Key deleted",
         {kAtencao, Icon::Information, QStringLiteral("Este registro foi excluído por outro usuário!!")}},
        {"Field value required. Field: NOME",
         {kAtencao, Icon::Information, QStringLiteral("O Campo NOME deve ser preenchido!!")}},
        {"Cannot perform this operation on a closed dataset",
         {kAtencao, Icon::Information, QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!")}},
        {"There is no default printer currently selected",
         {kAtencao, Icon::Information,
          QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão.")}},
        {"Table does not exist. File: CLIENTES.DB",
         {kAtencao, Icon::Information, QStringLiteral("O Arquivo não existe. -> CLIENTES.DB")}},
        {"Dataset not in edit or insert mode",
         {kAtencao, Icon::Information, QStringLiteral("O Arquivo não está em modo edição ou inserção!!")}},
        {"Cannot focus a disabled or invisible window",
         {kAtencao, Icon::Information,
          QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!")}},
        {"Cannot perform this operation on an empty dataset",
         {kAtencao, Icon::Information, QStringLiteral("Operação inválida em uma tabela vazia!!")}},
        {"Circular datalinks are not allowed",
         {kAtencao, Icon::Information, QStringLiteral("Ocorreu um Circular Datalink!!")}},
        {"'1,2,3' is not a valid floating point value",
         {kAtencao, Icon::Information, QStringLiteral("Número inválido favor redigitá-lo!")}},
        {"Invalid input value.  Use escape key to abandon changes",
         {kAtencao, Icon::Information,
          QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o "
                         "conteúdo anterior")}},
        {"150 is not a valid value for field 'PercPerda'. The allowed range is 0 to 100",
         {kAtencao, Icon::Information,
          QStringLiteral("O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual da Perda>  "
                         "deve estar entre  <0>  e  <100%>")}},
        {"7 is not a valid value for field 'PercConsumo'. The allowed range is 1 to 5",
         {kAtencao, Icon::Information,
          QStringLiteral("O Valor Informado de: <7%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  "
                         "deve estar entre  <1>  e  <5%>")}},
        {"Unable to complete network request to host \"srv\"",
         {kAtencao, Icon::Information,
          QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request to host \"srv\"")}},
        {"Something else happened", {kAtencao, Icon::Information, QStringLiteral("Something else happened")}},
    };
    for (const auto& caso : casos) {
        // Marks each failure with its message, since the assertions run inside the helper and
        // would not say which case failed.
        SCOPED_TRACE(caso.msg.toStdString());
        ConfereUmaCaixa(platform::DatasetError(caso.msg), caso.caixa);
    }
}

// With no quote after Field, the handler's cut still yields a name, "OME not found", one character
// short of what follows "Field "; the test pins that text and that a box is still shown.
TEST(AppException, TextosSemAsPartesQueCortaNaoFalham)
{
    // No apostrophe after "Field", a range text without "to": shorter parts.
    ConfereUmaCaixa(platform::DatasetError("Field NOME not found"),
                    {kEstrutura, Icon::Information,
                     QStringLiteral("O Campo \"OME not found\" não foi encontrado na tabela !! \rAtualize a "
                                    "estrutura dos arquivos!!!\rComo: \"Módulo Principal\"- Menu \"Utilitarios\"-"
                                    "\"Atualização da Base de Dados\" !!!\r\rCaso a atualização não resolver o "
                                    "problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo \"ATUALIZADOR "
                                    "AUTOMÁTICO\" ou pela internet no site.")});
    // A range text with no "to" and a driver text with nothing after "Table unknown" must each
    // still produce exactly one box.
    EXPECT_EQ(Trata(platform::DatasetError("x is not a valid value for field")).size(), 1u);
    EXPECT_EQ(Trata(platform::DatabaseError("Table unknown")).size(), 1u);
}

TEST(AppException, ClassesSemCaixa)
{
    // An empty dataset message and an Abort both produce no box at all.
    EXPECT_TRUE(Trata(platform::DatasetError(QString())).empty());
    EXPECT_TRUE(Trata(platform::Abort()).empty());
}

TEST(AppException, ConversaoEOutrasClasses)
{
    // A ConversionError gets a fixed Portuguese prefix followed directly by its own text, with no
    // separator.
    ConfereUmaCaixa(platform::ConversionError("'abc' is not a valid integer value"),
                    {kAtencao, Icon::Information,
                     QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da "
                                    "faixa permitida! O seguinte Erro Ocorreu:'abc' is not a valid integer value")});
    // A std::exception from outside the platform falls to the generic prefix "...\rErro: "
    // followed by what().
    ConfereUmaCaixa(std::runtime_error("falhou"),
                    {kAtencao, Icon::Information, QStringLiteral("O seguinte erro ocorreu...\rErro: falhou")});
    // Driver errors take the branch of the other classes.
    ConfereUmaCaixa(platform::DatabaseError("Dynamic SQL Error\nSQL error code = -204\nTable unknown\nFOO\n"
                                            "At line 1, column 15"),
                    {kEstrutura, Icon::Information, TextoTabela("FOO")});
    // A plain platform::Error is parsed the same way: the line after "COLUMN UNKNOWN" becomes the
    // column name.
    ConfereUmaCaixa(platform::Error("Erro qualquer\ncom COLUMN UNKNOWN\nX.NOME\nAt line 1"),
                    {kEstrutura, Icon::Information, TextoColuna("X.NOME")});
    // A network failure reported by the driver gets the same retry box as the dataset version in
    // the table above.
    ConfereUmaCaixa(platform::DatabaseError("Unable to complete network request to host \"srv\""),
                    {kAtencao, Icon::Information,
                     QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request to "
                                    "host \"srv\"")});
    // An engine text the translator knows: Portuguese first, the engine's text after it.
    ConfereUmaCaixa(platform::DatabaseError("violation of FOREIGN KEY constraint"),
                    {kAtencao, Icon::Information,
                     QStringLiteral("O seguinte erro ocorreu...\rErro: Existem registros que dependem deste registro: "
                                    "ele não pode ser excluído nem ter o código alterado.\r\rMensagem do banco de "
                                    "dados (para o suporte):\rviolation of FOREIGN KEY constraint")});
    // One it does not know goes as before.
    ConfereUmaCaixa(platform::DatabaseError("erro qualquer"),
                    {kAtencao, Icon::Information, QStringLiteral("O seguinte erro ocorreu...\rErro: erro qualquer")});
}

// Runs real failing queries so that the driver's actual error text, not a handwritten one, goes
// through the parser.
TEST(AppException, TabelaEColunaDesconhecidasDoFirebird)
{
    QTemporaryDir pasta;
    const QString banco = testsupport::freshAccountingDb(pasta.path());
    // freshAccountingDb returns an empty path when the database cannot be built; asserting here
    // stops before connecting to nothing.
    ASSERT_FALSE(banco.isEmpty());
    platform::Connection conexao(QStringLiteral("appexception_test"));
    conexao.setCredentials({dbscript::defaultUser(), dbscript::defaultPassword()});
    conexao.setDatabase(banco);
    conexao.open();

    const struct {
        QString sql;
        QString texto;
    } casos[] = {
        {"SELECT * FROM TABELA_INEXISTENTE", TextoTabela("TABELA_INEXISTENTE")},
        {"SELECT COLUNA_INEXISTENTE FROM CADCLI", TextoColuna("COLUNA_INEXISTENTE")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sql.toStdString());
        platform::Query q(conexao);
        q.setSql(caso.sql);
        try {
            q.open();
            // Reached only if open() did not throw. An exception of another type escapes the
            // catch, and the test framework reports it as a failure.
            FAIL() << "a consulta devia falhar";
        } catch (const platform::DatabaseError& e) {
            ConfereUmaCaixa(e, {kEstrutura, Icon::Information, caso.texto});
        }
    }
}

TEST(AppException, TrataExcecaoCapturadaSemTratadorInstalado)
{
    platform::ui::RecordingSink sink;
    try {
        throw platform::DatasetError("Record/Key deleted");
    } catch (...) {
        // std::current_exception has to be called inside the catch block, where it still holds the
        // thrown DatasetError.
        TrataExcecaoCapturada(std::current_exception());
    }
    // The box text is the same one the dataset table expects for "Record/Key deleted", so this
    // entry point reaches the same translation.
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Este registro foi excluído por outro usuário!!")});
}

// Three scenarios, each in its own block so that installation, module, sink and form are destroyed
// before the next scenario begins.
TEST(AppException, ConexaoPerdidaReabreAConexaoPrincipalSemLevantarErro)
{
    const QString falha = QStringLiteral("Unable to complete network request to host \"srv\"");
    const QString caixaFalha = QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + falha;
    {
        testsupport::TempInstallation instalacao;
        instalacao.exportProgramDir();
        Tdm modulo;
        // The handler reaches the main connection through the global dm. It is set back to null
        // before the block ends so that it never points at a destroyed module.
        dm = &modulo;
        platform::ui::RecordingSink sink;
        TfrmAppException form;
        EXPECT_NO_THROW(form.AppException(nullptr, platform::DatabaseError(falha)));
        EXPECT_EQ(sink.texts(), QStringList{caixaFalha});
        // After a network failure in a working installation, the handler reopens the main
        // connection and shows the retry box, without throwing.
        EXPECT_TRUE(modulo.Conexao.isOpen());
        // Closed by hand before dm is cleared and the module is destroyed.
        modulo.Conexao.close();
        dm = nullptr;
    }
    {
        // The database is gone before start-up ended: the connection's own
        // message is the only one (trying again cannot work), nothing escapes.
        testsupport::TempInstallation::Options opcoes;
        // The installation has no current database, so reopening can only fail before start-up has
        // finished.
        opcoes.currentDb = false;
        testsupport::TempInstallation instalacao(opcoes);
        instalacao.exportProgramDir();
        Tdm modulo;
        dm = &modulo;
        platform::ui::RecordingSink sink;
        TfrmAppException form;
        EXPECT_NO_THROW(form.AppException(nullptr, platform::DatasetError(falha)));
        ASSERT_EQ(sink.texts().size(), 1);
        // the text of old, then the path it looked for and the reason
        EXPECT_TRUE(sink.texts()[0].startsWith(
            QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.\rBanco de dados procurado: ")))
            << sink.texts()[0].toStdString();
        // The failed reopen leaves the connection closed, and the single box carries the not-found
        // text, the path searched and the reason.
        EXPECT_FALSE(modulo.Conexao.isOpen());
        dm = nullptr;
    }
    {
        // Once the program runs, a database that does not open again is
        // told once, in Portuguese, never as "try again", and the program
        // goes on.
        auto instalacao = corefixture::instalacao();
        Tdm modulo;
        dm = &modulo;
        // Started normally first, so this is the running-program case and not the start-up case.
        modulo.DataModuleCreate();
        // Renaming the database file after start-up makes the handler's reopen fail; the assert
        // stops the test if the rename itself fails.
        ASSERT_TRUE(QFile::rename(instalacao->currentDatabase(), instalacao->currentDatabase() + QStringLiteral(".fora")));
        platform::ui::RecordingSink sink;
        TfrmAppException form;
        EXPECT_NO_THROW(form.AppException(nullptr, platform::DatabaseError(falha)));
        ASSERT_EQ(sink.texts().size(), 1);
        EXPECT_TRUE(sink.texts()[0].startsWith(QStringLiteral("FALHA DE CONEXÃO.\rO arquivo da base de dados ")))
            << sink.texts()[0].toStdString();
        // Checked without regard to case, so no form of the retry wording may appear once the file
        // is gone.
        EXPECT_FALSE(sink.texts()[0].contains(QStringLiteral("TENTE NOVAMENTE"), Qt::CaseInsensitive));
        EXPECT_FALSE(modulo.Conexao.isOpen());
        // Destroyed explicitly before dm is cleared, matching the DataModuleCreate above.
        modulo.DataModuleDestroy();
        dm = nullptr;
    }
}

// A connection the platform lost and already tried anew: the box says
// whether it is back (repeat the action) or what to wait for, and the
// handler does not reopen it once more.
TEST(AppException, AConnectionLostSaysWhetherItIsBackWithoutTryingAgain)
{
    // The engine error wrapped as the cause of each ConnectionLost below.
    const platform::DatabaseError motor(QStringLiteral("Error reading data from the connection."));
    const struct {
        QString falha;   // why it was not opened anew
        // Start of the expected box: an empty reason gives the "connection dropped" text, a reason
        // gives the "server not responding" text.
        const char* inicio;
    } casos[] = {
        {QString(), "A conexão com o banco de dados caiu"},
        {QStringLiteral("Unable to complete network request to host \"srv\". - Failed to establish a connection."),
         "A conexão com o servidor do banco de dados foi perdida e o servidor não responde"},
    };
    testsupport::TempInstallation instalacao;
    instalacao.exportProgramDir();
    // The module is created without DataModuleCreate, so its connection starts closed and any open
    // state would come from the handler.
    Tdm modulo;
    dm = &modulo;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.inicio);
        const auto caixas = Trata(platform::ConnectionLost(motor, caso.falha));
        ASSERT_EQ(caixas.size(), 1u);
        EXPECT_EQ(caixas[0].icone, Icon::Warning);
        EXPECT_TRUE(caixas[0].texto.startsWith(QString::fromUtf8(caso.inicio))) << caixas[0].texto.toStdString();
        EXPECT_FALSE(caixas[0].texto.contains(QStringLiteral("TENTE NOVAMENTE")));
        // The box must end with the full message of an equal ConnectionLost, so the wrapped error
        // text is appended after the Portuguese part.
        EXPECT_TRUE(caixas[0].texto.endsWith(platform::ConnectionLost(motor, caso.falha).message()));
        EXPECT_FALSE(modulo.Conexao.isOpen()) << "opened once more by the handler";
    }
    // Cleared before the module goes out of scope.
    dm = nullptr;
}
