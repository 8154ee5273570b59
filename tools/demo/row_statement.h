#pragma once
// The statements the demo's rows are written with (row_writer.h): what a
// table's catalogue says of its columns, and the text of one statement
// that writes several rows of one shape, an EXECUTE BLOCK whose input
// parameters have the columns' types.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <map>

namespace demo {

// What the writer needs to know of a table.
struct TableColumns {
    bool entity = false;                    // it has an entity column (DB)
    bool foreignKey = false;                // it refers to another table
    bool defaults = false;                  // a column has a default
    std::map<QString, QString> textBlobs;   // each text blob column, its character set
};

// Reads `table`'s columns from the catalogue; returns the engine's error,
// empty when none.
QString readTableColumns(QSqlDatabase db, const QString& table, TableColumns& columns);

// The longest text a text blob column is given as text, which the engine
// makes into the blob: a blob the client writes passes the engine's
// character-set filter, which sets and restores signal handlers (system
// calls) at every step and costs several times the rest of the row. Short,
// so that a statement of several rows stays within the engine's small
// allocations. A longer text goes in as a blob (`RowShape::blobs`).
constexpr int kMaxBlobText = 255;

// What a statement does with each row, in its parameters' order: an
// insert gives columns `names`; an update sets `names` but the last `keys`
// in the row whose last `keys` hold the values; a copy inserts a row made
// from the row whose last `keys` hold the values, `names` but the last
// `keys` given, `copied` as that row holds them.
struct RowShape {
    enum class Kind { Insert, Update, Copy };
    Kind kind = Kind::Insert;
    QStringList names;
    int keys = 0;
    QStringList copied;
    bool blobs = false;   // text blob columns given as blobs, not as short texts
    bool operator==(const RowShape&) const = default;
};

// EXECUTE BLOCK (P0_0 <type> = ?, ...) AS BEGIN <the statement of row 0>;
// <of row 1>; ... END: `rows` rows, each row's parameters after the
// previous row's.
QString rowStatement(const QString& table, const TableColumns& columns, const RowShape& shape, int rows);

}  // namespace demo
