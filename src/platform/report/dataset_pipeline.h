#pragma once
// A report pipeline over a client dataset: the report walks the dataset's
// records (filter and index order included) and reads its fields by name.

#include "platform/report/pipeline.h"

namespace platform {
class ClientDataSet;
}

namespace platform::report {

class DataSetPipeline : public DataPipeline {
public:
    explicit DataSetPipeline(ClientDataSet& dataset) : m_dataset(dataset) {}
    void first() override;
    void next() override;
    bool eof() const override;
    QStringList fieldNames() const override;
    QVariant value(const QString& fieldName) const override;
private:
    ClientDataSet& m_dataset;
};

} // namespace platform::report
