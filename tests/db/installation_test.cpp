/*
 * Checks the folder layout and the INI file that TempInstallation creates, with default and custom
 * options. The INI is read as raw bytes, so line ends and key spelling are compared exactly.
 */
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "installation.h"

using testsupport::TempInstallation;

namespace {

// Returns an empty array when the file cannot be opened. Every later startsWith or contains
// expectation then fails instead of crashing.
QByteArray readIni(const TempInstallation& installation)
{
    QFile file(installation.iniPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(TempInstallation, LaysOutALocalInstallation)
{
    TempInstallation installation;
    ASSERT_TRUE(installation.isValid());
    EXPECT_TRUE(QFileInfo::exists(installation.currentDatabase()));
    EXPECT_TRUE(installation.currentDatabase().endsWith("/ZUNK_8/ARQ2024/ZUNK2024.FDB"));
    EXPECT_TRUE(QFileInfo::exists(installation.previousDatabase()));
    EXPECT_TRUE(installation.previousDatabase().endsWith("/ZUNK_8/ARQ2023/ZUNK2023.FDB"));
    EXPECT_TRUE(QFileInfo::exists(installation.pcaspDatabase()));
    EXPECT_TRUE(QFileInfo(installation.rtmDir()).isDir());

    const QByteArray ini = readIni(installation);
    EXPECT_TRUE(ini.startsWith("[ZUNK]\r\n"));
    EXPECT_TRUE(ini.contains("\r\nAno=2024\r\n"));
    EXPECT_TRUE(ini.contains("\r\nServidor=\r\n"));
    EXPECT_TRUE(ini.contains("\r\nCaminho_Base_Dados=" + installation.rootDir().toLocal8Bit() + "\r\n"));
    // With CR LF ends, "\n\n" cannot appear; it shows up only when an empty line ends with a bare
    // LF.
    EXPECT_FALSE(ini.contains("\n\n")) << "CR LF line ends only";
}

TEST(TempInstallation, OptionsLeaveOutDatabasesAndSetKeys)
{
    TempInstallation::Options options;
    options.previousDb = false;
    options.pcaspDb = false;
    options.iniKeys = {{"Ano", "2025"}, {"DLL", "libfbclient.so.2"}};
    options.omitKeys = {"TERMINAL_SERVICES"};
    // The year moves the current database to ARQ2025, in step with the Ano key set above.
    options.year = 2025;
    TempInstallation installation(options);
    ASSERT_TRUE(installation.isValid());
    EXPECT_TRUE(QFileInfo::exists(installation.currentDatabase()));
    EXPECT_TRUE(installation.currentDatabase().endsWith("ARQ2025/ZUNK2025.FDB"));
    EXPECT_FALSE(QFileInfo::exists(installation.previousDatabase()));
    EXPECT_FALSE(QFileInfo::exists(installation.pcaspDatabase()));

    QByteArray ini = readIni(installation);
    EXPECT_TRUE(ini.contains("\r\nDLL=libfbclient.so.2\r\n"));
    EXPECT_FALSE(ini.contains("TERMINAL_SERVICES"));

    // The lower-case key still matches the existing Servidor entry. Its value is replaced in place
    // under the spelling already written.
    installation.setIniValue("servidor", "localhost");
    ini = readIni(installation);
    EXPECT_TRUE(ini.contains("\r\nServidor=localhost\r\n"));
    // Counting with the leading LF matches the key only at the start of a line.
    EXPECT_EQ(ini.count("\nServidor="), 1) << "the key is changed, not repeated";

    installation.exportProgramDir();
    EXPECT_EQ(qEnvironmentVariable("ZUNK_PROGRAM_DIR"), installation.programDir());
}
