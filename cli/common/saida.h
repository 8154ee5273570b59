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

// Exit statuses every command gives alike, one per condition (the help of
// every command lists them, AjudaCodigosDeSaida):
inline constexpr int kConcluido = 0;
// The run refused (an entity that does not exist, nothing to report) or
// failed while running, the system's refusal of a write included (a full
// disk, no permission, a read-only folder, a name too long): its message
// names the file.
inline constexpr int kRecusado = 1;
// The command could not run: a bad argument (an empty value, a date that is
// none or out of range, words left after the options, an unknown option, an
// output path it must not replace, a name that is not valid UTF-8), refused
// before anything is read or written, or no database.
inline constexpr int kArgumentosInvalidos = 2;
// The standard output did not reach its place.
inline constexpr int kSaidaPerdida = 3;
// morva-licon: the run ended with records left due.
inline constexpr int kPendentes = 4;

// The exit statuses as a command's help lists them ("Códigos de saída:"),
// one text for every command; `comPendentes` adds kPendentes.
QString AjudaCodigosDeSaida(bool comPendentes = false);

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
// character (the command prints it on one line), that exists and is no
// regular file (a device, a named pipe, a socket or a folder, named on
// standard error and never replaced), that ends with "/" (a folder's name,
// there or not: a command that writes a folder's file, morva-cop, gives it
// its file's name first), whose folder is a file (ENOTDIR) or
// that goes through a loop of links (ELOOP). A folder that is missing is
// not refused: the command makes it (PastaDaExecucao).
void ExigeArquivoComum(const QString& caminho);

// Ends the command before its application object exists (the start-up found
// that it cannot run): prints "<command>: texto" on standard error and exits
// with `codigo`.
[[noreturn]] void EncerraAntesDoInicio(const QString& texto, int codigo);

// Prints "<command>: texto" on standard error (a carriage return inside ends
// a line) and gives `codigo` as the exit status.
int falha(QString texto, int codigo = kArgumentosInvalidos);

// Prints "<command>: texto" on standard error while the run goes on (it
// waits for something, and says so).
void aviso(QString texto);

// A wait for an output folder another run writes is said once on standard
// error as it begins ("Aguardando a pasta …").
void AvisaEsperaDePasta();

// A failure while running: a database error in Portuguese with the engine's
// own text after it, the program's own errors as they are. Without
// `codigo`, kRecusado, or kArgumentosInvalidos for a database that cannot
// be opened (platform::DatabaseUnavailable).
int falha(const std::exception& erro);
int falha(const std::exception& erro, int codigo);

// The end of every command: flushes the standard output and, when a write
// to it failed, prints "Não foi possível gravar a saída: <reason>." on
// standard error and gives kSaidaPerdida in place of a successful `codigo`.
int ConcluiSaida(int codigo);

}  // namespace cli
