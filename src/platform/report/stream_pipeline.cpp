#include "platform/report/pipeline.h"

namespace platform::report {

void StreamPipeline::first()
{
    if (m_started && m_onFirst)
        return;
    m_started = false;
    m_eof = true;
    m_names = m_source->start();
    m_columns.clear();
    for (int i = 0; i < m_names.size(); ++i)
        if (!m_columns.contains(m_names[i].toUpper()))
            m_columns.insert(m_names[i].toUpper(), i);
    m_eof = !m_source->read(m_values);
    m_started = true;
    m_onFirst = true;
}

void StreamPipeline::next()
{
    if (!m_started || m_eof)
        return;
    m_onFirst = false;
    m_eof = !m_source->read(m_values);
}

QVariant StreamPipeline::value(const QString& fieldName) const
{
    if (m_eof)
        return {};
    auto found = m_columns.constFind(fieldName);   // names mostly come in upper case
    if (found == m_columns.cend())
        found = m_columns.constFind(fieldName.toUpper());
    return found == m_columns.cend() || *found >= m_values.size() ? QVariant() : m_values.at(*found);
}

} // namespace platform::report
