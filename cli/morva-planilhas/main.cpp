// morva-planilhas: fills one of the spreadsheets without a window, through
// the same runs as the screens, and writes it as .xls at --out. As a screen
// does, it starts LibreOffice Calc in the background first (after the checks
// of the yearly sheets, beside the opening of the database; after the entity
// was found when one is named) and reads the data meanwhile. Prints every box (a
// question to replace the file gets "Sim"; a failure's box on standard
// error) and the time of each step:
// opening the database and reading the data, filling (waiting for Calc when
// it is not ready yet) and saving, ending Calc.
//
//   morva-planilhas --program-dir DIR --sheet anual|receita|despesa|tribunal
//                   --from D --to D [--entity E] [--category C] [--kind 0-3]
//                   [--only-payments] [--carried-over] --out FILE
//
// Dates are dd/mm/yyyy or yyyy-mm-dd. --category and --kind belong to
// "anual" (the category as typed in the mask, e.g. 3.1.9; kind 0 budget,
// 1 extra-budgetary, 2 carried over, 3 all); --entity, --only-payments and
// --carried-over to "tribunal". Exit statuses as every command's
// (cli/common/saida.h, listed by --help): 1 also when the run refused or
// failed (its box says why). Messages are in Portuguese.

#include <QCommandLineParser>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

#include <memory>

#include "core/uFuncoes.h"
#include "court_exports/UPlanilhaTCETransferencia.h"
#include "court_exports/uDm_PlanilhaTCE.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/spreadsheet.h"
#include "platform/spreadsheetstarter.h"
#include "platform/ui/messagebox.h"
#include "reports/PlanilhaAnual.h"
#include "reports/uDm_Anexo_Anuais.h"
#include "reports/uDm_Anexo_anuais_II.h"
#include "reports/uDm_Anexo_anuais_III.h"

// LibreOffice's UNO runtime keeps its type descriptions until the process
// ends; leak reports of a sanitized build would only list those.
#define MORVA_OPCOES_SANITIZADOR "detect_leaks=0:intercept_tls_get_addr=0"
#include "Argumentos.h"
#include "EntidadeCadastrada.h"
#include "PastaDaExecucao.h"
#include "Periodo.h"
#include "comando.h"
#include "inicio.h"
#include "SaidaNaoLida.h"
#include "saida.h"

namespace {

using cli::falha;
using cli::saida;

// The category as the mask "9.9.99.99.99" shows it: the digits typed, in
// order, and blanks where none was typed.
QString NaMascara(const QString& categoria)
{
    QString digitos;
    for (const QChar c : categoria)
        if (c.isDigit())
            digitos += c;
    QString texto = QStringLiteral("9.9.99.99.99");
    int i = 0;
    for (QChar& c : texto)
        if (c == u'9')
            c = i < digitos.size() ? digitos.at(i++) : QChar(u' ');
    return digitos.isEmpty() ? QString() : texto;
}

class Relogio {
public:
    void marca(const char* etapa)
    {
        saida() << QStringLiteral("tempo %1: %2 s").arg(QString::fromLatin1(etapa)).arg(m_clock.restart() / 1000.0, 0, 'f', 3)
                << Qt::endl;
    }
    void reinicia() { m_clock.restart(); }

private:
    QElapsedTimer m_clock{[] { QElapsedTimer t; t.start(); return t; }()};
};

// Every box printed as the other commands print theirs ("[title] text" on
// standard output; a question whether to replace the file gets "Sim"),
// but a box that tells why the run failed, an error or a warning, goes to
// standard error as the command's failure ("morva-planilhas: text").
void ImprimeCaixasDaPlanilha()
{
    platform::ui::setMessageSink([](const platform::ui::MessageBoxRequest& caixa) {
        QString texto = caixa.text;
        texto.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (caixa.icon == platform::ui::Icon::Error || caixa.icon == platform::ui::Icon::Warning)
            falha(texto, cli::kRecusado);
        else
            saida() << "[" << caixa.title << "] " << texto << Qt::endl;
        return caixa.buttons & platform::ui::btYes ? int(platform::ui::mrYes) : int(platform::ui::mrOk);
    });
}

Relogio relogio;
int registros = 0;

class Acompanha : public reports::AcompanhaPlanilha {
public:
    void maximo(int total) override
    {
        registros = total;
        relogio.marca("dados");
    }
};

class AcompanhaTCE : public court_exports::AcompanhaTransferencia {
public:
    void inicio(int total) override
    {
        registros = total;
        relogio.marca("dados");
    }
};

} // namespace

