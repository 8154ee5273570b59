#include "installation.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <cmath>
#include <future>
#include <iterator>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "court_tables.h"
#include "regional_tables.h"
#include "platform/text.h"
#include "dbscript/dbscript.h"
#include "demo.h"
#include "steps.h"
#include "year_end.h"

namespace demo {

namespace {

// With MORVA_DEMO_TEMPOS set, the time each step of a yearly database took
// goes to the error output: where a scale's time goes (bench/RESULTS.md).
void reportTime(int year, const QString& step, const QElapsedTimer& timer)
{
    static const bool wanted = qEnvironmentVariableIsSet("MORVA_DEMO_TEMPOS");
    if (wanted)
        QTextStream(stderr) << QStringLiteral("morva-demo: %1 %2 %3 s\n")
                                   .arg(year)
                                   .arg(step)
                                   .arg(timer.elapsed() / 1000.0, 0, 'f', 2);
}

// The suite's settings file: Windows-1252 text, CR LF line ends.
QString writeIni(const QString& root, int year, const QString& server)
{
    const QByteArray text = "[ZUNK]\r\n"
                            "Ano=" + QByteArray::number(year) + "\r\n"
                            "DLL=\r\n"
                            "Servidor=" + platform::toWin1252(server) + "\r\n"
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

// The balance each bank and cash account of a filled exercise closed it
// with: the sum of its movements (the balance carried in among them).
QString readClosingBalances(const QString& file, std::map<QString, double>& saldos)
{
    const QString name = QStringLiteral("morva-demo-closing");
    QString failure;
    {
        QSqlDatabase db = dbscript::openDatabase(file, name);
        QSqlQuery q(db);
        if (!db.isOpen()
            || !q.exec(QStringLiteral("SELECT C.CONTA, (SELECT COALESCE(SUM(O.CREDI), 0) - COALESCE(SUM(O.DEBIT), 0) "
                                      "FROM ORDCAI O WHERE O.CONTA = C.CONTA) FROM DESCON C"))) {
            failure = file + QStringLiteral(": ") + db.lastError().text() + q.lastError().text();
        }
        while (q.next())
            saldos[q.value(0).toString()] = std::round(q.value(1).toDouble() * 100) / 100;
    }
    dbscript::closeDatabase(name);
    return failure;
}

// One yearly database filled with the demo municipality, in one
// transaction that stays open between the parts it is filled in: the
// exercise's own steps up to the first that reads the previous exercise,
// then, once the previous exercise is filled, the rest.
class YearFill {
public:
    YearFill(const QString& file, int year, int scale, bool previous)
        : m_file(file), m_name(QStringLiteral("morva-demo-%1").arg(year)), m_year(year), m_scale(scale),
          m_previous(previous)
    {
    }
    ~YearFill() { close(false); }

    QString open()
    {
        if (const QString failure = switchIndexes(m_file, "INACTIVE"); !failure.isEmpty())
            return failure;
        QSqlDatabase db = dbscript::openDatabase(m_file, m_name);
        if (!db.isOpen())
            return m_file + QStringLiteral(": cannot open");
        db.transaction();
        m_demo = std::make_unique<Demo>(db, m_year, m_scale);
        m_demo->previousExercise = m_previous;
        return {};
    }

    Demo& demo() { return *m_demo; }

    // Runs the steps from the next one up to the one before `stop` (to the
    // last when null).
    QString fill(const char* stop = nullptr)
    {
        for (; m_step < std::size(kDemoSteps); ++m_step) {
            const Step& step = kDemoSteps[m_step];
            if (stop && qstrcmp(step.name, stop) == 0)
                break;
            QElapsedTimer timer;
            timer.start();
            step.build(*m_demo);
            m_demo->flush();
            reportTime(m_year, QString::fromLatin1(step.name), timer);
            if (m_demo->failed())
                return QStringLiteral("%1 (%2): %3").arg(QString::fromLatin1(step.name)).arg(m_year).arg(m_demo->error());
        }
        return {};
    }

    QString finish()
    {
        QElapsedTimer timer;
        timer.start();
        m_demo->exec(QStringLiteral("EXECUTE PROCEDURE SINCRONIZA_GERADORES"));
        QString failure = m_demo->error();
        close(failure.isEmpty());
        if (failure.isEmpty())
            failure = switchIndexes(m_file, "ACTIVE");
        reportTime(m_year, QString::fromUtf8("(gravação e índices)"), timer);
        return failure;
    }

private:
    void close(bool commit)
    {
        if (!m_demo)
            return;
        m_demo.reset();
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (commit)
                db.commit();
            else
                db.rollback();
        }
        dbscript::closeDatabase(m_name);
    }

    QString m_file, m_name;
    int m_year, m_scale;
    bool m_previous;
    std::unique_ptr<Demo> m_demo;
    std::size_t m_step = 0;
};

// The first step of the exercise that reads what the previous exercise
// left (its December's withholdings).
constexpr const char* kFirstStepAfterThePrevious = "restos_extra";

// The previous exercise, filled whole at the same scale: it makes and leaves to pay the
// commitments `exercicio` carries over (its numbers after theirs); then
// what it left unpaid of its withholdings and the balances it closed its
// accounts with go to `exercicio`.
QString fillPrevious(const QString& file, int year, YearFill& exercicio)
{
    YearFill anterior(file, year, exercicio.demo().scale, true);
    QString failure = anterior.open();
    if (!failure.isEmpty())
        return failure;
    Demo& d = anterior.demo();
    d.carriedForward = carriedOverCommitments(exercicio.demo());
    for (const CarriedOver& c : d.carriedForward)
        d.reserve("NEMPG", c.nempg);
    failure = anterior.fill();
    if (failure.isEmpty())
        failure = anterior.finish();
    if (failure.isEmpty())
        failure = readUnpaidExtra(file, exercicio.demo().previousUnpaid);
    if (failure.isEmpty())
        failure = readClosingBalances(file, exercicio.demo().previousClosing);
    return failure;
}

}  // namespace

QString buildInstallation(const Options& options)
{
    const QString root = QDir(options.out).absolutePath() + '/';
    if (QFileInfo::exists(root + QStringLiteral("ZUNK.INI")))
        return root + QString::fromUtf8("ZUNK.INI já existe: remova a pasta para montá-la de novo");
    for (const QString& folder : {QStringLiteral("TABDEF"), QStringLiteral("RTM")})
        QDir().mkpath(root + folder);

    // A run that stopped half-way left no ZUNK.INI: its files are made again,
    // the three at once (each by tools of its own).
    const QString pcasp = root + QStringLiteral("TABDEF/TCE_PCASP.FDB");
    const QString arquivo = root + QStringLiteral("ARQ%1/ZUNK%1.FDB").arg(options.year);
    const QString anterior = root + QStringLiteral("ARQ%1/ZUNK%1.FDB").arg(options.year - 1);
    const std::pair<QString, QString> bases[] = {
        {pcasp, QStringLiteral("tce_pcasp.sql")}, {anterior, QStringLiteral("zunk.sql")}, {arquivo, QStringLiteral("zunk.sql")}};
    std::vector<std::future<QString>> criadas;
    for (const auto& [file, script] : bases) {
        QFile::remove(file);
        criadas.push_back(std::async(std::launch::async, [file, script] {
            return dbscript::createDatabase(dbscript::schemaScript(script), file);
        }));
    }
    QString failure;
    for (std::future<QString>& criada : criadas) {
        const QString f = criada.get();
        if (failure.isEmpty())
            failure = f;
    }
    // The exercise up to the carried-over commitments, the previous
    // exercise (which makes them), then the rest of the exercise, which
    // carries over what the previous one left unpaid.
    {
        YearFill exercicio(arquivo, options.year, options.scale, false);
        if (failure.isEmpty())
            failure = exercicio.open();
        if (failure.isEmpty())
            failure = exercicio.fill(kFirstStepAfterThePrevious);
        if (failure.isEmpty())
            failure = fillPrevious(anterior, options.year - 1, exercicio);
        if (failure.isEmpty())
            failure = exercicio.fill();
        if (failure.isEmpty())
            failure = exercicio.finish();
    }
    if (failure.isEmpty())
        failure = writeCourtTables(root + QStringLiteral("TABDEF"), options.year);
    if (failure.isEmpty())
        failure = writeTenderGrid(root + QStringLiteral("ARQ%1/").arg(options.year), options.year);
    // Written last: an installation without ZUNK.INI is an unfinished one.
    if (failure.isEmpty())
        failure = writeIni(root, options.year, options.server);
    return failure;
}

}  // namespace demo
