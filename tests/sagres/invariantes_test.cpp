// What every file of a monthly run must hold, whatever its writer: the
// court's record length, the "000000" markers, CR LF line ends and
// Windows-1252 bytes only; and the error log of a run over planted faults.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

#include "dbscript/dbscript.h"
#include "fixture_execucao.h"
#include "fixture_sagres.h"
#include "harness.h"
#include "platform/db.h"
#include "sagres/PassosArquivos.h"
#include "sagres/VerificacoesSagres.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "testdb.h"

namespace {

// The court's record length of each file of the run, line end excluded, in
// run order.
struct RegistroArquivo {
    const char* arquivo;
    int largura;
};

const RegistroArquivo kRegistros[] = {
    {"Orcamento.txt", 67},
    {"UnidadeOrcamentaria.txt", 78},
    {"Programas.txt", 236},
    {"Acao.txt", 89},
    {"Dotacao.txt", 110},
    {"CadastroContas.txt", 100},
    {"PrevisaoReceita.txt", 49},
    {"AtualizacaoOrcamentaria.txt", 90},
    {"NormaAtualizacao.txt", 43},
    {"Empenhos.txt", 645},
    {"EmpenhoEstorno.txt", 214},
    {"EmpenhoReforco.txt", 214},
    {"Liquidacao.txt", 627},
    {"Pagamentos.txt", 48},
    {"ItemPagamento.txt", 205},
    {"Retencao.txt", 59},
    {"ReceitaOrcamentaria.txt", 54},
    {"ReceitaExtra.txt", 43},
    {"DespesaExtra.txt", 43},
    {"RestosInscritos.txt", 688},
    {"EstornoRestos.txt", 188},
    {"PagamentosRestos.txt", 51},
    {"ItemPagamentosRestos.txt", 208},
    {"RetencaoRestos.txt", 62},
    {"ConciliacaoBancaria.txt", 220},
    {"SaldoInicial.txt", 41},
    {"SaldoMensal.txt", 41},
    {"Fornecedores.txt", 169},
    {"PagamentoEstorno.txt", 214},
    {"LiquidacaoEstorno.txt", 214},
    {"PagamentoRestoEstorno.txt", 217},
    {"AgentePolitico.txt", 217},
    {"Ordenador.txt", 42},
    {"Gestor.txt", 42},
    {"TecnicoResponsavel.txt", 521},
    {"TransferenciaRecebida.txt", 49},
    {"TransferenciaConcedida.txt", 49},
    {"LiquidacaoRestos.txt", 630},
    {"LiquidacaoRestosEstorno.txt", 217},
    {"ContribuicaoPrevidenciariaPatronal.txt", 126},
    {"ContribuicaoPrevidenciariaSegurado.txt", 94},
};

// Bytes that Windows-1252 leaves undefined.
bool foraDoWin1252(unsigned char b)
{
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

struct Registros {
    QList<QByteArray> linhas;
    QStringList falhas;
};

// Splits a file into its records and checks the line ends.
Registros separa(const QByteArray& conteudo, bool quebraDeLinha)
{
    Registros r;
    if (conteudo.isEmpty())
        return r;
    if (!quebraDeLinha) {
        r.linhas << conteudo;
        return r;
    }
    if (!conteudo.endsWith("\r\n"))
        r.falhas << QStringLiteral("the last record does not end with CR LF");
    QList<QByteArray> partes = conteudo.split('\n');
    if (partes.last().isEmpty())
        partes.removeLast();
    for (QByteArray& parte : partes) {
        if (parte.endsWith('\r'))
            parte.chop(1);
        r.linhas << parte;
    }
    return r;
}

// The faults of one record, as texts.
QStringList falhasDoRegistro(const QByteArray& linha, const QString& arquivo, int largura)
{
    QStringList falhas;
    // The account number of the bank-account file is padded but never cut.
    const bool larguraMinima = arquivo == QLatin1String("CadastroContas.txt");
    if (larguraMinima ? linha.size() < largura : linha.size() != largura)
        falhas << QStringLiteral("width %1, expected %2").arg(linha.size()).arg(largura);
    if (!linha.startsWith("000000"))
        falhas << QStringLiteral("does not start with 000000");
    const QByteArray fecho = arquivo == QLatin1String("Dotacao.txt") ? QByteArray(38, '0') : QByteArray("000000");
    if (!linha.endsWith(fecho))
        falhas << QStringLiteral("does not end with %1 zeros").arg(fecho.size());
    for (int i = 0; i < linha.size(); ++i) {
        const auto b = static_cast<unsigned char>(linha[i]);
        if (b == '\r' || b == '\n')
            falhas << QStringLiteral("line break inside the record at column %1").arg(i + 1);
        else if (b < 0x20 || b == 0x7F)
            falhas << QStringLiteral("control byte 0x%1 at column %2").arg(b, 2, 16, QLatin1Char('0')).arg(i + 1);
        else if (foraDoWin1252(b))
            falhas << QStringLiteral("byte 0x%1 outside Windows-1252 at column %2").arg(b, 2, 16).arg(i + 1);
    }
    return falhas;
}

// The faults of one file; `registros` receives its record count.
QStringList falhasDoArquivo(const QString& caminho, const QString& arquivo, int largura, int& registros)
{
    registros = 0;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("missing")};
    const bool quebraDeLinha = arquivo != QLatin1String("Orcamento.txt");
    Registros r = separa(f.readAll(), quebraDeLinha);
    registros = r.linhas.size();
    QStringList falhas = r.falhas;
    for (int i = 0; i < r.linhas.size(); ++i)
        for (const QString& falha : falhasDoRegistro(r.linhas[i], arquivo, largura))
            falhas << QStringLiteral("record %1: %2").arg(i + 1).arg(falha);
    return falhas;
}

// A copy of the demo installation, made once per test program. Empty (and
// the test failed) when there is none.
QString instalacaoDemo()
{
    static std::unique_ptr<QTemporaryDir> pasta;
    static QString instalacao;
    if (!instalacao.isEmpty())
        return instalacao;
    pasta = std::make_unique<QTemporaryDir>();
    instalacao = testsupport::copiaDemo(pasta->path() + QStringLiteral("/demo"));
    return instalacao;
}

// The copy of the demo installation opened as the program opens it: its
// folder as the program folder and a connection to its accounting database.
// `pasta` is empty (and the test failed) when there is no demo.
struct DemoAberta {
    QString pasta = instalacaoDemo();
    testsagres::PastaPrograma programa{pasta};
    platform::Connection conexao;

