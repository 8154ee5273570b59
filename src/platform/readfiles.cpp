#include "platform/readfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>

#include <sys/stat.h>

#include "platform/replacingfile.h"

namespace platform {

namespace {

struct ReadFolder {
    QString folder;
    QList<QRegularExpression> patterns;   // none: every file
    QString key;                          // the folder and its patterns, to register it once
};

struct ReadRegistry {
    QMutex mutex;
    QStringList files;
    QSet<QString> known;
    QList<ReadFolder> folders;
};

ReadRegistry& readRegistry()
{
    static ReadRegistry r;
    return r;
}

// What a path leads to (links followed).
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    nlink_t links = 0;

    bool operator==(const FileIdentity& o) const { return device == o.device && inode == o.inode; }
};

bool fileIdentity(const QString& path, FileIdentity& identity, bool folder = false)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0
        || (folder ? !S_ISDIR(info.st_mode) : !S_ISREG(info.st_mode)))
        return false;
    identity = {info.st_dev, info.st_ino, info.st_nlink};
    return true;
}

// The name a path gives a file: its folder as the system resolves it (links
// followed), then its own name as written (a link there is not followed).
QString ownNameOf(const QString& path)
{
    const QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

bool matchesFolder(const ReadFolder& f, const QString& fileName)
{
    if (f.patterns.isEmpty())
        return true;
    for (const QRegularExpression& p : f.patterns)
        if (p.match(fileName).hasMatch())
            return true;
    return false;
}

// The file of the folder `f` that a file (its real path and identity) is: the
// file itself when it lies there, or, for a file of several hard links,
// the one of the folder's files with its inode. Empty when none.
QString fileInReadFolder(const ReadFolder& f, const QString& real, const FileIdentity& file)
{
    FileIdentity folder;
    if (!fileIdentity(f.folder, folder, true))
        return {};
    const QFileInfo r(real);
    FileIdentity realFolder;
    if (matchesFolder(f, r.fileName()) && fileIdentity(r.absolutePath(), realFolder, true) && realFolder == folder)
        return real;
    if (file.links < 2)
        return {};
    const QDir dir(f.folder);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& entry : entries) {
        FileIdentity other;
        if (matchesFolder(f, entry) && fileIdentity(dir.filePath(entry), other) && other == file)
            return ownNameOf(dir.filePath(entry));
    }
    return {};
}

// The read file at `path`; with `own`, the file read under the name `path`
// itself is not counted.
QString findReadFile(const QString& path, bool own)
{
    FileIdentity file;
    if (!fileIdentity(path, file))
        return {};
    const QString name = ownNameOf(path);
    ReadRegistry& r = readRegistry();
    const QMutexLocker lock(&r.mutex);
    QString first;
    QString other;
    for (const QString& registered : r.files) {
        FileIdentity identity;
        if (!fileIdentity(registered, identity) || !(identity == file))
            continue;
        if (first.isEmpty())
            first = registered;
        if (registered != name && other.isEmpty())
            other = registered;
    }
    if (!other.isEmpty())
        return other;
    if (!first.isEmpty())
        return own ? QString() : first;
    const QString real = QFileInfo(path).canonicalFilePath();
    for (const ReadFolder& f : r.folders) {
        const QString found = fileInReadFolder(f, real, file);
        if (!found.isEmpty() && !(own && found == name))
            return found;
    }
    return {};
}

} // namespace

void registerReadFile(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString name = ownNameOf(path);
    ReadRegistry& r = readRegistry();
    const QMutexLocker lock(&r.mutex);
    if (r.known.contains(name))
        return;
    r.known.insert(name);
    r.files << name;
}

void registerReadFolder(const QString& folder, const QStringList& patterns)
{
    if (folder.isEmpty())
        return;
    ReadFolder f;
    f.folder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    for (const QString& p : patterns)
        f.patterns << QRegularExpression(QRegularExpression::wildcardToRegularExpression(p),
                                         QRegularExpression::CaseInsensitiveOption);
    f.key = f.folder + QLatin1Char('\n') + patterns.join(QLatin1Char('\n')).toLower();
    ReadRegistry& r = readRegistry();
    const QMutexLocker lock(&r.mutex);
    for (const ReadFolder& known : r.folders)
        if (known.key == f.key)
            return;
    r.folders << f;
}

QString readFileAt(const QString& path)
{
    return findReadFile(path, false);
}

QString otherReadFileAt(const QString& path)
{
    return findReadFile(path, true);
}

namespace {

// The registered folder whose identity is that of `folder` and that reads
// `fileName` (any name when `fileName` is empty and the folder reads every
// file), or nullptr. The registry's mutex is held.
const ReadFolder* readFolderOf(const QString& folder, const QString& fileName)
{
    FileIdentity wanted;
    if (!fileIdentity(folder, wanted, true))
        return nullptr;
    for (const ReadFolder& f : readRegistry().folders) {
        FileIdentity identity;
        if (!fileIdentity(f.folder, identity, true) || !(identity == wanted))
            continue;
        if (fileName.isEmpty() ? f.patterns.isEmpty() : matchesFolder(f, fileName))
            return &f;
    }
    return nullptr;
}

} // namespace

// `path` with every link at its end followed (the file a write there makes
// or replaces), at most a few levels.
QString pathAfterLinks(QString path)
{
    for (int level = 0; level < 40; ++level) {
        const QFileInfo info(path);
        if (!info.isSymLink())
            break;
        path = info.symLinkTarget();
    }
    return path;
}

QString readFolderNaming(const QString& path)
{
    const QFileInfo info(pathAfterLinks(QFileInfo(path).absoluteFilePath()));
    ReadRegistry& r = readRegistry();
    const QMutexLocker lock(&r.mutex);
    const ReadFolder* f = readFolderOf(info.absolutePath(), info.fileName());
    return f ? f->folder : QString();
}

QString wholeReadFolderAt(const QString& folder)
{
    ReadRegistry& r = readRegistry();
    const QMutexLocker lock(&r.mutex);
    const ReadFolder* f = readFolderOf(QFileInfo(folder).absoluteFilePath(), QString());
    return f ? f->folder : QString();
}

QString readFolderRefusalText(const QString& path, const QString& folder)
{
    if (!wholeReadFolderAt(folder).isEmpty())
        return writeFailureText(path, QString::fromUtf8("o programa lê todos os arquivos da pasta %1, e nenhuma "
                                                        "saída é gravada nela")
                                          .arg(folder));
    return writeFailureText(path, QString::fromUtf8("o programa lê os arquivos desse nome na pasta %1, e nenhuma "
                                                    "saída toma o nome de um deles")
                                      .arg(folder));
}

QString readFileRefusalText(const QString& path, const QString& readFile)
{
    if (QDir::cleanPath(QFileInfo(path).absoluteFilePath()) == readFile)
        return writeFailureText(path, QString::fromUtf8("o programa lê esse arquivo, e nenhuma saída o substitui"));
    return writeFailureText(
        path, QString::fromUtf8("ele é o arquivo %1, que o programa lê e nenhuma saída substitui").arg(readFile));
}

void forgetReadFiles()
{
    ReadRegistry& r = readRegistry();
    const QMutexLocker lock(&r.mutex);
    r.files.clear();
    r.known.clear();
    r.folders.clear();
}

} // namespace platform
