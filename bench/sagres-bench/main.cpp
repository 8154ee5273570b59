// morva-sagres-bench: measures the monthly SAGRES export against the
// database's own time for the same queries (see bench/RESULTS.md).
//
//   morva-sagres-bench --work DIR [--scales 1,10,100] [--months 01,03]
//                      [--repeat N] [--harness-runs N] [--report FILE]
//                      [--checksums FILE]
//
// For each scale it builds (once) a demo installation DIR/scaleN with
// morva-demo (scales 300 and 1000 only when asked for), then for each month
// runs morva-sagres several times (whole-run wall time, the median and the
// first, and peak) and a measuring child of its own (per file: first and
// fastest export time, rows, bytes, peak memory, MD5, the same queries in the
// database alone). The tables go to standard output and, with --report, to
// FILE; --checksums writes the MD5 of every file of every run.
//
//   morva-sagres-bench measure --program-dir DIR --ref MM --out DIR [--repeat N]
//
// is the measuring child; it prints tab-separated lines.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>

#include "Medicao.h"
#include "../common/Demo.h"
#include "../common/Processo.h"
#include "Relatorio.h"
#include "platform/errors.h"

#include "comando.h"
#include "saida.h"

namespace {

using cli::saida;

using cli::falha;

// The measuring child. It reads its options (entity 1, unit 1101 and 21 repetitions unless given),
// measures one installation and month with MedeExecucao, and prints the result as the
// tab-separated lines EmLinhas makes. A platform::Error ends it with the exit code falha gives,
// which the driver checks.
int mede(cli::Comando<QCoreApplication>& app, const QStringList& argumentos)
{
    QCommandLineParser parser;
    parser.addOptions({{"program-dir", QString::fromUtf8("Pasta da instalação."), "pasta"},
                       {"ref", QString::fromUtf8("Mês de 01 a 12."), "mm"},
                       {"out", QString::fromUtf8("Pasta de saída."), "pasta"},
                       {"entity", QString::fromUtf8("Código da entidade."), "e", "1"},
                       {"unit", QString::fromUtf8("Código da unidade orçamentária."), "u", "1101"},
                       {"repeat", QString::fromUtf8("Repetições (fica a mais rápida)."), "n", "21"}});
    app.processa(parser, argumentos);
    bench::OpcoesMedicao opcoes;
    opcoes.pastaPrograma = parser.value("program-dir");
    opcoes.referencia = parser.value("ref");
    opcoes.saida = parser.value("out");
    opcoes.empresa = parser.value("entity");
    opcoes.unidade = parser.value("unit");
    opcoes.repeticoes = parser.value("repeat").toInt();
    try {
        // The flush puts every line out before the child returns.
        saida() << bench::EmLinhas(bench::MedeExecucao(opcoes)) << Qt::flush;
        return 0;
    } catch (const platform::Error& e) {
        return falha(e);
    }
}

// The driver. For each scale and month it runs the plain morva-sagres several times, then this
// same program in measure mode, and gathers the tables. The report is printed only after every run
// has succeeded.
int conduz(cli::Comando<QCoreApplication>& app, const QStringList& argumentos)
{
    QCommandLineParser parser;
    parser.addOptions({{"work", QString::fromUtf8("Pasta das instalações e das saídas."), "pasta"},
                       {"scales", QString::fromUtf8("Escalas da demonstração."), "lista", "1,10,100"},
                       {"months", QString::fromUtf8("Meses de referência."), "lista", "01,03"},
                       {"repeat", QString::fromUtf8("Repetições por execução (fica a mais rápida)."), "n", "21"},
                       {"harness-runs", QString::fromUtf8("Execuções simples do morva-sagres por escala e mês (fica a "
                                                          "mediana)."), "n", "5"},
                       {"report", QString::fromUtf8("Grava também as tabelas neste arquivo."), "arquivo"},
                       {"checksums", QString::fromUtf8("Grava neste arquivo o MD5 de cada arquivo gerado."), "arquivo"}});
    app.processa(parser, argumentos);
    // Every installation and output goes under --work, so there is no default.
    if (!parser.isSet("work"))
        return falha(QString::fromUtf8("falta a opção --work"));
    const QString trabalho = QDir(parser.value("work")).absolutePath();
    QDir().mkpath(trabalho);
    // The tools are found relative to this program's own folder (../tools/morva-demo,
    // ../cli/morva-sagres). euMesmo re-runs this very binary as the measuring child.
    const QString aqui = QCoreApplication::applicationDirPath();
    const QString morvaDemo = aqui + QStringLiteral("/../tools/morva-demo");
    const QString harness = aqui + QStringLiteral("/../cli/morva-sagres");
    const QString euMesmo = QCoreApplication::applicationFilePath();

    QList<bench::Rodada> rodadas;
    QList<bench::Geracao> geracoes;
    QString tabelas;
    try {
        for (const QString& e : parser.value("scales").split(QLatin1Char(','))) {
            const int escala = e.toInt();
            const QString pasta = trabalho + QStringLiteral("/scale%1").arg(escala);
            // The time InstalacaoDemo returns is kept as Geracao::segundos, which the report reads
            // as negative for an installation built before.
            geracoes << bench::Geracao{escala, bench::InstalacaoDemo(morvaDemo, pasta, escala)};
            for (const QString& mes : parser.value("months").split(QLatin1Char(','))) {
                QTextStream(stderr) << QString::fromUtf8("escala ") << escala << QString::fromUtf8(" mês ") << mes
                                    << Qt::endl;
                bench::Rodada rodada;
                rodada.escala = escala;
                rodada.referencia = mes;
                const QString base = QStringLiteral("%1/out-s%2-m%3").arg(trabalho).arg(escala).arg(mes);
                // At least one run, so first() and at(size/2) below always have an element:
                // harness-runs 0 or a non-number still gives 1.
                rodada.harnessVezes = std::max(1, parser.value("harness-runs").toInt());
                QList<bench::ResultadoProcesso> execucoes;
                for (int vez = 0; vez < rodada.harnessVezes; ++vez)
                    execucoes << bench::Executa(harness,
                                                {QStringLiteral("--program-dir"), pasta, QStringLiteral("--ref"), mes,
                                                 QStringLiteral("--entity"), QStringLiteral("1"),
                                                 QStringLiteral("--unit"), QStringLiteral("1101"),
                                                 QStringLiteral("--out"), base + QStringLiteral("-harness")},
                                                base + QStringLiteral("-harness.txt"));
                // The first run's time is taken before the sort reorders the list.
                rodada.harnessPrimeiroNs = execucoes.first().paredeNs;
                std::sort(execucoes.begin(), execucoes.end(),
                          [](const auto& a, const auto& b) { return a.paredeNs < b.paredeNs; });
                // Median by wall time. With 5 runs, index 2 is the third fastest; with 4 runs,
                // index 2 is the slower of the middle pair.
                rodada.harness = execucoes.at(execucoes.size() / 2);
                // Each file line the harness printed contains ".txt ", so this count is the number
                // of files it reported. 0 means it stopped before the files.
                rodada.arquivosHarness = int(bench::LeTexto(base + QStringLiteral("-harness.txt")).count(QStringLiteral(".txt ")));
                // The child gets no --entity or --unit, so its defaults 1 and 1101 match what the
                // harness runs were given.
                rodada.medidor = bench::Executa(euMesmo,
                                                {QStringLiteral("measure"), QStringLiteral("--program-dir"), pasta,
                                                 QStringLiteral("--ref"), mes, QStringLiteral("--out"), base,
                                                 QStringLiteral("--repeat"), parser.value("repeat")},
                                                base + QStringLiteral(".tsv"));
                // A failed child aborts the whole bench through the catch below.
                if (rodada.medidor.codigo != 0)
                    throw platform::Error(
                        QString::fromUtf8("a medição falhou: escala %1, mês %2").arg(escala).arg(mes));
                // The child's lines come back through base.tsv and are parsed into the Medicao.
                rodada.medicao = bench::DeLinhas(bench::LeTexto(base + QStringLiteral(".tsv")));
                // Per-file tables build up in run order (scale, then month) and go last in the
                // report.
                tabelas += bench::TabelaArquivos(rodada);
                rodadas << rodada;
            }
        }
    } catch (const platform::Error& e) {
        // Returning here skips the report, so the runs already measured are not printed.
        return falha(e);
    }
    // The sections come in this order: summary with growth between scales, growth per file, then
    // the per-file tables.
    const QString relatorio = QStringLiteral("### Summary\n\n") + bench::Resumo(rodadas, geracoes)
        + QStringLiteral("\n### Growth per file\n\n") + bench::CrescimentoPorArquivo(rodadas)
        + QStringLiteral("### Per file\n\n") + tabelas;
    saida() << relatorio << Qt::flush;
    // The report file gets exactly the text written to standard output.
    if (parser.isSet("report"))
        bench::GravaTexto(parser.value("report"), relatorio);
    if (parser.isSet("checksums"))
        bench::GravaTexto(parser.value("checksums"), bench::Somas(rodadas));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return cli::Executa<QCoreApplication>(argc, argv, [](cli::Comando<QCoreApplication>& app) { return cli::ConduzOuMede(app, mede, conduz); });
}
