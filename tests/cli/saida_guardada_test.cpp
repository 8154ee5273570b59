// No output of any command that writes replaces a file the user keeps: a
// Firebird database that no installation names, an executable, LICON's
// list, a file of another kind, the installation's files however the
// command was started (--program-dir, --database, ZUNK_PROGRAM_DIR), the
// installation's own folders as an output folder, another output of the
// same run reached through a link (also a link that leads to a name the run
// has not written yet), or the LC 101 personnel table's month file named as
// its PDF, or a link to a file the program writes for itself (its error log)
// or would read under that name (a SAGRES file's name leading into TABDEF,
// RTM or the data folder, there or not yet). Each is refused before the run
// with exit 2, naming what the file is or the folder it would be read from,
// and nothing anywhere changes. Before, morva-relunidade --database wrote
// its PDF over the chart-of-accounts rules database with exit 0, TC-15
// wrote its term over its own table through a link, a SAGRES run wrote 40
// files and failed at the one leading into TABDEF, and morva-cop wrote
// through a link to the error log.
//
// An output folder is the user's: what the run does not write there (the
// court's validator, a script, a backup of a database) is neither read nor
// refused, and a rerun leaves it as it was; a court file saved again as
// UTF-16 is a text, replaced by the rerun. Before, such a file beside the
// court files refused every rerun (exit 2), and a court file saved as
// "Unicode" by Notepad refused it too.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <map>

#include <sys/stat.h>

#include "comandos.h"
#include "platform/outputkinds.h"

#include "arquivos.h"

namespace {

// Every command that writes, with the kind it writes and a file of another
// kind; a new command that writes fails until it is given here.
enum class Escreve { Pdf, Texto, Planilha, Pasta };
const std::map<QString, Escreve> kEscritas = {
    {"morva-relatorio", Escreve::Pdf},       {"morva-relunidade", Escreve::Pdf}, {"morva-lc101", Escreve::Pdf},
    {"morva-cop", Escreve::Texto},           {"morva-planilhas", Escreve::Planilha},
    {"morva-sagres", Escreve::Pasta},        {"morva-licon", Escreve::Pasta},
};

// Every file under `pasta` (links not followed) with a digest of its bytes
// or where its link leads: what no refused run may change. The exercise's
// database (`banco`), which a run refused once it knows its file names has
// opened, is the same file (its inode): opening it is no change.
std::map<QString, QByteArray> retrato(const QString& pasta, const QString& banco = {})
{
    std::map<QString, QByteArray> arquivos;
    QDirIterator it(pasta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QByteArray marca = info.isSymLink() ? QFile::encodeName(info.symLinkTarget()) : QByteArray("pasta");
        if (!info.isSymLink() && info.isFile())
            marca = !banco.isEmpty() && info.canonicalFilePath() == QFileInfo(banco).canonicalFilePath()
                        ? "inode " + QByteArray::number(qulonglong(testsupport::inodeDe(banco)))
                        : testsupport::resumoDe(info.filePath());
        arquivos[info.filePath()] = marca;
    }
    return arquivos;
}

bool grava(const QString& caminho, const QByteArray& dados)
{
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}

// A file whose bytes are those of `origem` (a copy: the kind goes with the
// bytes, the permissions too).
bool copia(const QString& origem, const QString& destino)
{
    QDir().mkpath(QFileInfo(destino).path());
    return QFile::copy(origem, destino);
}

// A case: the run, and a piece of the refusal that tells what the file is.
struct RecusaGuardada {
    clitest::Chamada chamada;
    QString motivo;
};

const QByteArray kPdf = "%PDF-1.4\n% relatório guardado\n";
const QByteArray kTexto = "linha de um arquivo de texto\r\n";

// The file of the other kind for a command's output kind.
QByteArray deOutroTipo(Escreve e)
{
    return e == Escreve::Texto ? kPdf : kTexto;
}

class SaidaGuardada : public ::testing::Test {
protected:
    void SetUp() override
    {
        demo = testsupport::copiaDemo(raiz.filePath(QStringLiteral("demo")));
        ASSERT_FALSE(demo.isEmpty());
        fora = raiz.filePath(QStringLiteral("fora"));
        // A PDF the installation keeps in its table-definition folder: only
        // the installation's own rule keeps a PDF output off it.
        ASSERT_TRUE(grava(demo + QStringLiteral("/TABDEF/leia.pdf"), kPdf));
        ASSERT_TRUE(grava(demo + QStringLiteral("/RTM/MORVA_FrmAnexo_II.RTM"), "<modelo/>"));
    }

