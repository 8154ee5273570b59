#pragma once
// Creating Firebird databases from the schema scripts of db/ with isql-fb,
// and opening a database file through QIBASE. Shared by the demo builder and
// the test fixtures.

#include <QSqlDatabase>
#include <QString>

namespace dbscript {

// The source tree (compile definition MORVA_SOURCE_DIR, overridden by the
// environment variable of the same name).
QString sourceDir();

// Absolute path of a schema script of db/ ("zunk.sql", "tce_pcasp.sql").
QString schemaScript(const QString& fileName);

// Creates the database file `target` (which must not exist) and runs `script`
// on it with isql-fb, stopping at the first error. The script holds no
// CREATE DATABASE; it is prepended here (dialect 3, default character set
// WIN1252, script text read as UTF-8; the file gets asynchronous writes). Returns an empty text on success,
// otherwise isql-fb's messages; a half-made file is removed.
QString createDatabase(const QString& script, const QString& target);

// The suite's database user and password (settings defaults).
QString defaultUser();
QString defaultPassword();

// Opens `database` ("/path/file.fdb" embedded, or "host:/path/file.fdb"
// through a server) with QIBASE under `connectionName`, character set
// WIN1252. The caller checks isOpen() and removes the connection when done
// (closeDatabase).
QSqlDatabase openDatabase(const QString& database, const QString& connectionName,
                          const QString& user = defaultUser(),
                          const QString& password = defaultPassword());

// Closes and removes the named connection.
void closeDatabase(const QString& connectionName);

}  // namespace dbscript
