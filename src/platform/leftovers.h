#pragma once
// What a run that was killed leaves behind, and how a later run tells it
// apart from the work of runs that still go on: the temporary files of the
// safe replacement carry the id of the process that made them
// ("<name>.tmp<pid>.<n>"), so a file whose process no longer runs is debris.

#include <QByteArray>
#include <QString>

namespace platform {

// A new name for a temporary file of the safe replacement of `target`, in
// its folder: "<target>.tmp<pid>.<n>".
QByteArray temporaryName(const QByteArray& target);

// Whether a process with that id runs on this machine.
bool processRunning(qint64 pid);

// The id of the process in a temporary name of the safe replacement of
// `target` ("<target>.tmp<pid>.<n>"), or 0 when the name is not one.
qint64 temporaryOwner(const QString& fileName, const QString& targetName);

// Removes, beside `target`, the temporary files of its safe replacement
// whose process no longer runs. Files of live processes and every other file
// stay.
void removeStaleTemporaries(const QString& target);

} // namespace platform
