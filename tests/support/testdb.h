#pragma once
// Test databases built from the schema scripts of db/.
//
// The first use of a script in a build folder creates a template database
// under $MORVA_BINARY_DIR/fixtures (named by a hash of the script, so an
// edited script gives a new template; a lock file keeps parallel test
// programs from building it twice). Every call then copies the template to a
// fresh file of its own: tests never share a database file.

#include <QSqlDatabase>
#include <QString>

#include "dbscript/dbscript.h"
#include "platform/db.h"

namespace testsupport {

// Path of the template database of a script of db/ ("zunk.sql"), built when
// missing. Fails the current test (and returns an empty text) when isql-fb
// rejects the script.
QString templateDatabase(const QString& scriptName);

// A fresh copy of the accounting (PCASP) template as `dir`/`fileName`.
// Returns the file's path, empty on failure (the test is failed too).
QString freshAccountingDb(const QString& dir, const QString& fileName = QStringLiteral("ZUNK2024.FDB"));
QString freshPcaspDb(const QString& dir, const QString& fileName = QStringLiteral("TCE_PCASP.FDB"));

// Opens a database file (embedded) or "host:/path" (server) through QIBASE
// with the suite's user; the connection is removed when the object dies.
// Embedded files are locked against other processes while open: close this
// before a program under test or the server opens the same file.
class OpenDb {
public:
    explicit OpenDb(const QString& database, const QString& user = dbscript::defaultUser(),
                    const QString& password = dbscript::defaultPassword());
    ~OpenDb();
    OpenDb(const OpenDb&) = delete;
    OpenDb& operator=(const OpenDb&) = delete;

    QSqlDatabase& db() { return m_db; }
    bool isOpen() const { return m_db.isOpen(); }
    QString lastError() const;
    // Runs one statement (committed at once); fails the test on an error.
    bool exec(const QString& sql);
    // First column of the first row of a query (invalid when none).
    QVariant scalar(const QString& sql);

private:
    QString m_name;
    QSqlDatabase m_db;
};

// Points `conexao` at `database` with the suite's user and opens it.
void openConnection(platform::Connection& conexao, const QString& database);

// Pins the process-wide regional settings to pt_BR (comma decimals, dd/mm/yyyy).
void pinBrazilianFormat();

}  // namespace testsupport
