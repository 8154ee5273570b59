// No output of a command replaces a file the program reads (its databases,
// ZUNK.INI and the other settings files, the court tables, the templates,
// the line files: platform/readfiles.h), whatever name leads to it. Checked
// once the installation is known (UsaInstalacao registers its files) and
// before anything is opened, read or written: the refusal names the output
// and the file it is, and ends the command as a bad argument
// (kArgumentosInvalidos). The writer refuses the same on its own
// (platform::ReplacingFile) for what a run finds to write later.
#pragma once

#include <QString>
#include <QStringList>

namespace cli {

// Every output file of `saidas` passes the rules of an output file
// (ExigeArquivoComum: no control character, no device, pipe or folder) and
// is no file the program reads. `lidos`: the files the command line names
// for reading (a --database), which no output replaces either.
void ExigeSaidas(const QStringList& saidas, const QStringList& lidos = {});

// An output folder holds no other name (a link, a hard link) of a file the
// program reads, which a file the run writes there could replace. The files
// the program reads that stand there under their own names (a data folder
// chosen as the output folder) are no such names.
void ExigePastaDeSaida(const QString& pasta);

} // namespace cli
