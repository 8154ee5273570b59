#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <functional>
#include <string>
#include <utility>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "arquivo_que_falha.h"
#include "fixture_sagres.h"
#include "platform/errors.h"
#include "platform/replacingfile.h"
#include "sagres/ArquivoSagres.h"
#include "sagres/uLogErros.h"

using namespace sagres;

TEST(MontaRegistro, FieldsAreCutPaddedAndKeepNoLineBreak)
{
    EXPECT_EQ(MontaRegistro({{3, "ABCDE"}, {4, "X"}, {2, ""}}), "ABCX     ");
    EXPECT_EQ(MontaRegistro({{6, "A\r\nB"}, {3, "C\nD"}}), "A  B  C D");
}

// Every control character of a field becomes a blank, widths unchanged:
// before, TAB, ESC, 0x01 and the others reached the court files as they were.
TEST(MontaRegistro, EveryControlCharacterBecomesABlank)
{
    const struct {
        QString valor;
        QString esperado;
    } casos[] = {
        {QStringLiteral("A\tB"), QStringLiteral("A B  ")},
        {QStringLiteral("\x1b[1mX"), QStringLiteral(" [1mX")},
        {QString(QChar(0x01)) + QStringLiteral("AB"), QStringLiteral(" AB  ")},
        {QString(QChar(0)) + QStringLiteral("AB"), QStringLiteral(" AB  ")},
        {QStringLiteral("A") + QChar(0x7F) + QChar(0x85) + QChar(0x9F) + QStringLiteral("B"), QStringLiteral("A   B")},
        {QStringLiteral("\f\v\b\a\x1f"), QStringLiteral("     ")},
        // Printable characters stay, those of the code page above 0x7F too.
        {QString::fromUtf8("Ação€"), QString::fromUtf8("Ação€")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor.toStdString());
        EXPECT_EQ(MontaRegistro({{5, c.valor}, {2, "ZZ"}}), c.esperado + QStringLiteral("ZZ"));
    }
}

class FrameSagres : public FixtureSagres {};

TEST_F(FrameSagres, RecreatesTheFileInWindows1252WithCrLf)
{
    referencia("03");
    QFile antigo(dm->CaminhoTXT + "Teste.txt");
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("conteudo antigo que nao deve ficar");
    antigo.close();

    const EscritorSagres escritor = {
        .arquivo = {99, "Teste.txt"},
        .consulta = [](TdmGeraArquivoTxt&) {
            return QStringLiteral("SELECT 'A' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'B' AS T, "
                                  "CAST(:X AS VARCHAR(10)) AS U FROM RDB$DATABASE")
                .replace(":X", QString::fromUtf8("'Ação'"));
        },
        .layout = {
            {4, [](ContextoRegistro& r) { return r.texto("T"); }},
            {5, [](ContextoRegistro& r) { return r.texto("U"); }},
        },
    };
    ExecutaEscritor(*dm, erros, escritor);
    EXPECT_EQ(dm->STATUS_TXT, "1");
    EXPECT_EQ(arquivo("Teste.txt"), QByteArray("000000A  BA\xE7\xE3o 000000\r\n"));
    // What the status list shows is what was written.
    EXPECT_EQ(dm->LinhasGravadas, 1);
    EXPECT_EQ(dm->BytesGravados, 23);
}

namespace {

using testsupport::ArquivoQueFalha;

EscritorSagres escritorDeUmaLinha()
{
    return {
        .arquivo = {7, "Teste.txt"},
        .consulta = [](TdmGeraArquivoTxt&) { return QStringLiteral("SELECT 'NOVO' AS T FROM RDB$DATABASE"); },
        .layout = {{4, [](ContextoRegistro& r) { return r.texto("T"); }}},
    };
}

} // namespace

class FrameSagresFalhas : public FrameSagres {
protected:
    void SetUp() override
    {
        FrameSagres::SetUp();
        referencia("03");
        QFile antigo(dm->CaminhoTXT + "Teste.txt");
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write(kAntigo);
    }

    // Only the file of the earlier run is in the folder.
    void soOArquivoAntigo()
    {
        EXPECT_EQ(arquivo("Teste.txt"), kAntigo);
        EXPECT_EQ(QDir(saida()).entryList(QDir::Files), QStringList{dm->PREFIXO + "Teste.txt"});
    }

