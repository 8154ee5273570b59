#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cerrno>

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
}
