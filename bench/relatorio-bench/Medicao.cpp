/*
 * Measures each benchmark case in this process against the demo installation whose folder the
 * options name. MedeInstalacao opens the data module, reads the volume of four tables and then
 * hands each case from Casos to medeCaso, which runs it over several passes through rodaUmaVez.
 * The first pass also records every statement the run opens, through a Gravador placed on both
 * connections. Next to each pass those statements are replayed alone (replay), with the full count
 * and grouped scan of the case's table. The smallest time of each kind across passes is kept, with
 * the median run time; a case that throws platform::Error becomes a Medida holding only its error.
 */
#include "Medicao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <limits>
#include <memory>

#include <malloc.h>

#include "../common/Demo.h"
#include "../common/Memoria.h"
#include "core/uDm.h"
#include "core/uTraduzErroBanco.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/report/preview.h"
#include "platform/ui/messagebox.h"
#include "reports/uDm_Relatorio.h"

namespace bench {

namespace {

// Start value of every minimum, so the first pass always replaces it; the count and grouped-scan
// fields of a case without a table are set back to 0 at the end of medeCaso.
constexpr qint64 kNunca = std::numeric_limits<qint64>::max();

// A statement a run opened, as the connection's observer saw it.
struct Consulta {
    // The replay runs the statement again on this same connection, the current year's or the
    // previous one's.
    platform::Connection* conexao = nullptr;
    QString sql;
    QVariantMap parametros;
    qint64 quandoNs = 0;      // steady clock when it was opened
    // Filled only after the run, by comparing quandoNs with the layout windows the output observer
    // reported.
    bool naLayout = false;    // opened while the report was laid out
    // Stays -1 until replay runs the statement; gravaScript prints it in the statement's header
    // line.
    qint64 bancoNs = -1;      // its last run in the database alone
    qint64 linhas = 0;        // rows it returned
};

// Records every statement opened on the connections while `gravando` points
// at a list.
class Gravador {
public:
    // Each observer captures this, so the Gravador must outlive any run on these connections. A
    // statement is recorded only while m_lista is set, stamped with the same steady clock as the
    // layout windows so the two can be compared.
    explicit Gravador(const QList<platform::Connection*>& conexoes) : m_conexoes(conexoes)
    {
        for (platform::Connection* c : m_conexoes)
            c->setQueryObserver([this, c](const QString& sql, const QVariantMap& parametros) {
                if (m_lista)
                    m_lista->push_back({c, sql, parametros, reports::RelogioSaidaNs(), false});
            });
    }
    // Removing the observers keeps no connection holding a callback to a destroyed Gravador.
    ~Gravador()
    {
        for (platform::Connection* c : m_conexoes)
            c->setQueryObserver({});
    }
    // rodaUmaVez passes the list just before a run and nullptr right after it, also on failure, so
    // statements of replays, counts and volume queries are never recorded.
    void grava(std::vector<Consulta>* lista) { m_lista = lista; }

private:
    QList<platform::Connection*> m_conexoes;
    std::vector<Consulta>* m_lista = nullptr;
};

// Records read by the statements of this attachment so far (sequential and
// indexed).
qint64 leiturasDaConexao(platform::Connection& c)
{
    // A closed connection counts as 0 reads, so the before-and-after difference in medeCaso
    // ignores it.
    if (!c.isOpen())
        return 0;
    // The monitoring figures add up over the whole attachment, so a single value means nothing
    // alone; medeCaso subtracts the value taken before the replay from the one taken after it.
    const QVariantMap r = platform::firstRow(
        c, QStringLiteral("SELECT R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS AS LIDOS FROM MON$ATTACHMENTS A "
                          "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = A.MON$STAT_ID "
                          "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    return r.value(QStringLiteral("LIDOS")).toLongLong();
}

// Totals of one replay: wall time, the part of it from statements opened during the layout, the
// same two in processor time, and rows fetched.
struct Replay {
    qint64 ns = 0, layoutNs = 0, cpuNs = 0, layoutCpuNs = 0, linhas = 0;
};

// The recorded statements run again by the database alone.
Replay replay(std::vector<Consulta>& consultas)
{
    Replay r;
    for (Consulta& c : consultas) {
        // Rows of this statement come from the running total: statements of 10 and then 5 rows
        // leave r.linhas at 15 and c.linhas at 10 and 5.
        const qint64 linhasAntes = r.linhas;
        const qint64 inicio = reports::RelogioSaidaNs();
        const qint64 cpu = reports::RelogioCpuNs();
        platform::Query q(*c.conexao);
        q.setSql(c.sql);
        for (auto it = c.parametros.begin(); it != c.parametros.end(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
        for (; !q.eof(); q.next())
            ++r.linhas;
        const qint64 gasto = reports::RelogioSaidaNs() - inicio;
        const qint64 gastoCpu = reports::RelogioCpuNs() - cpu;
        c.bancoNs = gasto;
        c.linhas = r.linhas - linhasAntes;
        r.ns += gasto;
        r.cpuNs += gastoCpu;
        if (c.naLayout) {
            r.layoutNs += gasto;
            r.layoutCpuNs += gastoCpu;
        }
    }
    return r;
}

// A parameter as an isql literal.
QString literal(const QVariant& v)
{
    // Dates and date-times become quoted ISO text, numbers stay bare, null becomes NULL and
    // anything else is quoted with each single quote doubled, so a'b is written 'a''b'.
    switch (v.typeId()) {
    case QMetaType::QDate: return QLatin1Char('\'') + v.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
    case QMetaType::QDateTime: return QLatin1Char('\'') + v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QLatin1Char('\'');
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: return v.toString();
    default:
        return v.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
    }
}

// The statements of a case as an isql script, parameters written in place
// (plans and reads with SET PLAN / SET STATS).
void gravaScript(const std::vector<Consulta>& consultas, const QString& caminho)
{
    QString texto = QStringLiteral("SET PLAN ON;\nSET STATS ON;\nSET LIST OFF;\n");
    for (const Consulta& c : consultas) {
        QString sql = c.sql.trimmed();
        QStringList nomes = c.parametros.keys();
        std::sort(nomes.begin(), nomes.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
        // The trailing \b makes a name match only where no word character follows it, so a
        // parameter :DATA leaves :DATAFIM untouched; the match ignores case.
        for (const QString& n : nomes)
            sql.replace(QRegularExpression(QLatin1Char(':') + QRegularExpression::escape(n) + QStringLiteral("\\b"),
                                           QRegularExpression::CaseInsensitiveOption),
                        literal(c.parametros.value(n)));
        // For example bancoNs 1234567 prints as 1.23 ms. A statement whose connection differs from
        // the first statement's is marked as run on the other database.
        texto += QStringLiteral("-- %1 ms in the database alone, %2 rows%3\n")
                     .arg(QString::number(double(c.bancoNs) / 1e6, 'f', 2))
                     .arg(c.linhas)
                     .arg(c.conexao == consultas.front().conexao ? QString() : QStringLiteral(", other database"))
            + sql + QStringLiteral(";\n");
    }
    GravaTexto(caminho, texto);
}

// Wall and processor time of one statement, every row fetched.
std::pair<qint64, qint64> tempoDe(platform::Connection& c, const QString& sql)
{
    // Every row is fetched, so the time includes the transfer of the result and not only its
    // opening.
    const qint64 inicio = reports::RelogioSaidaNs();
    const qint64 cpu = reports::RelogioCpuNs();
    platform::Query q(c);
    q.setSql(sql);
    for (q.open(); !q.eof(); q.next()) {
    }
    return {reports::RelogioSaidaNs() - inicio, reports::RelogioCpuNs() - cpu};
}

// Wall and processor time of one full count of a table.
std::pair<qint64, qint64> contaTabela(platform::Connection& c, const QString& tabela)
{
    return tempoDe(c, QStringLiteral("SELECT COUNT(*) FROM ") + tabela);
}

// What every run of a case needs; anterior is the previous-year connection and may be null.
struct Ambiente {
    platform::Connection& conexao;
    platform::Connection* anterior;
    QString exercicio;
    Gravador& gravador;
};

// The layouts of one run, as the output observer told them.
struct Saidas {
    int paginas = 0;
    qint64 layoutNs = 0, pdfNs = 0, layoutCpuNs = 0, pdfCpuNs = 0;
    qint64 inicioNs = 0;   // the run's start (steady clock)
    qint64 cpuNs = 0;      // the whole run
    // Each window is [layout start, layout start + layout time] on the steady clock; rodaUmaVez
    // matches statement opening times against them.
    QList<QPair<qint64, qint64>> janelas;   // [start, end] of each layout
};

// Resident memory of a run: the process's peak while it ran and its growth
// over the size before it.
struct Pico {
    qint64 processoKb = 0;
    qint64 crescimentoKb = 0;
};

// One run of the case, timed; `consultas` (when given) records its statements.
qint64 rodaUmaVez(Ambiente& amb, const Caso& caso, const QString& pdf, Saidas& saidas,
                  std::vector<Consulta>* consultas, Pico& pico)
{
    // The observer adds up each layout it is told of, since one run may lay out more than one
    // output.
    saidas = Saidas();
    reports::DefineObservadorSaida([&saidas](const reports::TemposSaida& t) {
        saidas.paginas += t.paginas;
        saidas.layoutNs += t.layoutNs;
        saidas.pdfNs += t.pdfNs;
        saidas.layoutCpuNs += t.layoutCpuNs;
        saidas.pdfCpuNs += t.pdfCpuNs;
        saidas.janelas.append({t.inicioLayoutNs, t.inicioLayoutNs + t.layoutNs});
    });
    // What earlier runs freed goes back to the system first, so that the
    // peak is this run's.
    malloc_trim(0);
    // Growth is measured from the size right after the trim, so crescimentoKb = run peak − this
    // value.
    const qint64 antes = MemoriaAtualKb();
    ReiniciaPicoMemoria();
    // Recording starts just before the clock starts, so every statement of the run falls inside
    // the timed span.
    amb.gravador.grava(consultas);
    const qint64 inicio = reports::RelogioSaidaNs();
    saidas.inicioNs = inicio;
    const qint64 cpu = reports::RelogioCpuNs();
    try {
        RodaCaso(caso, amb.conexao, amb.anterior, amb.exercicio, pdf);
    } catch (...) {
        amb.gravador.grava(nullptr);
        reports::DefineObservadorSaida({});
        throw;
    }
    const qint64 tempo = reports::RelogioSaidaNs() - inicio;
    saidas.cpuNs = reports::RelogioCpuNs() - cpu;
    amb.gravador.grava(nullptr);
    reports::DefineObservadorSaida({});
    const qint64 picoProcesso = PicoMemoriaKb();
    // pico keeps the largest values over all passes of the case, not this pass's alone.
    pico.processoKb = std::max(pico.processoKb, picoProcesso);
    pico.crescimentoKb = std::max(pico.crescimentoKb, picoProcesso - antes);
    // Both ends of a window count: a statement opened at 250 with a window [100, 250] is counted
    // as part of the layout.
    if (consultas)
        for (Consulta& c : *consultas)
            for (const auto& [de, ate] : saidas.janelas)
                c.naLayout = c.naLayout || (c.quandoNs >= de && c.quandoNs <= ate);
    return tempo;
}

// The first page of the preview on screen, after the run started (the
// click): the case's statements, the layout of its first page, the window.
qint64 mede_preview(Ambiente& amb, const Caso& caso)
{
    // The show hook stamps the moment the dialog appears and accepts it at once, so the run
    // returns without a user. The result is measured from the run's start, or -1 when no dialog
    // was shown; the empty pdf path asks RodaCaso for the preview.
    qint64 mostrada = 0;
    platform::report::PreviewDialog::setShowHook([&mostrada](platform::report::PreviewDialog& d) {
        mostrada = reports::RelogioSaidaNs();
        d.accept();
    });
    Saidas saidas;
    Pico pico;
    rodaUmaVez(amb, caso, QString(), saidas, nullptr, pico);
    platform::report::PreviewDialog::setShowHook({});
    return mostrada == 0 ? -1 : mostrada - saidas.inicioNs;
}

// Runs at least one pass even when passes is 0 or negative.
Medida medeCaso(Ambiente& amb, const Caso& caso, const OpcoesMedicao& opcoes, const QString& pdf)
{
    Medida m;
    m.caso = caso;
    m.rapidaNs = m.layoutNs = m.pdfNs = m.bancoNs = m.contagemNs = m.agrupadaNs = kNunca;
    m.rapidaCpuNs = m.layoutCpuNs = m.pdfCpuNs = m.bancoCpuNs = m.contagemCpuNs = m.agrupadaCpuNs = kNunca;
    const QString tabela = TabelaSomada(caso);
    const bool conta = !tabela.isEmpty();
    const QString agrupada = VarreduraAgrupada(caso);
    std::vector<Consulta> consultas;
    std::vector<qint64> tempos;
    Pico pico;
    for (int vez = 0; vez < std::max(1, opcoes.passes); ++vez) {
        // Whichever runs second finds the pages warm: odd passes run the
        // database alone (and the count) first.
        const bool bancoAntes = vez % 2 == 1;
        auto banco = [&] {
            // Records read are taken on pass 0 only, summed over both connections before and after
            // the replay.
            const qint64 lidos0 = vez == 0 ? leiturasDaConexao(amb.conexao) + (amb.anterior ? leiturasDaConexao(*amb.anterior) : 0) : 0;
            const Replay r = replay(consultas);
            if (vez == 0)
                m.leituras = leiturasDaConexao(amb.conexao) + (amb.anterior ? leiturasDaConexao(*amb.anterior) : 0) - lidos0;
            // The layout share is taken from the same pass as the fastest replay, not as a
            // separate minimum.
            if (r.ns < m.bancoNs) {
                m.bancoNs = r.ns;
                m.bancoLayoutNs = r.layoutNs;
            }
            if (r.cpuNs < m.bancoCpuNs) {
                m.bancoCpuNs = r.cpuNs;
                m.bancoLayoutCpuNs = r.layoutCpuNs;
            }
            // Rows and pages hold the last pass's values.
            m.linhasBanco = r.linhas;
            if (conta) {
                const auto [parede, cpu] = contaTabela(amb.conexao, tabela);
                m.contagemNs = std::min(m.contagemNs, parede);
                m.contagemCpuNs = std::min(m.contagemCpuNs, cpu);
            }
            if (!agrupada.isEmpty()) {
                const auto [parede, cpu] = tempoDe(amb.conexao, agrupada);
                m.agrupadaNs = std::min(m.agrupadaNs, parede);
                m.agrupadaCpuNs = std::min(m.agrupadaCpuNs, cpu);
            }
        };
        if (bancoAntes)
            banco();
        Saidas saidas;
        // Only pass 0 records statements; later passes replay that same list.
        const qint64 t = rodaUmaVez(amb, caso, pdf, saidas, vez == 0 ? &consultas : nullptr, pico);
        tempos.push_back(t);
        if (vez == 0)
            m.primeiraNs = t;
        m.rapidaNs = std::min(m.rapidaNs, t);
        m.layoutNs = std::min(m.layoutNs, saidas.layoutNs);
        m.pdfNs = std::min(m.pdfNs, saidas.pdfNs);
        m.rapidaCpuNs = std::min(m.rapidaCpuNs, saidas.cpuNs);
        m.layoutCpuNs = std::min(m.layoutCpuNs, saidas.layoutCpuNs);
        m.pdfCpuNs = std::min(m.pdfCpuNs, saidas.pdfCpuNs);
        m.paginas = saidas.paginas;
        if (!bancoAntes)
            banco();
    }
    m.picoKb = pico.crescimentoKb;
    m.picoProcessoKb = pico.processoKb;
    m.consultas = int(consultas.size());
    if (!opcoes.pastaSql.isEmpty())
        gravaScript(consultas, opcoes.pastaSql + QLatin1Char('/') + caso.arquivo() + QStringLiteral(".sql"));
    // Median is the middle of the sorted times: 50, 40, 60 ms sort to 40, 50, 60 and give 50; with
    // an even count the upper middle is taken.
    std::sort(tempos.begin(), tempos.end());
    m.medianaNs = tempos[tempos.size() / 2];
    // The size of the PDF left by the last pass; a preview run writes no file and QFileInfo gives
    // 0.
    m.bytes = QFileInfo(pdf).size();
    // Without a table the minimums still hold kNunca; 0 keeps them out of the written line and the
    // tables.
    if (!conta)
        m.contagemNs = m.contagemCpuNs = 0;
    if (agrupada.isEmpty())
        m.agrupadaNs = m.agrupadaCpuNs = 0;
    // The preview is one extra run, made only when the last pass reached the page threshold.
    if (opcoes.paginasPreview > 0 && m.paginas >= opcoes.paginasPreview)
        m.previewNs = mede_preview(amb, caso);
    return m;
}

// Row counts of four main tables; a table whose count throws is left out of the map instead of
// failing the measurement.
QMap<QString, qint64> volume(platform::Connection& c)
{
    QMap<QString, qint64> v;
    for (const char* tabela : {"CONDIA", "DESPES", "RECEIT", "ORDPAG"}) {
        try {
            v.insert(QLatin1String(tabela),
                     platform::firstRow(c, QStringLiteral("SELECT COUNT(*) AS N FROM ") + QLatin1String(tabela))
                         .value(QStringLiteral("N"))
                         .toLongLong());
        } catch (const platform::Error&) {
            // a table the installation does not have
        }
    }
    return v;
}

} // namespace

// The program folder is set in the environment before the data module is built, and message boxes
// are answered OK without a window. dm points at the module only during the measurement and is
// cleared before the module is destroyed on return. The exercise is the trimmed MEXER of CADCLI.
// PDFs go to pastaPdf or to a scratch folder removed on return. A platform::Error of one case
// becomes a failed Medida; any other exception ends the whole measurement. pronta is called after
// each case, failed or not.
MedicaoInstalacao MedeInstalacao(const OpcoesMedicao& opcoes, const std::function<void(const Medida&)>& pronta,
                                 const std::function<void(const QMap<QString, qint64>&)>& volumeLido)
{
    qputenv("ZUNK_PROGRAM_DIR", QDir(opcoes.pastaPrograma).absolutePath().toLocal8Bit());
    platform::initFormatSettingsFromLocale();
    // Message boxes of the runs (warnings of the LC 101 tables) are answered
    // without a window.
    platform::ui::setMessageSink([](const platform::ui::MessageBoxRequest&) { return int(platform::ui::mrOk); });
    auto modulo = std::make_unique<Tdm>();
    dm = modulo.get();
    dm->Conexao.open();
    const QString exercicio =
        platform::firstRow(dm->Conexao, QStringLiteral("SELECT MEXER FROM CADCLI")).value("MEXER").toString().trimmed();

    MedicaoInstalacao resultado;
    resultado.volume = volume(dm->Conexao);
    if (volumeLido)
        volumeLido(resultado.volume);
    Gravador gravador({&dm->Conexao, &dm->ConexaoAnt});
    Ambiente amb{dm->Conexao, &dm->ConexaoAnt, exercicio, gravador};
    QTemporaryDir rascunho;
    for (const QString& pasta : {opcoes.pastaPdf, opcoes.pastaSql})
        if (!pasta.isEmpty())
            QDir().mkpath(pasta);
    for (const Caso& caso : Casos(opcoes.codigos, opcoes.pulados, opcoes.meses)) {
        const QString pdf = (opcoes.pastaPdf.isEmpty() ? rascunho.path() : opcoes.pastaPdf) + QLatin1Char('/')
            + caso.arquivo() + QStringLiteral(".pdf");
        try {
            resultado.medidas << medeCaso(amb, caso, opcoes, pdf);
        } catch (const platform::Error& e) {
            Medida falha;
            falha.caso = caso;
            falha.erro = TextoErro(e, FormaTexto::Linha);
            resultado.medidas << falha;
        }
        if (pronta)
            pronta(resultado.medidas.last());
    }
    dm = nullptr;
    return resultado;
}

} // namespace bench
