#include "testdb.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

namespace testsupport {

namespace {

QString fixturesDir()
{
    QByteArray binary = qgetenv("MORVA_BINARY_DIR");
#ifdef MORVA_BINARY_DIR
    if (binary.isEmpty())
        binary = MORVA_BINARY_DIR;
#endif
    const QString base = binary.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(binary);
    const QString dir = base + QStringLiteral("/fixtures");
    QDir().mkpath(dir);
    return dir;
}

QString scriptHash(const QString& script)
{
    QFile file(script);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(file.readAll());
    return QString::fromLatin1(hash.result().toHex().left(12));
}

QString freshCopy(const QString& scriptName, const QString& dir, const QString& fileName)
{
    const QString source = templateDatabase(scriptName);
    if (source.isEmpty())
        return {};
    QDir().mkpath(dir);
    const QString target = QDir(dir).absoluteFilePath(fileName);
    QFile::remove(target);
    if (!QFile::copy(source, target)) {
        ADD_FAILURE() << "cannot copy " << source.toStdString() << " to " << target.toStdString();
        return {};
    }
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                      | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther);
    return target;
}

}  // namespace

QString templateDatabase(const QString& scriptName)
{
    const QString script = dbscript::schemaScript(scriptName);
    const QString hash = scriptHash(script);
    if (hash.isEmpty()) {
        ADD_FAILURE() << "schema script not found: " << script.toStdString();
        return {};
    }
    const QString base = QFileInfo(scriptName).completeBaseName();
    const QString dir = fixturesDir();
    const QString target = dir + '/' + base + '-' + hash + QStringLiteral(".fdb");
    if (QFileInfo::exists(target))
        return target;

    QLockFile lock(dir + '/' + base + QStringLiteral(".lock"));
    if (!lock.tryLock(600000)) {
        ADD_FAILURE() << "cannot lock the fixture folder " << dir.toStdString();
        return {};
    }
    if (QFileInfo::exists(target))
        return target;
    // Built under another name and renamed: a reader never sees a half file.
    const QString building = target + QStringLiteral(".building");
    QFile::remove(building);
    const QString failure = dbscript::createDatabase(script, building);
    if (!failure.isEmpty()) {
        ADD_FAILURE() << "isql-fb rejected " << script.toStdString() << ":\n" << failure.toStdString();
        return {};
    }
    if (!QFile::rename(building, target)) {
        ADD_FAILURE() << "cannot rename " << building.toStdString();
        return {};
    }
    return target;
}

QString freshAccountingDb(const QString& dir, const QString& fileName)
{
    return freshCopy(QStringLiteral("zunk.sql"), dir, fileName);
}

QString freshPcaspDb(const QString& dir, const QString& fileName)
{
    return freshCopy(QStringLiteral("tce_pcasp.sql"), dir, fileName);
}

OpenDb::OpenDb(const QString& database, const QString& user, const QString& password)
{
    static QAtomicInt counter;
    m_name = QStringLiteral("testsupport-%1").arg(counter.fetchAndAddRelaxed(1));
    m_db = dbscript::openDatabase(database, m_name, user, password);
}

OpenDb::~OpenDb()
{
    m_db = QSqlDatabase();
    dbscript::closeDatabase(m_name);
}

QString OpenDb::lastError() const
{
    return m_db.lastError().text();
}

bool OpenDb::exec(const QString& sql)
{
    QSqlQuery query(m_db);
    if (!query.exec(sql)) {
        ADD_FAILURE() << sql.toStdString() << "\n" << query.lastError().text().toStdString();
        return false;
    }
    return true;
}

QVariant OpenDb::scalar(const QString& sql)
{
    QSqlQuery query(m_db);
    if (!query.exec(sql)) {
        ADD_FAILURE() << sql.toStdString() << "\n" << query.lastError().text().toStdString();
        return {};
    }
    return query.next() ? query.value(0) : QVariant();
}

void openConnection(platform::Connection& conexao, const QString& database)
{
    conexao.setDatabase(database);
    conexao.setCredentials({dbscript::defaultUser(), dbscript::defaultPassword()});
    conexao.open();
}

}  // namespace testsupport
