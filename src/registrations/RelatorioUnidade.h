#pragma once
// The budget-unit diagnostic: commitments recorded under a budget unit
// (DESPES.CODLO_ANT) whose sheet belongs to an entity with a SAGRES code
// other than the unit's own, laid out as a landscape letter report.

#include <QString>
#include <memory>

#include "platform/dataset/clientdataset.h"
#include "platform/dataset/provider.h"
#include "platform/report/dataset_pipeline.h"
#include "platform/report/model.h"

namespace platform {
class Connection;
}

class RelatorioUnidade {
public:
    explicit RelatorioUnidade(platform::Connection& conexao);
    ~RelatorioUnidade();

    // Looks the unit up and reads the report rows. Returns the message to
    // show when there is nothing to print (empty text: the report is ready).
    QString prepara(const QString& unidade);

    platform::Provider dspRel;
    platform::ClientDataSet cdsRel;
    std::unique_ptr<platform::report::Report> relatorio;

private:
    platform::Connection& m_conexao;
    std::unique_ptr<platform::report::DataSetPipeline> m_dados;
};