    // The installation's files a run started on it may not replace.
    QStringList daInstalacao() const
    {
        QStringList arquivos;
        for (const char* r : {"ARQ2024/ZUNK2024.FDB", "ARQ2023/ZUNK2023.FDB", "TABDEF/TCE_PCASP.FDB", "ZUNK.INI",
                              "TABDEF/MORVA_FONTE_RECURSO_2020.XML", "TABDEF/leia.pdf", "RTM/MORVA_FrmAnexo_II.RTM",
                              "ARQ2024/LC101_ANX10.XML"})
            arquivos << demo + QLatin1Char('/') + QString::fromLatin1(r);
        return arquivos;
    }

    // Runs every case and checks each refusal, then that nothing under the
    // test's folder changed.
    void recusaTodos(const std::vector<RecusaGuardada>& casos)
    {
        const std::map<QString, QByteArray> antes = retrato(raiz.path(), banco());
        std::vector<clitest::Chamada> chamadas;
        for (const RecusaGuardada& r : casos)
            chamadas.push_back(r.chamada);
        const std::vector<testsupport::Execucao> execucoes = clitest::RodaJuntos(chamadas);
        for (size_t i = 0; i < casos.size(); ++i) {
            const RecusaGuardada& r = casos[i];
            SCOPED_TRACE((r.chamada.comando + QLatin1Char(' ') + r.chamada.argumentos.join(QLatin1Char(' ')))
                             .toStdString());
            EXPECT_EQ(execucoes[i].codigo, 2) << execucoes[i].erros.toStdString();
            EXPECT_TRUE(execucoes[i].erros.startsWith(r.chamada.comando + QStringLiteral(": ")))
                << execucoes[i].erros.toStdString();
            EXPECT_TRUE(execucoes[i].erros.contains(r.motivo)) << execucoes[i].erros.toStdString();
            EXPECT_EQ(execucoes[i].saida, QString());
        }
        const std::map<QString, QByteArray> depois = retrato(raiz.path(), banco());
        EXPECT_EQ(depois.size(), antes.size());
        for (const auto& [arquivo, marca] : antes) {
            const auto it = depois.find(arquivo);
            EXPECT_TRUE(it != depois.end() && it->second == marca) << arquivo.toStdString() << " changed";
        }
    }

    QString banco() const { return demo + QStringLiteral("/ARQ2024/ZUNK2024.FDB"); }

    QTemporaryDir raiz;
    QString demo;
    QString fora;   // a folder no installation names
};

// Two names each folder-writing command writes in its folder.
const std::map<QString, std::pair<QString, QString>> kNomesDaPasta = {
    {"morva-sagres", {"001101032024Empenhos.txt", "001101032024Liquidacao.txt"}},
    {"morva-licon", {".morva-licon-planilhas.json", ".morva-licon-planilhas.trava"}},
};

const QString kBancoMotivo = QString::fromUtf8("ele é uma base de dados Firebird, que nenhuma saída substitui");
const QString kProgramaMotivo = QString::fromUtf8("ele é um programa ou biblioteca, que nenhuma saída substitui");
const QString kMesmoArquivo = QString::fromUtf8("que esta execução também grava");

} // namespace