// The runs' modules are widgets' neighbours; no window is ever shown.
int executa(cli::Comando<QApplication>& app)
{
    QCommandLineParser parser;
    parser.addOptions({
        {"program-dir", QString::fromUtf8("Pasta do programa (onde fica o ZUNK.INI)."), "pasta"},
        {"sheet", QString::fromUtf8("anual, receita, despesa ou tribunal."), "planilha"},
        {"from", QString::fromUtf8("Primeiro dia do período (ou aaaa-mm-dd)."), "dd/mm/aaaa"},
        {"to", QString::fromUtf8("Último dia do período (ou aaaa-mm-dd)."), "dd/mm/aaaa"},
        {"entity", QString::fromUtf8("Código da entidade (tribunal; sem ela: todas as entidades)."), "e"},
        {"category", QString::fromUtf8("Categoria como digitada na máscara (anual)."), "c"},
        {"kind", QString::fromUtf8("0 orçamentária, 1 extraorçamentária, 2 restos a pagar, 3 todas (anual)."), "k",
         "3"},
        {"only-payments", QString::fromUtf8("Somente os pagamentos (tribunal).")},
        {"carried-over", QString::fromUtf8("Também os restos a pagar (tribunal).")},
        {"out", QString::fromUtf8("O arquivo .xls a gravar."), "arquivo"},
    });
    app.processa(parser);
    for (const char* obrigatorio : {"program-dir", "sheet", "from", "to", "out"})
        if (!parser.isSet(obrigatorio))
            return falha(QString::fromUtf8("falta a opção --%1").arg(obrigatorio));
    const QString folha = parser.value("sheet");
    if (!QStringList{"anual", "receita", "despesa", "tribunal"}.contains(folha))
        return falha(QString::fromUtf8("--sheet deve ser anual, receita, despesa ou tribunal"));
    const QDate inicio = cli::DataDaOpcao(parser, "from");
    const QDate fim = cli::DataDaOpcao(parser, "to");
    cli::ExigePeriodo(inicio, fim);
    bool tipoValido = false;
    const int tipo = parser.value("kind").toInt(&tipoValido);
    if (!tipoValido || tipo < 0 || tipo > 3)
        return falha(QString::fromUtf8("--kind deve ser de 0 a 3"));
    const QString arquivo = QDir().absoluteFilePath(parser.value("out"));
    cli::NumeroDaOpcao(parser, "entity", 0, cli::kMaiorEntidade);
    const QString entidade = parser.value("entity").trimmed();
    cli::ExigeArquivoComum(arquivo);

    cli::UsaInstalacao(parser.value("program-dir"));
    cli::ExigeSaidas({arquivo}, platform::ContentKind::Workbook);
    ImprimeCaixasDaPlanilha();

    // Made for the run (the yearly sheets' check wants the folder there).
    const cli::PastaDaExecucao pasta(QFileInfo(arquivo).path());
    const bool planilhaAnual = folha != QLatin1String("tribunal");
    if (planilhaAnual
        && (reports::VerificaCamposPlanilha(arquivo, inicio, fim) != reports::CampoPlanilha::Nenhum
            || !PodeGravarArquivo(arquivo)))
        return 1;

    try {
        relogio.reinicia();
        // Calc starts beside the opening of the database, which takes as
        // long as a good part of Calc's own start, unless the run is known
        // not to start: an entity to look up (it starts once the entity is
        // found) or a database file that is not there (the command ends at
        // once with the program's message).
        const bool comEntidade = folha == QLatin1String("tribunal") && !entidade.isEmpty();
        std::unique_ptr<platform::SpreadsheetStarter> calc;
        auto iniciaCalc = [&calc] {
            if (!calc)
                calc = std::make_unique<platform::SpreadsheetStarter>(platform::SpreadsheetApp::Mode::Hidden);
        };
        if (!comEntidade && QFileInfo(cli::CaminhoBancoExercicio()).isFile())
            iniciaCalc();
        platform::Connection conexao;
        cli::AbreBancoExercicio(conexao);
        if (comEntidade)
            cli::ExigeEntidade(conexao, entidade.toLongLong());
        iniciaCalc();

        bool feito = false;
        if (folha == QLatin1String("tribunal")) {
            TdmPlanilhaExcel dm;
            dm.GravaConexao(&conexao);
            court_exports::EscolhasPlanilhaTCE escolhas{entidade, inicio, fim, parser.isSet("carried-over"),
                                                        parser.isSet("only-payments")};
            AcompanhaTCE acompanha;
            feito = court_exports::TransfereParaPlanilha(dm, escolhas, arquivo, true, acompanha, *calc);
        } else {
            std::unique_ptr<TdmBase> modulo;
            reports::FontePlanilha* fonte = nullptr;
            QString legenda = QStringLiteral("Carregando Dados...\r Pode demorar.");
            if (folha == QLatin1String("anual")) {
                auto m = std::make_unique<TdmAnexo_ANUAIS>();
                m->categoria = NaMascara(parser.value("category"));
                m->radioIndex = tipo;
                fonte = m.get();
                modulo = std::move(m);
            } else if (folha == QLatin1String("receita")) {
                auto m = std::make_unique<Tdm_Anexo_anuais_II>();
                fonte = m.get();
                modulo = std::move(m);
            } else {
                auto m = std::make_unique<Tdm_Anexo_anuais_III>();
                fonte = m.get();
                modulo = std::move(m);
                legenda = QStringLiteral("Carregando Dados... \rPode demorar.");
            }
            modulo->GravaConexao(&conexao);
            Acompanha acompanha;
            feito = reports::ExecutaPlanilhaAnual(*fonte, inicio, fim, arquivo, legenda, acompanha, *calc);
        }
        relogio.marca("preenchimento e gravacao");
        saida() << "registros: " << registros << Qt::endl;
        calc.reset();
        relogio.marca("fim do Calc");
        return feito ? 0 : 1;
    } catch (const platform::Error& e) {
        return falha(e);
    }
}

int main(int argc, char** argv)
{
    return cli::Executa<QApplication>(argc, argv, executa);
}
