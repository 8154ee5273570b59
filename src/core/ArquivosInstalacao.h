#pragma once
// The installation's files that the program reads, registered once at the
// start (the main data module's, a command's as soon as it knows its
// installation) so that no output of any run replaces one, even a file this
// run does not open (platform/readfiles.h): ZUNK.INI and the settings files
// beside the program, the SAGRES error log (LOG_ERROS.XML) it writes there, the settings, line files and databases of the
// exercise's and of the previous exercise's data folders, everything in the
// table-definition folder (the chart-of-accounts rules database, the court
// tables, the LICON templates) and in the report-template folder.

// Registers them; a ZUNK.INI that cannot name a folder leaves that folder
// out (the start-up tells what is wrong with it). Makes no folder.
void RegistraArquivosInstalacao();

// The installation around the database file `banco` given on the command
// line instead of ZUNK.INI's: the database itself, and the installation
// whose ZUNK.INI stands in its folder or in a folder above it (the
// exercise's folder "ARQ" + year lies in the installation's folder), and
// the one ZUNK_PROGRAM_DIR names when it is set, each registered as above.
void RegistraArquivosDoBanco(const QString& banco);

