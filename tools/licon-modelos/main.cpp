// morva-licon-modelos: writes the five LICON templates of our own (the sheets
// each workbook kind fills, with a heading) into a folder, normally the
// installation's "TD" folder (the demo's TABDEF). Installations that send to the
// court use the court's own templates instead.
//
//   morva-licon-modelos --out DIR
//
// Exits 0 when the five were written, 1 when Calc or the folder failed,
// 2 on bad arguments.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include "court_exports/LiconModelos.h"
#include "platform/errors.h"
#include "platform/spreadsheet.h"

// LibreOffice's UNO runtime keeps its type descriptions until the process
// ends; leak reports of a sanitized build would only list those.
extern "C" __attribute__((weak)) const char* __asan_default_options()
{
    return "detect_leaks=0";
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{"out", "Folder of the templates.", "dir"}});
    parser.addHelpOption();
    parser.process(app);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (!parser.isSet("out")) {
        err << "morva-licon-modelos: missing --out" << Qt::endl;
        return 2;
    }
    const QString pasta = QDir(parser.value("out")).absolutePath();
    if (!QDir().mkpath(pasta)) {
        err << "morva-licon-modelos: cannot create " << pasta << Qt::endl;
        return 1;
    }
    try {
        auto calc = platform::SpreadsheetApp::start();
        for (const QString& arquivo : licon::EscreveModelosLicon(*calc, pasta))
            out << arquivo << Qt::endl;
    } catch (const platform::Error& e) {
        err << "morva-licon-modelos: " << e.message() << Qt::endl;
        return 1;
    }
    return 0;
}
