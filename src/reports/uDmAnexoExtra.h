#pragma once
// The extra annex of the regional tables: commitments, liquidations and
// payments of the reference month (`FormTag`), by commitment and
// instalment, for one kind of expense sheet, with the signature block.

#include <QDate>
#include <QString>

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

    platform::report::MemoryTable QSITUACAO;

    // 2 January in January (the 1st holds the opening entries), else the
    // first day of the month.
    QDate PrimeiroDia() const;
    void abre() override;
    void mostra() override;
};

} // namespace reports
