#pragma once
// What a report reads: a cursor over rows of named fields. An adapter over
// the client dataset implements it; MemoryTable holds rows built in code;
// StreamPipeline makes each row when the report comes to it.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace platform::report {

class DataPipeline {
public:
    virtual ~DataPipeline() = default;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual QStringList fieldNames() const = 0;
    // Value of a field of the current row; names compare without case.
    // An unknown field gives a null QVariant.
    virtual QVariant value(const QString& fieldName) const = 0;
};

// A snapshot of one row, kept by the layout for footers and page headers.
// Names compare without case.
class Row {
public:
    Row() = default;
    static Row capture(const DataPipeline& data);
    QVariant value(const QString& fieldName) const;
    void set(const QString& fieldName, const QVariant& value);
    bool isEmpty() const { return m_values.isEmpty(); }
private:
    // The positions of the fields by upper-case name, shared by the rows
    // read from one pipeline (a row holds its values only).
    struct Fields {
        QHash<QString, int> positions;
    };
    static std::shared_ptr<const Fields> fieldsOf(const QStringList& names);
    int position(const QString& fieldName) const;

    std::shared_ptr<const Fields> m_fields;
    QVariantList m_values;
};

// The columns of a table by field name, without regard to case: a repeated
// name keeps its first column.
class ColumnsByName {
public:
    void assign(const QStringList& names)
    {
        m_byUpperName.clear();
        for (int i = 0; i < names.size(); ++i)
            add(names[i], i);
    }
    void add(const QString& name, int column)
    {
        const QString upper = name.toUpper();
        if (!m_byUpperName.contains(upper))
            m_byUpperName.insert(upper, column);
    }
    // -1 for a name not known.
    int find(const QString& name) const
    {
        auto found = m_byUpperName.constFind(name);   // names mostly come in upper case
        if (found == m_byUpperName.cend())
            found = m_byUpperName.constFind(name.toUpper());
        return found == m_byUpperName.cend() ? -1 : *found;
    }
private:
    QHash<QString, int> m_byUpperName;
};

// Rows built in code, in the order appended. Each row is kept as a compact
// run of typed values (a report's data can hold hundreds of thousands of
// rows); a row comes back as a QVariantMap with the keys it was given.
class MemoryTable : public DataPipeline {
public:
    explicit MemoryTable(QStringList fieldNames = {});
    void append(const QVariantMap& row);
    // Replaces a row's values with those of `row` (fields it does not name
    // are no longer in the row).
    void replace(int index, const QVariantMap& row);
    int rowCount() const { return int(m_rows.size()); }
    QVariantMap row(int index) const;
    void clear();

    void first() override { m_current = 0; }
    void next() override { if (m_current < rowCount()) ++m_current; }
    bool eof() const override { return m_current >= rowCount(); }
    QStringList fieldNames() const override { return m_fields; }
    QVariant value(const QString& fieldName) const override;
private:
    int column(const QString& fieldName) const;
    int columnFor(const QString& key);
    QByteArray encode(const QVariantMap& row);
    // The values of a row by column; absent fields are invalid and flagged.
    void decode(int index, QVariantList& values, QList<bool>* present) const;

    QStringList m_fields;
    ColumnsByName m_columns;
    QList<QByteArray> m_rows;
    int m_current = 0;
    // The row under the cursor, decoded once.
    mutable int m_decoded = -1;
    mutable QVariantList m_values;
};

// Rows made one at a time while the report walks them (read from a
// statement and completed in code), so that a report of any length holds
// its current row only. The source is told to start at first() and asked
// for each row in turn; a source that fails throws, and the report stops
// with its error (never with the rows read so far).
class StreamPipeline : public DataPipeline {
public:
    class Source {
    public:
        virtual ~Source() = default;
        // Starts the reading from the first row (again, after a walk):
        // returns the field names of every row.
        virtual QStringList start() = 0;
        // The next row's values in the order of the names; false at the end.
        virtual bool read(QVariantList& values) = 0;
    };

    explicit StreamPipeline(std::unique_ptr<Source> source) : m_source(std::move(source)) {}

    // Starts the reading, unless the pipeline is on its first row already
    // (a module may read the first row ahead of the layout, under its wait
    // window: the layout's first() then goes on from there).
    void first() override;
    void next() override;
    bool eof() const override { return m_eof; }
    QStringList fieldNames() const override { return m_names; }
    QVariant value(const QString& fieldName) const override;

private:
    std::unique_ptr<Source> m_source;
    QStringList m_names;
    ColumnsByName m_columns;
    QVariantList m_values;
    bool m_started = false;
    bool m_onFirst = false;
    bool m_eof = true;
};

} // namespace platform::report