TEST_F(SaidaGuardada, EveryCommandThatWritesRefusesEveryFileTheUserKeeps)
{
    for (const clitest::Comando& c : clitest::Comandos())
        EXPECT_EQ(kEscritas.count(c.nome), size_t(clitest::SaidaDo(c) != clitest::Saida::Nenhuma))
            << c.nome.toStdString() << ": every command that writes has a row";

    // A database outside any installation and a program, under any name.
    const QString banco = fora + QStringLiteral("/copia/ZUNK2024.FDB");
    ASSERT_TRUE(copia(demo + QStringLiteral("/TABDEF/TCE_PCASP.FDB"), banco));
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("true"));
    ASSERT_FALSE(programa.isEmpty());
    const QString lista = fora + QStringLiteral("/licon/.morva-licon-planilhas.json");
    ASSERT_TRUE(grava(lista, "{\"planilhas\": []}\n"));

    std::vector<RecusaGuardada> casos;
    for (const clitest::Comando& c : clitest::Comandos()) {
        if (!kEscritas.count(c.nome))
            continue;
        const Escreve escreve = kEscritas.at(c.nome);
        const QString saidas = fora + QLatin1Char('/') + c.nome;
        const QStringList base = c.argumentos(demo, saidas);
        auto caso = [&](const QStringList& trocas, const QString& motivo) {
            casos.push_back({{c.nome, clitest::Troca(base, trocas)}, motivo});
        };
        if (escreve == Escreve::Pasta) {
            // A name the run writes in its folder (SAGRES: its files; LICON:
            // the list of its workbooks and its lock) holds what it may not
            // replace.
            const auto [primeiro, segundo] = kNomesDaPasta.at(c.nome);
            const QString comBanco = saidas + QStringLiteral("/banco");
            ASSERT_TRUE(copia(banco, comBanco + QLatin1Char('/') + primeiro));
            caso({"--out", comBanco}, kBancoMotivo);
            const QString comPrograma = saidas + QStringLiteral("/programa");
            ASSERT_TRUE(copia(programa, comPrograma + QLatin1Char('/') + segundo));
            caso({"--out", comPrograma}, kProgramaMotivo);
            // One of its names is a link to another, whether or not a file
            // is there yet: one output would be lost.
            const QString comLink = saidas + QStringLiteral("/link");
            ASSERT_TRUE(grava(comLink + QLatin1Char('/') + primeiro, kTexto));
            ASSERT_TRUE(QFile::link(primeiro, comLink + QLatin1Char('/') + segundo));
            caso({"--out", comLink}, kMesmoArquivo);
            const QString comLinkSolto = saidas + QStringLiteral("/link-solto");
            ASSERT_TRUE(QDir().mkpath(comLinkSolto));
            ASSERT_TRUE(QFile::link(primeiro, comLinkSolto + QLatin1Char('/') + segundo));
            caso({"--out", comLinkSolto}, kMesmoArquivo);
            for (const char* propria : {"TABDEF", "RTM"})
                caso({"--out", demo + QLatin1Char('/') + QLatin1String(propria)},
                     QString::fromUtf8("o programa lê todos os arquivos da pasta"));
            if (c.nome == QLatin1String("morva-sagres")) {
                // A name the run writes that is a link into the folders the
                // program reads, or to a file it writes for itself (its
                // error log, the data folder's files), there or not yet.
                const std::pair<QString, QString> destinos[] = {
                    {"TABDEF/novo.txt", QString::fromUtf8("o programa lê todos os arquivos da pasta %1/TABDEF").arg(demo)},
                    {"RTM/novo.txt", QString::fromUtf8("o programa lê todos os arquivos da pasta %1/RTM").arg(demo)},
                    {"LOG_ERROS.XML", QString::fromUtf8("o programa lê os arquivos desse nome na pasta %1,").arg(demo)},
                    {"ARQ2024/LC101_DP04.XML",
                     QString::fromUtf8("o programa lê os arquivos desse nome na pasta %1/ARQ2024,").arg(demo)},
                };
                int n = 0;
                for (const auto& [destino, motivo] : destinos) {
                    const QString comLinkLido = saidas + QStringLiteral("/link-lido%1").arg(++n);
                    ASSERT_TRUE(QDir().mkpath(comLinkLido));
                    ASSERT_TRUE(QFile::link(demo + QLatin1Char('/') + destino, comLinkLido + QLatin1Char('/') + primeiro));
                    caso({"--out", comLinkLido}, motivo);
                }
            }
            continue;
        }
        auto nomeado = [&](const QString& pasta, const QString& nome) { return clitest::ArquivoDeSaida(c, pasta, nome); };
        const QString seuBanco = nomeado(saidas, QStringLiteral("banco"));
        ASSERT_TRUE(copia(banco, seuBanco));
        caso({"--out", seuBanco}, kBancoMotivo);
        const QString seuPrograma = nomeado(saidas, QStringLiteral("programa"));
        ASSERT_TRUE(copia(programa, seuPrograma));
        caso({"--out", seuPrograma}, kProgramaMotivo);
        const QString outro = nomeado(saidas, QStringLiteral("outro"));
        ASSERT_TRUE(grava(outro, deOutroTipo(escreve)));
        caso({"--out", outro}, QString::fromUtf8("uma saída só substitui um arquivo vazio ou do seu tipo"));
        caso({"--out", lista}, QString::fromUtf8("arquivo de controle do programa (.morva-licon-planilhas.json)"));
        caso({"--out", nomeado(demo + QStringLiteral("/RTM"), QStringLiteral("novo"))},
             QString::fromUtf8("o programa lê todos os arquivos da pasta"));
        // A link to the error log the program writes for itself.
        const QString aoLog = nomeado(saidas, QStringLiteral("log"));
        ASSERT_TRUE(QFile::link(demo + QStringLiteral("/LOG_ERROS.XML"), aoLog));
        caso({"--out", aoLog}, QString::fromUtf8("o programa lê os arquivos desse nome na pasta %1,").arg(demo));
    }

    // TC-15's term through a link to its own table, there or not yet.
    for (const QString& pasta : {fora + QStringLiteral("/tc15"), fora + QStringLiteral("/tc15-solto")}) {
        const QString tc15 = pasta + QStringLiteral("/a.pdf");
        ASSERT_TRUE(QDir().mkpath(pasta));
        if (!pasta.endsWith(QLatin1String("solto")))
            ASSERT_TRUE(grava(tc15, kPdf));
        ASSERT_TRUE(QFile::link(QStringLiteral("a.pdf"), pasta + QStringLiteral("/a-2.pdf")));
        casos.push_back({{"morva-relatorio",
                          clitest::Troca(clitest::ComandoChamado("morva-relatorio").argumentos(demo, fora),
                                         {"--report", "TC-15", "--out", tc15})},
                         kMesmoArquivo});
    }
    // The personnel table's month file named as its PDF, from the data
    // folder and by its full path.
    const QStringList dtp = clitest::Troca(clitest::ComandoChamado("morva-lc101").argumentos(demo, fora),
                                           {"--report", "DTP", "--ref", "04"});
    casos.push_back({{"morva-lc101", clitest::Troca(dtp, {"--out", "LC101_DP04.XML"}), demo + "/ARQ2024"},
                     kMesmoArquivo});
    casos.push_back({{"morva-lc101", clitest::Troca(dtp, {"--out", demo + "/ARQ2024/LC101_DP04.XML"})}, kMesmoArquivo});

    // The installation's files, the command started with --database (the
    // installation around it) and with ZUNK_PROGRAM_DIR (a database
    // elsewhere).
    QProcessEnvironment comPasta = QProcessEnvironment::systemEnvironment();
    comPasta.insert(QStringLiteral("ZUNK_PROGRAM_DIR"), demo);
    for (const QString& arquivo : daInstalacao()) {
        casos.push_back({{"morva-relunidade",
                          {"--database", demo + "/ARQ2024/ZUNK2024.FDB", "--unit", "0100101", "--out", arquivo}},
                         arquivo});
        casos.push_back(
            {{"morva-relunidade", {"--database", banco, "--unit", "0100101", "--out", arquivo}, {}, comPasta}, arquivo});
    }
    recusaTodos(casos);
    EXPECT_FALSE(QFileInfo::exists(demo + QStringLiteral("/ARQ2024/LC101_DP04.XML")));
}

