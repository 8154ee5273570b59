// How a headless command starts on an installation, as the program does:
// the folder of ZUNK.INI, the user's regional settings, the databases named
// by ZUNK.INI, with the program's messages when one cannot be opened. A
// failure to start ends the command with the message on standard error
// (kArgumentosInvalidos): a missing or damaged ZUNK.INI is named with the
// key at fault, a database with its path and the engine's reason.
#pragma once

#include <QString>

#include <functional>

class Tdm;

namespace platform {
class Connection;
}

namespace cli {

// The installation in `pastaPrograma` (the folder of its ZUNK.INI, where the
// program looks for it) with the user's regional settings. Called before
// anything opens a database or starts a thread: it sets the environment.
void UsaInstalacao(const QString& pastaPrograma);
// A database file given on the command line instead of ZUNK.INI's: the
// user's regional settings, and the files of the installation around it
// registered as UsaInstalacao does (core/ArquivosInstalacao.h), so that no
// output replaces one however the command was started.
void UsaBanco(const QString& banco);
// Only the user's regional settings.
void UsaFormatosRegionais();

// The installation's databases opened with the suite's credentials: the
// exercise's, the chart-of-accounts rules', or a database file given on the
// command line. A path where something other than a regular file stands (a
// device, a folder, a named pipe) is refused before the engine opens it.
void AbreBancoExercicio(platform::Connection& conexao);
void AbreBancoPCASP(platform::Connection& conexao);
void AbreArquivoBanco(platform::Connection& conexao, const QString& caminho);
// Their paths, for the modules that open their own connections.
QString CaminhoBancoExercicio();
QString CaminhoBancoPCASP();

// A step of the program's own start-up (the main data module's, which shows
// its failure in a box and ends): its failure is the command's, on standard
// error; the other boxes are printed as every box is.
void IniciaComoPrograma(const std::function<void()>& passo);
// The main data module started on the exercise's database, or only its
// connection opened; a database path that is no regular file is refused
// first, as AbreBancoExercicio does.
void IniciaModuloPrincipal(Tdm& modulo);
void AbreConexaoPrincipal(Tdm& modulo);

// Every message box printed on standard output as "[title] text" (its
// carriage returns end lines) and answered "OK"; with `aceitaPerguntas` a
// box that offers "Sim" gets "Sim".
void ImprimeCaixas(bool aceitaPerguntas = false);

}  // namespace cli
