#include "platform/ini.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QStringDecoder>

#include <sys/stat.h>

#include <tuple>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/inputfile.h"
#include "platform/replacingfile.h"
#include "platform/text.h"

namespace platform {

namespace {

enum class FileText { Win1252, Utf8, Utf8Bom };

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

// A text without a byte order mark counts as UTF-8 only when it holds
// multi-byte sequences and decodes without error; anything else is read as
// the Windows code page.
bool looksLikeUtf8(const QByteArray& bytes)
{
    bool multiByte = false;
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            multiByte = true;
            break;
        }
    }
    if (!multiByte)
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

struct Line {
    QString text;
    bool isSection = false;
    bool isKey = false;
    QString name;    // section or key name, trimmed
    QString value;   // key value as the platform reads it
};

QString unquoted(const QString& value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == '"' || first == '\'') && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

Line parseLine(const QString& text)
{
    Line line;
    line.text = text;
    const QString trimmed = trimWin(text);
    if (trimmed.startsWith('[')) {
        line.isSection = true;
        const qsizetype close = trimmed.indexOf(']');
        line.name = trimWin(trimmed.mid(1, close < 0 ? -1 : close - 1));
        return line;
    }
    if (trimmed.startsWith(';'))
        return line;
    const qsizetype eq = trimmed.indexOf('=');
    if (eq <= 0)
        return line;
    line.isKey = true;
    line.name = trimWin(trimmed.left(eq));
    line.value = unquoted(trimWin(trimmed.mid(eq + 1)));
    return line;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The version of a file on disk: its inode, size and modification time to
// the nanosecond. A safe write (temporary file and rename) changes the inode.
struct Version {
    quint64 inode = 0;
    qint64 size = -1;
    qint64 seconds = 0;
    qint64 nanoseconds = 0;

    bool operator==(const Version& o) const
    {
        return std::tie(inode, size, seconds, nanoseconds) == std::tie(o.inode, o.size, o.seconds, o.nanoseconds);
    }
};

// False when the file does not exist.
bool versionOf(const QString& path, Version& version)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    version = {quint64(info.st_ino), qint64(info.st_size), qint64(info.st_mtim.tv_sec), qint64(info.st_mtim.tv_nsec)};
    return true;
}

// What a settings file held when it was last read or written by this
// process, and the version of the file it came from.
struct Snapshot {
    Version version;
    FileText encoding = FileText::Win1252;
    std::vector<Line> lines;
};

// The program reads the suite's settings many times while it starts; each
// file is read from disk once and again only when its size or time changed
// (another program wrote it). Writes of this process refresh the copy.
class SnapshotCache {
public:
    bool find(const QString& path, const Version& version, Snapshot& out)
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_files.constFind(path);
        if (it == m_files.cend() || !(it->version == version))
            return false;
        out = *it;
        return true;
    }

    void store(const QString& path, Snapshot snapshot)
    {
        QMutexLocker lock(&m_mutex);
        m_files.insert(path, std::move(snapshot));
    }

private:
    QMutex m_mutex;
    QHash<QString, Snapshot> m_files;
};

SnapshotCache& snapshots()
{
    static SnapshotCache cache;
    return cache;
}

bool breaksIniLine(const QString& text)
{
    return text.contains('\r') || text.contains('\n');
}

// Why an entry cannot be written as one line of the file: a line break (or
// a "]" in a section name, an "=" in a key name) would put other keys into
// the file or lose this one. Empty when it can. The names are shown with
// their control characters as blanks.
QString entryRefusal(const QString& section, const QString& key, const QString& value)
{
    const QString sectionName = replaceControlChars(trimWin(section));
    const QString keyName = replaceControlChars(trimWin(key));
    if (breaksIniLine(section) || section.contains(']'))
        return QString::fromUtf8("o nome da seção [%1] tem uma quebra de linha ou um \"]\"").arg(sectionName);
    if (trimWin(key).isEmpty())
        return QString::fromUtf8("a seção [%1] recebeu uma chave sem nome").arg(sectionName);
    if (breaksIniLine(key) || key.contains('='))
        return QString::fromUtf8("o nome da chave %1 da seção [%2] tem uma quebra de linha ou um \"=\"")
            .arg(keyName, sectionName);
    if (breaksIniLine(value))
        return QString::fromUtf8("o valor da chave %1 da seção [%2] tem uma quebra de linha").arg(keyName, sectionName);
    return {};
}

} // namespace

struct IniFile::Impl {
    QString path;
    FileText encoding = FileText::Win1252;
    std::vector<Line> lines;

    // The file is looked at again before every operation, as the platform's
    // settings calls do, so that changes made by others are seen; it is
    // read again only when it changed.
    void load()
    {
        lines.clear();
        encoding = FileText::Win1252;
        Version version;
        if (!versionOf(path, version))
            return;
        Snapshot known;
        if (snapshots().find(path, version, known)) {
            lines = std::move(known.lines);
            encoding = known.encoding;
            return;
        }
        // A missing or unreadable file reads as an empty one, as on Windows;
        // a device or pipe in its place, or a huge file, is refused.
        InputFile file;
        const InputFile::Status status = file.open(path, FileKind::Settings);
        if (status == InputFile::NotOpened)
            return;
        QByteArray bytes;
        if (status == InputFile::Refused || !file.readAll(bytes))
            throw Error(file.failureText());
        QString text;
        if (bytes.startsWith(kUtf8Bom)) {
            encoding = FileText::Utf8Bom;
            text = QString::fromUtf8(bytes.mid(kUtf8Bom.size()));
        } else if (looksLikeUtf8(bytes)) {
            encoding = FileText::Utf8;
            text = QString::fromUtf8(bytes);
        } else {
            text = fromWin1252Lossless(bytes);
        }
        QStringList parts = text.split('\n');
        if (!parts.isEmpty() && parts.back().isEmpty())
            parts.removeLast();
        for (QString& part : parts) {
            if (part.endsWith('\r'))
                part.chop(1);
            lines.push_back(parseLine(part));
        }
        remember(version);
    }

