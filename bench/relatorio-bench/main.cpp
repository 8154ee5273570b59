// morva-relatorio-bench: times every report of the annex catalogue (each
// TC-01 variant apart), the regional tables (each ANEXO-EXTRA kind apart)
// and the LC 101 tables on demo installations at several scales, for March
// and for "13 - Anual" (December for the tables that take a month of the
// year), against the database's own time for the same statements and the
// engine's layout and painting, with each run's memory peak and, for long
// reports, the time from the click to the first page of the preview on
// screen (results in RESULTS.md). Not a test: run it by hand on a Release
// build.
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
// ends. With --preview-pages it shows the preview (the one window it lets
// show): offscreen by default, on a display with QT_QPA_PLATFORM=xcb. --statements writes each case's statements, parameters in place, as
// an isql script (SET PLAN, SET STATS) into DIR/<report>_<month>.sql.

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

#include "../common/Demo.h"
#include "../common/Processo.h"
#include "comando.h"
#include "saida.h"
#include "Medicao.h"
#include "Tabelas.h"
#include "platform/errors.h"
#include "platform/report/preview.h"

namespace {

using cli::falha;
using cli::saida;

QList<int> meses(const QString& lista)
{
    QList<int> m;
    for (const QString& t : lista.split(QLatin1Char(','), Qt::SkipEmptyParts))
        m << t.toInt();
    return m;
}

int mede(cli::Comando<QApplication>& app, const QStringList& argumentos)
{
    QCommandLineParser parser;
    parser.addOptions({{"program-dir", QString::fromUtf8("Pasta da instalação."), "pasta"},
                       {"report", QString::fromUtf8("Somente este relatório (pode repetir)."), QString::fromUtf8("código")},
                       {"skip", QString::fromUtf8("Deixa este relatório de fora (pode repetir)."), QString::fromUtf8("código")},
                       {"months", QString::fromUtf8("Meses (13: o ano todo)."), "lista", "03,13"},
                       {"passes", QString::fromUtf8("Execuções por caso (fica a mais rápida)."), "n", "3"},
                       {"pdf-dir", QString::fromUtf8("Guarda os arquivos PDF nesta pasta."), "pasta"},
                       {"preview-pages", QString::fromUtf8("Abre a visualização dos casos com esta quantidade de "
                                                           "páginas ou mais."), "n", "0"},
                       {"statements", QString::fromUtf8("Grava os comandos de cada caso como um script do isql "
                                                        "nesta pasta."), "pasta"}});
    app.processa(parser, argumentos);
    bench::OpcoesMedicao opcoes;
    opcoes.pastaPrograma = parser.value("program-dir");
    opcoes.codigos = parser.values("report");
    opcoes.pulados = parser.values("skip");
    opcoes.meses = meses(parser.value("months"));
    opcoes.passes = parser.value("passes").toInt();
    opcoes.pastaPdf = parser.value("pdf-dir");
    opcoes.paginasPreview = parser.value("preview-pages").toInt();
    opcoes.pastaSql = parser.value("statements");
    // The preview is what it measures: that window shows (every command
    // forbids windows), and no other.
    if (opcoes.paginasPreview > 0)
        cli::PermiteJanela(app, [](const QWidget& janela) {
            return qobject_cast<const platform::report::PreviewDialog*>(&janela) != nullptr;
        });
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
        return falha(e);
    }
}

int conduz(cli::Comando<QApplication>& app, const QStringList& argumentos)
{
    QCommandLineParser parser;
    parser.addOptions({{"work", QString::fromUtf8("Pasta das instalações de demonstração e das saídas."), "pasta"},
                       {"scales", QString::fromUtf8("Escalas da demonstração."), "lista", "1,10,100"},
                       {"months", QString::fromUtf8("Meses (13: o ano todo)."), "lista", "03,13"},
                       {"passes", QString::fromUtf8("Execuções por caso (fica a mais rápida)."), "n", "3"},
                       {"passes-large", QString::fromUtf8("Execuções por caso nas escalas de 300 ou mais."), "n", "1"},
                       {"report", QString::fromUtf8("Somente este relatório (pode repetir; padrão: todos)."),
                        QString::fromUtf8("código")},
                       {"skip", QString::fromUtf8("Deixa este relatório de fora (pode repetir)."),
                        QString::fromUtf8("código")},
                       {"tag", QString::fromUtf8("Nome desta rodada: suas medidas vão para "
                                                 "PASTA/medidas-NOME-scaleN.tsv."), "nome", "run"},
                       {"tables-only", QString::fromUtf8("Não mede nada: imprime as tabelas das medidas guardadas "
                                                         "com este nome.")},
                       {"pdf-dir", QString::fromUtf8("Guarda cada PDF em PASTA/scaleN/."), "pasta"},
                       {"preview-pages", QString::fromUtf8("Abre também a visualização dos casos com esta quantidade "
                                                           "de páginas ou mais (0: nunca)."), "n", "1000"},
                       {"output", QString::fromUtf8("Grava também as tabelas neste arquivo."), "arquivo"}});
    app.processa(parser, argumentos);
    if (!parser.isSet("work"))
        return falha(QString::fromUtf8("falta a opção --work"));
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
            rodada.segundosDemo = parser.isSet("tables-only") ? bench::SegundosDemo(pasta)
                                                              : bench::InstalacaoDemo(morvaDemo, pasta, rodada.escala);
            QTextStream(stderr) << QString::fromUtf8("escala ") << rodada.escala << Qt::endl;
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
                    QTextStream(stderr) << QString::fromUtf8("a medição da escala %1 terminou com o código %2; ficam os "
                                                             "casos que ela concluiu")
                                               .arg(rodada.escala)
                                               .arg(r.codigo)
                                        << Qt::endl;
            }
            rodada.medicao = bench::DeLinhas(bench::LeTexto(tsv));
            tabelas += bench::TabelaEscala(rodada);
            rodadas << rodada;
        }
    } catch (const platform::Error& e) {
        return falha(e);
    }
    const QString relatorio = QStringLiteral("### Volume\n\n") + bench::TabelaVolume(rodadas)
        + QStringLiteral("\n### Targets\n\n") + bench::TabelaMetas(rodadas)
        + QStringLiteral("### Memory and the first page (reports of 100 pages or more)\n\n")
        + bench::TabelaMemoria(rodadas, 100)
        + QStringLiteral("### Full counts\n\n") + bench::TabelaVarreduras(rodadas)
        + QStringLiteral("### Against one grouped scan\n\n") + bench::TabelaVarreduraAgrupada(rodadas)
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
    return cli::Executa<QApplication>(argc, argv, [](cli::Comando<QApplication>& app) { return cli::ConduzOuMede(app, mede, conduz); });
}
