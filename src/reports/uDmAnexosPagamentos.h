#pragma once
// The payment and personnel annexes: TC-12 payments of the period by
// commitment, TC-13 by payment order with its object and cheque, TC-14
// personnel expense by organ for the month and up to it.

#include "platform/report/pipeline.h"
#include "reports/uDm_Relatorio.h"

namespace reports {

class TdmAnexo_XII : public TdmRelatorio {
public:
    platform::report::MemoryTable cdsEmpenhos;
    void abre();
    void imprime() override;
};

class TdmAnexo_XIII : public TdmRelatorio {
public:
    platform::report::MemoryTable cdsEmpenhos;
    void abre();
    void imprime() override;
};

class TdmAnexo_XIV : public TdmRelatorio {
public:
    platform::report::MemoryTable QrDesDis;
    void abre();
    void imprime() override;
};

} // namespace reports
