#include "platform/report/pipeline.h"

namespace platform::report {

Row Row::capture(const DataPipeline& data)
{
    Row row;
    if (data.eof())
        return row;
    for (const QString& name : data.fieldNames())
        row.set(name, data.value(name));
    return row;
}

QVariant Row::value(const QString& fieldName) const
{
    return m_values.value(fieldName.toUpper());
}

void Row::set(const QString& fieldName, const QVariant& value)
{
    m_values.insert(fieldName.toUpper(), value);
}

MemoryTable::MemoryTable(QStringList fieldNames) : m_fields(std::move(fieldNames)) {}

void MemoryTable::append(const QVariantMap& row)
{
    for (auto it = row.begin(); it != row.end(); ++it) {
        bool known = false;
        for (const QString& f : m_fields)
            known = known || f.compare(it.key(), Qt::CaseInsensitive) == 0;
        if (!known)
            m_fields.append(it.key());
    }
    m_rows.append(row);
}

void MemoryTable::clear()
{
    m_rows.clear();
    m_current = 0;
}

QVariant MemoryTable::value(const QString& fieldName) const
{
    if (eof())
        return {};
    const QVariantMap& r = m_rows.at(m_current);
    auto exact = r.find(fieldName);
    if (exact != r.end())
        return exact.value();
    for (auto it = r.begin(); it != r.end(); ++it)
        if (it.key().compare(fieldName, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

} // namespace platform::report