// A shared installation: the database as the server sees it
// (Caminho_Base_Dados) and the shared folder as this machine sees it
// (Diretorio_Servidor, here a link to the same folder). The exercise's
// database is opened through the server, never as a file here, and still no
// output replaces it by either path, nor anything in its folders.
TEST_F(SaidaGuardada, AServerInstallationsDatabaseIsRefusedByEitherPath)
{
    const QString compartilhada = raiz.filePath(QStringLiteral("compartilhada"));
    ASSERT_TRUE(QFile::link(demo, compartilhada));
    QFile ini(demo + QStringLiteral("/ZUNK.INI"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    QByteArray texto = ini.readAll();
    ini.close();
    texto.replace("\r\nServidor=\r\n", "\r\nServidor=localhost\r\n");
    const qsizetype chave = texto.indexOf("\r\nDiretorio_Servidor=");
    ASSERT_GE(chave, 0);
    const qsizetype fim = texto.indexOf("\r\n", chave + 2);
    texto.replace(chave, fim - chave, "\r\nDiretorio_Servidor=" + QFile::encodeName(compartilhada) + '/');
    ASSERT_TRUE(texto.contains("Servidor=localhost"));
    ASSERT_TRUE(grava(demo + QStringLiteral("/ZUNK.INI"), texto));

    std::vector<RecusaGuardada> casos;
    for (const clitest::Comando& c : clitest::Comandos()) {
        if (!kEscritas.count(c.nome))
            continue;
        const QStringList base = c.argumentos(demo, fora + QLatin1Char('/') + c.nome);
        for (const QString& pasta : {demo, compartilhada}) {
            if (kEscritas.at(c.nome) == Escreve::Pasta) {
                casos.push_back({{c.nome, clitest::Troca(base, {"--out", pasta + "/TABDEF"})},
                                 QString::fromUtf8("o programa lê todos os arquivos da pasta")});
                continue;
            }
            casos.push_back({{c.nome, clitest::Troca(base, {"--out", pasta + "/ARQ2024/ZUNK2024.FDB"})},
                             pasta + "/ARQ2024/ZUNK2024.FDB"});
        }
    }
    recusaTodos(casos);
}

namespace {

// The files a user keeps beside a run's files: the court's validator (a
// Windows program), a script that sends the files, a backup of a database.
struct Guardado {
    const char* nome;
    QByteArray dados;
};

QList<Guardado> guardados(const QString& demo)
{
    QFile banco(demo + QStringLiteral("/TABDEF/TCE_PCASP.FDB"));
    return {{"ValidadorSagres.exe", QByteArray("MZ\x90\x00\x03\x00\x00\x00", 8) + QByteArray(56, '\0')},
            {"envia.sh", "#!/bin/sh\nscp *.txt tce:/remessas/\n"},
            {"copia-2023.fdb", banco.open(QIODevice::ReadOnly) ? banco.read(64 * 1024) : QByteArray()}};
}

// `texto` (Windows-1252) as Notepad saves it as "Unicode": UTF-16LE with
// its byte-order mark.
QByteArray comoUnicode(const QByteArray& texto)
{
    const QString s = QString::fromLatin1(texto);
    return QByteArray("\xFF\xFE", 2)
           + QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * qsizetype(sizeof(char16_t)));
}

// The folder beside whose files the user keeps theirs: the --out folder,
// or the folder of the --out file.
QString pastaDaSaida(const QString& saida, Escreve escreve)
{
    return escreve == Escreve::Pasta ? saida : QFileInfo(saida).path();
}

QString valorDe(const QStringList& argumentos, const QString& opcao)
{
    return argumentos.value(argumentos.indexOf(opcao) + 1);
}

} // namespace

// Every command that writes a folder of files or a court file runs, the
// user puts their own files beside what it wrote (and saves a court file
// again as UTF-16), and the command runs again: the rerun succeeds,
// replaces the court file, and leaves the user's files byte for byte.
// (The commands that write a report or a workbook look at nothing but
// their --out and its folder, held to the folder's refusal above.) COP's
// --out ending with "/" names a folder that is made, with the file written
// inside it; COP prints no timing.
TEST_F(SaidaGuardada, AnOutputFolderIsTheUsersARerunLeavesItsOtherFilesAsTheyWere)
{
    std::vector<clitest::Chamada> chamadas;
    for (const clitest::Comando& c : clitest::Comandos())
        if (kEscritas.count(c.nome) && (kEscritas.at(c.nome) == Escreve::Pasta || kEscritas.at(c.nome) == Escreve::Texto))
            chamadas.push_back({c.nome, c.argumentos(demo, fora + QLatin1Char('/') + c.nome)});
    ASSERT_EQ(chamadas.size(), 3u);
    // The user's copy of a court file (the run's first SAGRES file and the
    // COP file), saved again as "Unicode".
    auto copiaUnicode = [&](const QString& comando) -> QString {
        const QStringList argumentos = clitest::ComandoChamado(comando).argumentos(demo, fora + '/' + comando);
        const QString saida = valorDe(argumentos, QStringLiteral("--out"));
        return comando == QLatin1String("morva-cop") ? saida : saida + QStringLiteral("/001101032024Empenhos.txt");
    };
    QMap<QString, QByteArray> primeiras;
    for (const clitest::Chamada& chamada : chamadas) {
        SCOPED_TRACE(chamada.comando.toStdString());
        const testsupport::Execucao e = testsupport::roda(clitest::ComandoChamado(chamada.comando).programa(),
                                                          chamada.argumentos);
        ASSERT_EQ(e.codigo, 0) << e.saida.toStdString() << e.erros.toStdString();
    }
    std::map<QString, QByteArray> guardadosAntes;
    for (const clitest::Chamada& chamada : chamadas) {
        const QString pasta = pastaDaSaida(valorDe(chamada.argumentos, "--out"), kEscritas.at(chamada.comando));
        for (const Guardado& g : guardados(demo)) {
            const QString arquivo = pasta + QLatin1Char('/') + QLatin1String(g.nome);
            ASSERT_TRUE(grava(arquivo, g.dados));
            guardadosAntes[arquivo] = testsupport::resumoDe(arquivo);
        }
    }
    ASSERT_EQ(platform::contentKindAt(fora + QStringLiteral("/morva-sagres/sagres/copia-2023.fdb")),
              platform::ContentKind::Database);
    for (const QString& comando : {QStringLiteral("morva-sagres"), QStringLiteral("morva-cop")}) {
        const QString arquivo = copiaUnicode(comando);
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
        primeiras[arquivo] = f.readAll();
        f.close();
        ASSERT_TRUE(grava(arquivo, comoUnicode(primeiras[arquivo])));
    }

    // The reruns, and COP into a folder named by its trailing "/".
    const QString copPasta = fora + QStringLiteral("/cop-pasta/");
    chamadas.push_back({"morva-cop", clitest::Troca(clitest::ComandoChamado("morva-cop").argumentos(demo, fora),
                                                    {"--out", copPasta})});
    for (const clitest::Chamada& chamada : chamadas) {
        SCOPED_TRACE((chamada.comando + ' ' + chamada.argumentos.join(' ')).toStdString());
        const testsupport::Execucao e = testsupport::roda(clitest::ComandoChamado(chamada.comando).programa(),
                                                          chamada.argumentos);
        EXPECT_EQ(e.codigo, 0) << e.saida.toStdString() << e.erros.toStdString();
        if (chamada.comando == QLatin1String("morva-cop"))
            EXPECT_FALSE(e.saida.contains(QStringLiteral("tempo"))) << e.saida.toStdString();
    }
    for (const auto& [arquivo, marca] : guardadosAntes)
        EXPECT_EQ(testsupport::resumoDe(arquivo), marca) << arquivo.toStdString() << " changed";
    for (auto it = primeiras.cbegin(); it != primeiras.cend(); ++it) {
        QFile f(it.key());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), it.value()) << it.key().toStdString() << ": the rerun writes the court file again";
    }
    EXPECT_TRUE(QFileInfo(copPasta).isDir());
    EXPECT_EQ(clitest::Conteudo(copPasta), QStringList{"Lei4320.txt"});
    QFile cop(copPasta + QStringLiteral("Lei4320.txt"));
    ASSERT_TRUE(cop.open(QIODevice::ReadOnly));
    EXPECT_EQ(cop.readAll(), primeiras.value(copiaUnicode(QStringLiteral("morva-cop"))));
}

