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
// character, no device, pipe or folder) and of the writer (above). The
// files of `saidas` and `daExecucao` (the program's own files the run
// writes too, such as a table it keeps) are distinct files, links followed:
// a link from one name to another, or one name given twice, is refused.
void ExigeSaidas(const QStringList& saidas, platform::ContentKind tipo, const QStringList& daExecucao = {});

// An output folder is no folder whose every file the program reads (the
// table-definition and template folders), holds no other name (a link, a
// hard link) of a file the program reads, no database or program other
// than the installation's own files under their own names, and no link
// from one of its names to another of its files, which a file the run
// writes there could replace. The files the program reads that stand there
// under their own names (a data folder chosen as the output folder) are no
// such names.
void ExigePastaDeSaida(const QString& pasta);

} // namespace cli
