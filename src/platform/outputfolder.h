#pragma once
// An output folder is the user's. A run that writes a folder of files (the
// SAGRES files, the LICON workbooks) looks only at the names it writes there
// and at the program's own state files (LICON's list and its lock); any
// other file in it (the court's validator, a script, a backup of a database
// kept beside the court files) is neither read nor refused. The folder
// itself is refused when the program reads every file in it (the
// table-definition and template folders): one check, with one message
// naming the folder, that every screen and command asks before it writes
// anything (sagres/PastaDeSaida.h on the screens, cli/common/SaidaNaoLida.h
// in the commands). A link is judged by the path it names, whether or not a
// file is there yet.
//
//   if (const QString recusa = platform::outputNamesRefusalText(pasta, arquivos); !recusa.isEmpty())
//       ... tell it, write nothing ...

#include <QString>
#include <QStringList>

namespace platform {

// Why no output may be written into `folder` (links followed): the program
// reads every file in it. Empty when it may.
QString outputFolderRefusalText(const QString& folder);
// The same for the folder of `path` as it is given: the folder chosen for a
// screen's or a command's output file (where a link there leads is the
// writer's to judge, ReplacingFile).
QString outputFileFolderRefusalText(const QString& path);

// Why a run may not write the files `files` (paths in `folder`): the
// folder's refusal above; one of them is refused as any output file is
// (outputRefusalText: it leads to a file the program reads or writes for
// itself, or would take the name of one in its folder even before that file
// is there (TABDEF, RTM, the data folder's settings and line files, the
// error log), to one of the program's state files, a database or a
// program); one of the program's state files in the folder leads to a file
// the program reads, to a database or to a program; or two of them (the
// state files included) are one file,
// links followed whether or not a file is there yet, so that a file written
// under one name would be lost under the other. What else stands at a name
// (a pipe, a device, a file of another kind) is the writer's to refuse, as
// that file's failure. Empty when nothing refuses.
QString outputNamesRefusalText(const QString& folder, const QStringList& files);

// Why the files `paths` of one run may not all be written: two of them are
// one file, links followed whether or not a file is there yet. The message
// names the link (or the later path) and the file it is. Empty when they
// are distinct.
QString sameFileRefusalText(const QStringList& paths);

} // namespace platform
