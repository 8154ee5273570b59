// Every command answers --help and refuses a bad argument alike: the help on
// standard output with exit 0; an unknown option, a missing value or a value
// its option does not take on standard error under the command's name with
// exit 2, as the README says.

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>
#include <vector>

#include "comandos.h"
#include "emportugues.h"

using clitest::Comandos;

TEST(ArgumentosDosComandos, HelpIsPrintedAndEndsWithZero)
{
    for (const clitest::Comando& c : Comandos()) {
        SCOPED_TRACE(c.nome.toStdString());
        const testsupport::Execucao e = testsupport::roda(c.programa(), {QStringLiteral("--help")});
        EXPECT_EQ(e.codigo, 0) << e.erros.toStdString();
        EXPECT_TRUE(e.saida.contains(QStringLiteral("--help"))) << e.saida.toStdString();
        EXPECT_TRUE(e.saida.contains(QStringLiteral("--program-dir"))) << e.saida.toStdString();
        EXPECT_EQ(e.erros, QString());
    }
}

TEST(ArgumentosDosComandos, AnUnknownOptionOrAMissingValueEndsWithTwo)
{
    const QStringList casos[] = {{QStringLiteral("--sem-isto")}, {QStringLiteral("--program-dir")}};
    for (const clitest::Comando& c : Comandos()) {
        for (const QStringList& argumentos : casos) {
            SCOPED_TRACE((c.nome + ' ' + argumentos.join(' ')).toStdString());
            const testsupport::Execucao e = testsupport::roda(c.programa(), argumentos);
            EXPECT_EQ(e.codigo, 2) << e.erros.toStdString();
            EXPECT_TRUE(e.erros.startsWith(c.nome + QStringLiteral(": "))) << e.erros.toStdString();
            EXPECT_TRUE(e.erros.contains(argumentos.first().mid(2))) << e.erros.toStdString();
            EXPECT_EQ(e.saida, QString());
        }
    }
}

// ----------------------------------------------------------------- values
//
// A value its option does not take is a bad argument on every command: exit
// 2, "<command>: --<option>: <refusal>" on standard error, nothing printed
// and nothing written, before the run. Before, morva-relacao took
// "--entity -5" for no entity and printed the opening list (exit 0), and
// morva-relatorio took an --option it did not know ("foo=bar") or a value
// its option does not take ("oficio=-5") without a word.
//
// Which commands take an option is read from their help, so a command that
// gains one is in the tables below or fails.

namespace {

// The options whose help shows a value ("--entity <e>"), by name.
QStringList OpcoesComValor(const clitest::Comando& c)
{
    const testsupport::Execucao e = testsupport::roda(c.programa(), {QStringLiteral("--help")});
    QStringList opcoes;
    static const QRegularExpression opcao(QStringLiteral("--([a-z-]+) <([^>]+)>"));
    for (auto m = opcao.globalMatch(e.saida); m.hasNext();)
        opcoes << m.next().captured(1);
    return opcoes;
}

// The help's value of option `nome` ("pasta" for "--out <pasta>").
QString ValorDaAjuda(const clitest::Comando& c, const QString& nome)
{
    const testsupport::Execucao e = testsupport::roda(c.programa(), {QStringLiteral("--help")});
    const QRegularExpression opcao(QStringLiteral("--%1 <([^>]+)>").arg(nome));
    return opcao.match(e.saida).captured(1);
}

struct Recusa {
    QStringList trocas;   // in the command's arguments of comandos.h
    QString opcao;        // as the refusal names it
    QString texto;
};

// Runs the command with the refused value: exit 2, the refusal alone on
// standard error, nothing on standard output nor in `saida`.
void ExigeRecusa(const clitest::Comando& c, const QString& demo, const QString& saida, const Recusa& r)
{
    SCOPED_TRACE((c.nome + ' ' + r.trocas.join(' ')).toStdString());
    ASSERT_TRUE(QDir().mkpath(saida));
    const testsupport::Execucao e = testsupport::roda(c.programa(), clitest::Troca(c.argumentos(demo, saida), r.trocas));
    EXPECT_EQ(e.codigo, 2) << e.saida.toStdString();
    EXPECT_EQ(e.erros.toStdString(),
              (c.nome + QStringLiteral(": --") + r.opcao + QStringLiteral(": ") + r.texto + '\n').toStdString());
    // The option's own name aside, the refusal is Portuguese.
    const QString prefixo = c.nome + QStringLiteral(": --") + r.opcao + QStringLiteral(": ");
    EXPECT_EQ(testsupport::palavrasEmIngles(e.erros.mid(prefixo.size())), QStringList()) << e.erros.toStdString();
    EXPECT_EQ(e.saida, QString());
    EXPECT_EQ(QDir(saida).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList())
        << "written";
}

} // namespace

// An entity code that is no whole number from 0: the same refusal on every
// command that takes one (morva-relatorio's "00" and "U" + audit unit
// aside, the number is read alike).
TEST(ArgumentosDosComandos, AnEntityThatIsNoWholeNumberEndsWithTwo)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    const Recusa recusas[] = {
        {{"--entity", "-5"}, "entity", QString::fromUtf8("'-5' é um número pequeno demais: o menor valor aceito é 0.")},
        {{"--entity", "1,77"}, "entity",
         QString::fromUtf8("'1,77' não é um número inteiro válido. Digite somente algarismos.")},
    };
    QStringList comandos;
    int rodada = 0;
    for (const clitest::Comando& c : Comandos()) {
        if (!OpcoesComValor(c).contains(QStringLiteral("entity")))
            continue;
        comandos << c.nome;
        for (const Recusa& r : recusas)
            ExigeRecusa(c, demo, pasta.filePath(QStringLiteral("saida%1").arg(++rodada)), r);
    }
    EXPECT_EQ(comandos.join(' ').toStdString(),
              "morva-relatorio morva-sagres morva-cop morva-relacao morva-planilhas morva-licon");
}

