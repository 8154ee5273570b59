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
// run. The file is made readable by all and writable by whoever may write
// the folder, and removed when the lock is released, where this user may;
// one another user left in a sticky shared folder (mode 1777) is locked as
// it is, through a read-only descriptor when it cannot be written, so no
// lock left behind ever stops a run. A lock is good only on the file that
// still has the name: a run that got it on a file removed meanwhile takes it
// again. A folder where no lock can be made (it is missing, read-only, or
// its file system takes no flock) is written without one, as before; a
// link, a folder or a device at the lock's name refuses the run, naming it.
//
// Within one process the lock is taken once per folder (device and inode,
// links followed) and counted: a run that holds it may write its files
// through ReplacingFile, which takes it again for each file it writes
// outside such a run. A run ended by a signal removes the lock file with its
// other work (workfiles.h).
//
//   const platform::OutputFolderLock trava(pasta);
//   if (!trava.refusal().isEmpty())
//       ... tell trava.refusalText(), write nothing ...

#include <QByteArray>
#include <QString>

#include <functional>

namespace platform {

// How long a run waits for a folder another run writes, unless the
// environment's MORVA_ESPERA_PASTA gives another number of seconds (0 to
// 3600).
inline constexpr int kFolderWaitSeconds = 30;
int folderWaitSeconds();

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

class OutputFolderLock {
public:
    OutputFolderLock() = default;   // holds nothing
    // Takes the lock of `folder`, waiting at most folderWaitSeconds().
    explicit OutputFolderLock(const QString& folder);
    ~OutputFolderLock();
    OutputFolderLock(OutputFolderLock&& other) noexcept;
    OutputFolderLock& operator=(OutputFolderLock&& other) noexcept;
    OutputFolderLock(const OutputFolderLock&) = delete;
    OutputFolderLock& operator=(const OutputFolderLock&) = delete;

    // Why the run may not write into the folder, as a clause ("a pasta …
    // está em uso por outra execução do programa …"): another run held it
    // for the whole wait, or the lock's name is taken by something that is
    // no regular file. Empty when the run may write (the lock is held, or the
    // folder takes none).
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

} // namespace platform