    const QByteArray kAntigo = "000000ANTIGO000000\r\n";
};

// Full disk, quota, I/O error: at the write, at the flush to disk or at the
// close, the file of the earlier run stays, the status is "0", the module
// knows the file was not written, and one row names the file and the reason
// in Portuguese, with what to do.
TEST_F(FrameSagresFalhas, AFailedWriteFlushOrCloseIsLoggedAndKeepsTheEarlierFile)
{
    using C = ArquivoQueFalha::Chamada;
    const struct {
        C chamada;
        int erro;
        const char* motivo;
        const char* solucao;
    } casos[] = {
        {C::Escrita, ENOSPC, "Não há espaço disponível no disco", "Libere espaço no disco ou escolha outra pasta."},
        {C::Sincronia, EDQUOT, "Cota de disco excedida", "Libere espaço no disco ou escolha outra pasta."},
        {C::Fechamento, EIO, "Erro de entrada e saída no disco",
         "Confira o disco e a pasta escolhida e gere os arquivos novamente."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.motivo);
        CriaLogErros(erros);
        dm->criaArquivo = [&](const QString& caminho) {
            return std::make_unique<ArquivoQueFalha>(caminho, caso.chamada, caso.erro);
        };
        dm->FalhaArquivo.clear();
        ExecutaEscritor(*dm, erros, escritorDeUmaLinha());
        EXPECT_EQ(dm->STATUS_TXT, "0");
        EXPECT_TRUE(dm->ComErro);
        const QString erro = QString::fromUtf8("Não foi possível gravar o arquivo %1: %2.")
                                 .arg(dm->PREFIXO + "Teste.txt", QString::fromUtf8(caso.motivo));
        EXPECT_EQ(linhasErro(), QStringList{"7|TESTE.TXT|VÁZIO|" + erro});
        EXPECT_EQ(erros.FieldByName("SOLUCAO").AsString(), QString::fromUtf8(caso.solucao));
        EXPECT_EQ(dm->FalhaArquivo, erro);
        // Nothing was written: no line to show, whatever the folder holds.
        EXPECT_EQ(dm->LinhasGravadas, 0);
        EXPECT_EQ(dm->BytesGravados, 0);
        soOArquivoAntigo();
    }
}

// A database error in a writer reaches the error grid in Portuguese, the
// engine's text after it on the same row.
// The row is Portuguese only, with what to do; the engine's own text stays
// in the file's failure reason, for support.
TEST_F(FrameSagresFalhas, ADatabaseErrorIsLoggedInPortugueseWithWhatToDo)
{
    EscritorSagres escritor = escritorDeUmaLinha();
    escritor.layout << CampoLayout{4, [](ContextoRegistro&) -> QString {
        throw platform::DatabaseError(
            QStringLiteral("Dynamic SQL Error\nSQL error code = -204\nTable unknown\nPREREC\nAt line 1, column 15"));
    }};
    ExecutaEscritor(*dm, erros, escritor);
    EXPECT_EQ(dm->STATUS_TXT, "0");
    EXPECT_EQ(linhasErro(),
              QStringList{QString::fromUtf8("7|TESTE.TXT|VÁZIO|A tabela PREREC não existe no banco de dados. Atualize a "
                                            "estrutura da base de dados (TABDEF).")});
    erros.First();
    EXPECT_EQ(erros.FieldByName("SOLUCAO").AsString(),
              QString::fromUtf8("Atualize a estrutura da base de dados (TABDEF) e repita a operação."));
    EXPECT_TRUE(dm->FalhaArquivo.contains("Table unknown")) << dm->FalhaArquivo.toStdString();
    soOArquivoAntigo();
}

TEST_F(FrameSagresFalhas, AWriterFailingPartWayKeepsTheEarlierFile)
{
    EscritorSagres escritor = escritorDeUmaLinha();
    escritor.layout << CampoLayout{4, [](ContextoRegistro&) -> QString {
        throw platform::Error(QStringLiteral("falha no meio"));
    }};
    ExecutaEscritor(*dm, erros, escritor);
    EXPECT_EQ(dm->STATUS_TXT, "0");
    EXPECT_EQ(linhasErro(), QStringList{QString::fromUtf8("7|TESTE.TXT|VÁZIO|falha no meio")});
    soOArquivoAntigo();

    // A complete run replaces it.
    ExecutaEscritor(*dm, erros, escritorDeUmaLinha());
    EXPECT_EQ(dm->STATUS_TXT, "1");
    EXPECT_EQ(arquivo("Teste.txt"), QByteArray("000000NOVO000000\r\n"));
    EXPECT_EQ(QDir(saida()).entryList(QDir::Files).size(), 1);
}