    DemoAberta()
    {
        if (!pasta.isEmpty())
            testsupport::openConnection(conexao, pasta + QStringLiteral("/ARQ2024/ZUNK2024.FDB"));
    }
};

} // namespace

TEST(InvariantesSagres, StepsAreTheCourtsFilesInRunOrder)
{
    QStringList esperados;
    for (const RegistroArquivo& r : kRegistros)
        esperados << QString::fromLatin1(r.arquivo);
    QStringList passos;
    for (const sagres::PassoArquivo& p : sagres::PassosArquivos()) {
        passos << p.arquivo;
        EXPECT_TRUE(bool(p.escritor)) << p.arquivo.toStdString() << " has no writer";
    }
    EXPECT_EQ(passos, esperados);
}

// January, March and December of the demo installation, one after the other
// on the same database as a user would send them.
TEST(InvariantesSagres, EveryFileOfTheDemoRunsKeepsTheFrame)
{
    testsupport::pinBrazilianFormat();
    DemoAberta demo;
    ASSERT_FALSE(demo.pasta.isEmpty());
    platform::Connection& conexao = demo.conexao;
    QTemporaryDir saida;
    ASSERT_TRUE(saida.isValid());

    QMap<QString, int> larguras;
    for (const RegistroArquivo& r : kRegistros)
        larguras.insert(QString::fromLatin1(r.arquivo), r.largura);
    QMap<QString, QStringList> registrosPorMes;   // file -> "01:n" per run

    for (const char* mes : {"01", "03", "12"}) {
        SCOPED_TRACE(std::string("month ") + mes);
        TdmGeraArquivoTxt dm(&conexao);
        platform::ClientDataSet erros(QStringLiteral("cdsXML_Erros"));
        const QString pasta = saida.path() + QLatin1Char('/') + QLatin1String(mes);
        ASSERT_TRUE(testsagres::ExecutaPassos(
            dm, erros, {QString::fromLatin1(mes), QStringLiteral("1"), QStringLiteral("1101"), pasta}));
        for (const sagres::PassoArquivo& p : sagres::PassosArquivos()) {
            if (!larguras.contains(p.arquivo)) {
                ADD_FAILURE() << p.arquivo.toStdString() << ": no court record length known for this file";
                continue;
            }
            int registros = 0;
            const QStringList falhas =
                falhasDoArquivo(dm.CaminhoTXT + p.arquivo, p.arquivo, larguras.value(p.arquivo), registros);
            EXPECT_TRUE(falhas.isEmpty()) << mes << ' ' << p.arquivo.toStdString() << ":\n  "
                                          << falhas.mid(0, 10).join(QStringLiteral("\n  ")).toStdString()
                                          << (falhas.size() > 10 ? "\n  ..." : "");
            registrosPorMes[p.arquivo] << QStringLiteral("%1:%2").arg(QLatin1String(mes)).arg(registros);
        }
    }

    QStringList semRegistros;
    for (auto it = registrosPorMes.cbegin(); it != registrosPorMes.cend(); ++it) {
        RecordProperty(it.key().toStdString(), it.value().join(QLatin1Char(' ')).toStdString());
        if (std::all_of(it.value().cbegin(), it.value().cend(),
                        [](const QString& m) { return m.endsWith(QLatin1String(":0")); }))
            semRegistros << it.key();
    }
    EXPECT_TRUE(semRegistros.isEmpty()) << "files without a record in January, March and December: "
                                        << semRegistros.join(QStringLiteral(", ")).toStdString();
}

