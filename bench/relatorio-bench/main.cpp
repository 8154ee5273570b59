// morva-relatorio-bench: times every report of the annex catalogue (each
// TC-01 variant apart), the regional tables (each ANEXO-EXTRA kind apart)
// and the LC 101 tables on demo installations at several scales, for March
// and for "13 - Anual" (December for the tables that take a month of the
// year), against the database's own time for the same statements and the
// engine's layout and painting (results in RESULTS.md). Not a test: run it
// by hand on a Release build.
//
//   morva-relatorio-bench --work DIR [--scales 1,10,100[,300,1000]] [--months 03,13]
//                         [--passes N] [--passes-large N] [--report CODE]... [--skip CODE]...
//                         [--pdf-dir DIR] [--preview-pages N] [--output FILE]
//                         [--tag NAME] [--tables-only]
//
// For each scale it builds (once) a demo installation DIR/scaleN with
// morva-demo (scales 300 and 1000 only when named), then runs a measuring
// child of its own on it and prints the tables; --output also writes them to
// FILE; --pdf-dir keeps every PDF as DIR/scaleN/<report>_<month>.pdf (for
// bench/relatorio-textos.sh). The measures of each scale are kept in
// DIR/medidas-TAG-scaleN.tsv; --tables-only prints the tables of measures
// taken before (two builds measured scale by scale, in turn, each under its
// own tag).
//
//   morva-relatorio-bench measure --program-dir DIR [--report CODE]... [--skip CODE]... [--months 03,13]
//                         [--passes N] [--pdf-dir DIR] [--preview-pages N] [--statements DIR]
//
// is the measuring child; it prints tab-separated lines, one per case as it
// ends. --statements writes each case's statements, parameters in place, as
// an isql script (SET PLAN, SET STATS) into DIR/<report>_<month>.sql.

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

#include <algorithm>

#include "../common/Demo.h"
#include "../common/Processo.h"
#include "../common/saida.h"
#include "Medicao.h"
#include "Tabelas.h"
#include "platform/errors.h"

