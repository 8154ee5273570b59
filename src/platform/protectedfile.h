#pragma once
// A file of another system user in a folder that protects each user's files
// (the sticky bit, as a shared folder of mode 1777 has): only the file's
// owner, the folder's owner or the system's administrator may replace or
// remove it there, so a run of another user can never write over it. Every
// writer that meets one says whose it is and what to do (ReplacingFile, the
// LICON workbooks), instead of the system's bare "Operação não permitida".

#include <QString>

namespace platform {

// The system user `uid` by name ("nobody"), or by number when it has none.
QString userName(unsigned uid);

// The owner's name of the file `path` (a link there is looked at itself)
// when this system user may neither replace nor remove it: its folder
// protects each user's files and neither the file nor the folder is this
// user's. Empty when nothing is there or this user may.
QString protectedFileOwner(const QString& path);

// Why such a file cannot be replaced: "o arquivo é do usuário fulano e esta
// pasta só deixa o dono de um arquivo substituí-lo (Operação não
// permitida)".
QString protectedFileClause(const QString& owner);

// What a user can do about it, after the clause: "peça a fulano que tire o
// arquivo da pasta, ou grave em outra pasta".
QString protectedFileRemedy(const QString& owner);

// The clause and the remedy, as the reason of a file that could not be
// written (writeFailureText).
QString protectedFileReason(const QString& owner);

} // namespace platform
