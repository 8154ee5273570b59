#include "dbscript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

namespace dbscript {

namespace {

QString sqlLiteral(const QString& text)
{
    QString quoted = text;
    quoted.replace('\'', "''");
    return '\'' + quoted + '\'';
}

}  // namespace

QString sourceDir()
{
    const QByteArray fromEnv = qgetenv("MORVA_SOURCE_DIR");
    if (!fromEnv.isEmpty())
        return QString::fromLocal8Bit(fromEnv);
#ifdef MORVA_SOURCE_DIR
    return QStringLiteral(MORVA_SOURCE_DIR);
#else
    return QDir::currentPath();
#endif
}

QString schemaScript(const QString& fileName)
{
    return QDir(sourceDir()).absoluteFilePath(QStringLiteral("db/") + fileName);
}

namespace {

// Runs a Firebird tool; returns an empty text on success, else its output.
QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(30000))
        return program + QString::fromUtf8(" não pôde ser iniciado: ") + process.errorString();
    if (!process.waitForFinished(300000)) {
        process.kill();
        process.waitForFinished(5000);
        return program + QString::fromUtf8(" não terminou");
    }
    const QString output = QString::fromUtf8(process.readAll()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || !output.isEmpty())
        return output.isEmpty() ? program + QString::fromUtf8(" falhou") : output;
    return {};
}

QString runIsqlText(const QString& text)
{
    QTemporaryFile loader(QDir::tempPath() + QStringLiteral("/morva-loader-XXXXXX.sql"));
    if (!loader.open())
        return QString::fromUtf8("não foi possível gravar o script de carga");
    loader.write(text.toUtf8());
    loader.flush();
    return runTool(QStringLiteral("isql-fb"),
                   {QStringLiteral("-q"), QStringLiteral("-bail"), QStringLiteral("-user"),
                    QStringLiteral("SYSDBA"), QStringLiteral("-i"), loader.fileName()});
}

}  // namespace

QString createDatabase(const QString& script, const QString& target)
{
    if (!QFileInfo::exists(script))
        return QString::fromUtf8("script não encontrado: ") + script;
    if (QFileInfo::exists(target))
        return QString::fromUtf8("a base de dados já existe: ") + target;
    QDir().mkpath(QFileInfo(target).absolutePath());
    const QString file = sqlLiteral(QFileInfo(target).absoluteFilePath());

    // 1. the empty database; 2. asynchronous writes (a scratch or demo file
    // needs no flush per page, and loading is many times faster); 3. the script.
    QString failure = runIsqlText(QStringLiteral("SET SQL DIALECT 3;\nSET NAMES UTF8;\nCREATE DATABASE ")
                                  + file + QStringLiteral(" PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252;\n"));
    if (failure.isEmpty())
        failure = runTool(QStringLiteral("gfix"), {QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                                  QStringLiteral("-write"), QStringLiteral("async"),
                                                  QFileInfo(target).absoluteFilePath()});
    if (failure.isEmpty())
        failure = runIsqlText(QStringLiteral("SET SQL DIALECT 3;\nSET NAMES UTF8;\nCONNECT ") + file
                              + QStringLiteral(";\nINPUT ") + sqlLiteral(QFileInfo(script).absoluteFilePath())
                              + QStringLiteral(";\nCOMMIT;\n"));
    if (!failure.isEmpty())
        QFile::remove(target);
    return failure;
}

QString defaultUser()
{
    return QStringLiteral("EYNLGLP1");
}

QString defaultPassword()
{
    return QStringLiteral("wolk");
}

QSqlDatabase openDatabase(const QString& database, const QString& connectionName,
                          const QString& user, const QString& password)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName);
    db.setDatabaseName(database);
    db.setUserName(user);
    db.setPassword(password);
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=WIN1252"));
    db.open();
    return db;
}

void closeDatabase(const QString& connectionName)
{
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

}  // namespace dbscript
