#pragma once
// A temporary installation of the suite, laid out as the folder resolver
// expects it in local (embedded) mode:
//
//   <tmp>/programa/ZUNK.INI             program folder (ZUNK_PROGRAM_DIR)
//   <tmp>/ZUNK_8/ARQ2024/ZUNK2024.FDB   current exercise      ("B")
//   <tmp>/ZUNK_8/ARQ2023/ZUNK2023.FDB   previous exercise     ("BA")
//   <tmp>/ZUNK_8/TABDEF/TCE_PCASP.FDB   PCASP rules database  ("TB", "TD")
//   <tmp>/ZUNK_8/RTM/                   report templates      ("RTM")
//
// ZUNK.INI, section ZUNK: Ano, DLL, Servidor (empty = local mode),
// SO_Servidor=LINUX, Caminho_Base_Dados and Diretorio_Servidor = the
// ZUNK_8 folder with a trailing "/", TERMINAL_SERVICES=N. The file is
// Windows-1252 text with CR LF line ends.

#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class TempInstallation {
public:
    struct Options {
        int year = 2024;
        bool currentDb = true;   // ARQ<year>/ZUNK<year>.FDB
        bool previousDb = true;  // ARQ<year-1>/ZUNK<year-1>.FDB
        bool pcaspDb = true;     // TABDEF/TCE_PCASP.FDB
        bool rtmFolder = true;   // RTM/
        // Keys of section ZUNK set (or added) over the defaults, in order.
        QList<QPair<QString, QString>> iniKeys;
        // Keys of section ZUNK left out of the file.
        QStringList omitKeys;
    };

    TempInstallation();
    explicit TempInstallation(const Options& options);

    bool isValid() const { return m_valid; }
    QString path() const { return m_dir.path(); }
    QString programDir() const;           // holds ZUNK.INI
    QString iniPath() const;              // programDir()/ZUNK.INI
    QString rootDir() const;              // the ZUNK_8 folder, trailing "/"
    QString yearDir(int year) const;      // rootDir()/ARQ<year>/
    QString databasePath(int year) const; // yearDir(year)/ZUNK<year>.FDB
    QString currentDatabase() const { return databasePath(m_options.year); }
    QString previousDatabase() const { return databasePath(m_options.year - 1); }
    QString pcaspDatabase() const;        // rootDir()/TABDEF/TCE_PCASP.FDB
    QString rtmDir() const;               // rootDir()/RTM/

    // Rewrites ZUNK.INI with one key of section ZUNK changed or added.
    void setIniValue(const QString& key, const QString& value);

    // Sets ZUNK_PROGRAM_DIR to programDir() while the object lives.
    void exportProgramDir();
    ~TempInstallation();

private:
    void build();
    void writeIni();

    Options m_options;
    QTemporaryDir m_dir;
    bool m_valid = false;
    bool m_exported = false;
    QByteArray m_previousProgramDir;
    bool m_hadProgramDir = false;
};

}  // namespace testsupport
