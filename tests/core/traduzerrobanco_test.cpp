// Database errors reach the user in Portuguese: the engine's real texts (and
// those no test can provoke, such as a full disk) are told apart by the
// translator's table; the sentence comes first, the engine's text after it.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/uAppException.h"
#include "core/uTrataErroBanco.h"
#include "core/uTraduzErroBanco.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/ui/messagebox.h"
#include "testdb.h"

namespace {

// The separator between the Portuguese sentence and the engine's own text, using carriage returns
// as line breaks. Expected box and message texts are built with it.
const QString kSuporte = QStringLiteral("\r\rMensagem do banco de dados (para o suporte):\r");

// A fresh accounting database with a small table of its own that has every
// kind of rule: key, check, foreign key, required and sized columns.
class ErrosDoBanco : public ::testing::Test {
public:
    // Builds a fresh database for each test, connected as its owner. It has one parent row (ID 1,
    // V 1) and one child row that points at it, and each case below breaks one of these rules.
    void SetUp() override
    {
        // An empty path means the database could not be made, and the assertion stops the test
        // here.
        banco = testsupport::freshAccountingDb(pasta.path());
        ASSERT_FALSE(banco.isEmpty());
        // The database's owner: the suite's user may not create tables.
        conexao.setCredentials({QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
        conexao.setDatabase(banco);
        conexao.open();
        // Each rule is broken by one case: the key by inserting ID 1 again, the check by V 0, and
        // the size by a NOME longer than 5 characters.
        conexao.execute("CREATE TABLE T_PAI (ID INTEGER NOT NULL PRIMARY KEY, V INTEGER CHECK (V > 0), "
                        "NOME VARCHAR(5))");
        conexao.execute("CREATE TABLE T_FILHO (ID INTEGER, PAI INTEGER, "
                        "CONSTRAINT FK_FILHO_PAI FOREIGN KEY (PAI) REFERENCES T_PAI (ID))");
        // The exception's own text becomes the sentence shown to the user (the ExcecaoDoBanco
        // case).
        conexao.execute("CREATE EXCEPTION EX_RECUSA 'Lançamento fora do período'");
        // V 1 makes "1 / (V - 1)" divide by zero. The child row makes deleting ID 1 fail on the
        // foreign key and gives the union subquery exactly two rows.
        conexao.execute("INSERT INTO T_PAI (ID, V, NOME) VALUES (1, 1, 'A')");
        conexao.execute("INSERT INTO T_FILHO (ID, PAI) VALUES (1, 1)");
    }

    // The driver's text of a statement that must fail.
    QString falhaDe(const QString& sql)
    {
        // Returns the driver's message from the DatabaseError. A statement that succeeds records a
        // test failure and returns an empty string.
        try {
            conexao.execute(sql);
        } catch (const platform::DatabaseError& e) {
            return e.message();
        }
        ADD_FAILURE() << "did not fail: " << sql.toStdString();
        return {};
    }

    // The driver's text of a connection that must not open.
    static QString falhaAoAbrir(const QString& caminho)
    {
        // A separate named connection with the suite's default credentials, so the fixture's own
        // connection is left as it is.
        platform::Connection outra(QStringLiteral("traduz_abre"));
        outra.setCredentials({dbscript::defaultUser(), dbscript::defaultPassword()});
        outra.setDatabase(caminho);
        try {
            outra.open();
        } catch (const platform::DatabaseError& e) {
            return e.message();
        }
        ADD_FAILURE() << "opened: " << caminho.toStdString();
        return {};
    }

    QTemporaryDir pasta;
    QString banco;
    platform::Connection conexao{QStringLiteral("traduz_erro")};
};

// Something at a server's address that answers every connection with the
// wire protocol's refusal (op_reject), as a Firebird server that will not
// take it does.
class ServidorQueRecusa {
public:
    ServidorQueRecusa()
    {
        m_escuta = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t tamanho = sizeof endereco;
        // The zeroed address asks for port 0, so the system picks a free port and getsockname
        // reads it back. If any step fails, the constructor returns with port 0 and starts no
        // thread.
        if (::bind(m_escuta, reinterpret_cast<sockaddr*>(&endereco), tamanho) != 0 || ::listen(m_escuta, 4) != 0
            || ::getsockname(m_escuta, reinterpret_cast<sockaddr*>(&endereco), &tamanho) != 0)
            return;
        m_porta = ntohs(endereco.sin_port);
        m_linha = std::thread([this] {
            // Serves one connection at a time and closes each when done. The loop ends when accept
            // fails, which the destructor causes.
            for (int ligacao; (ligacao = ::accept(m_escuta, nullptr, nullptr)) >= 0; ::close(ligacao)) {
                char pedido[4096];
                // Waits for the client's first packet before replying, and skips a connection that
                // closes or fails without sending one.
                if (::recv(ligacao, pedido, sizeof pedido, 0) <= 0)
                    continue;
                // A single 4-byte big-endian word holding 4, the refusal that the class comment
                // names op_reject. MSG_NOSIGNAL stops a closed peer from raising SIGPIPE.
                const unsigned char recusa[4] = {0, 0, 0, 4};
                ::send(ligacao, recusa, sizeof recusa, MSG_NOSIGNAL);
                // Keeps the connection open until the client closes it, so the client reads the
                // refusal before the socket goes away.
                while (::recv(ligacao, pedido, sizeof pedido, 0) > 0) {
                }
            }
        });
    }
    // Shutting the listening socket down wakes the blocked accept, so the thread's loop ends and
    // join returns. Only after that is the descriptor closed.
    ~ServidorQueRecusa()
    {
        ::shutdown(m_escuta, SHUT_RDWR);
        if (m_linha.joinable())
            m_linha.join();
        ::close(m_escuta);
    }
    // "127.0.0.1/<port>", as ZUNK.INI's Servidor names a server.
    QString host() const { return QStringLiteral("127.0.0.1/%1").arg(m_porta); }

private:
    // The listening socket, -1 until it is created.
    int m_escuta = -1;
    // The port the system assigned. It stays 0 if setup failed.
    int m_porta = 0;
    // The thread that answers connections. It is joined in the destructor.
    std::thread m_linha;
};

// Each case has a name for the trace, a function that provokes the engine's text through the
// fixture, and the expected type and UTF-8 sentence.
struct Caso {
    const char* nome;
    std::function<QString(ErrosDoBanco&)> texto;
    TipoErroBanco tipo;
    const char* frase;
};

// Checks both the classification and the full text. The text must equal the sentence, then
// kSuporte, then the engine text with surrounding whitespace trimmed.
void Confere(const Caso& caso, const QString& texto)
{
    SCOPED_TRACE(caso.nome);
    SCOPED_TRACE(texto.toStdString());
    const ErroBanco erro = ClassificaErroBanco(texto);
    EXPECT_EQ(erro.tipo, caso.tipo);
    EXPECT_EQ(erro.frase, QString::fromUtf8(caso.frase));
    // The sentence first, then the engine's own text for support.
    EXPECT_EQ(TextoErroBanco(texto), erro.frase + kSuporte + texto.trimmed());
}

} // namespace

TEST_F(ErrosDoBanco, TheEngineTextsOfStatementsAreToldApart)
{
    // Each case provokes a real engine error in the fixture's database, so the classifier is
    // tested against texts the engine actually writes.
    const Caso casos[] = {
        {"tabela", [](ErrosDoBanco& t) { return t.falhaDe("SELECT * FROM PREREC_X"); },
         TipoErroBanco::TabelaDesconhecida,
         "A tabela PREREC_X não existe no banco de dados. Atualize a estrutura da base de dados (TABDEF)."},
        {"campo", [](ErrosDoBanco& t) { return t.falhaDe("SELECT XYZ FROM T_PAI"); },
         TipoErroBanco::CampoDesconhecido,
         "O campo XYZ não existe no banco de dados. Atualize a estrutura da base de dados (TABDEF)."},
        {"rotina", [](ErrosDoBanco& t) { return t.falhaDe("EXECUTE PROCEDURE NAO_EXISTE"); },
         TipoErroBanco::RotinaDesconhecida,
         "A rotina NAO_EXISTE não existe no banco de dados. Atualize a estrutura da base de dados (TABDEF)."},
        {"checagem", [](ErrosDoBanco& t) { return t.falhaDe("INSERT INTO T_PAI (ID, V) VALUES (2, 0)"); },
         TipoErroBanco::Checagem, "O valor informado não é aceito por uma regra de verificação da tabela T_PAI."},
        {"chave", [](ErrosDoBanco& t) { return t.falhaDe("INSERT INTO T_PAI (ID, V) VALUES (1, 5)"); },
         TipoErroBanco::ChaveDuplicada, "Já existe um registro com a mesma chave na tabela T_PAI."},
        {"sem origem", [](ErrosDoBanco& t) { return t.falhaDe("INSERT INTO T_FILHO (ID, PAI) VALUES (2, 99)"); },
         TipoErroBanco::ChaveEstrangeiraSemOrigem,
         "O código informado não existe no cadastro a que a tabela T_FILHO se refere."},
        {"com dependentes", [](ErrosDoBanco& t) { return t.falhaDe("DELETE FROM T_PAI WHERE ID = 1"); },
         TipoErroBanco::ChaveEstrangeiraComDependentes,
         "Existem registros na tabela T_FILHO que dependem deste registro: ele não pode ser excluído nem ter o "
         "código alterado."},
        {"obrigatório", [](ErrosDoBanco& t) { return t.falhaDe("INSERT INTO T_PAI (ID) VALUES (NULL)"); },
         TipoErroBanco::CampoObrigatorio, "O campo T_PAI.ID é de preenchimento obrigatório."},
        {"grande", [](ErrosDoBanco& t) { return t.falhaDe("INSERT INTO T_PAI (ID, V, NOME) VALUES (3, 1, 'ABCDEFGH')"); },
         TipoErroBanco::ValorGrandeDemais,
         "Um valor é grande demais para o seu campo (texto longo demais ou número fora da faixa)."},
        {"divisão", [](ErrosDoBanco& t) { return t.falhaDe("UPDATE T_PAI SET V = 1 / (V - 1)"); },
         TipoErroBanco::DivisaoPorZero, "Uma conta do banco de dados dividiu um valor por zero."},
        {"texto ilegível",
         [](ErrosDoBanco& t) {
             // Casts bytes into a multibyte character set that cannot convert them, which fails
             // transliteration, as the expected TextoIlegivel type shows.
             return t.falhaDe("UPDATE T_PAI SET NOME = CAST(CAST(X'41FF42' AS VARCHAR(3) CHARACTER SET OCTETS) "
                              "AS VARCHAR(3) CHARACTER SET CP943C)");
         },
         TipoErroBanco::TextoIlegivel,
         "Um texto tem caracteres que o banco de dados não consegue converter entre as codificações de "
         "caracteres."},
        {"conversão", [](ErrosDoBanco& t) { return t.falhaDe("UPDATE T_PAI SET V = 'abc'"); },
         TipoErroBanco::ConversaoTexto, "O banco de dados não conseguiu converter o texto \"abc\" em número ou data."},
        {"várias linhas",
         [](ErrosDoBanco& t) {
             // T_FILHO has one row, so the union returns two rows where a single-value subquery is
             // required.
             return t.falhaDe("UPDATE T_PAI SET V = (SELECT 1 FROM T_FILHO UNION ALL SELECT 2 FROM T_FILHO)");
         },
         TipoErroBanco::VariasLinhas,
         "Uma consulta do sistema encontrou mais de um registro onde só pode haver um (por exemplo, dois cadastros "
         "que valem para o mesmo período)."},
        {"exceção", [](ErrosDoBanco& t) { return t.falhaDe("EXECUTE BLOCK AS BEGIN EXCEPTION EX_RECUSA; END"); },
         TipoErroBanco::ExcecaoDoBanco, "Lançamento fora do período"},
        {"comando", [](ErrosDoBanco& t) { return t.falhaDe("SELEC 1 FROM RDB$DATABASE"); },
         TipoErroBanco::ComandoInvalido, "O banco de dados recusou um comando do sistema."},
    };
    // The fixture is passed in so each case's function can call falhaDe.
    for (const Caso& caso : casos)
        Confere(caso, caso.texto(*this));
}

TEST_F(ErrosDoBanco, TheEngineTextsOfADatabaseThatDoesNotOpenAreToldApart)
{
    // A file whose contents are plain text, not a database, so it must be classed as
    // ArquivoInvalido.
    const QString lixo = pasta.filePath("LIXO.FDB");
    {
        QFile f(lixo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto nao e uma base de dados");
    }
    const QString inexistente = pasta.filePath("NAO_EXISTE.FDB");
    const QString fila = pasta.filePath("FILA.FDB");
    // A named pipe at a database path. Like /dev/zero and the folder, it must be reported as not a
    // regular file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fila).constData(), 0644), 0);
    // A loopback server on a system-chosen port that refuses every connection. It must stay alive
    // through the loop below.
    const ServidorQueRecusa recusa;
    const struct {
        QString caminho;
        TipoErroBanco tipo;
        QString frase;
    } casos[] = {
        {inexistente, TipoErroBanco::NaoEncontrado,
         QString::fromUtf8("O arquivo da base de dados %1 não foi encontrado.").arg(inexistente)},
        {lixo, TipoErroBanco::ArquivoInvalido,
         QString::fromUtf8("O arquivo %1 não é uma base de dados válida ou está danificado.").arg(lixo)},
        {QStringLiteral("127.0.0.1/1:/tmp/x.fdb"), TipoErroBanco::ConexaoRecusada,
         QString::fromUtf8("Não foi possível conectar ao servidor do banco de dados. Verifique se o servidor "
                           "Firebird está ligado e acessível pela rede.")},
        // Before, the general "Ocorreu um erro no banco de dados.".
        {recusa.host() + QStringLiteral(":/tmp/x.fdb"), TipoErroBanco::ConexaoRejeitada,
         QString::fromUtf8("O servidor do banco de dados recusou a conexão: ele pode estar sendo iniciado ou "
                           "desligado, ou o endereço e a porta configurados (chave Servidor do ZUNK.INI) levam a "
                           "outro programa ou a um servidor Firebird de versão incompatível. Aguarde alguns instantes "
                           "e repita a operação; se a recusa continuar, avise o responsável pela rede.")},
        // Not "not found", nor a disk error: what stands there is no file.
        {QStringLiteral("/dev/zero"), TipoErroBanco::NaoArquivoComum,
         QString::fromUtf8("A base de dados /dev/zero não é um arquivo comum (é um dispositivo).")},
        {fila, TipoErroBanco::NaoArquivoComum,
         QString::fromUtf8("A base de dados %1 não é um arquivo comum (é um pipe nomeado).").arg(fila)},
        {pasta.path(), TipoErroBanco::NaoArquivoComum,
         QString::fromUtf8("A base de dados %1 não é um arquivo comum (é uma pasta).").arg(pasta.path())},
    };
    // Each path is really opened, and the expected sentence names that path.
    for (const auto& caso : casos) {
        const QString texto = falhaAoAbrir(caso.caminho);
        SCOPED_TRACE(texto.toStdString());
        EXPECT_EQ(ClassificaErroBanco(texto).tipo, caso.tipo);
        EXPECT_EQ(ClassificaErroBanco(texto).frase, caso.frase);
    }
}

// The path of a database where something other than a regular file stands
// is told so before anything opens it; a server's path is not looked at.
TEST(TraduzErroBanco, ADatabasePathThatIsNoRegularFileIsToldSo)
{
    // FraseBancoNaoComum checks a local path before anything opens it. It returns a sentence for a
    // device, including one reached through a symlink, and for a folder. It returns an empty
    // string for a regular file, a missing file and a path with a server prefix.
    QTemporaryDir pasta;
    const QString comum = pasta.filePath("ZUNK2024.FDB");
    // An empty regular file, which must give no sentence.
    QFile(comum).open(QIODevice::WriteOnly);
    const QString link = pasta.filePath("LINK.FDB");
    // A symlink is judged by what it points to, here a device.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), link));
    const struct {
        QString caminho;
        QString frase;
    } casos[] = {
        {link, QString::fromUtf8("A base de dados %1 não é um arquivo comum (é um dispositivo).").arg(link)},
        {pasta.path(), QString::fromUtf8("A base de dados %1 não é um arquivo comum (é uma pasta).").arg(pasta.path())},
        {comum, QString()},
        {pasta.filePath("NAO_EXISTE.FDB"), QString()},
        {QStringLiteral("localhost:/dev/zero"), QString()},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caminho.toStdString());
        EXPECT_EQ(FraseBancoNaoComum(caso.caminho), caso.frase);
    }
}

// A database that another program holds open: the embedded engine of this
// process cannot attach it.
TEST_F(ErrosDoBanco, ADatabaseHeldByAnotherProgramIsInUse)
{
    // Closes the fixture's connection so that only isql holds the database.
    conexao.close();
    QProcess isql;
    // isql-fb runs as another process and attaches the database itself.
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-user"), dbscript::defaultUser(), QStringLiteral("-password"),
                                           dbscript::defaultPassword(), banco});
    ASSERT_TRUE(isql.waitForStarted());
    isql.write("SELECT 1 FROM RDB$DATABASE;\n");
    // Output from isql shows it has attached before this process tries to. The wait is up to 30
    // seconds.
    ASSERT_TRUE(isql.waitForReadyRead(30000));
    // The open attempt happens while isql still holds the database.
    const QString texto = falhaAoAbrir(banco);
    // Closing isql's input ends it, so the process does not outlive the test.
    isql.closeWriteChannel();
    isql.waitForFinished();
    EXPECT_EQ(ClassificaErroBanco(texto).tipo, TipoErroBanco::EmUso) << texto.toStdString();
    // Only the beginning is compared. The full sentence also appears in the texts test that
    // follows.
    EXPECT_TRUE(ClassificaErroBanco(texto).frase.startsWith(
        QString::fromUtf8("A base de dados %1 está em uso por outro programa").arg(banco)))
        << ClassificaErroBanco(texto).frase.toStdString();
}

