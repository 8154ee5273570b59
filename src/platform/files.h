#pragma once
// File helpers: names found without regard to case, safe replacement.

#include <QByteArray>
#include <QString>

#include "platform/outputkinds.h"

namespace platform {

// Path of the file `name` inside `folder`: the exact name when it exists,
// else the first entry whose name matches without regard to case, else
// folder + "/" + name (which does not exist).
QString findFileNoCase(const QString& folder, const QString& name);
bool fileExistsNoCase(const QString& folder, const QString& name);

// Joins a folder and a name with exactly one "/".
QString joinPath(const QString& folder, const QString& name);
// Ensures a trailing "/" (or the separator given).
QString includeTrailingSeparator(const QString& folder, QChar sep = '/');

// Why a folder chosen to receive output files (the SAGRES files, the LICON
// workbooks) cannot be taken, or empty when it can: a name with a line break
// or another control character (isControlChar), which no settings file
// keeps and no listing of the files shows as one line. The screen and the
// commands refuse it before anything is made.
QString outputFolderRefusal(const QString& folder);
// The same for an output file's path (a command's --out FILE, which it
// prints on one line of its listing).
QString outputFileRefusal(const QString& file);

// The file a "save the file in" field of a screen names: the typed path
// (blanks around it dropped), or, when it names a folder that exists, the
// file `defaultName` inside that folder (never a file beside the folder
// named after it). Empty when nothing was typed.
QString fileToSave(const QString& typed, const QString& defaultName);

// The file written for `name` where the files saved end in "." + `suffix`
// ("pdf", "xls"): `name` when it ends so, whatever the case; else `name`
// with it ("teste" and "ZUNK2024.FDB" give "teste.pdf" and
// "ZUNK2024.FDB.pdf"). Every save dialog applies it before it asks whether
// to replace the file (ui/savedialog.h).
QString withSuffix(const QString& name, const QString& suffix);

// Writes data to a temporary file beside `path` and renames it over `path`
// only when everything was written. Throws platform::Error on failure, with
// the file and the reason in Portuguese; the old file is then untouched.
// writeFileSafely rewrites one of the program's own files (a settings file,
// a table, a grid layout: ReplacingFile::Role::OwnFile); writeOutputFile
// writes an output, which never replaces a file the program reads, of the
// kind `kind` when it is empty (ReplacingFile::setOutputKind).
void writeFileSafely(const QString& path, const QByteArray& data);
void writeOutputFile(const QString& path, const QByteArray& data, ContentKind kind = ContentKind::Empty);

// A file the program keeps next to itself (error log, grid layouts): in the
// program folder when it takes files, else in the per-user folder (made
// when missing).
QString fileBesideProgram(const QString& name);

// The folder of the running program: ZUNK_PROGRAM_DIR when set, else the
// folder of the executable. Without trailing separator.
QString programDir();

// While it lives, programDir() answers `dir` in this thread, whatever
// ZUNK_PROGRAM_DIR says: a command reads the installation around a database
// as if the program ran there, without touching the process environment.
class ProgramDirScope {
public:
    explicit ProgramDirScope(const QString& dir);
    ~ProgramDirScope();
    ProgramDirScope(const ProgramDirScope&) = delete;
    ProgramDirScope& operator=(const ProgramDirScope&) = delete;

private:
    QString m_before;
};

// The per-user folder, with its trailing separator: APPDATA/Varendo/ZUNK_8/,
// or Varendo/ZUNK_8/ in the XDG configuration folder when APPDATA is unset;
// empty when neither is known.
QString userDir();

} // namespace platform