namespace {

using bench::falha;
using bench::saida;


QList<int> meses(const QString& lista)
{
    QList<int> m;
    for (const QString& t : lista.split(QLatin1Char(','), Qt::SkipEmptyParts))
        m << t.toInt();
    return m;
}

int mede(const QStringList& argumentos)
{
    QCommandLineParser parser;
    parser.addOptions({{"program-dir", "Installation folder.", "dir"},
                       {"report", "Only this report code (repeatable).", "code"},
                       {"skip", "Leave this report code out (repeatable).", "code"},
                       {"months", "Months (13: whole year).", "list", "03,13"},
                       {"passes", "Runs per case (fastest kept).", "n", "3"},
                       {"pdf-dir", "Keep the PDF files here.", "dir"},
                       {"preview-pages", "Open the preview of cases of this many pages or more.", "n", "0"},
                       {"statements", "Write each case's statements as an isql script into this folder.", "dir"}});
    parser.process(argumentos);
    bench::OpcoesMedicao opcoes;
    opcoes.pastaPrograma = parser.value("program-dir");
    opcoes.codigos = parser.values("report");
    opcoes.pulados = parser.values("skip");
    opcoes.meses = meses(parser.value("months"));
    opcoes.passes = parser.value("passes").toInt();
    opcoes.pastaPdf = parser.value("pdf-dir");
    opcoes.paginasPreview = parser.value("preview-pages").toInt();
    opcoes.pastaSql = parser.value("statements");
    try {
        bench::MedeInstalacao(opcoes, [](const bench::Medida& m) {
            saida() << bench::LinhaMedida(m) << Qt::flush;
            QTextStream(stderr) << "  " << m.caso.nome() << ' ' << m.caso.textoMes() << ": "
                                << (m.erro.isEmpty() ? QString::number(double(m.rapidaNs) / 1e6, 'f', 1) + " ms"
                                                     : m.erro)
                                << Qt::endl;
        }, [](const QMap<QString, qint64>& volume) { saida() << bench::LinhaVolume(volume) << Qt::flush; });
        return 0;
    } catch (const platform::Error& e) {
        return falha(e.message());
    }
}

int conduz(const QStringList& argumentos)
{
    QCommandLineParser parser;
    parser.addOptions({{"work", "Folder of the demo installations and outputs.", "dir"},
                       {"scales", "Demo scales.", "list", "1,10,100"},
                       {"months", "Months (13: whole year).", "list", "03,13"},
                       {"passes", "Runs per case (fastest kept).", "n", "3"},
                       {"passes-large", "Runs per case at scales of 300 and more.", "n", "1"},
                       {"report", "Only this report code (repeatable; default: every report).", "code"},
                       {"skip", "Leave this report code out (repeatable).", "code"},
                       {"tag", "Name of this run: its measures go to WORK/medidas-TAG-scaleN.tsv.", "name", "run"},
                       {"tables-only", "Measure nothing: print the tables of the measures kept under this tag."},
                       {"pdf-dir", "Keep every PDF under DIR/scaleN/.", "dir"},
                       {"preview-pages", "Also open the preview of cases of this many pages or more (0: never).", "n",
                        "1000"},
                       {"output", "Also write the tables to this file.", "file"}});
    parser.addHelpOption();
    parser.process(argumentos);
    if (!parser.isSet("work"))
        return falha(QStringLiteral("missing --work"));
    const QString trabalho = QDir(parser.value("work")).absolutePath();
    QDir().mkpath(trabalho);
    const QString aqui = QCoreApplication::applicationDirPath();
    const QString morvaDemo = aqui + QStringLiteral("/../tools/morva-demo");
    const QString euMesmo = QCoreApplication::applicationFilePath();

    QList<bench::Rodada> rodadas;
    QString tabelas;
    try {
        for (const QString& e : parser.value("scales").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bench::Rodada rodada;
            rodada.escala = e.toInt();
            const QString pasta = trabalho + QStringLiteral("/scale%1").arg(rodada.escala);
            if (!parser.isSet("tables-only"))
                rodada.segundosDemo = bench::InstalacaoDemo(morvaDemo, pasta, rodada.escala);
            else
                rodada.segundosDemo = bench::LeTexto(pasta + QStringLiteral(".seconds")).trimmed().toDouble();
            QTextStream(stderr) << "scale " << rodada.escala << Qt::endl;
            QStringList filho{QStringLiteral("measure"), QStringLiteral("--program-dir"), pasta,
                              QStringLiteral("--months"), parser.value("months"), QStringLiteral("--passes"),
                              parser.value(rodada.escala >= 300 ? "passes-large" : "passes"),
                              QStringLiteral("--preview-pages"), parser.value("preview-pages")};
            for (const char* opcao : {"report", "skip"})
                for (const QString& codigo : parser.values(QLatin1String(opcao)))
                    filho << QStringLiteral("--") + QLatin1String(opcao) << codigo;
            if (parser.isSet("pdf-dir"))
                filho << QStringLiteral("--pdf-dir")
                      << QDir(parser.value("pdf-dir")).absoluteFilePath(QStringLiteral("scale%1").arg(rodada.escala));
            const QString tsv =
                trabalho + QStringLiteral("/medidas-%1-scale%2.tsv").arg(parser.value("tag")).arg(rodada.escala);
            if (!parser.isSet("tables-only")) {
                const bench::ResultadoProcesso r = bench::Executa(euMesmo, filho, tsv);
                if (r.codigo != 0)
                    QTextStream(stderr) << "measuring child of scale " << rodada.escala << " ended with " << r.codigo
                                        << "; the cases it finished are kept" << Qt::endl;
            }
            rodada.medicao = bench::DeLinhas(bench::LeTexto(tsv));
            tabelas += bench::TabelaEscala(rodada);
            rodadas << rodada;
        }
    } catch (const platform::Error& e) {
        return falha(e.message());
    }
    const QString relatorio = QStringLiteral("### Volume\n\n") + bench::TabelaVolume(rodadas)
        + QStringLiteral("\n### Targets\n\n") + bench::TabelaMetas(rodadas)
        + QStringLiteral("### Growth\n\n") + bench::TabelaCrescimento(rodadas)
        + QStringLiteral("### Per scale\n\n") + tabelas;
    saida() << relatorio << Qt::flush;
    if (parser.isSet("output"))
        bench::GravaTexto(parser.value("output"), relatorio);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList argumentos = app.arguments();
    if (argumentos.size() > 1 && argumentos[1] == QLatin1String("measure")) {
        QStringList semModo = argumentos;
        semModo.removeAt(1);
        return mede(semModo);
    }
    return conduz(argumentos);
}