// morva-relatorio's --option: a name its report does not take, a value its
// option does not take, a text without "=". The table is keyed by the
// commands whose help shows --option.
TEST(ArgumentosDosComandos, AnOptionTheReportDoesNotTakeEndsWithTwo)
{
    const std::map<QString, std::vector<Recusa>> tabela = {
        {"morva-relatorio",
         {
             {{"--option", "foo=bar"}, "option", QString::fromUtf8("TC-01 não tem a opção 'foo' (tem variante).")},
             {{"--option", "variante=5"}, "option",
              QString::fromUtf8("variante: '5' não é um valor aceito: use 0, 1 ou 2.")},
             {{"--report", "TC-18", "--option", "oficio=-5"}, "option",
              QString::fromUtf8("oficio: '-5' não é um número de ofício: use algarismos, como 12 ou 012/2024.")},
             {{"--report", "TC-18", "--option", "data=31/02/2024"}, "option",
              QString::fromUtf8("data: '31/02/2024' não é uma data válida. Informe dia, mês e ano (dd/mm/aaaa).")},
             {{"--report", "TC-18", "--option", "timbrado=talvez"}, "option",
              QString::fromUtf8("timbrado: 'talvez' não é um valor aceito: use S ou N.")},
             {{"--report", "EXTRATO", "--option", "ordem=Data"}, "option",
              QString::fromUtf8("ordem: 'Data' não é um valor aceito: use Cheque ou Valor.")},
             {{"--report", "TC-02", "--option", "variante=1"}, "option",
              QString::fromUtf8("TC-02 não tem opções: 'variante' não vale para ele.")},
             {{"--report", "TABELA-I", "--option", "tipo=1"}, "option",
              QString::fromUtf8("TABELA-I não tem opções: 'tipo' não vale para ele.")},
             {{"--report", "ANEXO-EXTRA", "--option", "tipo=3"}, "option",
              QString::fromUtf8("tipo: '3' não é um valor aceito: use 0, 1 ou 2.")},
             {{"--option", "variante"}, "option", QString::fromUtf8("'variante' não tem a forma NOME=VALOR.")},
         }},
    };
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    int rodada = 0;
    for (const clitest::Comando& c : Comandos()) {
        const auto linha = tabela.find(c.nome);
        EXPECT_EQ(OpcoesComValor(c).contains(QStringLiteral("option")), linha != tabela.end()) << c.nome.toStdString();
        if (linha == tabela.end())
            continue;
        for (const Recusa& r : linha->second)
            ExigeRecusa(c, demo, pasta.filePath(QStringLiteral("saida%1").arg(++rodada)), r);
    }
}

// An output folder whose name holds a line break, a TAB or another control
// character, on every command that writes a folder of files: its listing
// would gain forged lines. Before, morva-licon took it.
TEST(ArgumentosDosComandos, AnOutputFolderWithAControlCharacterEndsWithTwo)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    const QString recusa = QString::fromUtf8("O nome da pasta de saída tem uma quebra de linha ou outro caractere de "
                                             "controle. Escolha uma pasta de nome sem esses caracteres.");
    QStringList comandos;
    int rodada = 0;
    for (const clitest::Comando& c : Comandos()) {
        if (ValorDaAjuda(c, QStringLiteral("out")) != QLatin1String("pasta"))
            continue;
        comandos << c.nome;
        for (const char* nome : {"sai\nda", "sai\tda", "saida\r", "sai\x1b" "da"}) {
            const QString saida = pasta.filePath(QStringLiteral("saida%1").arg(++rodada));
            const QString forjada = saida + QStringLiteral("/") + QString::fromLatin1(nome);
            ExigeRecusa(c, demo, saida, {{"--out", forjada}, "out", recusa});
        }
    }
    EXPECT_EQ(comandos.join(' ').toStdString(), "morva-sagres morva-licon");
}

// The same for an output file, which the command names on a line of its
// listing (morva-relatorio, morva-lc101 and morva-cop print its path).
TEST(ArgumentosDosComandos, AnOutputFileWithAControlCharacterEndsWithTwo)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    const QString recusa = QString::fromUtf8("O caminho do arquivo de saída tem uma quebra de linha ou outro caractere "
                                             "de controle. Escolha um caminho sem esses caracteres.");
    QStringList comandos;
    int rodada = 0;
    for (const clitest::Comando& c : Comandos()) {
        const QString valor = ValorDaAjuda(c, QStringLiteral("out"));
        if (valor.isEmpty() || valor == QLatin1String("pasta"))
            continue;
        comandos << c.nome;
        for (const char* nome : {"sai\nda.pdf", "sai\tda.pdf", "saida.pdf\r", "sai\x1b" "da.pdf"}) {
            const QString saida = pasta.filePath(QStringLiteral("saida%1").arg(++rodada));
            ExigeRecusa(c, demo, saida, {{"--out", saida + QStringLiteral("/") + QString::fromLatin1(nome)}, "out", recusa});
        }
    }
    EXPECT_EQ(comandos.join(' ').toStdString(),
              "morva-relatorio morva-cop morva-relunidade morva-planilhas morva-lc101");
}
