#include "demo.h"
#include "steps.h"

namespace demo {

// Funded debt of other operations (type 3): an instalment agreement with
// the pension fund, beside the contracts of types 1 and 2.
void buildOtherFundedDebt(Demo& d)
{
    d.insert("SAGRES_DIVIDA", {{"SEQUENCIAL", 3}, {"ANO", QString::number(d.year)}, {"TIPO", "3"},
                               {"SUBTIPO", "03"}, {"LEI", "1.322/2023"}, {"DTLEI", QDate(d.year - 1, 11, 20)},
                               {"CONTRATO", "PARC-07/2023"},
                               {"CREDOR", QStringLiteral("Instituto de Previdência dos Servidores Municipais")},
                               {"VLR_SALDO", 212000.0 * d.scale}, {"VLR_INSCRICAO", 0.0},
                               {"VLR_BAIXA", 18000.0 * d.scale}});
}

}  // namespace demo
