#pragma once
// What a run that was killed leaves behind, and how a later run tells it
// apart from the work of runs that still go on: the temporary files of the
// safe replacement carry the id of the process that made them
// ("<stem>.tmp<pid>.<n>"). A folder may be shared with other workstations
// (and containers), whose processes this machine does not see and whose
// numbers may be those of other processes here, so a temporary is another
// run's until it is shown abandoned where every workstation would agree.
// Every run writing into a folder holds its lock (outputfolderlock.h), so:
// a temporary untouched for kAbandonedSeconds while no other run holds the
// folder's lock is abandoned, whatever its number; while this process holds
// the lock, so is one of a process that does not run here. While another
// run holds the lock, every temporary stays.
// The stem is the target's own name, shortened when the name is so long
// that the temporary one would not fit the file system's limit on names: a
// file of any name the file system takes can be written.

#include <QByteArray>
#include <QString>

#include "platform/outputfolderlock.h"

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

// How long a temporary file stays untouched before a run takes it for
// abandoned (LICON's list temporaries are judged by their age alike).
inline constexpr qint64 kAbandonedSeconds = 600;

// Whether a temporary of process `owner`, last changed at `modified`
// (seconds since the epoch), is abandoned at `now`, the folder's lock held
// by `holder` (above).
bool abandonedTemporary(qint64 owner, qint64 modified, qint64 now, FolderLockHolder holder);

// Removes, beside `target`, the abandoned temporary files of its safe
// replacement (above), the folder's lock held by `holder` (looked at when
// not given). Every other file (or anything that is not a regular file)
// stays.
void removeStaleTemporaries(const QString& target);
void removeStaleTemporaries(const QString& target, FolderLockHolder holder);

} // namespace platform
