// Every command that takes a period refuses one that starts after it ends
// as a bad argument, before it reads or writes anything: exit 2, the one
// refusal of periods on standard error under its name, nothing written.
// Before, morva-relatorio wrote the report and morva-planilhas the yearly
// sheets of such a period with exit 0 ("Arquivo Criado com Sucesso",
// "registros: 0").
//
// The table is keyed by the commands of comandos.h: a command it does not
// list fails, and so does one whose help shows date options the table does
// not give it, so a new command with a period cannot be left out.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>
#include <set>

#include "comandos.h"

namespace {

struct PeriodoDoComando {
    // The options of its period; none: the command takes no period.
    QString inicio, fim;
    // Its other date options (a single date, not a period).
    QStringList datasSoltas;
    // Each run replaces these options' values in the command's arguments of
    // comandos.h (one run per entry; no entry: one run as they are).
    QList<QStringList> variantes;
    // The options of those arguments the period takes the place of.
    QStringList semOpcoes;
};

const std::map<QString, PeriodoDoComando>& Tabela()
{
    static const std::map<QString, PeriodoDoComando> tabela = {
        {"morva-relatorio", {"start", "end", {}, {{}, {"--report", "EXTRATO"}, {"--report", "TABELA-I"}}, {}}},
        {"morva-planilhas",
         {"from", "to", {},
          {{"--sheet", "anual"}, {"--sheet", "receita"}, {"--sheet", "despesa"}, {"--sheet", "tribunal"}},
          {}}},
        {"morva-cop", {"from", "to", {}, {}, {"ref"}}},
        {"morva-licon", {{}, {}, {"end"}, {}, {}}},
        {"morva-sagres", {}},
        {"morva-checker", {}},
        {"morva-relunidade", {}},
        {"morva-relacao", {}},
        {"morva-pcasp", {}},
        {"morva-lc101", {}},
    };
    return tabela;
}

// The options whose value its help shows as a date ("--from <dd/mm/aaaa>").
std::set<QString> OpcoesDeData(const clitest::Comando& c)
{
    const testsupport::Execucao e = testsupport::roda(c.programa(), {QStringLiteral("--help")});
    std::set<QString> opcoes;
    const QRegularExpression opcao(QStringLiteral("--([a-z-]+) <dd/mm/aaaa>"));
    for (auto m = opcao.globalMatch(e.saida); m.hasNext();)
        opcoes.insert(m.next().captured(1));
    return opcoes;
}

} // namespace

// The commands of comandos.h are the commands of cli/, and the table keys
// each of them, with the date options its help shows.
TEST(PeriodoDosComandos, EveryCommandIsKeyedWithItsDateOptions)
{
    QStringList pastas = QDir(qEnvironmentVariable("MORVA_SOURCE_DIR") + QStringLiteral("/cli"))
                             .entryList({QStringLiteral("morva-*")}, QDir::Dirs);
    QStringList comandos;
    for (const clitest::Comando& c : clitest::Comandos())
        comandos << c.nome;
    pastas.sort();
    comandos.sort();
    EXPECT_EQ(comandos, pastas);
    EXPECT_EQ(Tabela().size(), std::size_t(comandos.size()));

    for (const clitest::Comando& c : clitest::Comandos()) {
        SCOPED_TRACE(c.nome.toStdString());
        const auto linha = Tabela().find(c.nome);
        ASSERT_NE(linha, Tabela().end()) << "not in the table of periods";
        const PeriodoDoComando& p = linha->second;
        std::set<QString> esperadas(p.datasSoltas.begin(), p.datasSoltas.end());
        if (!p.inicio.isEmpty())
            esperadas.insert({p.inicio, p.fim});
        EXPECT_EQ(OpcoesDeData(c), esperadas);
    }
}

TEST(PeriodoDosComandos, AReversedPeriodEndsWithTwoAndWritesNothing)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    const QString recusa = QString::fromUtf8("O início do período (31/03/2024) é posterior ao fim (01/03/2024).");
    int rodadas = 0;
    for (const clitest::Comando& c : clitest::Comandos()) {
        const auto linha = Tabela().find(c.nome);
        ASSERT_NE(linha, Tabela().end()) << c.nome.toStdString();
        const PeriodoDoComando& p = linha->second;
        if (p.inicio.isEmpty())
            continue;
        const QList<QStringList> variantes = p.variantes.isEmpty() ? QList<QStringList>{{}} : p.variantes;
        for (const QStringList& variante : variantes) {
            SCOPED_TRACE((c.nome + ' ' + variante.join(' ')).toStdString());
            const QString saida = pasta.filePath(QStringLiteral("saida%1").arg(++rodadas));
            ASSERT_TRUE(QDir().mkpath(saida));
            const QStringList argumentos =
                clitest::Troca(clitest::Troca(clitest::Sem(c.argumentos(demo, saida), p.semOpcoes), variante),
                      {"--" + p.inicio, QStringLiteral("31/03/2024"), "--" + p.fim, QStringLiteral("01/03/2024")});
            const testsupport::Execucao e = testsupport::roda(c.programa(), argumentos);
            EXPECT_EQ(e.codigo, 2) << e.saida.toStdString();
            EXPECT_EQ(e.erros.toStdString(), (c.nome + QStringLiteral(": ") + recusa + '\n').toStdString());
            EXPECT_EQ(e.saida, QString());
            EXPECT_EQ(QDir(saida).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList())
                << "written";
        }
    }
    EXPECT_EQ(rodadas, 3 + 4 + 1);
}

