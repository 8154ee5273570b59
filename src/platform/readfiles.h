#pragma once
// The files the program reads: its databases, settings files, court tables,
// report templates and line files. No output replaces one, whatever name
// leads to it (ReplacingFile refuses it with kReadByProgram): a file is
// known by its device and inode, links followed, never by the name an output
// gives it. Files are registered where they are read (InputFile, and so
// IniFile and the packet, template and workbook readers; Connection::open for
// a local database) and by the installation for the files a given run may
// not open (core/ArquivosInstalacao.h). A registered name is looked at again
// at each question, so a file the program rewrites under its name stays
// protected, and a file that does not exist yet is nothing to replace.
//
//   if (const QString lido = platform::readFileAt(saida); !lido.isEmpty())
//       throw platform::Error(platform::readFileRefusalText(saida, lido));

#include <QString>
#include <QStringList>

namespace platform {

// The file at `path` is one the program reads.
void registerReadFile(const QString& path);
// Every file directly in `folder` whose name matches one of `patterns`
// (wildcards such as "*.ini", without case; none: every file) is one the
// program reads: a folder of court tables or templates, the settings and
// line files of a data folder.
void registerReadFolder(const QString& folder, const QStringList& patterns = {});

// The name of the file the program reads that stands at `path` (a link is
// followed, a hard link found by its inode), or an empty text.
QString readFileAt(const QString& path);
// The same for the program's own writer of the file read under the name
// `path` (a settings file saved, a line file kept up to date): that file,
// reached by that very name, is its own to rewrite; any other file the
// program reads (one a link at `path` leads to, one that is another name of
// the same inode) is named.
QString otherReadFileAt(const QString& path);

// `path` with the links at its end followed (a chain too): the file a write
// at `path` makes or replaces.
QString pathAfterLinks(QString path);

// The folder of files the program reads that a file at `path` would be one
// of, even before it exists: its folder is that folder (links followed) and
// its name matches the folder's patterns. An output never takes such a
// name, so no file the program wrote as an output is later read as one of
// its own. Empty when none.
QString readFolderNaming(const QString& path);
// The registered folder `folder` is (links followed) when the program reads
// every file in it (table definitions, templates), or an empty text: no
// output is written there.
QString wholeReadFolderAt(const QString& folder);

// The message of an output refused because `path` is named by the read
// folder `folder`.
QString readFolderRefusalText(const QString& path, const QString& folder);

// The message of an output refused because `path` leads to `readFile`:
// "Não foi possível gravar o arquivo <path>: ele é o arquivo <readFile>, que
// o programa lê e nenhuma saída substitui."
QString readFileRefusalText(const QString& path, const QString& readFile);

// Forgets every file and folder registered (tests).
void forgetReadFiles();

} // namespace platform
