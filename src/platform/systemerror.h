#pragma once
// The system's errors in Portuguese: the C library gives English texts.

#include <QString>

namespace platform {

// Not a system error number: a path that names a device, a named pipe or a
// socket where a file was to be written (such a thing is never replaced).
inline constexpr int kNotRegularFile = -1;
// Not a system error number either: a path where an output was to be written
// leads to a file the program reads (its database, a settings file, a court
// table, a template), which no output replaces (readfiles.h).
inline constexpr int kReadByProgram = -2;
// Nor these: an output that would take the name of a file the program reads
// in one of its folders (readfiles.h), replace one of the program's state
// files, or replace a file of another kind or one never replaced (a
// database, a program: outputkinds.h).
inline constexpr int kReadFolder = -3;
inline constexpr int kProgramStateFile = -4;
inline constexpr int kOtherKind = -5;
// Nor this: the output's folder is written by another run (its lock was
// held for the whole wait), or its lock cannot be used (outputfolderlock.h).
inline constexpr int kFolderLocked = -6;
// Nor this: the file at the path is another system user's, in a folder that
// only lets a file's owner replace it (protectedfile.h).
inline constexpr int kProtectedFile = -7;

// The Portuguese text of a system error number ("Permissão negada"), or of
// the program's own numbers above; an unknown number gives "Erro do sistema nº N".
QString systemErrorText(int error);

} // namespace platform
