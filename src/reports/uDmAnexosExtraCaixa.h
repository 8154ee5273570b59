#pragma once
// The extra-budgetary, cash and bank annexes: TC-04 extra-budgetary trial
// balance, TC-07 bank and cash ledger, TC-15 bank-account detail with its
// balance-check term and TC-17 analytic list of extra-budgetary revenue.
// Each module fills its rows (`abre`) and prints them (`imprime`).

#include <QString>
#include <memory>

#include "platform/report/pipeline.h"
#include "reports/uDm_Relatorio.h"

namespace reports {

class TdmAnexo_IV : public TdmRelatorio {
public:
    platform::report::MemoryTable qrAnalitico;
    void abre();
    void imprime() override;
};

class TdmAnexo_VII : public TdmRelatorio {
public:
    // The ledger's rows, made while the report reads them
    // (uRazaoBancoCaixa.h): set by abre(), nothing read before first().
    std::unique_ptr<platform::report::StreamPipeline> qrContas;
    void abre();
    void imprime() override;
};

class TdmAnexo_XV : public TdmRelatorio {
public:
    platform::report::MemoryTable cdsAnalitico;
    QString TextoTermo;   // the term's body
    QString LocalData;    // "PE, " + the cut-off in the long date format
    double Total = 0;
    // The entity condition of `Empresa` ("00": none); throws when the list
    // is not whole numbers separated by commas.
    QString FiltroEmpresa() const;
    void abre();
    void imprime() override;
};

// "Só Inscrição" (0) or "Inscrição e Baixa" (1).
class TdmAnexo_XVII : public TdmRelatorio {
public:
    int radioProcessarIndex = 1;
    platform::report::MemoryTable qrAnalitico;
    void abre();
    // Takes option "processar" (0 or 1; 1 when absent) and prints.
    void imprime() override;
    void Imprime();
};

// The term's body text for cut-off `corte` and total `total`.
QString TextoTermoConferencia(const QDate& corte, double total);

} // namespace reports
