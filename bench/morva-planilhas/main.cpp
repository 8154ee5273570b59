// morva-planilhas: fills one of the spreadsheets without a window, through
// the same runs as the screens, and writes it as .xls at --out. As a screen
// does, it starts LibreOffice Calc in the background first (after the checks
// of the yearly sheets) and reads the data meanwhile. Prints every box (a
// question to replace the file gets "Sim") and the time of each step:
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
// --carried-over to "tribunal". Exits 0 when the file was written, 1 when the
// run refused or failed (its box says why), 2 on bad arguments.

#include <QCommandLineParser>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

#include <memory>

#include "core/uRetornaCaminho.h"
#include "court_exports/UPlanilhaTCETransferencia.h"
#include "court_exports/uDm_PlanilhaTCE.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/spreadsheet.h"
#include "platform/spreadsheetstarter.h"
#include "platform/ui/messagebox.h"
#include "reports/PlanilhaAnual.h"
#include "reports/uDm_Anexo_Anuais.h"
#include "reports/uDm_Anexo_anuais_II.h"
#include "reports/uDm_Anexo_anuais_III.h"

// LibreOffice's UNO runtime keeps its type descriptions until the process
// ends; leak reports of a sanitized build would only list those.
extern "C" __attribute__((weak)) const char* __asan_default_options()
{
    return "detect_leaks=0";
}

#include "../common/saida.h"

namespace {

using bench::saida;

using bench::falha;

QDate data(const QString& texto)
{
    for (const char* formato : {"dd/MM/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(texto, QString::fromLatin1(formato));
        if (d.isValid())
            return d;
    }
    return {};
}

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

int main(int argc, char** argv)
{
    // The runs' modules are widgets' neighbours; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({
        {"program-dir", "Program folder (holds ZUNK.INI).", "dir"},
        {"sheet", "anual, receita, despesa or tribunal.", "sheet"},
        {"from", "First day of the period.", "date"},
        {"to", "Last day of the period.", "date"},
        {"entity", "Entity code (tribunal; none: every entity).", "e"},
        {"category", "Category as typed in the mask (anual).", "c"},
        {"kind", "0 budget, 1 extra-budgetary, 2 carried over, 3 all (anual).", "k", "3"},
        {"only-payments", "Only the payments (tribunal)."},
        {"carried-over", "Also carried-over commitments (tribunal)."},
        {"out", "The .xls file to write.", "file"},
    });
    parser.addHelpOption();
    parser.process(app);
    for (const char* obrigatorio : {"program-dir", "sheet", "from", "to", "out"})
        if (!parser.isSet(obrigatorio))
            return falha(QStringLiteral("missing --%1").arg(obrigatorio));
    const QString folha = parser.value("sheet");
    if (!QStringList{"anual", "receita", "despesa", "tribunal"}.contains(folha))
        return falha(QStringLiteral("--sheet must be anual, receita, despesa or tribunal"));
    const QDate inicio = data(parser.value("from"));
    const QDate fim = data(parser.value("to"));
    if (!inicio.isValid() || !fim.isValid())
        return falha(QStringLiteral("--from and --to must be dates (dd/mm/yyyy or yyyy-mm-dd)"));
    bool tipoValido = false;
    const int tipo = parser.value("kind").toInt(&tipoValido);
    if (!tipoValido || tipo < 0 || tipo > 3)
        return falha(QStringLiteral("--kind must be 0 to 3"));
    const QString arquivo = QDir().absoluteFilePath(parser.value("out"));

    qputenv("ZUNK_PROGRAM_DIR", QDir(parser.value("program-dir")).absolutePath().toLocal8Bit());
    platform::initFormatSettingsFromLocale();
    platform::ui::setMessageSink([](const platform::ui::MessageBoxRequest& caixa) {
        QString texto = caixa.text;
        texto.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        saida() << "[" << caixa.title << "] " << texto << Qt::endl;
        return (caixa.buttons & platform::ui::btYes) ? int(platform::ui::mrYes) : int(platform::ui::mrOk);
    });

    const bool planilhaAnual = folha != QLatin1String("tribunal");
    if (planilhaAnual
        && (reports::VerificaCamposPlanilha(arquivo, inicio, fim) != reports::CampoPlanilha::Nenhum
            || !reports::PodeGravarArquivo(arquivo)))
        return 1;

    try {
        relogio.reinicia();
        auto calc = std::make_unique<platform::SpreadsheetStarter>(platform::SpreadsheetApp::Mode::Hidden);
        platform::Connection conexao;
        conexao.setCredentials(CredenciaisBanco());
        conexao.setDatabase(RetornaCaminho("B") + "ZUNK" + AnoExercicio() + ".FDB");
        conexao.open();

        bool feito = false;
        if (folha == QLatin1String("tribunal")) {
            TdmPlanilhaExcel dm;
            dm.GravaConexao(&conexao);
            court_exports::EscolhasPlanilhaTCE escolhas{parser.value("entity").trimmed(), inicio, fim,
                                                        parser.isSet("carried-over"), parser.isSet("only-payments")};
            bool numero = escolhas.empresa.isEmpty();
            if (!numero)
                escolhas.empresa.toLongLong(&numero);
            if (!numero)
                return falha(QStringLiteral("--entity must be a whole number"));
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
        return falha(e.message());
    }
}
