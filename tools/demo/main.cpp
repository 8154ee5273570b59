// morva-demo: builds the demo installation of the program.
//
//   morva-demo --out <folder> [--scale N]
//
// The folder becomes the program folder (ZUNK_PROGRAM_DIR) holding ZUNK.INI,
// the yearly databases, the PCASP database and the report-template folder.
// The data are the same at every run; --scale multiplies their volume.
// The LICON templates of our own go into TABDEF/ when LibreOffice Calc is
// there; without it the installation is built all the same and the output
// says that the templates were not written.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QString>

#include <cstdio>

#include "installation.h"

// LibreOffice's UNO runtime keeps its type descriptions until the process
// ends; leak reports of a sanitized build would only list those.
extern "C" __attribute__((weak)) const char* __asan_default_options()
{
    return "detect_leaks=0";
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("morva-demo"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Builds the demo installation of morva."));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Installation folder to create."),
                                 QStringLiteral("folder"), QStringLiteral("demo"));
    const QCommandLineOption scale(QStringLiteral("scale"), QStringLiteral("Volume multiplier (1 or more)."),
                                   QStringLiteral("N"), QStringLiteral("1"));
    parser.addOption(out);
    parser.addOption(scale);
    parser.process(app);

    bool ok = false;
    demo::Options options;
    options.out = parser.value(out);
    options.scale = parser.value(scale).toInt(&ok);
    if (!ok || options.scale < 1 || options.scale > 1000) {
        std::fprintf(stderr, "morva-demo: --scale must be a whole number from 1 to 1000\n");
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    const QString failure = demo::buildInstallation(options);
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "morva-demo: %s\n", qPrintable(failure));
        return 1;
    }
    const QString tabdef = QDir(options.out).absoluteFilePath(QStringLiteral("TABDEF"));
    QStringList modelos;
    const QString semModelos = demo::writeLiconTemplates(tabdef, &modelos);
    if (semModelos.isEmpty())
        std::printf("morva-demo: %d LICON templates written in %s\n", int(modelos.size()), qPrintable(tabdef));
    else
        std::printf("morva-demo: LICON templates not written (%s)\n", qPrintable(semModelos));
    // Seconds through QString::number, which ignores the C library's locale.
    std::printf("morva-demo: installation built in %s (%s s)\n", qPrintable(options.out),
                qPrintable(QString::number(timer.elapsed() / 1000.0, 'f', 1)));
    return 0;
}
