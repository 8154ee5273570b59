// morva-relatorio-bench: times every report of the catalogue's table on
// demo installations (one per scale), for March and for "13 - Anual", each
// option variant apart, from the click's checks to the PDF written. Prints
// a Markdown table (results in RESULTS.md). Not a test: run it by hand.
//
//   morva-relatorio-bench --install NAME=DIR [--install NAME=DIR]... [--passes N] [--report CODE]...

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

#include "core/uRetornaCaminho.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "reports/uDespachoAnexos.h"
#include "reports/uExecutaRelatorio.h"
#include "reports/uPeriodoAnexos.h"
#include "reports/uTabelaRelatorios.h"

#include "../common/comando.h"
#include "../common/saida.h"

namespace {

struct Caso {
    QString codigo;
    QString variante;   // empty: the report has no variants
    int mes;
};

// Every report of the table, or those of `codigos` when given; a report
// that needs a month of the year runs for March only.
std::vector<Caso> casos(const QStringList& codigos)
{
    std::vector<Caso> out;
    for (const reports::LinhaRelatorio& l : reports::TabelaRelatorios())
        for (int mes : {3, reports::kLinhaAnual}) {
            if ((!codigos.isEmpty() && !codigos.contains(l.codigo, Qt::CaseInsensitive)) ||
                (l.exigeMes12 && mes == reports::kLinhaAnual))
                continue;
            if (l.codigo == QLatin1String("TC-01"))
                for (const char* v : {"0", "1", "2"})
                    out.push_back({l.codigo, QString::fromLatin1(v), mes});
            else
                out.push_back({l.codigo, {}, mes});
        }
    return out;
}

// Milliseconds of one run.
double roda(platform::Connection& conexao, const Caso& caso, const QString& mexer, const QString& pdf)
{
    const reports::LinhaRelatorio* linha = reports::RelatorioPorCodigo(caso.codigo);
    reports::PedidoAnexo pedido;
    pedido.item = linha->item;
    pedido.linhaMes = caso.mes;
    pedido.caixaEntidadeVisivel = true;
    pedido.inicio = reports::InicioDoMes(caso.mes, mexer);
    pedido.fim = reports::FimDoPeriodo(caso.mes, pedido.inicio, mexer);
    QElapsedTimer t;
    t.start();
    const reports::Despacho d = reports::DespachaAnexo(pedido);
    if (d.acao != reports::Despacho::Roda)
        throw platform::Error(QStringLiteral("%1 refused: %2").arg(caso.codigo, d.mensagem));
    reports::SaidaRelatorio saida;
    saida.arquivoPdf = pdf;
    saida.usaDialogo = false;
    if (!caso.variante.isEmpty())
        saida.opcoes.insert(QStringLiteral("variante"), caso.variante);
    reports::ExecutaRelatorio(d, pedido, conexao, QString(), saida);
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    bench::Comando<QApplication> app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{"install", QString::fromUtf8("Instalação de demonstração NOME=PASTA (pode repetir)."),
                        "nome=pasta"},
                       {"passes", QString::fromUtf8("Execuções por caso (ficam a mais rápida e a mediana)."), "n", "5"},
                       {"report", QString::fromUtf8("Somente este relatório (pode repetir; padrão: todos)."),
                        QString::fromUtf8("código")}});
    parser.addHelpOption();
    app.processa(parser);
    const int passes = std::max(1, parser.value("passes").toInt());
    platform::initFormatSettingsFromLocale();
    QTextStream out(stdout);
    out << "| installation | report | variant | month | fastest (ms) | median (ms) | PDF size (KiB) |\n"
        << "|---|---|---|---|---:|---:|---:|\n";
    QTemporaryDir pasta;
    for (const QString& install : parser.values("install")) {
        const int igual = install.indexOf(QLatin1Char('='));
        const QString nome = install.left(igual), dir = install.mid(igual + 1);
        qputenv("ZUNK_PROGRAM_DIR", QDir(dir).absolutePath().toLocal8Bit());
        try {
            platform::Connection conexao;
            conexao.setCredentials(CredenciaisBanco());
            conexao.setDatabase(RetornaCaminho("B") + "ZUNK" + AnoExercicio() + ".FDB");
            conexao.open();
            const QString mexer = platform::firstRow(conexao, "SELECT MEXER FROM CADCLI").value("MEXER").toString().trimmed();
            for (const Caso& caso : casos(parser.values("report"))) {
                const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
                std::vector<double> tempos;
                for (int i = 0; i < passes; ++i)
                    tempos.push_back(roda(conexao, caso, mexer, pdf));
                std::sort(tempos.begin(), tempos.end());
                out << "| " << nome << " | " << caso.codigo << " | " << (caso.variante.isEmpty() ? "-" : caso.variante)
                    << " | " << (caso.mes == reports::kLinhaAnual ? "13 - Anual" : "03") << " | "
                    << QString::number(tempos.front(), 'f', 1) << " | " << QString::number(tempos[tempos.size() / 2], 'f', 1)
                    << " | " << QFileInfo(pdf).size() / 1024 << " |\n";
                out.flush();
            }
        } catch (const platform::Error& e) {
            return bench::falha(nome + QStringLiteral(": ") + TextoErro(e));
        }
    }
    return 0;
}
