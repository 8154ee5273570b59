#include "installation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <cmath>

#include "court_tables.h"
#include "regional_tables.h"
#include "platform/text.h"
#include "dbscript/dbscript.h"
#include "demo.h"
#include "steps.h"

namespace demo {

namespace {

// The suite's settings file: Windows-1252 text, CR LF line ends.
QString writeIni(const QString& root, int year)
{
    const QByteArray text = "[ZUNK]\r\n"
                            "Ano=" + QByteArray::number(year) + "\r\n"
                            "DLL=\r\n"
                            "Servidor=\r\n"
                            "SO_Servidor=LINUX\r\n"
                            "Caminho_Base_Dados=" + platform::toWin1252(root) + "\r\n"
                            "Diretorio_Servidor=" + platform::toWin1252(root) + "\r\n"
                            "TERMINAL_SERVICES=N\r\n";
    QFile file(root + QStringLiteral("ZUNK.INI"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        return QString::fromUtf8("não foi possível gravar ") + file.fileName();
    return {};
}

// The schema's own indexes (not those of keys and constraints) are switched
// off while the rows go in and built once at the end: kept up to date row by
// row they made a large scale many times slower than its rows. Altering an
// index takes the schema owner.
QString switchIndexes(const QString& file, const char* state)
{
    const QString name = QStringLiteral("morva-demo-indexes");
    QString failure;
    {
        QSqlDatabase db = dbscript::openDatabase(file, name, QStringLiteral("SYSDBA"), QString());
        QSqlQuery list(db);
        if (!db.isOpen()
            || !list.exec(QStringLiteral("SELECT TRIM(I.RDB$INDEX_NAME) FROM RDB$INDICES I "
                                         "WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 AND NOT EXISTS ("
                                         "SELECT 1 FROM RDB$RELATION_CONSTRAINTS C "
                                         "WHERE C.RDB$INDEX_NAME = I.RDB$INDEX_NAME)"))) {
            failure = file + QStringLiteral(": ") + db.lastError().text() + list.lastError().text();
        }
        QStringList indexes;
        while (list.next())
            indexes << list.value(0).toString();
        for (const QString& index : indexes) {
            QSqlQuery q(db);
            if (failure.isEmpty() && !q.exec(QStringLiteral("ALTER INDEX %1 %2").arg(index, QString::fromLatin1(state))))
                failure = QStringLiteral("index %1: %2").arg(index, q.lastError().text());
        }
    }
    dbscript::closeDatabase(name);
    return failure;
}

// The extra-budgetary commitments (withholdings, not carried-over budget
// commitments) a filled exercise left unpaid.
QString readUnpaidExtra(const QString& file, QList<UnpaidExtra>& unpaid)
{
    const QString name = QStringLiteral("morva-demo-unpaid");
    QString failure;
    {
        QSqlDatabase db = dbscript::openDatabase(file, name);
        QSqlQuery q(db);
        if (!db.isOpen()
            || !q.exec(QStringLiteral(
                   "SELECT P.PKEMP, P.FICHA, P.DATAE, P.VADEM - COALESCE((SELECT SUM(S.VAPAG) FROM DESSUB S "
                   "WHERE S.PKEMP = P.PKEMP), 0) FROM DESPES P INNER JOIN DESDIS D ON D.FICHA = P.FICHA "
                   "WHERE D.EXTRA = 'S' AND D.BALCO NOT STARTING WITH '3211' AND P.VADEM > 0 ORDER BY P.PKEMP"))) {
            failure = file + QStringLiteral(": ") + db.lastError().text() + q.lastError().text();
        }
        while (q.next())
            if (q.value(3).toDouble() > 0.005)
                unpaid.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDate(),
                               std::round(q.value(3).toDouble() * 100) / 100});
    }
    dbscript::closeDatabase(name);
    return failure;
}

// Fills one yearly database with the demo municipality; `previous` is
// true for the previous exercise, `unpaid` what it left unpaid for the
// exercise.
QString fillYear(const QString& file, int year, int scale, bool previous, const QList<UnpaidExtra>& unpaid = {})
{
    const QString name = QStringLiteral("morva-demo-%1").arg(year);
    QString failure = switchIndexes(file, "INACTIVE");
    if (!failure.isEmpty())
        return failure;
    {
        QSqlDatabase db = dbscript::openDatabase(file, name);
        if (!db.isOpen()) {
            failure = file + QStringLiteral(": cannot open");
        } else {
            db.transaction();
            Demo d(db, year, scale);
            d.previousExercise = previous;
            d.previousUnpaid = unpaid;
            for (const Step& step : kDemoSteps) {
                if (!failure.isEmpty())
                    break;
                step.build(d);
                if (d.failed()) {
                    failure = QStringLiteral("%1 (%2): %3").arg(QString::fromLatin1(step.name)).arg(year).arg(d.error());
                    break;
                }
            }
            if (failure.isEmpty()) {
                d.exec(QStringLiteral("EXECUTE PROCEDURE SINCRONIZA_GERADORES"));
                failure = d.error();
            }
            if (failure.isEmpty())
                db.commit();
            else
                db.rollback();

        }
    }
    dbscript::closeDatabase(name);
    return failure.isEmpty() ? switchIndexes(file, "ACTIVE") : failure;
}

}  // namespace

QString buildInstallation(const Options& options)
{
    const QString root = QDir(options.out).absolutePath() + '/';
    if (QFileInfo::exists(root + QStringLiteral("ZUNK.INI")))
        return root + QString::fromUtf8("ZUNK.INI já existe: remova a pasta para montá-la de novo");
    for (const QString& folder : {QStringLiteral("TABDEF"), QStringLiteral("RTM")})
        QDir().mkpath(root + folder);

    // A run that stopped half-way left no ZUNK.INI: its files are made again.
    const QString pcasp = root + QStringLiteral("TABDEF/TCE_PCASP.FDB");
    QFile::remove(pcasp);
    QString failure = dbscript::createDatabase(dbscript::schemaScript(QStringLiteral("tce_pcasp.sql")), pcasp);
    // The previous exercise first: the exercise carries over what it left
    // unpaid.
    QList<UnpaidExtra> unpaid;
    for (const int year : {options.year - 1, options.year}) {
        if (!failure.isEmpty())
            break;
        const QString file = root + QStringLiteral("ARQ%1/ZUNK%1.FDB").arg(year);
        QFile::remove(file);
        failure = dbscript::createDatabase(dbscript::schemaScript(QStringLiteral("zunk.sql")), file);
        if (failure.isEmpty() && year == options.year)
            failure = fillYear(file, year, options.scale, false, unpaid);
        else if (failure.isEmpty())
            failure = fillYear(file, year, 1, true);
        if (failure.isEmpty() && year != options.year)
            failure = readUnpaidExtra(file, unpaid);
    }
    if (failure.isEmpty())
        failure = writeCourtTables(root + QStringLiteral("TABDEF"), options.year);
    if (failure.isEmpty())
        failure = writeTenderGrid(root + QStringLiteral("ARQ%1/").arg(options.year), options.year);
    // Written last: an installation without ZUNK.INI is an unfinished one.
    if (failure.isEmpty())
        failure = writeIni(root, options.year);
    return failure;
}

}  // namespace demo
