#pragma once
// The provider between a client dataset and the database: reads the rows of
// its statement and writes a dataset's changes back, one INSERT, UPDATE or
// DELETE with bound parameters per changed row.
//
// Written table: setTableName(), or else the first table after FROM in the
// statement. Written columns: fields with pfInUpdate; by default the columns
// that come from the written table (a joined or computed column is read
// only). Rows are found by the update mode: key fields only (pfInKey; by
// default the table's primary key), all pfInWhere fields, or the key plus
// the changed fields. A new row's key fields are read back from the INSERT
// (RETURNING), so keys assigned by triggers reach the dataset.

#include <QString>
#include <QVariant>

#include <functional>

#include "platform/dataset/clientdataset.h"
#include "platform/db.h"

namespace platform {

enum class UpdateMode { WhereAll, WhereKeyOnly, WhereChanged };
enum class UpdateResponse { Skip, Abort, Ignore };

// One changed row while it is being written.
struct UpdateContext {
    UpdateKind kind = UpdateKind::Modify;
    QString tableName;
    QList<FieldDef> fields;      // copies: a handler may change their provider flags
    QVariantList oldValues;      // as read (null for an insert)
    QVariantList newValues;      // as they are now (the old ones for a delete)
    ClientDataSet* dataset = nullptr;
    bool applied = false;        // set by a handler that wrote the row itself
    QVariantMap refreshed;       // key values read back after an insert

    int indexOf(const QString& name) const;
    QVariant oldValue(const QString& name) const;
    QVariant newValue(const QString& name) const;
    bool changed(int index) const;
    // Restricts the written columns to `written` and the key to `keys`.
    void setWrittenFields(const QStringList& written, const QStringList& keys);
};

class Provider {
public:
    explicit Provider(Connection& connection);

    Connection& connection() { return *m_connection; }
    void setConnection(Connection& connection) { m_connection = &connection; }
    void setCommandText(const QString& sql) { m_sql = sql; }
    QString commandText() const { return m_sql; }
    void setUpdateMode(UpdateMode mode) { m_mode = mode; }
    UpdateMode updateMode() const { return m_mode; }
    void setTableName(const QString& table) { m_table = table; }
    QString tableName() const;        // explicit, or the first FROM table
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool readOnly() const { return m_readOnly; }

    // Before each changed row is written: may change the written fields,
    // write the row itself (set applied) or throw to fail the row.
    std::function<void(UpdateContext&)> BeforeUpdateRecord;
    // When writing a row failed; Skip keeps it pending and counts the error.
    std::function<void(const Error&, UpdateKind, UpdateResponse&)> OnUpdateError;

    // Reads the statement's rows (used by ClientDataSet::Open).
    struct Result {
        QList<FieldDef> fields;
        QList<QVariantList> rows;
    };
    Result fetch(const QVariantMap& params);
    // Writes one changed row; throws DatabaseError / DatasetError.
    void applyRow(UpdateContext& context);

private:
    Connection* m_connection;
    QString m_sql;
    QString m_table;
    UpdateMode m_mode = UpdateMode::WhereAll;
    bool m_readOnly = false;
};

// The first table named after FROM at the top level of a SELECT.
QString firstFromTable(const QString& sql);

} // namespace platform