// Texts no test can provoke on this machine, as Firebird writes them (its
// status lines joined by line feeds).
TEST(TraduzErroBanco, TextsOfTheEngineThatNoTestProvokes)
{
    // The sentence shared by the three ConexaoPerdida cases, whether or not the platform line
    // about reconnecting is present.
    const char* const kSemResposta =
        "A conexão com o servidor do banco de dados foi perdida e o servidor não responde (ele pode estar sendo "
        "reiniciado ou desligado, ou a rede caiu). Não é preciso fechar o sistema: quando o servidor voltar a "
        "responder, repita a operação e a conexão será refeita.";
    // The file path in each expected sentence comes from the quoted file name or database name in
    // the text, for example /dados/ZUNK2024.FDB. The read-only text names no database, so its
    // sentence names none either.
    const struct {
        const char* texto;
        TipoErroBanco tipo;
        const char* frase;
    } casos[] = {
        {"I/O error during \"write\" operation for file \"/dados/ZUNK2024.FDB\"\nError while trying to write to "
         "file\nNo space left on device",
         TipoErroBanco::DiscoCheio,
         "Não há espaço livre no disco da base de dados /dados/ZUNK2024.FDB. Libere espaço e tente novamente."},
        // another process's engine holds the file's lock
        {"I/O error during \"lock\" operation for file \"/dados/ZUNK2024.FDB\"\nError while trying to lock "
         "file\nResource temporarily unavailable",
         TipoErroBanco::EmUso,
         "A base de dados /dados/ZUNK2024.FDB está em uso por outro programa (outra cópia do sistema ou um "
         "utilitário) e não pode ser aberta agora. Feche o outro programa e tente novamente."},
        {"no permission for read-write access to database /dados/ZUNK2024.FDB", TipoErroBanco::SomenteLeitura,
         "A base de dados /dados/ZUNK2024.FDB não pode ser aberta para gravação: o arquivo (ou o disco) é somente "
         "leitura, ou o usuário do sistema não tem permissão de escrita nele."},
        {"attempted update on read-only database", TipoErroBanco::SomenteLeitura,
         "A base de dados não pode ser aberta para gravação: o arquivo (ou o disco) é somente leitura, ou o "
         "usuário do sistema não tem permissão de escrita nele."},
        {"I/O error during \"open\" operation for file \"/dados/ZUNK2024.FDB\"\nError while trying to open "
         "file\nPermission denied",
         TipoErroBanco::SemPermissao,
         "O usuário do sistema não tem permissão para abrir o arquivo da base de dados /dados/ZUNK2024.FDB."},
        {"I/O error during \"read\" operation for file \"/dados/ZUNK2024.FDB\"\nError while trying to read from "
         "file\nInput/output error",
         TipoErroBanco::EntradaSaida,
         "Erro de leitura ou gravação no disco ao acessar a base de dados /dados/ZUNK2024.FDB."},
        // A record held by another connection: what the statement was
        // writing, as the platform names it, or the table the engine could
        // not reserve.
        {"deadlock\nupdate conflicts with concurrent update\nconcurrent transaction number is 1234\n"
         "Em uso: um registro da tabela TABEMPRESA",
         TipoErroBanco::Conflito, "Um registro da tabela TABEMPRESA está em uso por outra estação; tente novamente."},
        {"deadlock\nupdate conflicts with concurrent update\nconcurrent transaction number is 1234\n"
         "Em uso: a Trava Diário da entidade 1",
         TipoErroBanco::Conflito, "A Trava Diário da entidade 1 está em uso por outra estação; tente novamente."},
        {"deadlock\nupdate conflicts with concurrent update\nconcurrent transaction number is 1234",
         TipoErroBanco::Conflito, "Um registro está em uso por outra estação; tente novamente."},
        {"lock conflict on no wait transaction\nAcquire lock for relation (DESPES) failed", TipoErroBanco::Conflito,
         "A tabela DESPES está em uso por outra estação; tente novamente."},
        // A server that went away under the connection, as the platform
        // tells it once it tried the connection anew: opened again (the
        // action can be repeated now), or not (the server does not answer
        // yet: wait, never close the program); the reason it could not be
        // opened anew is no file's fault. Without the platform's line, as
        // the engine says it alone.
        {"Error reading data from the connection.\nConexão refeita.", TipoErroBanco::ConexaoRefeita,
         "A conexão com o banco de dados caiu (o servidor foi reiniciado, a rede oscilou ou um administrador "
         "encerrou a conexão) e já foi refeita, mas a operação em andamento foi interrompida. Repita a operação."},
        {"Error writing data to the connection.\nConexão não refeita: Unable to complete network request to host "
         "\"localhost\". - Failed to establish a connection.",
         TipoErroBanco::ConexaoPerdida, kSemResposta},
        {"connection shutdown\nConexão não refeita: I/O error during \"open\" operation for file "
         "\"/dados/ZUNK2024.FDB\"\nNo such file or directory",
         TipoErroBanco::ConexaoPerdida, kSemResposta},
        {"Error reading data from the connection.", TipoErroBanco::ConexaoPerdida, kSemResposta},
        // A new connection while the server stops. Before, the general
        // "Ocorreu um erro no banco de dados.".
        {"Error occurred during login, please check server firebird.log for details", TipoErroBanco::EntradaRecusada,
         "O servidor do banco de dados não concluiu a entrada do sistema: ele pode estar sendo desligado ou "
         "reiniciado; se não estiver, o registro do servidor (firebird.log) diz o motivo. Aguarde alguns instantes e "
         "repita a operação; se a recusa continuar, avise o responsável pelo servidor."},
        // A row another workstation erased while this statement waited on it.
        {"cannot update erased record\nEm uso: um registro da tabela SAGRES_FORNECEDOR", TipoErroBanco::Conflito,
         "Um registro da tabela SAGRES_FORNECEDOR está em uso por outra estação; tente novamente."},
        {"Your user name and password are not defined. Ask your database administrator to set up a Firebird "
         "login.",
         TipoErroBanco::UsuarioInvalido,
         "O servidor do banco de dados não aceitou o usuário e a senha do sistema (chaves UsuarioBanco e "
         "SenhaBanco do ZUNK.INI)."},
        {"no permission for SELECT access to TABLE DESPES", TipoErroBanco::SemPrivilegio,
         "O usuário do banco de dados não tem permissão para esta operação."},
        {"database /dados/ZUNK2024.FDB shutdown", TipoErroBanco::BaseFechada,
         "A base de dados está fechada para manutenção."},
        {"erro qualquer", TipoErroBanco::Outro, ""},
    };
    // Both the type and the sentence are compared for each text. "erro qualquer" matches nothing,
    // so it gets the type Outro and an empty sentence.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(ClassificaErroBanco(QString::fromUtf8(c.texto)).tipo, c.tipo);
        EXPECT_EQ(ClassificaErroBanco(QString::fromUtf8(c.texto)).frase, QString::fromUtf8(c.frase));
    }
    // Nothing known: a general sentence, the engine's text still after it.
    EXPECT_EQ(TextoErroBanco(QStringLiteral("erro qualquer")),
              QString::fromUtf8("Ocorreu um erro no banco de dados.") + kSuporte + QStringLiteral("erro qualquer"));
    // One line for the rows of an error grid.
    EXPECT_EQ(TextoErroBanco(QStringLiteral("Dynamic SQL Error\nTable unknown\nPREREC\nAt line 1"), FormaTexto::Linha),
              QString::fromUtf8("A tabela PREREC não existe no banco de dados. Atualize a estrutura da base de dados "
                                "(TABDEF). [Mensagem do banco de dados: Dynamic SQL Error - Table unknown - PREREC - "
                                "At line 1]"));
}

