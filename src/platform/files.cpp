#include "platform/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

#include "platform/errors.h"
#include "platform/replacingfile.h"
#include "platform/text.h"

namespace platform {

QString joinPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    QString head = folder;
    while (head.size() > 1 && head.endsWith('/'))
        head.chop(1);
    QString tail = name;
    while (tail.startsWith('/'))
        tail.remove(0, 1);
    if (head == QStringLiteral("/"))
        return head + tail;
    return head + '/' + tail;
}

QString includeTrailingSeparator(const QString& folder, QChar sep)
{
    if (folder.endsWith(sep))
        return folder;
    return folder + sep;
}

QString fileToSave(const QString& typed, const QString& defaultName)
{
    const QString path = typed.trimmed();
    if (!path.isEmpty() && QFileInfo(path).isDir())
        return joinPath(path, defaultName);
    return path;
}

QString withSuffix(const QString& name, const QString& suffix)
{
    const QString ending = QLatin1Char('.') + suffix;
    return suffix.isEmpty() || name.endsWith(ending, Qt::CaseInsensitive) ? name : name + ending;
}

QString findFileNoCase(const QString& folder, const QString& name)
{
    const QString exact = joinPath(folder, name);
    if (QFileInfo::exists(exact))
        return exact;
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                              QDir::Name);
    for (const QString& entry : entries) {
        if (sameText(entry, name) || entry.compare(name, Qt::CaseInsensitive) == 0)
            return joinPath(folder, entry);
    }
    return exact;
}

bool fileExistsNoCase(const QString& folder, const QString& name)
{
    return QFileInfo::exists(findFileNoCase(folder, name));
}

// The replacing file checks every write on its own (a buffered writer may
// report success for a file that was cut short), flushes to disk and only
// then renames over the old file.
namespace {

void writeWhole(const QString& path, const QByteArray& data, ReplacingFile::Role role,
                ContentKind kind = ContentKind::Empty)
{
    ReplacingFile file(path, role);
    file.setOutputKind(kind);
    if (!file.open() || !file.write(data) || !file.commit())
        throw Error(file.failureText());
}

} // namespace

void writeFileSafely(const QString& path, const QByteArray& data)
{
    writeWhole(path, data, ReplacingFile::Role::OwnFile);
}

void writeOutputFile(const QString& path, const QByteArray& data, ContentKind kind)
{
    writeWhole(path, data, ReplacingFile::Role::Output, kind);
}

namespace {

bool hasControlChar(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return isControlChar(c); });
}

} // namespace

QString outputFolderRefusal(const QString& folder)
{
    if (!hasControlChar(folder))
        return {};
    return QString::fromUtf8("O nome da pasta de saída tem uma quebra de linha ou outro caractere de "
                             "controle. Escolha uma pasta de nome sem esses caracteres.");
}

QString outputFileRefusal(const QString& file)
{
    if (!hasControlChar(file))
        return {};
    return QString::fromUtf8("O caminho do arquivo de saída tem uma quebra de linha ou outro caractere de "
                             "controle. Escolha um caminho sem esses caracteres.");
}

QString fileBesideProgram(const QString& name)
{
    const QString program = programDir();
    const QFileInfo folder(program);
    if (folder.isDir() && folder.isWritable())
        return joinPath(program, name);
    const QString user = userDir();
    if (user.isEmpty())
        return joinPath(program, name);
    QDir().mkpath(user);
    return joinPath(user, name);
}

namespace {
thread_local QString programDirInScope;
} // namespace

ProgramDirScope::ProgramDirScope(const QString& dir) : m_before(programDirInScope)
{
    programDirInScope = dir;
}

ProgramDirScope::~ProgramDirScope()
{
    programDirInScope = m_before;
}

QString programDir()
{
    const QString fromEnv = qEnvironmentVariable("ZUNK_PROGRAM_DIR");
    QString dir;
    if (!programDirInScope.isEmpty()) {
        dir = programDirInScope;
    } else if (!fromEnv.isEmpty()) {
        dir = fromEnv;
    } else if (QCoreApplication::instance()) {
        dir = QCoreApplication::applicationDirPath();
    } else {
        dir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    }
    while (dir.size() > 1 && dir.endsWith('/'))
        dir.chop(1);
    return dir;
}

QString userDir()
{
    const QString appData = qEnvironmentVariable("APPDATA");
    if (!trimWin(appData).isEmpty()) {
        const QString sep = appData.contains('/') ? "/" : "\\";
        return appData + sep + "Varendo" + sep + "ZUNK_8" + sep;
    }
    const QString xdg = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (xdg.isEmpty())
        return {};
    return includeTrailingSeparator(xdg) + "Varendo/ZUNK_8/";
}

} // namespace platform
