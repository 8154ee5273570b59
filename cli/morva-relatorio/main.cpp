// morva-relatorio: runs a report of the annex catalogue without a window,
// through the same checks as a click on its item, and writes the report into
// a PDF file instead of the preview. Prints every message the catalogue
// would show.
//
//   morva-relatorio --program-dir DIR --report CODE
//                   (--ref MM | --start DD/MM/YYYY --end DD/MM/YYYY)
//                   [--entity E] [--option NAME=VALUE]... --out FILE.pdf
//   morva-relatorio --list
//
// --ref 01..12 or 13 ("13 - Anual") fills the period as the month list does;
// --start/--end type a period (with --ref they replace the month's dates).
// Without a month and a whole period the catalogue's own check refuses, as
// on screen ("Especifique um Periodo ou Escolha o Mês de Referência!").
// --entity: "00" consolidated (default), an entity number, or "U" followed
// by a five-digit audit-unit code; only the reports whose screen shows the
// entity box take another one (TC-15), the others refuse it (exit 2). A
// second report of the run (the TC-15 term) is written beside FILE with
// "-2" before ".pdf", a file held to the rules of FILE and listed after it.
// Options in place of the option dialogs (OpcoesRelatorio.cpp): TC-01
// variante=0|1|2; TC-17 processar=0|1 ("Só Inscrição" / "Inscrição e Baixa",
// default 1); TC-18 oficio=NUMBER (a digit first, then digits, "/", "-" or
// "."), data=DD/MM/YYYY (default today), destinatario=TEXT ("\n" between
// lines), timbrado=S|N (S: letterhead paper, nothing printed at the top;
// default S); EXTRATO (the bank statement, over the period) conta=ACCOUNT or
// banco=BANK (default: all accounts), ordem=Cheque|Valor, caixa=S|N (S: no
// cash accounts), descontos=S|N (S: no discount entries), quebra=S|N (S: a
// page per account). A name the report does not take, or a value its option
// does not, is a bad argument.
//
// The regional tables take --ref 01..12: TABELA-I, TABELA-II, TABELA-III
// (the tender-process grid of the data folder, created empty when missing)
// and ANEXO-EXTRA (--option tipo=0 budget, 1 extra-budgetary, 2 carried
// over; default 0).
// Codes without options: FP-I, FP-II (pension fund), TC217-IVA ... TC217-IVD,
// TC217-VA, TC217-VB (restos a pagar, month needed) and TC217-XVI (month and
// the typed period).
//
// Exit statuses as every command's (cli/common/saida.h, listed by --help):
// 1 when the catalogue refused (its message is printed on standard output;
// an entity that does not exist on standard error) or the run refused or
// failed (EXTRATO without movement in its period, a PDF the system does not
// take); 2 also for an unknown report, an entity for a report that takes
// none, an --option its report does not take or with a value it does not
// take. Messages are in Portuguese.

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

#include "core/uRetornaCaminho.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "reports/uDespachoAnexos.h"
#include "reports/uDm_Relatorio.h"
#include "reports/uExecutaRelatorio.h"
#include "reports/uPeriodoAnexos.h"
#include "reports/uTabelaRegionais.h"
#include "reports/uTabelaRelatorios.h"

#include "Argumentos.h"
#include "Entidade.h"
#include "OpcoesRelatorio.h"
#include "Periodo.h"
#include "PastaDaExecucao.h"
#include "comando.h"
#include "inicio.h"
#include "SaidaNaoLida.h"
#include "saida.h"

