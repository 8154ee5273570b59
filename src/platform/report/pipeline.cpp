#include "platform/report/pipeline.h"

namespace platform::report {

std::shared_ptr<const Row::Fields> Row::fieldsOf(const QStringList& names)
{
    // Consecutive rows of a pipeline give the same names: made once.
    thread_local QStringList lastNames;
    thread_local std::shared_ptr<const Fields> last;
    if (last && names == lastNames)
        return last;
    auto fields = std::make_shared<Fields>();
    for (int i = 0; i < names.size(); ++i)
        fields->positions.insert(names[i].toUpper(), i);   // a repeated name: the last wins
    lastNames = names;
    last = fields;
    return last;
}

Row Row::capture(const DataPipeline& data)
{
    Row row;
    if (data.eof())
        return row;
    const QStringList names = data.fieldNames();
    row.m_fields = fieldsOf(names);
    row.m_values.reserve(names.size());
    for (const QString& name : names)
        row.m_values.append(data.value(name));
    return row;
}

int Row::position(const QString& fieldName) const
{
    if (!m_fields)
        return -1;
    auto found = m_fields->positions.constFind(fieldName);   // names mostly come in upper case
    if (found == m_fields->positions.cend())
        found = m_fields->positions.constFind(fieldName.toUpper());
    return found == m_fields->positions.cend() ? -1 : *found;
}

QVariant Row::value(const QString& fieldName) const
{
    const int i = position(fieldName);
    return i < 0 ? QVariant() : m_values.at(i);
}

void Row::set(const QString& fieldName, const QVariant& value)
{
    const int i = position(fieldName);
    if (i >= 0) {
        m_values[i] = value;
        return;
    }
    auto fields = m_fields ? std::make_shared<Fields>(*m_fields) : std::make_shared<Fields>();
    fields->positions.insert(fieldName.toUpper(), int(m_values.size()));
    m_values.append(value);
    m_fields = std::move(fields);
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
