// morva-licon-modelos: writes the five LICON templates of our own (the sheets
// each workbook kind fills, with a heading) into a folder, normally the
// installation's "TD" folder (the demo's TABDEF). Installations that send to the
// court use the court's own templates instead.
//
//   morva-licon-modelos --out DIR
//
// Exits 0 when the five were written, 1 when Calc or the folder failed,
// 2 on bad arguments. Messages are in Portuguese.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include "court_exports/LiconModelos.h"
#include "platform/errors.h"
#include "platform/spreadsheet.h"

// LibreOffice's UNO runtime keeps its type descriptions until the process
// ends; leak reports of a sanitized build would only list those.
#define MORVA_OPCOES_SANITIZADOR "detect_leaks=0:intercept_tls_get_addr=0"
#include "comando.h"
#include "saida.h"

namespace {

int executa(cli::Comando<QCoreApplication>& app)
{
    QCommandLineParser parser;
    parser.addOptions({{"out", QString::fromUtf8("Pasta dos modelos."), "pasta"}});
    app.processa(parser);
    if (!parser.isSet("out"))
        return cli::falha(QString::fromUtf8("falta a opção --out"));
    const QString pasta = QDir(parser.value("out")).absolutePath();
    if (!QDir().mkpath(pasta))
        return cli::falha(QString::fromUtf8("não foi possível criar a pasta %1").arg(pasta), 1);
    try {
        auto calc = platform::SpreadsheetApp::start();
        for (const QString& arquivo : licon::EscreveModelosLicon(*calc, pasta))
            cli::saida() << arquivo << Qt::endl;
    } catch (const platform::Error& e) {
        return cli::falha(e, 1);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return cli::Executa<QCoreApplication>(argc, argv, executa);
}
