// Output of the headless commands: results on standard output, a failure to
// run on standard error under the command's own name, in Portuguese. Every
// write to the standard output is checked: a command whose output did not
// reach its place (a full disk, a device that takes nothing) says so and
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

// The standard output. Written straight to the descriptor; the first
// failure is kept (and what follows it dropped) for ConcluiSaida.
QTextStream& saida();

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
