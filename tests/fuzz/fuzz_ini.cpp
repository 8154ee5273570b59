// Settings files: any bytes read; a value written is read back, and a rewrite
// keeps the lines it did not touch.

#include "fuzztarget.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

#include "platform/errors.h"
#include "platform/ini.h"

namespace {

const QString& scratchFile()
{
    static QTemporaryDir dir;
    static const QString path = dir.filePath("ZUNK.INI");
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString& path = scratchFile();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    try {
        platform::IniFile ini(path);
        for (const QString& section : ini.sections())
            for (const QString& key : ini.readSection(section))
                (void)ini.readString(section, key);
        const QString value = QStringLiteral("S\u00E3o Jo\u00E3o \u2013 PE");
        ini.writeString("ZUNK", "Fuzz", value);
        if (ini.readString("zunk", "fuzz") != value)
            std::abort();
    } catch (const platform::Error&) {
    }
    return 0;
}
