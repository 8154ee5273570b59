// No output of any command replaces a file the program reads: an --out (or
// TC-15's second file beside it, or a name a run writes in its output
// folder: a SAGRES file, LICON's list) that is one
// of the installation's databases, its ZUNK.INI, a court table, a template
// or a line file, by its own name or through a link, is refused before the
// run as a bad argument (exit 2), naming the output and the file it is, and
// the file is left byte for byte as it was. Before, morva-cop --out
// ARQ2024/ZUNK2024.FDB said "Arquivo Gerado Com Sucesso!" over the
// exercise's database, and every later command found no database.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>

#include <sys/stat.h>
#include <unistd.h>

#include "comandos.h"
#include "platform/readfiles.h"

#include "arquivos.h"

namespace {

// Where a command writes.
enum class Saida {
    Arquivo,   // the file --out names
    Pasta,     // files in the folder --out names
    Nenhuma,   // nothing: it prints
};

// Every command of the README; a new one fails until it is given here.
const std::map<QString, Saida> kSaidas = {
    {"morva-relatorio", Saida::Arquivo}, {"morva-cop", Saida::Arquivo},   {"morva-relunidade", Saida::Arquivo},
    {"morva-planilhas", Saida::Arquivo}, {"morva-lc101", Saida::Arquivo}, {"morva-sagres", Saida::Pasta},
    {"morva-licon", Saida::Pasta},       {"morva-checker", Saida::Nenhuma}, {"morva-relacao", Saida::Nenhuma},
    {"morva-pcasp", Saida::Nenhuma},
};

// The name each command that writes a folder writes there.
const std::map<QString, QString> kNomeNaPasta = {
    {"morva-sagres", "001101032024Empenhos.txt"},
    {"morva-licon", ".morva-licon-planilhas.json"},
};

// The files of the demo installation the program reads (relative to it).
const char* const kLidos[] = {
    "ARQ2024/ZUNK2024.FDB",                // the exercise's database
    "ARQ2023/ZUNK2023.FDB",                // the previous exercise's
    "TABDEF/TCE_PCASP.FDB",                // the chart-of-accounts rules
    "ZUNK.INI",                            // the settings
    "TABDEF/MORVA_FONTE_RECURSO_2020.XML", // a court table
    "RTM/MORVA_FrmAnexo_II.RTM",           // a report template
    "ARQ2024/LC101_ANX10.XML",             // a line file
};

struct Estado {
    ino_t inode = 0;
    qint64 tamanho = -1;
    qint64 mudanca = 0;
    bool operator==(const Estado&) const = default;
};

Estado estadoDe(const QString& caminho)
{
    struct stat info {};
    if (::stat(QFile::encodeName(caminho).constData(), &info) != 0)
        return {};
    return {info.st_ino, info.st_size, qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// One run: the command with its output replaced, the file it would write
// and the file the program reads that it is.
struct Caso {
    QString comando;
    QStringList argumentos;
    QString alvo;   // the file refused, as the message names it
    QString lido;
};

std::vector<testsupport::Execucao> rodaJuntos(const std::vector<Caso>& casos)
{
    std::vector<clitest::Chamada> chamadas;
    for (const Caso& c : casos)
        chamadas.push_back({c.comando, c.argumentos});
    return clitest::RodaJuntos(chamadas);
}

} // namespace

TEST(SaidaLida, EveryOutputOfEveryCommandThatIsAFileTheProgramReadsIsRefused)
{
    for (const clitest::Comando& c : clitest::Comandos())
        EXPECT_EQ(kSaidas.count(c.nome), 1u) << c.nome.toStdString() << " has no row";

    QTemporaryDir pasta;
    // One installation for the whole table: the refusal comes before the run
    // opens anything.
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    ASSERT_TRUE(QDir().mkpath(demo + QStringLiteral("/RTM")));
    {
        QFile modelo(demo + QStringLiteral("/RTM/MORVA_FrmAnexo_II.RTM"));
        ASSERT_TRUE(modelo.open(QIODevice::WriteOnly));
        modelo.write("<modelo/>");
    }
    const QString saidas = pasta.filePath(QStringLiteral("saidas"));
    const QString exercicio = QFileInfo(demo + QStringLiteral("/ARQ2024/ZUNK2024.FDB")).canonicalFilePath();

    std::vector<Caso> casos;
    QMap<QString, QByteArray> resumos;
    QMap<QString, Estado> estados;
    int n = 0;
    for (const char* relativo : kLidos) {
        // The file as the program names it: the system's path.
        const QString lido = QFileInfo(demo + QLatin1Char('/') + QString::fromLatin1(relativo)).canonicalFilePath();
        ASSERT_FALSE(lido.isEmpty()) << relativo;
        resumos[lido] = testsupport::resumoDe(lido);
        estados[lido] = estadoDe(lido);
        const QString pastaLink = saidas + QStringLiteral("/%1").arg(++n);
        ASSERT_TRUE(QDir().mkpath(pastaLink));
        const QString link = pastaLink + QStringLiteral("/saida.pdf");
        ASSERT_TRUE(QFile::link(lido, link));
        for (const auto& [comando, nome] : kNomeNaPasta)
            ASSERT_TRUE(QFile::link(lido, pastaLink + QLatin1Char('/') + nome));
        // TC-15's term goes beside its table: "<out>-2.pdf".
        const QString pastaTermo = saidas + QStringLiteral("/termo%1").arg(n);
        ASSERT_TRUE(QDir().mkpath(pastaTermo));
        ASSERT_TRUE(QFile::link(lido, pastaTermo + QStringLiteral("/tc15-2.pdf")));

        for (const clitest::Comando& c : clitest::Comandos()) {
            const QStringList base = c.argumentos(demo, saidas);
            switch (kSaidas.at(c.nome)) {
            case Saida::Arquivo:
                for (const QString& alvo : {lido, link})
                    casos.push_back({c.nome, clitest::Troca(base, {"--out", alvo}), alvo, lido});
                break;
            case Saida::Pasta:
                casos.push_back({c.nome, clitest::Troca(base, {"--out", pastaLink}),
                                 pastaLink + QLatin1Char('/') + kNomeNaPasta.at(c.nome), lido});
                break;
            case Saida::Nenhuma:
                break;
            }
        }
        casos.push_back({"morva-relatorio",
                         clitest::Troca(clitest::ComandoChamado("morva-relatorio").argumentos(demo, saidas),
                                        {"--report", "TC-15", "--out", pastaTermo + "/tc15.pdf"}),
                         pastaTermo + "/tc15-2.pdf", lido});
        // A database named on the command line is read too.
        if (lido == exercicio)
            for (const QString& alvo : {lido, link})
                casos.push_back({"morva-relunidade", {"--database", lido, "--unit", "0100101", "--out", alvo}, alvo,
                                 lido});
    }

    const std::vector<testsupport::Execucao> execucoes = rodaJuntos(casos);
    for (size_t i = 0; i < casos.size(); ++i) {
        const Caso& caso = casos[i];
        const testsupport::Execucao& e = execucoes[i];
        SCOPED_TRACE((caso.comando + QLatin1Char(' ') + caso.argumentos.join(QLatin1Char(' '))).toStdString());
        EXPECT_EQ(e.codigo, 2) << e.erros.toStdString();
        EXPECT_EQ(e.erros.toStdString(), (caso.comando + QStringLiteral(": ") +
                                          platform::readFileRefusalText(caso.alvo, caso.lido) + QLatin1Char('\n'))
                                             .toStdString());
        EXPECT_EQ(e.saida, QString());
    }
    // Each file byte for byte as it was, the same file.
    for (auto it = resumos.cbegin(); it != resumos.cend(); ++it) {
        EXPECT_EQ(testsupport::resumoDe(it.key()), it.value()) << it.key().toStdString();
        EXPECT_EQ(estadoDe(it.key()), estados[it.key()]) << it.key().toStdString();
    }
    // Nothing written in the output folders but the links put there.
    for (int i = 1; i <= n; ++i) {
        EXPECT_EQ(QDir(saidas + QStringLiteral("/%1").arg(i)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                                          QDir::NoDotAndDotDot, QDir::Name),
                  (QStringList{".morva-licon-planilhas.json", "001101032024Empenhos.txt", "saida.pdf"}));
        EXPECT_EQ(QDir(saidas + QStringLiteral("/termo%1").arg(i))
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{"tc15-2.pdf"});
    }
}

// TC-15's second file follows the rules of its first: a named pipe there is
// refused as at --out, before the run; once written, the command lists both
// files.
TEST(SaidaLida, TheSecondFileOfTC15IsHeldToTheRulesOfAnOutputAndListed)
{
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    const clitest::Comando& relatorio = clitest::ComandoChamado("morva-relatorio");
    const QString pdf = pasta.filePath(QStringLiteral("tc15.pdf"));
    const QString termo = pasta.filePath(QStringLiteral("tc15-2.pdf"));
    const QStringList argumentos =
        clitest::Troca(relatorio.argumentos(demo, pasta.path()), {"--report", "TC-15", "--out", pdf});
    ASSERT_EQ(::mkfifo(QFile::encodeName(termo).constData(), 0644), 0);
    const testsupport::Execucao recusa = testsupport::roda(relatorio.programa(), argumentos);
    EXPECT_EQ(recusa.codigo, 2) << recusa.erros.toStdString();
    EXPECT_EQ(recusa.erros.toStdString(),
              QString::fromUtf8("morva-relatorio: Não foi possível gravar o arquivo %1: O caminho indica um "
                                "dispositivo, um pipe ou um soquete, não um arquivo comum.\n")
                  .arg(termo)
                  .toStdString());
    EXPECT_FALSE(QFileInfo::exists(pdf));

    ASSERT_TRUE(QFile::remove(termo));
    const testsupport::Execucao feito = testsupport::roda(relatorio.programa(), argumentos);
    EXPECT_EQ(feito.codigo, 0) << feito.erros.toStdString();
    EXPECT_TRUE(feito.saida.endsWith(QStringLiteral(" %1 %2\n").arg(pdf, termo))) << feito.saida.toStdString();
    EXPECT_TRUE(QFileInfo(pdf).isFile());
    EXPECT_TRUE(QFileInfo(termo).isFile());
}
