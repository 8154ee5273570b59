// No output of a command replaces a file the user keeps: a file the program
// reads (its databases, ZUNK.INI and the other settings files, the court
// tables, the templates, the line files: platform/readfiles.h), whatever
// name leads to it, a Firebird database or a program anywhere, one of the
// program's state files, a file of another kind than the output
// (platform/outputkinds.h), or another output of the same run. Checked
// once the installation is known (UsaInstalacao and UsaBanco register its
// files) and before anything is opened, read or written: the refusal names
// the output and what it is, and ends the command as a bad argument
// (kArgumentosInvalidos). The writer refuses the same on its own
// (platform::ReplacingFile) for what a run finds to write later.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/outputkinds.h"

namespace cli {

// Every output file of `saidas`, which the run writes as files of kind
// `tipo`, passes the rules of an output file (ExigeArquivoComum: no control
// character, no device, pipe or folder), of its folder (the one folder
// check of every screen and command, platform/outputfolder.h: no folder
// whose every file the program reads) and of the writer (above). The files
// of `saidas` and `daExecucao` (the program's own files the run writes too,
// such as a table it keeps) are distinct files, links followed whether or
// not a file is there yet: a link from one name to another, or one name
// given twice, is refused.
void ExigeSaidas(const QStringList& saidas, platform::ContentKind tipo, const QStringList& daExecucao = {});

// An output folder is the user's: it is refused when the program reads
// every file in it (the table-definition and template folders), and
// otherwise checked only at the files the run writes there (`arquivos`,
// when the command knows them before its run) and at the program's own
// state files: none may lead to a file the program reads, a database or a
// program, and no two may be one file, links followed whether or not a file
// is there yet (platform/outputfolder.h). Any other file in the folder is
// neither read nor refused.
void ExigePastaDeSaida(const QString& pasta, const QStringList& arquivos = {});

} // namespace cli
