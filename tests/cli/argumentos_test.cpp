// Every command answers --help and refuses a bad argument alike: the help on
// standard output with exit 0; an unknown option, a missing value or a value
// its option does not take on standard error under the command's name with
// exit 2, as the README says.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>
#include <vector>

#include "comandos.h"
#include "emportugues.h"

using clitest::Comandos;
using clitest::OpcoesComValor;
using clitest::ValorDaAjuda;

// The help ends with the exit statuses, one text for every command (only
// morva-licon adds 4, the records left due), so no two commands tell them
// apart.
TEST(ArgumentosDosComandos, HelpIsPrintedWithTheExitStatusesAndEndsWithZero)
{
    QString tabela;
    for (const clitest::Comando& c : Comandos()) {
        SCOPED_TRACE(c.nome.toStdString());
        const testsupport::Execucao e = testsupport::roda(c.programa(), {QStringLiteral("--help")});
        EXPECT_EQ(e.codigo, 0) << e.erros.toStdString();
        EXPECT_TRUE(e.saida.contains(QStringLiteral("--help"))) << e.saida.toStdString();
        EXPECT_TRUE(e.saida.contains(QStringLiteral("--program-dir"))) << e.saida.toStdString();
        EXPECT_EQ(e.erros, QString());
        const qsizetype inicio = e.saida.indexOf(QString::fromUtf8("\nCódigos de saída:\n"));
        ASSERT_GE(inicio, 0) << e.saida.toStdString();
        QString codigos = e.saida.mid(inicio);
        for (const char* codigo : {"\n  0  concluído.", "\n  1  a execução recusou", "\n  2  não pôde executar",
                                   "\n  3  a saída padrão se perdeu"})
            EXPECT_TRUE(codigos.contains(QString::fromUtf8(codigo))) << codigo;
        const qsizetype pendentes = codigos.indexOf(QStringLiteral("\n  4  "));
        EXPECT_EQ(pendentes >= 0, c.nome == QLatin1String("morva-licon")) << codigos.toStdString();
        if (pendentes >= 0)
            codigos.truncate(pendentes + 1);
        if (tabela.isEmpty())
            tabela = codigos;
        EXPECT_EQ(codigos.toStdString(), tabela.toStdString());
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

struct Recusa {
    QStringList trocas;   // in the command's arguments of comandos.h
    QString opcao;        // as the refusal names it (none: the refusal is the command's own)
    QString texto;
};

// Runs the command with `argumentos`: exit 2, the refusal alone on standard
// error, nothing on standard output nor in `saida`.
void ExigeRecusaDe(const clitest::Comando& c, const QStringList& argumentos, const QString& saida,
                   const QString& opcao, const QString& texto)
{
    SCOPED_TRACE((c.nome + ' ' + argumentos.join(' ')).toStdString());
    ASSERT_TRUE(QDir().mkpath(saida));
    const testsupport::Execucao e = testsupport::roda(c.programa(), argumentos, QProcessEnvironment::systemEnvironment(),
                                                      clitest::kPrazoDaRecusa);
    EXPECT_EQ(e.codigo, 2) << e.saida.toStdString();
    const QString prefixo =
        c.nome + QStringLiteral(": ") + (opcao.isEmpty() ? QString() : QStringLiteral("--") + opcao + QStringLiteral(": "));
    EXPECT_EQ(e.erros.toStdString(), (prefixo + texto + '\n').toStdString());
    // The option's own name aside, the refusal is Portuguese.
    EXPECT_EQ(testsupport::palavrasEmIngles(e.erros.mid(prefixo.size())), QStringList()) << e.erros.toStdString();
    EXPECT_EQ(e.saida, QString());
    EXPECT_EQ(clitest::Conteudo(saida), QStringList()) << "written";
}

// The same with the command's arguments of comandos.h changed by `r`.
void ExigeRecusa(const clitest::Comando& c, const QString& demo, const QString& saida, const Recusa& r)
{
    ExigeRecusaDe(c, clitest::Troca(c.argumentos(demo, saida), r.trocas), saida, r.opcao, r.texto);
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

// A year (--ano) outside 1900 to 2999, the years of the commands' dates, or
// no whole number: the same refusal on every command that takes one.
// Before, morva-checker took -2024, 0 and 3000 (exit 0) and refused "2O24"
// in words of its own.
TEST(ArgumentosDosComandos, AYearOutsideTheCommandsYearsEndsWithTwo)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    const Recusa recusas[] = {
        {{"--ano", "-2024"}, "ano", QString::fromUtf8("'-2024' é um número pequeno demais: o menor valor aceito é 1900.")},
        {{"--ano", "0"}, "ano", QString::fromUtf8("'0' é um número pequeno demais: o menor valor aceito é 1900.")},
        {{"--ano", "3000"}, "ano", QString::fromUtf8("'3000' é um número grande demais: o maior valor aceito é 2999.")},
        {{"--ano", "2O24"}, "ano", QString::fromUtf8("'2O24' não é um número inteiro válido. Digite somente algarismos.")},
    };
    QStringList comandos;
    int rodada = 0;
    for (const clitest::Comando& c : Comandos()) {
        if (!OpcoesComValor(c).contains(QStringLiteral("ano")))
            continue;
        comandos << c.nome;
        for (const Recusa& r : recusas)
            ExigeRecusa(c, demo, pasta.filePath(QStringLiteral("saida%1").arg(++rodada)), r);
    }
    EXPECT_EQ(comandos.join(' ').toStdString(), "morva-checker morva-pcasp");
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
             {{"--report", "TC-18", "--option", "data=01/01/-2024"}, "option",
              QString::fromUtf8("data: '01/01/-2024' não é uma data válida: o ano vai de 1900 a 2999.")},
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

// ------------------------------------------------------------ empty values
//
// An empty value, or blanks only, of any option that takes one, in either
// form ("--out ''", "--out="), is a bad argument on every command: exit 2,
// "informe um caminho" for a path, "informe um valor" for any other, nothing
// written. Before, `--out ""` opened morva-relatorio's and morva-lc101's
// preview on a platform without a screen, where it waited for ever;
// morva-licon wrote its workbooks into the current folder and marked the
// records sent, and morva-cop failed naming the current folder.
TEST(ArgumentosDosComandos, AnEmptyValueOfAnyOptionEndsWithTwo)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    const QStringList caminhos{"pasta", "arquivo", "arquivo.pdf"};   // the help's values of a path
    QStringList saidas;
    int rodada = 0;
    for (const clitest::Comando& c : Comandos()) {
        for (const QString& opcao : OpcoesComValor(c)) {
            const QString texto = caminhos.contains(ValorDaAjuda(c, opcao)) ? QStringLiteral("informe um caminho")
                                                                            : QStringLiteral("informe um valor");
            const QString saida = pasta.filePath(QStringLiteral("saida%1").arg(++rodada));
            ExigeRecusa(c, demo, saida, {{"--" + opcao, QString()}, opcao, texto});
            if (opcao != QLatin1String("out"))
                continue;
            // The other forms, once: the reader is the same for every option.
            saidas << c.nome;
            const QString embranco = pasta.filePath(QStringLiteral("saida%1").arg(++rodada));
            ExigeRecusa(c, demo, embranco, {{"--out", QStringLiteral("  ")}, opcao, texto});
            const QString junto = pasta.filePath(QStringLiteral("saida%1").arg(++rodada));
            ExigeRecusaDe(c, clitest::Sem(c.argumentos(demo, junto), {opcao}) << "--out=", junto, opcao, texto);
        }
    }
    EXPECT_EQ(saidas.join(' ').toStdString(), "morva-relatorio morva-sagres morva-cop morva-relunidade "
                                              "morva-planilhas morva-lc101 morva-licon");
}

// Words left after the options are refused on every command, and so are the
// words a command that takes some (morva-checker's question, morva-pcasp's
// operation) does not take. Before, morva-relatorio and morva-cop ignored
// them and wrote their file with exit 0.
TEST(ArgumentosDosComandos, WordsLeftAfterTheOptionsEndWithTwo)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    const QString sobram = QStringLiteral("sobram argumentos: extra junk (veja --help)");
    int rodada = 0;
    for (const clitest::Comando& c : Comandos()) {
        const QString saida = pasta.filePath(QStringLiteral("saida%1").arg(++rodada));
        ExigeRecusaDe(c, c.argumentos(demo, saida) << "extra" << "junk", saida, {}, sobram);
    }
    const std::pair<const char*, QStringList> palavras[] = {
        {"morva-checker", {"valida", "composicoes", "1", "extra", "junk"}},
        {"morva-checker", {"valida", "fonro", "--tabela", "extra", "junk"}},
        {"morva-checker", {"--", "coordenadas", "2500100", "-7", "-35", "extra", "junk"}},
        {"morva-pcasp", {"GetDespesa", "3.3.90.30.00", "extra", "junk"}},
        {"morva-pcasp", {"GetFiltroNatureza", "3.3.90.30.00", "01", "extra", "junk"}},
    };
    for (const auto& [comando, pergunta] : palavras) {
        const clitest::Comando& c = clitest::ComandoChamado(QString::fromLatin1(comando));
        const QString saida = pasta.filePath(QStringLiteral("saida%1").arg(++rodada));
        ExigeRecusaDe(c, QStringList{"--program-dir", demo} + pergunta, saida, {}, sobram);
    }
}

// A name that is not valid UTF-8 would be changed on its way in (each
// invalid byte a U+FFFD), so two names would land on one file: refused on
// every command that writes. Before, "c\377x.txt" was written as
// "c\uFFFDx.txt".
TEST(ArgumentosDosComandos, ANameThatIsNotUtf8EndsWithTwo)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    QStringList comandos;
    int rodada = 0;
    for (const clitest::Comando& c : Comandos()) {
        if (clitest::SaidaDo(c) == clitest::Saida::Nenhuma)
            continue;
        comandos << c.nome;
        const QString saida = pasta.filePath(QStringLiteral("saida%1").arg(++rodada));
        ASSERT_TRUE(QDir().mkpath(saida));
        const QString nome = clitest::ArquivoDeSaida(c, saida, QStringLiteral("c\\377x"));
        // The arguments go through printf, which makes the byte of "\377":
        // a QString cannot carry it.
        const QStringList argumentos = clitest::Troca(c.argumentos(demo, saida), {"--out", nome});
        const testsupport::Execucao e = testsupport::roda(
            QStringLiteral("bash"),
            QStringList{"-c", R"sh(a=(); for x in "$@"; do a+=("$(printf -- "$x")"); done; exec "${a[@]}")sh", "bash",
                        c.programa()}
                + argumentos,
            QProcessEnvironment::systemEnvironment(), clitest::kPrazoDaRecusa);
        SCOPED_TRACE(c.nome.toStdString());
        EXPECT_EQ(e.codigo, 2) << e.saida.toStdString();
        QString lido = nome;
        lido.replace(QStringLiteral("\\377"), QString(QChar(0xFFFD)));
        EXPECT_EQ(e.erros.toStdString(),
                  QString::fromUtf8("%1: --out: '%2' não é um texto UTF-8 válido (\uFFFD marca os bytes inválidos): "
                                    "use um nome em UTF-8.\n")
                      .arg(c.nome, lido)
                      .toStdString());
        EXPECT_EQ(e.saida, QString());
        EXPECT_EQ(clitest::Conteudo(saida), QStringList()) << "written";
    }
    EXPECT_EQ(comandos.join(' ').toStdString(), "morva-relatorio morva-sagres morva-cop morva-relunidade "
                                                "morva-planilhas morva-lc101 morva-licon");
}