    void remember(const Version& version) const
    {
        snapshots().store(path, {version, encoding, lines});
    }

    void save() const
    {
        QString text;
        for (const Line& line : lines) {
            text += line.text;
            text += QStringLiteral("\r\n");
        }
        QByteArray bytes;
        switch (encoding) {
        case FileText::Win1252: bytes = toWin1252Lossless(text); break;
        case FileText::Utf8: bytes = text.toUtf8(); break;
        case FileText::Utf8Bom: bytes = kUtf8Bom + text.toUtf8(); break;
        }
        writeFileSafely(path, bytes);   // its failure names the file and the system's reason
        Version version;
        if (versionOf(path, version))
            remember(version);
    }

    // Index of the first header of `section`, or -1.
    qsizetype sectionStart(const QString& section) const
    {
        const QString wanted = trimWin(section);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].isSection && sameName(lines[i].name, wanted))
                return qsizetype(i);
        }
        return -1;
    }

    // One past the last line of the section whose header is at `start`.
    qsizetype sectionEnd(qsizetype start) const
    {
        qsizetype i = start + 1;
        while (i < qsizetype(lines.size()) && !lines[size_t(i)].isSection)
            ++i;
        return i;
    }

    qsizetype keyLine(const QString& section, const QString& key) const
    {
        const qsizetype start = sectionStart(section);
        if (start < 0)
            return -1;
        const QString wanted = trimWin(key);
        const qsizetype end = sectionEnd(start);
        for (qsizetype i = start + 1; i < end; ++i) {
            if (lines[size_t(i)].isKey && sameName(lines[size_t(i)].name, wanted))
                return i;
        }
        return -1;
    }
};

IniFile::IniFile(const QString& path)
    : d(std::make_unique<Impl>())
{
    d->path = path;
    d->load();
}

IniFile::~IniFile() = default;

QString IniFile::path() const
{
    return d->path;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    d->load();
    const qsizetype i = d->keyLine(section, key);
    return i < 0 ? def : d->lines[size_t(i)].value;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const
{
    const QString text = trimWin(readString(section, key));
    if (text.isEmpty())
        return def;
    bool ok = false;
    int value = 0;
    if (text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
        value = text.mid(2).toInt(&ok, 16);
    else if (text.startsWith('$'))
        value = text.mid(1).toInt(&ok, 16);
    else
        value = text.toInt(&ok, 10);
    return ok ? value : def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::sectionExists(const QString& section) const
{
    d->load();
    return d->sectionStart(section) >= 0;
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    d->load();
    return d->keyLine(section, key) >= 0;
}

QStringList IniFile::readSection(const QString& section) const
{
    d->load();
    QStringList keys;
    const qsizetype start = d->sectionStart(section);
    if (start < 0)
        return keys;
    const qsizetype end = d->sectionEnd(start);
    for (qsizetype i = start + 1; i < end; ++i) {
        const Line& line = d->lines[size_t(i)];
        if (line.isKey && !keys.contains(line.name, Qt::CaseInsensitive))
            keys << line.name;
    }
    return keys;
}

QStringList IniFile::sections() const
{
    d->load();
    QStringList names;
    for (const Line& line : d->lines) {
        if (line.isSection && !names.contains(line.name, Qt::CaseInsensitive))
            names << line.name;
    }
    return names;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    const QString refusal = entryRefusal(section, key, value);
    if (!refusal.isEmpty())
        throw Error(writeFailureText(d->path, refusal));
    d->load();
    const QString keyName = trimWin(key);
    const qsizetype existing = d->keyLine(section, key);
    if (existing >= 0) {
        Line& line = d->lines[size_t(existing)];
        line = parseLine(line.name + '=' + value);
    } else {
        qsizetype start = d->sectionStart(section);
        if (start < 0) {
            d->lines.push_back(parseLine('[' + trimWin(section) + ']'));
            start = qsizetype(d->lines.size()) - 1;
        }
        // New keys go after the last non-blank line of the section.
        qsizetype at = d->sectionEnd(start);
        while (at - 1 > start && trimWin(d->lines[size_t(at - 1)].text).isEmpty())
            --at;
        d->lines.insert(d->lines.begin() + at, parseLine(keyName + '=' + value));
    }
    d->save();
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::eraseSection(const QString& section)
{
    d->load();
    bool changed = false;
    for (qsizetype start = d->sectionStart(section); start >= 0; start = d->sectionStart(section)) {
        d->lines.erase(d->lines.begin() + start, d->lines.begin() + d->sectionEnd(start));
        changed = true;
    }
    if (changed)
        d->save();
}

void IniFile::deleteKey(const QString& section, const QString& key)
{
    d->load();
    const qsizetype i = d->keyLine(section, key);
    if (i < 0)
        return;
    d->lines.erase(d->lines.begin() + i);
    d->save();
}

} // namespace platform