// A one-day period is a period, 1 January among them: the bank statement of
// one day is printed. Before, 01/01/2024 to 01/01/2024 was refused as "O
// início do período (02/01/2024) é posterior…", a date never typed.
TEST(PeriodoDosComandos, AOneDayPeriodIsAPeriod)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    const clitest::Comando& relatorio = clitest::ComandoChamado(QStringLiteral("morva-relatorio"));
    for (const char* dia : {"01/01/2024", "15/03/2024"}) {
        SCOPED_TRACE(dia);
        const QString pdf = pasta.filePath(QStringLiteral("extrato.pdf"));
        const testsupport::Execucao e = testsupport::roda(
            relatorio.programa(), clitest::Troca(clitest::Sem(relatorio.argumentos(demo, pasta.path()), {"ref"}),
                                                 {"--report", "EXTRATO", "--start", dia, "--end", dia, "--out", pdf}));
        EXPECT_EQ(e.codigo, 0) << e.erros.toStdString();
        EXPECT_EQ(e.erros, QString());
        EXPECT_TRUE(QFileInfo(pdf).isFile());
        QFile::remove(pdf);
    }
}

// A date that is none (a day the month lacks, letters) or of a year outside
// 1900 to 2999 (a negative one among them) on any date option of any
// command is a bad argument, in the words of the screens' date fields: exit
// 2, nothing written. Before, morva-relatorio took "31/02/2024" or
// "aa/bb/cccc" for no date and ended with 1 on the catalogue's refusal,
// while the other commands refused it with exit 2, each in its own words;
// "01/01/-2024" passed the date reader of every command (morva-planilhas
// wrote a workbook from -2024 with exit 0, morva-cop wrote part of its
// listing before the engine's English "value exceeds the range for valid
// dates").
TEST(PeriodoDosComandos, ADateThatIsNoneOrOfAYearOutOfRangeEndsWithTwoAndWritesNothing)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    const QString nenhuma = QString::fromUtf8("'%1' não é uma data válida. Informe dia, mês e ano (dd/mm/aaaa).");
    const QString foraDosAnos = QString::fromUtf8("'%1' não é uma data válida: o ano vai de 1900 a 2999.");
    const std::pair<const char*, QString> datas[] = {
        {"31/02/2024", nenhuma},     {"aa/bb/cccc", nenhuma},     {"01/01/-2024", foraDosAnos},
        {"-2024-01-01", foraDosAnos}, {"31/12/1899", foraDosAnos}, {"01/01/3000", foraDosAnos},
        {"3000-01-01", foraDosAnos},
    };
    int rodadas = 0;
    for (const clitest::Comando& c : clitest::Comandos()) {
        const auto linha = Tabela().find(c.nome);
        ASSERT_NE(linha, Tabela().end()) << c.nome.toStdString();
        const PeriodoDoComando& p = linha->second;
        QStringList opcoes = p.datasSoltas;
        if (!p.inicio.isEmpty())
            opcoes << p.inicio << p.fim;
        for (const QString& opcao : opcoes) {
            for (const auto& [valor, recusa] : datas) {
                SCOPED_TRACE((c.nome + " --" + opcao + ' ' + valor).toStdString());
                const QString saida = pasta.filePath(QStringLiteral("saida%1").arg(++rodadas));
                ASSERT_TRUE(QDir().mkpath(saida));
                // The period's other date is a good one.
                QStringList trocas;
                if (!p.inicio.isEmpty())
                    trocas = QStringList{"--" + p.inicio, QStringLiteral("01/03/2024"), "--" + p.fim,
                                         QStringLiteral("31/03/2024")};
                trocas << "--" + opcao << QString::fromLatin1(valor);
                const QStringList argumentos = clitest::Troca(clitest::Sem(c.argumentos(demo, saida), p.semOpcoes), trocas);
                const testsupport::Execucao e = testsupport::roda(
                    c.programa(), argumentos, QProcessEnvironment::systemEnvironment(), clitest::kPrazoDaRecusa);
                EXPECT_EQ(e.codigo, 2) << e.saida.toStdString();
                EXPECT_EQ(e.erros.toStdString(),
                          (c.nome + QStringLiteral(": --") + opcao + QStringLiteral(": ")
                           + recusa.arg(QString::fromLatin1(valor)) + '\n')
                              .toStdString());
                EXPECT_EQ(e.saida, QString());
                EXPECT_EQ(clitest::Conteudo(saida), QStringList()) << "written";
            }
        }
    }
    EXPECT_EQ(rodadas, int(std::size(datas)) * (2 + 2 + 2 + 1));
}
