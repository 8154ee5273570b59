#include "demo.h"

#include <QSqlError>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace demo {

namespace {

// Rows per transaction while a database is filled.
constexpr int kRowsPerBatch = 20000;

}  // namespace

Demo::Demo(QSqlDatabase db, int year_, int scale_)
    : year(year_), scale(scale_), m_db(std::move(db)), m_state(0x9E3779B97F4A7C15ULL ^ std::uint64_t(year_))
{
}

void Demo::insert(const char* table, std::initializer_list<std::pair<const char*, QVariant>> columns)
{
    QStringList names;
    for (const auto& column : columns)
        names << QString::fromLatin1(column.first);
    const bool withDb = !names.contains(QStringLiteral("DB")) && hasEntityColumn(QString::fromLatin1(table));
    if (withDb)
        names << QStringLiteral("DB");
    const QString key = QString::fromLatin1(table) + '|' + names.join(',');
    auto it = m_prepared.find(key);
    if (it == m_prepared.end()) {
        QSqlQuery query(m_db);
        QStringList marks;
        for (int i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(QString::fromLatin1(table), names.join(", "), marks.join(", "));
        if (!query.prepare(sql)) {
            m_error = sql + ": " + query.lastError().text();
            return;
        }
        it = m_prepared.emplace(key, query).first;
    }
    QSqlQuery& query = it->second;
    int i = 0;
    for (const auto& column : columns)
        query.bindValue(i++, column.second);
    if (withDb)
        query.bindValue(i++, -1);
    if (!query.exec() && m_error.isEmpty())
        m_error = QString::fromLatin1(table) + ": " + query.lastError().text();
    if (++m_rowsInBatch == kRowsPerBatch)
        commitBatch();
}

void Demo::commitBatch()
{
    // A prepared statement belongs to the transaction it was prepared in.
    m_prepared.clear();
    m_rowsInBatch = 0;
    if ((!m_db.commit() || !m_db.transaction()) && m_error.isEmpty())
        m_error = QStringLiteral("commit: ") + m_db.lastError().text();
}

bool Demo::hasEntityColumn(const QString& table)
{
    auto it = m_entityColumn.find(table);
    if (it == m_entityColumn.end()) {
        QSqlQuery query(m_db);
        query.prepare(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? "
                                     "AND TRIM(RDB$FIELD_NAME) = 'DB'"));
        query.bindValue(0, table.toUpper());
        const bool found = query.exec() && query.next();
        it = m_entityColumn.emplace(table, found).first;
    }
    return it->second;
}

void Demo::exec(const QString& sql)
{
    QSqlQuery query(m_db);
    if (!query.exec(sql) && m_error.isEmpty())
        m_error = sql + ": " + query.lastError().text();
}

void Demo::run(const QString& sql, std::initializer_list<QVariant> values)
{
    const QString key = QStringLiteral("#") + sql;
    auto it = m_prepared.find(key);
    if (it == m_prepared.end()) {
        QSqlQuery query(m_db);
        if (!query.prepare(sql)) {
            fail(sql + ": " + query.lastError().text());
            return;
        }
        it = m_prepared.emplace(key, query).first;
    }
    QSqlQuery& query = it->second;
    int i = 0;
    for (const QVariant& value : values)
        query.bindValue(i++, value);
    if (!query.exec())
        fail(sql + ": " + query.lastError().text());
}

QSqlQuery Demo::select(const QString& sql)
{
    QSqlQuery query(m_db);
    if (!query.exec(sql)) {
        if (m_error.isEmpty())
            m_error = sql + ": " + query.lastError().text();
        return query;
    }
    while (query.next()) {
    }
    query.seek(QSql::BeforeFirstRow);
    return query;
}

int Demo::between(int lo, int hi)
{
    // splitmix64: the same sequence on every platform.
    m_state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    if (hi <= lo)
        return lo;
    return lo + int(z % std::uint64_t(hi - lo + 1));
}

bool Demo::chance(int percent)
{
    return between(1, 100) <= percent;
}

double Demo::amount(double lo, double hi)
{
    const int whole = between(int(lo), std::max(int(lo), int(hi) - 1));
    return whole + between(0, 99) / 100.0;
}

QDate Demo::day(int month, int d) const
{
    const QDate first(year, month, 1);
    return QDate(year, month, std::min(d, first.daysInMonth()));
}

QDate Demo::randomDay(int month, int from, int to)
{
    if (month == 1 && from < 2)
        from = 2;
    return day(month, between(from, std::max(from, to)));
}

int Demo::next(const char* counter)
{
    return ++m_counters[QString::fromLatin1(counter)];
}

void Demo::reserve(const char* counter, int last)
{
    int& valor = m_counters[QString::fromLatin1(counter)];
    valor = std::max(valor, last);
}

QString Demo::digits(const QString& text)
{
    QString result;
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
    for (int i = 0; i < base.size(); ++i)
        sum += base.at(i).digitValue() * weights.at(i);
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

}  // namespace

QString Demo::cpf(int seed)
{
    QString base = QString::number(100000000 + (seed * 7919) % 899999999).left(9);
    base += QString::number(checkDigit(base, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
    base += QString::number(checkDigit(base, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return base.left(3) + '.' + base.mid(3, 3) + '.' + base.mid(6, 3) + '-' + base.mid(9, 2);
}

QString Demo::cnpj(int seed)
{
    QString base = QString::number(10000000 + (seed * 104729) % 89999999).left(8) + QStringLiteral("0001");
    base += QString::number(checkDigit(base, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    base += QString::number(checkDigit(base, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return base.left(2) + '.' + base.mid(2, 3) + '.' + base.mid(5, 3) + '/' + base.mid(8, 4) + '-'
           + base.mid(12, 2);
}

const Entity& Demo::entity(int empresa) const
{
    for (const Entity& e : entities)
        if (e.empresa == empresa)
            return e;
    return entities.first();
}

const BankAccount& Demo::mainAccount(int empresa) const
{
    for (const BankAccount& a : accounts)
        if (a.empresa == empresa && !a.caixa)
            return a;
    return accounts.first();
}

const BankAccount& Demo::sourceAccount(int empresa, const QString& vingrupo) const
{
    for (const BankAccount& a : accounts)
        if (a.empresa == empresa && !a.vingrupo.isEmpty() && a.vingrupo == vingrupo)
            return a;
    return mainAccount(empresa);
}

const Sheet& Demo::sheetOf(const QString& vingrupo, const QString& natureza) const
{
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
    return q.next() ? q.value(0).toInt() : 0;
}

void Demo::revenueBankMovement(const QString& conta, const QDate& data, double valor, const QString& nome)
{
    insert("ORDCAI", {{"REG", 0}, {"CONTA", conta}, {"DTLAN", data}, {"CREDI", valor > 0 ? valor : 0.0},
                      {"DEBIT", valor < 0 ? -valor : 0.0}, {"CONTAD", 1}, {"NOME", nome}});
}

}  // namespace demo
