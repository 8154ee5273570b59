#pragma once
// A small fresh embedded database per test, created with isql-fb, with a
// few tables that show the database and dataset layers at work: a table
// whose key comes from a generator through a trigger, a joined lookup
// table, a table with a composite key and one without any key.

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "platform/db.h"

namespace fixture {

inline const char* kFixtureSchema = R"SQL(
CREATE GENERATOR GEN_PESSOA;
CREATE TABLE CIDADE (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40));
CREATE TABLE PESSOA (
  ID INTEGER NOT NULL PRIMARY KEY,
  NOME VARCHAR(30) NOT NULL,
  CPF CHAR(11),
  VALOR NUMERIC(15,2) CHECK (VALOR IS NULL OR VALOR >= 0),
  NASC DATE,
  CIDADE INTEGER,
  OBS BLOB SUB_TYPE 1
);
/* the key comes from the generator when the client sends none (or 0, or a temporary negative key) */
SET TERM ^ ;
CREATE TRIGGER PESSOA_BI FOR PESSOA BEFORE INSERT AS
BEGIN
  IF (NEW.ID IS NULL OR NEW.ID <= 0) THEN
    NEW.ID = GEN_ID(GEN_PESSOA, 1);
END^
CREATE PROCEDURE LIMPA_PESSOAS (ACIMA INTEGER) AS
BEGIN
  DELETE FROM PESSOA WHERE ID > :ACIMA;
END^
CREATE PROCEDURE DOBRO (X INTEGER) RETURNS (Y INTEGER) AS
BEGIN
  Y = :X * 2;
  SUSPEND;
END^
SET TERM ; ^
COMMIT;
CREATE TABLE ITEM (FICHA INTEGER NOT NULL, CODRE VARCHAR(13) NOT NULL, COD_TCE VARCHAR(18),
  NOME VARCHAR(30), PRIMARY KEY (FICHA, CODRE));
CREATE TABLE MOVTO (EMPRESA INTEGER, MES INTEGER, VALOR NUMERIC(15,2), OBS VARCHAR(20));
INSERT INTO CIDADE VALUES (1, 'Recife');
INSERT INTO CIDADE VALUES (2, 'Olinda');
COMMIT;
)SQL";

class FixtureDb {
public:
    // Each fixture is a copy of one template built once per test program.
    FixtureDb()
    {
        m_path = m_dir.path() + QStringLiteral("/fixture.fdb");
        QFile::copy(templatePath(), m_path);
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    }

    QString path() const { return m_path; }

    std::unique_ptr<platform::Connection> connect()
    {
        auto c = std::make_unique<platform::Connection>(QStringLiteral("FIXTURE"));
        c->setDatabase(m_path);
        c->setCredentials({QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
        c->open();
        return c;
    }

private:
    // The template lives in the build folder (named by a hash of the schema)
    // so that the test processes CTest starts build it once between them.
    static QString templatePath()
    {
        static const QString path = [] {
            const QByteArray hash = QCryptographicHash::hash(QByteArray(kFixtureSchema), QCryptographicHash::Sha1).toHex().left(12);
            QString base = qEnvironmentVariable("MORVA_BINARY_DIR");
            if (base.isEmpty())
                base = QDir::tempPath();
            QDir().mkpath(base + QStringLiteral("/fixtures"));
            const QString p = base + QStringLiteral("/fixtures/platform-fixture-") + QString::fromLatin1(hash) + QStringLiteral(".fdb");
            QLockFile lock(p + QStringLiteral(".lock"));
            lock.setStaleLockTime(120000);
            lock.lock();
            if (!QFile::exists(p))
                buildTemplate(p);
            return p;
        }();
        return path;
    }

    static void buildTemplate(const QString& path)
    {
        const QString building = path + QStringLiteral(".building.fdb");
        QFile::remove(building);
        QProcess isql;
        isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q")});
        isql.waitForStarted();
        isql.write(QStringLiteral("CREATE DATABASE '%1' USER 'SYSDBA' PASSWORD 'masterkey' "
                                  "DEFAULT CHARACTER SET WIN1252;\nEXIT;\n")
                       .arg(building)
                       .toUtf8());
        isql.closeWriteChannel();
        isql.waitForFinished(60000);
        ASSERT_TRUE(QFile::exists(building)) << isql.readAllStandardError().toStdString();
        {
            platform::Connection c(QStringLiteral("TEMPLATE"));
            c.setDatabase(building);
            c.setCredentials({QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
            c.open();
            platform::runScript(c, QString::fromUtf8(kFixtureSchema));
            c.close();
        }
        QFile::rename(building, path);
    }

    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace fixture
