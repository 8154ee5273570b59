#pragma once
// The settings locator: where "ZUNK.INI" is read from (the program folder,
// or the per-user copy on terminal servers), and the installer of the global
// exception handler that every lookup runs. Below the settings
// (ConfiguracaoZunk.h) and the folder resolver (uRetornaCaminho.h), which
// both find the file through it.

#include <QString>
#include <functional>

// Folder (with trailing "/") in which the settings file `nomeArquivo` is to be
// opened: the program folder, or the per-user copy in terminal-services mode.
QString DiretorioIni(const QString& nomeArquivo);
// Full path of "ZUNK.INI" as DiretorioIni finds it (name without case).
QString ArquivoZunkIni();

// Installs the global exception handler. The handler's module registers how
// it is installed; until then this does nothing.
void InstalaTratadorExcecoes();
void setInstaladorTratadorExcecoes(std::function<void()> instalador);
