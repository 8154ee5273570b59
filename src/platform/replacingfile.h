#pragma once
// A file written piece by piece under a temporary name beside its final
// path, and renamed over that path only when every byte reached the disk.
// Until then an earlier file of the same name stays untouched; a file that
// is dropped (a failure, a stop) leaves no trace, nor does a run ended by
// SIGINT, SIGTERM or SIGHUP (the temporary file is registered as this run's
// work, workfiles.h). A path that names a device, a named pipe or a socket
// is refused, never replaced
// (kNotRegularFile), and so is an output at a path that leads to a file the
// program reads (its database, a settings file, a court table, a template:
// readfiles.h), refused naming that file (kReadByProgram). An output never
// takes the name of a file the program reads in one of its folders
// (kReadFolder), never replaces one of the program's state files
// (kProgramStateFile), and replaces only an empty file or one of its own
// kind, never a database or a program (kOtherKind, outputkinds.h): its kind
// is that of its first bytes, compared with the file it replaces when it is
// committed; an output that ends empty is of the kind its writer declared
// (setOutputKind). Every failure keeps the system's error number and its
// text in Portuguese. A link at the path is followed to the end of its chain
// (the file it leads to, there or not yet, is the file checked and written).
//
// An output holds its folder's lock (outputfolderlock.h) from open() until
// it has its name or is dropped, so no other run writes into the folder
// meanwhile: files replaced together (a table and its term) are one run's
// pair. A run that writes several files holds the lock for the whole run;
// within it, each file only counts it again. A folder another run holds for
// the whole wait is the file's failure (kFolderLocked), named. So is a file
// of another system user in a folder that only lets a file's owner replace
// it (kProtectedFile, protectedfile.h): its owner is named, with what to do,
// and nothing is written.

#include <QByteArray>
#include <QList>
#include <QString>

#include <sys/types.h>

#include "platform/outputfolderlock.h"
#include "platform/outputkinds.h"
#include "platform/systemerror.h"
#include "platform/workfiles.h"

namespace platform {

// The message of a file that could not be written: "Não foi possível gravar
// o arquivo <path>: <reason>."
QString writeFailureText(const QString& path, const QString& reason);

// Whether a new file can be created in `folder`: creates and removes a probe
// file. On failure `error` receives the system's error number.
bool canCreateFileIn(const QString& folder, int& error);
// Whether `path` (or what a link there leads to) exists and is no regular
// file: a folder (EISDIR), a device, a named pipe or a socket
// (kNotRegularFile), or a loop of links (ELOOP). Then `error` receives the
// reason.
bool isSpecialPath(const QString& path, int& error);
// Why an output of kind `output` (Empty: not known yet) may not be written
// at `path`, as the whole message: the path is special (above), leads to a
// file the program reads or would take the name of one, is one of the
// program's state files, or is a file that output may not replace. Empty
// when it may; whether its folder takes new files is not asked.
QString outputRefusalText(const QString& path, ContentKind output = ContentKind::Empty);
// Whether an output at `path` can be made: nothing above refuses it and its
// folder takes new files. On failure `error` receives the error number.
bool canReplaceFile(const QString& path, int& error);
// Why no output can be written at `path`, as the whole message: the file and
// the reason (writeFailureText), and for a file the program reads, that file
// too (readFileRefusalText). Empty when it can.
QString replaceRefusalText(const QString& path, ContentKind output = ContentKind::Empty);

class ReplacingFile {
public:
    // What the file is. An output never replaces a file the program reads.
    // The program's own file (a settings file it saves, a table or line file
    // it keeps) is rewritten under the name it is read by, never through a
    // link or a hard link that makes it another file the program reads.
    enum class Role { Output, OwnFile };

    explicit ReplacingFile(const QString& path, Role role = Role::Output);
    virtual ~ReplacingFile();   // drops the temporary file when not committed
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    QString path() const { return m_path; }

    // The kind of the output before its first byte (Empty: known from its
    // bytes only): a file that ends with none is of that kind, so that an
    // empty court file replaces an empty file or a text, never a PDF or a
    // binary file kept under its name. Set before open().
    void setOutputKind(ContentKind kind) { m_kind = kind; }

    // Each returns false on failure; error() and errorText() then tell why
    // and the file is dropped.
    bool open();
    bool write(const QByteArray& data);
    // Flushes to disk, closes and renames over the final path (a held file
    // keeps its temporary name, see below).
    bool commit();
    // Drops what was written; an earlier file stays as it was.
    void discard();

    // Files that make one output together (a table and its term) are
    // replaced together or not at all: each is held, written and committed
    // (which then only flushes and closes it), and replaceTogether() gives
    // them their names.
    void holdReplacement() { m_hold = true; }
    // Renames every file of `files` (held and committed) over its path, in
    // order. A rename that fails puts the files renamed before it back as
    // they were (an earlier file is kept under a second name, a hard link,
    // until all are renamed); that file then tells the error and every file
    // not renamed is dropped. False on failure. The termination signals wait
    // while it runs (WorkCommit, workfiles.h): a run they end leaves the
    // earlier files or the new ones, never some of each.
    static bool replaceTogether(const QList<ReplacingFile*>& files);

    int error() const { return m_error; }
    QString errorText() const { return systemErrorText(m_error); }
    // The whole message: the file (named `shownAs`, when given, instead of
    // its path) and the reason (for kReadByProgram, the file read too).
    QString failureText(const QString& shownAs = {}) const;
    // The reason alone, as it follows the file's name: the folder's lock's
    // clause (kFolderLocked), whose file it is and what to do
    // (kProtectedFile), or the system's text.
    QString reasonText() const;

protected:
    // The system calls, overridable so that tests can make them fail.
    virtual ssize_t writeSome(int fd, const char* data, size_t size);
    virtual int syncFile(int fd);
    virtual int closeFile(int fd);
    // The rename that gives a held file its name (replaceTogether).
    virtual int renameOver(const char* from, const char* to);

private:
    bool fail(int error);
    // A rename that failed: EPERM over another user's file in a folder that
    // protects it is told as such (kProtectedFile).
    bool failToRename(int error);
    // The kind of what was written, or the declared one while nothing was.
    ContentKind outputKind() const;

    QString m_path;
    Role m_role = Role::Output;
    // The file or folder read that refused the path (kReadByProgram,
    // kReadFolder), why its folder's lock did (kFolderLocked), or the owner
    // of the file it may not replace (kProtectedFile).
    QString m_readFile;
    ContentKind m_existing = ContentKind::Empty;   // the file replaced (kOtherKind)
    ContentKind m_kind = ContentKind::Empty;       // declared (setOutputKind)
    OutputFolderLock m_folderLock;                 // an output's, while it is written
    QByteArray m_head;    // the first bytes written, which tell the output's kind
    qint64 m_size = 0;
    QByteArray m_target;
    QByteArray m_temporary;
    WorkPath m_work;   // m_temporary while it exists
    int m_fd = -1;
    int m_error = 0;
    bool m_hold = false;
};

} // namespace platform
