#include "installation.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "platform/text.h"
#include "testdb.h"

namespace testsupport {

TempInstallation::TempInstallation() : TempInstallation(Options{}) {}

TempInstallation::TempInstallation(const Options& options) : m_options(options)
{
    build();
}

TempInstallation::~TempInstallation()
{
    if (!m_exported)
        return;
    if (m_hadProgramDir)
        qputenv("ZUNK_PROGRAM_DIR", m_previousProgramDir);
    else
        qunsetenv("ZUNK_PROGRAM_DIR");
}

QString TempInstallation::programDir() const
{
    return m_dir.path() + QStringLiteral("/programa/");
}

QString TempInstallation::iniPath() const
{
    return programDir() + QStringLiteral("ZUNK.INI");
}

QString TempInstallation::rootDir() const
{
    return m_dir.path() + QStringLiteral("/ZUNK_8/");
}

QString TempInstallation::yearDir(int year) const
{
    return rootDir() + QStringLiteral("ARQ%1/").arg(year);
}

QString TempInstallation::databasePath(int year) const
{
    return yearDir(year) + QStringLiteral("ZUNK%1.FDB").arg(year);
}

QString TempInstallation::pcaspDatabase() const
{
    return rootDir() + QStringLiteral("TABDEF/TCE_PCASP.FDB");
}

QString TempInstallation::rtmDir() const
{
    return rootDir() + QStringLiteral("RTM/");
}

void TempInstallation::build()
{
    if (!m_dir.isValid()) {
        ADD_FAILURE() << "cannot create a temporary folder";
        return;
    }
    const int year = m_options.year;
    QDir().mkpath(programDir());
    QDir().mkpath(yearDir(year));
    QDir().mkpath(yearDir(year - 1));
    QDir().mkpath(rootDir() + QStringLiteral("TABDEF"));
    if (m_options.rtmFolder)
        QDir().mkpath(rtmDir());
    bool ok = true;
    if (m_options.currentDb)
        ok = !freshAccountingDb(yearDir(year), QStringLiteral("ZUNK%1.FDB").arg(year)).isEmpty() && ok;
    if (m_options.previousDb)
        ok = !freshAccountingDb(yearDir(year - 1), QStringLiteral("ZUNK%1.FDB").arg(year - 1)).isEmpty() && ok;
    if (m_options.pcaspDb)
        ok = !freshPcaspDb(rootDir() + QStringLiteral("TABDEF")).isEmpty() && ok;
    writeIni();
    m_valid = ok;
}

void TempInstallation::setIniValue(const QString& key, const QString& value)
{
    for (auto& entry : m_options.iniKeys) {
        if (entry.first.compare(key, Qt::CaseInsensitive) == 0) {
            entry.second = value;
            writeIni();
            return;
        }
    }
    m_options.iniKeys.append({key, value});
    writeIni();
}

void TempInstallation::writeIni()
{
    QList<QPair<QString, QString>> keys = {
        {QStringLiteral("Ano"), QString::number(m_options.year)},
        {QStringLiteral("DLL"), QString()},
        {QStringLiteral("Servidor"), QString()},
        {QStringLiteral("SO_Servidor"), QStringLiteral("LINUX")},
        {QStringLiteral("Caminho_Base_Dados"), rootDir()},
        {QStringLiteral("Diretorio_Servidor"), rootDir()},
        {QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N")},
    };
    for (const auto& extra : m_options.iniKeys) {
        bool replaced = false;
        for (auto& entry : keys) {
            if (entry.first.compare(extra.first, Qt::CaseInsensitive) == 0) {
                entry.second = extra.second;
                replaced = true;
            }
        }
        if (!replaced)
            keys.append(extra);
    }
    QByteArray text = "[ZUNK]\r\n";
    for (const auto& entry : keys) {
        if (m_options.omitKeys.contains(entry.first, Qt::CaseInsensitive))
            continue;
        text += platform::toWin1252(entry.first + '=' + entry.second) + "\r\n";
    }
    QFile file(iniPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ADD_FAILURE() << "cannot write " << iniPath().toStdString();
        return;
    }
    file.write(text);
}

void TempInstallation::exportProgramDir()
{
    if (!m_exported) {
        m_hadProgramDir = qEnvironmentVariableIsSet("ZUNK_PROGRAM_DIR");
        m_previousProgramDir = qgetenv("ZUNK_PROGRAM_DIR");
        m_exported = true;
    }
    qputenv("ZUNK_PROGRAM_DIR", programDir().toLocal8Bit());
}

}  // namespace testsupport
