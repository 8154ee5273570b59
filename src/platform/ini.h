#pragma once
// Settings files with the Windows semantics the suite relies on: sections and
// keys compared without case, values raw (no escapes, no lists), Windows-1252
// text, CR LF when written, every other line kept as it was.

#include <QString>
#include <QStringList>
#include <memory>

namespace platform {

class IniFile {
public:
    // Loads the file when it exists; a missing file is an empty one. Every
    // read looks at the file again and throws platform::Error when a device,
    // a pipe or a folder stands in its place or it is larger than a settings
    // file may be (inputfile.h).
    explicit IniFile(const QString& path);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    QString path() const;
    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    int readInteger(const QString& section, const QString& key, int def) const;
    bool readBool(const QString& section, const QString& key, bool def) const;
    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList readSection(const QString& section) const;   // key names
    QStringList sections() const;

    // Writes go straight to disk, as on Windows (temporary file + rename).
    // Throws platform::Error when the file cannot be written, in Portuguese
    // with the file and the cause (writeFailureText, replacingfile.h): the
    // system's reason ("Não há espaço disponível no disco"), or the entry
    // that cannot be one line of the file (a line break in a name or value,
    // a "]" in a section name, an "=" in a key name, a key without a name).
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);
    void eraseSection(const QString& section);
    void deleteKey(const QString& section, const QString& key);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace platform
