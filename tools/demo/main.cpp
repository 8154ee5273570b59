// morva-demo: builds the demo installation of the program.
//
//   morva-demo --out <folder> [--scale N]
//
// The folder becomes the program folder (ZUNK_PROGRAM_DIR) holding ZUNK.INI,
// the yearly databases, the PCASP database and the report-template folder.
// The data are the same at every run; --scale multiplies their volume.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

#include <cstdio>

#include "installation.h"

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
    // Seconds through QString::number, which ignores the C library's locale.
    std::printf("morva-demo: installation built in %s (%s s)\n", qPrintable(options.out),
                qPrintable(QString::number(timer.elapsed() / 1000.0, 'f', 1)));
    return 0;
}