// A March run hands its period to the statements as the dates :DTINI and
// :DTFIM: no statement carries a day of the period in its text, and every
// statement that names one of the two gets its date.
TEST(InvariantesSagres, ThePeriodReachesTheStatementsAsDates)
{
    testsupport::pinBrazilianFormat();
    DemoAberta demo;
    ASSERT_FALSE(demo.pasta.isEmpty());
    platform::Connection& conexao = demo.conexao;
    QTemporaryDir saida;
    ASSERT_TRUE(saida.isValid());

    QStringList comDataNoTexto, semData;
    int comPeriodo = 0;
    conexao.setQueryObserver([&](const QString& sql, const QVariantMap& parametros) {
        if (sql.contains(QLatin1String("'01.03.2024'")) || sql.contains(QLatin1String("'31.03.2024'")))
            comDataNoTexto << sql.simplified().left(160);
        for (const char* nome : {"DTINI", "DTFIM"}) {
            if (!parametros.contains(QLatin1String(nome)))
                continue;
            ++comPeriodo;
            const QDate esperada = QLatin1String(nome) == QLatin1String("DTINI") ? QDate(2024, 3, 1) : QDate(2024, 3, 31);
            if (parametros.value(QLatin1String(nome)).toDate() != esperada)
                semData << QLatin1String(nome) + QStringLiteral(": ") + sql.simplified().left(160);
        }
    });
    TdmGeraArquivoTxt dm(&conexao);
    platform::ClientDataSet erros(QStringLiteral("cdsXML_Erros"));
    ASSERT_TRUE(testsagres::ExecutaPassos(
        dm, erros, {QStringLiteral("03"), QStringLiteral("1"), QStringLiteral("1101"), saida.path()}));
    conexao.setQueryObserver({});
    EXPECT_TRUE(comDataNoTexto.isEmpty()) << comDataNoTexto.join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(semData.isEmpty()) << semData.join(QStringLiteral("\n")).toStdString();
    EXPECT_GT(comPeriodo, 0);
}

