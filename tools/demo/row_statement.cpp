/*
 * Reads a table's catalogue rows into TableColumns and builds the text of one EXECUTE BLOCK that
 * writes `rows` rows of one RowShape. readTableColumns runs first, because rowStatement takes each
 * parameter's type from the text blob columns it found. Each row gets its own input parameters,
 * named P<row>_<column>, and its own statement from oneRow.
 */
#include "row_statement.h"

#include <QSqlError>
#include <QSqlQuery>

namespace demo {

namespace {

// RDB$FIELDS.RDB$FIELD_TYPE of a blob, RDB$FIELD_SUB_TYPE of a text blob.
constexpr int kBlobType = 261;
constexpr int kTextSubType = 1;

// Only adds to `columns` (flags are ORed, blobs emplaced), so the caller passes a fresh
// TableColumns. A table the catalogue has no columns for gives no rows rather than an error, hence
// the "tabela inexistente" result.
QString readColumns(QSqlDatabase db, const QString& table, TableColumns& columns)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT TRIM(R.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, TRIM(C.RDB$CHARACTER_SET_NAME), "
        "IIF(R.RDB$DEFAULT_SOURCE IS NULL AND F.RDB$DEFAULT_SOURCE IS NULL, 0, 1) FROM RDB$RELATION_FIELDS R "
        "INNER JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
        "LEFT JOIN RDB$CHARACTER_SETS C ON C.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
        "WHERE R.RDB$RELATION_NAME = ?"));
    // Unquoted names are stored upper case in the catalogue, so the table name is matched
    // upper-cased.
    q.bindValue(0, table.toUpper());
    if (!q.exec())
        return q.lastError().text();
    bool any = false;
    while (q.next()) {
        any = true;
        const QString column = q.value(0).toString();
        columns.entity = columns.entity || column == QLatin1String("DB");
        // The IIF is 1 when either the column or its domain has a default source.
        columns.defaults = columns.defaults || q.value(4).toInt() == 1;
        if (q.value(1).toInt() == kBlobType && q.value(2).toInt() == kTextSubType)
            columns.textBlobs.emplace(column, q.value(3).toString());
    }
    return any ? QString() : QStringLiteral("tabela inexistente");
}

QString readForeignKeys(QSqlDatabase db, const QString& table, TableColumns& columns)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT 1 FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = ? "
                             "AND RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'"));
    q.bindValue(0, table.toUpper());
    if (!q.exec())
        return q.lastError().text();
    // Only whether a first FOREIGN KEY row exists matters, so one next() suffices.
    columns.foreignKey = q.next();
    return {};
}

// INSERT INTO T (A, B) VALUES (:A, :B); UPDATE T SET A = :A WHERE B = :B;
// INSERT INTO T (A, C) SELECT :A, C FROM T WHERE B = :B.
QString oneRow(const QString& table, const RowShape& shape, const QStringList& values)
{
    // `given` is the count of columns written; the last `keys` names go to the WHERE. Example:
    // names {A, B, C}, keys 1 gives 2, so set is "A = :P0_0, B = :P0_1" and where is "C = :P0_2".
    const qsizetype given = shape.names.size() - shape.keys;
    QStringList set, where;
    for (qsizetype c = 0; c < shape.names.size(); ++c)
        (c < given ? set : where) << shape.names.at(c) + QStringLiteral(" = ") + values.at(c);
    const QString columns = shape.names.mid(0, given).join(QStringLiteral(", "));
    const QString parameters = values.mid(0, given).join(QStringLiteral(", "));
    const QString condition = where.join(QStringLiteral(" AND "));
    switch (shape.kind) {
    case RowShape::Kind::Insert:
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, parameters);
    case RowShape::Kind::Update:
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, set.join(QStringLiteral(", ")), condition);
    case RowShape::Kind::Copy:
        break;
    }
    // For a copy, the `copied` columns are read from the matched row and written back under the
    // same names after the given ones.
    return QStringLiteral("INSERT INTO %1 (%2, %3) SELECT %4, %3 FROM %1 WHERE %5")
        .arg(table, columns, shape.copied.join(QStringLiteral(", ")), parameters, condition);
}

// A parameter's type: its column's, a text blob's a short text unless the
// shape gives blobs.
QString parameterType(const QString& table, const TableColumns& columns, const RowShape& shape, const QString& column)
{
    const auto blob = columns.textBlobs.find(column);
    // Non-blob columns, and text blobs when the shape gives blobs, take their column's own type.
    if (blob == columns.textBlobs.end() || shape.blobs)
        return QStringLiteral("TYPE OF COLUMN %1.%2").arg(table, column);
    return QStringLiteral("VARCHAR(%1) CHARACTER SET %2").arg(kMaxBlobText).arg(blob->second);
}

}  // namespace

QString readTableColumns(QSqlDatabase db, const QString& table, TableColumns& columns)
{
    QString failure = readColumns(db, table, columns);
    if (failure.isEmpty())
        failure = readForeignKeys(db, table, columns);
    return failure;
}

QString rowStatement(const QString& table, const TableColumns& columns, const RowShape& shape, int rows)
{
    QStringList types;
    for (const QString& column : shape.names)
        types << parameterType(table, columns, shape, column);
    QStringList parameters, statements;
    for (int r = 0; r < rows; ++r) {
        QStringList values;
        for (qsizetype c = 0; c < shape.names.size(); ++c) {
            // Example: row 1, column 2 is P1_2; every parameter of row 0 comes before row 1's, so
            // the positional values are bound in that order.
            const QString p = QStringLiteral("P%1_%2").arg(r).arg(c);
            parameters << p + ' ' + types.at(c) + QStringLiteral(" = ?");
            values << ':' + p;
        }
        statements << oneRow(table, shape, values) + ';';
    }
    return QStringLiteral("EXECUTE BLOCK (%1) AS BEGIN %2 END")
        .arg(parameters.join(QStringLiteral(", ")), statements.join(' '));
}

}  // namespace demo
