#include "platform/outputfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include "platform/outputkinds.h"
#include "platform/readfiles.h"
#include "platform/replacingfile.h"

namespace platform {

namespace {

// What a write at `path` replaces or makes, links followed to the end of
// their chain (whether or not a file is there yet): its folder's device and
// inode and its name, or the cleaned path where that folder is missing.
QString fileWritten(const QString& path)
{
    const QFileInfo target(pathAfterLinks(QFileInfo(path).absoluteFilePath()));
    struct stat folder {};
    if (::stat(QFile::encodeName(target.absolutePath()).constData(), &folder) != 0)
        return QDir::cleanPath(target.absoluteFilePath());
    return QStringLiteral("%1:%2/%3").arg(folder.st_dev).arg(folder.st_ino).arg(target.fileName());
}

// Why nothing a run writes may be written at the name `path` it writes: the
// check of every output file (outputRefusalText: a file the program reads
// or would read under that name, even one not there yet, one of the
// program's state files, a database, a program). What else stands at the
// name (a pipe, a device, a file of another kind) is that file's failure
// alone, told by its writer.
QString runNameRefusalText(const QString& path)
{
    int special = 0;
    if (isSpecialPath(path, special))
        return {};
    return outputRefusalText(path);
}

// Why the program's state file `path` of the folder may not be written: it
// leads to a file the program reads, to a database or to a program.
QString keptFileRefusalText(const QString& path)
{
    if (const QString read = readFileAt(path); !read.isEmpty())
        return readFileRefusalText(path, read);
    const ContentKind kind = contentKindAt(path);
    if (neverReplaced(kind))
        return kindRefusalText(path, kind, ContentKind::Empty);
    return {};
}

} // namespace

QString outputFolderRefusalText(const QString& folder)
{
    const QString read = folder.isEmpty() ? QString() : wholeReadFolderAt(folder);
    if (read.isEmpty())
        return {};
    return QString::fromUtf8("Não foi possível gravar na pasta %1: o programa lê todos os arquivos da pasta %2, e "
                             "nenhuma saída é gravada nela.")
        .arg(folder, read);
}

QString outputFileFolderRefusalText(const QString& path)
{
    if (path.trimmed().isEmpty())
        return {};
    return outputFolderRefusalText(QFileInfo(path).absolutePath());
}

QString outputNamesRefusalText(const QString& folder, const QStringList& files)
{
    if (const QString refusal = outputFolderRefusalText(folder); !refusal.isEmpty())
        return refusal;
    for (const QString& file : files)
        if (const QString refusal = runNameRefusalText(file); !refusal.isEmpty())
            return refusal;
    QStringList states;
    if (!folder.isEmpty())
        for (const QString& state : programStateFileNames())
            states << QDir(folder).filePath(state);
    for (const QString& state : states)
        if (const QString refusal = keptFileRefusalText(state); !refusal.isEmpty())
            return refusal;
    return sameFileRefusalText(files + states);
}

QString sameFileRefusalText(const QStringList& paths)
{
    QStringList seen;
    for (const QString& path : paths) {
        const QString key = fileWritten(path);
        const qsizetype before = seen.indexOf(key);
        seen << key;
        if (before < 0)
            continue;
        // The link is the name that leads elsewhere: it is named first.
        const QString earlier = paths.at(before);
        const bool earlierIsLink = QFileInfo(earlier).isSymLink() && !QFileInfo(path).isSymLink();
        const QString refused = earlierIsLink ? earlier : path;
        const QString other = earlierIsLink ? path : earlier;
        return writeFailureText(
            refused, QString::fromUtf8("ele é o mesmo arquivo que %1, que esta execução também grava").arg(other));
    }
    return {};
}

} // namespace platform
