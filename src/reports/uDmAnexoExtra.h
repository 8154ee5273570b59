#pragma once
// The extra annex of the regional tables: commitments, liquidations and
// payments of the reference month (`FormTag`), by commitment and
// instalment, for one kind of expense sheet, with the signature block.

#include <QDate>
#include <QString>
#include <memory>

#include "platform/report/pipeline.h"
#include "reports/uDmTabelasRegionais.h"

namespace reports {

enum class TipoEmpenhos { Orcamentarios = 0, ExtraOrcamentarios = 1, RestosAPagar = 2 };

// The sheet condition of each kind ("DESDIS.EXTRA='N'" ...).
QString CondicaoTipoEmpenhos(TipoEmpenhos tipo);

class TdmAnexoExtra : public TdmTabelaRegional {
public:
    TipoEmpenhos tipo = TipoEmpenhos::Orcamentarios;
    // The selector's month text ("03 - Março"), printed as the month.
    QString textoMes;

    // The rows of the month, made as the report reads them (a month of a
    // large exercise has tens of thousands): after abre() on its first row.
    std::unique_ptr<platform::report::StreamPipeline> QSITUACAO;

    // 2 January in January (the 1st holds the opening entries), else the
    // first day of the month.
    QDate PrimeiroDia() const;
    // Runs the statements (the wait window's part) up to the first row.
    void abre() override;
    // Lays the rows out as they are read.
    void mostra() override;
};

} // namespace reports