// The demo's diary agrees with its commitments and collections in every
// month and for every entity: a demo run warns only of the faults planted
// on purpose.
TEST(InvariantesSagres, TheDemoDiaryAgreesWithTheBudgetEveryMonth)
{
    testsupport::pinBrazilianFormat();
    const QString demo = instalacaoDemo();
    ASSERT_FALSE(demo.isEmpty());
    platform::Connection conexao;
    testsupport::openConnection(conexao, demo + QStringLiteral("/ARQ2024/ZUNK2024.FDB"));
    TdmGeraArquivoTxt dm(&conexao);
    dm.Mexer = QStringLiteral("2024");
    sagres::VerificacoesSagres v(dm);
    for (int mes = 1; mes <= 12; ++mes) {
        for (const char* empresa : {"1", "2", "3"}) {
            SCOPED_TRACE(QStringLiteral("month %1 entity %2").arg(mes).arg(QLatin1String(empresa)).toStdString());
            dm.DefinePeriodo(QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')));
            dm.camposValidacao.Empresa = QString::fromLatin1(empresa);
            EXPECT_TRUE(v.CONFRONTA_RECEITA_CONTAS_CONDIA_TCE()) << dm.MsgErro.toStdString();
            EXPECT_TRUE(v.CONFRONTA_DESPESA_CONTAS_CONDIA_TCE()) << dm.MsgErro.toStdString();
        }
    }
}

// A March run over a small installation with faults planted in five
// writers' registrations: the log holds one row per label and identifier,
// the first failing check of each record, and nothing else.
class LogDaExecucao : public FixtureSagres {
protected:
    void SetUp() override
    {
        FixtureSagres::SetUp();
        // No budget law, and the town hall is not registered as a supplier.
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO, CGC) "
             "VALUES (1, 'PREFEITURA', 201, 1, '11.111.111/0001-11')");
        // Bank account "5" of bank "000", registered in March.
        exec("INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, AGENCIA, RECUR, BALCO, BALCO_TCE, CLASSPI, EMPRESA, "
             "DT_INSERIR) VALUES ('5', 1, '000', '1234-5', 'Movimento Geral', '311201', '111111906', '1', 1, "
             "'2024-03-05')");
        // An agent managing a unit of the entity, registered in March
        // without the card issuer.
        exec("INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('0200101', 'GABINETE')");
        exec("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (1, 1, '0200101', 'N', '331901')");
        exec("INSERT INTO QUIVA_AGENTEPOLITICO (CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA) "
             "VALUES (1, '111.444.777-35', '1234567', '', 'ANA', 'SAO JOSE', 'PE', 'ANA@PE.GOV', '1', "
             "'2024-03-02')");
        exec("INSERT INTO QUIVA_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (1, 1, '0200101', '2023-01-01')");
        // Technicians: a bad CPF; a type "6" without e-mail, whose e-mail
        // fault is not logged; a second row of that CPF, found by the first.
        tecnico(1, "12345678900", "1", "CONTADOR@PE.COM");
        tecnico(2, "52998224725", "6", "");
        tecnico(3, "52998224725", "1", "");
    }

    void tecnico(int codigo, const char* cpf, const char* tipo, const char* email)
    {
        exec("INSERT INTO QUIVA_RESPOSANVEL (CODIGO, CPF, NOME, TIPO, EMAIL) VALUES (:C, :CPF, 'JOSE', :T, :E)",
             {{"C", codigo}, {"CPF", cpf}, {"T", tipo}, {"E", email}});
    }
};

TEST_F(LogDaExecucao, HoldsExactlyThePlantedFaults)
{
    ASSERT_TRUE(testsagres::ExecutaPassos(*dm, erros, {QStringLiteral("03"), QStringLiteral("1"),
                                                       QStringLiteral("201"), saida()}));
    QStringList log = testsagres::LinhasDoLog(erros);
    log.sort();
    QStringList esperado = {
        QString::fromUtf8("1|PPA/LDO|VÁZIO|CADASTRO NÃO ENCONTRADO"),
        QString::fromUtf8("32|FORNECEDORES|11.111.111/0001-11|FORNECEDOR NÃO CADASTRADO [PREFEITURA]"),
        QStringLiteral("7|CADASTRO DE CONTA BANCARIA|5|NUMERO DO BANCO INVALIDO"),
        QString::fromUtf8("7|CADASTRO DE CONTA BANCARIA|5 ENTIDADE = 1|NÚMERO DA CONTA INVALIDO 5"
                          "(MENOR QUE 3 CARACTERES), CONSIDERAR NÚMEROS!"),
        QString::fromUtf8("36|AGENTE POLITICO|111.444.777-35|ORGAO EXPEDITOR NO CADASTRO INVALIDA"),
        QString::fromUtf8("39|TÉCNICO RESPONSÁVEL|12345678900|CPF DO TÉCNICO INVALIDO"),
        QString::fromUtf8("39|TÉCNICO RESPONSÁVEL|52998224725|TIPO INVÁLIDO OU NÃO INFORMADO"),
    };
    esperado.sort();
    EXPECT_EQ(log, esperado) << "log:\n  " << log.join(QStringLiteral("\n  ")).toStdString();
    EXPECT_TRUE(dm->ComErro);
}
