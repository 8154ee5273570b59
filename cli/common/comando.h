// How every headless command of bench/ and tools/ starts: Qt's runtime folder
// is set up before the application object (so Qt prints nothing of its own
// before the command's lines), the commands that draw get the offscreen
// platform, and Qt's own texts of the arguments (help, usage, unknown
// option, missing value) are in Portuguese like the commands' own.
//
//     bench::Comando<QApplication> app(argc, argv);
//     ...
//     app.processa(parser);   // in place of parser.process(app)
//
// A benchmark that runs itself as its measuring child starts with
// `bench::ConduzOuMede(app, mede, conduz)`.
#pragma once

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <utility>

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
    // Qt's own texts (the help option's description, usage, unknown option,
    // missing value) are in Portuguese from the start, so the options a
    // command adds afterwards describe the help in Portuguese too.
    template <class... Argumentos>
    Comando(Argumentos&&... argumentos) : Aplicacao(std::forward<Argumentos>(argumentos)...)
    {
        auto* qt = new QTranslator(this);
        if (qt->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            Aplicacao::installTranslator(qt);
    }

    // In place of parser.process(app): the help or an argument error is
    // printed and ends the command.
    void processa(QCommandLineParser& parser) { processa(parser, Aplicacao::arguments()); }
    void processa(QCommandLineParser& parser, const QStringList& argumentos) { parser.process(argumentos); }
};

// "PROGRAM measure ARGS..." runs `mede` (the measuring child) with the
// arguments less the word "measure"; any other command line runs `conduz`.
// Both are called as f(app, arguments) and give the exit status.
template <class Aplicacao, class Mede, class Conduz>
int ConduzOuMede(Comando<Aplicacao>& app, Mede mede, Conduz conduz)
{
    QStringList argumentos = app.arguments();
    if (argumentos.size() > 1 && argumentos[1] == QLatin1String("measure")) {
        argumentos.removeAt(1);
        return mede(app, argumentos);
    }
    return conduz(app, argumentos);
}

}  // namespace bench
