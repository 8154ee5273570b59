/*
 * Decides whether a file sits in a sticky-bit folder that keeps this process's user from replacing
 * it, and builds the Portuguese texts naming its owner. protectedFileOwner gathers the file and
 * folder status and user ids, then names the owner through userName; protectedFileReason joins the
 * clause and the remedy built from that name.
 */
#include "platform/protectedfile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/systemerror.h"
#include "platform/text.h"

namespace platform {

QString userName(unsigned uid)
{
    passwd entry {};
    passwd* found = nullptr;
    char buffer[4096];
    // With no entry for the uid, getpwuid_r leaves found null, so uid 1234 gives "1234".
    if (::getpwuid_r(uid_t(uid), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
        return replaceControlChars(QString::fromLocal8Bit(found->pw_name));
    return QString::number(uid);
}

QString protectedFileOwner(const QString& path)
{
    struct stat file {};
    struct stat folder {};
    // The file is looked at with lstat and the folder with stat; either failing, or no sticky bit,
    // gives an empty answer.
    if (::lstat(QFile::encodeName(path).constData(), &file) != 0
        || ::stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &folder) != 0
        || (folder.st_mode & S_ISVTX) == 0)
        return {};
    const uid_t self = ::geteuid();
    // The effective user id 0, or owning the file or the folder, permits replacing, so nothing is
    // named.
    if (self == 0 || file.st_uid == self || folder.st_uid == self)
        return {};
    return userName(file.st_uid);
}

QString protectedFileClause(const QString& owner)
{
    return QString::fromUtf8("o arquivo é do usuário %1 e esta pasta só deixa o dono de um arquivo substituí-lo (%2)")
        .arg(owner, systemErrorText(EPERM));
}

QString protectedFileRemedy(const QString& owner)
{
    return QString::fromUtf8("peça a %1 que tire o arquivo da pasta, ou grave em outra pasta").arg(owner);
}

QString protectedFileReason(const QString& owner)
{
    return protectedFileClause(owner) + QStringLiteral(": ") + protectedFileRemedy(owner);
}

} // namespace platform
