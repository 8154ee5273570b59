/*
 * RowWriter holds each table's rows in m_waiting until a statement's worth builds up or the row
 * shape changes, then writes them in batches. queue decides when to write. write splits the
 * waiting rows into counts. writeRows binds them to a statement that is prepared once per shape
 * and count, cached in byRows and m_prepared. When a batch fails, failedRow retries its rows one
 * at a time to name the failing row. exec, run and select flush every table first, and m_tables
 * caches each table's catalogue columns after the first read.
 */
#include "row_writer.h"

#include <QSqlError>

#include <algorithm>
#include <bit>
#include <utility>

namespace demo {

namespace {

// Rows of a table that go in as one statement, at most: more save nothing
// measurable, and its preparing costs more than its rows.
constexpr int kRowsPerStatement = 16;

// The engine's limit on a statement's text (64 KB), with room to spare.
constexpr int kMaxStatementText = 60000;

RowShape shapeOf(RowShape::Kind kind, const QStringList& names, int keys = 0, const QStringList& copied = {})
{
    RowShape shape;
    shape.kind = kind;
    shape.names = names;
    shape.keys = keys;
    shape.copied = copied;
    return shape;
}

// True when any column in `names` is a text blob of the table and its value, as text, is longer
// than kMaxBlobText.
bool longText(const TableColumns& columns, const QStringList& names, const QVariantList& row)
{
    for (qsizetype i = 0; i < names.size(); ++i)
        if (columns.textBlobs.count(names.at(i)) && row.at(i).toString().size() > kMaxBlobText)
            return true;
    return false;
}

// "DESPES (PKEMP = 12, PRODU = ...)": a row as the messages name it.
QString rowText(const QString& table, const QStringList& names, const QVariantList& row)
{
    QStringList columns;
    for (qsizetype i = 0; i < names.size(); ++i)
        columns << names.at(i) + QStringLiteral(" = ")
                       + (row.at(i).isNull() ? QStringLiteral("null") : row.at(i).toString());
    return table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + ')';
}

// The rows the next statement takes of those waiting: as many as fit,
// else the most a power of two gives, so that a table keeps few statements.
int nextCount(qsizetype waiting, int fit)
{
    // Batch sizes come out as powers of two, so byRows holds few statements. With fit 16, 11
    // waiting rows go as 8, then 2, then 1. With 20 waiting, they go as 16, then 4.
    return waiting >= fit ? fit : int(std::bit_floor(std::size_t(waiting)));
}

// `shape` grows by the columns of `names` it lacks; `row`, given for
// `names`, is then given for the columns of `shape` (null where it gives
// none).
void widen(RowShape& shape, const QStringList& names, QVariantList& row)
{
    for (const QString& column : names)
        if (!shape.names.contains(column))
            shape.names << column;
    QVariantList widened(shape.names.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        widened[shape.names.indexOf(names.at(i))] = row.at(i);
    row = std::move(widened);
}

}  // namespace

RowWriter::RowWriter(QSqlDatabase db) : m_db(std::move(db))
{
}

QString RowWriter::blobAsText(const QString& column)
{
    return QStringLiteral("CAST(%1 AS VARCHAR(%2))").arg(column).arg(kMaxBlobText);
}

const TableColumns* RowWriter::table(const QString& name, QString& failure)
{
    auto it = m_tables.find(name);
    if (it == m_tables.end()) {
        TableColumns columns;
        // A failed read is not cached, so the next call for the table reads the catalogue again.
        if (const QString error = readTableColumns(m_db, name, columns); !error.isEmpty()) {
            failure = name + QStringLiteral(": ") + error;
            return nullptr;
        }
        it = m_tables.emplace(name, columns).first;
    }
    return &it->second;
}

QString RowWriter::insert(const QString& name, const QStringList& names, const QVariantList& values)
{
    QString failure;
    const TableColumns* columns = table(name, failure);
    if (!columns)
        return failure;
    Waiting& waiting = m_waiting[name];
    const RowShape& last = waiting.shape;
    // A row starts its own shape, written after the waiting rows, when the table has a default, no
    // insert is waiting, the last shape carried blobs, the names match exactly, or the row itself
    // has a long text.
    if (columns->defaults || last.kind != RowShape::Kind::Insert || last.names.isEmpty() || last.blobs
        || last.names == names || longText(*columns, names, values))
        return queue(name, *columns, shapeOf(RowShape::Kind::Insert, names), values);
    RowShape wider = last;
    QVariantList row = values;
    widen(wider, names, row);
    // widen only appends columns, so padding the waiting rows with trailing nulls lines them up
    // with the wider shape. setShape then drops the old shape's statements and recomputes fit.
    if (wider.names.size() > last.names.size()) {
        for (QVariantList& waitingRow : waiting.rows)
            waitingRow.resize(wider.names.size());
        setShape(name, *columns, waiting, wider);
    }
    return queue(name, *columns, wider, row);
}

QString RowWriter::update(const QString& name, const QStringList& names, const QVariantList& values,
                          const QStringList& keys, const QVariantList& keyValues)
{
    QString failure;
    const TableColumns* columns = table(name, failure);
    // The key columns follow the set columns in both names and values, and `keys` counts how many
    // trailing columns are keys.
    return columns ? queue(name, *columns, shapeOf(RowShape::Kind::Update, names + keys, int(keys.size())), values + keyValues)
                   : failure;
}

QString RowWriter::copy(const QString& name, const QStringList& names, const QVariantList& values,
                        const QStringList& copied, const QStringList& keys, const QVariantList& keyValues)
{
    QString failure;
    const TableColumns* columns = table(name, failure);
    return columns ? queue(name, *columns, shapeOf(RowShape::Kind::Copy, names + keys, int(keys.size()), copied),
                           values + keyValues)
                   : failure;
}

// The row waits with its table's rows, which go in first when they have
// another shape; a statement's worth goes in at once.
QString RowWriter::queue(const QString& name, const TableColumns& columns, RowShape shape, QVariantList row)
{
    shape.blobs = longText(columns, shape.names, row);
    // A table with a foreign key first writes every table's waiting rows, including its own. Its
    // fit is 1, so the new row then goes in at once below.
    QString failure = columns.foreignKey ? flush() : QString();
    Waiting& waiting = m_waiting[name];
    // fit 0 means the table has had no row yet, and write has nothing to do. On a shape change,
    // the old shape's rows are written before the switch. Only the first failure is reported.
    if (waiting.fit == 0 || !(waiting.shape == shape)) {
        const QString written = write(name, waiting);
        failure = failure.isEmpty() ? written : failure;
        setShape(name, columns, waiting, shape);
    }
    waiting.rows.append(std::move(row));
    if (waiting.rows.size() >= waiting.fit) {
        const QString written = write(name, waiting);
        failure = failure.isEmpty() ? written : failure;
    }
    return failure;
}

void RowWriter::setShape(const QString& name, const TableColumns& columns, Waiting& waiting, const RowShape& shape)
{
    waiting.shape = shape;
    waiting.byRows.clear();
    // A row of a table with a foreign key, or with a blob, goes in alone.
    const bool alone = columns.foreignKey || shape.blobs;
    // The one-row statement's length sets fit. For example, 4000 characters give 60000/4000 = 15
    // rows, 2000 characters give 30 clamped to 16, and 70000 characters give 0 raised to 1.
    const int text = int(rowStatement(name, columns, shape, 1).size());
    waiting.fit = alone ? 1 : std::clamp(kMaxStatementText / text, 1, kRowsPerStatement);
}

QString RowWriter::write(const QString& name, Waiting& waiting)
{
    // The rows leave the queue before writing starts. If a batch fails, the rows after it are
    // neither written nor kept.
    const QList<QVariantList> rows = std::exchange(waiting.rows, {});
    for (qsizetype first = 0; first < rows.size();) {
        const int count = nextCount(rows.size() - first, waiting.fit);
        if (const QString failure = writeRows(name, waiting, rows.mid(first, count)); !failure.isEmpty())
            return failure;
        first += count;
    }
    return {};
}

QString RowWriter::writeRows(const QString& name, Waiting& waiting, const QList<QVariantList>& rows)
{
    QString failure;
    QSqlQuery* query = statement(name, waiting, int(rows.size()), failure);
    if (!query)
        return failure;
    int i = 0;
    // Values are bound position after position, row after row, across the statement's rows.
    for (const QVariantList& row : rows)
        for (const QVariant& value : row)
            query->bindValue(i++, value);
    return query->exec() ? QString() : failedRow(name, waiting, rows, query->lastError().text());
}

// The row of `rows` that fails: each written alone up to it.
QString RowWriter::failedRow(const QString& name, Waiting& waiting, const QList<QVariantList>& rows, const QString& error)
{
    // Retrying one row at a time ends here, with the row named by its values. The rows before the
    // failing one are written by the loop below.
    if (rows.size() == 1)
        return rowText(name, waiting.shape.names, rows.first()) + QStringLiteral(": ") + error;
    for (const QVariantList& row : rows)
        if (const QString failure = writeRows(name, waiting, {row}); !failure.isEmpty())
            return failure;
    // Reached only when every row succeeds alone, so the batch's error is reported against the
    // table.
    return name + QStringLiteral(": ") + error;
}

QSqlQuery* RowWriter::statement(const QString& name, Waiting& waiting, int rows, QString& failure)
{
    // byRows is cleared by setShape, but m_prepared keeps statements by text, so a shape seen
    // again reuses its prepared query. The stored pointers stay valid because map nodes never move
    // and nothing is erased.
    if (const auto it = waiting.byRows.find(rows); it != waiting.byRows.end())
        return it->second;
    // at() relies on table() having cached the columns, which insert, update and copy do before
    // queue runs.
    QSqlQuery* query = prepared(rowStatement(name, m_tables.at(name), waiting.shape, rows), failure);
    if (query)
        waiting.byRows.emplace(rows, query);
    else
        failure = name + QStringLiteral(": ") + failure;
    return query;
}

QSqlQuery* RowWriter::prepared(const QString& sql, QString& failure)
{
    auto it = m_prepared.find(sql);
    if (it == m_prepared.end()) {
        QSqlQuery query(m_db);
        if (!query.prepare(sql)) {
            failure = query.lastError().text();
            return nullptr;
        }
        it = m_prepared.emplace(sql, query).first;
    }
    return &it->second;
}

QString RowWriter::flush()
{
    // Tables are written in name order, and writing stops at the first table that fails.
    for (auto& [name, waiting] : m_waiting)
        if (const QString failure = write(name, waiting); !failure.isEmpty())
            return failure;
    return {};
}

QString RowWriter::exec(const QString& sql)
{
    if (const QString failure = flush(); !failure.isEmpty())
        return failure;
    QSqlQuery query(m_db);
    return query.exec(sql) ? QString() : sql + QStringLiteral(": ") + query.lastError().text();
}

QString RowWriter::run(const QString& sql, std::initializer_list<QVariant> values)
{
    if (const QString failure = flush(); !failure.isEmpty())
        return failure;
    QString error;
    QSqlQuery* query = prepared(sql, error);
    if (!query)
        return sql + QStringLiteral(": ") + error;
    int i = 0;
    for (const QVariant& value : values)
        query->bindValue(i++, value);
    return query->exec() ? QString() : sql + QStringLiteral(": ") + query->lastError().text();
}

QString RowWriter::select(const QString& sql, QSqlQuery& rows)
{
    if (const QString failure = flush(); !failure.isEmpty())
        return failure;
    rows = QSqlQuery(m_db);
    if (!rows.exec(sql))
        return sql + QStringLiteral(": ") + rows.lastError().text();
    // Every result row is read before returning, and seeking before the first row lets the
    // caller's next() start at the first row.
    while (rows.next()) {
    }
    rows.seek(QSql::BeforeFirstRow);
    return {};
}

QString RowWriter::commit()
{
    // Because it goes through exec, waiting rows are written before the commit.
    return exec(QStringLiteral("COMMIT RETAIN"));
}

}  // namespace demo
