/*
 * Reads LibreOffice's lock file beside a document and decides what may be done with a lock found
 * there. lockFields splits the lock's one line into fields, and readDocumentLock takes the user,
 * host and profile URL from fields 1, 2 and 4. releaseStaleDocumentLock weighs that lock against
 * the profile checks of calcprofile: it removes the lock, leaves it in place, or throws a
 * SpreadsheetError.
 */
#include "platform/calclock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QUrl>

#include "platform/calcprofile.h"
#include "platform/inputfile.h"
#include "platform/spreadsheet.h"

namespace platform {

namespace {

// The fields of the lock's line; LibreOffice escapes ",", ";" and "\" in
// them with a backslash.
QStringList lockFields(const QString& line)
{
    // The list starts with one empty field, so a line with n unescaped commas yields n+1 fields,
    // and an empty line yields one empty field.
    QStringList fields{QString()};
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        // A backslash makes the next character literal, so "a\,b,c" gives "a,b" and "c". A
        // backslash at the very end has nothing after it and is kept as text. An unescaped ";"
        // ends the line.
        if (c == QLatin1Char('\\') && i + 1 < line.size())
            fields.last() += line.at(++i);
        else if (c == QLatin1Char(','))
            fields.append(QString());
        else if (c == QLatin1Char(';'))
            break;
        else
            fields.last() += c;
    }
    return fields;
}

bool sameHost(const QString& host)
{
    const QString here = QSysInfo::machineHostName();
    auto shortName = [](const QString& name) { return name.section(QLatin1Char('.'), 0, 0); };
    // Only the part before the first dot is compared, and case is ignored, so "box.lan" matches
    // "BOX". An empty host never matches.
    return !host.isEmpty() && shortName(host).compare(shortName(here), Qt::CaseInsensitive) == 0;
}

} // namespace

QString documentLockFile(const QString& document)
{
    const QFileInfo info(document);
    return info.absoluteDir().filePath(QStringLiteral(".~lock.") + info.fileName() + QLatin1Char('#'));
}

DocumentLock readDocumentLock(const QString& document)
{
    DocumentLock lock;
    const QString path = documentLockFile(document);
    if (!QFileInfo::exists(path))
        return lock;
    lock.present = true;
    InputFile file;
    QByteArray data;
    const InputFile::Status status = file.open(path, FileKind::LockFile);
    // A refused open, or an opened file that cannot be read in full, sets unreadable to the
    // failure text, and releaseStaleDocumentLock throws it.
    if (status == InputFile::Refused || (status == InputFile::Opened && !file.readAll(data))) {
        lock.unreadable = file.failureText();
        return lock;
    }
    if (status != InputFile::Opened)
        return lock;   // one the user may not read: another's lock
    const QStringList fields = lockFields(QString::fromUtf8(data).trimmed());
    // value() gives an empty string for a field the line lacks.
    lock.user = fields.value(1);
    lock.host = fields.value(2);
    // Only a file: URL yields a profile path. Any other URL leaves profile empty, so
    // isProgramCalcProfile rejects it and the lock counts as another program's.
    const QUrl profile(fields.value(4));
    if (profile.isLocalFile())
        lock.profile = QDir::cleanPath(profile.toLocalFile());
    return lock;
}

void releaseStaleDocumentLock(const QString& document, const QString& ownProfile)
{
    const DocumentLock lock = readDocumentLock(document);
    if (!lock.unreadable.isEmpty())
        throw SpreadsheetError(lock.unreadable);
    if (!lock.present || isSameCalcProfile(lock.profile, ownProfile))
        return;
    // The lock is removed only if every condition holds: the same host, one of this program's
    // profiles, no live run on it, and a removal that succeeds. If the removal fails, control
    // falls through to the error.
    if (sameHost(lock.host) && isProgramCalcProfile(lock.profile) && !calcProfileInUse(lock.profile)
        && QFile::remove(documentLockFile(document)))
        return;
    QString who;
    // The user and host are named only when both are known.
    if (!lock.user.isEmpty() && !lock.host.isEmpty())
        who = QStringLiteral(" (por %1 em %2)").arg(lock.user, lock.host);
    throw SpreadsheetError(QStringLiteral("O arquivo \"%1\" está aberto em outro programa%2.\r"
                                          "Feche-o e tente novamente.")
                               .arg(QFileInfo(document).absoluteFilePath(), who));
}

} // namespace platform
