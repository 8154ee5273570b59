/*
 * Implements Demo's write helpers, its seeded number stream and its registry lookups. Each write
 * helper splits its column/value pairs into parallel lists and hands them to the RowWriter m_rows.
 * Only the first failure is kept through fail(), so a step can keep calling and check failed()
 * afterwards. Inserts are counted and committed every kRowsPerBatch rows; updates and copies do
 * not count. The lookups scan the registries the steps fill and fall back to a default when
 * nothing matches, so the registries they read must not be empty.
 */
#include "demo.h"

#include <QSqlError>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace demo {

namespace {

// Rows per transaction while a database is filled.
constexpr int kRowsPerBatch = 20000;

// Keeps the caller's order, so names.at(i) is the column of values.at(i); RowWriter receives them
// as two parallel lists.
void split(std::initializer_list<std::pair<const char*, QVariant>> columns, QStringList& names, QVariantList& values)
{
    for (const auto& [column, value] : columns) {
        names << QString::fromLatin1(column);
        values << value;
    }
}

}  // namespace

// The generator state depends only on the year, so the same year replays the same draws; scale
// does not enter the seed.
Demo::Demo(QSqlDatabase db, int year_, int scale_)
    : year(year_), scale(scale_), m_rows(std::move(db)), m_state(0x9E3779B97F4A7C15ULL ^ std::uint64_t(year_))
{
}

void Demo::insert(const char* table, std::initializer_list<std::pair<const char*, QVariant>> columns)
{
    const QString name = QString::fromLatin1(table);
    QStringList names;
    QVariantList values;
    split(columns, names, values);
    QString failure;
    // An unknown table yields null with the reason in failure; the row is then dropped and not
    // counted toward the batch.
    const TableColumns* described = m_rows.table(name, failure);
    if (!described) {
        fail(failure);
        return;
    }
    // For a table with an entity column, a row that names no DB is given DB -1; a row that sets DB
    // keeps its own.
    if (described->entity && !names.contains(QStringLiteral("DB"))) {
        names << QStringLiteral("DB");
        values << -1;
    }
    if (const QString written = m_rows.insert(name, names, values); !written.isEmpty())
        fail(written);
    // Rows are counted even when the write failed; the 20000th insert commits and resets the
    // count, so each transaction holds at most kRowsPerBatch inserts.
    if (++m_rowsInBatch == kRowsPerBatch)
        commitBatch();
}

void Demo::update(const char* table, std::initializer_list<std::pair<const char*, QVariant>> columns,
                  std::initializer_list<std::pair<const char*, QVariant>> key)
{
    QStringList names, keys;
    QVariantList values, keyValues;
    split(columns, names, values);
    split(key, keys, keyValues);
    if (const QString failure = m_rows.update(QString::fromLatin1(table), names, values, keys, keyValues);
        !failure.isEmpty())
        fail(failure);
}

void Demo::copy(const char* table, std::initializer_list<std::pair<const char*, QVariant>> columns,
                std::initializer_list<const char*> copied, std::initializer_list<std::pair<const char*, QVariant>> key)
{
    QStringList names, keys, copiedNames;
    QVariantList values, keyValues;
    split(columns, names, values);
    split(key, keys, keyValues);
    for (const char* column : copied)
        copiedNames << QString::fromLatin1(column);
    if (const QString failure = m_rows.copy(QString::fromLatin1(table), names, values, copiedNames, keys, keyValues);
        !failure.isEmpty())
        fail(failure);
}

void Demo::commitBatch()
{
    // The count is reset before committing, so the next commit comes another kRowsPerBatch inserts
    // later whether or not this one succeeds.
    m_rowsInBatch = 0;
    if (const QString failure = m_rows.commit(); !failure.isEmpty())
        fail(QStringLiteral("commit: ") + failure);
}

void Demo::flush()
{
    if (const QString failure = m_rows.flush(); !failure.isEmpty())
        fail(failure);
}

void Demo::exec(const QString& sql)
{
    if (const QString failure = m_rows.exec(sql); !failure.isEmpty())
        fail(failure);
}

void Demo::run(const QString& sql, std::initializer_list<QVariant> values)
{
    if (const QString failure = m_rows.run(sql, values); !failure.isEmpty())
        fail(failure);
}

