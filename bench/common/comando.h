// How every headless command of bench/ and tools/ starts: Qt's runtime folder
// is set up before the application object (so Qt prints nothing of its own
// before the command's lines), the commands that draw get the offscreen
// platform, and Qt's own texts of the arguments (usage, unknown option,
// missing value) are in Portuguese like the commands' own.
//
//     bench::Comando<QApplication> app(argc, argv);
//     ...
//     app.processa(parser);   // in place of parser.process(app)
#pragma once

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "platform/runtimedir.h"

// Options of a sanitized build. LeakSanitizer's tracking of dynamic TLS (GCC
// 12 with glibc 2.36) crashes at exit ("Tracer caught signal 11") on some
// heap layouts of the commands that load the Firebird engine; the leak check
// works without it. A command replaces the options by defining
// MORVA_OPCOES_SANITIZADOR before it includes this file.
#ifndef MORVA_OPCOES_SANITIZADOR
#define MORVA_OPCOES_SANITIZADOR "intercept_tls_get_addr=0"
#endif
extern "C" __attribute__((weak)) const char* __asan_default_options()
{
    return MORVA_OPCOES_SANITIZADOR;
}

namespace bench {

namespace detalhe {

// Runs before the application object (a base class constructed first).
struct AmbienteComando {
    AmbienteComando()
    {
        platform::ensureRuntimeDir();
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
};

}  // namespace detalhe

template <class Aplicacao>
class Comando : private detalhe::AmbienteComando, public Aplicacao {
public:
    using Aplicacao::Aplicacao;

    // parser.process() with Qt's own texts (usage, unknown option, missing
    // value) in Portuguese. Those texts end the command (help, a bad
    // argument), so Qt's translation is installed only then.
    void processa(QCommandLineParser& parser) { processa(parser, Aplicacao::arguments()); }
    void processa(QCommandLineParser& parser, const QStringList& argumentos)
    {
        if (!parser.parse(argumentos) || pedeAjuda(parser))
            traduzQt();
        parser.process(argumentos);   // the help or an error is printed and ends the command
    }

private:
    void traduzQt()
    {
        auto* qt = new QTranslator(this);
        if (qt->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            Aplicacao::installTranslator(qt);
    }

    static bool pedeAjuda(const QCommandLineParser& parser)
    {
        for (const QString& nome : parser.optionNames())
            if (nome == QLatin1String("h") || nome == QLatin1String("help") || nome == QLatin1String("help-all"))
                return true;
        return false;
    }
};

}  // namespace bench
