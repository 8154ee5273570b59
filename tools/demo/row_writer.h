#pragma once
// How the demo's rows reach a yearly database. Each call into the embedded
// engine costs more than the row it carries (the driver closes a cursor
// the statement never had and reads the error's text, the engine checks
// itself), so the rows of a table wait and go in several at a time, as one
// statement prepared once per shape and count of rows (row_statement.h).
//
// Rows of one table go in in the order they were given (its trigger numbers
// them in that order, and the order they lie in is the order a query
// without ORDER BY reads them). Rows of different tables may go in in
// another order: nothing in the schema ties a row to another table's rows
// but foreign keys (each table's trigger draws from its own generator), so
// a row of a table with a foreign key goes in at once, after every row
// waiting. An update of a row by its key and a copy of a row wait with the
// table's rows, in their order. Every other statement (a query, any other
// update) first writes every row waiting, so it sees the database as if
// each row had gone in when given.
//
// A table's inserts that give different columns wait together, each
// column a row leaves out given as null, the same as leaving it out, unless
// a column of the table has a default: then a row of other columns first
// writes the rows waiting. A row whose text for a text blob column is
// longer than kMaxBlobText goes in alone, its texts as blobs.

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <map>

#include "row_statement.h"

namespace demo {

class RowWriter {
public:
    explicit RowWriter(QSqlDatabase db);

    // A text blob column read as text (the engine gives a blob to the
    // client through the same filter as one written): CAST(column AS
    // VARCHAR(kMaxBlobText)), which fails for a longer text.
    static QString blobAsText(const QString& column);

    // Each call returns what failed, empty when nothing did; a row that
    // fails is named by its table and values, a statement by its text.
    QString insert(const QString& table, const QStringList& names, const QVariantList& values);
    // Sets columns `names` to `values` in the row whose columns `keys` hold
    // `keyValues`.
    QString update(const QString& table, const QStringList& names, const QVariantList& values,
                   const QStringList& keys, const QVariantList& keyValues);
    // Inserts a row made from the row whose columns `keys` hold `keyValues`:
    // columns `names` given `values`, columns `copied` as that row holds them.
    QString copy(const QString& table, const QStringList& names, const QVariantList& values,
                 const QStringList& copied, const QStringList& keys, const QVariantList& keyValues);
    // Writes every row waiting.
    QString flush();
    QString exec(const QString& sql);
    // Runs `sql` with `values` bound to its parameters, prepared once per text.
    QString run(const QString& sql, std::initializer_list<QVariant> values);
    // The rows of a query, all fetched before the first is handed out.
    QString select(const QString& sql, QSqlQuery& rows);
    // Writes the rows waiting and commits them, keeping the transaction's
    // handle (COMMIT RETAIN), so that the prepared statements stay valid.
    QString commit();

    // The table's columns as the catalogue gives them; null when it could
    // not be read (`failure` says why).
    const TableColumns* table(const QString& name, QString& failure);

private:
    // A table's rows waiting, in their order, all of one shape.
    struct Waiting {
        RowShape shape;
        int fit = 0;                        // the rows a statement takes at most (0: no row yet)
        std::map<int, QSqlQuery*> byRows;   // the shape's statements, by count of rows
        QList<QVariantList> rows;
    };

    QString queue(const QString& table, const TableColumns& columns, RowShape shape, QVariantList row);
    void setShape(const QString& table, const TableColumns& columns, Waiting& waiting, const RowShape& shape);
    QString write(const QString& table, Waiting& waiting);
    QString writeRows(const QString& table, Waiting& waiting, const QList<QVariantList>& rows);
    QString failedRow(const QString& table, Waiting& waiting, const QList<QVariantList>& rows, const QString& error);
    QSqlQuery* statement(const QString& table, Waiting& waiting, int rows, QString& failure);
    QSqlQuery* prepared(const QString& sql, QString& failure);

    QSqlDatabase m_db;
    std::map<QString, TableColumns> m_tables;
    std::map<QString, Waiting> m_waiting;
    std::map<QString, QSqlQuery> m_prepared;   // by text
};

}  // namespace demo
