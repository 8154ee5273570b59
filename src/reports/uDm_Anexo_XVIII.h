#pragma once
// "ANEXO XVI" of Resolução TC 217: the resources tied to the health and
// education functions by source, with the transfers received and the
// expense committed, liquidated and paid in the period. The lines are the
// court's fixed lists of sources (the state's codes of 2021 and before): a
// sheet counts in a line by its own source when it has one of those codes,
// else by the national source the exercise keeps beside it (FONTE_STN, 2022
// on) and, for Fundeb, the sheet's kind ('FM' 60 %, 'FO' 40 %), as annex
// IV-A reads it. Rows of one group, kind and name are merged.

#include <QString>
#include <QVariantMap>
#include <vector>

#include "platform/report/pipeline.h"
#include "reports/uDm_Relatorio.h"

namespace reports {

// The answer of a merge step: success flag and message.
struct ResultadoGravacao {
    bool ok = true;
    QString mensagem;
};

class TdmAnexo_XVIII : public TdmRelatorio {
public:
    TdmAnexo_XVIII();
    // Working rows: GRUPO, IDGRUPO, TIPO, ID, FONTE, FONTENOME,
    // RECEITA_TRANSF, EMPENHADO, LIQUIDADO, PAGO.
    platform::report::MemoryTable cdsAuxAnexoXVIII;
    // Rows of the query last run.
    platform::report::MemoryTable qrAnexoXVIII;
    bool SemMovimentoEducacao = false;

    // Reads the period's sums once, makes the rows of the four queries
    // (health: 1 to 3; education: 4) from them and merges each query's rows;
    // a merge failure is shown in an error box and the next query goes on.
    void abre();
    ResultadoGravacao GravarRegistrosAnexoXVIII(const QString& grupo);
    ResultadoGravacao IncluirRegistroAnexoXVIII(const QString& grupo, const QVariantMap& registro);
    // The working rows ordered by IDGRUPO, ID, FONTE.
    platform::report::MemoryTable LinhasOrdenadas() const;
    void imprime() override;

private:
    std::vector<QVariantMap> m_linhas;
};

} // namespace reports
