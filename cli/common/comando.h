// How every headless command of cli/ (and the benchmarks and tools) starts
// and ends: closed standard descriptors are filled first and SIGPIPE fails
// the write instead of ending the command (saida.h), Qt's runtime folder is
// set up before the application object (so Qt prints nothing of its own
// before the command's lines; a temporary folder that cannot be used, or a
// MORVA_ESPERA_PASTA that is no number of seconds, ends the command first,
// in Portuguese), the commands that draw get the offscreen
// platform and never wait on a window (SemJanelas.h), SIGTERM ends the
// command whatever it waits on, Qt's own texts of the arguments (help,
// usage, unknown option, missing value) are in Portuguese like the
// commands' own, every argument goes through the checks every command makes
// (Argumentos.h: an empty value, a name that is not UTF-8, words left after
// the options), the help lists the exit statuses (saida.h), and the end
// checks that the output reached its place.
//
//     int executa(cli::Comando<QApplication>& app)
//     {
//         ...
//         app.processa(parser);   // in place of parser.process(app)
//         app.processa(parser, cli::Uso{.palavras = true});   // a command that takes words
//         ...
//     }
//     int main(int argc, char** argv) { return cli::Executa<QApplication>(argc, argv, executa); }
//
// A benchmark that runs itself as its measuring child runs
// `cli::ConduzOuMede(app, mede, conduz)`.
#pragma once

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <exception>

#include "Argumentos.h"
#include "SemJanelas.h"
#include "platform/outputfolderlock.h"
#include "platform/runtimedir.h"
#include "platform/terminationsignal.h"
#include "saida.h"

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

namespace cli {

namespace detalhe {

// Runs before the application object (a base class constructed first),
// while no other thread runs: the environment may still change, and the
// database client is not loaded yet.
struct AmbienteComando {
    AmbienteComando()
    {
        PreparaSaidaPadrao();   // first: before anything opens a file
        const QString temporaria = platform::temporaryFolderProblem();
        if (!temporaria.isEmpty())
            EncerraAntesDoInicio(temporaria, kArgumentosInvalidos);
        const QString espera = platform::folderWaitSettingProblem();
        if (!espera.isEmpty())
            EncerraAntesDoInicio(espera, kArgumentosInvalidos);
        platform::endOnTerminationSignal();
        platform::ensureRuntimeDir();
        AvisaEsperaDePasta();
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
};

}  // namespace detalhe

// What a command takes beyond options with values and flags.
struct Uso {
    bool palavras = false;    // words after the options (addPositionalArgument)
    bool pendentes = false;   // it may end with kPendentes (its help lists it)
};

template <class Aplicacao>
class Comando : private detalhe::AmbienteComando, public Aplicacao {
public:
    // Qt's own texts (the help option's description, usage, unknown option,
    // missing value) are in Portuguese from the start, so the options a
    // command adds afterwards describe the help in Portuguese too.
    Comando(int& argc, char** argv) : Aplicacao(argc, argv)
    {
        // The arguments' bytes as the command got them (what Qt takes for
        // itself, such as -platform, already gone), for the UTF-8 check.
        for (int i = 1; i < argc; ++i)
            m_bytes << QByteArray(argv[i]);
        auto* qt = new QTranslator(this);
        if (qt->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            Aplicacao::installTranslator(qt);
        ProibeJanelas(*this);
    }

    // In place of parser.process(app), with the help option added: --help
    // prints the help with the exit statuses and ends the command with 0;
    // an unknown option or a missing value prints Qt's message and ends it
    // with kArgumentosInvalidos, and so does what ExigeArgumentos refuses
    // (Argumentos.h).
    void processa(QCommandLineParser& parser, Uso uso = {}) { processa(parser, Aplicacao::arguments(), uso); }
    void processa(QCommandLineParser& parser, const QStringList& argumentos, Uso uso = {})
    {
        const QCommandLineOption ajuda = parser.addHelpOption();
        if (!parser.parse(argumentos))
            throw FimDoComando{falha(parser.errorText(), kArgumentosInvalidos)};
        if (parser.isSet(ajuda) || parser.optionNames().contains(QStringLiteral("help-all"))) {
            saida() << parser.helpText() << '\n' << AjudaCodigosDeSaida(uso.pendentes) << Qt::flush;
            throw FimDoComando{0};
        }
        ExigeArgumentos(parser, m_bytes, uso.palavras);
    }

private:
    QList<QByteArray> m_bytes;
};

// Runs a command: the application object, then `corpo(app)` for the exit
// status (an error that escapes it is printed as a failure while running,
// falha), then the
// check that the output reached its place (ConcluiSaida).
template <class Aplicacao, class Corpo>
int Executa(int& argc, char** argv, Corpo corpo)
{
    Comando<Aplicacao> app(argc, argv);
    int codigo = 0;
    try {
        codigo = corpo(app);
    } catch (const FimDoComando& fim) {
        codigo = fim.codigo;
    } catch (const std::exception& erro) {
        codigo = falha(erro);
    }
    return ConcluiSaida(codigo);
}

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

}  // namespace cli
