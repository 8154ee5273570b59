#pragma once
// One run at a time writes into an output folder, whichever command or
// screen it is and whichever workstation it runs on: a run holds the
// folder's lock while it writes there, so that a folder never ends with
// some files of one run and some of another while both said they were
// written. A second run waits for the lock within a bound
// (folderWaitSeconds) and then writes whole, or is refused naming the
// folder in use.
//
// The lock is an exclusive flock on a file of the folder of its own
// (".morva-pasta.trava", one of the program's state files, outputkinds.h),
// never on the folder's own descriptor, which LICON's list takes inside a
// run. The file is made under a temporary name, given its mode (readable by
// all, writable by whoever may write the folder, whatever the run's umask)
// and only then its name, never over a file that has it, so no run, however
// it ends, leaves a lock file others cannot open; it is removed when the
// lock is released, where this user may. One another user left in a sticky
// shared folder (mode 1777) is locked as it is, through a read-only
// descriptor when it cannot be written, so no lock left behind ever stops a
// run. A lock file this user can open in no way (another user's, of mode
// 0600) may be held by a run of that user: the run waits for it as for a
// lock held, then is refused naming its owner and mode; it never writes
// without the lock. A lock is good only on the file that still has the
// name: a run that got it on a file removed meanwhile takes it again, and a
// run whose folder was removed while it waited (the run it waited for made
// it and removed it as it ended) makes it again, as it would have made it at
// its start, and then takes the lock. A folder where no lock can be made (it
// is missing, read-only, or its file system takes no flock) is written
// without one, as before; a link, a folder, a socket, a device or a second
// name of another file at the lock's name refuses the run, naming what it
// is.
//
// Within one process the lock is taken once per folder (device and inode,
// links followed) and counted: a run that holds it may write its files
// through ReplacingFile, which takes it again for each file it writes
// outside such a run. A run ended by a signal removes the lock file with its
// other work (workfiles.h), while the name is still its own file's.
//
//   const platform::OutputFolderLock trava(pasta);
//   if (!trava.refusal().isEmpty())
//       ... tell trava.refusalText(), write nothing ...

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// How long a run waits for a folder another run writes, unless the
// environment's MORVA_ESPERA_PASTA gives another whole number of seconds (0
// to 3600).
inline constexpr int kFolderWaitSeconds = 30;
int folderWaitSeconds();
// Why MORVA_ESPERA_PASTA cannot be used (not a whole number of seconds from
// 0 to 3600), as a whole sentence naming it; empty when it is unset or good.
// The commands refuse it as they start; a lock taken meanwhile is refused
// with it.
QString folderWaitSettingProblem();

// The lock file's name in an output folder.
QString folderLockName();

// Told while a run waits for a folder another run writes, at each look at
// the lock (every 50 ms): the folder and the whole seconds left, then once
// with -1 when the wait ends, however it ends. Returning false ends the
// wait at once, the run refused as when the bound passes. One for the
// process, none by default: the screens show a notice with "Cancelar"
// (platform/ui/folderwait.h), the commands say it on standard error.
using FolderWaitObserver = std::function<bool(const QString& folder, int secondsLeft)>;
void setFolderWaitObserver(FolderWaitObserver observer);

// Makes `folder` again, with the folders above it that are missing, when it
// was removed while the run waited for its lock; false with the system's
// error number. A command makes it as it makes its output folder at its
// start (cli/common/PastaDaExecucao.h); makeMissingFolders keeps what it
// makes.
using FolderMaker = std::function<bool(const QString& folder, int& error)>;
bool makeMissingFolders(const QString& folder, int& error);
// The folders of the path of `folder` (itself included) that are missing,
// the outermost first.
QStringList missingFolders(const QString& folder);

class OutputFolderLock {
public:
    OutputFolderLock() = default;   // holds nothing
    // Takes the lock of `folder`, waiting at most folderWaitSeconds();
    // `remake` makes the folder again if it is removed meanwhile.
    explicit OutputFolderLock(const QString& folder, const FolderMaker& remake = makeMissingFolders);
    ~OutputFolderLock();
    OutputFolderLock(OutputFolderLock&& other) noexcept;
    OutputFolderLock& operator=(OutputFolderLock&& other) noexcept;
    OutputFolderLock(const OutputFolderLock&) = delete;
    OutputFolderLock& operator=(const OutputFolderLock&) = delete;

    // Why the run may not write into the folder, as a clause ("a pasta …
    // está em uso por outra execução do programa …"): another run held it
    // for the whole wait (or a lock file this user cannot open stayed there
    // all along), the lock's name is taken by something that is no lock
    // file, the folder removed meanwhile could not be made again, or
    // MORVA_ESPERA_PASTA cannot be used. Empty when the run may write (the
    // lock is held, or the folder takes none).
    QString refusal() const { return m_refusal; }
    // The same as the whole message of a run that writes nothing into the
    // folder.
    QString refusalText() const;
    // Whether the folder's lock is held (not only allowed to go without one).
    bool held() const { return !m_key.isEmpty(); }
    // Lets the lock go (the file is removed once no run of this process
    // holds it).
    void release();

private:
    QByteArray m_key;   // the folder's identity in this process's registry
    QString m_folder;
    QString m_refusal;
    QString m_refusalText;   // the clause, with the folder named before it
};

// The lock of `folder` for a run to hold; throws platform::Error with the
// refusal's message when the run may not write there.
OutputFolderLock lockOutputFolder(const QString& folder);

// Whether this process holds the lock of `folder` (links followed).
bool holdsOutputFolder(const QString& folder);

// Who holds the lock of `folder`, as this process can tell: this process; no
// run (no lock file, or one nobody locks; a folder where no lock is made);
// or another run, of this or another workstation (also when the lock file
// cannot be opened, or what has its name is no lock file).
enum class FolderLockHolder { ThisProcess, Nobody, AnotherRun };
FolderLockHolder folderLockHolder(const QString& folder);

} // namespace platform