// A SAGRES file that gets no record this month is written empty, and an
// empty court file is still a text: a PDF, or a text saved as UTF-16
// without its byte-order mark, kept under its name stays as it was. The run
// says why on that file's line, as for a file that gets records, and does
// not end as done. Before, both became empty files and the run ended with 0.
TEST_F(SaidaGuardada, AnEmptyCourtFileReplacesNoFileOfAnotherKind)
{
    const clitest::Comando& sagres = clitest::ComandoChamado(QStringLiteral("morva-sagres"));
    const QStringList argumentos = sagres.argumentos(demo, fora);
    const QString pasta = valorDe(argumentos, QStringLiteral("--out"));
    const testsupport::Execucao primeira = testsupport::roda(sagres.programa(), argumentos);
    ASSERT_EQ(primeira.codigo, 0) << primeira.erros.toStdString();
    QMap<QString, QByteArray> escritos;
    QStringList vazios;
    for (const QString& nome : QDir(pasta).entryList(QDir::Files, QDir::Name)) {
        QFile f(pasta + QLatin1Char('/') + nome);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        escritos[nome] = f.readAll();
        if (escritos[nome].isEmpty())
            vazios << nome;
    }
    ASSERT_GE(vazios.size(), 2) << "the month has no two files without records";
    const std::pair<QString, QByteArray> guardados[] = {
        {vazios[0], kPdf},
        {vazios[1], QByteArray("0\0001\0\r\0\n\0", 8)},   // UTF-16 without its byte-order mark
    };
    for (const auto& [nome, dados] : guardados)
        ASSERT_TRUE(grava(pasta + QLatin1Char('/') + nome, dados));

    const testsupport::Execucao segunda = testsupport::roda(sagres.programa(), argumentos);
    EXPECT_EQ(segunda.codigo, 1) << segunda.saida.toStdString();
    for (const auto& [nome, dados] : guardados) {
        SCOPED_TRACE(nome.toStdString());
        const QString caminho = pasta + QLatin1Char('/') + nome;
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), dados);
        const QString tipo = platform::contentKindName(platform::contentKindOf(dados, dados.size(), false));
        EXPECT_TRUE(segunda.saida.contains(
            QString::fromUtf8("%1 0 não gravado: Não foi possível gravar o arquivo %1: ele é %2, e esta saída é um "
                              "arquivo de texto")
                .arg(caminho, tipo)))
            << segunda.saida.toStdString();
        escritos.remove(nome);
    }
    for (auto it = escritos.cbegin(); it != escritos.cend(); ++it) {
        QFile f(pasta + QLatin1Char('/') + it.key());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), it.value()) << it.key().toStdString();
    }
}
