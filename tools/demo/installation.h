#pragma once
// The demo installation folder:
//
//   <out>/ZUNK.INI                 program folder (ZUNK_PROGRAM_DIR = <out>)
//   <out>/ARQ2024/ZUNK2024.FDB     accounting database of the exercise
//   <out>/ARQ2023/ZUNK2023.FDB     previous exercise
//   <out>/TABDEF/TCE_PCASP.FDB     PCASP rules database, court code tables
//   <out>/RTM/                     report templates
//
// ZUNK.INI names the folder <out>/ (absolute) as Caminho_Base_Dados and
// Diretorio_Servidor, SO_Servidor = LINUX. It works in local mode (Servidor
// empty: one program at a time opens the database files), or, with a server
// given, in server mode: the installation shared as the README's "Server
// mode" says, where a program started on <out> itself reaches the databases
// through that server like any workstation of the server's machine.

#include <QString>
#include <QStringList>

namespace demo {

struct Options {
    QString out;
    int year = 2024;
    int scale = 1;
    QString server;   // "host" or "host/port"; empty: local mode
};

// Builds the whole installation; returns an empty text on success.
QString buildInstallation(const Options& options);

// Writes the five LICON templates of our own into the folder (the "TD"
// folder, TABDEF/) through LibreOffice Calc; returns an empty text when they
// were written (their names in `written`), else why not (no Calc, for one).
QString writeLiconTemplates(const QString& folder, QStringList* written = nullptr);

}  // namespace demo
