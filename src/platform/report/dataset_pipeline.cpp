/*
 * Forwards each pipeline call to the client dataset the pipeline was made with, reading fields by
 * name.
 */
#include "platform/report/dataset_pipeline.h"

#include "platform/dataset/clientdataset.h"

namespace platform::report {

void DataSetPipeline::first()
{
    m_dataset.First();
}

void DataSetPipeline::next()
{
    m_dataset.Next();
}

bool DataSetPipeline::eof() const
{
    // An inactive dataset reads as ended, so the report walks no rows from it.
    return !m_dataset.Active() || m_dataset.Eof();
}

QStringList DataSetPipeline::fieldNames() const
{
    return m_dataset.FieldNames();
}

QVariant DataSetPipeline::value(const QString& fieldName) const
{
    Field* field = m_dataset.FindField(fieldName);
    return field ? field->Value() : QVariant();
}

} // namespace platform::report