namespace {

using cli::falha;
using cli::saida;

QString necessidade(const reports::LinhaRelatorio& l)
{
    switch (l.necessidade) {
    case reports::Necessidade::Mes: return QStringLiteral("mês");
    case reports::Necessidade::MesEPeriodo: return QStringLiteral("mês e período");
    default: return l.exigeMes12 ? QStringLiteral("mês 01-12") : QStringLiteral("-");
    }
}

// A date of the period as the catalogue reads its fields (the regional
// short date); null when the text is none.
QDate dataDigitada(const QString& texto)
{
    QDate data;
    return platform::TryStrToDate(texto.trimmed(), data) ? data : QDate();
}

int lista()
{
    const auto& itens = reports::ItensCatalogo();
    for (const reports::LinhaRelatorio& l : reports::TabelaRelatorios()) {
        const int item = reports::ItemDoRelatorio(l.codigo);
        saida() << l.codigo << '\t' << item << '\t' << QString::fromUtf8(itens[item].anexo) << " - "
                << QString::fromUtf8(itens[item].demonstrativo) << '\t' << necessidade(l) << Qt::endl;
    }
    const auto& regionais = reports::ItensRegionais();
    for (const reports::RelatorioRegional& r : reports::RelatoriosRegionais()) {
        const int item = reports::ItemRegionalDoRelatorio(r.codigo);
        saida() << r.codigo << "\tR" << item << '\t' << QString::fromUtf8(regionais[item].anexo).trimmed() << " - "
                << QString::fromUtf8(regionais[item].demonstrativo) << "\tmês 01-12" << Qt::endl;
    }
    return 0;
}

// A regional table for the month of --ref, written into the PDF.
int regional(const reports::RelatorioRegional& r, platform::Connection& conexao, int mes,
             const QMap<QString, QString>& opcoes, const QString& pdf)
{
    if (mes < 1 || mes > 12)
        return falha(QStringLiteral("%1 pede --ref de 01 a 12").arg(r.codigo));
    std::unique_ptr<reports::TdmRelatorio> modulo = r.modulo(mes, opcoes, RetornaCaminho(QStringLiteral("D")));
    reports::PreparaModuloRegional(*modulo, &conexao, nullptr);
    modulo->ArquivoPdf = pdf;
    const cli::PastaDaExecucao pasta(QFileInfo(pdf).path());
    modulo->imprime();
    saida() << r.codigo << ' ' << QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')) << ' ' << pdf << Qt::endl;
    return 0;
}

} // namespace

