// morva-lc101: runs a table of the LC 101 selector without a window and
// writes it into a PDF file instead of the preview, as a click on its item
// with the month chosen. The personnel-expense table then runs the step of
// its preview's closing (April, August and December keep "LC101_DP" + month +
// ".XML"; the work file is deleted). Prints every message the run shows.
//
//   morva-lc101 --program-dir DIR --report RCL|DTP --ref MM --out FILE.pdf [--passes N]
//   morva-lc101 --list
//
// --passes N runs the table N times and prints the fastest and the median
// time in milliseconds (the benchmark of RESULTS.md).
//
// Exit statuses as every command's (cli/common/saida.h, listed by --help):
// a previous exercise's database that is there but cannot be opened is "no
// database" (2). Messages are in Portuguese; a failure to start is told on
// standard error as the program tells it. A previous exercise's database
// that is missing is only warned of, as the program does: the table then
// holds the typed amounts of the previous year.

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "core/uDm.h"
#include "core/uMeses.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "core/uRetornaCaminho.h"
#include "reports/uDm_Anexo10.h"
#include "reports/uDm_Relatorio.h"
#include "reports/uExecutaLC101.h"

#include "Argumentos.h"
#include "PastaDaExecucao.h"
#include "comando.h"
#include "inicio.h"
#include "SaidaNaoLida.h"
#include "saida.h"

namespace {

using cli::falha;
using cli::saida;

int lista()
{
    for (const reports::ItemLC101& i : reports::ItensLC101())
        saida() << i.codigo << '\t' << QString::fromUtf8(i.anexo) << " - " << QString::fromUtf8(i.demonstrativo)
                << Qt::endl;
    return 0;
}

// The files of the data folder the table writes besides its PDF: the
// personnel-expense table's line file, its work copy and the table kept for
// the month.
QStringList arquivosDaTabela(int item, int mes)
{
    if (QLatin1String(reports::ItensLC101()[size_t(item)].codigo) != QLatin1String("DTP"))
        return {};
    QString pasta;
    try {
        pasta = CaminhoDoTipo(QStringLiteral("D"));
    } catch (const platform::Error&) {
        return {};   // the start-up tells what is wrong with ZUNK.INI
    }
    QStringList arquivos = {pasta + reports::Tdm_Anexo10::kArquivo, pasta + reports::Tdm_Anexo10::kArquivoTrabalho};
    if (const QString guardado = reports::Tdm_Anexo10::ArquivoGuardado(mes); !guardado.isEmpty())
        arquivos << pasta + guardado;
    return arquivos;
}

} // namespace

int executa(cli::Comando<QApplication>& app)
{
    QCommandLineParser parser;
    parser.addOptions({
        {"program-dir", QString::fromUtf8("Pasta do programa (onde fica o ZUNK.INI)."), "pasta"},
        {"report", QString::fromUtf8("RCL ou DTP (veja --list)."), QString::fromUtf8("código")},
        {"ref", QString::fromUtf8("Mês de referência, 01 a 12."), "mm"},
        {"out", QString::fromUtf8("Arquivo PDF a gravar."), "arquivo.pdf"},
        {"passes", QString::fromUtf8("Execuções da tabela; imprime o tempo mais rápido e a mediana."), "n"},
        {"list", QString::fromUtf8("Lista as tabelas.")},
    });
    app.processa(parser);
    if (parser.isSet("list"))
        return lista();
    for (const char* obrigatorio : {"program-dir", "report", "ref", "out"})
        if (!parser.isSet(obrigatorio))
            return falha(QString::fromUtf8("falta a opção --%1").arg(obrigatorio));
    const int item = reports::ItemLC101PorCodigo(parser.value("report"));
    if (item < 0)
        return falha(QString::fromUtf8("relatório desconhecido: %1 (veja --list)").arg(parser.value("report")));
    bool ok = false;
    const int mes = parser.value("ref").toInt(&ok);
    if (!ok || mes < 1 || mes > 12)
        return falha(QString::fromUtf8("--ref deve ser um mês de 01 a 12"));
    const int passes = int(cli::NumeroDaOpcao(parser, "passes", 1, std::numeric_limits<int>::max(), 1));
    cli::ExigeArquivoComum(parser.value("out"));

    cli::UsaInstalacao(parser.value("program-dir"));
    cli::ExigeSaidas({parser.value("out")}, platform::ContentKind::Pdf, arquivosDaTabela(item, mes));
    cli::ImprimeCaixas();

    try {
        auto modulo = std::make_unique<Tdm>();
        dm = modulo.get();
        cli::AbreConexaoPrincipal(*modulo);
        reports::SaidaLC101 destino;
        destino.arquivoPdf = QFileInfo(parser.value("out")).absoluteFilePath();
        destino.pastaModelos = reports::PastaModelosInstalacao();
        const cli::PastaDaExecucao pasta(QFileInfo(destino.arquivoPdf).path());
        const QString mesRef = QStringLiteral("%1 - ").arg(mes, 2, 10, QLatin1Char('0')) + NomeMes(mes);
        std::vector<double> tempos;
        for (int i = 0; i < passes; ++i) {
            QElapsedTimer relogio;
            relogio.start();
            reports::ExecutaLC101(item, mesRef, dm->Conexao, &dm->ConexaoAnt, destino);
            tempos.push_back(relogio.nsecsElapsed() / 1e6);
        }
        saida() << reports::ItensLC101()[item].codigo << ' ' << mesRef << ' ' << destino.arquivoPdf << Qt::endl;
        if (parser.isSet("passes")) {
            std::sort(tempos.begin(), tempos.end());
            saida() << QString::fromUtf8("mais rápida %1 ms, mediana %2 ms, %3 execuções")
                           .arg(platform::FormatFloat(QStringLiteral("0.0"), tempos.front()),
                                platform::FormatFloat(QStringLiteral("0.0"), tempos[tempos.size() / 2]))
                           .arg(passes)
                    << Qt::endl;
        }
        return 0;
    } catch (const platform::Error& e) {
        return falha(e);   // kRecusado, or "no database" for the previous exercise's
    }
}

int main(int argc, char** argv)
{
    return cli::Executa<QApplication>(argc, argv, executa);
}
