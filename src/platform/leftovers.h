#pragma once
// What a run that was killed leaves behind, and how a later run tells it
// apart from the work of runs that still go on: the temporary files of the
// safe replacement carry the id of the process that made them
// ("<stem>.tmp<pid>.<n>"), so a file whose process no longer runs is debris.
// The stem is the target's own name, shortened when the name is so long
// that the temporary one would not fit the file system's limit on names: a
// file of any name the file system takes can be written.

#include <QByteArray>
#include <QString>

namespace platform {

// The stem of the temporary names of the file `name` (no folder) in a folder
// whose names take at most `nameMax` bytes: the name itself when the
// temporary name fits, else its first whole characters followed by "~" and
// eight hexadecimal digits of a digest of the whole name.
QByteArray temporaryStem(const QByteArray& name, long nameMax);

// A new name for a temporary file of the safe replacement of `target`, in
// its folder: "<stem>.tmp<pid>.<n>".
QByteArray temporaryName(const QByteArray& target);

// Whether a process with that id runs on this machine.
bool processRunning(qint64 pid);

// The id of the process in a temporary name of the stem `stem`
// ("<stem>.tmp<pid>.<n>", digits only), or 0 when the name is not one.
qint64 temporaryOwner(const QByteArray& fileName, const QByteArray& stem);

// Removes, beside `target`, the temporary files of its safe replacement
// whose process no longer runs. Files of live processes and every other
// file (or anything that is not a regular file) stay.
void removeStaleTemporaries(const QString& target);

} // namespace platform
