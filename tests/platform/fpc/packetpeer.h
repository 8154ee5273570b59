#pragma once
// Free Pascal peer of the data-packet tests (packetpeer.pas beside this
// file): built once per test process with fpc into a temporary folder, then
// run on packet files. Any test program may include it to check that a
// packet it wrote loads in fcl-db:
//     if (!fpcpeer::available()) GTEST_SKIP() << "fpc is not installed";
//     const auto rows = fpcpeer::dumpRows(path);   // visible rows, by name

#include <QList>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/text.h"

namespace fpcpeer {

inline bool available()
{
    return !QStandardPaths::findExecutable("fpc").isEmpty();
}

// Path of the built peer; empty when fpc is missing or the build failed
// (then buildLog holds fpc's output).
inline QString program(QString* buildLog = nullptr)
{
    static QTemporaryDir buildDir;
    static QString built;
    static QString log;
    static bool tried = false;
    if (!tried && available()) {
        tried = true;
        const QString source = QStringLiteral(MORVA_SOURCE_DIR) + "/tests/platform/fpc/packetpeer.pas";
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStandardPaths::findExecutable("fpc"),
                {"-O1", "-FU" + buildDir.path(), "-o" + buildDir.filePath("packetpeer"), source});
        p.waitForFinished(120000);
        log = QString::fromLocal8Bit(p.readAll());
        if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            built = buildDir.filePath("packetpeer");
    }
    if (buildLog)
        *buildLog = log;
    return built;
}

struct Result {
    int exitCode = -1;
    QString out;   // standard output (Windows-1252, decoded)
    QString err;
};

// Runs "packetpeer dump|copy|write|changes ..." (see packetpeer.pas).
inline Result run(const QStringList& args)
{
    Result r;
    const QString peer = program();
    if (peer.isEmpty()) {
        r.err = QStringLiteral("packet peer not built");
        return r;
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LANG", "C.UTF-8");
    p.setProcessEnvironment(env);
    p.start(peer, args);
    p.waitForFinished(60000);
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = platform::fromWin1252(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The visible rows of a packet as fcl-db loads it: field name -> value as
// printed by the peer ("<null>" for null; \r \n \t \\ escaped). Empty list
// and *error set when the peer refused the file.
inline QList<QMap<QString, QString>> dumpRows(const QString& file, QString* error = nullptr)
{
    QList<QMap<QString, QString>> rows;
    const Result r = run({"dump", file});
    if (error)
        *error = r.exitCode == 0 ? QString() : r.err;
    if (r.exitCode != 0)
        return rows;
    for (const QString& line : r.out.split('\n', Qt::SkipEmptyParts)) {
        if (line == QLatin1String("ROW"))
            rows.append(QMap<QString, QString>());
        else if (!line.startsWith(QLatin1String("FIELD\t")) && !rows.isEmpty())
            rows.last().insert(line.section('\t', 0, 0), line.section('\t', 1));
    }
    return rows;
}

} // namespace fpcpeer
