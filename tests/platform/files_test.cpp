#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/errors.h"
#include "platform/files.h"

#include "filesizelimit.h"

namespace {

void touch(const QString& path, const QByteArray& data = "x")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

} // namespace

TEST(FindFileNoCase, ExactNameFirstThenAnyCase)
{
    QTemporaryDir dir;
    touch(dir.filePath("Zunk.ini"));
    touch(dir.filePath("MORVAPARAM.ini"));
    const QString folder = dir.path();

    EXPECT_EQ(platform::findFileNoCase(folder, "Zunk.ini"), folder + "/Zunk.ini");
    EXPECT_EQ(platform::findFileNoCase(folder, "ZUNK.INI"), folder + "/Zunk.ini");
    EXPECT_EQ(platform::findFileNoCase(folder + "/", "zunk.ini"), folder + "/Zunk.ini");
    EXPECT_EQ(platform::findFileNoCase(folder, "morvaparam.INI"), folder + "/MORVAPARAM.ini");
    EXPECT_EQ(platform::findFileNoCase(folder, "FALTA.INI"), folder + "/FALTA.INI");
    EXPECT_TRUE(platform::fileExistsNoCase(folder, "zUnK.iNi"));
    EXPECT_FALSE(platform::fileExistsNoCase(folder, "falta.ini"));

    touch(dir.filePath("ZUNK.INI"), "exact");
    EXPECT_EQ(platform::findFileNoCase(folder, "ZUNK.INI"), folder + "/ZUNK.INI");
    EXPECT_EQ(platform::findFileNoCase(folder, "Zunk.ini"), folder + "/Zunk.ini");
}

TEST(Paths, JoinAndTrailingSeparator)
{
    EXPECT_EQ(platform::joinPath("/a/b", "c.txt"), "/a/b/c.txt");
    EXPECT_EQ(platform::joinPath("/a/b/", "/c.txt"), "/a/b/c.txt");
    EXPECT_EQ(platform::joinPath("/", "c"), "/c");
    EXPECT_EQ(platform::joinPath("", "c"), "c");
    EXPECT_EQ(platform::includeTrailingSeparator("/a"), "/a/");
    EXPECT_EQ(platform::includeTrailingSeparator("/a/"), "/a/");
    EXPECT_EQ(platform::includeTrailingSeparator("C:\\zunk", '\\'), "C:\\zunk\\");
}

TEST(WriteFileSafely, ReplacesWholeOrNotAtAll)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("tabela.xml");
    platform::writeFileSafely(path, "first");
    platform::writeFileSafely(path, "second version");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("second version"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"tabela.xml"}));

    EXPECT_THROW(platform::writeFileSafely(dir.filePath("nao/existe.xml"), "x"), platform::Error);

    // Cut short half-way: the old file stays as it was, no temporary is left.
    {
        const FileSizeLimit limit(4);
        EXPECT_THROW(platform::writeFileSafely(path, "a much longer third version"), platform::Error);
    }
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("second version"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"tabela.xml"}));
}

// The reason of a failure is the system's, in Portuguese (a full disk reads
// "Não há espaço disponível no disco"; a size limit stands in for it here).
TEST(WriteFileSafely, FailuresNameTheFileAndTheReasonInPortuguese)
{
    QTemporaryDir dir;
    const QString semPasta = dir.filePath("nao/existe.xml");
    const QString grande = dir.filePath("COP.txt");
    const auto mensagem = [](const QString& path, const QByteArray& data) {
        try {
            platform::writeFileSafely(path, data);
        } catch (const platform::Error& e) {
            return e.message();
        }
        return QStringLiteral("<no error>");
    };
    EXPECT_EQ(mensagem(semPasta, "x"),
              QString::fromUtf8("Não foi possível gravar o arquivo \"%1\": Arquivo ou pasta não encontrado.").arg(semPasta));
    const FileSizeLimit limit(4);
    EXPECT_EQ(mensagem(grande, "mais de quatro bytes"),
              QString::fromUtf8("Não foi possível gravar o arquivo \"%1\": Arquivo grande demais.").arg(grande));
}

TEST(WriteFileSafely, KeepsPermissionsAndWritesThroughLinks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ZUNK.INI");
    touch(path, "old");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    const QString link = dir.filePath("link.ini");
    ASSERT_TRUE(QFile::link(path, link));
    platform::writeFileSafely(link, "new");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("new"));
    const QFileDevice::Permissions ownerGroupOther(0x7077);
    EXPECT_EQ(QFile::permissions(path) & ownerGroupOther,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
}

TEST(ProgramDir, FromTheEnvironmentOrTheExecutable)
{
    const QByteArray saved = qgetenv("ZUNK_PROGRAM_DIR");
    qputenv("ZUNK_PROGRAM_DIR", "/opt/morva/");
    EXPECT_EQ(platform::programDir(), "/opt/morva");
    qunsetenv("ZUNK_PROGRAM_DIR");
    const QString dir = platform::programDir();
    EXPECT_FALSE(dir.isEmpty());
    EXPECT_FALSE(dir.endsWith('/'));
    EXPECT_TRUE(QFile::exists(dir));
    if (saved.isNull())
        qunsetenv("ZUNK_PROGRAM_DIR");
    else
        qputenv("ZUNK_PROGRAM_DIR", saved);
}