TEST_F(FrameSagresFalhas, PerFileProgressFollowsTheRecordsOfTheQuery)
{
    EscritorSagres escritor = escritorDeUmaLinha();
    escritor.consulta = [](TdmGeraArquivoTxt&) {
        return QStringLiteral("SELECT 'A' AS T FROM RDB$DATABASE UNION ALL SELECT 'B' FROM RDB$DATABASE "
                              "UNION ALL SELECT 'C' FROM RDB$DATABASE");
    };
    QList<QPair<int, int>> passos;
    dm->progressoArquivo = [&](int feitos, int total) { passos << qMakePair(feitos, total); };
    ExecutaEscritor(*dm, erros, escritor);
    EXPECT_EQ(passos, (QList<QPair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(arquivo("Teste.txt"), QByteArray("000000A   000000\r\n000000B   000000\r\n000000C   000000\r\n"));
    EXPECT_EQ(dm->LinhasGravadas, 3);
    EXPECT_EQ(dm->BytesGravados, 3 * 18);
}

namespace {

// A record of each row's number and text: a text that came empty reads as
// the writers' default would.
EscritorSagres escritorDeTextos(const QString& consulta)
{
    return {
        .arquivo = {7, "Teste.txt"},
        .consulta = [consulta](TdmGeraArquivoTxt&) { return consulta; },
        .layout = {
            {4, [](ContextoRegistro& r) { return r.numero("N", 4); }},
            {16, [](ContextoRegistro& r) {
                 const QString t = r.texto("T").trimmed();
                 return t.isEmpty() ? QStringLiteral("NADA INFORMADO") : t;
             }},
        },
    };
}

} // namespace

// A row the file cannot carry fails the file, and the error row names that
// row's record by the writer's key (before, every such row read "VÁZIO");
// a writer without a key, a failure of the disk and one of the database
// name the whole file.
TEST_F(FrameSagresFalhas, ARowThatFailsTheFileNamesItsRecord)
{
    using C = ArquivoQueFalha::Chamada;
    enum class Falha { Valor, Banco, Disco };
    const auto escritor = [](bool comChave, Falha falha) {
        EscritorSagres e = escritorDeTextos(QStringLiteral(
            "SELECT 1 AS N, 'A' AS T FROM RDB$DATABASE UNION ALL SELECT 2, 'B' FROM RDB$DATABASE"));
        e.layout << CampoLayout{4, [falha](ContextoRegistro& r) -> QString {
            if (r.texto("T") != QLatin1String("B"))
                return QStringLiteral("OK");
            if (falha == Falha::Banco)
                throw platform::DatabaseError(QStringLiteral(
                    "Dynamic SQL Error\nSQL error code = -204\nTable unknown\nPREREC\nAt line 1, column 15"));
            throw RegistroRecusado(QStringLiteral("GRANDE DEMAIS"), QStringLiteral("CORRIJA"));
        }};
        if (comChave)
            e.chave = [](ContextoRegistro& r) { return QStringLiteral("LINHA ") + r.texto("N"); };
        return e;
    };
    const struct {
        const char* caso;
        bool comChave;
        Falha falha;
        const char* linha;
        const char* solucao;
    } casos[] = {
        {"with a key", true, Falha::Valor, "7|TESTE.TXT|LINHA 2|GRANDE DEMAIS", "CORRIJA"},
        {"without a key", false, Falha::Valor, "7|TESTE.TXT|VÁZIO|GRANDE DEMAIS", "CORRIJA"},
        {"a full disk", true, Falha::Disco,
         "7|TESTE.TXT|VÁZIO|Não foi possível gravar o arquivo 000201032024Teste.txt: Não há espaço disponível no disco.",
         "Libere espaço no disco ou escolha outra pasta."},
        {"the database", true, Falha::Banco,
         "7|TESTE.TXT|VÁZIO|A tabela PREREC não existe no banco de dados. Atualize a estrutura da base de dados (TABDEF).",
         "Atualize a estrutura da base de dados (TABDEF) e repita a operação."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        CriaLogErros(erros);
        dm->criaArquivo = nullptr;
        if (caso.falha == Falha::Disco)
            dm->criaArquivo = [](const QString& caminho) {
                return std::make_unique<ArquivoQueFalha>(caminho, C::Escrita, ENOSPC);
            };
        ExecutaEscritor(*dm, erros, escritor(caso.comChave, caso.falha));
        EXPECT_EQ(dm->STATUS_TXT, "0");
        EXPECT_EQ(linhasErro(), QStringList{QString::fromUtf8(caso.linha)});
        EXPECT_EQ(erros.FieldByName("SOLUCAO").AsString(), QString::fromUtf8(caso.solucao));
        EXPECT_EQ(dm->LinhasGravadas, 0);
        soOArquivoAntigo();
    }
}

// A read that fails, after some records, at the first row or on a text that
// cannot be read, fails the file: the earlier file stays (never a cut file,
// never an empty "nothing found" one), the status is "0" and the row names
// the file and the reason in Portuguese. The same with the per-file progress,
// which counts the rows before the first record.
TEST_F(FrameSagresFalhas, AReadThatFailsKeepsTheEarlierFileAndNamesTheReason)
{
    {
        // The database's owner makes a table whose texts are no text of
        // their character set.
        platform::Connection dono(QStringLiteral("dono"));
        dono.setDatabase(banco);
        dono.setCredentials({QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
        dono.open();
        dono.execute("CREATE TABLE ILEGIVEL (N INTEGER, T BLOB SUB_TYPE TEXT CHARACTER SET CP943C)");
        dono.execute("GRANT SELECT ON ILEGIVEL TO PUBLIC");
        dono.execute("INSERT INTO ILEGIVEL VALUES (1, 'LEGIVEL')");
        dono.execute("INSERT INTO ILEGIVEL VALUES (2, CAST(X'41FF42' AS VARCHAR(3) CHARACTER SET OCTETS))");
    }
    const QString tresLinhas = QStringLiteral(
        "SELECT N, 'LINHA ' || (12 / (3 - N)) AS T FROM (SELECT 1 AS N FROM RDB$DATABASE UNION ALL "
        "SELECT 2 FROM RDB$DATABASE UNION ALL SELECT 3 FROM RDB$DATABASE)");
    // A check after the last record reads rows of its own.
    const auto verificaFinal = [tresLinhas](ArquivoSagres& arquivo) {
        platform::Query q(arquivo.dm().conexao());
        q.setSql(tresLinhas);
        for (q.open(); !q.eof(); q.next()) {
        }
    };
    const struct {
        const char* caso;
        QString consulta;
        const char* motivo;
        std::function<void(ArquivoSagres&)> depois = nullptr;
    } casos[] = {
        {"a later row", tresLinhas, "Uma conta do banco de dados dividiu um valor por zero."},
        {"the first row", QStringLiteral("SELECT N, 'X' AS T FROM (SELECT 1 / (COUNT(*) - 1) AS N FROM RDB$DATABASE)"),
         "Uma conta do banco de dados dividiu um valor por zero."},
        {"a text that cannot be read", QStringLiteral("SELECT N, T FROM ILEGIVEL ORDER BY N"),
         "Um texto tem caracteres que o banco de dados não consegue converter entre as codificações de caracteres."},
        {"the check after the last record", QStringLiteral("SELECT 1 AS N, 'X' AS T FROM RDB$DATABASE"),
         "Uma conta do banco de dados dividiu um valor por zero.", verificaFinal},
    };
    for (const bool progresso : {false, true}) {
        for (const auto& caso : casos) {
            SCOPED_TRACE(std::string(caso.caso) + (progresso ? " (with progress)" : ""));
            CriaLogErros(erros);
            dm->FalhaArquivo.clear();
            dm->progressoArquivo = progresso ? std::function<void(int, int)>([](int, int) {}) : nullptr;
            EscritorSagres escritor = escritorDeTextos(caso.consulta);
            escritor.aposRegistros = caso.depois;
            ExecutaEscritor(*dm, erros, escritor);
            EXPECT_EQ(dm->STATUS_TXT, "0");
            const QString motivo = QString::fromUtf8(caso.motivo);
            EXPECT_EQ(linhasErro(), QStringList{QString::fromUtf8("7|TESTE.TXT|VÁZIO|") + motivo});
            // The engine's own text for support.
            EXPECT_TRUE(dm->FalhaArquivo.startsWith(motivo + QString::fromUtf8(" [Mensagem do banco de dados: ")))
                << dm->FalhaArquivo.toStdString();
            soOArquivoAntigo();
        }
    }
}

namespace {

// Ends the attachment `id` from another one, as the database's
// administrator does (embedded: any password goes).
void encerraConexao(const QString& banco, const QVariant& id)
{
    platform::Connection administrador(QStringLiteral("administrador"));
    administrador.setDatabase(banco);
    administrador.setCredentials({QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
    administrador.open();
    administrador.execute("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID", {{"ID", id}});
}

// Cuts this process's links to the database server, as a network that
// fails does.
void cortaLigacoesComServidor()
{
    for (const QString& nome : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System)) {
        const int fd = nome.toInt();
        sockaddr_storage par {};
        socklen_t tamanho = sizeof par;
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&par), &tamanho) != 0)
            continue;
        const in_port_t porta = par.ss_family == AF_INET ? reinterpret_cast<sockaddr_in&>(par).sin_port
                                : par.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(par).sin6_port
                                                            : 0;
        if (ntohs(porta) == 3050)
            ::shutdown(fd, SHUT_RDWR);
    }
}

} // namespace

// The connection lost under a file (an administrator ends it, the server
// stops, the network fails): the next row or text read fails the file and
// the earlier file stays. Through the server the rows come in batches, so
// the rows of the batch still arrive while their texts stored apart from
// them (blobs) can no longer be read.
TEST_F(FrameSagresFalhas, AConnectionLostUnderAFileKeepsTheEarlierFile)
{
    struct Caso {
        QString banco;
        std::function<void(const QVariant& id)> corta;
    };
    QList<Caso> casos{{banco, [this](const QVariant& id) { encerraConexao(banco, id); }}};
    if (!qEnvironmentVariableIsEmpty("MORVA_FB_SERVER"))
        casos.append({qEnvironmentVariable("MORVA_FB_SERVER") + QLatin1Char(':') + banco,
                      [](const QVariant&) { cortaLigacoesComServidor(); }});
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.banco.toStdString());
        conexao.close();
        conexao.setDatabase(caso.banco);
        conexao.open();
        platform::Query carga(conexao);
        carga.setParamCheck(false);
        carga.setSql("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN DELETE FROM RECEIT; WHILE (I <= 400) DO BEGIN "
                     "INSERT INTO RECEIT (NLANC, HISTO) VALUES (:I, 'HISTORICO ' || :I); I = I + 1; END END");
        carga.exec();
        const QVariant id = platform::firstRow(conexao, "SELECT CURRENT_CONNECTION AS ID FROM RDB$DATABASE")
                                .value(QStringLiteral("ID"));

        CriaLogErros(erros);
        dm->FalhaArquivo.clear();
        EscritorSagres escritor = escritorDeTextos("SELECT NLANC AS N, HISTO AS T FROM RECEIT ORDER BY NLANC");
        QStringList lidos;
        escritor.verifica = [&](ContextoRegistro& r) {
            lidos << r.texto("T");
            if (lidos.size() == 1)
                caso.corta(id);
        };
        ExecutaEscritor(*dm, erros, escritor);
        EXPECT_EQ(lidos.first(), QStringLiteral("HISTORICO 1"));
        EXPECT_FALSE(lidos.contains(QString())) << "a text that could not be read came as an empty one";
        EXPECT_EQ(dm->STATUS_TXT, "0");
        EXPECT_EQ(linhasErro(), QStringList{QString::fromUtf8(
                                    "7|TESTE.TXT|VÁZIO|A conexão com o banco de dados caiu (o servidor foi "
                                    "reiniciado, a rede oscilou ou um administrador encerrou a conexão) e já foi "
                                    "refeita, mas a operação em andamento foi interrompida. Repita a operação.")});
        soOArquivoAntigo();
    }
    conexao.close();
}
