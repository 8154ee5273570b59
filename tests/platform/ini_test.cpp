/*
 * Tests that platform::IniFile reads a settings file in Windows-1252 with CR LF ignoring case,
 * writes and deletes entries while keeping every other byte, refuses entries that would break
 * lines, sees changes made on disk, keeps UTF-8 files as UTF-8, and leaves the old file whole when
 * a write fails. Each fixture test starts from kZunkIni written into its own temporary folder by
 * SetUp. Errors are caught as platform::Error and compared by their whole Portuguese message.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>


#include "platform/errors.h"
#include "platform/ini.h"

#include "filesizelimit.h"

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, so a missing file compares unequal to
    // any expected content instead of failing here.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& data)
{
    QFile file(path);
    // An ASSERT in a void helper returns only from the helper; the failure is still recorded for
    // the test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The QFile closes when it leaves scope, so the bytes are on disk before the caller builds an
    // IniFile on the path.
    file.write(data);
}

// A settings file as the suite's installers write it: Windows-1252, CR LF.
const QByteArray kZunkIni =
    "; settings of the suite\r\n"
    "[ZUNK]\r\n"
    "Ano=2024\r\n"
    "Caminho_Base_Dados=C:\\zunk_8\\Cidades\\\r\n"
    "  Servidor  =  srv01  \r\n"
    "Lista=1,2,3\r\n"
    "Municipio=S\xE3o Jo\xE3o \x96 PE\r\n"
    "Aspas=\"entre aspas\"\r\n"
    "Vazio=\r\n"
    "\r\n"
    "[MORVA_2014]\r\n"
    "BLOCO_NOTAS=notepad.exe\r\n"
    "[zunk]\r\n"
    "Ano=1999\r\n";

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Each test gets a fresh folder, so one test's writes never reach another, and the folder
        // is removed with m_dir.
        m_path = m_dir.filePath("ZUNK.INI");
        writeAll(m_path, kZunkIni);
    }
    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace

TEST_F(IniFileTest, ReadsRawValuesWithoutCase)
{
    const platform::IniFile ini(m_path);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    // Sections and keys match ignoring case, and the later [zunk] is shadowed by [ZUNK], so
    // "zunk"/"ANO" gives 2024, not 1999. Spaces around key and value are trimmed ("  Servidor  =
    // srv01  " gives srv01), surrounding quotes are dropped, and Municipio's bytes come back as
    // the expected UTF-8 text.
    const Case cases[] = {
        {"ZUNK", "Ano", "2024"},
        {"zunk", "ANO", "2024"},          // the first section of that name wins
        {"Zunk", "caminho_base_dados", "C:\\zunk_8\\Cidades\\"},
        {"ZUNK", "servidor", "srv01"},
        {"ZUNK", "Lista", "1,2,3"},
        {"ZUNK", "Municipio", "São João – PE"},
        {"ZUNK", "Aspas", "entre aspas"},
        {"ZUNK", "Vazio", ""},
        {"morva_2014", "bloco_notas", "notepad.exe"},
        {"ZUNK", "BLOCO_NOTAS", "<def>"},  // keys belong to their section
        {"NADA", "Ano", "<def>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ini.readString(c.section, c.key, "<def>"), QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
    }
    EXPECT_EQ(ini.readInteger("ZUNK", "ANO", 0), 2024);
    // "1,2,3" is not a whole integer, so the default -1 comes back.
    EXPECT_EQ(ini.readInteger("ZUNK", "Lista", -1), -1);
    EXPECT_EQ(ini.readInteger("ZUNK", "Falta", 7), 7);
    EXPECT_TRUE(ini.sectionExists("morva_2014"));
    EXPECT_FALSE(ini.sectionExists("MORVALICON"));
    // A key with an empty value still exists.
    EXPECT_TRUE(ini.valueExists("zunk", "vazio"));
    EXPECT_FALSE(ini.valueExists("zunk", "falta"));
    // Keys come back in file order, in the case they were written, and only from the first ZUNK
    // section.
    EXPECT_EQ(ini.readSection("zunk"),
              QStringList({"Ano", "Caminho_Base_Dados", "Servidor", "Lista", "Municipio", "Aspas", "Vazio"}));
    // Each section name is listed once, in its first-seen case, so the later [zunk] adds nothing.
    EXPECT_EQ(ini.sections(), QStringList({"ZUNK", "MORVA_2014"}));
}

TEST_F(IniFileTest, WritesKeepEveryOtherLine)
{
    platform::IniFile ini(m_path);
    // An existing key's value is replaced in place, and the key keeps its written case "Ano".
    ini.writeString("zunk", "ANO", "2025");                    // existing key, other case
    ini.writeString("ZUNK", "Novo", "D:\\dados\\a,b");         // new key in a section
    ini.writeString("MORVALICON", "BLOCO_NOTAS", "gedit");      // new section
    ini.writeString("MORVA_2014", "Obs", "Atenção – €");

    // The new key goes after the last key of the first ZUNK section, before its blank line. The
    // new section is appended at the end, and Obs is encoded back in the file's code page. The
    // comment, the spacing and the second [zunk] stay byte for byte.
    const QByteArray expected =
        "; settings of the suite\r\n"
        "[ZUNK]\r\n"
        "Ano=2025\r\n"
        "Caminho_Base_Dados=C:\\zunk_8\\Cidades\\\r\n"
        "  Servidor  =  srv01  \r\n"
        "Lista=1,2,3\r\n"
        "Municipio=S\xE3o Jo\xE3o \x96 PE\r\n"
        "Aspas=\"entre aspas\"\r\n"
        "Vazio=\r\n"
        "Novo=D:\\dados\\a,b\r\n"
        "\r\n"
        "[MORVA_2014]\r\n"
        "BLOCO_NOTAS=notepad.exe\r\n"
        "Obs=Aten\xE7\xE3o \x96 \x80\r\n"
        "[zunk]\r\n"
        "Ano=1999\r\n"
        "[MORVALICON]\r\n"
        "BLOCO_NOTAS=gedit\r\n";
    EXPECT_EQ(readAll(m_path), expected);

    // A fresh object parses the rewritten file, showing that the written bytes decode back to the
    // same text.
    const platform::IniFile again(m_path);
    EXPECT_EQ(again.readString("ZUNK", "novo"), "D:\\dados\\a,b");
    EXPECT_EQ(again.readString("morva_2014", "obs"), QString::fromUtf8("Atenção – €"));
}

TEST(IniFile, RewriteKeepsEveryByteOfTheCodePage)
{
    // Every byte from 0x80 to 0xFF, the five the code page leaves undefined
    // among them, in a comment and in a value that is read and written back.
    QByteArray high;
    for (int b = 0x80; b <= 0xFF; ++b)
        high.append(char(b));
    QTemporaryDir dir;
    const QString path = dir.filePath("ZUNK.INI");
    writeAll(path, "; " + high + "\r\n[ZUNK]\r\nTexto=" + high + "\r\n");
    platform::IniFile ini(path);
    // Each of the 128 high bytes must survive being decoded and written back, including those with
    // no defined character, and the comment line holding them must stay untouched.
    ini.writeString("ZUNK", "Copia", ini.readString("ZUNK", "Texto"));
    EXPECT_EQ(readAll(path), "; " + high + "\r\n[ZUNK]\r\nTexto=" + high + "\r\nCopia=" + high + "\r\n");
}

TEST_F(IniFileTest, DeletesKeysAndSections)
{
    platform::IniFile ini(m_path);
    // Deletes match the section and key ignoring case, as reads do.
    ini.deleteKey("zunk", "lista");
    ini.eraseSection("MORVA_2014");
    ini.writeBool("ZUNK", "Ativo", true);
    ini.writeInteger("ZUNK", "Vezes", -3);
    EXPECT_FALSE(ini.valueExists("ZUNK", "Lista"));
    EXPECT_FALSE(ini.sectionExists("MORVA_2014"));
    EXPECT_TRUE(ini.readBool("ZUNK", "ativo", false));
    EXPECT_EQ(ini.readInteger("ZUNK", "vezes", 0), -3);
    const QByteArray text = readAll(m_path);
    // The raw text shows that the key and the erased section's lines are gone from the file, not
    // only hidden from lookups.
    EXPECT_FALSE(text.contains("Lista"));
    EXPECT_FALSE(text.contains("notepad"));
    EXPECT_TRUE(text.contains("; settings of the suite\r\n"));
    // The second [zunk] section survives: eraseSection removed only MORVA_2014, and Lista was only
    // in the first ZUNK.
    EXPECT_TRUE(text.contains("[zunk]\r\nAno=1999\r\n"));
}

// Each refusal names the file and, in Portuguese, the entry and what is
// wrong with it (its control characters shown as blanks).
TEST_F(IniFileTest, RefusesEntriesThatWouldBreakLines)
{
    platform::IniFile ini(m_path);
    const struct {
        const char *section, *key, *value, *cause;
    } cases[] = {
        {"ZUNK", "Pasta", "/tmp/a\nServidor=intruso", "o valor da chave Pasta da seção [ZUNK] tem uma quebra de linha"},
        {"ZUNK", "A=B", "x", "o nome da chave A=B da seção [ZUNK] tem uma quebra de linha ou um \"=\""},
        {"ZUNK", "Pas\rta", "x", "o nome da chave Pas ta da seção [ZUNK] tem uma quebra de linha ou um \"=\""},
        {"Z]UNK", "A", "x", "o nome da seção [Z]UNK] tem uma quebra de linha ou um \"]\""},
        {"ZU\nNK", "A", "x", "o nome da seção [ZU NK] tem uma quebra de linha ou um \"]\""},
        {"ZUNK", " ", "x", "a seção [ZUNK] recebeu uma chave sem nome"},
    };
    // Each case has a line break in a value, an "=" or a line break in a key, a "]" or a line
    // break in a section, or a blank key. The cause shows control characters as blanks, so
    // "Pas\rta" reads "Pas ta".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        try {
            ini.writeString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QString::fromUtf8(c.value));
            // Reached only if writeString returned without throwing.
            ADD_FAILURE() << "written";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.message().toStdString(),
                      QString::fromUtf8("Não foi possível gravar o arquivo %1: %2.")
                          .arg(m_path, QString::fromUtf8(c.cause))
                          .toStdString());
        }
    }
    // After all six refusals the file is byte-identical and reads are unchanged, so a refused
    // write touches neither the disk nor the parsed view.
    EXPECT_EQ(readAll(m_path), kZunkIni);
    EXPECT_EQ(ini.readString("ZUNK", "Servidor"), "srv01");
}

TEST_F(IniFileTest, SeesChangesMadeByOthers)
{
    // Two objects share one path: reader, parsed before the write, must still return the value
    // writer stored.
    const platform::IniFile reader(m_path);
    platform::IniFile writer(m_path);
    writer.writeString("ZUNK", "Ano", "2030");
    EXPECT_EQ(reader.readString("ZUNK", "Ano"), "2030");
}

// The file is parsed once and kept; another program's rewrite in place,
// even of the same size, is read again.
TEST_F(IniFileTest, AnotherProgramsRewriteOfTheSameSizeIsSeen)
{
    const platform::IniFile first(m_path);
    EXPECT_EQ(first.readString("ZUNK", "Ano"), "2024");
    QByteArray changed = kZunkIni;
    changed.replace("Ano=2024", "Ano=2031");
    {
        QFile file(m_path);
        // ReadWrite does not truncate, and the changed text has the same length, so the file is
        // rewritten in place with neither its size nor its identity changing.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));   // same inode, same size
        file.write(changed);
    }
    EXPECT_EQ(first.readString("ZUNK", "Ano"), "2031");
    EXPECT_EQ(platform::IniFile(m_path).readString("ZUNK", "Ano"), "2031");
    // Once the file is removed it reads as empty and the default comes back, even for an object
    // that had parsed it before.
    QFile::remove(m_path);
    EXPECT_EQ(first.readString("ZUNK", "Ano", "none"), "none");
}

TEST(IniFile, MissingFileIsEmptyAndIsCreatedOnWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("novo.ini");
    // Building on a missing path raises nothing; reads return defaults.
    platform::IniFile ini(path);
    EXPECT_EQ(ini.readString("ZUNK", "Ano", "x"), "x");
    EXPECT_TRUE(ini.sections().isEmpty());
    ini.writeString("ZUNK", "Ano", "2024");
    // A created file holds only the section header and the key, with CR LF, no BOM and no comment.
    EXPECT_EQ(readAll(path), QByteArray("[ZUNK]\r\nAno=2024\r\n"));
}

TEST(IniFile, Utf8TextIsReadAndKeptAsUtf8)
{
    QTemporaryDir dir;
    const QString withBom = dir.filePath("bom.ini");
    // A leading UTF-8 BOM with LF line ends is read as UTF-8.
    writeAll(withBom, "\xEF\xBB\xBF[ZUNK]\nCidade=S\xC3\xA3o Jo\xC3\xA3o\n");
    platform::IniFile bom(withBom);
    EXPECT_EQ(bom.readString("zunk", "cidade"), QString::fromUtf8("São João"));
    bom.writeString("ZUNK", "Uf", QString::fromUtf8("PÉ"));
    // After a write the BOM stays, every line ends in CR LF, and the new value is stored as UTF-8.
    EXPECT_EQ(readAll(withBom), QByteArray("\xEF\xBB\xBF[ZUNK]\r\nCidade=S\xC3\xA3o Jo\xC3\xA3o\r\nUf=P\xC3\x89\r\n"));

    const QString plain = dir.filePath("plain.ini");
    writeAll(plain, "[ZUNK]\r\nCidade=S\xC3\xA3o Jo\xC3\xA3o\r\n");
    // Without a BOM, valid UTF-8 bytes are still read as UTF-8.
    EXPECT_EQ(platform::IniFile(plain).readString("ZUNK", "Cidade"), QString::fromUtf8("São João"));
}

// The failure names the file and the system's reason in Portuguese. Before,
// it said "Unable to write to <path>" and dropped the reason (a full disk).
TEST(IniFile, FailedWriteRaisesWithTheReasonAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sub/ZUNK.INI");
    // Only the write fails, raising Error with the path and the system's reason in Portuguese.
    platform::IniFile ini(path);   // its folder does not exist
    try {
        ini.writeString("ZUNK", "Ano", "2024");
        ADD_FAILURE() << "written";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message().toStdString(),
                  QString::fromUtf8("Não foi possível gravar o arquivo %1: Arquivo ou pasta não encontrado.")
                      .arg(path)
                      .toStdString());
    }

    // A write that fails half-way (the file-size limit stops it, even for
    // root, as a full disk would) leaves the old file whole.
    const QString kept = dir.filePath("kept.ini");
    writeAll(kept, kZunkIni);
    platform::IniFile limited(kept);
    {
        // While the limit is in scope the rewrite cannot grow past 16 bytes, so it stops part-way.
        // The inner braces end the limit before kept is read back.
        const FileSizeLimit limit(16);
        try {
            limited.writeString("ZUNK", "Ano", "2030");
            ADD_FAILURE() << "written";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.message().toStdString(),
                      QString::fromUtf8("Não foi possível gravar o arquivo %1: Arquivo grande demais.")
                          .arg(kept)
                          .toStdString());
        }
    }
    // The old content is intact, so a failed write never leaves the target half-written.
    EXPECT_EQ(readAll(kept), kZunkIni);
}