// The two ways a database error reaches a box: the global handler and the
// translator of the dataset errors, both with the engine's text after it.
TEST_F(ErrosDoBanco, BoxesShowThePortugueseSentenceThenTheEngineText)
{
    // A real check-rule failure. Its text is fed to both box paths below.
    const QString checagem = falhaDe("INSERT INTO T_PAI (ID, V) VALUES (2, 0)");
    const QString frase =
        QString::fromUtf8("O valor informado não é aceito por uma regra de verificação da tabela T_PAI.");
    {
        // The sink records every box text while it exists. A scope per block keeps each block's
        // count to its own box.
        platform::ui::RecordingSink sink;
        // The global handler puts "Ocorreram Problemas..." and a carriage return before the
        // sentence.
        TrataErroBanco(checagem);
        ASSERT_EQ(sink.texts().size(), 1);
        EXPECT_EQ(sink.texts()[0], QStringLiteral("Ocorreram Problemas...\r") + frase + kSuporte + checagem);
    }
    {
        platform::ui::RecordingSink sink;
        TfrmAppException tratador;
        // The dataset-error translator, called here with no sender, puts "O seguinte erro
        // ocorreu..." and "Erro: " before the same sentence.
        tratador.AppException(nullptr, platform::DatabaseError(checagem));
        ASSERT_EQ(sink.texts().size(), 1);
        EXPECT_EQ(sink.texts()[0], QStringLiteral("O seguinte erro ocorreu...\rErro: ") + frase + kSuporte + checagem);
    }
}
