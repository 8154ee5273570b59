// morva-cop: writes the COP file (Lei 4.320 layout) without a window,
// through the same run as the COP screen's "Gerar Arquivos". Prints one line
// per section (caption, status, lines) and the elapsed time.
//
//   morva-cop --program-dir DIR --entity E (--ref MM | --from DD/MM/YYYY --to DD/MM/YYYY) --out FILE
//
// Exits 0 when the file was written, 1 when the run failed (the message is
// printed and an earlier file is left as it was), 2 on bad arguments.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

#include "core/uRetornaCaminho.h"
#include "court_exports/COPGeracao.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "sagres/uFormatacaoSagres.h"

#include "../common/saida.h"

namespace {

using bench::saida;

int falha(const QString& texto, int codigo = 2)
{
    QTextStream(stderr) << "morva-cop: " << texto << Qt::endl;
    return codigo;
}

class Console : public cop::AcompanhamentoCOP {
public:
    void inicioSecao(const cop::SecaoCOP&) override {}
    void fimSecao(const cop::SecaoCOP& secao, int estado, int linhas) override
    {
        saida() << secao.legenda << '\t' << estado << '\t' << linhas << Qt::endl;
    }
};

QDate data(const QString& texto)
{
    return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({
        {"program-dir", "Program folder (holds ZUNK.INI).", "dir"},
        {"entity", "Entity code.", "e"},
        {"ref", "Reference month: 01 to 12.", "mm"},
        {"from", "Period start.", "dd/mm/yyyy"},
        {"to", "Period end.", "dd/mm/yyyy"},
        {"out", "The file to write.", "file"},
    });
    parser.addHelpOption();
    parser.process(app);
    for (const char* obrigatorio : {"program-dir", "entity", "out"})
        if (!parser.isSet(obrigatorio))
            return falha(QStringLiteral("missing --%1").arg(obrigatorio));
    const bool porData = parser.isSet("from") || parser.isSet("to");
    if (porData == parser.isSet("ref") || (porData && !(parser.isSet("from") && parser.isSet("to"))))
        return falha(QStringLiteral("give either --ref MM or both --from and --to"));

    qputenv("ZUNK_PROGRAM_DIR", QDir(parser.value("program-dir")).absolutePath().toLocal8Bit());
    platform::initFormatSettingsFromLocale();

    cop::ParametrosCOP p;
    if (!cop::CodigoEntidade(parser.value("entity"), p.periodo.empresa))
        return falha(QStringLiteral("--entity must be a whole number"));
    p.caminho = QDir(parser.value("out")).absolutePath();
    try {
        platform::Connection conexao;
        conexao.setCredentials(CredenciaisBanco());
        conexao.setDatabase(RetornaCaminho("B") + "ZUNK" + AnoExercicio() + ".FDB");
        conexao.open();
        p.mexer = platform::firstRow(conexao, QStringLiteral("SELECT MEXER FROM CADCLI")).value("MEXER").toString().trimmed();
        if (porData) {
            p.periodo.inicio = data(parser.value("from"));
            p.periodo.fim = data(parser.value("to"));
            if (!p.periodo.inicio.isValid() || !p.periodo.fim.isValid())
                return falha(QStringLiteral("--from and --to must be dates DD/MM/YYYY"));
        } else {
            bool ok = false;
            const int mes = parser.value("ref").toInt(&ok);
            const int ano = p.mexer.toInt();
            if (!ok || mes < 1 || mes > 12 || ano <= 0)
                return falha(QStringLiteral("--ref must be 01 to 12"));
            p.periodo.inicio = QDate(ano, mes, 1);
            p.periodo.fim = QDate(ano, mes, sagres::UltimoDiaDoMes(mes, ano));
        }
        Console console;
        QElapsedTimer relogio;
        relogio.start();
        cop::GeraArquivoCOP(conexao, p, console);
        saida() << QString::fromUtf8("Arquivo Gerado Com Sucesso! ") << p.caminho << Qt::endl;
        saida() << "elapsed_ms\t" << relogio.elapsed() << Qt::endl;
    } catch (const platform::Error& e) {
        return falha(e.message(), 1);
    }
    return 0;
}