QSqlQuery Demo::select(const QString& sql)
{
    QSqlQuery rows;
    // On failure the error is recorded and the query is still returned to the caller.
    if (const QString failure = m_rows.select(sql, rows); !failure.isEmpty())
        fail(failure);
    return rows;
}

int Demo::between(int lo, int hi)
{
    // splitmix64: the same sequence on every platform.
    m_state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The state advances before this check, so a call with hi <= lo still consumes one draw and
    // keeps later draws in step.
    if (hi <= lo)
        return lo;
    // The range is inclusive: between(1, 100) takes z % 100, which is 0..99, and adds 1.
    return lo + int(z % std::uint64_t(hi - lo + 1));
}

bool Demo::chance(int percent)
{
    // chance(30) is true when the draw falls in 1..30, which is 30 of the 100 values.
    return between(1, 100) <= percent;
}

double Demo::amount(double lo, double hi)
{
    // The whole part runs from int(lo) to int(hi) - 1 and never goes below int(lo); amount(10, 20)
    // gives 10..19 plus 0.00..0.99, so at most 19.99.
    const int whole = between(int(lo), std::max(int(lo), int(hi) - 1));
    return whole + between(0, 99) / 100.0;
}

QDate Demo::day(int month, int d) const
{
    const QDate first(year, month, 1);
    // Clamps the day to the month's length: day(2, 31) gives the 28th or the 29th depending on the
    // year.
    return QDate(year, month, std::min(d, first.daysInMonth()));
}

QDate Demo::randomDay(int month, int from, int to)
{
    // January 1st is left to the opening entries, so January draws start on the 2nd.
    if (month == 1 && from < 2)
        from = 2;
    // A to before from collapses the range to from.
    return day(month, between(from, std::max(from, to)));
}

int Demo::next(const char* counter)
{
    // A counter absent from the map starts at 0, so its first call returns 1.
    return ++m_counters[QString::fromLatin1(counter)];
}

void Demo::reserve(const char* counter, int last)
{
    int& valor = m_counters[QString::fromLatin1(counter)];
    // Only raises the counter: after reserve(c, 40), next(c) returns 41, and reserving below the
    // current value changes nothing.
    valor = std::max(valor, last);
}

QString Demo::digits(const QString& text)
{
    QString result;
    // Keeps only digit characters: "12.345.678/0001-90" becomes "12345678000190".
    for (const QChar c : text)
        if (c.isDigit())
            result += c;
    return result;
}

QString Demo::fonteStn(const QString& fonro)
{
    return fonro.left(1) + '.' + fonro.mid(1, 3);
}

