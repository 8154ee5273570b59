#pragma once
// LibreOffice's lock of an open document: the hidden file ".~lock.<name>#"
// beside it, one line "<name>,<system user>,<host>,<time>,<profile URL>;".
// A run of the program that was killed while a workbook was open leaves it
// behind, and LibreOffice then refuses that workbook for good; such a lock
// is recognised by its host and profile (the program's own) and removed.

#include <QString>

namespace platform {

struct DocumentLock {
    bool present = false;
    QString user;      // the system user
    QString host;
    QString profile;   // local path of the LibreOffice profile
    // Why a lock that is there could not be read: something that is no
    // regular file in its place, or a file too large for a lock (the
    // failure text, naming the lock file); empty when it was read.
    QString unreadable;
};

// ".~lock.<name>#" in the document's folder.
QString documentLockFile(const QString& document);
DocumentLock readDocumentLock(const QString& document);

// Before a workbook is opened or written over: a lock that a run of this
// program left on this machine and that no live run holds is removed; a
// lock of `ownProfile` (the caller's own office) is left to it; any other
// lock (another program, another machine, a live run) throws a
// SpreadsheetError that names the file, and so does a lock that is no
// regular file.
void releaseStaleDocumentLock(const QString& document, const QString& ownProfile);

} // namespace platform
