// Every file the program reads from outside (settings, report templates and
// their pictures, court tables, LC 101 line files, the tender processes, a
// workbook to import, the LICON templates, what LibreOffice Calc is handed
// and the lock it leaves beside a workbook) is refused at once when a named
// pipe or a link to /dev/zero stands at its path, with a message that names
// the file and says what stands there. A LICON template that was a pipe was
// once told "não encontrada"; Calc would have waited on it for ever.
//
// The table is every reader: the test also reads the sources for each way a
// file is read (the entry points of platform/inputfile.h and the readers
// built on them, the raw reads that bypass them) and requires each place to
// be claimed by a row of the table, or by the list of places that read no
// file from outside, with the reason. A reader added without a row fails.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QPair>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/uRetornaCaminho.h"
#include "core/uTabelasTCE.h"
#include "court_exports/LiconArquivos.h"
#include "court_exports/LiconLayouts.h"
#include "court_exports/uDm_Licon.h"
#include "fixture_entrada.h"
#include "platform/calclock.h"
#include "platform/dataset/clientdataset.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/report/layout_xml.h"
#include "platform/report/report_run.h"
#include "platform/spreadsheet.h"
#include "registrations/UImportaXLS.h"
#include "reports/uDmTabela_III.h"
#include "reports/uDm_Relatorio.h"
#include "reports/uLinhasLC101.h"
#include "sagres/UGeraArquivoTXT.h"