int executa(cli::Comando<QApplication>& app)
{
    QCommandLineParser parser;
    parser.addOptions({
        {"program-dir", QString::fromUtf8("Pasta do programa (onde fica o ZUNK.INI)."), "pasta"},
        {"report", QString::fromUtf8("Código do relatório (TC-01 ...), veja --list."), QString::fromUtf8("código")},
        {"ref", QString::fromUtf8("Mês de referência: 01 a 12, ou 13 para o ano todo."), "mm"},
        {"start", QString::fromUtf8("Início de um período digitado."), "dd/mm/aaaa"},
        {"end", QString::fromUtf8("Fim de um período digitado."), "dd/mm/aaaa"},
        {"entity", QString::fromUtf8("00 (consolidado), o número de uma entidade, ou U + o código da unidade de "
                                     "auditoria (só nos relatórios que escolhem entidade: %1).")
                       .arg(reports::RelatoriosComEntidade().join(QStringLiteral(", "))), "e"},
        {"option", QString::fromUtf8("Opção do relatório NOME=VALOR (%1).").arg(cli::AjudaOpcoesRelatorio()),
         "nome=valor"},
        {"out", QString::fromUtf8("Arquivo PDF a gravar."), "arquivo.pdf"},
        {"list", QString::fromUtf8("Lista os relatórios da tabela.")},
    });
    app.processa(parser);
    if (parser.isSet("list"))
        return lista();
    for (const char* obrigatorio : {"program-dir", "report", "out"})
        if (!parser.isSet(obrigatorio))
            return falha(QString::fromUtf8("falta a opção --%1").arg(obrigatorio));
    cli::ExigeArquivoComum(parser.value("out"));
    // A typed period is checked before the database is opened.
    const QDate inicio = cli::DataDaOpcao(parser, "start");
    const QDate fim = cli::DataDaOpcao(parser, "end");
    cli::ExigePeriodo(inicio, fim);
    const reports::RelatorioRegional* tabelaRegional = reports::RelatorioRegionalPorCodigo(parser.value("report"));
    const reports::LinhaRelatorio* relatorio = reports::RelatorioPorCodigo(parser.value("report"));
    if (!relatorio && !tabelaRegional)
        return falha(QString::fromUtf8("relatório desconhecido: %1 (veja --list)").arg(parser.value("report")));

    cli::UsaInstalacao(parser.value("program-dir"));
    cli::ExigeSaidas(relatorio ? reports::ArquivosDoRelatorio(*relatorio, parser.value("out"))
                               : QStringList{parser.value("out")},
                     platform::ContentKind::Pdf);
    // Read after the regional settings: a date goes on as they write it.
    QMap<QString, QString> opcoes;
    for (const QString& opcao : parser.values("option")) {
        const QString recusa =
            cli::LeOpcaoRelatorio(relatorio ? relatorio->codigo : tabelaRegional->codigo, opcao, opcoes);
        if (!recusa.isEmpty())
            cli::RecusaOpcao(QStringLiteral("option"), recusa);
    }

    try {
        platform::Connection conexao;
        cli::AbreBancoExercicio(conexao);
        const QVariantMap cliente = platform::firstRow(conexao, QStringLiteral("SELECT MEXER, CLNT1 FROM CADCLI"));
        const QString mexer = cliente.value("MEXER").toString().trimmed();
        reports::PedidoAnexo pedido;
        QString recusa;
        switch (cli::EntidadeDoCatalogo(conexao, parser.value("entity"), pedido.entidade, &recusa)) {
        case cli::LeituraEntidade::Escolhida: break;
        case cli::LeituraEntidade::Inexistente: return falha(recusa, cli::kRecusado);
        case cli::LeituraEntidade::FormaInvalida: cli::RecusaOpcao(QStringLiteral("entity"), recusa);
        }
        // As on screen, where only these reports show the entity box: any
        // other prints the consolidated figures whatever entity is asked.
        if (!(relatorio && relatorio->escolheEntidade) && pedido.entidade.tipo != reports::TipoEntidade::Consolidado)
            return falha(QString::fromUtf8("%1 não tem escolha de entidade (sai sempre consolidado); --entity só "
                                           "vale para %2")
                             .arg(relatorio ? relatorio->codigo : tabelaRegional->codigo,
                                  reports::RelatoriosComEntidade().join(QStringLiteral(", "))));
        if (tabelaRegional) {
            if (!parser.isSet("ref"))
                return falha(QStringLiteral("%1 pede --ref de 01 a 12").arg(tabelaRegional->codigo));
            return regional(*tabelaRegional, conexao, parser.value("ref").toInt(), opcoes,
                            QFileInfo(parser.value("out")).absoluteFilePath());
        }

        pedido.relatorio = relatorio->codigo;
        pedido.caixaEntidadeVisivel = true;   // the entity is given on the command line
        if (parser.isSet("ref")) {
            bool ok = false;
            pedido.linhaMes = parser.value("ref").toInt(&ok);
            if (!ok || pedido.linhaMes < 1 || pedido.linhaMes > reports::kLinhaAnual)
                return falha(QString::fromUtf8("--ref deve ser um mês de 01 a 13"));
            pedido.inicio = reports::InicioDoMes(pedido.linhaMes, mexer);
            pedido.fim = reports::FimDoPeriodo(pedido.linhaMes, pedido.inicio, mexer);
        }
        // The dates as the catalogue's fields hold them.
        if (inicio.isValid())
            pedido.inicio = platform::DateToStr(inicio);
        if (fim.isValid())
            pedido.fim = platform::DateToStr(fim);
        cli::ExigePeriodo(dataDigitada(pedido.inicio), dataDigitada(pedido.fim));   // --ref with one date

        const reports::Despacho despacho = reports::DespachaAnexo(pedido);
        if (despacho.acao == reports::Despacho::Recusa) {
            QString texto = despacho.mensagem;
            saida() << "[Atenção] " << texto.replace(QLatin1Char('\r'), QLatin1Char('\n')) << Qt::endl;
            return 1;
        }
        if (despacho.acao != reports::Despacho::Roda)
            return falha(QString::fromUtf8("o catálogo não executa nada para %1").arg(relatorio->codigo),
                         cli::kRecusado);

        reports::SaidaRelatorio destino;
        destino.arquivoPdf = QFileInfo(parser.value("out")).absoluteFilePath();
        destino.usaDialogo = false;
        destino.pastaModelos = reports::PastaModelosInstalacao();
        destino.opcoes = opcoes;
        const cli::PastaDaExecucao pasta(QFileInfo(destino.arquivoPdf).path());
        reports::ExecutaRelatorio(despacho, pedido, conexao, cliente.value("CLNT1").toString(), destino);
        saida() << relatorio->codigo << ' ' << despacho.DtIniAnexos << ' ' << despacho.DtFimAnexos << ' '
                << reports::ArquivosDoRelatorio(*relatorio, destino.arquivoPdf).join(QLatin1Char(' ')) << Qt::endl;
        return 0;
    } catch (const platform::Error& e) {
        return falha(e);
    }
}

int main(int argc, char** argv)
{
    return cli::Executa<QApplication>(argc, argv, executa);
}
