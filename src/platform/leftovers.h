#pragma once
// What a run that was killed leaves behind, and how a later run tells it
// apart from the work of runs that still go on: the temporary files of the
// safe replacement carry the id of the process that made them
// ("<stem>.tmp<pid>.<n>"). A folder may be shared with other workstations,
// whose processes this machine does not see, so a temporary is another
// run's until it is shown abandoned where every workstation would agree:
// untouched for kAbandonedSeconds, or, while this process holds the
// folder's lock (outputfolderlock.h, which every run writing there takes),
// made by a process that no longer runs here. A process of this machine
// that runs keeps its files in any case.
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

// How long a temporary file stays untouched before any run takes it for
// abandoned (LICON's list temporaries are judged alike).
inline constexpr qint64 kAbandonedSeconds = 600;

// Whether a temporary of process `owner`, last changed at `modified`
// (seconds since the epoch), is abandoned at `now`: its process does not run
// here, and it is old or its folder's lock is held here (`underLock`).
bool abandonedTemporary(qint64 owner, qint64 modified, qint64 now, bool underLock);

// Removes, beside `target`, the abandoned temporary files of its safe
// replacement (above). Every other file (or anything that is not a regular
// file) stays.
void removeStaleTemporaries(const QString& target);

} // namespace platform