namespace {

int checkDigit(const QString& base, const QList<int>& weights)
{
    int sum = 0;
    // Each digit is multiplied by the weight at the same index, so the base must be no longer than
    // weights.
    for (int i = 0; i < base.size(); ++i)
        sum += base.at(i).digitValue() * weights.at(i);
    // Modulo 11 rule: a remainder of 0 or 1 gives 0, and any other remainder r gives 11 - r; a sum
    // of 123 leaves 2, so the digit is 9.
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

}  // namespace

QString Demo::cpf(int seed)
{
    // Builds a nine-digit base from the seed: seed 901 gives 100000000 + 7135019 = 107135019.
    QString base = QString::number(100000000 + (seed * 7919) % 899999999).left(9);
    base += QString::number(checkDigit(base, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
    // The second digit is computed over the nine digits plus the first one, hence ten weights.
    base += QString::number(checkDigit(base, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    // The eleven digits are formatted as xxx.xxx.xxx-xx.
    return base.left(3) + '.' + base.mid(3, 3) + '.' + base.mid(6, 3) + '-' + base.mid(9, 2);
}

QString Demo::cnpj(int seed)
{
    // Eight digits come from the seed and 0001 follows, twelve in all; seed 11 gives 11152019 then
    // 0001.
    QString base = QString::number(10000000 + (seed * 104729) % 89999999).left(8) + QStringLiteral("0001");
    base += QString::number(checkDigit(base, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    base += QString::number(checkDigit(base, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    // The fourteen digits are formatted as xx.xxx.xxx/xxxx-xx.
    return base.left(2) + '.' + base.mid(2, 3) + '.' + base.mid(5, 3) + '/' + base.mid(8, 4) + '-'
           + base.mid(12, 2);
}

const Entity& Demo::entity(int empresa) const
{
    for (const Entity& e : entities)
        if (e.empresa == empresa)
            return e;
    // An unknown key falls back to the first entity, so entities must not be empty.
    return entities.first();
}

// Takes the entity's first non-cash account; with none, it falls back to the registry's first
// account, which may belong to another entity.
const BankAccount& Demo::mainAccount(int empresa) const
{
    for (const BankAccount& a : accounts)
        if (a.empresa == empresa && !a.caixa)
            return a;
    return accounts.first();
}

QString Demo::sourceOfAccount(const QString& conta) const
{
    // Accounts without a source group are skipped, so both an unknown account and a general one
    // give "001".
    for (const BankAccount& a : accounts)
        if (a.conta == conta && !a.vingrupo.isEmpty())
            return a.vingrupo;
    return QStringLiteral("001");
}

const BankAccount& Demo::sourceAccount(int empresa, const QString& vingrupo) const
{
    // An empty vingrupo never matches, so asking for the general money always lands on
    // mainAccount.
    for (const BankAccount& a : accounts)
        if (a.empresa == empresa && !a.vingrupo.isEmpty() && a.vingrupo == vingrupo)
            return a;
    return mainAccount(empresa);
}

const BankAccount& Demo::collectingAccount(const RevenueSheet& r) const
{
    // An account tied to the sheet's role wins over its source's account: a sheet with papel "FPM"
    // goes to the entity's account whose receita is "FPM".
    for (const BankAccount& a : accounts)
        if (a.empresa == r.empresa && !a.receita.isEmpty() && a.receita == r.papel)
            return a;
    return sourceAccount(r.empresa, r.vingrupo);
}

const BankAccount& Demo::payrollAccount(int empresa, const QString& vingrupo) const
{
    const BankAccount& fonte = sourceAccount(empresa, vingrupo);
    // A non-empty group means sourceAccount found the source's own account; an empty one means it
    // fell back to the main account, so the FPM account is tried before that.
    if (!fonte.vingrupo.isEmpty())
        return fonte;
    for (const BankAccount& a : accounts)
        if (a.empresa == empresa && a.receita == QLatin1String("FPM"))
            return a;
    return fonte;
}

const Sheet& Demo::sheetOf(const QString& vingrupo, const QString& natureza) const
{
    // Not filtered by entity, so the first sheet in registration order wins; an unmatched pair
    // falls back to the first sheet.
    for (const Sheet& s : sheets)
        if (s.vingrupo == vingrupo && s.natureza == natureza)
            return s;
    return sheets.first();
}

const RevenueSheet* Demo::revenueRole(int empresa, const QString& papel) const
{
    for (const RevenueSheet& r : revenueSheets)
        if (r.empresa == empresa && r.papel == papel)
            return &r;
    // Null when the entity has no sheet with that role; otherwise the pointer refers to an element
    // of revenueSheets.
    return nullptr;
}

bool madeOn(const CarriedOver& c, const Sheet& s)
{
    return s.empresa == c.empresa && s.codlo == c.codlo && s.natureza + QStringLiteral(".00") == c.catec
        && QStringLiteral("%1.%2.%3.%4").arg(s.funcao, s.subfuncao, s.programa, s.projativ) == c.cfpro;
}

int Demo::withholdingSheet(int empresa)
{
    QSqlQuery q = select(QStringLiteral("SELECT FIRST 1 FICHA FROM DESDIS WHERE EXTRA = 'S' AND BALCO = '321801' "
                                        "AND EMPRESA = %1 ORDER BY FICHA")
                             .arg(empresa));
    // Returns the lowest matching FICHA, or 0 when the query gives no row.
    return q.next() ? q.value(0).toInt() : 0;
}

void Demo::revenueBankMovement(const QString& conta, const QDate& data, double valor, const QString& nome)
{
    // A positive value is credited and a negative one debited by its absolute value; a value of 0
    // writes a row with both columns zero.
    insert("ORDCAI", {{"REG", 0}, {"CONTA", conta}, {"DTLAN", data}, {"CREDI", valor > 0 ? valor : 0.0},
                      {"DEBIT", valor < 0 ? -valor : 0.0}, {"CONTAD", 1}, {"NOME", nome}});
}

}  // namespace demo
