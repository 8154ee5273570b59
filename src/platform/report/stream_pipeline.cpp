/*
 * A forward-only cursor over a row source. first() starts the source and reads the first row,
 * next() reads on, and value() finds a column by name in the current row.
 */
#include "platform/report/pipeline.h"

namespace platform::report {

void StreamPipeline::first()
{
    // A second first() while still on the first row starts nothing, so the source is not
    // restarted.
    if (m_started && m_onFirst)
        return;
    // If start() or read() throws, the cursor stays not started and at its end: value() gives
    // empty and next() does nothing.
    m_started = false;
    m_eof = true;
    m_names = m_source->start();
    m_columns.assign(m_names);
    m_eof = !m_source->read(m_values);
    m_started = true;
    m_onFirst = true;
}

void StreamPipeline::next()
{
    // Before first() or past the end, nothing is read.
    if (!m_started || m_eof)
        return;
    m_onFirst = false;
    m_eof = !m_source->read(m_values);
}

QVariant StreamPipeline::value(const QString& fieldName) const
{
    if (m_eof)
        return {};
    const int column = m_columns.find(fieldName);
    // An unknown field, or a column past the row's values, gives an invalid QVariant.
    return column < 0 || column >= m_values.size() ? QVariant() : m_values.at(column);
}

} // namespace platform::report