namespace {

// A place in the sources where a file is read: `vezes` matches of the way
// `forma` in `arquivo` (a path from the source tree's root).
struct Fonte {
    // A path relative to the source root, as lugaresDeLeitura builds its keys.
    const char* arquivo;
    // A name of kFormas, which picks the pattern that is counted.
    const char* forma;
    // Rows claiming the same file and way add up: UGeraArquivoTXT.cpp with IniFile is 1 for
    // ZUNK.INI plus 3 for MORVAPARAM.INI, so 4 matches are expected there.
    int vezes;
};

// The ways a file is read, as they are written in the sources. A resource
// (":/...") is the program's own and is not looked for.
const struct {
    // The key that Fonte::forma names.
    const char* forma;
    // Matched line by line and counted once per match, so a line with two matches counts 2; "QFile
    // lido" and "open(2)" match the flags alone, wherever they are written.
    const char* padrao;
} kFormas[] = {
    {"InputFile", R"(\bInputFile\s+\w+\s*;)"},
    {"readInputFile", R"(\breadInputFile\s*\()"},
    {"LoadFromFile", R"(\bLoadFromFile\s*\()"},
    {"readPacketFile", R"(\breadPacketFile\s*\()"},
    {"Workbook::open", R"(\bWorkbook::open\s*\()"},
    {"applyTemplateFile", R"(\bapplyTemplateFile\s*\()"},
    {"loadLayoutFile", R"(\bloadLayoutFile\s*\()"},
    {"openTemplate", R"(\bopenTemplate\s*\()"},
    {"openWorkbook", R"(\bopenWorkbook\s*\()"},
    {"loadDocument", R"(\bloadDocument\s*\()"},
    {"IniFile", R"(\bIniFile(?:\s+\w+\s*[({]|\s*>\s*\(|\s*\())"},
    {"QFile lido", R"(QIODevice::ReadOnly|QIODevice::ReadWrite)"},
    {"fopen", R"(\bfopen\s*\(|ifstream)"},
    {"open(2)", R"(\bO_RDONLY\b|\bO_RDWR\b)"},
    {"imagem", R"(loadFromData\s*\(|QImage\s*\(\s*\w|QPixmap\s*\(\s*\w|QImageReader)"},
    {"QSettings", R"(\bQSettings\b)"},
};

// Places that read no file from outside the program.
const struct {
    // Its matches are added to the same sum as the readers' rows.
    Fonte fonte;
    const char* motivo;
} kSemLeituraDeFora[] = {
    {{"src/platform/inputfile.cpp", "InputFile", 1}, "readInputFile itself"},
    {{"src/platform/inputfile.cpp", "readInputFile", 1}, "its definition"},
    {{"src/platform/inputfile.cpp", "open(2)", 1}, "the checked open of every outside file"},
    {{"src/platform/inputfile.cpp", "QFile lido", 1}, "the program's own resources"},
    {{"src/platform/sqlsections.cpp", "QFile lido", 1}, "statements kept as resources"},
    {{"src/core/uTabelasTCE.cpp", "QFile lido", 1}, "the built-in rows, a resource"},
    {{"src/platform/standarddescriptors.cpp", "open(2)", 2}, "/dev/null for a closed descriptor"},
    {{"src/platform/calc_uno/office_process.cpp", "open(2)", 1}, "/dev/null for the office's descriptors"},
    {{"src/platform/calcprofile.cpp", "open(2)", 2}, "the lock of the program's own Calc profile"},
    {{"src/court_exports/LiconLista.cpp", "open(2)", 4},
     "the LICON folder's lock (the folder and its lock file) and the flush of the folder, never read"},
    {{"src/court_exports/LiconExecucoes.cpp", "open(2)", 2},
     "a LICON run's own file in the folder and the lock another run holds on its own, never read"},
    {{"src/platform/outputfolderlock.cpp", "open(2)", 5},
     "an output folder's lock file: made under a temporary name (or, where no file system call names it without "
     "replacing, under its own), opened read-write or, another user's in a shared folder, read-only, and opened to "
     "see who holds it; never read"},
    {{"src/platform/calcprofile.cpp", "QFile lido", 1}, "/proc/<pid>/cmdline"},
    {{"src/platform/report/page_store.cpp", "open(2)", 1}, "the report's own page spool"},
    {{"src/platform/outputkinds.cpp", "open(2)", 1}, "the first bytes of a file an output would replace: its kind"},
    {{"src/platform/spreadsheet.cpp", "QFile lido", 1}, "the workbook Calc wrote in the program's profile"},
    {{"src/platform/workbook_reader/main.cpp", "QFile lido", 1},
     "the reader program's standard input: the workbook the program checked"},
    {{"src/platform/workbook_reader/xlsx.cpp", "QFile lido", 1}, "a part inside the workbook's package"},
    {{"src/sagres/uDm_GeraArquivoTxt.cpp", "QFile lido", 1}, "QuantasLin: a file the run itself wrote"},
};

// A row of the table: the places in the sources it claims, where its file lies, and how the
// program reads it.
struct Leitor {
    const char* nome;
    std::vector<Fonte> fontes;
    // Where the reader looks, in the running program's installation.
    std::function<QString()> caminho;
    // Runs the reader as the program does and gives what the user is told
    // (the boxes shown, the warning printed; an error it throws is taken
    // too).
    std::function<QString(const QString& caminho)> le;
};

// Only platform::Error is caught and turned into its message; nothing thrown gives an empty
// string, and any other exception passes to the caller.
QString textoDoErro(const std::function<void()>& leitura)
{
    try {
        leitura();
    } catch (const platform::Error& e) {
        return e.message();
    }
    return {};
}

// What a reader printed on standard error.
QString avisos(const std::function<void()>& leitura)
{
    // Gives the thrown error's text followed by what the reader printed to stderr, with the
    // descriptor sent to a temporary file for the call and put back afterwards; if that file
    // cannot be opened, the result is empty.
    QTemporaryFile destino;
    if (!destino.open())
        return {};
    // Flushed first so that earlier buffered output is not written into the file, and again before
    // the descriptor is restored so the reader's output lands in it.
    std::fflush(stderr);
    // The original descriptor is kept so stderr can be restored and then this copy closed.
    const int guardado = ::dup(STDERR_FILENO);
    ::dup2(destino.handle(), STDERR_FILENO);
    const QString erro = textoDoErro(leitura);
    std::fflush(stderr);
    ::dup2(guardado, STDERR_FILENO);
    ::close(guardado);
    // Back to the start, since the writes left the position at the end.
    destino.seek(0);
    return erro + QString::fromLocal8Bit(destino.readAll());
}

QString pasta(const char* tipo)
{
    return RetornaCaminho(QString::fromLatin1(tipo));
}

// The name is looked up in that folder through findFileNoCase.
QString configuracao(const char* tipo, const char* nome)
{
    return platform::findFileNoCase(pasta(tipo), QString::fromLatin1(nome));
}

QString leConfiguracao(const QString& caminho)
{
    // Reading one key makes the file be read; the value is thrown away and only the error is kept.
    return textoDoErro([&] { platform::IniFile(caminho).readString(QStringLiteral("ZUNK"), QStringLiteral("Ano")); });
}

// The path comes from CaminhoTabelaTCE, and the reader is never given it: CarregaTabelaTCE finds
// the file itself, so the message names the path only if both resolve to the same file. The later
// rows pass no places, so they add nothing to the source count.
Leitor tabelaTCE(const char* nome, TabelaTCE tabela, std::vector<Fonte> fontes = {})
{
    return {nome, std::move(fontes), [tabela] { return CaminhoTabelaTCE(tabela, pasta("TD")); },
            [tabela](const QString&) {
                return textoDoErro([tabela] {
                    platform::ClientDataSet cds(QStringLiteral("cdsTabela"));
                    CarregaTabelaTCE(cds, tabela);
                });
            }};
}

const QString kModeloLicon = QStringLiteral("licon_planilha_contrato_por_itens.xls");

// Several lambdas hold `aparte` by reference, so the readers must not be used after that folder is
// gone; each test keeps it alive for all of its loop.
std::vector<Leitor> leitores(QTemporaryDir& aparte)
{
    return {
        {"ZUNK.INI",
         {{"src/core/uRetornaCaminho.cpp", "IniFile", 5}, {"src/core/DiretorioIni.cpp", "IniFile", 1},
          {"src/core/ConfiguracaoZunk.cpp", "IniFile", 1}, {"src/core/ConfiguracaoZunk.cpp", "InputFile", 1},
          {"src/core/DiretorioIni.cpp", "readInputFile", 1},
          {"src/core/uGoogleAnalytics.cpp", "IniFile", 2},
          {"src/core/uTrataErroBanco.cpp", "IniFile", 1}, {"src/registrations/UCaminhoNotas.cpp", "IniFile", 2},
          {"src/sagres/UGeraArquivoTXT.cpp", "IniFile", 1},
          {"src/court_exports/UGeraArquivoExcelLiCon.cpp", "IniFile", 1}},
         [] { return ArquivoZunkIni(); }, [](const QString&) { return ProblemaZunkIni(); }},
        {"MORVAPARAM.INI",
         {{"src/platform/ini.cpp", "IniFile", 2}, {"src/platform/ini.cpp", "InputFile", 1},
          {"src/sagres/UGeraArquivoTXT.cpp", "IniFile", 3}, {"src/sagres/ExecucaoSagres.cpp", "IniFile", 1},
          {"src/registrations/UEnte.cpp", "IniFile", 2}, {"src/reports/UFrmAnexo_Anuais.cpp", "IniFile", 2}},
         [] { return configuracao("D", "MORVAPARAM.INI"); }, leConfiguracao},
        {"COP4320.ini", {{"src/court_exports/uCOP.cpp", "IniFile", 2}},
         [] { return configuracao("D", "COP4320.ini"); }, leConfiguracao},
        {"MORVALICONPARAM.ini", {{"src/court_exports/UGeraArquivoExcelLiCon.cpp", "IniFile", 2}},
         [] { return configuracao("D", "MORVALICONPARAM.ini"); }, leConfiguracao},
        {"the SAGRES screen's grid layout", {{"src/sagres/UGeraArquivoTXT.cpp", "InputFile", 1}},
         [] { return platform::fileBesideProgram(QStringLiteral("MORVA_DBGridLog.GRD")); },
         [](const QString&) {
             // Boxes shown while the sink lives are recorded.
             platform::ui::RecordingSink caixas;
             TfrmGeraArquivoTXT tela;
             // Showing the screen is what reads the grid layout.
             tela.FormShow();
             return caixas.texts().join('\n');
         }},
        {"a report template",
         {{"src/platform/report/report_run.cpp", "applyTemplateFile", 1},
          {"src/platform/report/layout_xml.cpp", "applyTemplateFile", 1},
          {"src/platform/report/layout_xml.cpp", "readInputFile", 2},
          {"src/platform/report/layout_xml.cpp", "loadLayoutFile", 1}},
         [] { return QDir(reports::PastaModelosInstalacao()).filePath(QStringLiteral("MORVA_FrmAnexo_I.RTM")); },
         [](const QString&) {
             return textoDoErro([] {
                 platform::report::Report relatorio(QStringLiteral("relatorio"));
                 platform::report::ReportRun(relatorio, reports::PastaModelosInstalacao())
                     .loadTemplate(QStringLiteral("FrmAnexo_I"));
             });
         }},
        {"a picture a template names",
         {{"src/platform/report/layout_xml.cpp", "InputFile", 1}, {"src/platform/report/layout_xml.cpp", "imagem", 1}},
         [&aparte] { return aparte.filePath(QStringLiteral("brasao.png")); },
         [&aparte](const QString&) {
             // A template written into `aparte` that names the picture by a bare name, which is
             // looked for beside the template and so at the path `caminho` gives.
             const QString modelo = aparte.filePath(QStringLiteral("MORVA_Teste.RTM"));
             QFile f(modelo);
             if (!f.open(QIODevice::WriteOnly))
                 return QStringLiteral("modelo não gravado");
             f.write("<report><band name=\"summary\"><image name=\"brasao\" file=\"brasao.png\" left=\"0\" top=\"0\" "
                     "width=\"10\" height=\"10\"/></band></report>");
             f.close();
             // Through avisos, because a picture that cannot be read may be reported on stderr
             // rather than thrown.
             return avisos([&] {
                 platform::report::Report relatorio(QStringLiteral("relatorio"));
                 platform::report::applyTemplateFile(relatorio, modelo);
             });
         }},
        tabelaTCE("MORVA_RECEITAORC_2022.XML", TabelaTCE::ReceitaOrcamentaria,
                  {{"src/core/uTabelasTCE.cpp", "LoadFromFile", 1},
                   {"src/platform/dataset/datasetpacket.cpp", "LoadFromFile", 1},
                   {"src/platform/dataset/datasetpacket.cpp", "readPacketFile", 1},
                   {"src/platform/dataset/clientdataset.cpp", "LoadFromFile", 1},
                   {"src/platform/packet.cpp", "InputFile", 1}, {"src/platform/packet.cpp", "readPacketFile", 1}}),
        tabelaTCE("MORVA_RECEITAEXT_2015.XML", TabelaTCE::ReceitaExtra),
        tabelaTCE("MORVA_DESPESAEXT_2015.XML", TabelaTCE::DespesaExtra),
        tabelaTCE("MORVA_FONTE_RECURSO_2020.XML", TabelaTCE::FonteRecurso),
        tabelaTCE("MORVA_ELEMENTODESP_2020.XML", TabelaTCE::ElementoDespesa),
        tabelaTCE("MORVA_SUBELEMDESP_2020.XML", TabelaTCE::SubElementoDespesa),
        {"an LC 101 line file",
         {{"src/reports/uLinhasLC101.cpp", "readInputFile", 1},
          // the copy of the same file, made after it was read
          {"src/reports/uDm_Anexo10.cpp", "readInputFile", 1}},
         [] { return pasta("D") + QStringLiteral("LC101_ANX10.XML"); },
         [](const QString& caminho) {
             return textoDoErro([&] { reports::ArquivoLinhas::Le(caminho, {}, QStringLiteral("ID")); });
         }},
        {"MORVALICITPROCESSO.XML", {{"src/reports/uDmTabela_III.cpp", "LoadFromFile", 1}},
         [] { return pasta("D") + QStringLiteral("MORVALICITPROCESSO.XML"); },
         [](const QString&) {
             return textoDoErro([] {
                 reports::TdmTabela_III tabela;
                 // The table's folder is set to where `caminho` points before the grid is opened,
                 // which is when the file is read.
                 tabela.PastaDados = pasta("D");
                 tabela.AbreGrade();
             });
         }},
        {"a workbook to import",
         {{"src/registrations/UImportaXLS.cpp", "Workbook::open", 1}, {"src/platform/workbook.cpp", "InputFile", 1},
          {"src/platform/workbook.cpp", "Workbook::open", 1}},
         [&aparte] { return aparte.filePath(QStringLiteral("receitas.xls")); },
         [&aparte](const QString& caminho) {
             platform::ui::RecordingSink caixas;
             TfrmImportaXLS tela;
             tela.Mexer = QStringLiteral("2024");
             // The fields the import reads are filled in before the click, the file to import
             // among them.
             tela.edCaminho->setText(caminho);
             tela.edSalvar->setText(aparte.path());
             const QString erro = textoDoErro([&] { tela.BitAgisClick(); });
             // The shown boxes and any thrown error together make the message.
             return (caixas.texts() << erro).join('\n');
         }},
        {"a LICON template",
         {{"src/court_exports/uDm_Licon.cpp", "InputFile", 1}},
         [] { return pasta("TD") + kModeloLicon; },
         [](const QString&) {
             // The template is reached through TEM_ERRO, which reports into mErroLista and does
             // not throw.
             dmLicon->TEM_ERRO(QStringLiteral("31/12/2024"), QStringLiteral("1"), QString(), 0);
             return dmLicon->mErroLista.join('\n');
         }},
        {"the list of which record holds each LICON workbook of a folder",
         {{"src/court_exports/LiconLista.cpp", "InputFile", 1}},
         [&aparte] { return aparte.filePath(licon::kArquivoDonos); },
         [&aparte](const QString&) { return textoDoErro([&] { licon::DonosDasPlanilhas donos(aparte.path(), {}); }); }},
        {"a workbook or template handed to Calc",
         {{"src/platform/spreadsheet.cpp", "InputFile", 1}, {"src/platform/spreadsheet.cpp", "openTemplate", 1},
          {"src/platform/spreadsheet.cpp", "openWorkbook", 1}, {"src/platform/spreadsheet.cpp", "loadDocument", 2},
          {"src/platform/calc_uno/uno_office.cpp", "loadDocument", 1},
          {"src/court_exports/LiconGerador.cpp", "openTemplate", 1},
          {"src/court_exports/LiconGerador.cpp", "openWorkbook", 1}},
         [] { return pasta("TD") + kModeloLicon; },
         [](const QString& caminho) { return textoDoErro([&] { platform::checkSpreadsheetInput(caminho); }); }},
        {"the lock Calc leaves beside a workbook", {{"src/platform/calclock.cpp", "InputFile", 1}},
         [&aparte] { return platform::documentLockFile(aparte.filePath(QStringLiteral("Contrato.xls"))); },
         [&aparte](const QString&) {
             return textoDoErro([&] {
                 // Releasing a lock reads the lock file that stands beside the workbook.
                 platform::releaseStaleDocumentLock(aparte.filePath(QStringLiteral("Contrato.xls")),
                                                    aparte.filePath(QStringLiteral("perfil")));
             });
         }},
    };
}

// ---- the sources

QMap<QString, int> lugaresDeLeitura()
{
    // Keys are "relative path|way", the same form lugar builds for the table's rows.
    QMap<QString, int> lugares;   // "arquivo|forma" -> matches
    QList<QPair<QString, QRegularExpression>> padroes;
    for (const auto& forma : kFormas)
        padroes.append({QLatin1String(forma.forma), QRegularExpression(QString::fromLatin1(forma.padrao))});
    // Unset, the variable gives an empty path and so the current folder; the test asserts that
    // something was found.
    const QDir raiz(qEnvironmentVariable("MORVA_SOURCE_DIR"));
    // Only .cpp files under src and cli are scanned; headers and the tests are not.
    for (const char* topo : {"src", "cli"}) {
        QDirIterator it(raiz.filePath(QLatin1String(topo)), {QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString relativo = raiz.relativeFilePath(f.fileName());
            for (const QString& linha : QString::fromUtf8(f.readAll()).split('\n')) {
                // A line naming a resource path is skipped whole, including any other match it
                // holds.
                if (linha.contains(QLatin1String("\":/")))
                    continue;
                for (const auto& [forma, padrao] : padroes)
                    for (auto m = padrao.globalMatch(linha); m.hasNext(); m.next())
                        ++lugares[relativo + '|' + forma];
            }
        }
    }
    return lugares;
}

QString lugar(const Fonte& f)
{
    return QLatin1String(f.arquivo) + '|' + QLatin1String(f.forma);
}

// ---- the things put where a file belongs

struct Coisa {
    // Said in the scoped trace.
    const char* o_que;
    // Text the message must contain.
    const char* motivo;
    // Puts the thing at the path and tells whether that worked.
    bool (*poe)(const QString& caminho);
    // Only a pipe can hold a reader waiting, so only it is watched.
    bool pipe;
};

const Coisa kCoisas[] = {
    {"a named pipe", "não é um arquivo comum (é um pipe nomeado)",
     [](const QString& c) { return ::mkfifo(QFile::encodeName(c).constData(), 0600) == 0; }, true},
    {"a link to /dev/zero", "não é um arquivo comum (é um dispositivo)",
     [](const QString& c) { return QFile::link(QStringLiteral("/dev/zero"), c); }, false},
};

// The wait after which the watcher releases a reader, and the bound on each read's time.
constexpr int kLimiteMs = 10000;

// Watches a reader: a reader still waiting on the pipe after the limit is
// let go (a writer comes and leaves, so that its open and read end) and the
// wait is told.
class Vigia {
public:
    // A watching thread is started only for a pipe; for a device the watcher does nothing.
    Vigia(const QString& caminho, bool pipe) : m_caminho(QFile::encodeName(caminho))
    {
        if (pipe)
            m_fio = std::thread([this] { vigia(); });
    }
    ~Vigia() { termina(); }
    // Can be called twice: after the first join the thread is no longer joinable, so the
    // destructor's call only sets the flag again.
    void termina()
    {
        {
            std::lock_guard<std::mutex> trava(m_mutex);
            // Set under the mutex so that the watcher's predicate cannot miss it between its check
            // and its wait.
            m_fim = true;
        }
        m_cv.notify_all();
        if (m_fio.joinable())
            m_fio.join();
    }
    bool esperou() const { return m_esperou; }

private:
    void vigia()
    {
        std::unique_lock<std::mutex> trava(m_mutex);
        // True means termina came within the limit: the reader finished and nothing is marked.
        if (m_cv.wait_for(trava, std::chrono::milliseconds(kLimiteMs), [this] { return m_fim; }))
            return;
        m_esperou = true;
        while (!m_fim) {
            // Opening the pipe for writing lets a reader blocked in its open go on, and closing it
            // at once gives that reader end of file. Without a reader, a non-blocking open for
            // writing fails rather than waits, so it is retried every 50 ms until termina.
            const int fd = ::open(m_caminho.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            m_cv.wait_for(trava, std::chrono::milliseconds(50), [this] { return m_fim; });
        }
    }

    QByteArray m_caminho;
    std::thread m_fio;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_fim = false;
    // Atomic because the watching thread writes it while the test's thread may read it.
    std::atomic<bool> m_esperou{false};
};

} // namespace

class Leitores : public ProgramaAberto {};

TEST_F(Leitores, EveryReaderOfAnOutsideFileIsInTheTable)
{
    QTemporaryDir aparte;
    // Every place claimed by a reader or by the no-outside list, with the summed count.
    QMap<QString, int> declarados;
    for (const Leitor& l : leitores(aparte))
        for (const Fonte& f : l.fontes)
            declarados[lugar(f)] += f.vezes;
    for (const auto& s : kSemLeituraDeFora)
        declarados[lugar(s.fonte)] += s.fonte.vezes;
    const QMap<QString, int> achados = lugaresDeLeitura();
    ASSERT_FALSE(achados.isEmpty()) << "no sources under " << qPrintable(qEnvironmentVariable("MORVA_SOURCE_DIR"));
    // A place missing from the table reads as 0 here and fails, as does a count that differs in
    // either direction.
    for (auto it = achados.cbegin(); it != achados.cend(); ++it)
        EXPECT_EQ(declarados.value(it.key()), it.value())
            << it.key().toStdString() << ": a file read there, in no row of the table";
    // A claimed place that no longer matches in the sources fails here, since the loop above only
    // sees what was found.
    for (auto it = declarados.cbegin(); it != declarados.cend(); ++it)
        EXPECT_TRUE(achados.contains(it.key())) << it.key().toStdString() << ": in the table, no more in the sources";
}

TEST_F(Leitores, APipeOrADeviceInPlaceOfAFileIsNamedAtOnce)
{
    QTemporaryDir aparte;
    for (const Leitor& l : leitores(aparte)) {
        const QString caminho = l.caminho();
        SCOPED_TRACE(std::string(l.nome) + ": " + caminho.toStdString());
        // The folder may not exist on a fresh installation, and the pipe or link needs it.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(caminho).path()));
        // What was there comes back afterwards.
        const QString guardado = caminho + QStringLiteral(".guardado");
        // A real file is moved aside and restored after both things; when nothing was there, or
        // the move fails, nothing is restored.
        const bool havia = QFileInfo::exists(caminho) && QFile::rename(caminho, guardado);
        for (const Coisa& coisa : kCoisas) {
            SCOPED_TRACE(coisa.o_que);
            // Clears what the previous thing left, since neither mkfifo nor link replaces an
            // existing path.
            QFile::remove(caminho);
            ASSERT_TRUE(coisa.poe(caminho));
            QElapsedTimer relogio;
            relogio.start();
            Vigia vigia(caminho, coisa.pipe);
            QString mensagem;
            // An error that escapes the reader's own handling is added to the message rather than
            // ending the test.
            const QString erro = textoDoErro([&] { mensagem = l.le(caminho); });
            mensagem += erro;
            // Stopped before the checks so that esperou is final; a reader that had blocked was
            // let go by then.
            vigia.termina();
            EXPECT_FALSE(vigia.esperou()) << "the reader waited on the pipe";
            EXPECT_LT(relogio.elapsed(), kLimiteMs);
            EXPECT_TRUE(mensagem.contains(caminho)) << mensagem.toStdString();
            EXPECT_TRUE(mensagem.contains(QString::fromUtf8(coisa.motivo))) << mensagem.toStdString();
        }
        QFile::remove(caminho);
        if (havia)
            QFile::rename(guardado, caminho);
    }
}
