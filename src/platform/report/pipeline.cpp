/*
 * Each Row keeps its values in a list, by position, and shares a name-to-position table with the
 * other rows of its pipeline. capture fills that list. fieldsOf reuses the last table made on the
 * thread. position looks a name up as given, then in upper case. set changes a value or adds a new
 * field.
 */
#include "platform/report/pipeline.h"

namespace platform::report {

std::shared_ptr<const Row::Fields> Row::fieldsOf(const QStringList& names)
{
    // Consecutive rows of a pipeline give the same names: made once.
    thread_local QStringList lastNames;
    thread_local std::shared_ptr<const Fields> last;
    // The cached table is reused only when the names are equal. A pipeline with other names gets a
    // new table, which then replaces the cache.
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
    // A pipeline at its end gives an empty row: isEmpty is true and every value is null.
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
    // Only a miss pays for toUpper.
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
    // The table is copied, not edited, because other rows share it. For example, a row with A and
    // B that sets "c" gets its own table with C at position 2, and its value is appended at index
    // 2.
    auto fields = m_fields ? std::make_shared<Fields>(*m_fields) : std::make_shared<Fields>();
    fields->positions.insert(fieldName.toUpper(), int(m_values.size()));
    m_values.append(value);
    m_fields = std::move(fields);
}

} // namespace platform::report
