/*
 * Implements the report base: it reads the period from its text fields, reads the installation row
 * and the header labels drawn from it, and runs the output step. CarregaLayout loads the built-in
 * layout and records the form name per report in m_modelosPendentes. prepara takes that name back
 * out, so the installation template is applied once, just before output. Saida either previews
 * over the window or lays the report out into a ReplacingFile. SaidaConjunta and SaidaComArquivos
 * hold every file and give them their names in one replaceTogether step. After each output the
 * process-wide observer, when set, receives the timings.
 */
#include "reports/uDm_Relatorio.h"

#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <vector>

#include "core/uRetornaCaminho.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/report/layout.h"
#include "platform/report/layout_xml.h"
#include "platform/report/output.h"
#include "platform/report/page_store.h"
#include "platform/report/preview.h"
#include "platform/report/report_run.h"
#include "reports/SaidaFeita.h"

namespace reports {

namespace {

QDate leData(const QString& texto)
{
    // Replaces the dots of "dd.mm.yyyy" with slashes in a copy before converting, so the member
    // text itself stays unchanged.
    return platform::StrToDate(QString(texto).replace(QLatin1Char('.'), QLatin1Char('/')));
}

// Gives the held files of `grupo` their names together; a failure names the
// file that failed (the first one when none tells).
void substituiJuntos(const QList<platform::ReplacingFile*>& grupo)
{
    // When the group fails, the loop throws the error of the first file that reports one.
    if (platform::ReplacingFile::replaceTogether(grupo))
        return;
    for (platform::ReplacingFile* f : grupo)
        if (f->error())
            throw platform::Error(f->failureText());
    // No file reported an error, so this throws a generic I/O failure text naming the group's
    // first file; front() requires a non-empty group.
    throw platform::Error(platform::writeFailureText(grupo.front()->path(), platform::systemErrorText(EIO)));
}

// Only borrows raw pointers for replaceTogether; the vector keeps ownership and must outlive the
// returned list.
QList<platform::ReplacingFile*> grupoDe(const std::vector<std::unique_ptr<platform::ReplacingFile>>& arquivos)
{
    QList<platform::ReplacingFile*> grupo;
    for (const auto& a : arquivos)
        grupo << a.get();
    return grupo;
}

} // namespace

void poeTexto(platform::report::Report& r, const QString& nome, const QString& texto)
{
    // A missing component is ignored, so one layout can lack labels that another fills.
    if (platform::report::Component* c = r.component(nome))
        c->text = texto;
}

QString PastaModelosInstalacao()
{
    try {
        return RetornaCaminho(QStringLiteral("RTM"));
    } catch (const platform::Error&) {
        // A failed "RTM" lookup becomes an empty folder instead of an error, which means no
        // template is looked for.
        return {};
    }
}

namespace {

ObservadorSaida& observadorSaida()
{
    // Function-local static: one observer for the whole process, created on first use.
    static ObservadorSaida observador;
    return observador;
}

} // namespace

void DefineObservadorSaida(ObservadorSaida observador)
{
    observadorSaida() = std::move(observador);
}

qint64 RelogioSaidaNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

qint64 RelogioCpuNs()
{
    // Clock ticks scaled to ns by integer division; with CLOCKS_PER_SEC at 1000000, each tick
    // counts 1000 ns.
    return qint64(std::clock()) * (1000000000 / CLOCKS_PER_SEC);
}

QDate TdmRelatorio::DataInicio() const { return leData(DTAINICIO); }
QDate TdmRelatorio::DataFim() const { return leData(DTAFIM); }

QString TdmRelatorio::DataSql(const QDate& data)
{
    // Puts the month first, so the 5th of March prints as '03/05/' plus the four-digit year, with
    // the single quotes included.
    return QLatin1Char('\'') + data.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('\'');
}

QString TdmRelatorio::RotuloPeriodo() const
{
    return QString(DTAINICIO).replace(QLatin1Char('.'), QLatin1Char('/')) + QStringLiteral(" até ") +
           QString(DTAFIM).replace(QLatin1Char('.'), QLatin1Char('/'));
}

QString TdmRelatorio::RotuloMes() const
{
    return mes + QLatin1Char('/') + LeCliente().MEXER;
}

QDate TdmRelatorio::DataCorte() const
{
    const QString exercicio = LeCliente().MEXER;
    // Months 1 to 12 are used as given; 0, 13 or any other value falls back to December, which is
    // the whole year's cut.
    const int mes = (FormTag >= 1 && FormTag <= 12) ? FormTag : 12;
    const QDate primeiro(exercicio.toInt(), mes, 1);
    // Starts on day 1 so that only the year can be invalid; a non-numeric MEXER becomes year 0,
    // which QDate rejects.
    if (!primeiro.isValid())
        throw platform::Error(QStringLiteral("Exercício inválido no cadastro do cliente: ") + exercicio);
    // daysInMonth gives the last day, e.g. 29 for February of a leap year.
    return QDate(primeiro.year(), mes, primeiro.daysInMonth());
}

QVariantMap TdmRelatorio::ParametrosMes() const
{
    const int ano = DataCorte().year();
    const QDate inicio(ano, 1, 1);
    // Default for FormTag 0: the month starts on 1 January and ends the day before, so every range
    // compared against it is empty.
    QDate inicioMes = inicio, fimMes = inicio.addDays(-1);
    // With 13 or more, INICIO_MES stays at 1 January and FIM_MES goes to 31 December; for 3, the
    // month is 1 March to 31 March.
    if (FormTag >= 13) {
        fimMes = QDate(ano, 12, 31);
    } else if (FormTag >= 1) {
        inicioMes = QDate(ano, FormTag, 1);
        fimMes = inicioMes.addMonths(1).addDays(-1);
    }
    return {{"INICIO_EXERCICIO", inicio}, {"INICIO_MES", inicioMes}, {"FIM_MES", fimMes}};
}

DadosCliente TdmRelatorio::LeCliente() const
{
    DadosCliente d;
    // Without a connection every field stays empty instead of throwing.
    if (!Conexao())
        return d;
    // Only the first row of CADCLI is used, and each field is trimmed.
    const QVariantMap row = platform::firstRow(*Conexao(), QStringLiteral("SELECT * FROM CADCLI"));
    auto campo = [&](const char* nome) { return row.value(QLatin1String(nome)).toString().trimmed(); };
    d.CLNT1 = campo("CLNT1");
    d.CID = campo("CID");
    d.MEXER = campo("MEXER");
    d.CONN = campo("CONN");
    d.CON = campo("CON");
    d.PREN = campo("PREN");
    d.PRE = campo("PRE");
    d.TESN = campo("TESN");
    d.TES = campo("TES");
    return d;
}

void TdmRelatorio::PreencheCabecalho(platform::report::Report& r, const QString& mesRef,
                                     Assinaturas assinaturas) const
{
    const DadosCliente c = LeCliente();
    poeTexto(r, QStringLiteral("Nome"), c.CLNT1);
    poeTexto(r, QStringLiteral("MesRef"), mesRef);
    // Nenhuma stops after the name and month; both A and B go on to fill the accountant and the
    // head of the entity.
    if (assinaturas == Assinaturas::Nenhuma)
        return;
    poeTexto(r, QStringLiteral("nome1"), c.CONN);
    poeTexto(r, QStringLiteral("cargo1"), c.CON);
    poeTexto(r, QStringLiteral("nome2"), c.PREN);
    poeTexto(r, QStringLiteral("cargo2"), c.PRE);
    if (assinaturas == Assinaturas::A) {
        poeTexto(r, QStringLiteral("nome3"), c.TESN);
        poeTexto(r, QStringLiteral("cargo3"), c.TES);
    } else {
        // Place and date read as one line ("VILA NOVA, quarta-feira, …"), as
        // the covering letter writes them, though they are two labels.
        poeTexto(r, QStringLiteral("cidade"), c.CID.isEmpty() ? c.CID : c.CID + QLatin1Char(','));
        poeTexto(r, QStringLiteral("nomedata"),
                 platform::FormatDateTime(QStringLiteral("dddddd"), QDate::currentDate().startOfDay()));
    }
}

void TdmRelatorio::CarregaLayout(platform::report::Report& r, const QString& formulario) const
{
    platform::report::loadLayoutFile(r, QStringLiteral(":/forms/relatorios/") + formulario + QStringLiteral(".xml"));
    // Keeps the form name for this report, so prepara applies the installation template later,
    // over the module's own settings.
    m_modelosPendentes.insert(&r, formulario);
}

QString ArquivoDoIndice(const QString& pdf, int indice)
{
    // Index 1 or below returns the path unchanged; "out/anexo.pdf" with index 2 gives
    // "out/anexo-2.pdf", and a path without a suffix gets ".pdf".
    if (indice <= 1)
        return pdf;
    const QFileInfo f(pdf);
    return f.path() + QLatin1Char('/') + f.completeBaseName() + QStringLiteral("-%1.").arg(indice) +
           (f.suffix().isEmpty() ? QStringLiteral("pdf") : f.suffix());
}

QString TdmRelatorio::ArquivoSaida(int indice) const
{
    return ArquivoDoIndice(ArquivoPdf, indice);
}

void TdmRelatorio::prepara(platform::report::Report& r) const
{
    // take removes the entry, so a report output twice gets its template only once and the hash
    // keeps no entry for it afterwards.
    const QString formulario = m_modelosPendentes.take(&r);
    // A title already set by the layout wins over Nome.
    if (r.title.isEmpty())
        r.title = Nome;
    if (!formulario.isEmpty())
        platform::report::ReportRun(r, PastaModelos).loadTemplate(formulario);
}

void TdmRelatorio::escreve(platform::report::Report& r, platform::ReplacingFile& arquivo) const
{
    TemposSaida tempos;
    // Wall and CPU clocks start together; the PDF times are what remains after the layout's share
    // is subtracted.
    tempos.inicioLayoutNs = RelogioSaidaNs();
    const qint64 cpu = RelogioCpuNs();
    platform::report::PageStore paginas(platform::report::documentFormat(r));
    tempos.paginas = platform::report::layoutReport(r, paginas);
    paginas.setComplete();
    tempos.layoutNs = RelogioSaidaNs() - tempos.inicioLayoutNs;
    tempos.layoutCpuNs = RelogioCpuNs() - cpu;
    platform::report::writePdf(paginas, arquivo);
    tempos.pdfNs = RelogioSaidaNs() - tempos.inicioLayoutNs - tempos.layoutNs;
    tempos.pdfCpuNs = RelogioCpuNs() - cpu - tempos.layoutCpuNs;
    // Checked at each output, because DefineObservadorSaida can clear it with an empty function.
    if (observadorSaida())
        observadorSaida()(tempos);
}

std::unique_ptr<platform::ReplacingFile> TdmRelatorio::novoArquivo(const QString& caminho) const
{
    // A criaArquivo that has been set takes over; otherwise a plain ReplacingFile is made for the
    // path.
    return criaArquivo ? criaArquivo(caminho) : std::make_unique<platform::ReplacingFile>(caminho);
}

void TdmRelatorio::Saida(platform::report::Report& r, int indice) const
{
    prepara(r);
    // No path means preview: the timings carry only the start and the page count, and no file is
    // made.
    if (ArquivoPdf.isEmpty()) {
        TemposSaida tempos;
        tempos.inicioLayoutNs = RelogioSaidaNs();
        // The layout goes on while the preview shows its first pages.
        tempos.paginas = platform::report::previewReport(r, Janela);
        SaidaFeita();
        if (observadorSaida())
            observadorSaida()(tempos);
        return;
    }
    // The file from novoArquivo is a temporary that is destroyed at the end of this statement,
    // right after escreve.
    escreve(r, *novoArquivo(ArquivoSaida(indice)));
    SaidaFeita();
}

void TdmRelatorio::SaidaConjunta(const QList<platform::report::Report*>& relatorios) const
{
    if (ArquivoPdf.isEmpty()) {
        // Preview: each report goes through Saida with index 1, and nothing is held or renamed
        // together.
        for (platform::report::Report* r : relatorios)
            Saida(*r);
        return;
    }
    // Each file is complete on disk under a temporary name before any takes
    // its name; a failure drops them all (the earlier files stay).
    std::vector<std::unique_ptr<platform::ReplacingFile>> arquivos;
    for (int i = 0; i < relatorios.size(); ++i) {
        // Indices start at 1: the first report takes ArquivoPdf, the next takes "-2", and so on.
        const QString caminho = ArquivoSaida(i + 1);
        arquivos.push_back(novoArquivo(caminho));
        arquivos.back()->holdReplacement();
        prepara(*relatorios[i]);
        escreve(*relatorios[i], *arquivos.back());
    }
    substituiJuntos(grupoDe(arquivos));
    SaidaFeita();
}

void TdmRelatorio::SaidaComArquivos(platform::report::Report& r,
                                    const std::function<ArquivosGuardados()>& arquivos) const
{
    if (ArquivoPdf.isEmpty()) {
        Saida(r);
        const ArquivosGuardados guardados = arquivos();
        // The kept files are made only after the preview returns, and are renamed together with no
        // PDF among them.
        substituiJuntos(grupoDe(guardados));
        return;
    }
    // The kept files first: one that cannot be written stops the run before
    // the report is laid out, and no PDF is written.
    ArquivosGuardados todos = arquivos();
    auto pdf = novoArquivo(ArquivoSaida(1));
    pdf->holdReplacement();
    prepara(r);
    escreve(r, *pdf);
    // Putting the PDF first means that when no file reports an error, the fallback message names
    // the PDF.
    todos.insert(todos.begin(), std::move(pdf));
    substituiJuntos(grupoDe(todos));
    SaidaFeita();
}

} // namespace reports
