// Output of the headless commands: results on standard output, a failure to
// run on standard error under the command's own name, in Portuguese. Every
// write to the standard output is checked: a command whose output did not
// reach its place (a full disk, a device that takes nothing, a pipe whose
// reader went away, a standard output closed at the start) says so and
// fails, instead of ending as if it had written it.
#pragma once

#include <QString>
#include <QTextStream>

#include <exception>

namespace cli {

// Exit statuses every command gives alike.
inline constexpr int kRecusado = 1;              // the run refused (an entity that does not exist ...) or failed
inline constexpr int kArgumentosInvalidos = 2;   // bad arguments, or the run could not start
inline constexpr int kSaidaPerdida = 3;          // the output did not reach its place

// Ends a command with this exit status before its run is over (the help
// printed, an argument refused, a failure to start, its message already
// printed): caught by Executa (comando.h).
struct FimDoComando {
    int codigo;
};

// The start of every command, before anything opens a file: a closed
// standard descriptor gets /dev/null (so no file of the database engine
// takes its number) and a closed standard output counts as lost output; a
// pipe whose reader went away fails the write (EPIPE) instead of killing the
// command with SIGPIPE.
void PreparaSaidaPadrao();

// The standard output. Written straight to the descriptor; the first
// failure is kept (and what follows it dropped) for ConcluiSaida.
QTextStream& saida();

// Refuses, before the run, as a bad argument (kArgumentosInvalidos), an
// output file (--out) whose path holds a line break or another control
// character (the command prints it on one line), or that exists and is no
// regular file: a device, a named pipe, a socket or a folder is named on
// standard error and never replaced.
void ExigeArquivoComum(const QString& caminho);

// Ends the command before its application object exists (the start-up found
// that it cannot run): prints "<command>: texto" on standard error and exits
// with `codigo`.
[[noreturn]] void EncerraAntesDoInicio(const QString& texto, int codigo);

// Prints "<command>: texto" on standard error (a carriage return inside ends
// a line) and gives `codigo` as the exit status.
int falha(QString texto, int codigo = kArgumentosInvalidos);

// A failure while running: a database error in Portuguese with the engine's
// own text after it, the program's own errors as they are.
int falha(const std::exception& erro, int codigo = kArgumentosInvalidos);

// The end of every command: flushes the standard output and, when a write
// to it failed, prints "Não foi possível gravar a saída: <reason>." on
// standard error and gives kSaidaPerdida in place of a successful `codigo`.
int ConcluiSaida(int codigo);

}  // namespace cli
