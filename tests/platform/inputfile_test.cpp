// Files from outside the program: a device, a named pipe or a folder where a
// settings file, a report template, a data table or a workbook belongs is
// refused at once with a message naming it (a link to /dev/zero once grew
// until the system stopped the program; a pipe held it for ever), and so is
// a file larger than its kind allows.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/errors.h"
#include "platform/ini.h"
#include "platform/inputfile.h"
#include "platform/packet.h"
#include "platform/report/layout.h"
#include "platform/report/layout_xml.h"
#include "platform/workbook.h"

using namespace platform;

namespace {

struct Reader {
    const char* name;
    std::function<void(const QString&)> read;
    qint64 tooLarge;   // a size beyond the kind's limit
};

const Reader kReaders[] = {
    {"ZUNK.INI", [](const QString& path) { IniFile(path).readString("ZUNK", "Banco"); }, 1024 * 1024 + 1},
    {"MORVA_FrmAnexo_II.RTM",
     [](const QString& path) {
         report::Report r("relatorio");
         report::applyTemplateFile(r, path);
     },
     16 * 1024 * 1024 + 1},
    {"LC101_ANX10.XML", [](const QString& path) { readPacketFile(path); }, 256LL * 1024 * 1024 + 1},
    {"MORVA_RECEITAORC_2022.xlsx", [](const QString& path) { Workbook::open(path); }, 64 * 1024 * 1024 + 1},
};

struct Special {
    const char* what;
    const char* reason;   // the refusal's words
    std::function<bool(const QString&)> make;
};

bool makeFile(const QString& path, qint64 size)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.resize(size);   // sparse: nothing written
}

// The message of a refusal: it names the file and says why.
void expectRefusal(const Reader& reader, const QString& path, const char* reason)
{
    try {
        reader.read(path);
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains('"' + path + '"')) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(reason))) << e.message().toStdString();
    }
}

} // namespace

TEST(InputFile, DevicesPipesFoldersAndHugeFilesAreRefusedByEveryReader)
{
    const Special specials[] = {
        {"link to /dev/zero", "não é um arquivo comum (é um dispositivo)",
         [](const QString& path) { return QFile::link("/dev/zero", path); }},
        {"named pipe", "não é um arquivo comum (é um pipe nomeado)",
         [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"folder", "não é um arquivo comum (é uma pasta)", [](const QString& path) { return QDir().mkdir(path); }},
    };
    for (const Reader& reader : kReaders) {
        for (const Special& special : specials) {
            SCOPED_TRACE(std::string(reader.name) + ", " + special.what);
            QTemporaryDir dir;
            const QString path = dir.filePath(QString::fromUtf8(reader.name));
            ASSERT_TRUE(special.make(path));
            expectRefusal(reader, path, special.reason);
        }
        SCOPED_TRACE(std::string(reader.name) + ", too large");
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromUtf8(reader.name));
        ASSERT_TRUE(makeFile(path, reader.tooLarge));
        expectRefusal(reader, path, "o limite para este tipo de arquivo");
    }
}

TEST(InputFile, ReadsARegularFileOrALinkToOneUpToItsKindsLimit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ZUNK.INI");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[ZUNK]\r\nBanco=C:\\ZUNK\\ARQ\\ZUNK.FDB\r\n");
    f.close();
    const QString link = dir.filePath("ligado.ini");
    ASSERT_TRUE(QFile::link(path, link));
    for (const QString& p : {path, link}) {
        EXPECT_EQ(readInputFile(p, FileKind::Settings), "[ZUNK]\r\nBanco=C:\\ZUNK\\ARQ\\ZUNK.FDB\r\n");
        EXPECT_EQ(IniFile(p).readString("zunk", "banco"), "C:\\ZUNK\\ARQ\\ZUNK.FDB");
    }
    const QString atLimit = dir.filePath("limite.ini");
    ASSERT_TRUE(makeFile(atLimit, 1024 * 1024));
    EXPECT_EQ(readInputFile(atLimit, FileKind::Settings).size(), 1024 * 1024);

    // A missing settings file is an empty one, as before; other readers say
    // the file is missing.
    EXPECT_EQ(IniFile(dir.filePath("falta.ini")).readString("ZUNK", "Banco", "padrão"), "padrão");
    try {
        readInputFile(dir.filePath("falta.xml"), FileKind::DataTable);
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Não foi possível ler a tabela \"%1\": Arquivo ou pasta não "
                                                 "encontrado.").arg(dir.filePath("falta.xml")));
    }
}
